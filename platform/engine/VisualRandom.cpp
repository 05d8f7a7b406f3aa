/*
 * Draws floats, integers and disc points from one generator, so each draw moves on the sequence
 * that the next one reads.
 */
#include "platform/engine/VisualRandom.h"

#include <cmath>
#include <numbers>
#include <random>

namespace Platform {

VisualRandom::VisualRandom() : _rnd(static_cast<int32_t>(std::random_device{}())) {}

float VisualRandom::Range(float min, float max) noexcept {
    const float t = _rnd.frand2();
    return min + (max - min) * t;
}

int32_t VisualRandom::Range(int32_t min, int32_t max) noexcept {
    if (max <= min) return min;
    // Widened before subtracting, since the span of two int32 values can exceed int32.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int32_t>(min + static_cast<int64_t>(_rnd.rand_() % span));
}

Vector2 VisualRandom::InsideUnitCircle() noexcept {
    const float angle = _rnd.frand2() * 2.0f * std::numbers::pi_v<float>;
    // The square root evens points out by area; without it half would crowd within half the
    // radius.
    const float radius = std::sqrt(_rnd.frand2());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace Platform
