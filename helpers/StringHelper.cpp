/*
 * Wraps texts in rich-text tags and measures their display width from UTF-8 bytes.
 */
#include "helpers/StringHelper.h"

#include "platform/render/Text.h"

namespace Varnik::Helpers {

// Both arguments go in as they stand: color comes without "#", and tags inside str stay active.
std::string StringHelper::StringColor(std::string_view color, std::string_view str) {
    std::string out = "<color=#";
    out += color;
    out += '>';
    out += str;
    out += "</color>";
    return out;
}

std::string StringHelper::EscapeRichText(std::string_view str) {
    using Platform::Render::NoParseClose;
    using Platform::Render::NoParseOpen;
    // A closing tag inside the text would end the region early: it is cut
    // into "<" at the end of one region and the rest at the start of the next.
    std::string out(NoParseOpen);
    size_t from = 0;
    // The search runs over str, not out, so the closing tags added here are never found again.
    for (size_t at; (at = str.find(NoParseClose, from)) != std::string_view::npos; from = at + NoParseClose.size()) {
        out += str.substr(from, at - from);
        out += '<';
        out += NoParseClose;
        out += NoParseOpen;
        out += NoParseClose.substr(1);
    }
    out += str.substr(from);
    out += NoParseClose;
    return out;
}

int32_t StringHelper::GetWideCharCount(std::string_view str) noexcept {
    int32_t count = 0;
    std::size_t i = 0;
    const std::size_t n = str.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(str[i]);
        std::size_t len = 0;
        uint32_t cp = 0;
        // The lead byte gives the length and the first payload bits. A stray continuation byte
        // matches no branch and keeps len 0, which is invalid.
        if (b < 0x80) {
            len = 1;
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            cp = b & 0x07;
        }
        // The length is checked first, so a character cut off at the end is never read past it.
        bool valid = len > 0 && i + len <= n;
        for (std::size_t k = 1; valid && k < len; ++k) {
            const auto c = static_cast<unsigned char>(str[i + k]);
            if ((c & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Only one byte is skipped, so counting picks up again at the next valid lead byte.
        if (!valid) {
            count += 1;
            i += 1;
            continue;
        }
        // U+00E9 counts 1, U+4E2D counts 2 and U+1F600 counts 4.
        if (cp > 0xFFFF)
            count += 4;
        else
            count += cp > 255 ? 2 : 1;
        i += len;
    }
    return count;
}

}  // namespace Varnik::Helpers
