#pragma once
// The game scene's GUI layer: the effect-actor player with the effect
// templates, added to the scene the game scene runner builds.
#include "game/views/scene/GameSceneRunner.h"
#include "platform/engine/Engine.h"

namespace VarnikScripts::GuiComponent {

inline constexpr const char* GameSceneGuiLayerName = "GuiLayer";

// Adds the layer to the scene being built: an object with the effect
// templates' library and the player, which offers itself to the mapper.
void AddEffectActorLayer(Platform::Engine& engine);

// Makes the runner's scene carry the GUI layer (after any layer already set).
void AddGameSceneGuiLayer(Varnik::Views::SceneRunOptions& options);

}  // namespace VarnikScripts::GuiComponent
