#pragma once
// The battle's views in the game scene: both sides' pet rows with their
// energy counters, both buff rows, the defender's stick, the stick's sibling
// burst and its numbers panel, with the templates of a pet card, a buff card
// and the flying energy picture. The scene's builder adds them under the
// board and hands them to the board view.
#include <memory>
#include <string>

#include "game/views/ViewsNamespace.h"

namespace Platform {
class Engine;
class SceneObject;
}

namespace Varnik::Views {

class BoardComponent;
class EffectTypeComponent;

class BattleViewsScene {
public:
    static constexpr const char* EnergyPictureTemplate = "Effects/PieceEnergy";
    // The energy pictures of the foods ("Effects/Energy_" and the food's index).
    static constexpr int32_t EnergyPictureCount = 8;

    // The detached templates of one pet card and one buff card (the ice over a
    // frozen buff from `types`, when given).
    static std::shared_ptr<Platform::SceneObject> PetCardTemplate(Platform::Engine& engine);
    static std::shared_ptr<Platform::SceneObject> BuffCardTemplate(Platform::Engine& engine,
                                                                   const std::shared_ptr<EffectTypeComponent>& types);
    // Builds the views under `board`'s object and links them to it.
    static void Add(Platform::Engine& engine, BoardComponent& board);
};

}  // namespace Varnik::Views
