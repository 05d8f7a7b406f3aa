/*
 * Declares the shop's requests, their replies and two pushes as plain records built from field
 * lists. Requests name a card by text or a chest by index, and the flag ConsumeDiamond travels
 * with the buying and opening ones. Only the chest reply has content; the other replies are empty
 * and tell no more than that they arrived. Several messages share the same fields and are told
 * apart by class name alone.
 */
#pragma once
// Shop purchases and the shop offer pushes.
#include <memory>

#include "model/definitions/RewardInfo.h"
#include "model/definitions/ShopCardItem.h"
#include "protocol/ProtocolBase.h"

namespace Varnik::Protocol {

// Count starts at 0, not 1, so a sender has to set it even for a single card.
#define VARNIK_FIELDS_ShopBuyCard(F) \
    F(Tessil::String, Card)          \
    F(int32_t, Count, 0)             \
    F(bool, ConsumeDiamond, false)
class ShopBuyCard : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ShopBuyCard, Tessil::Object, VARNIK_FIELDS_ShopBuyCard)
};

// With no fields, the reply cannot say what was bought or what it cost.
#define VARNIK_FIELDS_ShopBuyCardResult(F)
class ShopBuyCardResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ShopBuyCardResult, Tessil::Object, VARNIK_FIELDS_ShopBuyCardResult)
};

#define VARNIK_FIELDS_ShopBuyStrengthen(F) \
    F(Tessil::String, Card)                \
    F(int32_t, Count, 0)                   \
    F(bool, ConsumeDiamond, false)
// Same fields as ShopBuyCard, but not interchangeable: the registered members throw
// InvalidCastException when given an object of another message class.
class ShopBuyStrengthen : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ShopBuyStrengthen, Tessil::Object, VARNIK_FIELDS_ShopBuyStrengthen)
};

#define VARNIK_FIELDS_ShopBuyStrengthenResult(F)
class ShopBuyStrengthenResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ShopBuyStrengthenResult, Tessil::Object, VARNIK_FIELDS_ShopBuyStrengthenResult)
};

#define VARNIK_FIELDS_ShopClearStrengthenCD(F) F(Tessil::String, Card)
class ShopClearStrengthenCD : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ShopClearStrengthenCD, Tessil::Object, VARNIK_FIELDS_ShopClearStrengthenCD)
};

#define VARNIK_FIELDS_ShopClearStrengthenCDResult(F)
class ShopClearStrengthenCDResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ShopClearStrengthenCDResult, Tessil::Object, VARNIK_FIELDS_ShopClearStrengthenCDResult)
};

#define VARNIK_FIELDS_ShopOpenChest(F) \
    F(int32_t, Index, 0)               \
    F(bool, ConsumeDiamond, false)
class ShopOpenChest : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ShopOpenChest, Tessil::Object, VARNIK_FIELDS_ShopOpenChest)
};

// Rewards may be null after decoding, and null stays distinct from a RewardInfo with initial
// values.
#define VARNIK_FIELDS_ShopOpenChestResult(F) F(std::shared_ptr<Model::RewardInfo>, Rewards)
class ShopOpenChestResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ShopOpenChestResult, Tessil::Object, VARNIK_FIELDS_ShopOpenChestResult)
};

#define VARNIK_FIELDS_ShopCardItemNotify(F) \
    F(int32_t, Index, 0)                    \
    F(std::shared_ptr<Model::ShopCardItem>, Item)
class ShopCardItemNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ShopCardItemNotify, Tessil::Object, VARNIK_FIELDS_ShopCardItemNotify)
};

// Repeats the fields of ShopCardItemNotify. The class name in the type key is what separates the
// two pushes, so renaming either class changes its key.
#define VARNIK_FIELDS_ShopCardStrengthNotify(F) \
    F(int32_t, Index, 0)                        \
    F(std::shared_ptr<Model::ShopCardItem>, Item)
class ShopCardStrengthNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ShopCardStrengthNotify, Tessil::Object, VARNIK_FIELDS_ShopCardStrengthNotify)
};

}  // namespace Varnik::Protocol
