#pragma once
// One inclusive integer range of a RangeCollection with the value it maps to.
// The bounds never change: a collection that cuts a range replaces the group.
#include <charconv>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/core/base/String.h"

namespace Tessil::Collections {

namespace detail {

// The text of a range's value: empty when absent, invariant numbers.
template <class T>
std::string ValueText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, value);
        return std::string(buf, res.ptr);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, String>) {
        return value.str();
    } else if constexpr (requires { value.ToString(); }) {
        return value.ToString();
    } else if constexpr (requires { value == nullptr; value->ToString(); }) {
        return value == nullptr ? std::string() : std::string(value->ToString());
    } else {
        return std::string();
    }
}

}  // namespace detail

template <class T>
class RangeGroup {
public:
    RangeGroup(T value, int32_t lowValue, int32_t highValue)
        : Value(std::move(value)), LowValue(lowValue), HighValue(highValue) {}

    // 1 when number lies below the range, -1 when above it, 0 inside it.
    int32_t CompareTo(int32_t number) const noexcept {
        if (number < LowValue) return 1;
        if (number > HighValue) return -1;
        return 0;
    }

    std::string ToString() const {
        return "Low:" + std::to_string(LowValue) + " High:" + std::to_string(HighValue) +
               " Value:" + detail::ValueText(Value);
    }

    T Value;
    const int32_t LowValue;
    const int32_t HighValue;
};

}  // namespace Tessil::Collections
