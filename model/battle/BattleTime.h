#pragma once
// Game durations of the hotpot and battle rules pass through the debug time
// scale of the game configuration in use.
#include <cstdint>

#include "framework/core/base/DateTime.h"

namespace Varnik::Model::BattleTime {

// Seconds unchanged while the scale is 1, otherwise divided by it in single
// precision and cut toward zero (saturating). Fails with a null-reference
// error when the game configuration is missing.
int32_t ScaledSeconds(int32_t seconds);

// The span as the game configuration scales it.
Tessil::TimeSpan ScaledSpan(Tessil::TimeSpan span);

// The whole seconds from `from` to `to`, cut toward zero and saturated to int32.
int32_t WholeSecondsBetween(Tessil::DateTime from, Tessil::DateTime to) noexcept;

}  // namespace Varnik::Model::BattleTime
