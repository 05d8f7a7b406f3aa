// The types of the hotpots and the daily tasks.
#include "model/battle/CookingSlotItem.h"
#include "model/battle/DailyTask.h"
#include "model/battle/HotpotInfo.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

// A type added to the headers above is picked up here only when it gets a line of its own.
void AddBattleModelTypes(ModelTypeCatalog& c) {
    c.Record<HotpotSlotItem>();
    c.Enum<HotpotSlotStates>();
    c.Record<HotpotInfo>();
    c.Record<CookingSlotItem>();
    c.Enum<CookingSlotStates>();
    c.Record<ProtectionCatState>();
    c.Enum<HotpotTypes>();
    c.Record<DailyTaskSlotItem>();
    // The four condition kinds. Their base DailyTaskCondition has a pure virtual destructor, so no
    // plain object of it can exist and it has no entry.
    c.Record<DTCondition_OpenHotpot>();
    c.Record<DTCondition_LevelUpCard>();
    c.Record<DTCondition_ClearLevel>();
    c.Record<DTCondition_Challenge>();
    c.Record<DailyTaskInfo>();
    c.Enum<DailyTaskTextType>();
}

}  // namespace Varnik::Model
