/*
 * Holds the ability totals of both sides as public fields, so readers pay no lookup per access.
 * The constructor fills them for a game without pets or buffs, and CalulateAbility replaces them
 * all once the cards are known. Between those calls nothing here updates itself, so a change of
 * cards, level or mode shows up only after another CalulateAbility.
 */
#pragma once
// The passive abilities in force in the current game: what my pets and buffs
// add to the attack and what the defender's add to the defence, folded into
// plain fields the board, the stick, the pieces and the skills read directly.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/player/PlayerPetItem.h"

namespace Varnik::GameModes {
// A forward declaration is enough here, since the class only holds and passes shared pointers to
// the mode.
class TazenGameMode;
}

namespace Varnik::Game {

class GamePlayAbility {
public:
    using PetCards = std::vector<std::shared_ptr<Model::PlayerPetItem>>;

    // Computes the totals with no pets and no buffs.
    explicit GamePlayAbility(std::shared_ptr<GameModes::TazenGameMode> gameMode);

    // Recomputes every field in declaration order; null buff lists count no buffs.
    void CalulateAbility(const PetCards& myPets, const PetCards& defenderPets, const PetCards* myBuffs,
                         const PetCards* defenderBuffs);

    // Returns a reference to the member, so a caller that needs the old mode after the setter runs
    // must take its own copy of the pointer.
    const std::shared_ptr<GameModes::TazenGameMode>& GameMode() const noexcept { return _gameMode; }
    // Swaps the mode without recalculating: the step limit and dish length keep the values of the
    // earlier mode until CalulateAbility runs.
    void GameMode(std::shared_ptr<GameModes::TazenGameMode> mode) { _gameMode = std::move(mode); }

