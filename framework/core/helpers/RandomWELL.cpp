/*
 * Turns a 31-bit seed into sixteen state words, steps them to yield 32-bit outputs, and maps the
 * low 23 bits of an output to a float that the ranges scale. Each range call takes exactly one
 * output, so calls must be repeated in the same order to repeat their results.
 */
#include "framework/core/helpers/RandomWELL.h"

#include "framework/core/base/Numeric.h"

#include <bit>
#include <cmath>
#include <limits>

#include "framework/core/base/Clock.h"

namespace Tessil::Helpers {


RandomWELL::RandomWELL() { srand(TimeSeed()); }

void RandomWELL::srand(int32_t seed) noexcept {
    const uint32_t s = static_cast<uint32_t>(seed) & 0x7FFFFFFFu;
    seed_ = s;
    index_ = 0;
    state_[0] = s;
    for (uint32_t i = 0; i < N - 1; ++i) {
        const uint32_t prev = state_[i];
        // Adding i + 1 keeps seed 0 from leaving the state all zero: state_[0] is 0, but state_[1]
        // becomes 1.
        const uint32_t t = 1812433253u * (prev ^ (prev >> 30)) + i + 1u;
        state_[i + 1] = t & 0x7FFFFFFFu;
    }
}

uint32_t RandomWELL::rand_() noexcept {
    uint32_t i = static_cast<uint32_t>(index_);
    uint32_t a = state_[i];
    uint32_t c = state_[(i + 13u) & 15u];
    const uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
    c = state_[(i + 9u) & 15u];
    c ^= c >> 11;
    a = b ^ c;
    state_[i] = a;
    const uint32_t d = a ^ ((a << 5) & 0xDA442D24u);
    // Adding 15 modulo 16 steps one slot back, so index 0 goes to 15; the masks rely on N being
    // 16.
    i = (i + 15u) & 15u;
    index_ = static_cast<int32_t>(i);
    const uint32_t z = state_[i];
    state_[i] = z ^ b ^ d ^ (z << 2) ^ (b << 18) ^ (c << 28);
    return state_[i];
}

float RandomWELL::frand2() noexcept {
    const float f = std::bit_cast<float>(M0 | (rand_() & M1));
    return f - 1.0f;
}

float RandomWELL::frand() noexcept {
    const float f = std::bit_cast<float>(M0 | (rand_() & M1));
    // Takes off 1 - 2^-23 rather than 1, so a zero mantissa gives 2^-23 and a full one gives
    // exactly 1.
    return f + -0.99999988079071044921875f;
}

float RandomWELL::RangeOf(float f, float min, float max) noexcept {
    // Separate statements: each operation rounds once, and nothing fuses.
    float t = max - min;
    t = t * f;
    return t + min;
}

int32_t RandomWELL::RangeOf(float f, int32_t min, int32_t max) noexcept {
    // Subtracts unsigned, since a wide range would overflow a signed difference. With f = 0.5, 10
    // and 20 give 15; truncation is toward zero, so -3 and 0 give -1.5 and then -1.
    const int32_t d = static_cast<int32_t>(static_cast<uint32_t>(max) - static_cast<uint32_t>(min));
    const float fd = static_cast<float>(d);
    const float fmin = static_cast<float>(min);
    const float p = fd * f;
    const float s = fmin + p;
    return SaturatingTruncate<int32_t>(s);
}

float RandomWELL::Range(float min, float max) noexcept {
    const float f = frand();
    return RangeOf(f, min, max);
}

int32_t RandomWELL::Range(int32_t min, int32_t max) noexcept {
    const float f = frand2();
    return RangeOf(f, min, max);
}

int32_t RandomWELL::FoldTicks(int64_t ticks) noexcept {
    const uint64_t u = static_cast<uint64_t>(ticks);
    return static_cast<int32_t>(static_cast<uint32_t>(u) ^ static_cast<uint32_t>(u >> 32));
}

int32_t RandomWELL::TimeSeed() { return FoldTicks(Clock::UtcNow().Ticks()); }

}  // namespace Tessil::Helpers
