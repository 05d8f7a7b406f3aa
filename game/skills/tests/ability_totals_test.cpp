/*
 * Checks how GamePlayAbility turns the abilities of pets and buff cards into the totals a match
 * plays with. The fixture stores pet definitions whose abilities have chosen values at level 1,
 * and a test hands the resulting cards to CalulateAbility as the attacker's row, the defender's
 * row or the buff cards, then reads the public fields. The first tests work out sums, truncation,
 * rates and rows that build on other rows. The last one runs a table with one entry per field and
 * tries a single pet on both sides.
 */
#include <gtest/gtest.h>

#include <deque>

#include "game/board/GameModes.h"
#include "game/board/tests/GameModeTestSupport.h"
#include "game/skills/GamePlayAbility.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/registry/Cards.h"

using namespace Varnik::Game;
using namespace Varnik::GameModes;
using namespace Varnik::Model;
using namespace VarnikGameTest;
using VarnikModelTest::Store;

namespace {

// Pet definitions whose ability values are the given numbers at level 1.
class AbilityTotals : public GameModeTest {
protected:
    void SetUp() override {
        GameModeTest::SetUp();
        TazenGameConfig::Default(nullptr);
        auto config = std::make_shared<TazenGameConfig>();
        // This key must match the "N" under which the level-up table is stored below.
        config->CardLevelUpNormal = Tessil::String("N");
        auto table = std::make_shared<CardLevelUpInfo>();
        table->Rare = RareValue::Normal;
        // One entry is enough, since the cards made here are all of level 1.
        table->LevelUps.push_back(std::make_shared<CardLevelUpItem>());
        Store({{"Game", {config}}, {"N", {table}}});
        Mode = std::make_shared<GameModeLevel>(Tessil::String("L1"), 1);
    }
    // The default config is global, so it is dropped here to keep it out of the next test.
    void TearDown() override {
        TazenGameConfig::Default(nullptr);
        GameModeTest::TearDown();
    }

    // A stored curve whose level-1 value is v, under a fresh key.
    Tessil::String Curve(float v) {
        auto curve = std::make_shared<ValueLevelUpInfo>();
        // The curve has a single entry, so it gives a value for level 1 and for no higher level.
        curve->LevelUps = {v};
        // Curves and pets draw numbers from one counter, so no key is used twice in a test. A
        // first pet with two abilities and no score rate takes curve1, curve2 and pet3.
        const std::string key = "curve" + std::to_string(++_keys);
        _rows.push_back(key);
        Store({{_rows.back().c_str(), {curve}}});
        return Tessil::String(key);
    }

    // One attack ability to give a pet. Static is true unless stated; false makes an active entry,
    // which counts from a buff card but not from a pet in the row.
    struct A {
        AttackAbilities Ability;
        float Value;
        bool Static = true;
    };
    // The same for a defence ability. The two are separate types because the ability enums differ,
    // while PetWith handles both in the same way.
    struct D {
        DefendAbilities Ability;
        float Value;
        bool Static = true;
    };

    // Stores a definition and returns a card for it. Each value becomes a stored curve and the
    // entry keeps just the curve's key, so the totals are read through the same look-up as stored
    // game data.
    std::shared_ptr<PlayerPetItem> PetWith(std::initializer_list<A> attack, std::initializer_list<D> defend = {},
                                           float scoreRate = 0.0f) {
        auto info = std::make_shared<PetInfo>();
        for (const auto& a : attack) {
            auto e = std::make_shared<AttackAbilityInfo>();
            e->Ability = a.Ability;
            e->LevelUps = Curve(a.Value);
            e->StaticMode = a.Static;
            info->AttackAbilities.push_back(e);
        }
        for (const auto& d : defend) {
            auto e = std::make_shared<DefendAbilityInfo>();
            e->Ability = d.Ability;
            e->LevelUps = Curve(d.Value);
            e->StaticMode = d.Static;
            info->DefendAbilities.push_back(e);
        }
        // Zero means that the pet has no score rate at all, not a rate of zero. Negative values
        // pass and are stored, which the zero-rate test below needs.
        if (scoreRate != 0.0f) info->ScoreRate = Curve(scoreRate);
        const std::string key = "pet" + std::to_string(++_keys);
        _rows.push_back(key);
        Store({{_rows.back().c_str(), {info}}});
        // The card has level 1 because that is the one level the curves have a value for.
        return Pet(_rows.back().c_str(), 1);
    }

