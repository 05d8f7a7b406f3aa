/*
 * Carries changes to pets, decks and professions between client and server. PetLevelUp and
 * PetStrengthen have replies of their own, while the other requests here are answered by
 * EmptyResult, which holds none of the changed values. Several requests have a push with the same
 * fields, such as EquipPetAt and PetEquipNotify, that can report the resulting state. Pets are
 * named by string keys, and the level-up and strengthen messages can resolve theirs to a PetInfo
 * through LookUp.
 */
#pragma once
// Pet and stick cards, card decks, character abilities and professions.
#include <memory>

#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/PetInfo.h"
#include "model/player/CharacterAbilityInfo.h"
#include "model/player/PlayerPetItem.h"
#include "model/player/PlayerStickItem.h"
#include "model/registry/ModelEnums.h"
#include "protocol/ProtocolBase.h"

namespace Varnik::Protocol {

#define VARNIK_FIELDS_PetLevelUp(F) \
    F(Tessil::String, Key)          \
    F(bool, ConsumeDiamond, false)
class PetLevelUp : public Tessil::Object {
    TESSIL_RECORD_DECLARED(PetLevelUp, Tessil::Object, VARNIK_FIELDS_PetLevelUp)

    // The PetInfo definition named by Key, or null.
    std::shared_ptr<Model::PetInfo> GetKeyObject() const { return LookUp<Model::PetInfo>(Key); }
};

// The key is repeated in the reply, so a handler can find the pet without keeping the request.
// ExperienceAdd stays 0 unless it is set.
#define VARNIK_FIELDS_PetLevelUpResult(F) \
    F(Tessil::String, Key)                \
    F(int32_t, ExperienceAdd, 0)
class PetLevelUpResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(PetLevelUpResult, Tessil::Object, VARNIK_FIELDS_PetLevelUpResult)

    // The PetInfo definition named by Key, or null.
    std::shared_ptr<Model::PetInfo> GetKeyObject() const { return LookUp<Model::PetInfo>(Key); }
};

#define VARNIK_FIELDS_PetStrengthen(F) \
    F(Tessil::String, Key)             \
    F(bool, ConsumeDiamond, false)
class PetStrengthen : public Tessil::Object {
    TESSIL_RECORD_DECLARED(PetStrengthen, Tessil::Object, VARNIK_FIELDS_PetStrengthen)

    // The PetInfo definition named by Key, or null.
    std::shared_ptr<Model::PetInfo> GetKeyObject() const { return LookUp<Model::PetInfo>(Key); }
};

// Unlike the level-up reply, this one brings no amount, just the key.
#define VARNIK_FIELDS_PetStrengthenResult(F) F(Tessil::String, Key)
class PetStrengthenResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(PetStrengthenResult, Tessil::Object, VARNIK_FIELDS_PetStrengthenResult)

    // The PetInfo definition named by Key, or null.
    std::shared_ptr<Model::PetInfo> GetKeyObject() const { return LookUp<Model::PetInfo>(Key); }
};

#define VARNIK_FIELDS_StickItemNotify(F) F(std::shared_ptr<Model::PlayerStickItem>, Item)
class StickItemNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(StickItemNotify, Tessil::Object, VARNIK_FIELDS_StickItemNotify)
};

// The whole PlayerPetItem is nested behind a pointer, so test Item for null before reading it.
#define VARNIK_FIELDS_PetItemNotify(F) F(std::shared_ptr<Model::PlayerPetItem>, Item)
class PetItemNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(PetItemNotify, Tessil::Object, VARNIK_FIELDS_PetItemNotify)
};

#define VARNIK_FIELDS_CharacterAbilityNotify(F) F(std::shared_ptr<Model::CharacterAbilityInfo>, Ability)
class CharacterAbilityNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(CharacterAbilityNotify, Tessil::Object, VARNIK_FIELDS_CharacterAbilityNotify)
};

// The flag is called UseDiamond here, not ConsumeDiamond as in the pet requests above. Type holds
// a battle side, and a default request names the attack side with a Count of 0.
#define VARNIK_FIELDS_OpenPetSlot(F)                        \
    F(Model::BattleSides, Type, Model::BattleSides::Attack) \
    F(int32_t, Count, 0)                                    \
    F(bool, UseDiamond, false)
