#pragma once
// Conversions of floating-point values that data can push out of range. A
// plain cast out of range is undefined behaviour; these saturate at the
// target's limits and map NaN to 0, as every such conversion here must.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Tessil {

// Truncation toward zero, saturating at T's limits; NaN gives 0. The bounds
// are compared in F itself, so a float keeps single-precision arithmetic.
template <class T, class F>
constexpr T SaturatingTruncate(F value) noexcept {
    static_assert(std::is_integral_v<T> && std::is_floating_point_v<F>);
    if (value != value) return 0;  // NaN
    // 2^digits is exact in every floating type, and is the first value past max.
    const F hiExclusive = std::ldexp(F(1), std::numeric_limits<T>::digits);
    const F lo = static_cast<F>(std::numeric_limits<T>::min());
    if (value >= hiExclusive) return std::numeric_limits<T>::max();
    if (value < lo) return std::numeric_limits<T>::min();
    return static_cast<T>(value);
}

// The nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2); infinities and NaN come back unchanged.
inline double RoundHalfEven(double value) noexcept {
    if (!std::isfinite(value)) return value;
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff < 0.5) return floor;
    if (diff > 0.5) return floor + 1.0;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

// A double narrowed to single precision as the IEEE conversion rounds, without
// the undefined behaviour of converting a value beyond the float range.
inline float NarrowToSingle(double d) noexcept {
    constexpr double maxFloat = std::numeric_limits<float>::max();
    if (std::isnan(d) || std::fabs(d) <= maxFloat) return static_cast<float>(d);
    // Values below max + half an ulp round down to max; beyond, to infinity.
    const double limit = maxFloat + std::ldexp(1.0, 103);
    if (std::fabs(d) < limit) return d < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    return d < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
}

}  // namespace Tessil
