#include "config/GameConfigInfo.h"

#include "config/InfoManagers.h"

namespace Varnik::Infos {

namespace {
std::shared_ptr<GameConfigInfo>& DefaultCache() {
    static std::shared_ptr<GameConfigInfo> cache;
    return cache;
}
}  // namespace

std::shared_ptr<GameConfigInfo> GameConfigInfo::Default() {
    auto& cache = DefaultCache();
    if (!cache) cache = GameConfigInfoManager::Global().GetInfo("default", false);
    return cache;
}

void GameConfigInfo::ResetDefaultForTests() { DefaultCache().reset(); }

std::shared_ptr<AbilityLevelUpInfo> GameConfigInfo::FindAbilityLevelUp(AbilityTypes type) const {
    for (const auto& table : AbilityLevelUp)
        if (table && table->AbilityType == type) return table;
    return nullptr;
}

}  // namespace Varnik::Infos
