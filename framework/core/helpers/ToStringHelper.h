#pragma once
// Joined text of a collection. Items print as: texts as they are (an absent
// one and a null pointer as "null"), numbers in invariant form, booleans as
// "True"/"False", and anything else with a ToString() member through it
// (framework objects held by pointer included). Enumerations print as their
// number: their member names live in the type registry.
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/base/NumberText.h"
#include "framework/core/base/String.h"

namespace Tessil::Helpers {

class ToStringHelper {
public:
    template <class T>
    static std::string ItemText(const T& item) {
        if constexpr (std::is_same_v<T, bool>) {
            return item ? "True" : "False";
        } else if constexpr (std::is_same_v<T, char>) {
            return std::string(1, item);
        } else if constexpr (std::is_enum_v<T>) {
            return std::to_string(static_cast<std::underlying_type_t<T>>(item));
        } else if constexpr (std::is_floating_point_v<T>) {
            return ToInvariantString(item);
        } else if constexpr (std::is_integral_v<T>) {
            return std::to_string(item);
        } else if constexpr (std::is_same_v<T, String>) {
            return item.IsNull() ? "null" : item.str();
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            // A C text may be a null pointer: test before measuring it.
            if constexpr (std::is_pointer_v<T>)
                if (item == nullptr) return "null";
            return std::string(std::string_view(item));
        } else if constexpr (requires { item == nullptr; *item; }) {
            if (item == nullptr) return "null";
            return ItemText(*item);
        } else if constexpr (requires { item.ToString(); }) {
            return item.ToString();
        } else {
            static_assert(sizeof(T) == 0, "no text form for this item type");
        }
    }

    // Each item's text followed by the separator, the last separator cut off.
    template <class Range>
    static std::string ToString(const Range& collection, std::string_view separator) {
        return ToString(collection, [](const auto& item) { return ItemText(item); }, separator);
    }

    template <class Range, class F>
    static std::string ToString(const Range& collection, const F& toString, std::string_view separator) {
        std::string out;
        bool any = false;
        for (const auto& item : collection) {
            out += toString(item);
            out += separator;
            any = true;
        }
        if (any) out.resize(out.size() - separator.size());
        return out;
    }
};

}  // namespace Tessil::Helpers
