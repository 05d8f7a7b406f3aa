/*
 * Applies the debug time scale of the game configuration to durations, and measures the gap
 * between two times in whole seconds.
 */
#include "model/battle/BattleTime.h"

#include <limits>

#include "model/definitions/TazenGameConfig.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model::BattleTime {

int32_t ScaledSeconds(int32_t seconds) {
    const float scale = RequireTazenGameConfig().DebugTimeScale;
    // The shortcut also keeps large counts exact: a float would turn 16777217 seconds into
    // 16777216.
    if (scale == 1.0f) return seconds;
    return TruncateToInt32(static_cast<float>(seconds) / scale);
}

Tessil::TimeSpan ScaledSpan(Tessil::TimeSpan span) { return RequireTazenGameConfig().GetTimeSpan(span); }

int32_t WholeSecondsBetween(Tessil::DateTime from, Tessil::DateTime to) noexcept {
    const int64_t seconds = (to - from).Ticks() / Tessil::TimeSpan::TicksPerSecond;
    // Clamped before the cast, because a 64-bit count outside int32 would not survive the
    // narrowing.
    if (seconds > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (seconds < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(seconds);
}

}  // namespace Varnik::Model::BattleTime
