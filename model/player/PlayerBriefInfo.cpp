/*
 * Reduces the 64-bit statistics to the brief's 32-bit counts and reports whether a count moved.
 * CopyFrom sends each count through CompareSet, which writes only on a difference and raises one
 * shared flag.
 */
#include "model/player/PlayerBriefInfo.h"

#include "model/player/PlayerStatsInfo.h"

namespace Varnik::Model {

namespace {

// The low 32 bits of a counter, as the brief's 32-bit counts hold it.
int32_t Low32(int64_t value) noexcept { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// Adding as unsigned makes an overflow wrap, where a signed overflow would be undefined:
// 2147483647 and 1 give -2147483648.
int32_t Sum32(int64_t a, int64_t b) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

// The flag is only ever raised here, never cleared, so the caller must start it at false and can
// pass it through many calls.
void PlayerBriefInfo::CompareSet(int32_t inValue, int32_t& outValue, bool& changed) noexcept {
    if (inValue == outValue) return;
    outValue = inValue;
    changed = true;
}

bool PlayerBriefInfo::CopyFrom(const PlayerStatsInfo& info) {
    bool changed = false;
    // The comparison comes after the narrowing, so a counter that grew by exactly 2^32 counts as
    // unchanged.
    CompareSet(Low32(info.BattleTimes), BattleTimes, changed);
    CompareSet(Low32(info.WinTimes), WinTimes, changed);
    CompareSet(Low32(info.WinStar3Times), WinStar3Times, changed);
    CompareSet(Low32(info.LoseTimes), LoseTimes, changed);
    CompareSet(Low32(info.ProtectedTimes), ProtectedTimes, changed);
    CompareSet(Low32(info.PerfectProtectedTimes), PerfectProtectedTimes, changed);
    CompareSet(Low32(info.HotpotObtains), HotpotObtainTimes, changed);
    CompareSet(Low32(info.HotpotGrabs), HotpotGrabTimes, changed);
    CompareSet(Low32(info.HotpotOpenTimes), HotpotCookTimes, changed);
    CompareSet(Sum32(info.HotpotEpicObtains, info.HotpotLegendObtains), BigHotpotObtainTimes, changed);
    CompareSet(Sum32(info.HotpotEpicGrabs, info.HotpotLegendGrabs), BigHotpotGrabTimes, changed);
    CompareSet(Low32(info.HighestRank), HighestRank, changed);
    CardUsedMost = std::vector<Tessil::String>(info.CardUsedMost);
    return changed;
}

}  // namespace Varnik::Model
