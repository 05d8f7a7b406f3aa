/*
 * Copies UTF-8 text to and from byte buffers and converts it to and from UTF-16. The buffer
 * methods check ranges but not whether the bytes are well-formed. ToUtf16 turns each malformed
 * byte into a lone low surrogate, which FromUtf16 turns back into that byte, so any byte string
 * survives the round trip. Utf16UnitsToByteOffset maps a position counted in UTF-16 units to a
 * byte position without converting the text.
 */
#include "framework/core/helpers/ByteHelpers.h"

#include <cstring>

#include "framework/core/base/Exceptions.h"

namespace Tessil::Helpers {

namespace {

// Length of a well-formed UTF-8 sequence at s[i], or 0 when it is malformed.
std::size_t SequenceLength(std::string_view s, std::size_t i, char32_t& cp) noexcept {
    // The lead byte's high bits give the length and its low bits start cp. For C3 A9 the length is
    // 2 and cp goes from 3 to (3 << 6) | 0x29 = 0xE9.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t len;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if ((c >> 5) == 0x6) {
        len = 2;
        cp = c & 0x1F;
    } else if ((c >> 4) == 0xE) {
        len = 3;
        cp = c & 0x0F;
    } else if ((c >> 3) == 0x1E) {
        len = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed; this check also keeps the loop below
    // inside s.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

}  // namespace

int32_t ByteHelpers::GetUTF8Length(std::string_view s) noexcept { return static_cast<int32_t>(s.size()); }

int32_t ByteHelpers::ToUTF8Bytes(std::string_view s, uint8_t* bytes, std::size_t size, int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) > size) throw ArgumentOutOfRangeException("index");
    // The subtraction cannot wrap, because index was checked against size just above.
    if (size - static_cast<std::size_t>(index) < s.size())
        throw ArgumentException("Output byte array is too small.", "bytes");
    // With empty text, both pointers may be null, which memcpy does not allow even for zero bytes.
    if (!s.empty()) std::memcpy(bytes + index, s.data(), s.size());
    return static_cast<int32_t>(s.size());
}

int32_t ByteHelpers::ToUTF8Bytes(std::string_view s, std::vector<uint8_t>& bytes, int32_t index) {
    return ToUTF8Bytes(s, bytes.data(), bytes.size(), index);
}

std::string ByteHelpers::GetUTF8String(const uint8_t* bytes, std::size_t size, int32_t index, int32_t count) {
    if (index < 0 || static_cast<std::size_t>(index) > size) throw ArgumentOutOfRangeException("index");
    if (count < 0 || static_cast<std::size_t>(count) > size - static_cast<std::size_t>(index))
        throw ArgumentOutOfRangeException("count");
    return std::string(reinterpret_cast<const char*>(bytes) + index, static_cast<std::size_t>(count));
}

std::string ByteHelpers::GetUTF8String(const std::vector<uint8_t>& bytes, int32_t index, int32_t count) {
    return GetUTF8String(bytes.data(), bytes.size(), index, count);
}

std::u16string ByteHelpers::ToUtf16(std::string_view s) {
    std::u16string out;
    // Enough for any input: no sequence yields more units than it has bytes.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t cp = 0;
        const std::size_t len = SequenceLength(s, i, cp);
        if (len == 0) {
            // ASCII bytes are always well-formed, so the byte here is at least 0x80 and the unit
            // falls in DC80 to DCFF. Only one byte is consumed, and decoding resumes at the next.
            out += static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(s[i]));
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here; its top bits give D83D and its low ten bits DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += len;
    }
    return out;
}

std::string ByteHelpers::FromUtf16(std::u16string_view u) {
    std::string out;
    out.reserve(u.size());
    for (std::size_t i = 0; i < u.size(); ++i) {
        char32_t cp = u[i];
        // Pairs must be tested first: the low half of a real pair can also lie in DC80 to DCFF and
        // would otherwise be taken for a kept byte.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (u[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xDC80 && cp <= 0xDCFF) {
            out += static_cast<char>(cp - 0xDC00);  // a malformed byte kept by ToUtf16
            continue;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Returns the byte offset reached after the given number of units, or the size of s when the text
// is shorter. An offset that falls inside a surrogate pair moves past the whole character: for a,
// U+1F600, b, two units give byte 5.
std::size_t ByteHelpers::Utf16UnitsToByteOffset(std::string_view s, std::size_t units) noexcept {
    // Counts as Utf16Length does, so a length and an offset always agree.
    std::size_t i = 0;
    std::size_t seen = 0;
    while (i < s.size() && seen < units) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = len != 0 && i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        // A bad lead byte or a broken sequence counts as one byte and one unit, so the loop always
        // advances.
        if (!ok) len = 1;
        seen += ok && len == 4 ? 2 : 1;
        i += len;
    }
    return i;
}

}  // namespace Tessil::Helpers
