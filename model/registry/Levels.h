#pragma once
// Level definitions: what every level has, the marks of challenge, main and
// side levels, a level's fixed pets, the condition that unlocks it, and the
// two groupings of levels (series and challenge chapters) with their run-time
// caches of member levels.
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "framework/core/helpers/RandomHelper.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/RewardInfo.h"
#include "model/definitions/RewardPools.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/LevelCondition.h"

namespace Varnik::Model {

TESSIL_ENUM(LevelTypes, None, Main, Side, Activity, Chapter)
TESSIL_ENUM(LevelDifficulty, Easy, Normal, Hard, VeryHard)

class LevelSeries;
class ChallengeChapterInfo;

// The node names are the wire names: "Diffculty" and "ConsumeVitalilty" are spelled so.
#define VARNIK_FIELDS_LevelBasicInfo(F)                             \
    F(LevelTypes, LevelType, LevelTypes::None)                      \
    F(RareValue, Rare, RareValue::Normal)                           \
    F(LevelDifficulty, Diffculty, LevelDifficulty::Easy)            \
    F(Tessil::String, Chapter)                                      \
    F(Tessil::String, Series)                                       \
    F(Tessil::String, Controller)                                   \
    F(int32_t, FixedSeed, 0)                                        \
    F(bool, ReplayDisabled, false)                                  \
    F(bool, StepShieldDisabled, false)                              \
    F(int32_t, ConsumeVitalilty, 0)                                 \
    F(std::shared_ptr<RewardInfo>, FirstTimeRewards)                \
    F(Tessil::String, FirstTimeExtraReward)                         \
    F(ChestQuality, FirstTimeChestQuality, ChestQuality::Quality1)  \
    F(int32_t, FirstTimeRankReward, 0)                              \
    F(Tessil::String, Rewards)                                      \
    F(bool, AdditionalHotpotDisabled, false)                        \
    F(int32_t, ScoreStar1, 0)                                       \
    F(int32_t, ScoreStar2, 0)                                       \
    F(int32_t, ScoreStar3, 0)
class LevelBasicInfo : public Tessil::Object {
    TESSIL_RECORD(LevelBasicInfo, Tessil::Object, VARNIK_FIELDS_LevelBasicInfo)
    std::shared_ptr<LevelSeries> GetSeriesObject() const;
    std::shared_ptr<ChallengeChapterInfo> GetChapterObject() const;
    std::shared_ptr<RewardPool> GetFirstTimeExtraRewardObject() const;
    std::shared_ptr<RewardPool> GetRewardsObject() const;
    // Position of this level's data id in its series' level cache; -1 when unknown.
    int32_t GetIndexInSeries() const;
};
TESSIL_FIELD_NAMES(LevelBasicInfoFields, VARNIK_FIELDS_LevelBasicInfo)

#define VARNIK_FIELDS_LevelChallengeInfo(F) \
    F(int32_t, Version, 0)                  \
    F(Tessil::String, Chapter)
class LevelChallengeInfo : public Tessil::Object {
    TESSIL_RECORD(LevelChallengeInfo, Tessil::Object, VARNIK_FIELDS_LevelChallengeInfo)
    std::shared_ptr<ChallengeChapterInfo> GetChapterObject() const;
    // Whether the definitions hold a challenge level under that key.
    static bool ContainsLevelChallengeInfo(const Tessil::String& level);
    // A draw in [S / 2, S * 3 / 2) around the chapter's initial score S (10000
    // without a chapter), from the caller's generator.
    int32_t GetInitialScore(Tessil::Helpers::PlatformRandom& rnd) const;
};
TESSIL_FIELD_NAMES(LevelChallengeInfoFields, VARNIK_FIELDS_LevelChallengeInfo)

#define VARNIK_FIELDS_LevelPetSetupInfo(F)                              \
    F(CardProfession, DefenderProfession, CardProfession::Neutral)      \
    F(std::vector<std::shared_ptr<PlayerPetItem>>, DefendCards)         \
    F(bool, MyCardOverride, false)                                      \
    F(CardProfession, MyProfession, CardProfession::Neutral)            \
    F(std::vector<std::shared_ptr<PlayerPetItem>>, MyCards)             \
    F(bool, HideDefenseCards, false)                                    \
    F(bool, EnergyBallDisabled, false)
class LevelPetSetupInfo : public Tessil::Object {
    TESSIL_RECORD(LevelPetSetupInfo, Tessil::Object, VARNIK_FIELDS_LevelPetSetupInfo)
};
TESSIL_FIELD_NAMES(LevelPetSetupInfoFields, VARNIK_FIELDS_LevelPetSetupInfo)

// A condition with the reward shown with it; stored under a level's key it
// is the condition that unlocks the level.
#define VARNIK_FIELDS_LevelConditionInfo(F)                         \
    F(Tessil::Polymorphic<std::shared_ptr<LevelCondition>>, Condition)                   \
    F(CurrencyTypes, RewardType, CurrencyTypes::None)               \
    F(int32_t, RewardValue, 0)                                      \
    F(ChestQuality, ChestType, ChestQuality::Quality1)
class LevelConditionInfo : public Tessil::Object {
    TESSIL_RECORD(LevelConditionInfo, Tessil::Object, VARNIK_FIELDS_LevelConditionInfo)
    // A condition is present and is not an empty one.
    bool HasCondition() const;
};
TESSIL_FIELD_NAMES(LevelConditionInfoFields, VARNIK_FIELDS_LevelConditionInfo)

// LevelCaches is no data field: the cache builder fills it.
#define VARNIK_FIELDS_LevelSeries(F)                                        \
    F(Tessil::String, Icon)                                                 \
    F(std::shared_ptr<RewardInfo>, FixedReward)                             \
    F(Tessil::String, ExtraReward)                                          \
    F(Varnik::Model::ChestQuality, ChestQuality, Varnik::Model::ChestQuality::Quality1) \
    F(std::vector<std::shared_ptr<RareRate>>, NewCardRates)
class LevelSeries : public Tessil::Object {
    TESSIL_RECORD(LevelSeries, Tessil::Object, VARNIK_FIELDS_LevelSeries)
    // The data ids of the series' levels, in the storage's order.
    std::vector<Tessil::String> LevelCaches;

