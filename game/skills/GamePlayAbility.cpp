#include "game/skills/GamePlayAbility.h"

#include <cmath>

#include "config/GameConfigInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/base/Numeric.h"
#include "framework/core/environment/Logs.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "model/player/GameDataCache.h"

namespace Varnik::Game {

using Model::AttackAbilities;
using Model::DefendAbilities;
using Model::GameDataCache;

namespace {

// A quotient whose divisor data made 0 (or not finite) keeps the dividend:
// no infinity or NaN may reach a score.
float SafeRate(float dividend, float divisor, const char* row) {
    const float q = dividend / divisor;
    if (divisor == 0.0f || !std::isfinite(q)) {
        Tessil::Logs::LogWarning(std::string("GamePlayAbility.") + row + ": divisor " + std::to_string(divisor) +
                                 ", the dividend is kept");
        return dividend;
    }
    return q;
}

int32_t Int(float sum) { return Tessil::SaturatingTruncate<int32_t>(sum); }

int32_t AddSat(int32_t a, int32_t b) {
    const int64_t s = static_cast<int64_t>(a) + b;
    if (s > INT32_MAX) return INT32_MAX;
    if (s < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(s);
}

}  // namespace

GamePlayAbility::GamePlayAbility(std::shared_ptr<GameModes::TazenGameMode> gameMode) : _gameMode(std::move(gameMode)) {
    CalulateAbility({}, {}, nullptr, nullptr);
}

void GamePlayAbility::CalulateAbility(const PetCards& myPets, const PetCards& defenderPets, const PetCards* myBuffs,
                                      const PetCards* defenderBuffs) {
    auto aSum = [&](AttackAbilities a) { return GameDataCache::GetAbilitySumValue(a, myPets, myBuffs); };
    auto aInt = [&](AttackAbilities a) { return Int(aSum(a)); };
    auto aRate = [&](AttackAbilities a) { return GameDataCache::GetAbilityRateValue(a, myPets, myBuffs); };
    auto aHas = [&](AttackAbilities a) { return GameDataCache::HasAbility(a, myPets, myBuffs); };
    auto dSum = [&](DefendAbilities a) { return GameDataCache::GetAbilitySumValue(a, defenderPets, defenderBuffs); };
    auto dInt = [&](DefendAbilities a) { return Int(dSum(a)); };
    auto dRate = [&](DefendAbilities a) { return GameDataCache::GetAbilityRateValue(a, defenderPets, defenderBuffs); };
    auto dHas = [&](DefendAbilities a) { return GameDataCache::HasAbility(a, defenderPets, defenderBuffs); };

    auto dishMode = CurrentMatch::Mode() ? CurrentMatch::Mode() : _gameMode;
    auto level = _gameMode ? _gameMode->PlayingLevel() : nullptr;
    if (!dishMode || !level) throw Tessil::NullReferenceException("GamePlayAbility needs a playing level");

    Attack_ScoreRate = GameDataCache::GetScoreRate(myPets);
    Attack_AdditionalPetAttackRate =
        SafeRate(aRate(AttackAbilities::AdditionalPetAttackRate), Attack_ScoreRate, "Attack_AdditionalPetAttackRate");
    Attack_StickFoodCount = AddSat(5, aInt(AttackAbilities::AddStickLength));
    Attack_DishLength = AddSat(dishMode->AttackerDishLength(), aInt(AttackAbilities::AddDishLength));
    Attack_AdditionalDishPower = aInt(AttackAbilities::AdditionalDishPower);
    Attack_AdditionalPopPower = aInt(AttackAbilities::AdditionalPopPower);
    Attack_AdditionalStickTouchPower = aInt(AttackAbilities::AdditionalStickTouchPower);
    Attack_AdditionalStickSiblingPopPower = aInt(AttackAbilities::AdditionalStickSiblingPopPower);
    Attack_Step = AddSat(level->UserStepLimit, aInt(AttackAbilities::AddSteps));
    Attack_ScoreMultiplier = aRate(AttackAbilities::ScoreMultiplier);
    Attack_MoveDish = aHas(AttackAbilities::MoveDish);
    Attack_MoveMatchPiece = aInt(AttackAbilities::MoveMatchPiece);
    Attack_BoardMatchPopStick = aHas(AttackAbilities::BoardMatchPopStick);
    Attack_StickMatchPopBoard = aInt(AttackAbilities::StickMatchPopBoard);
    Attack_StickOverflowCleanAll = aHas(AttackAbilities::StickOverflowCleanAll);
    Attack_StickOverflowProtect = aHas(AttackAbilities::StickOverflowProtect);
    Attack_CrossDishBonus = aHas(AttackAbilities::CrossDishBonus);
    Attack_InitialEnergy = aInt(AttackAbilities::InitialEnergy);
    Attack_AdditionalRainbowBonus = aInt(AttackAbilities::AdditionalRainbowBonus);
    Attack_DoubleBonus = aHas(AttackAbilities::DoubleBonus);
    Attack_AddEnergy = aInt(AttackAbilities::AddEnergy);
    Attack_AddEnergyForHigherOne = aInt(AttackAbilities::AddEnergyForHigherOne);
    Attack_AnyFavFoodForEnergy = aHas(AttackAbilities::AnyFavFoodForEnergy);
    Attack_FillEmptyPlace = aHas(AttackAbilities::FillEmptyPlace);
    Attack_DishBlastThough = aInt(AttackAbilities::DishBlastThrough);
    Attack_DishFoodFloating = aHas(AttackAbilities::DishFoodFloating);
    Attack_CreateCrossDish = aHas(AttackAbilities::CreateCrossDish);
    Attack_CreateAdditionalDish = aInt(AttackAbilities::CreateDoubleDish);
    Attack_PopNearDish = aHas(AttackAbilities::PopNearDish);
    Attack_PopObstacleEachStep = aInt(AttackAbilities::PopObstacleEachStep);
    Attack_PopFoodEachStep = aInt(AttackAbilities::PopFoodEachStep);
    Attack_PopTargetEachStep = aInt(AttackAbilities::PopTargetEachStep);
    Attack_FloatFoodEachStep = aInt(AttackAbilities::FloatFoodEachStep);
    Attack_AttackEachStep = aSum(AttackAbilities::AttackEachStep);
    Attack_CreateDishEachStep = aInt(AttackAbilities::CreateDishEachStep);
    Attack_BlastEachStep = aInt(AttackAbilities::BlastEachStep);
    Attack_FillEnergyFoodEachStep = aInt(AttackAbilities::FillEnergyFoodEachStep);
    Attack_DefeatPopTarget = aInt(AttackAbilities::DefeatPopTarget);
    Attack_StickMatchBlastDish = 0;
    Attack_StickTouchGarbage3x3 = aHas(AttackAbilities::StickTouchGarbage3x3);
    Attack_StickTouchSibling = aInt(AttackAbilities::StickTouchSibling);
    Attack_StickTouchGarbageLink = aHas(AttackAbilities::StickTouchGarbageLink);
    Attack_StickTouchByHp = aHas(AttackAbilities::StickTouchByHp);
    Attack_StickTouchObstacleByHp = aHas(AttackAbilities::StickTouchObstacleByHp);
    Attack_StickClearEachStep = aHas(AttackAbilities::StickClearEachStep);
    Attack_StickClearWhenPopped = aHas(AttackAbilities::StickClearWhenPopped);
    Attack_StickPickUpAnywhere = aHas(AttackAbilities::StickPickUpAnywhere);
    Attack_StickAttackTwice = aHas(AttackAbilities::StickAttackTwice);
    Attack_StickDoubleEnergy = aHas(AttackAbilities::StickDoubleEnergy);
    Attack_AutoArrangeSkillFood = aHas(AttackAbilities::AutoArrangeSkillFood);
    Attack_SwapPieceAllArea = aHas(AttackAbilities::SwapPieceAllArea);
    Attack_SkipObstacle = aHas(AttackAbilities::SkipObstacle);
    Attack_Step = AddSat(Attack_Step, -dInt(DefendAbilities::ReduceStep));
    Attack_CreateDishEachStep = AddSat(Attack_CreateDishEachStep, Attack_CreateAdditionalDish);

    auto config = Infos::GameConfigInfo::Default();
    Defend_DishLength = AddSat(config ? config->DefendInitialDishLength : 1, dInt(DefendAbilities::AddDishLength));
    Defend_DishPower = AddSat(1, dInt(DefendAbilities::AddDishPower));
    Defend_NoComboPopAddStone = dInt(DefendAbilities::NoComboPopAddStone);
    Defend_ScoreMultiplier = dRate(DefendAbilities::ScoreMultiplier);
    Defend_StickOverflowGarbage = dHas(DefendAbilities::StickOverflowGarbage);
    Defend_CannotPop2StackIce = dHas(DefendAbilities::CannotPop2StackIce);
    Defend_MakeLockIfNoMatch = dInt(DefendAbilities::MakeLockIfNoMatch);
    Defend_InitialEnergy = dInt(DefendAbilities::InitialEnergy);
    Defend_AddEnergy = dInt(DefendAbilities::AddEnergy);
    Defend_AddEnergyForHigherOne = dInt(DefendAbilities::AddEnergyForHigherOne);
    Defend_AnyFavFoodForEnergy = dHas(DefendAbilities::AnyFavFoodForEnergy);
    Defend_DishFoodToStoneEachStep = dInt(DefendAbilities::DishFoodToStoneEachStep);
    Defend_DishFoodToStoneHotEachStep = dInt(DefendAbilities::DishFoodToStoneHotEachStep);
    Defend_DishFoodToEggClosedEachStep = dInt(DefendAbilities::DishFoodToEggClosedEachStep);
    Defend_DishFoodToGarbageEachStep = dInt(DefendAbilities::DishFoodToGarbageEachStep);
    Defend_DishFoodToBubbleEachStep = dInt(DefendAbilities::DishFoodToBubbleEachStep);
    Defend_CreateCrossDish = dHas(DefendAbilities::CreateCrossDish);
    Defend_CreateDishEachStep = dInt(DefendAbilities::CreateDishEachStep);
    Defend_AddGarbageEachStep = dInt(DefendAbilities::AddGarbageEachStep);
    Defend_AddLockEachStep = dInt(DefendAbilities::AddLockEachStep);
    Defend_AddStoneEachStep = dInt(DefendAbilities::AddStoneEachStep);
    Defend_AddStoneHotEachStep = dInt(DefendAbilities::AddStoneHotEachStep);
    Defend_AddBubbleEachStep = dInt(DefendAbilities::AddBubbleEachStep);
    Defend_AddEggClosedEachStep = dInt(DefendAbilities::AddEggClosedEachStep);
    Defend_PickupSameFoodEachStep = dInt(DefendAbilities::PickUpSameFoodEachStep);
    Defend_PickupDishEachStep = dInt(DefendAbilities::PickUpDishEachStep);
    Defend_BlastEachStep = dInt(DefendAbilities::BlastEachStep);
    Defend_LockTargetEachStep = dInt(DefendAbilities::LockTargetEachStep);
    Defend_FillEnergyFoodEachStep = dInt(DefendAbilities::FillEnergyFoodEachStep);
    Defend_DishFoodToStone = dHas(DefendAbilities::DishFoodToStone);
    Defend_DishBlastingToStone = dHas(DefendAbilities::DishBlastingToStone);
    Defend_DishBlastingToBubble = dHas(DefendAbilities::DishBlastingToBubble);
    Defend_CanNotPierceDish = dHas(DefendAbilities::CanNotPierceDish);
    Defend_StickOverflowAddEnergy = dInt(DefendAbilities::StickOverflowAddEnergy);
    Defend_StickAttackTwice = dHas(DefendAbilities::StickAttackTwice);
    Defend_AdditionalStickAttackPower = dInt(DefendAbilities::AdditionalStickAttackPower);
    Defend_StoveMakeGarbageAddEnergy = dInt(DefendAbilities::StoveMakeGarbageAddEnergy);
    Defend_CreateAdditionalDish = dInt(DefendAbilities::CreateDoubleDishAndBomb);
    Defend_DefeatLockTarget = dInt(DefendAbilities::DefeatLockTarget);
    Defend_UpgradeObstacleOrBoss = dInt(DefendAbilities::UpgrageObstacleOrBoss);
    Defend_CreateDishEachStep = AddSat(Defend_CreateDishEachStep, Defend_CreateAdditionalDish);

    ScoreMultiplier = SafeRate(Attack_ScoreMultiplier, Defend_ScoreMultiplier, "ScoreMultiplier");
}

}  // namespace Varnik::Game
