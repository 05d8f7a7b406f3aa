#pragma once
// The display texts of a pet card that several views show: its pet's name,
// its skill's name for a side and the description the card gives for a side.
#include <memory>
#include <string>

#include "game/views/ViewsNamespace.h"
#include "model/definitions/DefinitionEnums.h"

namespace Varnik::Model {
class PlayerPetItem;
}

namespace Varnik::Views {

class CardHelper {
public:
    CardHelper() = delete;

    // The description of the card's skill for the side when it has one
    // there, else that of its ability for the side; empty for an absent card
    // or one without a definition.
    static std::string GetPetDescriptions(Model::PlayerSides side, const std::shared_ptr<Model::PlayerPetItem>& petItem);
    // The display name of the card's pet; empty for an absent card.
    static std::string GetPetName(const std::shared_ptr<Model::PlayerPetItem>& petItem);
    // The display name of the card's skill for the side (my side's attack
    // skill, the defender's defence skill); empty without a definition.
    static std::string GetSkillName(Model::PlayerSides side, const std::shared_ptr<Model::PlayerPetItem>& petItem);
};

}  // namespace Varnik::Views
