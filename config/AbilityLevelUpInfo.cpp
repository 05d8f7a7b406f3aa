/*
 * Picks one step out of a level-up table, answering null instead of throwing for unusable levels.
 */
#include "config/AbilityLevelUpInfo.h"

namespace Varnik::Infos {

std::shared_ptr<AbilityLevelUpItem> AbilityLevelUpInfo::FindLevelUpItem(int32_t level) const {
    if (level < 0 || static_cast<std::size_t>(level) >= LevelUps.size()) return nullptr;
    return LevelUps[static_cast<std::size_t>(level)];
}

}  // namespace Varnik::Infos
