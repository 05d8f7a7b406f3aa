#pragma once
// How the script functions over the match reach it: the game scene's board
// view, looked up in the global mapper at each call (it offers itself while
// its scene is loaded); queries read its open match inside the match's
// context, changes go to its session as recorded script commands.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/reactive/DezMapper.h"
#include "game/board/GameSession.h"
#include "game/board/MatchContext.h"
#include "game/board/ScriptCommands.h"
#include "game/board/TazenBoard.h"
#include "game/views/scene/BoardComponent.h"

namespace Varnik::Functions::BoardAccess {

// The game scene's board view while its scene is loaded.
inline std::shared_ptr<Views::BoardComponent> SceneBoard() {
    auto board = Tessil::Dez::Mapping::DezMapper::GlobalGet<Views::BoardComponent>();
    return board && board->IsAlive() ? board : nullptr;
}

// The board of the scene's open match, read inside the match's context.
template <class R, class F>
R WithBoard(R neutral, F&& read) {
    auto view = SceneBoard();
    Game::GameSession* session = view ? view->OpenSession() : nullptr;
    if (!session) return neutral;
    Game::MatchScope scope(session->Context());
    return read(session->Board());
}

// A change to the match, applied at the input phase of the session's next step.
inline void Post(std::string function, std::vector<Game::ScriptArgument> arguments = {}) {
    if (auto view = SceneBoard()) view->PostScript(Game::ScriptCall{std::move(function), std::move(arguments)});
}

}  // namespace Varnik::Functions::BoardAccess
