/*
 * Resolves the record's two level keys to their definitions through ModelData on each call; the
 * record keeps neither result.
 */
#include "model/player/GameData.h"

#include "model/registry/Levels.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

std::shared_ptr<LevelBasicInfo> GameData::GetCurrentLevelObject() const {
    return ModelData::Get<LevelBasicInfo>(CurrentLevel);
}

std::shared_ptr<LevelBasicInfo> GameData::GetTopMainLevelObject() const {
    return ModelData::Get<LevelBasicInfo>(TopMainLevel);
}

}  // namespace Varnik::Model
