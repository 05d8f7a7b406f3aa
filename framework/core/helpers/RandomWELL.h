#pragma once
// WELL512a generator behind every replayed random decision. Seeding, the step,
// the float conversions and the ranges are fixed bit for bit: a replay record
// keeps only the seeds, so any change here changes recorded games.
#include <cstddef>
#include <cstdint>
#include <span>

namespace Tessil::Helpers {

class RandomWELL {
public:
    static constexpr int32_t N = 16;
    static constexpr uint32_t M0 = 0x3F800000u;  // bit pattern of 1.0f
    static constexpr uint32_t M1 = 0x007FFFFFu;  // mantissa mask

    // Seeds from the current UTC time (see TimeSeed).
    RandomWELL();
    explicit RandomWELL(int32_t seed) noexcept { srand(seed); }

    void srand(int32_t seed) noexcept;
    int32_t srand() const noexcept { return static_cast<int32_t>(seed_); }

    uint32_t rand_() noexcept;
    int32_t rand() noexcept { return static_cast<int32_t>(rand_() & 0x7FFFFFFFu); }

    // [0, 1 - 2^-23]
    float frand2() noexcept;
    // [2^-23, 1]
    float frand() noexcept;

    // (max - min) * frand() + min, each operation rounded to single.
    float Range(float min, float max) noexcept;
    // min + (max - min) * frand2() in single precision, truncated (saturating).
    int32_t Range(int32_t min, int32_t max) noexcept;

    // The shared single-precision arithmetic of the ranges, for one draw.
    static float RangeOf(float f, float min, float max) noexcept;
    static int32_t RangeOf(float f, int32_t min, int32_t max) noexcept;

    // Current UTC time in 100 ns ticks since 0001-01-01, folded to 32 bits.
    static int32_t TimeSeed();
    static int32_t FoldTicks(int64_t ticks) noexcept;

    // Read-only view of the generator position, for checks and diagnostics.
    std::span<const uint32_t, N> State() const noexcept { return std::span<const uint32_t, N>(state_); }
    int32_t Index() const noexcept { return index_; }

private:
    uint32_t seed_ = 0;
    int32_t index_ = 0;
    uint32_t state_[N] = {};
};

}  // namespace Tessil::Helpers
