#pragma once
// The player's battle and hotpot statistics summary, kept up to date by the
// game server.
#include <vector>

#include "model/registry/ModelBase.h"

namespace Varnik::Model {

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
};
TESSIL_FIELD_NAMES(PlayerBriefInfoFields, VARNIK_FIELDS_PlayerBriefInfo)

}  // namespace Varnik::Model
