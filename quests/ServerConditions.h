/*
 * Generates the condition and completion classes from macros. The short name of a class ties
 * together its field list, its entry in a registration list and its declaration, so it must be
 * spelled alike in all three. The registration lists are also expanded where the type family is
 * built, and their order is the order of registration. Conditions are declared one by one because
 * two of them carry an extra lookup method, while the completions are declared straight from their
 * list. A new condition therefore needs a field list, a list entry, a declaration and a GetText
 * definition.
 */
#pragma once
// The server quest conditions and the quest completions as the client has
// them: a server condition is evaluated by the game server, so on the client
// it only gives the display text of its requirement; a completion opens the
// character abilities dialog and plays its unlock effect after a reward has
// been claimed.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/types/Record.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/quest/QuestConditions.h"

namespace Varnik::QuestModel {
// A forward declaration is enough for returning a shared_ptr; a caller that uses the quest has to
// include its full definition.
class QuestInfo;
}

namespace Varnik::Model {

class LevelBasicInfo;

// The fields of the 31 classes, declared once.
#define VARNIK_FIELDS_ServerCondition_Level(F) F(Tessil::String, Level)
// An empty list is still required: the declaring macro pastes the class name onto this prefix and
// needs a macro of that name to exist.
#define VARNIK_FIELDS_ServerCondition_Challenge(F)
// Field order is not text order: GetText passes CardCount before the name of Food.
#define VARNIK_FIELDS_ServerCondition_ChallengeWithFoodCard(F) F(PetFoodType, Food) F(int32_t, CardCount)
#define VARNIK_FIELDS_ServerCondition_ChallengeWithRareCard(F) F(RareValue, Rare) F(int32_t, CardCount)
// Holds the key of the quest, not the quest itself; GetQuestObject resolves it when the text is
// asked for.
#define VARNIK_FIELDS_ServerCondition_QuestClaimed(F) F(Tessil::String, Quest)
#define VARNIK_FIELDS_ServerCondition_CookHotpot(F)
#define VARNIK_FIELDS_ServerCondition_CookRareHotpot(F) F(RareValue, Rare)
#define VARNIK_FIELDS_ServerCondition_CardLevelUp(F)
#define VARNIK_FIELDS_ServerCondition_FoodCardLevelUp(F) F(PetFoodType, Food)
#define VARNIK_FIELDS_ServerCondition_RareCardLevelUp(F) F(RareValue, Rare)
#define VARNIK_FIELDS_ServerCondition_NumRareCardReachLevel(F) F(RareValue, Rare) F(int32_t, CardLevel)
#define VARNIK_FIELDS_ServerCondition_NumCardCollected(F)
#define VARNIK_FIELDS_ServerCondition_NumFoodCardCollected(F) F(PetFoodType, Food)
#define VARNIK_FIELDS_ServerCondition_NumRareCardCollected(F) F(RareValue, Rare)
#define VARNIK_FIELDS_ServerCondition_ChallengeWin(F)
#define VARNIK_FIELDS_ServerCondition_ChallengeWin3Star(F)
// DishCount is the number shown in the text, and CrossDish decides which dish name goes with it.
#define VARNIK_FIELDS_ServerCondition_WinChallengeWithDishMade(F) F(int32_t, DishCount) F(bool, CrossDish)
#define VARNIK_FIELDS_ServerCondition_WinChallengeWithRainbowMade(F) F(int32_t, RainbowCount)
#define VARNIK_FIELDS_ServerCondition_WinChallengeWithFoodCard(F) F(PetFoodType, Food) F(int32_t, CardCount)
#define VARNIK_FIELDS_ServerCondition_WinChallengeWithStickCard(F) F(int32_t, CardCount)
#define VARNIK_FIELDS_ServerCondition_WinChallengeWithRareCard(F) F(RareValue, Rare) F(int32_t, CardCount)
#define VARNIK_FIELDS_ServerCondition_WinChallengeWithTowerCount(F) F(int32_t, TowerCount)
#define VARNIK_FIELDS_ServerCondition_WinChallengeWithScore(F) F(int32_t, Score)
#define VARNIK_FIELDS_ServerCondition_WinChallengeWithPetDefeated(F) F(int32_t, PetCount)
#define VARNIK_FIELDS_ServerCondition_NumChallengeProtected(F)
#define VARNIK_FIELDS_ServerCondition_RankValue(F)
#define VARNIK_FIELDS_ServerCondition_RankLevel(F) F(int32_t, RankLevel)
#define VARNIK_FIELDS_ServerCondition_CharacterLevel(F) F(int32_t, CharacterLevel)
#define VARNIK_FIELDS_ServerCondition_Currency(F) F(CurrencyTypes, CurrencyType)
// Passed on to the unlock effect together with the delay; it has no influence on which dialog is
// requested.
#define VARNIK_FIELDS_QuestCompletion_CharacterAbility(F) F(CharacterAbilities, Ability)
#define VARNIK_FIELDS_QuestCompletion_UnlockProfession(F) F(CardProfession, Profession)

// The server conditions in registration order (without their prefix).
#define VARNIK_SERVER_CONDITIONS(X) \
    X(Level)                        \
    X(Challenge)                    \
    X(ChallengeWithFoodCard)        \
    X(ChallengeWithRareCard)        \
    X(QuestClaimed)                 \
    X(CookHotpot)                   \
    X(CookRareHotpot)               \
    X(CardLevelUp)                  \
    X(FoodCardLevelUp)              \
    X(RareCardLevelUp)              \
    X(NumRareCardReachLevel)        \
    X(NumCardCollected)             \
    X(NumFoodCardCollected)         \
    X(NumRareCardCollected)         \
    X(ChallengeWin)                 \
    X(ChallengeWin3Star)            \
    X(WinChallengeWithDishMade)     \
    X(WinChallengeWithRainbowMade)  \
    X(WinChallengeWithFoodCard)     \
    X(WinChallengeWithStickCard)    \
    X(WinChallengeWithRareCard)     \
    X(WinChallengeWithTowerCount)   \
    X(WinChallengeWithScore)        \
    X(WinChallengeWithPetDefeated)  \
    X(NumChallengeProtected)        \
    X(RankValue)                    \
    X(RankLevel)                    \
    X(CharacterLevel)               \
    X(Currency)
// The completions, registered after the conditions.
#define VARNIK_QUEST_COMPLETIONS(X) \
    X(CharacterAbility)             \
    X(UnlockProfession)

// Every condition class gets this override and needs its own definition in the source file. A
// forgotten one compiles here and shows up only when linking.
#define VARNIK_SERVER_CONDITION_MEMBERS std::string GetText(int32_t valueMax) override;
// The comments inside these macros use the block form because continued lines are joined before
// comments are removed: a line comment would swallow the rest of the macro.
#define VARNIK_SERVER_CONDITION_MEMBERS_Level                 \
    VARNIK_SERVER_CONDITION_MEMBERS                           \
    /* The level definition stored under Level, or none. */   \
    std::shared_ptr<LevelBasicInfo> GetLevelObject() const;
// GetText of this class relies on GetQuestObject and gives the empty text when it returns none.
#define VARNIK_SERVER_CONDITION_MEMBERS_QuestClaimed          \
    VARNIK_SERVER_CONDITION_MEMBERS                           \
    /* The quest definition stored under Quest, or none. */   \
    std::shared_ptr<QuestModel::QuestInfo> GetQuestObject() const;

// For N = Level this makes the class ServerCondition_Level and the names
// ServerCondition_LevelFields, both from VARNIK_FIELDS_ServerCondition_Level. That list is handed
// on without parentheses, so it is not expanded until the receiving macro applies it to a field
// macro of its own. MEMBERS is placed in the class body as it is and has to consist of complete
// declarations.
#define VARNIK_DECLARE_SERVER_CONDITION_WITH(N, MEMBERS)                                                       \
    class ServerCondition_##N final : public QuestModel::ServerQuestCondition {                               \
        TESSIL_RECORD(ServerCondition_##N, QuestModel::ServerQuestCondition, VARNIK_FIELDS_ServerCondition_##N) \
        MEMBERS                                                                                                \
    };                                                                                                         \
    TESSIL_FIELD_NAMES(ServerCondition_##N##Fields, VARNIK_FIELDS_ServerCondition_##N)
// These two stand first because their members differ. Declaration order has no effect on
// registration, which follows VARNIK_SERVER_CONDITIONS. A class declared here but absent from that
// list would compile and still be missing from the family.
VARNIK_DECLARE_SERVER_CONDITION_WITH(Level, VARNIK_SERVER_CONDITION_MEMBERS_Level)
VARNIK_DECLARE_SERVER_CONDITION_WITH(QuestClaimed, VARNIK_SERVER_CONDITION_MEMBERS_QuestClaimed)
#define VARNIK_DECLARE_SERVER_CONDITION(N) VARNIK_DECLARE_SERVER_CONDITION_WITH(N, VARNIK_SERVER_CONDITION_MEMBERS)
VARNIK_DECLARE_SERVER_CONDITION(Challenge)
VARNIK_DECLARE_SERVER_CONDITION(ChallengeWithFoodCard)
VARNIK_DECLARE_SERVER_CONDITION(ChallengeWithRareCard)
VARNIK_DECLARE_SERVER_CONDITION(CookHotpot)
VARNIK_DECLARE_SERVER_CONDITION(CookRareHotpot)
VARNIK_DECLARE_SERVER_CONDITION(CardLevelUp)
VARNIK_DECLARE_SERVER_CONDITION(FoodCardLevelUp)
VARNIK_DECLARE_SERVER_CONDITION(RareCardLevelUp)
VARNIK_DECLARE_SERVER_CONDITION(NumRareCardReachLevel)
VARNIK_DECLARE_SERVER_CONDITION(NumCardCollected)
VARNIK_DECLARE_SERVER_CONDITION(NumFoodCardCollected)
VARNIK_DECLARE_SERVER_CONDITION(NumRareCardCollected)
VARNIK_DECLARE_SERVER_CONDITION(ChallengeWin)
VARNIK_DECLARE_SERVER_CONDITION(ChallengeWin3Star)
VARNIK_DECLARE_SERVER_CONDITION(WinChallengeWithDishMade)
VARNIK_DECLARE_SERVER_CONDITION(WinChallengeWithRainbowMade)
VARNIK_DECLARE_SERVER_CONDITION(WinChallengeWithFoodCard)
VARNIK_DECLARE_SERVER_CONDITION(WinChallengeWithStickCard)
VARNIK_DECLARE_SERVER_CONDITION(WinChallengeWithRareCard)
VARNIK_DECLARE_SERVER_CONDITION(WinChallengeWithTowerCount)
VARNIK_DECLARE_SERVER_CONDITION(WinChallengeWithScore)
VARNIK_DECLARE_SERVER_CONDITION(WinChallengeWithPetDefeated)
VARNIK_DECLARE_SERVER_CONDITION(NumChallengeProtected)
VARNIK_DECLARE_SERVER_CONDITION(RankValue)
VARNIK_DECLARE_SERVER_CONDITION(RankLevel)
VARNIK_DECLARE_SERVER_CONDITION(CharacterLevel)
VARNIK_DECLARE_SERVER_CONDITION(Currency)
#undef VARNIK_DECLARE_SERVER_CONDITION
#undef VARNIK_DECLARE_SERVER_CONDITION_WITH

#define VARNIK_DECLARE_QUEST_COMPLETION(N)                                                                       \
    class QuestCompletion_##N final : public QuestModel::QuestCompletion {                                      \
        TESSIL_RECORD(QuestCompletion_##N, QuestModel::QuestCompletion, VARNIK_FIELDS_QuestCompletion_##N)       \
        /* Opens the character abilities dialog, then fires the unlock effect after index x 0.5 + 0.5 s. */     \
        void DoCompletion(IGameDataCache* dataCache, int32_t index) override;                                   \
    };                                                                                                           \
    TESSIL_FIELD_NAMES(QuestCompletion_##N##Fields, VARNIK_FIELDS_QuestCompletion_##N)
VARNIK_QUEST_COMPLETIONS(VARNIK_DECLARE_QUEST_COMPLETION)
#undef VARNIK_DECLARE_QUEST_COMPLETION

// The delay of the effect of the completion at `index` of its quest's list, in seconds.
float CompletionEffectDelay(int32_t index) noexcept;

}  // namespace Varnik::Model
