/*
 * Turns the pets and buffs of the attacker and the defender into one flat set of numbers and
 * flags. Each card list is resolved once, and small readers then sum or test one ability over a
 * side's pets and buffs. Two row tables spread those readers over most of the fields. Values that
 * mix an ability with the level, the dish mode, the configuration or a second total are worked out
 * around the tables, and some must come after them because they read what a table has just filled.
 */
#include "game/skills/GamePlayAbility.h"

#include <cmath>
#include <optional>

#include "config/GameConfigInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/base/Numeric.h"
#include "framework/core/environment/Logs.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "cache/GameDataCache.h"

namespace Varnik::Game {

using Model::AttackAbilities;
using Model::DefendAbilities;
using Model::GameDataCache;

namespace {

// A quotient whose divisor data made 0 (or not finite) keeps the dividend:
// no infinity or NaN may reach a score.
float SafeRate(float dividend, float divisor, const char* row) {
    const float q = dividend / divisor;
    // The finite test also catches a NaN divisor and a quotient too large for a float. For
    // example, 1.5 / 0 is dropped and 1.5 comes back, while 1.5 / 1.25 passes and gives 1.2.
    if (divisor == 0.0f || !std::isfinite(q)) {
        Tessil::Logs::LogWarning(std::string("GamePlayAbility.") + row + ": divisor " + std::to_string(divisor) +
                                 ", the dividend is kept");
        return dividend;
    }
    return q;
}

// A plain cast of a float outside the int32 range is undefined in C++, so each integer reading
// goes through this helper.
int32_t Int(float sum) { return Tessil::SaturatingTruncate<int32_t>(sum); }

// Adds in 64 bits, where two int32 values cannot overflow, and clamps on the way back: INT32_MAX +
// 5 stays INT32_MAX instead of being undefined signed overflow.
int32_t AddSat(int32_t a, int32_t b) {
    const int64_t s = static_cast<int64_t>(a) + b;
    if (s > INT32_MAX) return INT32_MAX;
    if (s < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(s);
}

}  // namespace

// The totals that are one ability of one side as it is read: R(total, reading,
// ability), where the reading is Int (the sum, saturated to an integer), Sum,
// Rate (the product) or Has (whether any pet or buff has it). The totals that
// combine an ability with the level, the configuration or another total are
// filled after their table.
#define VARNIK_ATTACK_ABILITY_TOTALS(R) \
    R(Attack_AdditionalDishPower, Int, AdditionalDishPower) \
    R(Attack_AdditionalPopPower, Int, AdditionalPopPower) \
    R(Attack_AdditionalStickTouchPower, Int, AdditionalStickTouchPower) \
    R(Attack_AdditionalStickSiblingPopPower, Int, AdditionalStickSiblingPopPower) \
    R(Attack_ScoreMultiplier, Rate, ScoreMultiplier) \
    R(Attack_MoveDish, Has, MoveDish) \
    R(Attack_MoveMatchPiece, Int, MoveMatchPiece) \
    R(Attack_BoardMatchPopStick, Has, BoardMatchPopStick) \
    R(Attack_StickMatchPopBoard, Int, StickMatchPopBoard) \
    R(Attack_StickOverflowCleanAll, Has, StickOverflowCleanAll) \
    R(Attack_StickOverflowProtect, Has, StickOverflowProtect) \
    R(Attack_CrossDishBonus, Has, CrossDishBonus) \
    R(Attack_InitialEnergy, Int, InitialEnergy) \
    R(Attack_AdditionalRainbowBonus, Int, AdditionalRainbowBonus) \
    R(Attack_DoubleBonus, Has, DoubleBonus) \
    R(Attack_AddEnergy, Int, AddEnergy) \
    R(Attack_AddEnergyForHigherOne, Int, AddEnergyForHigherOne) \
    R(Attack_AnyFavFoodForEnergy, Has, AnyFavFoodForEnergy) \
    R(Attack_FillEmptyPlace, Has, FillEmptyPlace) \
    R(Attack_DishBlastThough, Int, DishBlastThrough) \
    R(Attack_DishFoodFloating, Has, DishFoodFloating) \
    R(Attack_CreateCrossDish, Has, CreateCrossDish) \
    R(Attack_CreateAdditionalDish, Int, CreateDoubleDish) \
    R(Attack_PopNearDish, Has, PopNearDish) \
    R(Attack_PopObstacleEachStep, Int, PopObstacleEachStep) \
    R(Attack_PopFoodEachStep, Int, PopFoodEachStep) \
    R(Attack_PopTargetEachStep, Int, PopTargetEachStep) \
    R(Attack_FloatFoodEachStep, Int, FloatFoodEachStep) \
    R(Attack_AttackEachStep, Sum, AttackEachStep) \
    R(Attack_CreateDishEachStep, Int, CreateDishEachStep) \
    R(Attack_BlastEachStep, Int, BlastEachStep) \
    R(Attack_FillEnergyFoodEachStep, Int, FillEnergyFoodEachStep) \
    R(Attack_DefeatPopTarget, Int, DefeatPopTarget) \
    R(Attack_StickTouchGarbage3x3, Has, StickTouchGarbage3x3) \
    R(Attack_StickTouchSibling, Int, StickTouchSibling) \
    R(Attack_StickTouchGarbageLink, Has, StickTouchGarbageLink) \
    R(Attack_StickTouchByHp, Has, StickTouchByHp) \
    R(Attack_StickTouchObstacleByHp, Has, StickTouchObstacleByHp) \
    R(Attack_StickClearEachStep, Has, StickClearEachStep) \
    R(Attack_StickClearWhenPopped, Has, StickClearWhenPopped) \
    R(Attack_StickPickUpAnywhere, Has, StickPickUpAnywhere) \
    R(Attack_StickAttackTwice, Has, StickAttackTwice) \
    R(Attack_StickDoubleEnergy, Has, StickDoubleEnergy) \
    R(Attack_AutoArrangeSkillFood, Has, AutoArrangeSkillFood) \
    R(Attack_SwapPieceAllArea, Has, SwapPieceAllArea) \
    R(Attack_SkipObstacle, Has, SkipObstacle)

// Same row shape as the attack table, filled from the defender's cards. The field and the ability
// are separate columns because their names do not always match: Defend_CreateAdditionalDish reads
// CreateDoubleDishAndBomb, while its attack twin reads CreateDoubleDish. A new row also needs a
// field of the fitting type in the class.
#define VARNIK_DEFEND_ABILITY_TOTALS(R) \
    R(Defend_NoComboPopAddStone, Int, NoComboPopAddStone) \
    R(Defend_ScoreMultiplier, Rate, ScoreMultiplier) \
    R(Defend_StickOverflowGarbage, Has, StickOverflowGarbage) \
    R(Defend_CannotPop2StackIce, Has, CannotPop2StackIce) \
    R(Defend_MakeLockIfNoMatch, Int, MakeLockIfNoMatch) \
    R(Defend_InitialEnergy, Int, InitialEnergy) \
    R(Defend_AddEnergy, Int, AddEnergy) \
    R(Defend_AddEnergyForHigherOne, Int, AddEnergyForHigherOne) \
    R(Defend_AnyFavFoodForEnergy, Has, AnyFavFoodForEnergy) \
    R(Defend_DishFoodToStoneEachStep, Int, DishFoodToStoneEachStep) \
    R(Defend_DishFoodToStoneHotEachStep, Int, DishFoodToStoneHotEachStep) \
    R(Defend_DishFoodToEggClosedEachStep, Int, DishFoodToEggClosedEachStep) \
    R(Defend_DishFoodToGarbageEachStep, Int, DishFoodToGarbageEachStep) \
    R(Defend_DishFoodToBubbleEachStep, Int, DishFoodToBubbleEachStep) \
    R(Defend_CreateCrossDish, Has, CreateCrossDish) \
    R(Defend_CreateDishEachStep, Int, CreateDishEachStep) \
    R(Defend_AddGarbageEachStep, Int, AddGarbageEachStep) \
    R(Defend_AddLockEachStep, Int, AddLockEachStep) \
    R(Defend_AddStoneEachStep, Int, AddStoneEachStep) \
    R(Defend_AddStoneHotEachStep, Int, AddStoneHotEachStep) \
    R(Defend_AddBubbleEachStep, Int, AddBubbleEachStep) \
    R(Defend_AddEggClosedEachStep, Int, AddEggClosedEachStep) \
    R(Defend_PickupSameFoodEachStep, Int, PickUpSameFoodEachStep) \
    R(Defend_PickupDishEachStep, Int, PickUpDishEachStep) \
    R(Defend_BlastEachStep, Int, BlastEachStep) \
    R(Defend_LockTargetEachStep, Int, LockTargetEachStep) \
    R(Defend_FillEnergyFoodEachStep, Int, FillEnergyFoodEachStep) \
    R(Defend_DishFoodToStone, Has, DishFoodToStone) \
    R(Defend_DishBlastingToStone, Has, DishBlastingToStone) \
    R(Defend_DishBlastingToBubble, Has, DishBlastingToBubble) \
    R(Defend_CanNotPierceDish, Has, CanNotPierceDish) \
    R(Defend_StickOverflowAddEnergy, Int, StickOverflowAddEnergy) \
    R(Defend_StickAttackTwice, Has, StickAttackTwice) \
    R(Defend_AdditionalStickAttackPower, Int, AdditionalStickAttackPower) \
    R(Defend_StoveMakeGarbageAddEnergy, Int, StoveMakeGarbageAddEnergy) \
    R(Defend_CreateAdditionalDish, Int, CreateDoubleDishAndBomb) \
    R(Defend_DefeatLockTarget, Int, DefeatLockTarget) \
    R(Defend_UpgradeObstacleOrBoss, Int, UpgrageObstacleOrBoss)

// The mode is stored before the body runs, which matters because CalulateAbility reads _gameMode.
// A null mode, or one without a playing level, therefore makes construction throw.
GamePlayAbility::GamePlayAbility(std::shared_ptr<GameModes::TazenGameMode> gameMode) : _gameMode(std::move(gameMode)) {
    CalulateAbility({}, {}, nullptr, nullptr);
}

// Every field is assigned afresh from the arguments, so calling this again with other cards
// replaces the old totals and never stacks on them. The level check throws before the first field
// is written, so that failure leaves the previous totals whole.
void GamePlayAbility::CalulateAbility(const PetCards& myPets, const PetCards& defenderPets, const PetCards* myBuffs,
                                      const PetCards* defenderBuffs) {
    // Each card's definition looked up once for the ninety-odd reads below.
    using Resolved = GameDataCache::ResolvedPets;
    // The readers below capture these locals by reference, so they may be used only inside this
    // call.
    const Resolved my = GameDataCache::Resolve(myPets), defender = GameDataCache::Resolve(defenderPets);
    std::optional<Resolved> myBuffCards, defenderBuffCards;
    if (myBuffs) myBuffCards = GameDataCache::Resolve(*myBuffs);
    if (defenderBuffs) defenderBuffCards = GameDataCache::Resolve(*defenderBuffs);
    // These point into the optionals above, or are null when the caller passed no buff list. The
    // optionals must not be reset while the readers are in use.
    const Resolved* myB = myBuffCards ? &*myBuffCards : nullptr;
    const Resolved* defenderB = defenderBuffCards ? &*defenderBuffCards : nullptr;
    // The names are part of the table mechanism: the fill macros paste a or d in front of the
    // reading column, so aSum, aInt, aRate and aHas must keep matching Sum, Int, Rate and Has.
    auto aSum = [&](AttackAbilities a) { return GameDataCache::GetAbilitySumValue(a, my, myB); };
    auto aInt = [&](AttackAbilities a) { return Int(aSum(a)); };
    // The sum is a bonus on top of 1: 0.25 becomes a factor of 1.25 and 0 leaves the factor
    // neutral. A sum of -1 gives 0, which is how a divisor can become zero.
    auto aRate = [&](AttackAbilities a) { return aSum(a) + 1.0f; };
    auto aHas = [&](AttackAbilities a) { return GameDataCache::HasAbility(a, my, myB); };
    auto dSum = [&](DefendAbilities a) { return GameDataCache::GetAbilitySumValue(a, defender, defenderB); };
    auto dInt = [&](DefendAbilities a) { return Int(dSum(a)); };
    auto dRate = [&](DefendAbilities a) { return dSum(a) + 1.0f; };
    auto dHas = [&](DefendAbilities a) { return GameDataCache::HasAbility(a, defender, defenderB); };

    // The running match's mode wins for the dish length, with the stored mode as fallback. The
    // level comes from the stored mode alone, so a running match does not make up for a null
    // _gameMode.
    auto dishMode = CurrentMatch::Mode() ? CurrentMatch::Mode() : _gameMode;
    auto level = _gameMode ? _gameMode->PlayingLevel() : nullptr;
    if (!dishMode || !level) throw Tessil::NullReferenceException("GamePlayAbility needs a playing level");

    // Reads the pets alone, without buffs. It must be set first because the next statement divides
    // by it: a bonus sum of 0.5 and a score rate of 1.25 give 1.5 / 1.25 = 1.2.
    Attack_ScoreRate = GameDataCache::GetScoreRate(my);
    Attack_AdditionalPetAttackRate =
        SafeRate(aRate(AttackAbilities::AdditionalPetAttackRate), Attack_ScoreRate, "Attack_AdditionalPetAttackRate");
    Attack_StickFoodCount = AddSat(5, aInt(AttackAbilities::AddStickLength));
    Attack_DishLength = AddSat(dishMode->AttackerDishLength(), aInt(AttackAbilities::AddDishLength));
// The row (Attack_MoveDish, Has, MoveDish) expands to Attack_MoveDish =
// aHas(AttackAbilities::MoveDish); with the semicolon supplied here, not by the table.
#define VARNIK_FILL_ATTACK(total, reading, ability) total = a##reading(AttackAbilities::ability);
    VARNIK_ATTACK_ABILITY_TOTALS(VARNIK_FILL_ATTACK)
#undef VARNIK_FILL_ATTACK
    Attack_Step = AddSat(level->UserStepLimit, aInt(AttackAbilities::AddSteps));
    // Written on each calculation, so a value stored in this public field from outside does not
    // outlive a recalculation.
    Attack_StickMatchBlastDish = 0;
    // The defender's reduction comes off after the attacker's own steps are added: a limit of 20
    // with 3 added and 5 reduced goes 23, then 18.
    Attack_Step = AddSat(Attack_Step, -dInt(DefendAbilities::ReduceStep));
    // Both operands are filled by the table, so this has to follow it. With 1 dish per step and 2
    // additional, the field ends at 3.
    Attack_CreateDishEachStep = AddSat(Attack_CreateDishEachStep, Attack_CreateAdditionalDish);

    auto config = Infos::GameConfigInfo::Default();
    // Without a configuration the length starts from 1, the same value as the field's default.
    Defend_DishLength = AddSat(config ? config->DefendInitialDishLength : 1, dInt(DefendAbilities::AddDishLength));
    Defend_DishPower = AddSat(1, dInt(DefendAbilities::AddDishPower));
// Pastes d instead of a, so the same reading names now look at the defender's cards and buffs.
#define VARNIK_FILL_DEFEND(total, reading, ability) total = d##reading(DefendAbilities::ability);
    VARNIK_DEFEND_ABILITY_TOTALS(VARNIK_FILL_DEFEND)
#undef VARNIK_FILL_DEFEND
    Defend_CreateDishEachStep = AddSat(Defend_CreateDishEachStep, Defend_CreateAdditionalDish);

    // Needs both tables done. An attack factor of 1.5 against a defence factor of 1.25 gives 1.2;
    // if the defence factor is 0, the result stays 1.5.
    ScoreMultiplier = SafeRate(Attack_ScoreMultiplier, Defend_ScoreMultiplier, "ScoreMultiplier");
}

}  // namespace Varnik::Game
