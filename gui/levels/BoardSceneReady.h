#pragma once
// The game scene is readied as soon as the player asks for a level: its
// sprites upload and its layer's templates are built while the server's
// answer comes and the doors close, not in the frame it loads.
#include "gui/levels/LevelsNamespace.h"

namespace Platform {
class Engine;
}

namespace VarnikScripts::GuiComponent {

// Readies the game scene ahead of its load; nothing when the engine has none.
void ReadyBoardScene(Platform::Engine& engine);

}  // namespace VarnikScripts::GuiComponent
