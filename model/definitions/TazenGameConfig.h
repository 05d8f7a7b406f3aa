#pragma once
// The global game configuration: debug time scale, slot prices and opening
// levels, the card level-up table of each rarity, chest reward pools, TV
// replay settings, card strengthening rows, the default sticks, the timer
// chest cycle and the hotpot gold factor. The first stored one is in use
// (Default). Fields marked "server" are read by no client rule but travel in
// their place all the same.
#include <memory>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "model/definitions/ShopPrices.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class ValueLevelUpInfo;
class CardLevelUpInfo;
class RewardPool;
class RewardPoolEx;
class StickInfo;

// Key fields name definitions: value curves, card level-up tables, reward
// pools and sticks. Slot curves are read by slot index from 0.
#define VARNIK_FIELDS_TazenGameConfig(F)                                   \
    F(float, DebugTimeScale, 0.0f)                                         \
    F(bool, DebugUnlimitedVitality, false) /* server */                   \
    F(int32_t, MagicItemCardNum, 0)        /* server */                   \
    F(Tessil::String, CoreRate)            /* server */                   \
    F(Tessil::String, OpenEquipPetSlotPrices)                              \
    F(Tessil::String, OpenEquipPetSlotLevel)                               \
    F(Tessil::String, HotpotSlotOpenLevels)                                \
    F(Tessil::String, HotpotSlotOpenPrices)                                \
    F(Tessil::String, CookingSlotOpenLevels)                               \
    F(Tessil::String, CookingSlotOpenPrices)                               \
    F(Tessil::String, CardLevelUpNormal)                                   \
    F(Tessil::String, CardLevelUpRare)                                     \
    F(Tessil::String, CardLevelUpEpic)                                     \
    F(Tessil::String, CardLevelUpLegend)                                   \
    F(std::vector<int32_t>, GoldBuyingChestPrices) /* server */           \
    F(Tessil::String, ChallengeChestReward)                                \
    F(Tessil::String, TimerChestReward)                                    \
    F(Tessil::String, GoldChestReward)                                     \
    F(Tessil::String, LevelChestReward)                                    \
    F(std::vector<Tessil::String>, RingChestRewards)                       \
    F(int32_t, MainLevelMax, 0)                     /* server */          \
    F(int32_t, ChallengeChestStar, 0)                                      \
    F(int32_t, GoldClearLostHotpot, 0)              /* server */          \
    F(int32_t, TVRefreshTimeSpan, 0)                                       \
    F(int32_t, TVRefreshLookBackTimeSpan, 0)        /* server */          \
    F(int32_t, TVItemMax, 0)                                               \
    F(bool, EnableTutorial, false)                                         \
    F(std::vector<std::shared_ptr<ShopCardStrengthenPrice>>, MyCardStrengthen) \
    F(std::vector<int32_t>, HotpotLostRemainGold)   /* server */          \
    F(Tessil::String, DefaultStick)                                        \
    F(Tessil::String, Lv0BranchStick)                                      \
    F(int32_t, TimerChestHours, 0)                                         \
    F(int32_t, AchievementRefreshHours, 0)          /* server */          \
    F(float, HotpotGoldRate, 0.0f)
class TazenGameConfig : public Tessil::Object {
    TESSIL_RECORD(TazenGameConfig, Tessil::Object, VARNIK_FIELDS_TazenGameConfig)

    // The cached configuration, else the first stored one (cached once found);
    // null while the storage holds none. Setting it replaces the cached one.
    static std::shared_ptr<TazenGameConfig> Default();
    static void Default(std::shared_ptr<TazenGameConfig> config);
    // Read by no code.
    static inline bool Option_CookingBattleMode = false;

