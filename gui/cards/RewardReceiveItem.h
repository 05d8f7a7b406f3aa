#pragma once
// One display row of a reward or a quest icon: what kind of thing it shows,
// which one, how many the player held before and how many the reward gives.
#include <cstdint>
#include <memory>
#include <variant>

#include "framework/core/base/String.h"
#include "gui/cards/CardsNamespace.h"
#include "model/battle/HotpotInfo.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/registry/Cards.h"

namespace Varnik::Helpers {

TESSIL_ENUM(ResourceType, None, Currency, Pet, Stick, Skill, Level, Hotpot, Food, GameSystem, Piece, Profession)

class RewardReceiveItem final : public Tessil::Object {
    TESSIL_CLASS(RewardReceiveItem, Tessil::Object)
public:
    // By kind: the currency (Currency), the counted card (Pet), the hotpot
    // definition (Hotpot), the skill icon, food, game system or profession
    // member, or the piece key (Piece). A row of a kind whose thing is
    // missing holds none of it.
    using DataType = std::variant<std::monostate, Model::CurrencyTypes, std::shared_ptr<Model::CardInstance>,
                                  std::shared_ptr<Model::HotpotInfo>, Model::SkillIcons, Model::PetFoodType,
                                  Model::GameSystemEnum, Model::CardProfession, Tessil::String>;

    // Not set by the row builders.
    Tessil::String Key;
    ResourceType Type = ResourceType::None;
    DataType Data;
    // The player's count before the reward (the display's starting value).
    int32_t Total = 0;
    // The amount received.
    int32_t Num = 0;

    // The data as T, or null when it holds another kind.
    template <class T>
    const T* DataAs() const noexcept {
        return std::get_if<T>(&Data);
    }
};

}  // namespace Varnik::Helpers
