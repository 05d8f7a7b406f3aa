#pragma once
// UTF-8 text and bytes (standard UTF-8, no byte-order mark), and conversion
// between UTF-8 and the UTF-16 code units that the rules count.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tessil::Helpers {

class ByteHelpers {
public:
    // The number of UTF-8 bytes of s.
    static int32_t GetUTF8Length(std::string_view s) noexcept;
    // Writes s into bytes from index on and returns the count written. Throws
    // ArgumentOutOfRangeException when index is outside the array and
    // ArgumentException when the array has no room.
    static int32_t ToUTF8Bytes(std::string_view s, std::vector<uint8_t>& bytes, int32_t index);
    static int32_t ToUTF8Bytes(std::string_view s, uint8_t* bytes, std::size_t size, int32_t index);
    // Decodes count bytes from index; throws ArgumentOutOfRangeException when
    // the range leaves the array.
    static std::string GetUTF8String(const std::vector<uint8_t>& bytes, int32_t index, int32_t count);
    static std::string GetUTF8String(const uint8_t* bytes, std::size_t size, int32_t index, int32_t count);

    // UTF-16 code units of a UTF-8 text. A malformed byte b becomes the lone
    // unit 0xDC00 + b, so it never equals a real character and converts back
    // to the same byte.
    static std::u16string ToUtf16(std::string_view utf8);
    static std::string FromUtf16(std::u16string_view utf16);
    // The byte offset of the first `units` UTF-16 units of a UTF-8 text (the
    // whole text when it is shorter). A count that falls inside a surrogate
    // pair takes the whole character.
    static std::size_t Utf16UnitsToByteOffset(std::string_view utf8, std::size_t units) noexcept;
};

}  // namespace Tessil::Helpers
