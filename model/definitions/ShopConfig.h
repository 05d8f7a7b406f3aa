#pragma once
// The shop configuration: price rows by rarity, default card lists (server),
// the rates at which gold, rings, vitality, waiting time and strengthening
// cool-down convert to diamonds, magic item prices and the chest offers of
// each rank band. The first stored one is in use (Default).
#include <memory>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/ShopPrices.h"
#include "model/registry/Cards.h"

namespace Varnik::Model {

class RewardPoolEx;

// Diamond: the price of one use while the player holds none; below 1 counts as 1.
#define VARNIK_FIELDS_MagicItemDiamondConsume(F)                   \
    F(MagicItemTypes, MagicItemType, MagicItemTypes::ClearStick)   \
    F(int32_t, Diamond, 0)
class MagicItemDiamondConsume : public Tessil::Object {
    TESSIL_RECORD(MagicItemDiamondConsume, Tessil::Object, VARNIK_FIELDS_MagicItemDiamondConsume)
};
TESSIL_FIELD_NAMES(MagicItemDiamondConsumeFields, VARNIK_FIELDS_MagicItemDiamondConsume)

// One chest offer: its price in a currency, its reward pool (drawn by the
// server) and its quality, which picks its picture.
#define VARNIK_FIELDS_ShopChestConfig(F)             \
    F(Tessil::String, Name)                          \
    F(CurrencyTypes, Currency, CurrencyTypes::None)  \
    F(int32_t, Value, 0)                             \
    F(Tessil::String, Reward)                        \
    F(ChestQuality, Rare, ChestQuality::Quality1)
class ShopChestConfig : public Tessil::Object {
    TESSIL_RECORD(ShopChestConfig, Tessil::Object, VARNIK_FIELDS_ShopChestConfig)
    std::shared_ptr<RewardPoolEx> GetRewardObject() const;
};
TESSIL_FIELD_NAMES(ShopChestConfigFields, VARNIK_FIELDS_ShopChestConfig)

// The offers of one rank band; a chest is bought by its index.
#define VARNIK_FIELDS_ShopChestRankConfig(F) F(std::vector<std::shared_ptr<ShopChestConfig>>, Chests)
class ShopChestRankConfig : public Tessil::Object {
    TESSIL_RECORD(ShopChestRankConfig, Tessil::Object, VARNIK_FIELDS_ShopChestRankConfig)
};
TESSIL_FIELD_NAMES(ShopChestRankConfigFields, VARNIK_FIELDS_ShopChestRankConfig)

// Each rate is the amount worth one diamond. "DiamondVitialityRate" is the wire
// name. The default card lists hold cards of any kind, with their type keys.
#define VARNIK_FIELDS_ShopConfig(F)                                              \
    F(std::vector<std::shared_ptr<ShopCardPriceConfigB>>, ShopCardPrices)        \
    F(std::vector<std::shared_ptr<ShopCardStrengthenPrice>>, ShopStrengthenPrices) \
    F(Tessil::Polymorphic<std::vector<std::shared_ptr<Varnik::Model::Card>>>, DefaultRareCard)   /* server */ \
    F(Tessil::Polymorphic<std::vector<std::shared_ptr<Varnik::Model::Card>>>, DefaultEpicCard)   /* server */ \
    F(Tessil::Polymorphic<std::vector<std::shared_ptr<Varnik::Model::Card>>>, DefaultLegendCard) /* server */ \
    F(int32_t, ChargeDiamondRate, 0)                                /* server */ \
    F(float, DiamondGoldRate, 0.0f)                                              \
    F(float, DiamondRingRate, 0.0f)                                              \
    F(float, DiamondVitialityRate, 0.0f)                                         \
    F(float, DiamondTimeRate, 0.0f)                                              \
    F(float, DiamondCDTimeRate, 0.0f)                                            \
    F(std::vector<std::shared_ptr<MagicItemDiamondConsume>>, DiamondOnMagicItems) \
    F(std::vector<std::shared_ptr<ShopChestRankConfig>>, ShopChests)
class ShopConfig : public Tessil::Object {
    TESSIL_RECORD(ShopConfig, Tessil::Object, VARNIK_FIELDS_ShopConfig)

    // The cached configuration, else the first stored one (cached once found);
    // null while the storage holds none. Setting it replaces the cached one.
    static std::shared_ptr<ShopConfig> Default();
    static void Default(std::shared_ptr<ShopConfig> config);

    // Diamonds worth an amount: the amount divided by the rate in single
    // precision, rounded up. Amounts below 1 (times below 0) give 0. A rate of
    // 0 or below gives no defined quotient: the result saturates at the int32
    // bounds (a rate of 0 makes any positive amount cost int32 max) and a
    // quotient that is not a number (0 seconds at rate 0) gives 0.
    int32_t ConvertDiamondFromGold(int32_t gold) const;
    int32_t ConvertDiamondFromRing(int32_t ring) const;
    int32_t ConvertDiamondFromVitality(int32_t vitality) const;
    int32_t ConvertDiamondFromTime(int32_t second) const;
    // The span's whole seconds, truncated toward zero.
    int32_t ConvertDiamondFromTime(Tessil::TimeSpan span) const;
    int32_t ConvertDiamondFromCDTime(int32_t second) const;
    int32_t ConvertDiamondFromCDTime(Tessil::TimeSpan span) const;
    // The first listed price of the kind, at least 1; 1 when it is not listed.
    int32_t ConvertDiamondFromMagicItem(MagicItemTypes magicItem) const;
    // The Count of the first card price row of the rarity; 0 without one.
    int32_t GetMaxShopCardBuyTimes(RareValue rare) const;
    // The chest offers of the band that holds the rank (clamped to the list),
    // or null for an empty list. Fails with a null-reference error without a
    // battle configuration.
    std::shared_ptr<ShopChestRankConfig> GetShopChestRankConfigByRank(int32_t rank) const;
};
TESSIL_FIELD_NAMES(ShopConfigFields, VARNIK_FIELDS_ShopConfig)

}  // namespace Varnik::Model
