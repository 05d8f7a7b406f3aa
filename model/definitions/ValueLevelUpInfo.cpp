/*
 * Evaluates a curve by fetching its base by key first. When the base exists, it supplies the count
 * and scales the value; otherwise the own list stands alone.
 */
#include "model/definitions/ValueLevelUpInfo.h"

#include "model/definitions/DefinitionMath.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

std::shared_ptr<ValueLevelUpInfo> ValueLevelUpInfo::GetBaseInfoObject() const {
    return ModelData::Get<ValueLevelUpInfo>(BaseInfo);
}

float ValueLevelUpInfo::GetValue(int32_t index) const {
    const auto base = GetBaseInfoObject();
    if (!base) return ClampedAt(LevelUps, index, 0.0f);
    const float baseValue = ClampedAt(base->LevelUps, index, 0.0f);
    if (LevelUps.empty()) return BaseMultiplier * baseValue;
    // With own values {2, 3}, multiplier 0.5 and base {10, 20}, index 5 clamps in both lists: 3 *
    // 0.5 * 20 = 30.
    const float own = ClampedAt(LevelUps, index, 0.0f) * BaseMultiplier;
    return own * baseValue;
}

int32_t ValueLevelUpInfo::GetValueCount() const {
    if (const auto base = GetBaseInfoObject()) return CountOf(base->LevelUps.size());
    return CountOf(LevelUps.size());
}

// GetValue(index, rare) reads the game configuration and stands with its look-ups (TazenGameConfig.cpp).

}  // namespace Varnik::Model
