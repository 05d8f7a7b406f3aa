#pragma once
// Reward pools: what a source of rewards can give. Levels, series and chapters
// name their pools by key.
#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

#define VARNIK_FIELDS_RewardPool(F)
class RewardPool : public Tessil::Object {
    TESSIL_RECORD(RewardPool, Tessil::Object, VARNIK_FIELDS_RewardPool)
};
TESSIL_FIELD_NAMES(RewardPoolFields, VARNIK_FIELDS_RewardPool)

#define VARNIK_FIELDS_RewardPoolEx(F)
class RewardPoolEx : public Tessil::Object {
    TESSIL_RECORD(RewardPoolEx, Tessil::Object, VARNIK_FIELDS_RewardPoolEx)
};
TESSIL_FIELD_NAMES(RewardPoolExFields, VARNIK_FIELDS_RewardPoolEx)

// A rarity with a rate (the new-card rates of a level series).
#define VARNIK_FIELDS_RareRate(F)          \
    F(RareValue, Rare, RareValue::Normal)  \
    F(float, Rate, 0.0f)
class RareRate : public Tessil::Object {
    TESSIL_RECORD(RareRate, Tessil::Object, VARNIK_FIELDS_RareRate)
};
TESSIL_FIELD_NAMES(RareRateFields, VARNIK_FIELDS_RareRate)

}  // namespace Varnik::Model
