#pragma once
// The battle configuration: the rank bands and the score rates of battles.
// The first BattleConfig of the data storage is the one in use (Default).
#include <memory>
#include <vector>

#include "framework/core/helpers/RangeCollection.h"
#include "model/definitions/RankConfig.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

#define VARNIK_FIELDS_BattleConfig(F)                           \
    F(std::vector<std::shared_ptr<RankConfig>>, RankConfigs)    \
    F(float, StrengthenEffectRate, 0.0f)                        \
    F(float, PetDefeatedScoreRate, 0.0f)                        \
    F(float, StepBonusScoreRate, 0.0f)
class BattleConfig : public Tessil::Object {
    TESSIL_RECORD(BattleConfig, Tessil::Object, VARNIK_FIELDS_BattleConfig)

    // The cached configuration, else the first stored one (cached once found);
    // null while the storage holds none. Setting it replaces the cached one.
    static std::shared_ptr<BattleConfig> Default();
    static void Default(std::shared_ptr<BattleConfig> config);

    // Rebuilds the band table from RankConfigs: each band runs from its Rank to
    // one below the next higher Rank. A Rank given twice fails ("Low value exist : ").
    void CreateCache();
    // The position, from 0 in ascending Rank, of the band that holds rank; -1
    // below the lowest band; 0 without bands.
    int32_t GetRankIndex(int32_t rank) const;

private:
    Tessil::Collections::RangeCollection<std::shared_ptr<RankConfig>> _ranks;
};
TESSIL_FIELD_NAMES(BattleConfigFields, VARNIK_FIELDS_BattleConfig)

}  // namespace Varnik::Model