    std::shared_ptr<GameModeLevel> Mode;

private:
    int _keys = 0;
    // A deque, because Store is given a pointer into these strings. Adding at the end of a deque
    // leaves the existing strings where they are, while a vector could move them and leave earlier
    // pointers dangling.
    std::deque<std::string> _rows;
};

}  // namespace

// Reads the fields straight after construction, with no call to CalulateAbility, so these values
// come from the constructor and the members' initial values.
TEST_F(AbilityTotals, DefaultsWithoutPetsOrBuffs) {
    GamePlayAbility ability(Mode);
    EXPECT_EQ(ability.GameMode(), Mode);
    EXPECT_EQ(ability.Attack_ScoreRate, 1.0f);
    EXPECT_EQ(ability.Attack_AdditionalPetAttackRate, 1.0f);
    // This 5, the 20 for the steps and the 1 for the defender's dishes come back as base values in
    // the table of the last test. A changed default has to be changed in both places.
    EXPECT_EQ(ability.Attack_StickFoodCount, 5);
    // Compared with the mode's own answer instead of a fixed number, as the length starts from the
    // mode. The table below expects that answer to be 1 for this mode.
    EXPECT_EQ(ability.Attack_DishLength, Mode->AttackerDishLength());
    EXPECT_EQ(ability.Attack_Step, 20);
    EXPECT_EQ(ability.Attack_ScoreMultiplier, 1.0f);
    EXPECT_EQ(ability.Defend_ScoreMultiplier, 1.0f);
    EXPECT_EQ(ability.ScoreMultiplier, 1.0f);
    EXPECT_EQ(ability.Defend_DishLength, 1);
    EXPECT_EQ(ability.Defend_DishPower, 1);
    EXPECT_EQ(ability.Attack_CreateDishEachStep, 0);
    EXPECT_FALSE(ability.Attack_MoveDish);
    EXPECT_EQ(ability.Attack_AttackEachStep, 0.0f);
}

TEST_F(AbilityTotals, IntRowsTruncateTheSingleSum) {
    // Two pets with 1.6 tell the order of the steps apart. Adding first gives 3.2, which truncates
    // to 3; truncating each pet first would give 1 + 1 = 2 and a stick count of 7 instead of 8.
    auto a = PetWith({{AttackAbilities::AddStickLength, 1.6f}, {AttackAbilities::CreateDoubleDish, 1.6f}});
    auto b = PetWith({{AttackAbilities::AddStickLength, 1.6f},
                      {AttackAbilities::CreateDoubleDish, 1.6f},
                      {AttackAbilities::CreateDishEachStep, 1.5f},
                      {AttackAbilities::AttackEachStep, 0.25f},
                      {AttackAbilities::MoveDish, 0.0f},
                      {AttackAbilities::StickMatchBlastDish, 2.0f},
                      {AttackAbilities::AddSteps, 0.0f}});
    GamePlayAbility ability(Mode);
    // Each braced list is one side's row, the attacker's first. The third argument points to the
    // buff cards, and null means that there are none.
    ability.CalulateAbility({a, b}, {}, nullptr, nullptr);
    EXPECT_EQ(ability.Attack_StickFoodCount, 8);        // 5 + trunc(3.2)
    EXPECT_EQ(ability.Attack_CreateAdditionalDish, 3);  // row 28
    // This field builds on Attack_CreateAdditionalDish, so that one must be worked out first: 1
    // from the pet's 1.5, plus the 3 of the line above.
    EXPECT_EQ(ability.Attack_CreateDishEachStep, 4);    // trunc(1.5) + row 28
    EXPECT_EQ(ability.Attack_AttackEachStep, 0.25f);    // a float row keeps its fraction
    // The pet holds MoveDish with the value 0, so the flag depends on the ability being present.
    // AddSteps, also 0, is a sum, and there a zero changes nothing.
    EXPECT_TRUE(ability.Attack_MoveDish);               // has it, whatever its value
    EXPECT_EQ(ability.Attack_Step, 20);                 // a value of 0 adds nothing
    EXPECT_EQ(ability.Attack_StickMatchBlastDish, 0);   // no rule sets it
}

