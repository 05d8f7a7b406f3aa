// The types of cards, levels, level conditions and level results.
#include "model/registry/Cards.h"
#include "model/registry/LevelConditions.h"
#include "model/registry/LevelResults.h"
#include "model/registry/Levels.h"
#include "model/registry/ModelEnums.h"
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

void AddRegistryModelTypes(ModelTypeCatalog& c) {
    c.Enum<AccountStatusCode>("AccountStatusCode");
    c.Enum<VarnikStatusCode>("VarnikStatusCode");
    c.Enum<KickedReasons>("KickedReasons");
    c.Enum<SkillStatusCode>("SkillStatusCode");
    c.Record<CardStick>("CardStick");
    c.Record<CardPet>("CardPet");
    c.Record<CardMagicItem>("CardMagicItem");
    c.Record<CardLevel>("CardLevel");
    c.Record<CardInstance>("CardInstance");
    c.Record<CardLevelUpInfo>("CardLevelUpInfo");
    c.Record<CardLevelUpItem>("CardLevelUpItem");
    c.Enum<CardDeckTypes>("CardDeckTypes");
    c.Record<LevelBasicInfo>("LevelBasicInfo");
    c.Record<LevelChallengeInfo>("LevelChallengeInfo");
    c.Record<LevelPetSetupInfo>("LevelPetSetupInfo");
    c.Record<LevelConditionInfo>("LevelConditionInfo");
    c.Enum<LevelTypes>("LevelTypes");
    c.Enum<LevelDifficulty>("LevelDifficulty");
    c.Record<LevelSeries>("LevelSeries");
    c.Record<MainLevelInfo>("MainLevelInfo");
    c.Record<SideLevelInfo>("SideLevelInfo");
    c.Record<ChallengeChapterInfo>("ChallengeChapterInfo");
    c.Record<FinishLevelInfo>("FinishLevelInfo");
    c.Record<LevelStats>("LevelStats");
    c.Record<LvCondition_Empty>("LvCondition_Empty");
    c.Record<LvCondition_SystemOpen>("LvCondition_SystemOpen");
    c.Record<LvCondition_CharacterLevel>("LvCondition_CharacterLevel");
    c.Record<LvCondition_RankValue>("LvCondition_RankValue");
    c.Record<LvCondition_RankLevel>("LvCondition_RankLevel");
    c.Record<LvCondition_TimesHotpotObtain>("LvCondition_TimesHotpotObtain");
    c.Record<LvCondition_TimesHotpotGrab>("LvCondition_TimesHotpotGrab");
    c.Record<LvCondition_TimesHotpotCook>("LvCondition_TimesHotpotCook");
    c.Record<LvCondition_TimesBigHotpotObtain>("LvCondition_TimesBigHotpotObtain");
    c.Record<LvCondition_TimesBigHotpotGrab>("LvCondition_TimesBigHotpotGrab");
    c.Record<LvCondition_TimesBattle>("LvCondition_TimesBattle");
    c.Record<LvCondition_TimesBattleWin>("LvCondition_TimesBattleWin");
    c.Record<LvCondition_TimesBattleWinStar3>("LvCondition_TimesBattleWinStar3");
    c.Record<LvCondition_PetObtain>("LvCondition_PetObtain");
    c.Record<LvCondition_PetLevelReach>("LvCondition_PetLevelReach");
    c.Record<LvCondition_PetsObtain>("LvCondition_PetsObtain");
    c.Record<LvCondition_PetsRareObtain>("LvCondition_PetsRareObtain");
    c.Record<LvCondition_PetsEpicObtain>("LvCondition_PetsEpicObtain");
    c.Record<LvCondition_PetsLegendObtain>("LvCondition_PetsLegendObtain");
    c.Record<LvCondition_PetsMaxLevel>("LvCondition_PetsMaxLevel");
    c.Record<LvCondition_PetsEquip>("LvCondition_PetsEquip");
}

}  // namespace Varnik::Model
