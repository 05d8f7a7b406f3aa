#pragma once
// The matchmaking configuration: time limits of a match, the limits on
// stored notices and candidates, refresh prices and the tuning of NPC
// opponents. The first MatchConfig of the data storage is the one in use.
// Settings noted "server" are read by no rule of the client.
#include <memory>
#include <string>

#include "model/battle/HotpotRareConfig.h"
#include "model/registry/ModelBase.h"

namespace Tessil::Helpers {
class PlatformRandom;
}

namespace Varnik::Model {

class ValueLevelUpInfo;

// ProlongTimeSpan: seconds between two requests to prolong a running battle.
// NotifyItemMax: the most battle notices kept and shown. RefreshingBattlePrices:
// a value curve of refresh prices by refreshes made, reset after
// RefreshBattleResetTimeSpan seconds. PlayerDefenseLevelCountElected: how many
// of a player's best defence set-ups a random defence is drawn from.
#define VARNIK_FIELDS_MatchConfig(F)                                  \
    F(int32_t, AssessmentTimeLimit, 0)           /* server */         \
    F(int32_t, InitBattleTimeLimit, 0)           /* server */         \
    F(int32_t, ProlongBattleTimeLimit, 0)        /* server */         \
    F(int32_t, ProlongTimeSpan, 0)                                    \
    F(int32_t, NotifyItemMax, 0)                                      \
    F(int32_t, CandidateStoreMax, 0)             /* server */         \
    F(Tessil::String, RefreshingBattlePrices)                         \
    F(int32_t, MatchRetryCount, 0)               /* server */         \
    F(int32_t, RefreshBattleResetTimeSpan, 0)                         \
    F(float, NpcLevelHotpotRate, 0.0f)           /* server */         \
    F(int32_t, NpcTowerInitial, 0)               /* server */         \
    F(int32_t, NpcTowerIncrement, 0)             /* server */         \
    F(int32_t, NpcTowerDecrement, 0)             /* server */         \
    F(int32_t, NpcTowerIncrementMax, 0)                               \
    F(Tessil::String, NpcRankModRateUp)          /* server */         \
    F(Tessil::String, NpcScoreRateUp)            /* server */         \
    F(Tessil::String, NpcScoreRateDown)          /* server */         \
    F(int32_t, NpcDifficaltyDecreaseByHours, 0)  /* server */         \
    F(int32_t, NpcScoreRandomOffset, 0)          /* server */         \
    F(int32_t, NpcRewardMaxTime, 0)                                   \
    F(std::shared_ptr<HotpotRareConfig>, NpcHotpotConfig) /* server */ \
    F(float, DefendScoreIsolationRate, 0.0f)     /* server */         \
    F(int32_t, ChallengeKeepTime, 0)             /* server */         \
    F(int32_t, CandidateRefreshVal, 0)           /* server */         \
    F(int32_t, PlayerDefenseLevelCount, 0)       /* server */         \
    F(int32_t, PlayerDefenseLevelCountElected, 0)
class MatchConfig : public Tessil::Object {
    TESSIL_RECORD(MatchConfig, Tessil::Object, VARNIK_FIELDS_MatchConfig)

    static constexpr bool Option_ShowNpcSuffix = true;

    // The cached configuration, else the first stored one (cached once found);
    // null while the storage holds none. Setting it replaces the cached one.
    static std::shared_ptr<MatchConfig> Default();
    static void Default(std::shared_ptr<MatchConfig> config);

    // The decimal text of a number drawn below 10000, without padding.
    static std::string GetRandomFakePlayerName(Tessil::Helpers::PlatformRandom& rnd);

    std::shared_ptr<ValueLevelUpInfo> GetRefreshingBattlePricesObject() const;
    std::shared_ptr<ValueLevelUpInfo> GetNpcRankModRateUpObject() const;
    std::shared_ptr<ValueLevelUpInfo> GetNpcScoreRateUpObject() const;
    std::shared_ptr<ValueLevelUpInfo> GetNpcScoreRateDownObject() const;
};
TESSIL_FIELD_NAMES(MatchConfigFields, VARNIK_FIELDS_MatchConfig)

}  // namespace Varnik::Model
