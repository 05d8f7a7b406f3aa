#pragma once
// The game scene's GUI layer: the effect-actor player with the effect
// templates, and the scene doors with the loading lock, the black fade
// screen and the on-screen log line, added to the scene the game scene
// runner builds. The effect templates and the doors' template are layouts
// (EffectTemplates.h, SceneDoorsTemplate) registered with the scene's engine.
#include <memory>

#include "game/views/scene/GameSceneRunner.h"
#include "platform/engine/Engine.h"

namespace VarnikScripts::GuiComponent {

class LayoutLibrary;

inline constexpr const char* GameSceneGuiLayerName = "GuiLayer";
// The doors, the loading lock, the black fade screen and the log line, as the
// boot and main UI scenes carry them. In the game scene they start open: a
// game that the board's environment answers for itself never opens them.
inline constexpr const char* SceneDoorsTemplate = "loading/SceneDoors";

// Adds the layer to the scene being built: an object with a template library
// of the engine's effect templates and the player, which offers itself to
// the mapper; the doors' template (when the engine has it) is made under it.
// Returns the layer.
std::shared_ptr<Platform::SceneObject> AddEffectActorLayer(Platform::Engine& engine);

// Makes the runner's scene carry the GUI layer (after any layer already set).
// With `layouts`, the effect templates and the doors' template the scene's
// engine lacks are registered from them first; without, the engine must have
// them (a world whose layouts are registered).
void AddGameSceneGuiLayer(Varnik::Views::SceneRunOptions& options,
                          std::shared_ptr<const LayoutLibrary> layouts = nullptr);

}  // namespace VarnikScripts::GuiComponent
