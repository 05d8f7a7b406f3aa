#pragma once
// The 21 kinds of level condition, in the order the model registers them.
// Each answers its two counts from the player data cache; the test, the rate
// and the texts are the base's (three kinds add arguments to the description).
#include <vector>

#include "model/definitions/DefinitionEnums.h"
#include "model/registry/LevelCondition.h"

namespace Varnik::Model {

class PetInfo;

#define VARNIK_FIELDS_LvCondition_Empty(F)
#define VARNIK_FIELDS_LvCondition_SystemOpen(F) F(GameSystemEnum, System, GameSystemEnum::GoldCat)
#define VARNIK_FIELDS_LvCondition_Level(F) F(int32_t, Level, 0)
#define VARNIK_FIELDS_LvCondition_Rank(F) F(int32_t, Rank, 0)
#define VARNIK_FIELDS_LvCondition_Times(F) F(int32_t, Times, 0)
#define VARNIK_FIELDS_LvCondition_Pet(F) F(Tessil::String, Pet)
#define VARNIK_FIELDS_LvCondition_PetLevelReach(F) \
    F(Tessil::String, Pet)                        \
    F(int32_t, Level, 0)
#define VARNIK_FIELDS_LvCondition_PetsEquip(F) F(std::vector<Tessil::String>, Pets)

// A kind whose fields are FIELDS and that answers both counts itself.
#define VARNIK_LEVEL_CONDITION(Kind, FIELDS)                           \
    class Kind : public LevelCondition {                               \
        TESSIL_RECORD(Kind, LevelCondition, FIELDS)                    \
        int32_t GetNumRequired(IGameDataCache* dataCache) override;     \
        int32_t GetNumCurrent(IGameDataCache* dataCache) override;      \
        VARNIK_LEVEL_CONDITION_EXTRA_##Kind                            \
    };                                                                 \
    TESSIL_FIELD_NAMES(Kind##Fields, FIELDS)

#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_Empty
#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_SystemOpen \
    std::string GetTextDescription(const Tessil::String& valueRequired) override;
#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_CharacterLevel
#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_RankValue
#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_RankLevel
#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_TimesHotpotObtain
#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_TimesHotpotGrab
#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_TimesHotpotCook
#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_TimesBigHotpotObtain
#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_TimesBigHotpotGrab
#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_TimesBattle
#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_TimesBattleWin
#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_TimesBattleWinStar3
#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_PetObtain                        \
    std::string GetTextDescription(const Tessil::String& valueRequired) override; \
    std::shared_ptr<PetInfo> GetPetObject() const;
#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_PetLevelReach \
    VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_PetObtain
#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_PetsObtain
#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_PetsRareObtain
#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_PetsEpicObtain
#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_PetsLegendObtain
#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_PetsMaxLevel
#define VARNIK_LEVEL_CONDITION_EXTRA_LvCondition_PetsEquip

// Met for everyone: both counts are 1.
VARNIK_LEVEL_CONDITION(LvCondition_Empty, VARNIK_FIELDS_LvCondition_Empty)
// The player has opened the game system System.
VARNIK_LEVEL_CONDITION(LvCondition_SystemOpen, VARNIK_FIELDS_LvCondition_SystemOpen)
VARNIK_LEVEL_CONDITION(LvCondition_CharacterLevel, VARNIK_FIELDS_LvCondition_Level)
// The battle rank value.
VARNIK_LEVEL_CONDITION(LvCondition_RankValue, VARNIK_FIELDS_LvCondition_Rank)
// The rank level: the number, from 1, of the rank band holding the battle rank.
VARNIK_LEVEL_CONDITION(LvCondition_RankLevel, VARNIK_FIELDS_LvCondition_Level)
// The counted kinds: a counter of the player's statistics reaches Times.
VARNIK_LEVEL_CONDITION(LvCondition_TimesHotpotObtain, VARNIK_FIELDS_LvCondition_Times)
VARNIK_LEVEL_CONDITION(LvCondition_TimesHotpotGrab, VARNIK_FIELDS_LvCondition_Times)
VARNIK_LEVEL_CONDITION(LvCondition_TimesHotpotCook, VARNIK_FIELDS_LvCondition_Times)
VARNIK_LEVEL_CONDITION(LvCondition_TimesBigHotpotObtain, VARNIK_FIELDS_LvCondition_Times)
VARNIK_LEVEL_CONDITION(LvCondition_TimesBigHotpotGrab, VARNIK_FIELDS_LvCondition_Times)
VARNIK_LEVEL_CONDITION(LvCondition_TimesBattle, VARNIK_FIELDS_LvCondition_Times)
VARNIK_LEVEL_CONDITION(LvCondition_TimesBattleWin, VARNIK_FIELDS_LvCondition_Times)
VARNIK_LEVEL_CONDITION(LvCondition_TimesBattleWinStar3, VARNIK_FIELDS_LvCondition_Times)
// The player owns the pet Pet.
VARNIK_LEVEL_CONDITION(LvCondition_PetObtain, VARNIK_FIELDS_LvCondition_Pet)
// The player's pet Pet has reached Level.
VARNIK_LEVEL_CONDITION(LvCondition_PetLevelReach, VARNIK_FIELDS_LvCondition_PetLevelReach)
// Numbers of owned pets: all, by rarity, and the highest pet level.
VARNIK_LEVEL_CONDITION(LvCondition_PetsObtain, VARNIK_FIELDS_LvCondition_Times)
VARNIK_LEVEL_CONDITION(LvCondition_PetsRareObtain, VARNIK_FIELDS_LvCondition_Times)
VARNIK_LEVEL_CONDITION(LvCondition_PetsEpicObtain, VARNIK_FIELDS_LvCondition_Times)
VARNIK_LEVEL_CONDITION(LvCondition_PetsLegendObtain, VARNIK_FIELDS_LvCondition_Times)
VARNIK_LEVEL_CONDITION(LvCondition_PetsMaxLevel, VARNIK_FIELDS_LvCondition_Times)
// Every entry of Pets that stands in the selected attack deck counts once.
VARNIK_LEVEL_CONDITION(LvCondition_PetsEquip, VARNIK_FIELDS_LvCondition_PetsEquip)

}  // namespace Varnik::Model
