/*
 * Converts text between UTF-8 and CESU-8 and checks UTF-8 strictly. Both conversions walk the
 * input one sequence at a time: Decode yields a code point and its length, surrogates are split or
 * joined, and Put writes the result. Bytes that do not decode turn into U+FFFD instead of stopping
 * the conversion; only IsValidUtf8 reports them. No state is kept between calls.
 */
#include "platform/script/ScriptText.h"

#include <cstdint>

namespace Platform::Script {

namespace {

// Decodes one sequence at text[i]; returns its length, or 0 when it is not a
// well-formed sequence. Surrogates are accepted only when `surrogates`.
std::size_t Decode(std::string_view text, std::size_t i, uint32_t& cp, bool surrogates) noexcept {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t n;
    uint32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        n = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // Callers pass i below text.size(), so the subtraction cannot wrap, and a sequence cut off by
    // the end is refused before its missing bytes are read.
    if (text.size() - i < n) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // C0 AF decodes to 0x2F, below the two-byte minimum 0x80, and F4 90 80 80 to 0x110000; both
    // are refused here.
    if (cp < min || cp > 0x10FFFF) return 0;
    if (!surrogates && cp >= 0xD800 && cp <= 0xDFFF) return 0;
    return n;
}

void Put(std::string& out, uint32_t cp) {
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

}  // namespace

bool IsValidUtf8(std::string_view text) noexcept {
    for (std::size_t i = 0; i < text.size();) {
        uint32_t cp;
        const std::size_t n = Decode(text, i, cp, false);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

bool NeedsCesu(std::string_view utf8) noexcept {
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0xF0) return true;
    return false;
}

std::string Utf8ToCesu(std::string_view utf8) {
    std::string out;
    // A four-byte character grows to six bytes, so the slack covers four of them before the string
    // must reallocate.
    out.reserve(utf8.size() + 8);
    for (std::size_t i = 0; i < utf8.size();) {
        uint32_t cp;
        std::size_t n = Decode(utf8, i, cp, false);
        if (n == 0) {
            cp = 0xFFFD;
            n = 1;
        }
        if (cp >= 0x10000) {
            // U+1F372 leaves 0xF372: the top ten bits 0x3C give D83C, the low ten 0x372 give DF72.
            cp -= 0x10000;
            Put(out, 0xD800 + (cp >> 10));
            Put(out, 0xDC00 + (cp & 0x3FF));
        } else {
            Put(out, cp);
        }
        i += n;
    }
    return out;
}

std::string CesuToUtf8(std::string_view cesu) {
    bool plain = true;
    for (char c : cesu) {
        const auto b = static_cast<unsigned char>(c);
        // ED leads every encoded surrogate. Ordinary characters from U+D000 to U+D7FF share it and
        // merely take the slower path.
        if (b == 0xED || b >= 0xF0) {
            plain = false;
            break;
        }
    }
    if (plain && IsValidUtf8(cesu)) return std::string(cesu);
    std::string out;
    out.reserve(cesu.size());
    for (std::size_t i = 0; i < cesu.size();) {
        uint32_t cp;
        std::size_t n = Decode(cesu, i, cp, true);
        if (n == 0) {
            Put(out, 0xFFFD);
            ++i;
            continue;
        }
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t lo;
            // Decode reads its first byte unconditionally, so the bound must be tested first.
            const std::size_t m = i + n < cesu.size() ? Decode(cesu, i + n, lo, true) : 0;
            if (m != 0 && lo >= 0xDC00 && lo <= 0xDFFF) {
                Put(out, 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00));
                i += n + m;
                continue;
            }
            // Only the high half is consumed, so whatever follows is decoded afresh and may still
            // start a valid pair.
            cp = 0xFFFD;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        Put(out, cp);
        i += n;
    }
    return out;
}

}  // namespace Platform::Script
