#pragma once
// The match windows in the game scene's GUI layer: the scene the client
// plays a chosen level or battle in. The direct scene (a level given on the
// command line) keeps the board's stand-ins and has none of them.
#include <memory>
#include <span>

#include "game/views/scene/GameSceneRunner.h"
#include "gui/levels/LevelsNamespace.h"
#include "platform/engine/Engine.h"

namespace VarnikScripts::GuiComponent {

class LayoutLibrary;

// The templates of the match windows, in the order they are made.
std::span<const char* const> MatchWindowTemplates();

// Registers the windows' templates from `layouts` when the engine lacks
// them, then makes them under `layer` (a warning, and no window, for a
// template that is not registered).
void AddMatchWindows(Platform::Engine& engine, Platform::SceneObject& layer,
                     const std::shared_ptr<const LayoutLibrary>& layouts);

// Makes the runner's scene carry the shell's GUI layer with the match
// windows in it.
void AddMatchWindowsLayer(Varnik::Views::SceneRunOptions& options,
                          std::shared_ptr<const LayoutLibrary> layouts = nullptr);

}  // namespace VarnikScripts::GuiComponent
