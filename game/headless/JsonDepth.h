#pragma once
// The nesting depth of JSON text checked before parsing. The parser's own
// per-value callback would do it too, but it makes a long list cost time in
// the square of its length, which a hostile file of 20,000 steps turns into
// minutes.
#include <cstddef>
#include <string>
#include <string_view>
#include <exception>

namespace Varnik::Game {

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

// Where the parser gave up for a reason other than syntax (a number too large
// for a double, "number overflow parsing '1e400'"): the byte of the first
// occurrence of the quoted token, or "document" when it cannot be found.
inline std::string JsonFailurePosition(const std::exception& error, std::string_view text) {
    const std::string_view what = error.what();
    const std::size_t open = what.find('\'');
    const std::size_t close = open == std::string_view::npos ? open : what.find('\'', open + 1);
    if (close != std::string_view::npos && close > open + 1) {
        const std::size_t at = text.find(what.substr(open + 1, close - open - 1));
        if (at != std::string_view::npos) return "byte " + std::to_string(at + 1);
    }
    return "document";
}

}  // namespace Varnik::Game
