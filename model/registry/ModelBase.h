#pragma once
// Shared by every header of the data model: the namespace's dotted name (the
// class descriptors take their qualified names from it) and the small numeric
// rules that the model's formulas use.
#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/core/base/Numeric.h"
#include "framework/core/types/Record.h"

namespace Varnik::Model {

inline constexpr const char* TessilNamespace = "Varnik.Model";

// Truncation toward zero of a value that data can push out of range:
// saturates at the int32 bounds and maps NaN to 0.
inline int32_t TruncateToInt32(float value) noexcept { return Tessil::SaturatingTruncate<int32_t>(value); }

// A count of list entries as the model's 32-bit integers count it.
inline int32_t CountOf(std::size_t size) noexcept {
    constexpr auto max = static_cast<std::size_t>(std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(size < max ? size : max);
}

}  // namespace Varnik::Model
