/*
 * Holds the parts of tracing that need no inlining: the text of a match, whose full type the
 * header only forward-declares, and the parser of the kind list.
 */
#include "game/headless/ViewTrace.h"

#include <stdexcept>

#include "game/pieces/LineMatcher.h"

namespace Varnik::Game {

void TraceText::Append(std::string& out, const PieceMatch& match) {
    out += "match ";
    out += match.TypeId.str();
    out += ' ';
    out += std::to_string(match.MatchedPieces.size());
}

// Each name adds its bit, so "views,draws" gives 1 | 16 = 17, and "none" adds nothing without
// clearing the others.
uint32_t ParseTraceKinds(const std::string& text) {
    uint32_t kinds = 0;
    size_t start = 0;
    // With <=, an empty list or a trailing comma still yields one empty name, which throws as
    // unknown.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        const std::string k = text.substr(start, comma - start);
        if (k == "all") kinds |= TraceAll;
        else if (k == "views") kinds |= static_cast<uint32_t>(TraceKind::View);
        else if (k == "effects") kinds |= static_cast<uint32_t>(TraceKind::Effect);
        else if (k == "env") kinds |= static_cast<uint32_t>(TraceKind::Env);
        else if (k == "inputs") kinds |= static_cast<uint32_t>(TraceKind::Input);
        else if (k == "draws") kinds |= static_cast<uint32_t>(TraceKind::Draw);
        else if (k == "game") kinds |= static_cast<uint32_t>(TraceKind::Game);
        else if (k != "none") throw std::invalid_argument("unknown kind \"" + k + "\"");
        start = comma + 1;
    }
    return kinds;
}

}  // namespace Varnik::Game
