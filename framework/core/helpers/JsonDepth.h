#pragma once
// The nesting depth of JSON text checked before parsing. The parser's own
// per-value callback would do it too, but it makes a long list cost time in
// the square of its length, which a hostile file of 20,000 steps turns into
// minutes. Every reader of outside JSON checks it first.
#include <string_view>

namespace Tessil {

// True when objects and arrays nest deeper than `maxDepth` anywhere in `text`
// (brackets inside strings do not count; malformed text is the parser's).
inline bool JsonNestsDeeper(std::string_view text, int maxDepth) noexcept {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > maxDepth) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

}  // namespace Tessil
