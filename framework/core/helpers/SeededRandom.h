#pragma once
// The seeded random source that game code holds. Every random decision a
// replay must repeat draws from one of these, one generator output per draw.
#include <cstdint>

#include "framework/core/helpers/RandomWELL.h"

namespace Tessil::Helpers {

class SeededRandom {
public:
    // Seeds from the current UTC time.
    SeededRandom() : SeededRandom(RandomWELL::TimeSeed()) {}
    explicit SeededRandom(int32_t seed) noexcept : _seed(seed), _rnd(seed) {}

    // The seed as last given, unmasked (the generator uses its low 31 bits).
    int32_t Seed() const noexcept { return _seed; }
    void Seed(int32_t value) noexcept {
        _seed = value;
        _rnd.srand(value);
    }

    // [0, 1)
    float NextFloat() noexcept { return _rnd.frand2(); }
    // [0, 2^31 - 1]
    int32_t NextInt() noexcept { return static_cast<int32_t>(_rnd.rand_() & 0x7FFFFFFFu); }
    // (min, max]
    float Range(float min, float max) noexcept { return _rnd.Range(min, max); }
    // [min, max) for min = 0; see RandomWELL::Range for the other cases.
    int32_t Range(int32_t min, int32_t max) noexcept { return _rnd.Range(min, max); }

    const RandomWELL& Generator() const noexcept { return _rnd; }

private:
    int32_t _seed;
    RandomWELL _rnd;
};

}  // namespace Tessil::Helpers
