// The types of hotpots, daily tasks, replays and battle records.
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
    c.Record<PlayerReplayData>();
    c.Record<PlayerReplayItem>();
    c.Record<ReplayInfo>();
    c.Record<ReplayStep>();
    c.Record<ReplayExInfo>();
    c.Enum<ReplayActionType>();
    c.Record<LevelPreStat>();
    c.Record<PlayerDefenseData>();
    c.Record<LevelStatData>();
    c.Record<LevelStatItem>();
    c.Record<PetStatData>();
    c.Record<BattleConfig>();
    c.Record<MatchConfig>();
    c.Record<BattleStarConfig>();
    c.Record<HighScoreBriefItem>();
    c.Record<PlayerHighScoreData>();
    c.Record<PlayerBattleData>();
    c.Record<BattleMatchInfo>();
    c.Record<BattleNotifyItem>();
    c.Enum<BattleTypes>();
    c.Enum<BattleNotifyTypes>();
    c.Record<PerfectProtectInfo>();
    c.Record<DiamondStatItem>();
    c.Enum<DiamondActionTypes>();
    c.Record<HotpotBattleItem>();
    c.Enum<ChallengePhase>();
    c.Record<BattleBriefInfo>();
    c.Record<BattleMatchChallengeInfo>();
    c.Record<PlayerDefenseInfo>();
    c.Record<PlayerDefenseTowerItem>();
}

}  // namespace Varnik::Model