    std::shared_ptr<ValueLevelUpInfo> GetCoreRateObject() const;
    std::shared_ptr<ValueLevelUpInfo> GetOpenEquipPetSlotPricesObject() const;
    std::shared_ptr<ValueLevelUpInfo> GetOpenEquipPetSlotLevelObject() const;
    std::shared_ptr<ValueLevelUpInfo> GetHotpotSlotOpenLevelsObject() const;
    std::shared_ptr<ValueLevelUpInfo> GetHotpotSlotOpenPricesObject() const;
    std::shared_ptr<ValueLevelUpInfo> GetCookingSlotOpenLevelsObject() const;
    std::shared_ptr<ValueLevelUpInfo> GetCookingSlotOpenPricesObject() const;
    std::shared_ptr<CardLevelUpInfo> GetCardLevelUpNormalObject() const;
    std::shared_ptr<CardLevelUpInfo> GetCardLevelUpRareObject() const;
    std::shared_ptr<CardLevelUpInfo> GetCardLevelUpEpicObject() const;
    std::shared_ptr<CardLevelUpInfo> GetCardLevelUpLegendObject() const;
    std::shared_ptr<RewardPool> GetChallengeChestRewardObject() const;
    std::shared_ptr<RewardPool> GetTimerChestRewardObject() const;
    std::shared_ptr<RewardPool> GetGoldChestRewardObject() const;
    std::shared_ptr<RewardPool> GetLevelChestRewardObject() const;
    // The two sticks (defined with the sticks).
    std::shared_ptr<StickInfo> GetDefaultStickObject() const;
    std::shared_ptr<StickInfo> GetLv0BranchStickObject() const;

    // The table of one of the four rarities; null for another value or a missing table.
    std::shared_ptr<CardLevelUpInfo> GetCardLevelUpInfo(RareValue rare) const;

    // Gold for opening `count` pet equip slots from slot index openIdx: the
    // curve's values summed in single precision, truncated once. 0 without the
    // curve or for a count of 0 or less.
    int32_t GetOpenEquipPetSlotPrice(int32_t openIdx, int32_t count) const;
    // The character level from which a slot can be opened; 0 without the curve.
    int32_t GetOpenEquipPetSlotLevel(int32_t openIndex) const;

    // The first strengthening row of that rarity, or null.
    std::shared_ptr<ShopCardStrengthenPrice> GetCardStrengthenPrices(RareValue rare) const;
    // Rings for strengthening a card at that level (clamped); 0 without a row.
    int32_t GetStrengthenRing(RareValue rare, int32_t cardLv) const;
    // The row's cool-down in seconds; 0 without a row.
    int32_t GetStrengthenCD(RareValue rare) const;

    // The periodic settings of the rarity's card level-up table. Fail with a
    // null-reference error when the table is missing (valid data has all four).
    int32_t GetHotpotPeriodic(RareValue rare) const;
    int32_t GetCardPeriodic(RareValue rare) const;
    int32_t GetCardHotpotPoints(RareValue rare) const;

    // Seconds divided by DebugTimeScale (unchanged at exactly 1), not rounded.
    float GetTimeSpan(float seconds) const;
    // The span divided by DebugTimeScale in whole seconds (truncated toward
    // zero and saturated to the int32 range; NaN gives 0); unchanged at exactly 1.
    Tessil::TimeSpan GetTimeSpan(Tessil::TimeSpan timeSpan) const;

    // Normal, Rare, Epic and Legend read HotpotLostRemainGold at 0 to 3
    // (clamped); any other value gives GoldClearLostHotpot.
    int32_t GetHotpotLostRemainGold(RareValue rare) const;
    // The ring chest's pool at a character level (clamped), or null.
    std::shared_ptr<RewardPoolEx> GetRingChestRewardPool(int32_t charLevel) const;
};
TESSIL_FIELD_NAMES(TazenGameConfigFields, VARNIK_FIELDS_TazenGameConfig)

// The configuration in use, or a null-reference error naming it when the
// definitions hold none.
const TazenGameConfig& RequireTazenGameConfig();

}  // namespace Varnik::Model
