#pragma once
// Small numeric and list rules shared by the definitions.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "framework/core/base/Numeric.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

// 32-bit sums as the game's rules make them: wrapping, never overflowing.
inline int32_t WrapAdd(int32_t a, int32_t b) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t WrapMul(int32_t a, int32_t b) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// The element at index, clamped: the first below 0, the last past the end,
// `none` for an empty list.
template <class T>
T ClampedAt(const std::vector<T>& list, int64_t index, T none = T{}) {
    if (list.empty()) return none;
    if (index < 0) return list.front();
    if (index >= static_cast<int64_t>(list.size())) return list.back();
    return list[static_cast<std::size_t>(index)];
}

// The element of a per-level list (level 1 is element 0), clamped likewise.
template <class T>
T AtLevel(const std::vector<T>& list, int32_t level, T none = T{}) {
    return ClampedAt(list, static_cast<int64_t>(level) - 1, none);
}

// Truncation toward zero of a double, saturating at the int32 bounds; NaN gives 0.
inline int32_t TruncateToInt32(double value) noexcept { return Tessil::SaturatingTruncate<int32_t>(value); }

using Tessil::RoundHalfEven;

}  // namespace Varnik::Model
