#include "model/battle/BattleConfig.h"

#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {
std::shared_ptr<BattleConfig>& DefaultSlot() {
    static std::shared_ptr<BattleConfig> config;
    return config;
}
}  // namespace

std::shared_ptr<BattleConfig> BattleConfig::Default() {
    auto& slot = DefaultSlot();
    if (!slot) {
        auto all = ModelData::All<BattleConfig>();
        if (!all.empty()) slot = all.front();
    }
    return slot;
}

void BattleConfig::Default(std::shared_ptr<BattleConfig> config) { DefaultSlot() = std::move(config); }

void BattleConfig::CreateCache() {
    _ranks.Clear();
    for (const auto& band : RankConfigs)
        if (band) _ranks.AddByLowValue(band->Rank, band);
}

int32_t BattleConfig::GetRankIndex(int32_t rank) const {
    if (_ranks.Count() == 0) return 0;
    return _ranks.FindIndex(rank);
}

}  // namespace Varnik::Model