    std::shared_ptr<RewardPool> GetExtraRewardObject() const;
    // Rebuilds LevelCaches of every stored series.
    static void CreateCache();
};
TESSIL_FIELD_NAMES(LevelSeriesFields, VARNIK_FIELDS_LevelSeries)

#define VARNIK_FIELDS_MainLevelInfo(F) F(Tessil::String, Tutorial)
class MainLevelInfo : public Tessil::Object {
    TESSIL_RECORD(MainLevelInfo, Tessil::Object, VARNIK_FIELDS_MainLevelInfo)
};
TESSIL_FIELD_NAMES(MainLevelInfoFields, VARNIK_FIELDS_MainLevelInfo)

#define VARNIK_FIELDS_SideLevelInfo(F)
class SideLevelInfo : public Tessil::Object {
    TESSIL_RECORD(SideLevelInfo, Tessil::Object, VARNIK_FIELDS_SideLevelInfo)
};
TESSIL_FIELD_NAMES(SideLevelInfoFields, VARNIK_FIELDS_SideLevelInfo)

// The three caches are no data fields: the cache builder fills them.
#define VARNIK_FIELDS_ChallengeChapterInfo(F) \
    F(int32_t, Star, 0)                       \
    F(Tessil::String, FirstReward)            \
    F(int32_t, InitialScore, 0)               \
    F(int32_t, TowerLimit, 0)                 \
    F(int32_t, TowerStackMax, 0)
class ChallengeChapterInfo : public Tessil::Object {
    TESSIL_RECORD(ChallengeChapterInfo, Tessil::Object, VARNIK_FIELDS_ChallengeChapterInfo)
    // Every challenge level of the chapter.
    std::vector<Tessil::String> LevelCaches;
    // The levels that battle matching may draw, in insertion order, and the same as a set.
    std::vector<Tessil::String> MatchableLevelCaches;
    std::unordered_set<Tessil::String> MatchableLevelCachesHash;

    std::shared_ptr<RewardPoolEx> GetFirstRewardObject() const;
    void AddMatchableLevel(const Tessil::String& key);
    void AddMatchableLevels(std::span<const Tessil::String> keys);
    // A drawable level drawn from the caller's generator; null when there is none.
    Tessil::String GetRandomLevel(Tessil::Helpers::PlatformRandom& rnd) const;
    bool ContainsMatchableLevel(const Tessil::String& key) const;
    // Rebuilds the three caches of every stored chapter.
    static void CreateCache();
};
TESSIL_FIELD_NAMES(ChallengeChapterInfoFields, VARNIK_FIELDS_ChallengeChapterInfo)

}  // namespace Varnik::Model
