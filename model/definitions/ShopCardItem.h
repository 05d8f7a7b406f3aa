#pragma once
// One card-shop offer held by the player: further copies of a pet card for
// gold, or strengthenings of the player's pet followed by a cool-down. The
// game server sets Times and the cool-down stamps; the client computes prices,
// limits and the cool-down state from them and the shop's price rows.
#include <memory>

#include "framework/core/base/DateTime.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class PetInfo;

// Card: key of the pet offered. Times: purchases made so far. The stamps are
// UTC; an end of zero ticks means no cool-down was ever set.
#define VARNIK_FIELDS_ShopCardItem(F)          \
    F(Tessil::String, Card)                    \
    F(int32_t, Times, 0)                       \
    F(Tessil::DateTime, CDEndTimeStamp)        \
    F(Tessil::DateTime, CDStartTimeStamp)
class ShopCardItem : public Tessil::Object {
    TESSIL_RECORD(ShopCardItem, Tessil::Object, VARNIK_FIELDS_ShopCardItem)

    std::shared_ptr<PetInfo> GetCardObject() const;

    // The gold of `count` further purchases (the n-th purchase costs n times
    // the row's price): -1 without a pet or a card price row, or when the
    // purchases would pass the row's Count; 0 for a count of 0 or less.
    int32_t GetLevelGold(int32_t count) const;
    // The row's Count minus Times (negative once Times passes it); 0 without a pet or row.
    int32_t GetLevelUpRemainTimes() const;
    // The strengthening price at pet level lv (clamped); -1 without a pet or row.
    int32_t GetStrengthenGold(int32_t lv) const;

    // Starts the cool-down now for the row's CoolDown seconds; nothing without a pet or row.
    void UpdateCoolDownTimeStamp();
    // Ends the cool-down now.
    void ClearCoolDownTimeStamp();
    // Whether a cool-down was set and ends after now.
    bool IsInCD() const;
    // Diamonds to clear the rest of the cool-down (its whole seconds, at the
    // shop's cool-down rate); 0 once it has ended.
    int32_t ClearCDDiamond() const;
};
TESSIL_FIELD_NAMES(ShopCardItemFields, VARNIK_FIELDS_ShopCardItem)

// Carried and serialised; no client operation reads it.
#define VARNIK_FIELDS_ShopCardStrengthen(F) \
    F(Tessil::String, PetInfo)              \
    F(int32_t, Strength, 0)
class ShopCardStrengthen : public Tessil::Object {
    TESSIL_RECORD(ShopCardStrengthen, Tessil::Object, VARNIK_FIELDS_ShopCardStrengthen)
    std::shared_ptr<Varnik::Model::PetInfo> GetPetInfoObject() const;
};
TESSIL_FIELD_NAMES(ShopCardStrengthenFields, VARNIK_FIELDS_ShopCardStrengthen)

}  // namespace Varnik::Model
