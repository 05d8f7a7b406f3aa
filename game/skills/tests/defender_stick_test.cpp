// The defender's stick as the rules keep it: what a fitted pet gives it, when
// it may strike, what the strike hits and for how much, and when the damage
// lands.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/board/GamePlays.h"
#include "game/pieces/DefenderStick.h"
#include "game/skills/tests/SkillBoardFixture.h"
#include "model/definitions/DefinitionEnums.h"

namespace VarnikSkillTest {
namespace {

using Varnik::Game::DefenderStick;
using Varnik::Model::DefendAbilities;

class DefenderStickTest : public SkillBoardTest {
protected:
    void SetUp() override {
        SkillBoardTest::SetUp();
        Default = std::make_shared<StickInfo>();
        Tail = std::make_shared<StickInfo>();
        VarnikModelTest::Store({{"Stick.Default", {Default}}, {"Stick.Tail", {Tail}}});
        TazenGameConfig::Default()->DefaultStick = Tessil::String("Stick.Default");
        StorePets({{"Fox", Pet(4, "Stick.Tail", false)},
                   {"Twin", Pet(3, "Stick.Tail", true)},
                   {"Plain", Pet(5, nullptr, false)},
                   {"Weak", Pet(0, "Stick.Tail", false)},
                   {"Guard", Pet(1, nullptr, false)}});
        Board->SetStepRest(10);
    }

    // A pet with an attack, its own stick or none, and the sibling touch.
    static std::shared_ptr<PetInfo> Pet(int32_t attack, const char* stick, bool sibling) {
        auto pet = PetDef(3);
        pet->Upgrades->Attack = attack;
        pet->Upgrades->BuffDuration = 10;
        if (stick) pet->PetAsStick = Tessil::String(stick);
        if (sibling) {
            auto entry = std::make_shared<DefendAbilityInfo>();
            entry->Ability = DefendAbilities::StickTouchSibling;
            pet->DefendAbilities = {entry};
        }
        return pet;
    }
    DefenderStick& Stick() { return Board->StickDefend(); }
    void Frames(float seconds) {
        for (float t = 0; t + 1e-4f < seconds; t += 0.02f) Frame(0.02f);
    }
    TazenBuffList& Mine() { return *BuffRows[0]; }

    std::shared_ptr<StickInfo> Default, Tail;
};

TEST_F(DefenderStickTest, AFittedPetGivesItsStickAndPowers) {
    struct Case {
        const char* Pet;
        bool Kind, CanAttack;
        int32_t Power, Sibling;
    } cases[] = {
        {"Fox", true, true, 4, 0},
        {"Twin", true, true, 3, 3},      // the sibling touch: the same power again
        {"Plain", false, false, 0, 0},   // no stick of its own: the default, without power
        {"Weak", true, false, 0, 0},     // its stick, but nothing to strike with
    };
    for (const Case& c : cases) {
        Stick().SetupStick(nullptr);
        Stick().SetupStick(Card(c.Pet));
        EXPECT_EQ(Stick().Info(), c.Kind ? Tail : Default) << c.Pet;
        EXPECT_EQ(Stick().HasEquipedStick(), c.Kind) << c.Pet;
        EXPECT_EQ(Stick().CanAttack(), c.CanAttack) << c.Pet;
        EXPECT_EQ(Stick().AttackPower(), c.Power) << c.Pet;
        EXPECT_EQ(Stick().AttackPowerSibling(), c.Sibling) << c.Pet;
    }
    // Set up without a pet: the kind stays, the power goes.
    Stick().SetupStick(Card("Fox"));
    Stick().SetupStick(nullptr);
    EXPECT_EQ(Stick().Info(), Tail);
    EXPECT_FALSE(Stick().CanAttack());
    EXPECT_EQ(CountLines("stickDefend SetupStick"), 2 * 4 + 2);
}

TEST_F(DefenderStickTest, WithoutDamageableBuffsTheStrikeTakesMyStepsWhenTheHitLands) {
    GamePlays::Ability()->Defend_AdditionalStickAttackPower = 2;
    Mine().CreateBuff(Card("Fox"), OriginPositionTypes::Skill1)->IsWeapon = true;  // a weapon takes no damage
    Stick().SetupStick(Card("Fox"));
    Board->SetStepShield(0);
    Lines.clear();
    Stick().DoAttack();
    EXPECT_EQ(CountLines("stickDefend DoAttack(False, 6, 2)"), 1);
    Frames(0.58f);
    EXPECT_EQ(Board->StepRest(), 10) << "still winding up";
    Frames(0.04f);
    EXPECT_EQ(Board->StepRest(), 4);
    // The step shield takes its part of the next strike first.
    Board->SetStepShield(2);
    Stick().DoAttack();
    Frames(0.62f);
    EXPECT_EQ(Board->StepShield(), 0);
    EXPECT_EQ(Board->StepRest(), 0);
}

TEST_F(DefenderStickTest, OnBuffsTheSiblingHitsTheSecondBuffAndThePowerTheFirst) {
    GamePlays::Ability()->Defend_AdditionalStickAttackPower = 1;
    auto first = Mine().CreateBuff(Card("Guard"), OriginPositionTypes::Skill1);
    auto second = Mine().CreateBuff(Card("Plain"), OriginPositionTypes::Skill1);
    ASSERT_EQ(Mine().BuffCount(), 2);
    const int32_t hp0 = Mine().GetBuffAt(0)->Hp, hp1 = Mine().GetBuffAt(1)->Hp;
    Stick().SetupStick(Card("Twin"));
    Lines.clear();
    Stick().DoAttack();
    EXPECT_EQ(CountLines("stickDefend DoAttack(True, 4, 1)"), 1);
    Frames(0.62f);
    EXPECT_EQ(Mine().GetBuffAt(0)->Hp, hp0 - 4);
    EXPECT_EQ(Mine().GetBuffAt(1)->Hp, hp1 - 3);
    EXPECT_EQ(Board->StepRest(), 10);
    (void)first;
    (void)second;
}

TEST_F(DefenderStickTest, WithASiblingPowerAndASingleBuffOnlyThatBuffIsHit) {
    GamePlays::Ability()->Defend_AdditionalStickAttackPower = 0;
    Mine().CreateBuff(Card("Plain"), OriginPositionTypes::Skill1);
    ASSERT_EQ(Mine().BuffCount(), 1);
    const int32_t hp = Mine().GetBuffAt(0)->Hp;
    Stick().SetupStick(Card("Twin"));
    ASSERT_EQ(Stick().AttackPowerSibling(), 3);
    Stick().DoAttack();
    Frames(0.62f);
    EXPECT_EQ(Mine().GetBuffAt(0)->Hp, hp - 3);  // the power once, no second hit
    EXPECT_EQ(Board->StepRest(), 10);
}

TEST_F(DefenderStickTest, AnUnfittedStickDoesNotStrike) {
    Stick().DoAttack();
    Stick().SetupStick(Card("Plain"));
    Stick().DoAttack();
    Frames(1.0f);
    EXPECT_EQ(CountLines("DoAttack"), 0);
    EXPECT_EQ(Board->StepRest(), 10);
    EXPECT_EQ(Scheduler.PendingCount(), 0);
}

}  // namespace
}  // namespace VarnikSkillTest
