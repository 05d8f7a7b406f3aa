/*
 * Turns rewards and quest icons into rows, and rows into card pictures made by a factory.
 * CreateReceiveItems works out the amounts from the client's data cache and orders the cards
 * through SortRare, while CreateReceiveItem picks one builder by the icon's dynamic type.
 * CreateCard then switches on a row's Type and reads its Data as the type belonging to it, so the
 * builders and that switch have to agree. No state is kept between calls, but the result depends
 * on what the cache holds at that moment.
 */
#include "gui/cards/CardImageFactoryHelper.h"

#include <algorithm>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "framework/ludra/DigiWidgets.h"
#include "game/views/CardImageComponent.h"
#include "gui/shell/ICardImageFactory.h"
#include "helpers/CardHelper.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/RewardInfo.h"
#include "model/player/GameData.h"
#include "model/player/PlayerPetItem.h"
#include "model/quest/QuestIcons.h"

namespace Varnik::Helpers {

using Model::CardInstance;
using Tessil::String;

namespace {

using Row = CardImageFactoryHelper::Row;

// Type and Data must be paired as CreateCard reads them, for instance Pet with a shared
// CardInstance and Piece with a String. The compiler does not check the pairing.
Row MakeRow(ResourceType type, RewardReceiveItem::DataType data) {
    auto row = std::make_shared<RewardReceiveItem>();
    row->Type = type;
    row->Data = std::move(data);
    return row;
}

std::shared_ptr<Model::GameData> PlayerData() {
    const auto& cache = Client::VarnikClientGlobal::DataCache();
    // Null both before the cache exists and while it has no data, so callers must test the result.
    return cache ? cache->Data() : nullptr;
}

std::shared_ptr<Model::PlayerPetItem> PlayerPet(const String& key) {
    const auto& cache = Client::VarnikClientGlobal::DataCache();
    // The cache is never asked for an empty key; such a key counts as a pet the player does not
    // have.
    return cache && !key.IsNullOrEmpty() ? cache->GetPetItem(key) : nullptr;
}

// The pet definition of a pet card, or none for another kind of card.
std::shared_ptr<Model::PetInfo> PetOf(const std::shared_ptr<CardInstance>& card) {
    if (!card) return nullptr;
    // The cast gives null for another kind of card and for an empty Card, so both end up without a
    // definition.
    auto pet = std::dynamic_pointer_cast<Model::CardPet>(card->Card);
    return pet ? pet->GetPetObject() : nullptr;
}

// Currency rows: amounts before the reward, received now.
void AddCurrency(std::vector<Row>& rows, Model::CurrencyTypes currency, int32_t received, int32_t held) {
    // No row for zero or a negative amount. Otherwise, with 130 held now and 30 received, Num is
    // 30 and Total is 100.
    if (received <= 0) return;
    auto row = MakeRow(ResourceType::Currency, currency);
    row->Num = received;
    row->Total = held - received;
    rows.push_back(std::move(row));
}

}  // namespace

std::vector<Row> CardImageFactoryHelper::CreateReceiveItems(const std::shared_ptr<Model::RewardInfo>& reward) {
    std::vector<Row> rows;
    if (Model::RewardInfo::IsNullOrEmpty(reward)) return rows;
    const auto data = PlayerData();
    // Takes a pointer to a member, so one lambda reads any of the amounts; without player data
    // each reads as 0.
    const auto held = [&data](int32_t Model::GameData::*field) { return data ? (*data).*field : 0; };
    AddCurrency(rows, Model::CurrencyTypes::Gold, reward->Gold, held(&Model::GameData::Gold));
    AddCurrency(rows, Model::CurrencyTypes::Vitality, reward->Vitality, held(&Model::GameData::Vitality));
    AddCurrency(rows, Model::CurrencyTypes::Ring, reward->Ring, held(&Model::GameData::Ring));
    AddCurrency(rows, Model::CurrencyTypes::Diamond, reward->Diamond, held(&Model::GameData::Diamond));
    // Has to stay the last currency added: the check below takes rows.back() as the experience
    // row, which surely exists when the amount is above zero. With 30 held after receiving 50,
    // Total would be -20 and becomes 30.
    AddCurrency(rows, Model::CurrencyTypes::Experience, reward->Experience, held(&Model::GameData::Experience));
    // Experience is never shown falling below zero: a level-up may have spent it.
    if (reward->Experience > 0 && rows.back()->Total < 0) rows.back()->Total = held(&Model::GameData::Experience);

    // One row per slot, so two equal hotpots give two rows rather than one with Num 2.
    for (const auto& slot : reward->Hotpots) {
        if (!slot) continue;
        auto row = MakeRow(ResourceType::Hotpot, slot->GetHotpotObject());
        row->Total = 1;
        row->Num = 1;
        rows.push_back(std::move(row));
    }

    // SortRare keeps empty entries and puts them behind the pet cards, so they are skipped here
    // and not there.
    for (const auto& card : SortRare(reward->Cards)) {
        if (!card) continue;
        // CreateCard derives its key through the same helper, so the amounts here and the new mark
        // there refer to the same pet of the player.
        const String key(CardHelper::GetCardKey(card->Card));
        auto row = MakeRow(ResourceType::Pet, card);
        row->Num = card->Count;
        if (auto pet = PlayerPet(key)) {
            // Owning 12 cards after receiving 5 gives Total 7 and Num 5, so the display can count
            // from 7 up to 12.
            row->Total = pet->CardNum - card->Count;
        } else {
            row->Total = 0;
            Tessil::Logs::LogWarning(Tessil::LogMessage("PlayerPetItem not found in my card lib: " + key.str()));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::shared_ptr<CardInstance>> CardImageFactoryHelper::SortRare(
    const std::vector<std::shared_ptr<CardInstance>>& cards) {
    // Cards without a pet definition have no rarity: they follow the pet
    // cards in their given order instead of being read as one.
    struct Keyed {
        // Sort data is worked out once per card, so that the comparison does not look up the pet
        // definition again and again.
        std::shared_ptr<CardInstance> Card;
        bool HasPet;
        int32_t Rare;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(cards.size());
    for (const auto& card : cards) {
        auto pet = PetOf(card);
        // The 0 for a card without a pet is only a filler: the comparison looks at HasPet first
        // and never reads Rare for such a card.
        keyed.push_back({card, pet != nullptr, pet ? static_cast<int32_t>(pet->Rare) : 0});
    }
    // Must stay a strict ordering. Two cards without a pet compare as equal, and the stable sort
    // then keeps their given order; a plain sort would not.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.HasPet != b.HasPet) return a.HasPet;
        if (!a.HasPet) return false;
        if (a.Rare != b.Rare) return a.Rare < b.Rare;
        // Reached only when both entries have a pet, so neither Card is null here. For equal
        // rarity the smaller Count comes first: 3 and 1 become 1 and 3.
        return a.Card->Count < b.Card->Count;
    });
    std::vector<std::shared_ptr<CardInstance>> sorted;
    sorted.reserve(keyed.size());
    // Moves the pointers out of the helper list. The card instances themselves are shared with the
    // caller's list, which is left unchanged.
    for (auto& k : keyed) sorted.push_back(std::move(k.Card));
    return sorted;
}

Row CardImageFactoryHelper::CreateReceiveItem(const std::shared_ptr<QuestModel::QuestIcon>& icon) {
    namespace Q = QuestModel;
    if (!icon) return nullptr;
    // The first cast that succeeds wins. An icon class derived from another one listed here would
    // have to be tested before its base.
    if (auto i = std::dynamic_pointer_cast<Q::QuestIcon_Currency>(icon)) return CreateReceiveItem_Currency(i->Currency);
    if (auto i = std::dynamic_pointer_cast<Q::QuestIcon_Pet>(icon)) return CreateReceiveItem_Pet(i->Pet);
    if (auto i = std::dynamic_pointer_cast<Q::QuestIcon_Hotpot>(icon)) return CreateReceiveItem_Hotpot(i->Type, i->Rare);
    if (auto i = std::dynamic_pointer_cast<Q::QuestIcon_Food>(icon)) return CreateReceiveItem_Food(i->FoodType);
    if (auto i = std::dynamic_pointer_cast<Q::QuestIcon_Skill>(icon)) return CreateReceiveItem_Skill(i->SkillIcon);
    if (auto i = std::dynamic_pointer_cast<Q::QuestIcon_GameSystem>(icon)) return CreateReceiveItem_GameSystem(i->System);
    if (auto i = std::dynamic_pointer_cast<Q::QuestIcon_Piece>(icon)) return CreateReceiveItem_Piece(i->PieceKey);
    if (auto i = std::dynamic_pointer_cast<Q::QuestIcon_Profession>(icon))
        return CreateReceiveItem_Profession(i->Profession);
    return nullptr;
}

Row CardImageFactoryHelper::CreateReceiveItem_Currency(Model::CurrencyTypes currency) {
    return MakeRow(ResourceType::Currency, currency);
}

Row CardImageFactoryHelper::CreateReceiveItem_Pet(const String& petKey) {
    if (petKey.IsNullOrEmpty()) return nullptr;
    // Wraps the key in a card and an instance, because CreateCard expects the same Data for a
    // quest's pet as for a reward's card. Num and Total are not set here.
    auto pet = std::make_shared<Model::CardPet>();
    pet->Pet = petKey;
    auto card = std::make_shared<CardInstance>();
    card->Card = pet;
    return MakeRow(ResourceType::Pet, card);
}

Row CardImageFactoryHelper::CreateReceiveItem_Hotpot(Model::HotpotTypes type, Model::RareValue rare) {
    auto hotpot = std::make_shared<Model::HotpotInfo>();
    hotpot->Type = type;
    hotpot->Rare = rare;
    // The key chosen here is what CreateCard later hands to GetHotpotRes to find the picture. A
    // rarity outside these four leaves ImageKey as it was constructed.
    switch (rare) {
        case Model::RareValue::Normal: hotpot->ImageKey = String("N"); break;
        case Model::RareValue::Rare: hotpot->ImageKey = String("R"); break;
        case Model::RareValue::Epic: hotpot->ImageKey = String("SR"); break;
        case Model::RareValue::Legend: hotpot->ImageKey = String("SSR"); break;
        default: break;
    }
    // Stored as a shared HotpotInfo, the type CreateCard asks for under Hotpot.
    auto row = MakeRow(ResourceType::Hotpot, hotpot);
    row->Total = 1;
    row->Num = 1;
    return row;
}

Row CardImageFactoryHelper::CreateReceiveItem_Food(Model::PetFoodType food) { return MakeRow(ResourceType::Food, food); }

Row CardImageFactoryHelper::CreateReceiveItem_Skill(Model::SkillIcons skill) {
    return MakeRow(ResourceType::Skill, skill);
}

Row CardImageFactoryHelper::CreateReceiveItem_GameSystem(Model::GameSystemEnum system) {
    return MakeRow(ResourceType::GameSystem, system);
}

Row CardImageFactoryHelper::CreateReceiveItem_Piece(const String& pieceKey) {
    return MakeRow(ResourceType::Piece, pieceKey);
}

Row CardImageFactoryHelper::CreateReceiveItem_Profession(Model::CardProfession profession) {
    return MakeRow(ResourceType::Profession, profession);
}

int32_t CardImageFactoryHelper::HotpotBadgeIndex(Model::HotpotTypes type) {
    switch (type) {
        case Model::HotpotTypes::Vitality: return 0;
        case Model::HotpotTypes::Card:
        case Model::HotpotTypes::Strengthen:
        case Model::HotpotTypes::All: return 1;
        case Model::HotpotTypes::Diamond: return 2;
        case Model::HotpotTypes::Experience: return 3;
        case Model::HotpotTypes::Gold: return 4;
        case Model::HotpotTypes::Ring: return 5;
    }
    // A value without a case ends here and shares index 0 with Vitality. As the switch has no
    // default, a compiler that checks switches can point out a newly added type.
    return 0;
}

std::shared_ptr<Views::CardImageComponent> CardImageFactoryHelper::CreateCard(
    VarnikScripts::GuiComponent::ICardImageFactory* factory, const Row& item, bool& isNew) {
    // Set before any exit, so the caller never reads a stale value, even after the exception
    // below; only the Pet case changes it.
    isNew = false;
    // Tested before the row, so a null factory throws even when there is no row to draw.
    if (!factory) throw Tessil::ArgumentNullException("factory");
    if (!item) return nullptr;
    switch (item->Type) {
        case ResourceType::Currency: {
            const auto* currency = item->DataAs<Model::CurrencyTypes>();
            if (!currency) return nullptr;
            // The factory takes the currency's name as text, so the enum value is turned into its
            // name first.
            return factory->CreateCurrencyCard(
                String(Tessil::ClassOf<Model::CurrencyTypes>().EnumName(static_cast<int64_t>(*currency))));
        }
        case ResourceType::Pet: {
            const auto* card = item->DataAs<std::shared_ptr<CardInstance>>();
            // A row without a card gives an empty key. PlayerPet then finds nothing, isNew becomes
            // true, and the factory is still asked for a picture.
            const String key(card && *card ? CardHelper::GetCardKey((*card)->Card) : std::string());
            auto pet = PlayerPet(key);
            isNew = pet ? pet->IsNew : true;
            return factory->CreatePetCard(key);
        }
        case ResourceType::Stick: return factory->CreateStickCard(String(""));
        case ResourceType::Level: return factory->CreateLevelCard(String(""));
        case ResourceType::Skill: {
            const auto* skill = item->DataAs<Model::SkillIcons>();
            return skill ? factory->CreateSkill(*skill) : nullptr;
        }
        case ResourceType::Food: {
            const auto* food = item->DataAs<Model::PetFoodType>();
            return food ? factory->CreateFoodCard(*food) : nullptr;
        }
        case ResourceType::GameSystem: {
            const auto* system = item->DataAs<Model::GameSystemEnum>();
            return system ? factory->CreateGameSystem(*system) : nullptr;
        }
        case ResourceType::Profession: {
            const auto* profession = item->DataAs<Model::CardProfession>();
            return profession ? factory->CreateProfession(*profession) : nullptr;
        }
        case ResourceType::Piece: {
            const auto* piece = item->DataAs<String>();
            return piece ? factory->CreatePiece(*piece) : nullptr;
        }
        case ResourceType::Hotpot: {
            const auto* hotpot = item->DataAs<std::shared_ptr<Model::HotpotInfo>>();
            // Two checks: the row may hold no hotpot data at all, or hold a null pointer.
            if (!hotpot || !*hotpot) return nullptr;
            auto picture = factory->CreateHotpotCard(String(CardHelper::GetHotpotRes(true, (*hotpot)->ImageKey)));
            // The factory may return no picture, and a picture may have no badge; the badge is set
            // only when both exist.
            if (picture)
                if (auto badge = picture->CardType()) badge->UpdateIndex(HotpotBadgeIndex((*hotpot)->Type));
            return picture;
        }
        // Leaves the switch for the null return below, which also serves any type value without a
        // case.
        case ResourceType::None: break;
    }
    return nullptr;
}

}  // namespace Varnik::Helpers
