#pragma once
// Rich-text colour tags and the display width of texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace Varnik::Helpers {

class StringHelper {
public:
    // "<color=#RRGGBBAA>" + str + "</color>".
    static std::string StringColor(std::string_view color, std::string_view str);
    static std::string StringRed(std::string_view str) { return StringColor("FF0000FF", str); }
    static std::string StringGreen(std::string_view str) { return StringColor("00FF00FF", str); }
    static std::string StringDarkGreen(std::string_view str) { return StringColor("008800FF", str); }
    static std::string StringYellow(std::string_view str) { return StringColor("FFF800FF", str); }
    static std::string StringGold(std::string_view str) { return StringColor("FFA100FF", str); }
    static std::string StringDiamond(std::string_view str) { return StringColor("FB00F0FF", str); }
    static std::string StringRing(std::string_view str) { return std::string(str); }

    // Text a player or a server wrote, made safe to put into rich text: its
    // tags are shown as written, never interpreted (a "<noparse>" region).
    static std::string EscapeRichText(std::string_view str);

    // Each UTF-16 unit above 255 counts 2, every other 1 (a character outside
    // the basic plane is two such units). A malformed byte counts 1.
    static int32_t GetWideCharCount(std::string_view str) noexcept;
};

}  // namespace Varnik::Helpers
