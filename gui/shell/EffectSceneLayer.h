#pragma once
// The game scene's GUI layer: the effect-actor player with the effect
// templates, added to the scene the game scene runner builds. The templates
// are layouts (EffectTemplates.h) registered with the scene's engine.
#include <memory>

#include "game/views/scene/GameSceneRunner.h"
#include "platform/engine/Engine.h"

namespace VarnikScripts::GuiComponent {

class LayoutLibrary;

inline constexpr const char* GameSceneGuiLayerName = "GuiLayer";

// Adds the layer to the scene being built: an object with a template library
// of the engine's effect templates and the player, which offers itself to
// the mapper.
void AddEffectActorLayer(Platform::Engine& engine);

// Makes the runner's scene carry the GUI layer (after any layer already set).
// With `layouts`, the effect templates the scene's engine lacks are registered
// from them first; without, the engine must have them (a world whose layouts
// are registered).
void AddGameSceneGuiLayer(Varnik::Views::SceneRunOptions& options,
                          std::shared_ptr<const LayoutLibrary> layouts = nullptr);

}  // namespace VarnikScripts::GuiComponent
