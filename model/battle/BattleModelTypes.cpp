// The types of the hotpots and the daily tasks.
#include "model/battle/BattleConfig.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/battle/CookingSlotItem.h"
#include "model/battle/DailyTask.h"
#include "model/battle/HotpotBattleItem.h"
#include "model/battle/HotpotInfo.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/battle/MatchConfig.h"
#include "model/battle/PlayerBattleData.h"
#include "model/battle/PlayerDefenseInfo.h"
#include "model/battle/PlayerDefenseTowerItem.h"
#include "model/battle/PlayerReplayItem.h"
#include "model/battle/ReplayInfo.h"
#include "model/battle/Statistics.h"
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

void AddBattleModelTypes(ModelTypeCatalog& c) {
    c.Record<HotpotSlotItem>();
    c.Enum<HotpotSlotStates>();
    c.Record<HotpotInfo>();
    c.Record<CookingSlotItem>();
    c.Enum<CookingSlotStates>();
    c.Record<ProtectionCatState>();
    c.Enum<HotpotTypes>();
    c.Record<DailyTaskSlotItem>();
    c.Record<DTCondition_OpenHotpot>();
    c.Record<DTCondition_LevelUpCard>();
    c.Record<DTCondition_ClearLevel>();
    c.Record<DTCondition_Challenge>();
    c.Record<DailyTaskInfo>();
    c.Enum<DailyTaskTextType>();
}

}  // namespace Varnik::Model
