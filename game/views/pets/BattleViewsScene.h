#pragma once
// The battle's views in the game scene: both sides' pet rows (canvases in
// the world, their cards widgets) with their energy counters, both buff rows, the defender's stick, the stick's sibling
// burst and its numbers panel, with the templates of a pet card, a buff card
// and the flying energy picture. The scene's builder adds them under the
// board and hands them to the board view.
#include <memory>
#include <string>
#include <vector>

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
    // A pet card in its group: the card item template (160 x 220) at the
    // card's CardScale of 0.25 spans 40 x 55; its picture, which the holder,
    // the glows and the press area cover, CardWidth x CardHeight about
    // CardArtY, and its energy and numbers down to CardBottom.
    static constexpr float CardWidth = 24, CardHeight = 32, CardArtY = 2.5f, CardBottom = -26;
    // The group's scale in the row's reference pixels: a picture 60 pixels
    // wide, three quarters of a cell.
    static constexpr float CardGroupScale = 2.5f;

    // The detached templates of one pet card and one buff card (the ice over a
    // frozen buff from `types`, when given).
    static std::shared_ptr<Platform::SceneObject> PetCardTemplate(Platform::Engine& engine);
    static std::shared_ptr<Platform::SceneObject> BuffCardTemplate(Platform::Engine& engine,
                                                                   const std::shared_ptr<EffectTypeComponent>& types);
    // Builds the views under `board`'s object and links them to it.
    static void Add(Platform::Engine& engine, BoardComponent& board);
    // Every sprite key Add and the templates give the views (the pet
    // pictures of the loaded content among them), without building them.
    static std::vector<std::string> SpriteKeys();
};

}  // namespace Varnik::Views
