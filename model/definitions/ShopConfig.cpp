/*
 * Turns gold, rings, vitality and time into diamond prices and looks up card, magic item and chest
 * rows of the shop configuration. Each currency conversion has its own guard for small amounts and
 * then shares the division in Diamonds. The card and magic item lookups scan their lists in order
 * and skip null rows, while the chest lookup takes its index from the battle configuration. Both
 * Default overloads work on one shared slot.
 */
#include "model/definitions/ShopConfig.h"

#include "model/battle/BattleConfig.h"
#include "model/definitions/DefinitionMath.h"
#include "model/definitions/RewardPools.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {

std::shared_ptr<ShopConfig>& DefaultSlot() {
    static std::shared_ptr<ShopConfig> config;
    return config;
}

// Rounds the single-precision quotient up; out of range saturates, NaN gives 0.
int32_t Diamonds(int32_t amount, float rate) {
    // The cast to float is exact up to 16777216; larger amounts may be rounded before the
    // division. For example, 101 at a rate of 10 gives 10.1, which is charged as 11.
    const float quotient = static_cast<float>(amount) / rate;
    return TruncateToInt32(std::ceil(quotient));
}

// The fraction is dropped before pricing, so 90.9 seconds count as 90, and -0.5 seconds become 0
// and pass the check for negative times.
int32_t WholeSeconds(Tessil::TimeSpan span) { return TruncateToInt32(span.TotalSeconds()); }

}  // namespace

std::shared_ptr<ShopConfig> ShopConfig::Default() {
    auto& slot = DefaultSlot();
    if (!slot) {
        auto all = ModelData::All<ShopConfig>();
        // With an empty storage the slot stays null, so the next call searches again.
        if (!all.empty()) slot = all.front();
    }
    return slot;
}

void ShopConfig::Default(std::shared_ptr<ShopConfig> config) { DefaultSlot() = std::move(config); }

int32_t ShopConfig::ConvertDiamondFromGold(int32_t gold) const {
    return gold < 1 ? 0 : Diamonds(gold, DiamondGoldRate);
}
int32_t ShopConfig::ConvertDiamondFromRing(int32_t ring) const {
    return ring < 1 ? 0 : Diamonds(ring, DiamondRingRate);
}
int32_t ShopConfig::ConvertDiamondFromVitality(int32_t vitality) const {
    return vitality < 1 ? 0 : Diamonds(vitality, DiamondVitialityRate);
}
int32_t ShopConfig::ConvertDiamondFromTime(int32_t second) const {
    return second < 0 ? 0 : Diamonds(second, DiamondTimeRate);
}
int32_t ShopConfig::ConvertDiamondFromTime(Tessil::TimeSpan span) const {
    return ConvertDiamondFromTime(WholeSeconds(span));
}
int32_t ShopConfig::ConvertDiamondFromCDTime(int32_t second) const {
    return second < 0 ? 0 : Diamonds(second, DiamondCDTimeRate);
}
int32_t ShopConfig::ConvertDiamondFromCDTime(Tessil::TimeSpan span) const {
    return ConvertDiamondFromCDTime(WholeSeconds(span));
}

int32_t ShopConfig::ConvertDiamondFromMagicItem(MagicItemTypes magicItem) const {
    // The first row of the kind decides: a price below 1 there returns 1 and later rows are not
    // tried.
    for (const auto& price : DiamondOnMagicItems)
        if (price && price->MagicItemType == magicItem) return price->Diamond < 1 ? 1 : price->Diamond;
    return 1;
}

int32_t ShopConfig::GetMaxShopCardBuyTimes(RareValue rare) const {
    for (const auto& row : ShopCardPrices)
        if (row && row->Rare == rare) return row->Count;
    return 0;
}

std::shared_ptr<ShopChestRankConfig> ShopConfig::GetShopChestRankConfigByRank(int32_t rank) const {
    const auto battle = BattleConfig::Default();
    if (!battle) throw Tessil::NullReferenceException("BattleConfig.Default is null");
    return ClampedAt(ShopChests, battle->GetRankIndex(rank), std::shared_ptr<ShopChestRankConfig>());
}

std::shared_ptr<RewardPoolEx> ShopChestConfig::GetRewardObject() const { return ModelData::Get<RewardPoolEx>(Reward); }

}  // namespace Varnik::Model
