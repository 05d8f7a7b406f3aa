#pragma once
// The battle configuration: the three star levels, the rank bands with their
// look-ups, the rank won by level gap, protection, revenge and play-time
// settings and the score rates of battles. The first BattleConfig of the data
// storage is the one in use (Default). Settings noted "server" are read by no
// rule of the client but travel in their place all the same.
#include <memory>
#include <vector>

#include "framework/core/helpers/RangeCollection.h"
#include "model/definitions/RankConfig.h"
#include "model/registry/ModelBase.h"

namespace Tessil::Helpers {
class PlatformRandom;
}

namespace Varnik::Model {

class ValueLevelUpInfo;

// What one, two or three stars are worth. A battle earns the star with a score
// strictly above ScoreRate times a reference score; ProtectingTime is seconds.
#define VARNIK_FIELDS_BattleStarConfig(F) \
    F(float, ScoreRate, 0.0f)             \
    F(float, GoldRate, 0.0f)              \
    F(float, RingRate, 0.0f)              \
    F(float, RankRate, 0.0f)              \
    F(int32_t, ProtectingTime, 0)
class BattleStarConfig : public Tessil::Object {
    TESSIL_RECORD(BattleStarConfig, Tessil::Object, VARNIK_FIELDS_BattleStarConfig)
};
TESSIL_FIELD_NAMES(BattleStarConfigFields, VARNIK_FIELDS_BattleStarConfig)

// The key fields name value curves. RankConfigs is held in ascending Rank.
// GamePlayTimeStep applies while the elapsed time is at most
// GamePlayTimeInitial, GamePlayTimeStepExtra after. BoardPreview shows the
// board's pieces during the assessment.
#define VARNIK_FIELDS_BattleConfig(F)                           \
    F(Tessil::String, CoreRateConfig)         /* server */      \
    F(std::shared_ptr<BattleStarConfig>, Star1Config)           \
    F(std::shared_ptr<BattleStarConfig>, Star2Config)           \
    F(std::shared_ptr<BattleStarConfig>, Star3Config)           \
    F(std::vector<std::shared_ptr<RankConfig>>, RankConfigs)    \
    F(int32_t, ChapterRangeInRank, 0)         /* server */      \
    F(int32_t, LevelMaxScore, 0)              /* server */      \
    F(Tessil::String, GoldLevelOffsetDown)    /* server */      \
    F(Tessil::String, GoldLevelOffsetUp)      /* server */      \
    F(Tessil::String, RingLevelOffsetDown)    /* server */      \
    F(Tessil::String, RingLevelOffsetUp)      /* server */      \
    F(Tessil::String, RankAddLevelDown)                         \
    F(Tessil::String, RankAddLevelUp)                           \
    F(bool, GoldPickUpEnabled, false)         /* server */      \
    F(bool, RingPickUpEnabled, false)         /* server */      \
    F(float, GoldProtectionRate, 0.0f)        /* server */      \
    F(float, GoldProtectionRateMax, 0.0f)     /* server */      \
    F(float, RingProtectionRate, 0.0f)        /* server */      \
    F(float, RingProtectionRateMax, 0.0f)     /* server */      \
    F(int32_t, RevengeTimeLimit, 0)           /* server */      \
    F(bool, DisableBattleProtectingTime, false) /* server */    \
    F(bool, DisableTutorialProtection, false) /* server */      \
    F(int32_t, ProtectedTimesInARow, 0)       /* server */      \
    F(int32_t, ProtectedInARowDiamond, 0)     /* server */      \
    F(float, ProtectedScoreDecreaseRate, 0.0f) /* server */     \
    F(int32_t, RankRangeUp, 0)                /* server */      \
    F(int32_t, RankRangeDown, 0)              /* server */      \
    F(int32_t, HighRankResetAt, 0)            /* server */      \
    F(int32_t, DiamondPerRank100, 0)          /* server */      \
    F(int32_t, GamePlayTimeInitial, 0)                          \
    F(int32_t, GamePlayTimeStep, 0)                             \
    F(int32_t, GamePlayTimeStepExtra, 0)                        \
    F(float, StrengthenEffectRate, 0.0f)                        \
    F(float, PetDefeatedScoreRate, 0.0f)                        \
    F(float, StepBonusScoreRate, 0.0f)                          \
    F(float, DefendScoreIncrRateA, 0.0f)      /* server */      \
    F(float, DefendScoreIncrRateD, 0.0f)      /* server */      \
    F(bool, ExDefendHpEnabled, false)         /* server */      \
    F(float, DefendStrengthenPetRingRate, 0.0f) /* server */    \
    F(bool, BoardPreview, false)
class BattleConfig : public Tessil::Object {
    TESSIL_RECORD(BattleConfig, Tessil::Object, VARNIK_FIELDS_BattleConfig)

    // The cached configuration, else the first stored one (cached once found);
    // null while the storage holds none. Setting it replaces the cached one
    // (its bands are not built).
    static std::shared_ptr<BattleConfig> Default();
    static void Default(std::shared_ptr<BattleConfig> config);

    // Rebuilds the band table from RankConfigs, refilling each band's level
    // caches from its challenge chapter (whose caches are built before): each
    // band runs from its Rank to one below the next higher Rank, the highest
    // up to 2147483647. A Rank given twice fails ("Low value exist : ") and
    // keeps the bands added before it. Null entries are skipped.
    void CreateCache();

    // The band that holds rank; below the lowest band, the highest band; null without bands.
    std::shared_ptr<RankConfig> GetRankConfig(int32_t rank) const;
    // The position, from 0 in ascending Rank, of the band that holds rank; -1
    // below the lowest band; 0 without bands.
    int32_t GetRankIndex(int32_t rank) const;
    // The band of rank (as GetRankConfig) and the band after it (the same band
    // when it is the last); false, with both null, without bands.
    bool FindRankConfigAndNext(int32_t rank, std::shared_ptr<RankConfig>& rankConfig,
                               std::shared_ptr<RankConfig>& rankConfigNext) const;
    // A level key drawn from the band of rank; null without a band or levels.
    Tessil::String GetRandomLevel(int32_t rank, Tessil::Helpers::PlatformRandom& rnd) const;
    // The rank won: the up curve at the level gap (opponent at or above) or the
    // down curve at the reverse gap, times the RankRate of the star for 1 to 3
    // stars, cut toward zero. A missing curve or star record counts as 0.
    int32_t GetRankWin(int32_t opponentLevel, int32_t myLevel, int32_t star) const;

    std::shared_ptr<ValueLevelUpInfo> GetCoreRateConfigObject() const;
    std::shared_ptr<ValueLevelUpInfo> GetGoldLevelOffsetDownObject() const;
    std::shared_ptr<ValueLevelUpInfo> GetGoldLevelOffsetUpObject() const;
    std::shared_ptr<ValueLevelUpInfo> GetRingLevelOffsetDownObject() const;
    std::shared_ptr<ValueLevelUpInfo> GetRingLevelOffsetUpObject() const;
    std::shared_ptr<ValueLevelUpInfo> GetRankAddLevelDownObject() const;
    std::shared_ptr<ValueLevelUpInfo> GetRankAddLevelUpObject() const;

private:
    Tessil::Collections::RangeCollection<std::shared_ptr<RankConfig>> _ranks;
};
TESSIL_FIELD_NAMES(BattleConfigFields, VARNIK_FIELDS_BattleConfig)

}  // namespace Varnik::Model
