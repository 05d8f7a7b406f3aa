/*
 * Gives the game definitions their enumerations, each declared through a macro that takes the
 * members as one list. The spelling of a member is part of the stored data, so a renamed member no
 * longer matches text written under its old name. Its position sets its number, so a member
 * inserted in the middle renumbers those behind it. The static_asserts after several longer lists
 * stop the build when a pinned member moves. A zero value means None in some enums and a real
 * choice in others, such as EnergyBall in PetFoodType or GoldCat in GameSystemEnum.
 */
#pragma once
// Enums of the game definitions, stored and sent by member name. Every one is
// numbered 0, 1, 2 ... in declaration order, so the first member is 0.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "model/registry/ModelBase.h"

namespace Varnik::Model {

// How runs matched on a stick pop: at once, by the player, or by the player
// ending the step.
TESSIL_ENUM(StickMatchPopMode, Normal, ManualPop, ManualOnePop)

// One upgrade step of a pet's skill: raises the named value by one (Energy
// lowers the energy needed), None changes nothing.
TESSIL_ENUM(SkillUpgradeTypes, None, Energy, Value, Power, Duration, Attack, GroupAttack, Multiple, StickLength)

TESSIL_ENUM(AttackSkillTypes, None, CreateBuff, CreateWeapon, PickupFoodForEnergy, UseLastSkill, Blast, BlastCurrent,
            Attack, AttackAll, BlastAll, BlastPenetrate, BlastFullPenetrate, DishToTop, DishBesideTarget,
            FillEmptyPlace, FoodFloating, SameFoodFloating, FoodFloatingUpper, ClearStick, CreateDishLine,
            CreateDishCross, CreateDishDonutLine, CreateDishDonutCross, CreateRainbow, CreateBomb, CreateDonut,
            CreateDonutOnDish, CreateBombRobot, Pop3x3, Pop3x3Upper, PopButtomRow, PopFood, PopFoodBesideTarget,
            PopFoodLine3, PopFoodLine3Hori, PopFoodLine3Vert, PopFoodLine3VertButtom, PopFoodCross5,
            PopFoodOnDefendArea, PopFoodOnDefendAreaUp, PopFoodExpandArea, PopFoodExpandAreaCross,
            PopFoodExpandArea3x3, PopSide, PopStickFirstAndBoard, PopStickFirstAndBoardWithBlast, PopTarget,
            PopTargetButtomUp, PopTargetOnDefendArea, PopThick, PopTopRow, PopObstacle, PopGarbageAndDownTarget,
            ReplaceSameFood, Shuffle, StickFoodBack, StickFoodAttack, StickFoodAttackTarget, UpgradeLineDish,
            AbsorbSameFoodToStick, AbsorbAllFoodToEnergy, Heal)
static_assert(static_cast<int32_t>(AttackSkillTypes::Heal) == 61);

// A separate list from AttackSkillTypes, although many names occur in both. The shared names carry
// different numbers: Blast is 5 there and 1 here, Heal is 61 there and 55 here. A number cast from
// one enum to the other therefore picks a different skill: 5 is Blast there but Shuffle here. Go
// by the member name instead, and allow for names that only one list has, such as FreezeFood here.
// The check after the list pins the last member, so adding or removing one ahead of it fails the
// build, while swapping two ahead of it does not.
TESSIL_ENUM(DefendSkillTypes, None, Blast, CreateBuff, CreateWeapon, PickupFoodForEnergy, Shuffle, UseLastSkill,
            CreateGarbage, CreateGarbageBottom, CreateStone, CreateStoneHot, CreateBubble, CreateGarbageBomb,
            CreateTianGou, CreateDishStone, CreateDishGarbage, CreateDishStoneHotLine, CreateDishStoneHotCross,
            CreateDishBubble, CreateEggClosedOnDish, CreateStoneOnDish, CreateGarbageOnDish, CreateBubbleOnDish,
            CreateStoneHotOnDish, CreateStove, CreateIce, CreateBombRobot, FreezeFood, Lock, LockVertLine3,
            LockVertLine3Buttom, LockCross5, LockOnAttackArea, LockOnBoundary, LockOnBoundaryCross, LockUpper,
            LockTarget, LockTargetOnAttackArea, LockTargetButtomUp, LockSide, LockThick, MakeFoodSmall,
            ForcePushFoodToStick, PickUpFood, CreateEggClosed, CreateEggOpened, DishToBottom, RemoveDish,
            RemoveLineDish, RemoveCrossDish, RemoveAllDish, RemoveAllLineDish, RemoveAllCrossDish, DownGradeDish,
            BlastAllOneLenghWithBubble, Heal, AbsorbAllFoodToEnergy)
static_assert(static_cast<int32_t>(DefendSkillTypes::AbsorbAllFoodToEnergy) == 56);

// EachStep_ and NoUse_ travel as "__EachStep" and "__NoUse"; neither has an effect.
TESSIL_ENUM_RENAMED(AttackAbilities, (std::initializer_list<std::pair<std::string_view, std::string_view>>{
                                         {"EachStep_", "__EachStep"}, {"NoUse_", "__NoUse"}}),
                    None, AddEnergy, InitialEnergy, AddDishLength, Taunt, AddStickLength, AddSteps, AddGoldRate,
                    AddEnergyForHigherOne, AnyFavFoodForEnergy, MoveDish, MoveMatchPiece, BoardMatchPopStick,
                    StickMatchPopBoard, StickMatchBlastDish, StickOverflowCleanAll, StickOverflowProtect,
                    StickAttackTwice, StickDoubleEnergy, DoubleBonus, FillEmptyPlace, DishBlastThrough,
                    DishFoodFloating, CreateDoubleDish, CreateCrossDish, PopNearDish, AdditionalPetAttackRate,
                    AdditionalRainbowBonus, DefeatPopTarget, DefeatedDishLength, DefeatedFoodCount,
                    DefeatedAddEnergy, DamagedAddEnergy, ScoreMultiplier, StickTouchGarbage3x3, StickTouchSibling,
                    StickTouchGarbageLink, StickTouchByHp, StickTouchObstacleByHp, AdditionalStickTouchPower,
                    AdditionalDishPower, AdditionalPopPower, AdditionalStickSiblingPopPower, EachStep_,
                    FillEnergyFoodEachStep, BlastEachStep, AttackEachStep, PopObstacleEachStep, PopFoodEachStep,
                    PopTargetEachStep, FloatFoodEachStep, CreateDishEachStep, StickClearEachStep,
                    StickClearWhenPopped, StickPickUpAnywhere, AutoArrangeSkillFood, SkipObstacle, SwapPieceAllArea,
                    SkillCastCreateShield, SkillCastAttack, SkillCastFillCard1, SkillCastFillCardAll, CounterAttack,
                    NoOpponentAttackTarget, NoUse_, CrossDishBonus)
static_assert(static_cast<int32_t>(AttackAbilities::EachStep_) == 43);
// Pins the end of the list as the check above pins its middle. If only this one fails, the change
// lies behind EachStep_, among numbers 44 to 65. NoUse_ has to keep its place at 64 although it
// has no effect: without it CrossDishBonus would slide down to 64. A member appended after
// CrossDishBonus moves no number and passes both checks, so the pin should then move to the new
// last member.
static_assert(static_cast<int32_t>(AttackAbilities::CrossDishBonus) == 65);

// C++ reserves names with two underscores in a row, so the members are written EachStep_ and
// NoUse_ and the pairs supply the outside text, C++ name first. A pair has to repeat the member's
// spelling exactly, since RenameEnumMembers compares whole names and throws when the matches do
// not add up to the number of pairs. The numbers agree with AttackAbilities only from None to
// Taunt, 0 to 4. From 5 on they part: 5 is AddStickLength there and AdditionalHp here, and
// StickAttackTwice is 17 there and 56 here.
TESSIL_ENUM_RENAMED(DefendAbilities, (std::initializer_list<std::pair<std::string_view, std::string_view>>{
                                         {"EachStep_", "__EachStep"}, {"NoUse_", "__NoUse"}}),
                    None, AddEnergy, InitialEnergy, AddDishLength, Taunt, AdditionalHp, ReduceStep,
                    NoComboPopAddStone, MakeLockIfNoMatch, AddDishPower, AddEnergyForHigherOne, AnyFavFoodForEnergy,
                    CannotPop2StackIce, CreateDoubleDishAndBomb, DefeatLockTarget, DefeatedLockTarget,
                    DefeatedMakeGarbage, DefeatedMakeGarbageBottom, DefeatedAddEnergy, DefeatedMakeGarbageBomb,
                    DefeatedMakeBubble, DamagedLockTarget, DamagedMakeGarbage, DamagedAddEnergy,
                    StickOverflowAddEnergy, StickOverflowGarbage, StoveMakeGarbageAddEnergy, CreateAdditionDishOrBomb,
                    CreateCrossDish, ProtectGold, DishFoodToStone, ScoreMultiplier, StickTouchPower,
                    StickTouchSibling, EachStep_, BlastEachStep, FillEnergyFoodEachStep, AddGarbageEachStep,
                    AddLockEachStep, AddStoneEachStep, AddStoneHotEachStep, AddBubbleEachStep, AddEggClosedEachStep,
                    PickUpSameFoodEachStep, PickUpDishEachStep, CreateDishEachStep, LockTargetEachStep,
                    DishFoodToStoneEachStep, DishFoodToStoneHotEachStep, DishFoodToEggClosedEachStep,
                    DishFoodToBubbleEachStep, DishFoodToGarbageEachStep, SkillCastCreateShield, SkillCastAttack,
                    SkillCastFillCard1, SkillCastFillCardAll, StickAttackTwice, AdditionalStickAttackPower,
                    CounterAttack, UpgrageObstacleOrBoss, NoUse_, CanNotPierceDish, DishBlastingToStone,
                    DishBlastingToBubble, AvoidDirectAttack)
static_assert(static_cast<int32_t>(DefendAbilities::EachStep_) == 34);
// The last member is 64, thirty places behind EachStep_ at 34, so the two checks cover the stretch
// before and the stretch after that member. NoUse_ holds number 60 and keeps the four members
// behind it at 61 to 64. Members that trade places between two pinned ones keep both checks true,
// so a reordering has to be compared by eye.
static_assert(static_cast<int32_t>(DefendAbilities::AvoidDirectAttack) == 64);

// The grade of a value curve; SS is the best, None no grade.
TESSIL_ENUM(ValueLevelQuality, None, SS, S, A, B, C, D, E)

TESSIL_ENUM(SkillIcons, None, Pop, PopTarget, Food, SameFood, SmallFood, Match, Dish, DishLength, DoubleDish, DishDonut,
            DishGarbage, DishStoneHot, DishEggClosed, Blast, Move, Stick, Floating, FloatingDish, Energy, EnergyGreen,
            Lock, LockTarget, Shffle, DuplicateSkill, Bomb, Donut, Rainbow, BombGarbage, Bubble, Ice, Stove, Garbage,
            Egg, EggClosed, Stone, StoneHot, TianGou, Score, Attack, Shield, MultipleAttack, RobotBlue, RobotRed,
            Sibling, Heart)
static_assert(static_cast<int32_t>(SkillIcons::Heart) == 45);

// The two sides of a match: the player's own (the attacker) and the opposing one.
TESSIL_ENUM(PlayerSides, MySide, DefenderSide)

// The player's two teams outside a match.
TESSIL_ENUM(BattleSides, Attack, Defend)

TESSIL_ENUM(DamageModes, None, First1, First2, First3, Last1, Last2, Last3, All)

// Any likes every food.
TESSIL_ENUM(PetFoodType, EnergyBall, MeetBall, Sushi, Sausage, Vegetable, Crab, Gel, Any)

TESSIL_ENUM(AreaModes, All, Attack, AttackAndBesides, AttackThenDefend, Defend, DefendThenTop, AttackThenTop)

TESSIL_ENUM(SkillOpenAreaMode, None, One, Sibling4, Sibling8)

// Neutral fits every deck.
TESSIL_ENUM(CardProfession, Neutral, Cooking, Warrior, Energy, Spell, Potion)

TESSIL_ENUM(PieceFindOptions, None, FoodAll, Defender, FoodUp7, FoodUp5, FoodUp4, FoodBottom, FoodOnDefendAreaBoundary,
            FoodOnAttackAreaBoundary, Target, TargetNotLocked, TargetUp7, BesideTarget, EnergyPiece, Dish, LineDish,
            CrossDish, FixedPosition)

TESSIL_ENUM(CharacterAbilities, FoodCount6, DishLength2, DishFloating, StickMakeDish, StickMakeRainbow, StickTouch,
            StickSiblingPop, EnergyEachStep, Energy2EachStep, CastSkillAddHalfShield, Match45AddShield,
            Match6AddShield, Match45AddEnergy, Match6AddEnergy, AddStepShieldEachStep, EnergyBallStorage,
            Match45DrawCard, Match6DrawCard, FillEnergyFoodEachStep, Match45AddHp, Match6AddHp, AddHpEachStep,
            ClearObstacleEachStep)
static_assert(static_cast<int32_t>(CharacterAbilities::ClearObstacleEachStep) == 22);

// The switch a GameSystemConfig record speaks about. There is no None member, so a record left at
// its defaults names GoldCat, with IsEnable false. The member name also ends the key of its
// display text, as in "Model.ktype|GameSystemEnum.RingCat", so a renamed member needs its text
// record stored under the new key as well; otherwise GetTextInfoByEnumValue looks for a key that
// has no record.
TESSIL_ENUM(GameSystemEnum, GoldCat, RingCat, ChallengeCat, ProtectCat, PetStrengthen, ChallengeMode, ShopCard,
            ShopStrengthen)

TESSIL_ENUM(RewardTypes, None, FirstTime, Challenge, Star3, Cat, Chest, Hotpot)

// N, R, SR and SSR in the names of caches and fields.
TESSIL_ENUM(RareValue, Normal, Rare, Epic, Legend)

TESSIL_ENUM(ChestQuality, Quality1, Quality2, Quality3, Quality4, Quality5, Ring, Gold, Vitality, Diamond)

TESSIL_ENUM(ChestTypes, None, Timer, Challenge, GoldBuying, Ring, Level)

TESSIL_ENUM(MagicItemTypes, ClearStick, ClearOne, ClearKind, AddStep, AllPieceRandom, ClearCross)

TESSIL_ENUM(CurrencyTypes, None, Experience, Vitality, Gold, Diamond, Star, Ring, Rank)

// Why a piece is popped; Any matches every pop.
TESSIL_ENUM(PopIntent, Any, Normal, Attack, Sibling, MatchInStick, MatchInBoard, Blast, StickTouch, Bomb, Replace,
            Skill)

// Why a dish or rainbow is made; Any matches every make.
TESSIL_ENUM(MakeIntent, Any, Normal, MatchInStick, MatchInBoard, Skill)

}  // namespace Varnik::Model