    float Attack_ScoreRate = 1.0f;
    // One plus the summed bonus, already divided by Attack_ScoreRate.
    float Attack_AdditionalPetAttackRate = 1.0f;
    // The base of 5 is repeated in CalulateAbility, so both places have to change together.
    int32_t Attack_StickFoodCount = 5;
    int32_t Attack_DishLength = 1;
    int32_t Attack_AdditionalDishPower = 0;
    int32_t Attack_AdditionalPopPower = 0;
    int32_t Attack_AdditionalStickTouchPower = 0;
    int32_t Attack_AdditionalStickSiblingPopPower = 0;
    // Stays 0 only until the constructor's calculation, which puts in the level's step limit
    // adjusted by both sides' abilities.
    int32_t Attack_Step = 0;
    // The attacker's factor alone, with the 1 already included; ScoreMultiplier is the one that
    // also weighs in the defence.
    float Attack_ScoreMultiplier = 1.0f;
    bool Attack_MoveDish = false;
    int32_t Attack_MoveMatchPiece = 0;
    bool Attack_BoardMatchPopStick = false;
    int32_t Attack_StickMatchPopBoard = 0;
    bool Attack_StickOverflowCleanAll = false;
    bool Attack_StickOverflowProtect = false;
    bool Attack_CrossDishBonus = false;
    int32_t Attack_InitialEnergy = 0;
    int32_t Attack_AdditionalRainbowBonus = 0;
    bool Attack_DoubleBonus = false;
    int32_t Attack_AddEnergy = 0;
    int32_t Attack_AddEnergyForHigherOne = 0;
    bool Attack_AnyFavFoodForEnergy = false;
    bool Attack_FillEmptyPlace = false;
    int32_t Attack_DishBlastThough = 0;
    bool Attack_DishFoodFloating = false;
    bool Attack_CreateCrossDish = false;
    // Already included in Attack_CreateDishEachStep, so adding the two together would count these
    // dishes twice.
    int32_t Attack_CreateAdditionalDish = 0;
    bool Attack_PopNearDish = false;
    int32_t Attack_PopObstacleEachStep = 0;
    int32_t Attack_PopFoodEachStep = 0;
    int32_t Attack_PopTargetEachStep = 0;
    int32_t Attack_FloatFoodEachStep = 0;
    // A raw sum that keeps its fraction, unlike the integer totals, and has no 1 added, unlike the
    // rates.
    float Attack_AttackEachStep = 0.0f;
    int32_t Attack_CreateDishEachStep = 0;
    int32_t Attack_BlastEachStep = 0;
    int32_t Attack_FillEnergyFoodEachStep = 0;
    int32_t Attack_DefeatPopTarget = 0;
    // No rule sets it: the stick's popper after a match and recorded games rely on 0.
    int32_t Attack_StickMatchBlastDish = 0;
    bool Attack_StickTouchGarbage3x3 = false;
    int32_t Attack_StickTouchSibling = 0;
    bool Attack_StickTouchGarbageLink = false;
    bool Attack_StickTouchByHp = false;
    bool Attack_StickTouchObstacleByHp = false;
    bool Attack_StickClearEachStep = false;
    bool Attack_StickClearWhenPopped = false;
    bool Attack_StickPickUpAnywhere = false;
    bool Attack_StickAttackTwice = false;
    bool Attack_StickDoubleEnergy = false;
    bool Attack_AutoArrangeSkillFood = false;
    bool Attack_SwapPieceAllArea = false;
    bool Attack_SkipObstacle = false;
    int32_t Defend_DishLength = 1;
    // Starts from 1 before any bonus, so an AddDishPower sum of 2 gives 3.
    int32_t Defend_DishPower = 1;
    int32_t Defend_NoComboPopAddStone = 0;
    float Defend_ScoreMultiplier = 1.0f;
    bool Defend_StickOverflowGarbage = false;
    bool Defend_CannotPop2StackIce = false;
    int32_t Defend_MakeLockIfNoMatch = 0;
    int32_t Defend_InitialEnergy = 0;
    int32_t Defend_AddEnergy = 0;
    int32_t Defend_AddEnergyForHigherOne = 0;
    bool Defend_AnyFavFoodForEnergy = false;
    int32_t Defend_DishFoodToStoneEachStep = 0;
    int32_t Defend_DishFoodToStoneHotEachStep = 0;
    int32_t Defend_DishFoodToEggClosedEachStep = 0;
    int32_t Defend_DishFoodToGarbageEachStep = 0;
    int32_t Defend_DishFoodToBubbleEachStep = 0;
    bool Defend_CreateCrossDish = false;
    // Includes Defend_CreateAdditionalDish once the calculation is done.
    int32_t Defend_CreateDishEachStep = 0;
    int32_t Defend_AddGarbageEachStep = 0;
    int32_t Defend_AddLockEachStep = 0;
    int32_t Defend_AddStoneEachStep = 0;
    int32_t Defend_AddStoneHotEachStep = 0;
    int32_t Defend_AddBubbleEachStep = 0;
    int32_t Defend_AddEggClosedEachStep = 0;
    int32_t Defend_PickupSameFoodEachStep = 0;
    int32_t Defend_PickupDishEachStep = 0;
    int32_t Defend_BlastEachStep = 0;
    int32_t Defend_LockTargetEachStep = 0;
    int32_t Defend_FillEnergyFoodEachStep = 0;
    bool Defend_DishFoodToStone = false;
    bool Defend_DishBlastingToStone = false;
    bool Defend_DishBlastingToBubble = false;
    bool Defend_CanNotPierceDish = false;
    int32_t Defend_StickOverflowAddEnergy = 0;
    bool Defend_StickAttackTwice = false;
    int32_t Defend_AdditionalStickAttackPower = 0;
    int32_t Defend_StoveMakeGarbageAddEnergy = 0;
    int32_t Defend_CreateAdditionalDish = 0;
    int32_t Defend_DefeatLockTarget = 0;
    int32_t Defend_UpgradeObstacleOrBoss = 0;
    // Attack_ScoreMultiplier over Defend_ScoreMultiplier: above 1 the attacker's bonus outweighs
    // the defender's, and a larger positive defence factor lowers it.
    float ScoreMultiplier = 1.0f;

private:
    // Shared ownership keeps the mode alive as long as this object holds it. The setter accepts
    // null, but CalulateAbility then throws.
    std::shared_ptr<GameModes::TazenGameMode> _gameMode;
};

}  // namespace Varnik::Game
