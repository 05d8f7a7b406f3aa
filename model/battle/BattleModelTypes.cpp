// The types of hotpots, daily tasks, replays and battle records.
#include "model/battle/BattleConfig.h"
#include "model/battle/HotpotInfo.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/battle/PlayerDefenseTowerItem.h"
#include "model/battle/ReplayInfo.h"
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

void AddBattleModelTypes(ModelTypeCatalog& c) {
    c.Record<HotpotSlotItem>("HotpotSlotItem");
    c.Enum<HotpotSlotStates>("HotpotSlotStates");
    c.Record<HotpotInfo>("HotpotInfo");
    c.Enum<HotpotTypes>("HotpotTypes");
    c.Record<ReplayInfo>("ReplayInfo");
    c.Record<ReplayStep>("ReplayStep");
    c.Record<ReplayExInfo>("ReplayExInfo");
    c.Record<BattleConfig>("BattleConfig");
    c.Record<PlayerDefenseTowerItem>("PlayerDefenseTowerItem");
}

}  // namespace Varnik::Model
