#pragma once
// The battle summary that a player's record carries (and an NPC's, and the
// public profile), and the public profile itself. The game server derives the
// summary from the full statistics with CopyFrom.
#include <memory>
#include <vector>

#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class PlayerStatsInfo;

#define VARNIK_FIELDS_PlayerBriefInfo(F)          \
    F(int32_t, BattleTimes, 0)                    \
    F(int32_t, WinTimes, 0)                       \
    F(int32_t, WinStar3Times, 0)                  \
    F(int32_t, LoseTimes, 0)                      \
    F(int32_t, ProtectedTimes, 0)                 \
    F(int32_t, PerfectProtectedTimes, 0)          \
    F(int32_t, HotpotObtainTimes, 0)              \
    F(int32_t, HotpotGrabTimes, 0)                \
    F(int32_t, HotpotCookTimes, 0)                \
    F(int32_t, BigHotpotObtainTimes, 0)           \
    F(int32_t, BigHotpotGrabTimes, 0)             \
    F(std::vector<Tessil::String>, CardUsedMost)  \
    F(int32_t, HighestRank, 0)
class PlayerBriefInfo : public Tessil::Object {
    TESSIL_RECORD(PlayerBriefInfo, Tessil::Object, VARNIK_FIELDS_PlayerBriefInfo)

    // Fills the counts from the statistics, each as the low 32 bits of its
    // counter (the Epic and Legend sums in 32-bit arithmetic), and replaces
    // CardUsedMost with a copy of theirs. True when some count changed; the
    // list replacement alone is no change.
    bool CopyFrom(const PlayerStatsInfo& info);

private:
    static void CompareSet(int32_t inValue, int32_t& outValue, bool& changed) noexcept;
};
TESSIL_FIELD_NAMES(PlayerBriefInfoFields, VARNIK_FIELDS_PlayerBriefInfo)

#define VARNIK_FIELDS_PlayerPublicInfo(F)                     \
    F(int64_t, PlayerId, 0)                                   \
    F(Tessil::String, PlayerName)                             \
    F(Tessil::String, PlayerPubId)                            \
    F(int32_t, CharacterLevel, 0)                             \
    F(int32_t, BattleRank, 0)                                 \
    F(int32_t, AverageDefendTowerCount, 0)                    \
    F(std::shared_ptr<Varnik::Model::PlayerBriefInfo>, Brief)
class PlayerPublicInfo : public Tessil::Object {
    TESSIL_RECORD(PlayerPublicInfo, Tessil::Object, VARNIK_FIELDS_PlayerPublicInfo)
};
TESSIL_FIELD_NAMES(PlayerPublicInfoFields, VARNIK_FIELDS_PlayerPublicInfo)

}  // namespace Varnik::Model
