// The types of the level conditions.
#include "model/registry/LevelConditions.h"
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

// Adds the 21 kinds in the order in which LevelConditions.h declares them, which that header gives
// as the model's registration order, so the two lists have to be changed together. A new kind
// needs a line here besides its declaration. LevelCondition itself is left out: it is abstract and
// has no record of its own.
void AddLevelConditionModelTypes(ModelTypeCatalog& c) {
    c.Record<LvCondition_Empty>();
    c.Record<LvCondition_SystemOpen>();
    c.Record<LvCondition_CharacterLevel>();
    c.Record<LvCondition_RankValue>();
    c.Record<LvCondition_RankLevel>();
    c.Record<LvCondition_TimesHotpotObtain>();
    c.Record<LvCondition_TimesHotpotGrab>();
    c.Record<LvCondition_TimesHotpotCook>();
    c.Record<LvCondition_TimesBigHotpotObtain>();
    c.Record<LvCondition_TimesBigHotpotGrab>();
    c.Record<LvCondition_TimesBattle>();
    c.Record<LvCondition_TimesBattleWin>();
    c.Record<LvCondition_TimesBattleWinStar3>();
    c.Record<LvCondition_PetObtain>();
    c.Record<LvCondition_PetLevelReach>();
    c.Record<LvCondition_PetsObtain>();
    c.Record<LvCondition_PetsRareObtain>();
    c.Record<LvCondition_PetsEpicObtain>();
    c.Record<LvCondition_PetsLegendObtain>();
    c.Record<LvCondition_PetsMaxLevel>();
    c.Record<LvCondition_PetsEquip>();
}

}  // namespace Varnik::Model
