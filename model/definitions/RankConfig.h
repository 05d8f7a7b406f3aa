#pragma once
// One rank band of the battle configuration.
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

// Rank: the lowest battle rank of the band.
#define VARNIK_FIELDS_RankConfig(F) F(int32_t, Rank, 0)
class RankConfig : public Tessil::Object {
    TESSIL_RECORD(RankConfig, Tessil::Object, VARNIK_FIELDS_RankConfig)
};
TESSIL_FIELD_NAMES(RankConfigFields, VARNIK_FIELDS_RankConfig)

}  // namespace Varnik::Model
