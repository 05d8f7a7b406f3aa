#pragma once
// The nesting check of the JSON the game reads, and where its parser gave up.
#include <cstddef>
#include <string>
#include <string_view>
#include <exception>

#include "framework/core/helpers/JsonDepth.h"

namespace Varnik::Game {

using Tessil::JsonNestsDeeper;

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