// Some totals are made from others, and some mix both sides, so the order in which CalulateAbility
// fills them matters. The numbers are chosen so that a skipped step shows in the result.
TEST_F(AbilityTotals, RowsThatReadOtherRows) {
    auto mine = PetWith({{AttackAbilities::AdditionalPetAttackRate, 1.0f}, {AttackAbilities::AddSteps, 2.0f}}, {},
                        0.5f);
    auto theirs = PetWith({}, {{DefendAbilities::ReduceStep, 3.0f},
                               {DefendAbilities::CreateDoubleDishAndBomb, 2.0f},
                               {DefendAbilities::CreateDishEachStep, 1.0f},
                               {DefendAbilities::ScoreMultiplier, 1.0f}});
    GamePlayAbility ability(Mode);
    ability.CalulateAbility({mine}, {theirs}, nullptr, nullptr);
    // Rates start at 1 and add the pet's value: 1 + 0.5.
    EXPECT_EQ(ability.Attack_ScoreRate, 1.5f);
    // The ability gives 1 + 1 = 2, which is then divided by the score rate of 1.5. The literal is
    // the float nearest to 4/3, so that the exact comparison holds.
    EXPECT_EQ(ability.Attack_AdditionalPetAttackRate, 1.3333334f);
    EXPECT_EQ(ability.Attack_Step, 19);  // 20 + 2 - 3
    EXPECT_EQ(ability.Defend_CreateAdditionalDish, 2);
    // The ability's 1 plus the 2 additional dishes of the line above, as on the attacker's side.
    EXPECT_EQ(ability.Defend_CreateDishEachStep, 3);
    EXPECT_EQ(ability.Defend_ScoreMultiplier, 2.0f);
    // The attacker's multiplier divided by the defender's. The attacker has no such ability and
    // stays at 1, so the result is 1 / 2.
    EXPECT_EQ(ability.ScoreMultiplier, 0.5f);
}

// Covers the two divisions when the divisor comes out as zero. The total then keeps the undivided
// value, where a float division would give infinity.
TEST_F(AbilityTotals, AZeroRateKeepsTheDividend) {
    // A score rate of -1 cancels the starting 1, which gives the zero divisor for the attack rate.
    // The attacker's own multiplier is 1 + 2 = 3.
    auto mine = PetWith({{AttackAbilities::AdditionalPetAttackRate, 1.0f}, {AttackAbilities::ScoreMultiplier, 2.0f}},
                        {}, -1.0f);
    // Does the same to the defender's multiplier: 1 - 1 = 0.
    auto theirs = PetWith({}, {{DefendAbilities::ScoreMultiplier, -1.0f}});
    GamePlayAbility ability(Mode);
    ability.CalulateAbility({mine}, {theirs}, nullptr, nullptr);
    EXPECT_EQ(ability.Attack_ScoreRate, 0.0f);
    // 1 + 1 = 2, left as it is because the score rate is 0.
    EXPECT_EQ(ability.Attack_AdditionalPetAttackRate, 2.0f);
    EXPECT_EQ(ability.Defend_ScoreMultiplier, 0.0f);
    // The attacker's 3 stays undivided, because the defender's multiplier is 0.
    EXPECT_EQ(ability.ScoreMultiplier, 3.0f);
}

