#pragma once
// How the script functions over the match reach it: through the match host
// at each call; queries read its open match's board (inside the match's
// context), changes go to its session as recorded script commands, and the
// scene's own parts are the host's scene parts.
#include <string>
#include <utility>
#include <vector>

#include "game/board/ScriptCommands.h"
#include "gui/shell/MatchHostAccess.h"

namespace Varnik::Functions::BoardAccess {

// The open match's board as the scripts read it; none without an open match.
inline App::IMatchBoardReads* BoardReads() {
    auto host = MatchHost();
    return host ? host->BoardReads() : nullptr;
}

// The parts of the scene that shows the match; none without one.
inline App::IMatchSceneParts* SceneParts() {
    auto host = MatchHost();
    return host ? host->SceneParts() : nullptr;
}

template <class R, class F>
R WithBoard(R neutral, F&& read) {
    App::IMatchBoardReads* board = BoardReads();
    return board ? read(*board) : neutral;
}

// A change to the match, applied at the input phase of the session's next
// step; false, and nothing posted, without an open match or for a call with a fault.
inline bool Post(std::string function, std::vector<Game::ScriptArgument> arguments = {}) {
    return PostToMatch(Game::MakeScriptCommand(Game::ScriptCall{std::move(function), std::move(arguments)}));
}

}  // namespace Varnik::Functions::BoardAccess
