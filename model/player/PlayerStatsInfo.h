#pragma once
// The full statistics the game server keeps for a player. The counters are
// 64-bit and sum in two's-complement arithmetic (they wrap, never overflow).
#include <vector>

#include "model/registry/ModelBase.h"

namespace Varnik::Model {

#define VARNIK_FIELDS_PlayerStatsInfo(F)          \
    F(int64_t, OnlineTimeSpan, 0)                 \
    F(int64_t, LoginTimes, 0)                     \
    F(int64_t, ReLoginTimes, 0)                   \
    F(int64_t, BattleRefreshTimes, 0)             \
    F(int64_t, BattleTimes, 0)                    \
    F(int64_t, RevengeTimes, 0)                   \
    F(int64_t, BattleCancelTimes, 0)              \
    F(int64_t, BattleDebugTimes, 0)               \
    F(int64_t, WinTimes, 0)                       \
    F(int64_t, WinStar3Times, 0)                  \
    F(int64_t, LoseTimes, 0)                      \
    F(int64_t, ProtectedTimes, 0)                 \
    F(int64_t, PerfectProtectedTimes, 0)          \
    F(int64_t, AttackGoldObtains, 0)              \
    F(int64_t, AttackRingObtains, 0)              \
    F(int64_t, DefendGoldLosts, 0)                \
    F(int64_t, DefendRingLosts, 0)                \
    F(int64_t, HotpotObtains, 0)                  \
    F(int64_t, HotpotRareObtains, 0)              \
    F(int64_t, HotpotEpicObtains, 0)              \
    F(int64_t, HotpotLegendObtains, 0)            \
    F(int64_t, HotpotGrabs, 0)                    \
    F(int64_t, HotpotRareGrabs, 0)                \
    F(int64_t, HotpotEpicGrabs, 0)                \
    F(int64_t, HotpotLegendGrabs, 0)              \
    F(int64_t, HotpotOpenTimes, 0)                \
    F(int64_t, HotpotLostTimes, 0)                \
    F(int64_t, HotpotProtectTimes, 0)             \
    F(int64_t, ExperienceIncrement, 0)            \
    F(int64_t, StarIncrement, 0)                  \
    F(int64_t, RankUp, 0)                         \
    F(int64_t, RankDown, 0)                       \
    F(int64_t, DiamondIncome, 0)                  \
    F(int64_t, DiamondConsume, 0)                 \
    F(int64_t, GoldIncome, 0)                     \
    F(int64_t, GoldConsume, 0)                    \
    F(int64_t, RingIncome, 0)                     \
    F(int64_t, RingConsume, 0)                    \
    F(int64_t, PetEquipTimes, 0)                  \
    F(int64_t, PetLevelUpTimes, 0)                \
    F(int64_t, PetStrengthenTimes, 0)             \
    F(std::vector<Tessil::String>, CardUsedMost)  \
    F(int64_t, HighestRank, 0)                    \
    F(int64_t, ShopBuyCardTimes, 0)               \
    F(int64_t, ShopBuyStrengthenTimes, 0)         \
    F(int64_t, StrengthenForAttack, 0)            \
    F(int64_t, StrengthenForDefend, 0)            \
    F(int64_t, ChallengeNpcSuccessTimes, 0)       \
    F(int64_t, ChallengeNpcFailTimes, 0)          \
    F(int64_t, ShopOpenChestTimes, 0)
class PlayerStatsInfo : public Tessil::Object {
    TESSIL_RECORD(PlayerStatsInfo, Tessil::Object, VARNIK_FIELDS_PlayerStatsInfo)

    // Adds the other record's counters to these, all but BattleDebugTimes, the
    // NPC challenge counters and ShopOpenChestTimes; HighestRank is summed too.
    void AddFrom(const PlayerStatsInfo& other);
    // Counts one hotpot obtained (and grabbed), with the counters of its
    // rarity; a key without a definition counts as a hotpot of no rarity.
    void AddHotpot(const Tessil::String& hotpotKey, bool grab);
};
TESSIL_FIELD_NAMES(PlayerStatsInfoFields, VARNIK_FIELDS_PlayerStatsInfo)

}  // namespace Varnik::Model
