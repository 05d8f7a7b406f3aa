#pragma once
// Rewards and quest icons as rows of card pictures. A reward becomes its
// currency rows, its hotpots and its pet cards sorted by rarity; a row
// becomes a card picture through the card image factory.
//
// The player's amounts are those of the client's data cache now, which
// already holds the reward when its reply is read; so each row's Total is
// the amount before the reward, the display's starting value.
#include <memory>
#include <vector>

#include "framework/core/base/String.h"
#include "gui/cards/RewardReceiveItem.h"
#include "model/battle/HotpotInfo.h"
#include "model/definitions/DefinitionEnums.h"

namespace Varnik::Model {
class RewardInfo;
class CardInstance;
}  // namespace Varnik::Model

namespace Varnik::QuestModel {
class QuestIcon;
}

namespace Varnik::Views {
class CardImageComponent;
}

namespace VarnikScripts::GuiComponent {
class ICardImageFactory;
}

namespace Varnik::Helpers {

class CardImageFactoryHelper {
public:
    using Row = std::shared_ptr<RewardReceiveItem>;

    CardImageFactoryHelper() = delete;

    // Gold, vitality, rings, diamonds and experience (each when received),
    // one row per hotpot, then the cards sorted by rarity; none for no or an
    // empty reward. A card the player does not own has Total 0 and is logged.
    static std::vector<Row> CreateReceiveItems(const std::shared_ptr<Model::RewardInfo>& reward);
    // A new list: pet cards by their pet's rarity (Normal first), equal
    // rarities by Count, ties in the given order; then every other card
    // (another kind, an unknown pet, an empty entry) in the given order.
    static std::vector<std::shared_ptr<Model::CardInstance>> SortRare(
        const std::vector<std::shared_ptr<Model::CardInstance>>& cards);

    // The row of a quest icon by its kind; none for no icon or another kind.
    static Row CreateReceiveItem(const std::shared_ptr<QuestModel::QuestIcon>& icon);
    static Row CreateReceiveItem_Currency(Model::CurrencyTypes currency);
    // None for an empty key.
    static Row CreateReceiveItem_Pet(const Tessil::String& petKey);
    // Image key "N", "R", "SR" or "SSR" by rarity; Total and Num 1.
    static Row CreateReceiveItem_Hotpot(Model::HotpotTypes type, Model::RareValue rare);
    static Row CreateReceiveItem_Food(Model::PetFoodType food);
    static Row CreateReceiveItem_Skill(Model::SkillIcons skill);
    static Row CreateReceiveItem_GameSystem(Model::GameSystemEnum system);
    static Row CreateReceiveItem_Piece(const Tessil::String& pieceKey);
    static Row CreateReceiveItem_Profession(Model::CardProfession profession);

    // The picture of a row, or none (no row, a kind without a picture, the
    // factory's none); `isNew` tells whether a pet card is new to the player
    // (true when the player has not got the pet). A null factory is an
    // argument error naming "factory".
    static std::shared_ptr<Views::CardImageComponent> CreateCard(VarnikScripts::GuiComponent::ICardImageFactory* factory,
                                                                 const Row& item, bool& isNew);
    // The badge number of a hotpot type: Vitality 0, Card, Strengthen and
    // All 1, Diamond 2, Experience 3, Gold 4, Ring 5; 0 for another value.
    static int32_t HotpotBadgeIndex(Model::HotpotTypes type);
};

}  // namespace Varnik::Helpers
