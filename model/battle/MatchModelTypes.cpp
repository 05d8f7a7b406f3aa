// The types of the battle configuration, the matches and the defenses.
#include "model/battle/BattleConfig.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/battle/HotpotBattleItem.h"
#include "model/battle/MatchConfig.h"
#include "model/battle/PlayerBattleData.h"
#include "model/battle/PlayerDefenseInfo.h"
#include "model/battle/PlayerDefenseTowerItem.h"
#include "model/battle/Statistics.h"
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

// Fills the caller's catalogue in place with the types of this area, each listed once. A type is
// named by its template argument alone, so no object is created here; classes go through Record
// and enumerations through Enum. A type held in another's fields has its own line too, as
// PlayerDefenseTowerItem does beside PlayerDefenseInfo.
void AddMatchModelTypes(ModelTypeCatalog& c) {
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
