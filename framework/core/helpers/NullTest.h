#pragma once
// What "absent" means for a value of a type: a null pointer, an absent text,
// an empty optional. Other types are never absent.
#include <memory>
#include <optional>
#include <type_traits>

#include "framework/core/base/String.h"

namespace Tessil::Helpers {

template <class T>
bool IsAbsent(const T& value) noexcept {
    if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) return value == nullptr;
    else if constexpr (std::is_same_v<T, String>) return value.IsNull();
    else if constexpr (requires { value.has_value(); }) return !value.has_value();
    else if constexpr (requires { value == nullptr; }) return value == nullptr;
    else return false;
}

}  // namespace Tessil::Helpers