class OpenPetSlot : public Tessil::Object {
    TESSIL_RECORD_DECLARED(OpenPetSlot, Tessil::Object, VARNIK_FIELDS_OpenPetSlot)
};

// A position takes both CardDeck and Index, since the same Index can occur in several decks. The
// defaults already name index 0 of AttackA, so set both fields.
#define VARNIK_FIELDS_EquipPetAt(F)                                  \
    F(Tessil::String, Key)                                           \
    F(Model::CardDeckTypes, CardDeck, Model::CardDeckTypes::AttackA) \
    F(int32_t, Index, 0)
class EquipPetAt : public Tessil::Object {
    TESSIL_RECORD_DECLARED(EquipPetAt, Tessil::Object, VARNIK_FIELDS_EquipPetAt)
};

// The profession is set per deck, so the deck travels with it.
#define VARNIK_FIELDS_ChangeProfession(F)                            \
    F(Model::CardDeckTypes, CardDeck, Model::CardDeckTypes::AttackA) \
    F(Model::CardProfession, Profession, Model::CardProfession::Neutral)
class ChangeProfession : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ChangeProfession, Tessil::Object, VARNIK_FIELDS_ChangeProfession)
};

// IsNew starts false, so a request with nothing but its key filled in clears the mark rather than
// setting it. The catalogue sends it on channel 2, not on channel 1 like most requests of this
// header.
#define VARNIK_FIELDS_UpdatePetIsNew(F) \
    F(Tessil::String, Key)              \
    F(bool, IsNew, false)
class UpdatePetIsNew : public Tessil::Object {
    TESSIL_RECORD_DECLARED(UpdatePetIsNew, Tessil::Object, VARNIK_FIELDS_UpdatePetIsNew)
};

// The key field is named Pet here, not Key, and the class has no getter for the definition.
#define VARNIK_FIELDS_PetClearStrengthenCD(F) F(Tessil::String, Pet)
class PetClearStrengthenCD : public Tessil::Object {
    TESSIL_RECORD_DECLARED(PetClearStrengthenCD, Tessil::Object, VARNIK_FIELDS_PetClearStrengthenCD)
};

// Goes out on channel 4 by default, the one row of the catalogue that does.
#define VARNIK_FIELDS_ChangeCardDeck(F) F(Model::CardDeckTypes, CardDeck, Model::CardDeckTypes::AttackA)
class ChangeCardDeck : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ChangeCardDeck, Tessil::Object, VARNIK_FIELDS_ChangeCardDeck)
};

// Has the same fields in the same order as EquipPetAt, but from a separate list. A field added to
// one does not appear in the other.
#define VARNIK_FIELDS_PetEquipNotify(F)                              \
    F(Tessil::String, Key)                                           \
    F(Model::CardDeckTypes, CardDeck, Model::CardDeckTypes::AttackA) \
    F(int32_t, Index, 0)
class PetEquipNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(PetEquipNotify, Tessil::Object, VARNIK_FIELDS_PetEquipNotify)
};

// Names a profession without a deck, unlike ProfessionNotify below, which gives the profession of
// one deck.
#define VARNIK_FIELDS_ProfessionUnlockNotify(F) F(Model::CardProfession, Profession, Model::CardProfession::Neutral)
class ProfessionUnlockNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ProfessionUnlockNotify, Tessil::Object, VARNIK_FIELDS_ProfessionUnlockNotify)
};

#define VARNIK_FIELDS_ProfessionNotify(F)                            \
    F(Model::CardDeckTypes, CardDeck, Model::CardDeckTypes::AttackA) \
    F(Model::CardProfession, Profession, Model::CardProfession::Neutral)
class ProfessionNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ProfessionNotify, Tessil::Object, VARNIK_FIELDS_ProfessionNotify)
};

#define VARNIK_FIELDS_CardDeckNotify(F) F(Model::CardDeckTypes, CardDeck, Model::CardDeckTypes::AttackA)
class CardDeckNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(CardDeckNotify, Tessil::Object, VARNIK_FIELDS_CardDeckNotify)
};

// The number arrives without a BattleSides field, although OpenPetSlot names a side.
#define VARNIK_FIELDS_EquipPetOpenSlotNotify(F) F(int32_t, EquipPetSlots, 0)
class EquipPetOpenSlotNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(EquipPetOpenSlotNotify, Tessil::Object, VARNIK_FIELDS_EquipPetOpenSlotNotify)
};

}  // namespace Varnik::Protocol
