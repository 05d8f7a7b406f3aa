#pragma once
// How a JSON value converts to the kind a document reader is asked for. Every
// reader of JSON text (over the JSON library's tree, over the data loader's
// parsed pieces) describes its value as a JsonScalar and converts through
// these, so the same text reads the same whatever parsed it.
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/core/base/NumberText.h"
#include "framework/core/base/Numeric.h"
#include "framework/core/base/String.h"

namespace Tessil::JsonDetail {

struct JsonScalar {
    // Object stands for any value that is no scalar; TypeName says which.
    enum class Kind : uint8_t { Null, Boolean, Integer, Unsigned, Float, Text, Object };
    Kind Type = Kind::Null;
    bool Boolean = false;
    int64_t Integer = 0;
    uint64_t Unsigned = 0;
    double Float = 0;
    std::string_view Text;
    const char* TypeName = "null";
};

[[noreturn]] void BadText();
[[noreturn]] void Overflow();
// "Cannot convert a JSON <type name> to the kind read."
[[noreturn]] void NotConvertible(const JsonScalar& v);
[[noreturn]] void NotABoolean();

template <class T, class U>
T Narrow(U v) {
    if (!std::in_range<T>(v)) Overflow();
    return static_cast<T>(v);
}

template <class T>
T ToInteger(const JsonScalar& v) {
    using K = JsonScalar::Kind;
    switch (v.Type) {
        case K::Null:
            return 0;
        case K::Boolean:
            return v.Boolean ? 1 : 0;
        case K::Integer:
            return Narrow<T>(v.Integer);
        case K::Unsigned:
            return Narrow<T>(v.Unsigned);
        case K::Float:
            return SaturatingTruncate<T>(RoundHalfEven(v.Float));
        case K::Text:
            if constexpr (std::is_unsigned_v<T>) {
                uint64_t x;
                if (!TryParseUInt64(v.Text, x, true)) BadText();
                return Narrow<T>(x);
            } else {
                int64_t x;
                if (!TryParseInt64(v.Text, x, true)) BadText();
                return Narrow<T>(x);
            }
        default:
            NotConvertible(v);
    }
}

bool ToBoolean(const JsonScalar& v);
double ToDouble(const JsonScalar& v);
float ToSingle(const JsonScalar& v);
// The plain text of a value other than an object or array: texts as they
// are, numbers and booleans in invariant text, null absent.
String ToText(const JsonScalar& v);

}  // namespace Tessil::JsonDetail
