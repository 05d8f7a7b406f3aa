#pragma once
// The client's own game scene "Varnik": the scene a chosen level or battle
// is played in once the doors close on the way to it. Made at start-up, it
// installs the game modes' services over the player data cache and the
// display texts (a mode asks them for the player's pets, steps and name),
// registers the scene with the shell's GUI layer and the match windows in
// it, and owns the match of each load of the scene: a new session of the
// mode GamePlays names, with the key of its main-line level when it is one,
// opened over the scene's board view as that starts, stepped in the engine's
// frames ahead of the views and closed as the scene goes. The screens at the
// match's edge reach it as the match host (IMatchHost), which this module
// offers to the global mapper.
//
// The direct scene of a level given on the command line is the scene
// runner's and keeps its stand-ins; it does not use this module.
#include <memory>
#include <string>
#include <vector>

#include "framework/ludra/LudraDezApplication.h"
#include "game/views/scene/SceneMatch.h"
#include "registry/IMatchHost.h"

namespace Platform {
class Engine;
}
namespace Varnik::Game {
class GameSession;
}
namespace VarnikScripts::GuiComponent {
class LayoutLibrary;
}

namespace Varnik::Views {
struct SceneRunOptions;
}

namespace Varnik::App {

// The windows the game scene carries besides the board's own GUI layer: the
// chest window, the defence set-up dialog and the card info window, in both
// the client's scene and the direct one.
void AddGameSceneWindows(Views::SceneRunOptions& options,
                         const std::shared_ptr<const VarnikScripts::GuiComponent::LayoutLibrary>& layouts);

// The templates the scene's GUI layer and windows copy as it loads (the
// doors, the setting panel, the tutorial overlay, the match windows, the
// chest, defence set-up and card info windows), which its preparation builds
// ahead.
std::vector<std::string> GameSceneLayerTemplates();

class GameSceneSubSystem final : public Tessil::LudraDez::DezModule,
                                 public IMatchHost,
                                 public Views::IDirectMatchHolder {
    TESSIL_CLASS(GameSceneSubSystem, Tessil::LudraDez::DezModule)

    GameSceneSubSystem();
    explicit GameSceneSubSystem(std::shared_ptr<const VarnikScripts::GuiComponent::LayoutLibrary> layouts);
    ~GameSceneSubSystem() override;

    void OnStart() override;

    // The match of the scene loaded last; null before the first load.
    Game::GameSession* Session() const noexcept;
    // The match the host answers for now: a direct scene's while one runs,
    // else the one of the scene loaded last; none before the first.
    Views::SceneMatch* Shown() const noexcept { return Current(); }
    // The last frame failure of that match ("" when none).
    const std::string& Failure() const noexcept { return _failure; }

    // ---- the match host
    void Play(const MatchPlay& play) override;
    bool IsMatchOpen() const override;
    bool Post(Game::MatchCommand command) override;
    std::shared_ptr<const MatchOutcome> Outcome() const override;
    std::shared_ptr<Model::BattleBriefInfo> BattleBrief() override;
    IMatchBoardReads* BoardReads() override;
    IMatchSceneParts* SceneParts() override;
    Tessil::EventList<const MatchOutcome&>& Finished() override { return _finished; }
    // A direct scene's match, answered for while that scene runs.
    void HoldDirect(Views::SceneMatch* match) override;

private:
    void Configure(Platform::Engine& engine);
    Views::SceneMatch* Current() const noexcept { return _direct ? _direct : _match.get(); }

    std::shared_ptr<const VarnikScripts::GuiComponent::LayoutLibrary> _layouts;
    // The match on show, and the one before it, which the last scene's board
    // view may still close as that scene goes (and whose outcome stands until
    // the new match opens).
    std::unique_ptr<Views::SceneMatch> _match, _previous;
    Views::SceneMatch* _direct = nullptr;
    std::string _failure;
    Tessil::EventList<const MatchOutcome&> _finished;
};

}  // namespace Varnik::App
