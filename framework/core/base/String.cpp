#include "framework/core/base/String.h"

namespace Tessil {

std::size_t Utf16Length(std::string_view s) noexcept {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = len != 0 && i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k)
            ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (!ok) {
            ++units;
            ++i;
            continue;
        }
        units += len == 4 ? 2 : 1;  // supplementary planes take a surrogate pair
        i += len;
    }
    return units;
}

}  // namespace Tessil
