#pragma once
// The game scene's magic-item bar: the group object "SkillGroup" with one
// button per item (clear stick, clear one, shuffle, add step, clear kind),
// each with its count and name texts, its GameMagicItem and its item
// component, and the GameMagicItemList on the group. The group starts hidden;
// the board UI shows it when a script asks for the bar.
#include <cstdint>
#include <span>
#include <string_view>

#include "game/views/magic/GameMagicItemList.h"
#include "model/definitions/DefinitionEnums.h"
#include "platform/engine/SceneObject.h"

namespace Platform {
class Engine;
}

namespace Varnik::Views {

class MagicItemBar {
public:
    static constexpr const char* GroupName = "SkillGroup";

    struct Button {
        Model::MagicItemTypes Type;
        std::string_view Name;       // the button object's name and the item's shown name
        std::string_view SpriteKey;  // the button's picture
    };
    // The buttons left to right.
    static std::span<const Button> Buttons();

    // Makes the bar in the engine's current scene, hidden.
    static Platform::Handle<GameMagicItemList> Build(Platform::Engine& engine);
};

}  // namespace Varnik::Views
