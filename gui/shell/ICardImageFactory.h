#pragma once
// The maker of card pictures: small GUI objects that show a currency, a skill
// icon, a pet, a level, a hotpot, a food, a game system, a piece or a card
// profession. Windows and lists resolve it from the global mapper, ask for a
// picture and place the returned object in their layout. Each call makes a
// new copy of a picture template and returns its picture component, or none.
#include <memory>

#include "framework/core/base/String.h"
#include "gui/shell/ShellNamespace.h"
#include "model/definitions/DefinitionEnums.h"

namespace Varnik::Views {
class CardImageComponent;
}  // namespace Varnik::Views

namespace VarnikScripts::GuiComponent {

class ICardImageFactory {
public:
    using Picture = std::shared_ptr<Varnik::Views::CardImageComponent>;
    virtual ~ICardImageFactory() = default;

    virtual Picture CreateCurrencyCard(const Tessil::String& key) = 0;
    virtual Picture CreateSkill(Varnik::Model::SkillIcons skillIcon) = 0;
    // There is no stick picture: always none.
    virtual Picture CreateStickCard(const Tessil::String& key) = 0;
    virtual Picture CreatePetCard(const Tessil::String& key) = 0;
    virtual Picture CreateLevelCard(const Tessil::String& key) = 0;
    virtual Picture CreateHotpotCard(const Tessil::String& key) = 0;
    virtual Picture CreateFoodCard(Varnik::Model::PetFoodType foodType) = 0;
    virtual Picture CreateGameSystem(Varnik::Model::GameSystemEnum gameSystem) = 0;
    virtual Picture CreatePiece(const Tessil::String& pieceKey) = 0;
    virtual Picture CreateProfession(Varnik::Model::CardProfession profession) = 0;
};

}  // namespace VarnikScripts::GuiComponent