TEST_F(AbilityTotals, BuffCardsCountTheirActiveAbilitiesOnlyWhenGiven) {
    // A buff card's active (non-static) entry counts; the same entry on a pet in the row does not.
    auto card = PetWith({{AttackAbilities::AddStickLength, 2.0f, false}, {AttackAbilities::MoveDish, 1.0f, false}});
    // A card whose key has no stored definition. Placed among the buff cards below, it must add
    // nothing and must not stop the other card from counting.
    auto undefined = Pet("no such pet");
    GamePlayAbility ability(Mode);
    ability.CalulateAbility({card}, {}, nullptr, nullptr);
    // The card lies in the attacker's row here, where its non-static entries are passed over, so
    // the default of 5 stays.
    EXPECT_EQ(ability.Attack_StickFoodCount, 5);
    EXPECT_FALSE(ability.Attack_MoveDish);
    const GamePlayAbility::PetCards buffs{card, undefined};
    // Both rows are empty now, so whatever changes comes from the buff cards: 5 + 2 = 7 for the
    // stick.
    ability.CalulateAbility({}, {}, &buffs, nullptr);
    EXPECT_EQ(ability.Attack_StickFoodCount, 7);
    EXPECT_TRUE(ability.Attack_MoveDish);
}

// Every row that folds one ability, with its side, rule and type: a single
// pet holding that ability at 1.6 on that side moves exactly that row.
TEST_F(AbilityTotals, EachRowFoldsItsAbilityOnItsSide) {
    using A = AttackAbilities;
    using D = DefendAbilities;
    // The three ways a total is formed: Sum adds the values to the base, Rate adds them to 1, and
    // Has is true once a pet holds the ability.
    enum class Rule { Sum, Rate, Has };
    // The field's own type, which decides whether a sum loses its fraction. Read turns every field
    // into a double, so the type has to be stated here.
    enum class Type { Int, Float, Bool };
    // Attack tells which enum Ability belongs to, and My tells which side's row the pet must lie
    // in to count. Listed is the number the enumerator must have. Base is used by Sum rows; for
    // Rate and Has rows it stays at 0 and is not read.
    struct Row {
        const char* Field;
        bool Attack;
        int32_t Ability;
        int32_t Listed;
        bool My;
        Rule How;
        Type Kind;
        int32_t Base;
        double (*Read)(const GamePlayAbility&);
    };
// Attack is found from the first letter of the enum's name as written in the row, so the local
// aliases must keep the names A and D. The lambda captures nothing, which lets it turn into the
// plain function pointer that Read is.
#define ROW(field, enumKind, ability, value, my, how, kind, base)                                             \
    Row{#field, #enumKind[0] == 'A', static_cast<int32_t>(enumKind::ability), value,                          \
        my, Rule::how, Type::kind, base,                                                                \
        [](const GamePlayAbility& a) { return static_cast<double>(a.field); }}
    // To read an entry, take the first: AddStickLength must have the number 5, and a pet holding
    // it at 1.6 in the attacker's row must lift Attack_StickFoodCount from its base of 5 to 6. A
    // new ability field needs its own entry here, or this test does not look at it.
    const Row rows[] = {
        ROW(Attack_StickFoodCount, A, AddStickLength, 5, true, Sum, Int, 5),
        ROW(Attack_DishLength, A, AddDishLength, 3, true, Sum, Int, 1),
        ROW(Attack_AdditionalDishPower, A, AdditionalDishPower, 40, true, Sum, Int, 0),
        ROW(Attack_AdditionalPopPower, A, AdditionalPopPower, 41, true, Sum, Int, 0),
        ROW(Attack_AdditionalStickTouchPower, A, AdditionalStickTouchPower, 39, true, Sum, Int, 0),
        ROW(Attack_AdditionalStickSiblingPopPower, A, AdditionalStickSiblingPopPower, 42, true, Sum, Int, 0),
        ROW(Attack_Step, A, AddSteps, 6, true, Sum, Int, 20),
        ROW(Attack_ScoreMultiplier, A, ScoreMultiplier, 33, true, Rate, Float, 0),
        ROW(Attack_MoveDish, A, MoveDish, 10, true, Has, Bool, 0),
        ROW(Attack_MoveMatchPiece, A, MoveMatchPiece, 11, true, Sum, Int, 0),
        ROW(Attack_BoardMatchPopStick, A, BoardMatchPopStick, 12, true, Has, Bool, 0),
        ROW(Attack_StickMatchPopBoard, A, StickMatchPopBoard, 13, true, Sum, Int, 0),
        ROW(Attack_StickOverflowCleanAll, A, StickOverflowCleanAll, 15, true, Has, Bool, 0),
        ROW(Attack_StickOverflowProtect, A, StickOverflowProtect, 16, true, Has, Bool, 0),
        ROW(Attack_CrossDishBonus, A, CrossDishBonus, 65, true, Has, Bool, 0),
        ROW(Attack_InitialEnergy, A, InitialEnergy, 2, true, Sum, Int, 0),
        ROW(Attack_AdditionalRainbowBonus, A, AdditionalRainbowBonus, 27, true, Sum, Int, 0),
        ROW(Attack_DoubleBonus, A, DoubleBonus, 19, true, Has, Bool, 0),
        ROW(Attack_AddEnergy, A, AddEnergy, 1, true, Sum, Int, 0),
        ROW(Attack_AddEnergyForHigherOne, A, AddEnergyForHigherOne, 8, true, Sum, Int, 0),
        ROW(Attack_AnyFavFoodForEnergy, A, AnyFavFoodForEnergy, 9, true, Has, Bool, 0),
        ROW(Attack_FillEmptyPlace, A, FillEmptyPlace, 20, true, Has, Bool, 0),
        ROW(Attack_DishBlastThough, A, DishBlastThrough, 21, true, Sum, Int, 0),
        ROW(Attack_DishFoodFloating, A, DishFoodFloating, 22, true, Has, Bool, 0),
        ROW(Attack_CreateCrossDish, A, CreateCrossDish, 24, true, Has, Bool, 0),
        ROW(Attack_CreateAdditionalDish, A, CreateDoubleDish, 23, true, Sum, Int, 0),
        ROW(Attack_PopNearDish, A, PopNearDish, 25, true, Has, Bool, 0),
        ROW(Attack_PopObstacleEachStep, A, PopObstacleEachStep, 47, true, Sum, Int, 0),
        ROW(Attack_PopFoodEachStep, A, PopFoodEachStep, 48, true, Sum, Int, 0),
        ROW(Attack_PopTargetEachStep, A, PopTargetEachStep, 49, true, Sum, Int, 0),
        ROW(Attack_FloatFoodEachStep, A, FloatFoodEachStep, 50, true, Sum, Int, 0),
        ROW(Attack_AttackEachStep, A, AttackEachStep, 46, true, Sum, Float, 0),
        ROW(Attack_CreateDishEachStep, A, CreateDishEachStep, 51, true, Sum, Int, 0),
        ROW(Attack_BlastEachStep, A, BlastEachStep, 45, true, Sum, Int, 0),
        ROW(Attack_FillEnergyFoodEachStep, A, FillEnergyFoodEachStep, 44, true, Sum, Int, 0),
        ROW(Attack_DefeatPopTarget, A, DefeatPopTarget, 28, true, Sum, Int, 0),
        ROW(Attack_StickTouchGarbage3x3, A, StickTouchGarbage3x3, 34, true, Has, Bool, 0),
        ROW(Attack_StickTouchSibling, A, StickTouchSibling, 35, true, Sum, Int, 0),
        ROW(Attack_StickTouchGarbageLink, A, StickTouchGarbageLink, 36, true, Has, Bool, 0),
        ROW(Attack_StickTouchByHp, A, StickTouchByHp, 37, true, Has, Bool, 0),
        ROW(Attack_StickTouchObstacleByHp, A, StickTouchObstacleByHp, 38, true, Has, Bool, 0),
        ROW(Attack_StickClearEachStep, A, StickClearEachStep, 52, true, Has, Bool, 0),
        ROW(Attack_StickClearWhenPopped, A, StickClearWhenPopped, 53, true, Has, Bool, 0),
        ROW(Attack_StickPickUpAnywhere, A, StickPickUpAnywhere, 54, true, Has, Bool, 0),
        ROW(Attack_StickAttackTwice, A, StickAttackTwice, 17, true, Has, Bool, 0),
        ROW(Attack_StickDoubleEnergy, A, StickDoubleEnergy, 18, true, Has, Bool, 0),
        ROW(Attack_AutoArrangeSkillFood, A, AutoArrangeSkillFood, 55, true, Has, Bool, 0),
        ROW(Attack_SwapPieceAllArea, A, SwapPieceAllArea, 57, true, Has, Bool, 0),
        ROW(Attack_SkipObstacle, A, SkipObstacle, 56, true, Has, Bool, 0),
        ROW(Defend_DishLength, D, AddDishLength, 3, false, Sum, Int, 1),
        ROW(Defend_DishPower, D, AddDishPower, 9, false, Sum, Int, 1),
        ROW(Defend_NoComboPopAddStone, D, NoComboPopAddStone, 7, false, Sum, Int, 0),
        ROW(Defend_ScoreMultiplier, D, ScoreMultiplier, 31, false, Rate, Float, 0),
        ROW(Defend_StickOverflowGarbage, D, StickOverflowGarbage, 25, false, Has, Bool, 0),
        ROW(Defend_CannotPop2StackIce, D, CannotPop2StackIce, 12, false, Has, Bool, 0),
        ROW(Defend_MakeLockIfNoMatch, D, MakeLockIfNoMatch, 8, false, Sum, Int, 0),
        ROW(Defend_InitialEnergy, D, InitialEnergy, 2, false, Sum, Int, 0),
        ROW(Defend_AddEnergy, D, AddEnergy, 1, false, Sum, Int, 0),
        ROW(Defend_AddEnergyForHigherOne, D, AddEnergyForHigherOne, 10, false, Sum, Int, 0),
        ROW(Defend_AnyFavFoodForEnergy, D, AnyFavFoodForEnergy, 11, false, Has, Bool, 0),
        ROW(Defend_DishFoodToStoneEachStep, D, DishFoodToStoneEachStep, 47, false, Sum, Int, 0),
        ROW(Defend_DishFoodToStoneHotEachStep, D, DishFoodToStoneHotEachStep, 48, false, Sum, Int, 0),
        ROW(Defend_DishFoodToEggClosedEachStep, D, DishFoodToEggClosedEachStep, 49, false, Sum, Int, 0),
        ROW(Defend_DishFoodToGarbageEachStep, D, DishFoodToGarbageEachStep, 51, false, Sum, Int, 0),
        ROW(Defend_DishFoodToBubbleEachStep, D, DishFoodToBubbleEachStep, 50, false, Sum, Int, 0),
        ROW(Defend_CreateCrossDish, D, CreateCrossDish, 28, false, Has, Bool, 0),
        ROW(Defend_CreateDishEachStep, D, CreateDishEachStep, 45, false, Sum, Int, 0),
        ROW(Defend_AddGarbageEachStep, D, AddGarbageEachStep, 37, false, Sum, Int, 0),
        ROW(Defend_AddLockEachStep, D, AddLockEachStep, 38, false, Sum, Int, 0),
        ROW(Defend_AddStoneEachStep, D, AddStoneEachStep, 39, false, Sum, Int, 0),
        ROW(Defend_AddStoneHotEachStep, D, AddStoneHotEachStep, 40, false, Sum, Int, 0),
        ROW(Defend_AddBubbleEachStep, D, AddBubbleEachStep, 41, false, Sum, Int, 0),
        ROW(Defend_AddEggClosedEachStep, D, AddEggClosedEachStep, 42, false, Sum, Int, 0),
        ROW(Defend_PickupSameFoodEachStep, D, PickUpSameFoodEachStep, 43, false, Sum, Int, 0),
        ROW(Defend_PickupDishEachStep, D, PickUpDishEachStep, 44, false, Sum, Int, 0),
        ROW(Defend_BlastEachStep, D, BlastEachStep, 35, false, Sum, Int, 0),
        ROW(Defend_LockTargetEachStep, D, LockTargetEachStep, 46, false, Sum, Int, 0),
        ROW(Defend_FillEnergyFoodEachStep, D, FillEnergyFoodEachStep, 36, false, Sum, Int, 0),
        ROW(Defend_DishFoodToStone, D, DishFoodToStone, 30, false, Has, Bool, 0),
        ROW(Defend_DishBlastingToStone, D, DishBlastingToStone, 62, false, Has, Bool, 0),
        ROW(Defend_DishBlastingToBubble, D, DishBlastingToBubble, 63, false, Has, Bool, 0),
        ROW(Defend_CanNotPierceDish, D, CanNotPierceDish, 61, false, Has, Bool, 0),
        ROW(Defend_StickOverflowAddEnergy, D, StickOverflowAddEnergy, 24, false, Sum, Int, 0),
        ROW(Defend_StickAttackTwice, D, StickAttackTwice, 56, false, Has, Bool, 0),
        ROW(Defend_AdditionalStickAttackPower, D, AdditionalStickAttackPower, 57, false, Sum, Int, 0),
        ROW(Defend_StoveMakeGarbageAddEnergy, D, StoveMakeGarbageAddEnergy, 26, false, Sum, Int, 0),
        ROW(Defend_CreateAdditionalDish, D, CreateDoubleDishAndBomb, 13, false, Sum, Int, 0),
        ROW(Defend_DefeatLockTarget, D, DefeatLockTarget, 14, false, Sum, Int, 0),
        ROW(Defend_UpgradeObstacleOrBoss, D, UpgrageObstacleOrBoss, 59, false, Sum, Int, 0),
    };
#undef ROW
    for (const auto& row : rows) {
        // Adds the field's name to any failure below, as all the entries share the same check
        // lines.
        SCOPED_TRACE(row.Field);
        // Pins the enumerator to the number written in the table. A value inserted in the middle
        // of the enum would shift the later ones and fail here.
        EXPECT_EQ(row.Ability, row.Listed);
        // 1.6 separates truncating from rounding: an int total must rise by 1, while rounding
        // would raise it by 2. The number goes back to the enum that Attack names, so equal
        // numbers in the two enums are not mixed up.
        auto pet = row.Attack ? PetWith({{static_cast<AttackAbilities>(row.Ability), 1.6f}})
                              : PetWith({}, {{static_cast<DefendAbilities>(row.Ability), 1.6f}});
        // A new object for each entry, so nothing is carried over from the field tested before.
        GamePlayAbility ability(Mode);
        const GamePlayAbility::PetCards none;
        const GamePlayAbility::PetCards one{pet};
        // On the other side the pet moves nothing.
        ability.CalulateAbility(row.My ? none : one, row.My ? one : none, nullptr, nullptr);
        // Read after the pet lay in the wrong row, this is what the field holds when its ability
        // does not count.
        const double untouched = row.Read(ability);
        // The same object is worked out again with the two rows exchanged, so the difference
        // between the readings comes from the pet's side alone.
        ability.CalulateAbility(row.My ? one : none, row.My ? none : one, nullptr, nullptr);
        const double value = row.Read(ability);
        switch (row.How) {
            case Rule::Has: EXPECT_EQ(row.Kind, Type::Bool); EXPECT_EQ(value, 1.0); EXPECT_EQ(untouched, 0.0); break;
            case Rule::Rate:
                EXPECT_EQ(row.Kind, Type::Float);
                // 1 + 1.6. The comparison allows for float rounding, since 1.6 has no exact binary
                // form.
                EXPECT_FLOAT_EQ(static_cast<float>(value), 2.6f);
                EXPECT_EQ(untouched, 1.0);
                break;
            case Rule::Sum:
                if (row.Kind == Type::Int) {
                    // The base plus the truncated 1.6: Attack_Step goes from 20 to 21, and a field
                    // with base 0 goes to 1.
                    EXPECT_EQ(value, row.Base + 1);
                } else {
                    // Float sums keep the fraction and start from 0, so the pet's value comes
                    // through as it is.
                    EXPECT_FLOAT_EQ(static_cast<float>(value), 1.6f);
                }
                if (std::string(row.Field) != "Attack_Step") {
                    EXPECT_EQ(untouched, row.Kind == Type::Int ? row.Base : 0);
                }
                break;
        }
    }
}
