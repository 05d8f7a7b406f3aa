/*
 * Resolves the keys stored in level and story reward records to their definitions through
 * ModelData, looking them up on each call.
 */
#include "model/player/PlayerItems.h"

#include "model/registry/Levels.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

std::shared_ptr<LevelBasicInfo> PlayerLevelItem::GetLevelObject() const { return ModelData::Get<LevelBasicInfo>(Level); }

bool PlayerLevelItem::IsInTutorial() const {
    // A key that yields no main level counts as having no tutorial.
    auto main = ModelData::Get<MainLevelInfo>(Level);
    return main && !main->Tutorial.IsNullOrEmpty();
}

std::shared_ptr<LevelConditionInfo> PlayerStoryRewardItem::GetRewardObject() const {
    return ModelData::Get<LevelConditionInfo>(Reward);
}

}  // namespace Varnik::Model
