/*
 * Resolves the keys of the game configuration into curves, card level-up tables and reward pools,
 * and derives slot prices, strengthening costs and scaled times from them. The configuration in
 * use is cached on first success and reached through Default, which may give null, or
 * RequireTazenGameConfig, which throws instead. Rarity lookups of level-up tables meet in
 * GetCardLevelUpInfo, and RequireTable turns a missing table into an error. Strengthening lookups
 * use the configuration's own rows and fall back to 0.
 */
#include "model/definitions/TazenGameConfig.h"

#include "model/definitions/DefinitionMath.h"
#include "model/definitions/RewardPools.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/registry/Cards.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {

// Returned by reference so that the getter and the setter of Default change the same pointer.
std::shared_ptr<TazenGameConfig>& DefaultSlot() {
    static std::shared_ptr<TazenGameConfig> config;
    return config;
}

// For callers that cannot go on without a table; the message names the rarity so that the missing
// table can be identified.
const CardLevelUpInfo& RequireTable(const TazenGameConfig& config, RareValue rare) {
    auto table = config.GetCardLevelUpInfo(rare);
    if (!table)
        throw Tessil::NullReferenceException("CardLevelUpInfo is null : " +
                                             Tessil::ClassOf<RareValue>().EnumName(static_cast<int64_t>(rare)));
    return *table;
}

}  // namespace

std::shared_ptr<TazenGameConfig> TazenGameConfig::Default() {
    auto& slot = DefaultSlot();
    if (!slot) {
        auto all = ModelData::All<TazenGameConfig>();
        // Only a found configuration is cached; while the storage is empty, each call looks again.
        if (!all.empty()) slot = all.front();
    }
    return slot;
}

void TazenGameConfig::Default(std::shared_ptr<TazenGameConfig> config) { DefaultSlot() = std::move(config); }

// The result is a reference without ownership, so a caller must not keep it across a call that
// replaces the configuration.
const TazenGameConfig& RequireTazenGameConfig() {
    auto config = TazenGameConfig::Default();
    if (!config) throw Tessil::NullReferenceException("TazenGameConfig.Default is null");
    // The cached instance outlives the call: only Default(...) replaces it.
    return *config;
}

std::shared_ptr<ValueLevelUpInfo> TazenGameConfig::GetCoreRateObject() const {
    return ModelData::Get<ValueLevelUpInfo>(CoreRate);
}
std::shared_ptr<ValueLevelUpInfo> TazenGameConfig::GetOpenEquipPetSlotPricesObject() const {
    return ModelData::Get<ValueLevelUpInfo>(OpenEquipPetSlotPrices);
}
std::shared_ptr<ValueLevelUpInfo> TazenGameConfig::GetOpenEquipPetSlotLevelObject() const {
    return ModelData::Get<ValueLevelUpInfo>(OpenEquipPetSlotLevel);
}
std::shared_ptr<ValueLevelUpInfo> TazenGameConfig::GetHotpotSlotOpenLevelsObject() const {
    return ModelData::Get<ValueLevelUpInfo>(HotpotSlotOpenLevels);
}
std::shared_ptr<ValueLevelUpInfo> TazenGameConfig::GetHotpotSlotOpenPricesObject() const {
    return ModelData::Get<ValueLevelUpInfo>(HotpotSlotOpenPrices);
}
std::shared_ptr<ValueLevelUpInfo> TazenGameConfig::GetCookingSlotOpenLevelsObject() const {
    return ModelData::Get<ValueLevelUpInfo>(CookingSlotOpenLevels);
}
std::shared_ptr<ValueLevelUpInfo> TazenGameConfig::GetCookingSlotOpenPricesObject() const {
    return ModelData::Get<ValueLevelUpInfo>(CookingSlotOpenPrices);
}
std::shared_ptr<CardLevelUpInfo> TazenGameConfig::GetCardLevelUpNormalObject() const {
    return ModelData::Get<CardLevelUpInfo>(CardLevelUpNormal);
}
std::shared_ptr<CardLevelUpInfo> TazenGameConfig::GetCardLevelUpRareObject() const {
    return ModelData::Get<CardLevelUpInfo>(CardLevelUpRare);
}
std::shared_ptr<CardLevelUpInfo> TazenGameConfig::GetCardLevelUpEpicObject() const {
    return ModelData::Get<CardLevelUpInfo>(CardLevelUpEpic);
}
std::shared_ptr<CardLevelUpInfo> TazenGameConfig::GetCardLevelUpLegendObject() const {
    return ModelData::Get<CardLevelUpInfo>(CardLevelUpLegend);
}
std::shared_ptr<RewardPool> TazenGameConfig::GetChallengeChestRewardObject() const {
    return ModelData::Get<RewardPool>(ChallengeChestReward);
}
std::shared_ptr<RewardPool> TazenGameConfig::GetTimerChestRewardObject() const {
    return ModelData::Get<RewardPool>(TimerChestReward);
}
std::shared_ptr<RewardPool> TazenGameConfig::GetGoldChestRewardObject() const {
    return ModelData::Get<RewardPool>(GoldChestReward);
}
std::shared_ptr<RewardPool> TazenGameConfig::GetLevelChestRewardObject() const {
    return ModelData::Get<RewardPool>(LevelChestReward);
}

// A rarity outside the four cases gives null. RequireTable reports that as an error, while the
// ability values in StickInfo.cpp then use the unshifted level.
std::shared_ptr<CardLevelUpInfo> TazenGameConfig::GetCardLevelUpInfo(RareValue rare) const {
    switch (rare) {
        case RareValue::Normal: return GetCardLevelUpNormalObject();
        case RareValue::Rare: return GetCardLevelUpRareObject();
        case RareValue::Epic: return GetCardLevelUpEpicObject();
        case RareValue::Legend: return GetCardLevelUpLegendObject();
    }
    return nullptr;
}

