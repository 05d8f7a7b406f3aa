/*
 * Keeps the one match configuration in use and resolves its curve keys to definitions. The getter
 * and the setter work on the same cached pointer, which is filled from the data storage on first
 * need.
 */
#include "model/battle/MatchConfig.h"

#include "framework/core/helpers/RandomHelper.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {
// Returned by reference so that both Default overloads change the one static pointer.
std::shared_ptr<MatchConfig>& DefaultSlot() {
    static std::shared_ptr<MatchConfig> config;
    return config;
}
}  // namespace

std::shared_ptr<MatchConfig> MatchConfig::Default() {
    auto& slot = DefaultSlot();
    // An empty storage leaves the slot null, so the next call looks again. Setting null likewise
    // makes the next call reload.
    if (!slot) {
        auto all = ModelData::All<MatchConfig>();
        if (!all.empty()) slot = all.front();
    }
    return slot;
}

void MatchConfig::Default(std::shared_ptr<MatchConfig> config) { DefaultSlot() = std::move(config); }

std::string MatchConfig::GetRandomFakePlayerName(Tessil::Helpers::PlatformRandom& rnd) {
    return std::to_string(rnd.Next(0, 10000));
}

#define VARNIK_CURVE_LOOKUP(Field)                                                    \
    std::shared_ptr<ValueLevelUpInfo> MatchConfig::Get##Field##Object() const {       \
        return ModelData::Get<ValueLevelUpInfo>(Field);                               \
    }
VARNIK_CURVE_LOOKUP(RefreshingBattlePrices)
VARNIK_CURVE_LOOKUP(NpcRankModRateUp)
VARNIK_CURVE_LOOKUP(NpcScoreRateUp)
VARNIK_CURVE_LOOKUP(NpcScoreRateDown)
#undef VARNIK_CURVE_LOOKUP

}  // namespace Varnik::Model
