#pragma once
// The pet card, character and stick windows: level-ups, the card window,
// strengthening, buying, the stick-clearing confirmation, the character
// abilities and the stick tip.
#include <memory>

#include "framework/core/base/String.h"
#include "gui/viewmodels/ViewObject.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/ShopCardItem.h"
#include "model/player/PlayerPetItem.h"

namespace Varnik::ClientModel {

// Pet: key of the pet definition whose card levelled up.
#define VARNIK_FIELDS_PetLevelUpVo(F) \
    F(Tessil::String, Pet)            \
    F(int32_t, Level, 0)              \
    F(Action, CallBack)
class PetLevelUpVo : public ViewObject {
    TESSIL_RECORD(PetLevelUpVo, ViewObject, VARNIK_FIELDS_PetLevelUpVo)

    // The pet definition stored under Pet; null when the store holds nothing
    // there or a record of another type.
    std::shared_ptr<Model::PetInfo> GetPetObject() const;
};
TESSIL_FIELD_NAMES(PetLevelUpVoFields, VARNIK_FIELDS_PetLevelUpVo)

#define VARNIK_FIELDS_BuyingCardVo(F) F(std::shared_ptr<Model::ShopCardItem>, Card)
class BuyingCardVo : public ViewObject {
    TESSIL_RECORD(BuyingCardVo, ViewObject, VARNIK_FIELDS_BuyingCardVo)
};
TESSIL_FIELD_NAMES(BuyingCardVoFields, VARNIK_FIELDS_BuyingCardVo)

#define VARNIK_FIELDS_CharacterLevelUpVo(F) F(Action, CallBack)
class CharacterLevelUpVo : public ViewObject {
    TESSIL_RECORD(CharacterLevelUpVo, ViewObject, VARNIK_FIELDS_CharacterLevelUpVo)
};
TESSIL_FIELD_NAMES(CharacterLevelUpVoFields, VARNIK_FIELDS_CharacterLevelUpVo)

// Registered only: nothing builds it and no window handles it.
#define VARNIK_FIELDS_CharacterRankUpVo(F) F(Action, CallBack)
class CharacterRankUpVo : public ViewObject {
    TESSIL_RECORD(CharacterRankUpVo, ViewObject, VARNIK_FIELDS_CharacterRankUpVo)
};
TESSIL_FIELD_NAMES(CharacterRankUpVoFields, VARNIK_FIELDS_CharacterRankUpVo)

// Side matters only with State Game.
#define VARNIK_FIELDS_CardInfoVo(F)                               \
    F(std::shared_ptr<Model::PlayerPetItem>, Pet)                 \
    F(CardUseState, State, CardUseState::Equip)                   \
    F(int32_t, EquipIndex, 0)                                     \
    F(Model::PlayerSides, Side, Model::PlayerSides::MySide)
class CardInfoVo : public ViewObject {
    TESSIL_RECORD(CardInfoVo, ViewObject, VARNIK_FIELDS_CardInfoVo)
};
TESSIL_FIELD_NAMES(CardInfoVoFields, VARNIK_FIELDS_CardInfoVo)

#define VARNIK_FIELDS_ClearStickVo(F) \
    F(Action, OnYes)                  \
    F(Action, OnNo)
class ClearStickVo : public ViewObject {
    TESSIL_RECORD(ClearStickVo, ViewObject, VARNIK_FIELDS_ClearStickVo)
};
TESSIL_FIELD_NAMES(ClearStickVoFields, VARNIK_FIELDS_ClearStickVo)

// PlayerPet (priced in rings) takes precedence over ShopCard (in gold).
#define VARNIK_FIELDS_StrengthenVo(F)                   \
    F(std::shared_ptr<Model::PlayerPetItem>, PlayerPet) \
    F(std::shared_ptr<Model::ShopCardItem>, ShopCard)
class StrengthenVo : public ViewObject {
    TESSIL_RECORD(StrengthenVo, ViewObject, VARNIK_FIELDS_StrengthenVo)
};
TESSIL_FIELD_NAMES(StrengthenVoFields, VARNIK_FIELDS_StrengthenVo)

// A new record per opening; no shared instance.
#define VARNIK_FIELDS_CharacterAbilityDialogVo(F)
class CharacterAbilityDialogVo : public Tessil::Object {
    TESSIL_RECORD(CharacterAbilityDialogVo, Tessil::Object, VARNIK_FIELDS_CharacterAbilityDialogVo)
};

#define VARNIK_FIELDS_CharacterAbilityDetailDialogVo(F) \
    F(Model::CharacterAbilities, Ability, Model::CharacterAbilities::FoodCount6)
class CharacterAbilityDetailDialogVo : public Tessil::Object {
    TESSIL_RECORD(CharacterAbilityDetailDialogVo, Tessil::Object, VARNIK_FIELDS_CharacterAbilityDetailDialogVo)
};
TESSIL_FIELD_NAMES(CharacterAbilityDetailDialogVoFields, VARNIK_FIELDS_CharacterAbilityDetailDialogVo)

// A new record per opening; no shared instance.
#define VARNIK_FIELDS_StickInfoTipsVo(F)
class StickInfoTipsVo : public Tessil::Object {
    TESSIL_RECORD(StickInfoTipsVo, Tessil::Object, VARNIK_FIELDS_StickInfoTipsVo)
};

// This file's records, for the family's catalogue.
#define VARNIK_CARD_VOS(R)                                                                                      \
    R(PetLevelUpVo) R(BuyingCardVo) R(CharacterLevelUpVo) R(CharacterRankUpVo) R(CardInfoVo) R(ClearStickVo)     \
    R(StrengthenVo) R(CharacterAbilityDialogVo) R(CharacterAbilityDetailDialogVo) R(StickInfoTipsVo)

}  // namespace Varnik::ClientModel
