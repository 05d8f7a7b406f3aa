/*
 * Looks the game scene up by its builder's name and prepares it, skipping an unregistered scene so
 * that callers need no check.
 */
#include "gui/levels/BoardSceneReady.h"

#include "game/views/scene/GameSceneBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"

namespace VarnikScripts::GuiComponent {

void ReadyBoardScene(Platform::Engine& engine) {
    auto& scenes = engine.Scenes();
    if (scenes.IsRegistered(Varnik::Views::GameSceneBuilder::SceneName))
        scenes.Prepare(Varnik::Views::GameSceneBuilder::SceneName);
}

}  // namespace VarnikScripts::GuiComponent
