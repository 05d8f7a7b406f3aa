#pragma once
// Range draws on the general-purpose generator, and in-place shuffles driven by
// either a SeededRandom (replayed) or the general-purpose generator (never
// recorded). The shuffle swaps every position with one drawn from the whole
// range, one draw per position, in ascending order: replays depend on it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "framework/core/helpers/SeededRandom.h"

namespace Tessil::Helpers {

// The general-purpose pseudo-random generator. Its sequence is its own and
// never reaches a replay.
class PlatformRandom {
public:
    PlatformRandom();
    explicit PlatformRandom(uint64_t seed) noexcept : _engine(seed) {}

    // [min, max); min when the two are equal. min > max fails with an
    // argument-out-of-range error naming "minValue".
    int32_t Next(int32_t min, int32_t max);
    // [0, 1)
    double NextDouble() noexcept;

private:
    std::mt19937_64 _engine;
};

class RandomHelper {
public:
    RandomHelper() = delete;

    static int32_t Range(PlatformRandom& random, int32_t min, int32_t max) { return random.Next(min, max); }
    static float Range(PlatformRandom& random, float min, float max) noexcept;
    static double Range(PlatformRandom& random, double min, double max) noexcept;

    template <class T>
    static void Shuffle(std::vector<T>& list, SeededRandom& random) {
        ShuffleItems(list, CountOf(list.size()), [&random](int32_t n) { return random.Range(0, n); });
    }
    template <class T>
    static void Shuffle(std::vector<T>& list, PlatformRandom& random) {
        ShuffleItems(list, CountOf(list.size()), [&random](int32_t n) { return random.Next(0, n); });
    }
    template <class T, std::size_t N>
    static void Shuffle(std::array<T, N>& array, SeededRandom& random) {
        Shuffle(std::span<T>(array), random);
    }
    template <class T, std::size_t N>
    static void Shuffle(std::array<T, N>& array, PlatformRandom& random) {
        Shuffle(std::span<T>(array), random);
    }
    template <class T, std::size_t N>
    static void Shuffle(T (&array)[N], SeededRandom& random) {
        Shuffle(std::span<T>(array), random);
    }
    template <class T, std::size_t N>
    static void Shuffle(T (&array)[N], PlatformRandom& random) {
        Shuffle(std::span<T>(array), random);
    }
    template <class T>
    static void Shuffle(std::span<T> array, SeededRandom& random) {
        ShuffleItems(array, CountOf(array.size()), [&random](int32_t n) { return random.Range(0, n); });
    }
    template <class T>
    static void Shuffle(std::span<T> array, PlatformRandom& random) {
        ShuffleItems(array, CountOf(array.size()), [&random](int32_t n) { return random.Next(0, n); });
    }

private:
    static int32_t CountOf(std::size_t size) noexcept {
        constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<int32_t>::max());
        return static_cast<int32_t>(size < kMax ? size : kMax);
    }

    template <class Items, class Draw>
    static void ShuffleItems(Items& items, int32_t count, Draw&& draw) {
        for (int32_t i = 0; i < count; ++i) {
            int32_t j = draw(count);
            // Only reachable for lists far beyond 2^24 items, where the single
            // precision range can round onto its end; keep the swap in bounds.
            if (j < 0) j = 0;
            if (j >= count) j = count - 1;
            if (j != i) {
                using std::swap;
                swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
            }
        }
    }
};

}  // namespace Tessil::Helpers
