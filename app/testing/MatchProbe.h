#pragma once
// The open match as the screen tests read it. The screens reach the match
// only through the match host and never see its board; a test that checks
// what a flow did to the rules reads the session and board here, of the
// match the process's host answers for (the client's game scene module, or
// the direct scene it holds or that offers itself), and not by searching a
// scene for the board view.
#include <cstdint>
#include <memory>
#include <optional>

#include "game/board/GameSession.h"
#include "game/board/MatchContext.h"
#include "game/board/TazenBoard.h"
#include "platform/engine/Math.h"

namespace Varnik::Views {
class BoardComponent;
class DefenseSetupComponent;
class SceneMatch;
}  // namespace Varnik::Views

namespace Varnik::App::Testing {

// The match the global match host answers for now; none without a host or
// before its first match.
Views::SceneMatch* HostMatch();
// That match's session and board while it is open; none otherwise.
Game::GameSession* OpenSession();
Game::TazenBoard* OpenBoard();
// The board view the host's match is shown on, while it lives.
Views::BoardComponent* MatchView();
// The screen point of a cell's centre on that view; none without one.
std::optional<Platform::Vector3> CellScreenPoint(int32_t u, int32_t v);
// The defence set-up editor put on that view, the stick's press taken away
// (presses then reach the set-up only); none without a view.
std::shared_ptr<Views::DefenseSetupComponent> EditDefenseOnMatchView();

}  // namespace Varnik::App::Testing
