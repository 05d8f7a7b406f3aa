#pragma once
// Cards: what a player can own or be given (a stick, a pet, a magic item or a
// level), the counted card that rewards hand out, and the per-rarity level-up
// tables of pet cards.
#include <memory>
#include <vector>

#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class StickInfo;
class PetInfo;
class LevelBasicInfo;

// The kinds below derive from it; a field of this type carries its kind's type key.
class Card : public Tessil::Object {
    TESSIL_CLASS(Card, Tessil::Object)
    ~Card() override = 0;
};
inline Card::~Card() = default;

#define VARNIK_FIELDS_CardStick(F) F(Tessil::String, Stick)
class CardStick : public Card {
    TESSIL_RECORD(CardStick, Card, VARNIK_FIELDS_CardStick)
    std::shared_ptr<StickInfo> GetStickObject() const;
};
TESSIL_FIELD_NAMES(CardStickFields, VARNIK_FIELDS_CardStick)

#define VARNIK_FIELDS_CardPet(F) F(Tessil::String, Pet)
class CardPet : public Card {
    TESSIL_RECORD(CardPet, Card, VARNIK_FIELDS_CardPet)
    std::shared_ptr<PetInfo> GetPetObject() const;
};
TESSIL_FIELD_NAMES(CardPetFields, VARNIK_FIELDS_CardPet)

#define VARNIK_FIELDS_CardMagicItem(F) F(MagicItemTypes, MagicItemType, MagicItemTypes::ClearStick)
class CardMagicItem : public Card {
    TESSIL_RECORD(CardMagicItem, Card, VARNIK_FIELDS_CardMagicItem)
};
TESSIL_FIELD_NAMES(CardMagicItemFields, VARNIK_FIELDS_CardMagicItem)

#define VARNIK_FIELDS_CardLevel(F) F(Tessil::String, Level)
class CardLevel : public Card {
    TESSIL_RECORD(CardLevel, Card, VARNIK_FIELDS_CardLevel)
    std::shared_ptr<LevelBasicInfo> GetLevelObject() const;
};
TESSIL_FIELD_NAMES(CardLevelFields, VARNIK_FIELDS_CardLevel)

// A quantity of one card, the form in which rewards hand out cards.
#define VARNIK_FIELDS_CardInstance(F)                   \
    F(Tessil::Polymorphic<std::shared_ptr<Varnik::Model::Card>>, Card)       \
    F(int32_t, Count, 0)                                \
    F(int32_t, Strengthen, 0)
class CardInstance : public Tessil::Object {
    TESSIL_RECORD(CardInstance, Tessil::Object, VARNIK_FIELDS_CardInstance)
};
TESSIL_FIELD_NAMES(CardInstanceFields, VARNIK_FIELDS_CardInstance)

// One level step: what taking a card from level n to n + 1 needs.
#define VARNIK_FIELDS_CardLevelUpItem(F) \
    F(int32_t, CardNum, 0)               \
    F(int32_t, Gold, 0)                  \
    F(int32_t, Ring, 0)                  \
    F(int32_t, Experience, 0)
class CardLevelUpItem : public Tessil::Object {
    TESSIL_RECORD(CardLevelUpItem, Tessil::Object, VARNIK_FIELDS_CardLevelUpItem)
};
TESSIL_FIELD_NAMES(CardLevelUpItemFields, VARNIK_FIELDS_CardLevelUpItem)

// The level-up table of one rarity: entry n of LevelUps is the step from level
// n to n + 1, so the number of entries is the level cap.
#define VARNIK_FIELDS_CardLevelUpInfo(F)                        \
    F(RareValue, Rare, RareValue::Normal)                       \
    F(std::vector<std::shared_ptr<CardLevelUpItem>>, LevelUps)  \
    F(int32_t, ArrayStartIndex, 0)                              \
    F(int32_t, CardPeriodic, 0)                                 \
    F(int32_t, HotpotPeriodic, 0)                               \
    F(int32_t, CardHotpotPoints, 0)
class CardLevelUpInfo : public Tessil::Object {
    TESSIL_RECORD(CardLevelUpInfo, Tessil::Object, VARNIK_FIELDS_CardLevelUpInfo)
};
TESSIL_FIELD_NAMES(CardLevelUpInfoFields, VARNIK_FIELDS_CardLevelUpInfo)

}  // namespace Varnik::Model
