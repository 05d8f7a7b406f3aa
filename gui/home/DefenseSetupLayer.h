#pragma once
// The defence set-up dialog in the game scene: the board hands it its record
// when the set-up starts. The dialog's layout is made as a canvas of its own
// in the scene the game scene runner builds, through the scene's configure
// hook.
#include <memory>

#include "game/views/scene/GameSceneRunner.h"
#include "platform/engine/Engine.h"

namespace VarnikScripts::GuiComponent {

class LayoutLibrary;

// Makes the dialog's layout in the active scene of `engine`; none (with a
// warning) when the engine lacks the template.
std::shared_ptr<Platform::SceneObject> AddDefenseSetupDialog(Platform::Engine& engine);

// Makes the runner's scene carry the dialog (after any layer already set).
// With `layouts`, the template is registered from them when the engine lacks it.
void AddGameSceneDefenseSetup(Varnik::Views::SceneRunOptions& options,
                              std::shared_ptr<const LayoutLibrary> layouts = nullptr);

}  // namespace VarnikScripts::GuiComponent
