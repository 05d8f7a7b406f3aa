#pragma once
// Price rows by rarity: the card price row of the shop, the strengthening
// price row (gold in the shop, rings in the game configuration) and a row with
// a list of prices that no record holds. Every user that looks a row up by
// rarity takes the first row of that rarity in list order.
#include <vector>

#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

// Count: the most purchases of one card offer. Prices: one number, the base
// gold price (the n-th purchase costs n times it).
#define VARNIK_FIELDS_ShopCardPriceConfigB(F) \
    F(RareValue, Rare, RareValue::Normal)     \
    F(int32_t, Count, 0)                      \
    F(int32_t, Prices, 0)
class ShopCardPriceConfigB : public Tessil::Object {
    TESSIL_RECORD(ShopCardPriceConfigB, Tessil::Object, VARNIK_FIELDS_ShopCardPriceConfigB)
};
TESSIL_FIELD_NAMES(ShopCardPriceConfigBFields, VARNIK_FIELDS_ShopCardPriceConfigB)

// Prices: the price at pet level L stands at index L - 1 (clamped).
// CoolDown: seconds of the cool-down that a strengthening starts.
#define VARNIK_FIELDS_ShopCardStrengthenPrice(F) \
    F(RareValue, Rare, RareValue::Normal)        \
    F(std::vector<int32_t>, Prices)              \
    F(int32_t, CoolDown, 0)
class ShopCardStrengthenPrice : public Tessil::Object {
    TESSIL_RECORD(ShopCardStrengthenPrice, Tessil::Object, VARNIK_FIELDS_ShopCardStrengthenPrice)
};
TESSIL_FIELD_NAMES(ShopCardStrengthenPriceFields, VARNIK_FIELDS_ShopCardStrengthenPrice)

#define VARNIK_FIELDS_ShopCardPriceConfig(F) \
    F(RareValue, Rare, RareValue::Normal)    \
    F(std::vector<int32_t>, Prices)
class ShopCardPriceConfig : public Tessil::Object {
    TESSIL_RECORD(ShopCardPriceConfig, Tessil::Object, VARNIK_FIELDS_ShopCardPriceConfig)
};
TESSIL_FIELD_NAMES(ShopCardPriceConfigFields, VARNIK_FIELDS_ShopCardPriceConfig)

}  // namespace Varnik::Model
