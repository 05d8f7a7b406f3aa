#pragma once
// The seeded random source that game code holds. Every random decision a
// replay must repeat draws from one of these, one generator output per draw.
// Each draw is counted, and an optional observer hears of it (the draw ledger
// of the headless runner); neither changes the sequence.
#include <cstdint>

#include "framework/core/helpers/RandomWELL.h"

namespace Tessil::Helpers {

class SeededRandom;

// Which operation made a draw.
enum class RandomDrawKind : uint8_t { Float, Int, RangeFloat, RangeInt };

// Hears every draw of the generators it is attached to, after the draw.
class IRandomObserver {
public:
    virtual ~IRandomObserver() = default;
    // `value` is the result as a double (exact for every kind).
    virtual void OnDraw(const SeededRandom& source, RandomDrawKind kind, double value) = 0;
    // The generator is being destroyed: forget it, it draws no more.
    virtual void OnRandomDestroyed(const SeededRandom& source) noexcept = 0;
};

class SeededRandom {
public:
    // Seeds from the current UTC time.
    SeededRandom() : SeededRandom(RandomWELL::TimeSeed()) {}
    explicit SeededRandom(int32_t seed) noexcept : _seed(seed), _rnd(seed) {}
    // A copy takes the sequence and count, not the observer: an observer is
    // attached to one object and is told when that object goes.
    SeededRandom(const SeededRandom& other) noexcept : _seed(other._seed), _rnd(other._rnd), _steps(other._steps) {}
    SeededRandom& operator=(const SeededRandom& other) noexcept {
        _seed = other._seed;
        _rnd = other._rnd;
        _steps = other._steps;
        return *this;
    }
    ~SeededRandom() {
        if (_observer) _observer->OnRandomDestroyed(*this);
    }

    // The seed as last given, unmasked (the generator uses its low 31 bits).
    int32_t Seed() const noexcept { return _seed; }
    void Seed(int32_t value) noexcept {
        _seed = value;
        _rnd.srand(value);
    }

    // [0, 1)
    float NextFloat() noexcept { return Note(RandomDrawKind::Float, _rnd.frand2()); }
    // [0, 2^31 - 1]
    int32_t NextInt() noexcept {
        return Note(RandomDrawKind::Int, static_cast<int32_t>(_rnd.rand_() & 0x7FFFFFFFu));
    }
    // (min, max]
    float Range(float min, float max) noexcept { return Note(RandomDrawKind::RangeFloat, _rnd.Range(min, max)); }
    // [min, max) for min = 0; see RandomWELL::Range for the other cases.
    int32_t Range(int32_t min, int32_t max) noexcept {
        return Note(RandomDrawKind::RangeInt, _rnd.Range(min, max));
    }

    const RandomWELL& Generator() const noexcept { return _rnd; }

    // Draws since construction; reseeding does not reset the count.
    uint64_t Steps() const noexcept { return _steps; }
    // At most one observer; null detaches. The observer must outlive its attachment.
    void SetObserver(IRandomObserver* observer) noexcept { _observer = observer; }
    IRandomObserver* Observer() const noexcept { return _observer; }

private:
    template <class T>
    T Note(RandomDrawKind kind, T value) noexcept {
        ++_steps;
        if (_observer) _observer->OnDraw(*this, kind, static_cast<double>(value));
        return value;
    }

    int32_t _seed;
    RandomWELL _rnd;
    uint64_t _steps = 0;
    IRandomObserver* _observer = nullptr;
};

}  // namespace Tessil::Helpers
