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
    c.Record<HotpotSlotItem>("HotpotSlotItem");
    c.Enum<HotpotSlotStates>("HotpotSlotStates");
    c.Record<HotpotInfo>("HotpotInfo");
    c.Record<CookingSlotItem>("CookingSlotItem");
    c.Enum<CookingSlotStates>("CookingSlotStates");
    c.Record<ProtectionCatState>("ProtectionCatState");
    c.Enum<HotpotTypes>("HotpotTypes");
    c.Record<DailyTaskSlotItem>("DailyTaskSlotItem");
    c.Record<DTCondition_OpenHotpot>("DTCondition_OpenHotpot");
    c.Record<DTCondition_LevelUpCard>("DTCondition_LevelUpCard");
    c.Record<DTCondition_ClearLevel>("DTCondition_ClearLevel");
    c.Record<DTCondition_Challenge>("DTCondition_Challenge");
    c.Record<DailyTaskInfo>("DailyTaskInfo");
    c.Enum<DailyTaskTextType>("DailyTaskTextType");
    c.Record<PlayerReplayData>("PlayerReplayData");
    c.Record<PlayerReplayItem>("PlayerReplayItem");
    c.Record<ReplayInfo>("ReplayInfo");
    c.Record<ReplayStep>("ReplayStep");
    c.Record<ReplayExInfo>("ReplayExInfo");
    c.Enum<ReplayActionType>("ReplayActionType");
    c.Record<LevelPreStat>("LevelPreStat");
    c.Record<PlayerDefenseData>("PlayerDefenseData");
    c.Record<LevelStatData>("LevelStatData");
    c.Record<LevelStatItem>("LevelStatItem");
    c.Record<PetStatData>("PetStatData");
    c.Record<BattleConfig>("BattleConfig");
    c.Record<MatchConfig>("MatchConfig");
    c.Record<BattleStarConfig>("BattleStarConfig");
    c.Record<HighScoreBriefItem>("HighScoreBriefItem");
    c.Record<PlayerHighScoreData>("PlayerHighScoreData");
    c.Record<PlayerBattleData>("PlayerBattleData");
    c.Record<BattleMatchInfo>("BattleMatchInfo");
    c.Record<BattleNotifyItem>("BattleNotifyItem");
    c.Enum<BattleTypes>("BattleTypes");
    c.Enum<BattleNotifyTypes>("BattleNotifyTypes");
    c.Record<PerfectProtectInfo>("PerfectProtectInfo");
    c.Record<DiamondStatItem>("DiamondStatItem");
    c.Enum<DiamondActionTypes>("DiamondActionTypes");
    c.Record<HotpotBattleItem>("HotpotBattleItem");
    c.Enum<ChallengePhase>("ChallengePhase");
    c.Record<BattleBriefInfo>("BattleBriefInfo");
    c.Record<BattleMatchChallengeInfo>("BattleMatchChallengeInfo");
    c.Record<PlayerDefenseInfo>("PlayerDefenseInfo");
    c.Record<PlayerDefenseTowerItem>("PlayerDefenseTowerItem");
}

}  // namespace Varnik::Model
