/*
 * Resolves the key held in a statistics record to its definition through ModelData. The record
 * keeps no pointer, so after Pet or Level changes the next call looks up the new key.
 */
#include "model/battle/Statistics.h"

#include "model/definitions/PetInfo.h"
#include "model/registry/Levels.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

std::shared_ptr<PetInfo> PetStatData::GetPetObject() const { return ModelData::Get<PetInfo>(Pet); }

std::shared_ptr<LevelBasicInfo> HighScoreBriefItem::GetLevelObject() const {
    return ModelData::Get<LevelBasicInfo>(Level);
}

std::shared_ptr<LevelBasicInfo> PlayerHighScoreData::GetLevelObject() const {
    return ModelData::Get<LevelBasicInfo>(Level);
}

}  // namespace Varnik::Model
