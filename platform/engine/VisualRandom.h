#pragma once
// The random source of visual effects (shakes, particles, flight curves):
// never one of the game's seeded generators, so drawing from it cannot change
// a replay. Unseeded by default; tests seed it to compare runs.
#include <cstdint>

#include "framework/core/helpers/RandomWELL.h"
#include "platform/engine/Math.h"

namespace Platform {

class VisualRandom {
public:
    // Seeded from the machine's entropy source.
    VisualRandom();
    void Seed(int32_t seed) noexcept { _rnd.srand(seed); }

    // [0, 1]
    float Value() noexcept { return _rnd.frand(); }
    // [min, max]
    float Range(float min, float max) noexcept;
    // [min, max) for min < max; min when they are equal or reversed.
    int32_t Range(int32_t min, int32_t max) noexcept;
    // A point in the unit disc.
    Vector2 InsideUnitCircle() noexcept;

private:
    Tessil::Helpers::RandomWELL _rnd;
};

}  // namespace Platform
