#pragma once
// String helpers. Counts are UTF-16 code units of the UTF-8 text.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/base/Format.h"
#include "framework/core/base/String.h"

namespace Tessil::Helpers {

class StringExtensions {
public:
    // Composite formatting ("{0}", "{1:00}"); throws FormatException for a bad
    // format. Texts from content or other players: use Fmt::FormatSafe.
    template <class... A>
    static std::string Fmt(std::string_view format, const A&... args) {
        return ::Tessil::Fmt::Format(format, args...);
    }
    static std::string Fmt(std::string_view format, std::initializer_list<FormatArg> args) {
        return ::Tessil::Fmt::Format(format, args);
    }

    // Without the first / last count characters; ArgumentOutOfRangeException
    // unless 0 <= count <= length.
    static std::string RemoveFromFirst(std::string_view str, int32_t count);
    static std::string RemoveFromLast(std::string_view str, int32_t count);
    // Without the prefix / suffix when str has it; otherwise str.
    static std::string RemoveFromFirst(std::string_view str, std::string_view remove);
    static std::string RemoveFromLast(std::string_view str, std::string_view remove);
    static std::string RemoveFromFirst(std::string_view str, const char* remove) {
        return RemoveFromFirst(str, std::string_view(remove ? remove : ""));
    }
    static std::string RemoveFromLast(std::string_view str, const char* remove) {
        return RemoveFromLast(str, std::string_view(remove ? remove : ""));
    }

    // str itself when absent or not longer than count, else its first count
    // characters; ArgumentOutOfRangeException for a negative count.
    static String Limit(const String& str, int32_t count);
};

}  // namespace Tessil::Helpers
