/*
 * Cuts text at either end or to a maximum length. The overloads taking a count work in UTF-16
 * units and convert to a byte offset before cutting; those taking a text compare bytes directly.
 */
#include "framework/core/helpers/StringExtensions.h"

#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/ByteHelpers.h"

namespace Tessil::Helpers {

std::string StringExtensions::RemoveFromFirst(std::string_view str, int32_t count) {
    if (count < 0 || static_cast<std::size_t>(count) > Utf16Length(str)) throw ArgumentOutOfRangeException("count");
    return std::string(str.substr(ByteHelpers::Utf16UnitsToByteOffset(str, static_cast<std::size_t>(count))));
}

std::string StringExtensions::RemoveFromLast(std::string_view str, int32_t count) {
    const std::size_t length = Utf16Length(str);
    if (count < 0 || static_cast<std::size_t>(count) > length) throw ArgumentOutOfRangeException("count");
    // Keeps the front part: for "abcde" and a count of 2, the first 5 - 2 = 3 units remain, "abc".
    return std::string(str.substr(0, ByteHelpers::Utf16UnitsToByteOffset(str, length - static_cast<std::size_t>(count))));
}

std::string StringExtensions::RemoveFromFirst(std::string_view str, std::string_view remove) {
    if (str.substr(0, remove.size()) == remove) return std::string(str.substr(remove.size()));
    return std::string(str);
}

std::string StringExtensions::RemoveFromLast(std::string_view str, std::string_view remove) {
    // The size test must come first: the unsigned subtraction would wrap for a longer suffix and
    // substr would throw.
    if (str.size() >= remove.size() && str.substr(str.size() - remove.size()) == remove)
        return std::string(str.substr(0, str.size() - remove.size()));
    return std::string(str);
}

String StringExtensions::Limit(const String& str, int32_t count) {
    // Checked before the absent text, so a negative count throws even then.
    if (count < 0) throw ArgumentOutOfRangeException("count");
    if (str.IsNull()) return str;
    const std::size_t end = ByteHelpers::Utf16UnitsToByteOffset(str.view(), static_cast<std::size_t>(count));
    if (end >= str.size()) return str;
    return String(str.view().substr(0, end));
}

}  // namespace Tessil::Helpers
