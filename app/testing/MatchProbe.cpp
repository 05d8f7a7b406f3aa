/*
 * Finds the current match through the global match host and derives everything else from it. Each
 * call looks the host up afresh and passes a missing step on as null or nullopt, so callers check
 * the result and do not keep it across a change of match.
 */
#include "app/testing/MatchProbe.h"

#include "app/GameSceneSubSystem.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/DefenseSetupComponent.h"
#include "game/views/scene/SceneMatch.h"
#include "platform/engine/Scenes.h"

namespace Varnik::App::Testing {

Views::SceneMatch* HostMatch() {
    auto host = Tessil::Dez::Mapping::DezMapper::GlobalGet<IMatchHost>();
    // A game scene module is not itself a match, so it is asked for the one it shows; a null from
    // it is final.
    if (auto* module = dynamic_cast<GameSceneSubSystem*>(host.get())) return module->Shown();
    return dynamic_cast<Views::SceneMatch*>(host.get());
}

Game::GameSession* OpenSession() {
    Views::SceneMatch* match = HostMatch();
    return match && match->IsOpen() ? &match->Session() : nullptr;
}

Game::TazenBoard* OpenBoard() {
    Game::GameSession* session = OpenSession();
    return session ? &session->Board() : nullptr;
}

Views::BoardComponent* MatchView() {
    Views::SceneMatch* match = HostMatch();
    return match ? match->View() : nullptr;
}

std::optional<Platform::Vector3> CellScreenPoint(int32_t u, int32_t v) {
    Views::BoardComponent* view = MatchView();
    return view ? view->CellScreenPoint(u, v) : std::nullopt;
}

std::shared_ptr<Views::DefenseSetupComponent> EditDefenseOnMatchView() {
    Views::BoardComponent* view = MatchView();
    if (!view || !view->Owner()) return nullptr;
    view->StickView.reset();
    return view->Owner()->AddComponent<Views::DefenseSetupComponent>();
}

}  // namespace Varnik::App::Testing
