/*
 * Looks up level definitions by the keys that the set-up records store; each call asks the data
 * storage anew.
 */
#include "model/battle/PlayerDefenseInfo.h"

#include "model/registry/Levels.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

std::shared_ptr<LevelBasicInfo> PlayerDefenseInfo::GetLevelObject() const {
    return ModelData::Get<LevelBasicInfo>(Level);
}

std::shared_ptr<LevelBasicInfo> PlayerDefenseData::GetIdObject() const { return ModelData::Get<LevelBasicInfo>(Id); }

}  // namespace Varnik::Model
