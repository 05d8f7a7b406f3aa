#pragma once
// The client's own game scene "Varnik": the scene a chosen level or battle
// is played in once the doors close on the way to it. Made at start-up, it
// installs the game modes' services over the player data cache and the
// display texts (a mode asks them for the player's pets, steps and name),
// registers the scene with the shell's GUI layer and the match windows in
// it, and hands each load of the scene a new match of the mode GamePlays
// names, with the key of its main-line level when it is one. The board view
// steps that match in the engine's frames.
//
// The direct scene of a level given on the command line is the scene
// runner's and keeps its stand-ins; it does not use this module.
#include <memory>
#include <string>

#include "framework/ludra/LudraDezApplication.h"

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

class GameSceneSubSystem final : public Tessil::LudraDez::DezModule {
    TESSIL_CLASS(GameSceneSubSystem, Tessil::LudraDez::DezModule)

    GameSceneSubSystem();
    explicit GameSceneSubSystem(std::shared_ptr<const VarnikScripts::GuiComponent::LayoutLibrary> layouts);
    ~GameSceneSubSystem() override;

    void OnStart() override;

    // The match of the scene loaded last; null before the first load.
    Game::GameSession* Session() const noexcept { return _session.get(); }
    // The last frame failure of that match ("" when none).
    const std::string& Failure() const noexcept { return _failure; }

private:
    void Configure(Platform::Engine& engine);

    std::shared_ptr<const VarnikScripts::GuiComponent::LayoutLibrary> _layouts;
    // The match on show, and the one before it, which the last scene's board
    // view may still close as that scene goes.
    std::unique_ptr<Game::GameSession> _session, _previous;
    std::string _failure;
};

}  // namespace Varnik::App
