#pragma once
// The card info window in the game scene: the pet list and the buff views
// hand their CardInfoVo there. The window's layout (CardInfoWindowTemplate,
// with its boxes') is made as a canvas of its own in the scene the game
// scene runner builds.
#include <memory>

#include "game/views/scene/GameSceneRunner.h"
#include "platform/engine/Engine.h"

namespace VarnikScripts::GuiComponent {

class LayoutLibrary;

inline constexpr const char* CardInfoWindowTemplate = "Cards/CardInfoWindow";
inline constexpr const char* AdditionBoxTemplate = "ItemPrefabs/AdditionBox";

// Makes the window's layout in the active scene of `engine`; none (with a
// warning) when the engine lacks the template.
std::shared_ptr<Platform::SceneObject> AddCardInfoWindow(Platform::Engine& engine);

// Makes the runner's scene carry the window (after any layer already set).
// With `layouts`, the templates the scene's engine lacks are registered from
// them first.
void AddGameSceneCardInfoWindow(Varnik::Views::SceneRunOptions& options,
                                std::shared_ptr<const LayoutLibrary> layouts = nullptr);

}  // namespace VarnikScripts::GuiComponent
