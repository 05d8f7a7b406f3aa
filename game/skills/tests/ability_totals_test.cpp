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
        config->CardLevelUpNormal = Tessil::String("N");
        auto table = std::make_shared<CardLevelUpInfo>();
        table->Rare = RareValue::Normal;
        table->LevelUps.push_back(std::make_shared<CardLevelUpItem>());
        Store({{"Game", {config}}, {"N", {table}}});
        Mode = std::make_shared<GameModeLevel>(Tessil::String("L1"), 1);
    }
    void TearDown() override {
        TazenGameConfig::Default(nullptr);
        GameModeTest::TearDown();
    }

    // A stored curve whose level-1 value is v, under a fresh key.
    Tessil::String Curve(float v) {
        auto curve = std::make_shared<ValueLevelUpInfo>();
        curve->LevelUps = {v};
        const std::string key = "curve" + std::to_string(++_keys);
        _rows.push_back(key);
        Store({{_rows.back().c_str(), {curve}}});
        return Tessil::String(key);
    }

    struct A {
        AttackAbilities Ability;
        float Value;
        bool Static = true;
    };
    struct D {
        DefendAbilities Ability;
        float Value;
        bool Static = true;
    };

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
        if (scoreRate != 0.0f) info->ScoreRate = Curve(scoreRate);
        const std::string key = "pet" + std::to_string(++_keys);
        _rows.push_back(key);
        Store({{_rows.back().c_str(), {info}}});
        return Pet(_rows.back().c_str(), 1);
    }

    std::shared_ptr<GameModeLevel> Mode;

private:
    int _keys = 0;
    std::deque<std::string> _rows;
};

}  // namespace

TEST_F(AbilityTotals, DefaultsWithoutPetsOrBuffs) {
    GamePlayAbility ability(Mode);
    EXPECT_EQ(ability.GameMode(), Mode);
    EXPECT_EQ(ability.Attack_ScoreRate, 1.0f);
    EXPECT_EQ(ability.Attack_AdditionalPetAttackRate, 1.0f);
    EXPECT_EQ(ability.Attack_StickFoodCount, 5);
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
    auto a = PetWith({{AttackAbilities::AddStickLength, 1.6f}, {AttackAbilities::CreateDoubleDish, 1.6f}});
    auto b = PetWith({{AttackAbilities::AddStickLength, 1.6f},
                      {AttackAbilities::CreateDoubleDish, 1.6f},
                      {AttackAbilities::CreateDishEachStep, 1.5f},
                      {AttackAbilities::AttackEachStep, 0.25f},
                      {AttackAbilities::MoveDish, 0.0f},
                      {AttackAbilities::StickMatchBlastDish, 2.0f},
                      {AttackAbilities::AddSteps, 0.0f}});
    GamePlayAbility ability(Mode);
    ability.CalulateAbility({a, b}, {}, nullptr, nullptr);
    EXPECT_EQ(ability.Attack_StickFoodCount, 8);        // 5 + trunc(3.2)
    EXPECT_EQ(ability.Attack_CreateAdditionalDish, 3);  // row 28
    EXPECT_EQ(ability.Attack_CreateDishEachStep, 4);    // trunc(1.5) + row 28
    EXPECT_EQ(ability.Attack_AttackEachStep, 0.25f);    // a float row keeps its fraction
    EXPECT_TRUE(ability.Attack_MoveDish);               // has it, whatever its value
    EXPECT_EQ(ability.Attack_Step, 20);                 // a value of 0 adds nothing
    EXPECT_EQ(ability.Attack_StickMatchBlastDish, 0);   // no rule sets it
}

TEST_F(AbilityTotals, RowsThatReadOtherRows) {
    auto mine = PetWith({{AttackAbilities::AdditionalPetAttackRate, 1.0f}, {AttackAbilities::AddSteps, 2.0f}}, {},
                        0.5f);
    auto theirs = PetWith({}, {{DefendAbilities::ReduceStep, 3.0f},
                               {DefendAbilities::CreateDoubleDishAndBomb, 2.0f},
                               {DefendAbilities::CreateDishEachStep, 1.0f},
                               {DefendAbilities::ScoreMultiplier, 1.0f}});
    GamePlayAbility ability(Mode);
    ability.CalulateAbility({mine}, {theirs}, nullptr, nullptr);
    EXPECT_EQ(ability.Attack_ScoreRate, 1.5f);
    EXPECT_EQ(ability.Attack_AdditionalPetAttackRate, 1.3333334f);
    EXPECT_EQ(ability.Attack_Step, 19);  // 20 + 2 - 3
    EXPECT_EQ(ability.Defend_CreateAdditionalDish, 2);
    EXPECT_EQ(ability.Defend_CreateDishEachStep, 3);
    EXPECT_EQ(ability.Defend_ScoreMultiplier, 2.0f);
    EXPECT_EQ(ability.ScoreMultiplier, 0.5f);
}

TEST_F(AbilityTotals, AZeroRateKeepsTheDividend) {
    auto mine = PetWith({{AttackAbilities::AdditionalPetAttackRate, 1.0f}, {AttackAbilities::ScoreMultiplier, 2.0f}},
                        {}, -1.0f);
    auto theirs = PetWith({}, {{DefendAbilities::ScoreMultiplier, -1.0f}});
    GamePlayAbility ability(Mode);
    ability.CalulateAbility({mine}, {theirs}, nullptr, nullptr);
    EXPECT_EQ(ability.Attack_ScoreRate, 0.0f);
    EXPECT_EQ(ability.Attack_AdditionalPetAttackRate, 2.0f);
    EXPECT_EQ(ability.Defend_ScoreMultiplier, 0.0f);
    EXPECT_EQ(ability.ScoreMultiplier, 3.0f);
}

TEST_F(AbilityTotals, BuffCardsCountTheirActiveAbilitiesOnlyWhenGiven) {
    // A buff card's active (non-static) entry counts; the same entry on a pet in the row does not.
    auto card = PetWith({{AttackAbilities::AddStickLength, 2.0f, false}, {AttackAbilities::MoveDish, 1.0f, false}});
    auto undefined = Pet("no such pet");
    GamePlayAbility ability(Mode);
    ability.CalulateAbility({card}, {}, nullptr, nullptr);
    EXPECT_EQ(ability.Attack_StickFoodCount, 5);
    EXPECT_FALSE(ability.Attack_MoveDish);
    const GamePlayAbility::PetCards buffs{card, undefined};
    ability.CalulateAbility({}, {}, &buffs, nullptr);
    EXPECT_EQ(ability.Attack_StickFoodCount, 7);
    EXPECT_TRUE(ability.Attack_MoveDish);
}
