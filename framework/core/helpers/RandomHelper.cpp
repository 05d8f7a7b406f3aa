/*
 * Draws integers through the standard uniform distribution, and floating-point numbers by scaling
 * 53 bits of a 64-bit Mersenne Twister output. The float and double ranges take one NextDouble
 * each, and every draw moves the engine on, so results depend on the order of calls.
 */
#include "framework/core/helpers/RandomHelper.h"

#include "framework/core/base/Exceptions.h"

namespace Tessil::Helpers {

PlatformRandom::PlatformRandom() : _engine(std::random_device{}()) {}

int32_t PlatformRandom::Next(int32_t min, int32_t max) {
    if (min > max) throw ArgumentOutOfRangeException("minValue", "'minValue' cannot be greater than maxValue.");
    if (min == max) return min;
    // The span fits in 32 unsigned bits even for the widest range.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Both ends of this distribution are included, hence span - 1: for -5 and 5 the span is 10,
    // and offsets 0 to 9 give -5 to 4. A span of 0 would wrap here, so equal bounds return
    // earlier.
    std::uniform_int_distribution<uint64_t> dist(0, span - 1);
    return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(dist(_engine)));
}

double PlatformRandom::NextDouble() noexcept {
    // 53 random bits: exactly representable, strictly below 1.
    return static_cast<double>(_engine() >> 11) * 0x1.0p-53;
}

float RandomHelper::Range(PlatformRandom& random, float min, float max) noexcept {
    const float t = max - min;
    const double draw = random.NextDouble();
    const double wide = static_cast<double>(t) * draw;
    const float product = static_cast<float>(wide);
    return product + min;
}

double RandomHelper::Range(PlatformRandom& random, double min, double max) noexcept {
    const double draw = random.NextDouble();
    const double t = max - min;
    const double product = t * draw;
    return product + min;
}

}  // namespace Tessil::Helpers
