#pragma once
// A value curve: one number per level index, written out in full or derived
// from a base curve and a multiplier. The base is looked up on every read, so
// a curve follows the data layers the storage holds; nothing is cached.
#include <memory>
#include <vector>

#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

// LevelUps: the own values, element 0 for level index 0. BaseInfo: key of an
// optional base curve; BaseMultiplier applies only together with it. Only one
// level of derivation exists: a base's own base is never applied.
#define VARNIK_FIELDS_ValueLevelUpInfo(F)                 \
    F(ValueLevelQuality, Quality, ValueLevelQuality::None) \
    F(std::vector<float>, LevelUps)                       \
    F(Tessil::String, BaseInfo)                           \
    F(float, BaseMultiplier, 0.0f)
class ValueLevelUpInfo : public Tessil::Object {
    TESSIL_RECORD(ValueLevelUpInfo, Tessil::Object, VARNIK_FIELDS_ValueLevelUpInfo)

    std::shared_ptr<ValueLevelUpInfo> GetBaseInfoObject() const;

    // The value at a level index; indexes outside the lists clamp, an empty curve gives 0.
    float GetValue(int32_t index) const;
    // The curve read at index plus the ArrayStartIndex of the rarity's card
    // level-up table. Fails with a null-reference error when the game
    // configuration or the rarity's table is missing (valid data has both).
    float GetValue(int32_t index, RareValue rare) const;
    // The base curve's count when there is a base, else the own count.
    int32_t GetValueCount() const;
};
TESSIL_FIELD_NAMES(ValueLevelUpInfoFields, VARNIK_FIELDS_ValueLevelUpInfo)

}  // namespace Varnik::Model
