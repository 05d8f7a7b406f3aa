#pragma once
// The global game configuration.
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

// The card level-up table of each rarity, by key.
#define VARNIK_FIELDS_TazenGameConfig(F)  \
    F(Tessil::String, CardLevelUpNormal)  \
    F(Tessil::String, CardLevelUpRare)    \
    F(Tessil::String, CardLevelUpEpic)    \
    F(Tessil::String, CardLevelUpLegend)
class TazenGameConfig : public Tessil::Object {
    TESSIL_RECORD(TazenGameConfig, Tessil::Object, VARNIK_FIELDS_TazenGameConfig)
};
TESSIL_FIELD_NAMES(TazenGameConfigFields, VARNIK_FIELDS_TazenGameConfig)

}  // namespace Varnik::Model