// Shifts the index to where the rarity starts on the shared curve: index 3 with an ArrayStartIndex
// of 4 reads index 7. Unlike the ability entries, this throws when the rarity has no table, and it
// does not subtract 1 from the index.
float ValueLevelUpInfo::GetValue(int32_t index, RareValue rare) const {
    const CardLevelUpInfo& table = RequireTable(RequireTazenGameConfig(), rare);
    return GetValue(WrapAdd(index, table.ArrayStartIndex));
}

// Adds the prices of count slots starting at openIdx. For openIdx 2 and count 3 it reads indexes
// 2, 3 and 4; prices of 10, 20.5 and 30.25 sum to 60.75 and give 60.
int32_t TazenGameConfig::GetOpenEquipPetSlotPrice(int32_t openIdx, int32_t count) const {
    const auto prices = GetOpenEquipPetSlotPricesObject();
    if (!prices) return 0;
    // The same test as the wrapping sum: a range that wraps past the int32 end is empty.
    const int32_t end = WrapAdd(openIdx, count);
    // A count of zero or below also ends here with a price of 0.
    if (end <= openIdx) return 0;
    float sum = 0.0f;
    for (int32_t i = openIdx; i < end; ++i) sum += prices->GetValue(i);
    // Truncating once after the sum lets fractions of several slots add up; truncating each price
    // could give a lower total.
    return TruncateToInt32(sum);
}

int32_t TazenGameConfig::GetOpenEquipPetSlotLevel(int32_t openIndex) const {
    const auto levels = GetOpenEquipPetSlotLevelObject();
    // The fraction is dropped, so a curve value of 7.9 means level 7; without a curve the level is
    // 0.
    return levels ? TruncateToInt32(levels->GetValue(openIndex)) : 0;
}

// Returns the first row of the rarity, shared with the list and not copied, so a change made
// through the result changes the configuration.
std::shared_ptr<ShopCardStrengthenPrice> TazenGameConfig::GetCardStrengthenPrices(RareValue rare) const {
    for (const auto& row : MyCardStrengthen)
        if (row && row->Rare == rare) return row;
    return nullptr;
}

// Level 1 reads the first price and levels past the end read the last: with prices 5, 10, 20,
// level 2 costs 10 and level 9 costs 20. A result of 0 can mean a missing row, an empty price list
// or a stored 0.
int32_t TazenGameConfig::GetStrengthenRing(RareValue rare, int32_t cardLv) const {
    const auto row = GetCardStrengthenPrices(rare);
    return row ? AtLevel(row->Prices, cardLv, 0) : 0;
}

// Gives the stored seconds; DebugTimeScale is not applied here.
int32_t TazenGameConfig::GetStrengthenCD(RareValue rare) const {
    const auto row = GetCardStrengthenPrices(rare);
    return row ? row->CoolDown : 0;
}

// This and the next two getters throw when the rarity has no level-up table, unlike the
// strengthening getters above, which return 0.
int32_t TazenGameConfig::GetHotpotPeriodic(RareValue rare) const { return RequireTable(*this, rare).HotpotPeriodic; }
int32_t TazenGameConfig::GetCardPeriodic(RareValue rare) const { return RequireTable(*this, rare).CardPeriodic; }
int32_t TazenGameConfig::GetCardHotpotPoints(RareValue rare) const {
    return RequireTable(*this, rare).CardHotpotPoints;
}

// A scale above 1 shortens times: 5 seconds at scale 2 give 2.5. The fraction is kept here,
// whereas the TimeSpan overload would give 2 seconds.
float TazenGameConfig::GetTimeSpan(float seconds) const {
    if (DebugTimeScale == 1.0f) return seconds;
    return seconds / DebugTimeScale;
}

Tessil::TimeSpan TazenGameConfig::GetTimeSpan(Tessil::TimeSpan timeSpan) const {
    // At scale 1 the span is returned untouched, with any part of a second; every other scale cuts
    // the result to whole seconds.
    if (DebugTimeScale == 1.0f) return timeSpan;
    // A scale of 0 or below gives an infinite or negative quotient; the whole
    // seconds saturate at the int32 bounds (NaN, from 0 / 0, gives 0).
    const int32_t seconds = TruncateToInt32(timeSpan.TotalSeconds() / static_cast<double>(DebugTimeScale));
    // The seconds are widened first so that the multiplication into ticks is done in 64 bits.
    return Tessil::TimeSpan(static_cast<int64_t>(seconds) * Tessil::TimeSpan::TicksPerSecond);
}

// The list is ordered by rarity from Normal to Legend, and a short list repeats its last entry:
// with 100 and 200, Epic asks for index 2 and gets 200. An empty list gives 0.
int32_t TazenGameConfig::GetHotpotLostRemainGold(RareValue rare) const {
    switch (rare) {
        case RareValue::Normal: return ClampedAt(HotpotLostRemainGold, 0, 0);
        case RareValue::Rare: return ClampedAt(HotpotLostRemainGold, 1, 0);
        case RareValue::Epic: return ClampedAt(HotpotLostRemainGold, 2, 0);
        case RareValue::Legend: return ClampedAt(HotpotLostRemainGold, 3, 0);
    }
    // Reached only by a rarity outside the four cases; a short or empty list does not lead here.
    return GoldClearLostHotpot;
}

std::shared_ptr<RewardPoolEx> TazenGameConfig::GetRingChestRewardPool(int32_t charLevel) const {
    // The level picks the pool key, clamped to the list: with three keys, level 1 uses the first
    // and level 5 the third.
    return ModelData::Get<RewardPoolEx>(AtLevel(RingChestRewards, charLevel, Tessil::String()));
}

}  // namespace Varnik::Model
