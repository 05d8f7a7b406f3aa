// The strikes at the defender's buffs: the target, the flight, the damage
// with its recalculation, the damaged and defeated handling, and the finish.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/skills/AttackSkills.h"
#include "game/skills/tests/SkillBoardFixture.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/ValueLevelUpInfo.h"

namespace VarnikSkillTest {
namespace {

using Code = Varnik::Model::SkillStatusCode;

class BuffAttackSkills : public SkillBoardTest {
protected:
    void SetUp() override {
        SkillBoardTest::SetUp();
        auto pet = PetDef(1);
        pet->Upgrades->BuffDuration = 6;
        StorePets({{"B1", pet}, {"B2", pet}, {"B3", pet}});
    }
    // A buff of the defender's row with `hp` hit points.
    std::shared_ptr<TazenBuff> DefenderBuff(const std::string& key, int32_t hp) {
        auto buff = BuffRows[1]->CreateBuff(Card(key), OriginPositionTypes::None);
        EXPECT_NE(buff, nullptr) << key;
        if (buff) buff->SetHp(hp);
        return buff;
    }
    template <class T>
    std::shared_ptr<T> Attack(int32_t value) {
        auto skill = std::make_shared<T>();
        skill->SkillValue = value;
        skill->SkillPower = 1;
        skill->UpdateSeed(4711);
        Watch(*skill);
        Skills.push_back(skill);
        return skill;
    }
    int Defeats() const { return Host.Env.Count("action GuiTypes.ktype|DefenderPetDefeated"); }
};

// The defeat is reported after the damage, and the skill finishes after both.
TEST_F(BuffAttackSkills, AttackOnTheLastHitPointsReportsTheDefeatAfterTheDamageThenFinishes) {
    auto buff = DefenderBuff("B1", 2);
    auto second = DefenderBuff("B2", 4);
    auto skill = Attack<ASkill_Attack>(2);
    std::vector<std::string> order;
    Trace.SetSink([&](const std::string& l) {
        if (l.find("ShowBuffDamage(") != std::string::npos) order.push_back("damage, defeats " + std::to_string(Defeats()));
        Lines.push_back(l);
    });
    skill->SkillFinished.Add([&] {
        order.push_back("finished, defeats " + std::to_string(Defeats()) + ", hp " + std::to_string(buff->Hp));
    });
    ASSERT_EQ(skill->CheckSkill(Board.get()), Code::Success);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // One image effect of the standard type from my skill focus, flown in 0.75 s.
    EXPECT_EQ(CountLines("CreateImageEffect(\"Effect_Standard\""), 1);
    EXPECT_EQ(CountLines("SetSortingOrder(2)"), 1);
    EXPECT_EQ(CountLines("CurveMoveToOriginPosition("), 1);
    EXPECT_EQ(CountLines(", 1, 0.75, 3)"), 1);
    Frames(40);
    EXPECT_TRUE(skill->IsSkillCasting());
    EXPECT_EQ(buff->Hp, 2);
    const int frames = RunUntilFinished();
    EXPECT_NEAR((40 + frames) / 60.0f, 0.75f, 2.01f / 60.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"damage, defeats 0", "finished, defeats 1, hp 0"}));
    EXPECT_EQ(Host.Env.Count("action GuiTypes.ktype|DefenderPetDefeated B1"), 1);
    EXPECT_EQ(Board->StatsLevel().OpponentPetDefeated, 1);
    EXPECT_EQ(CountLines("DestroyAfter(0)"), 1);
    // Only the first buff is struck; the row closes up behind it.
    EXPECT_EQ(second->Hp, 4);
    ASSERT_EQ(BuffRows[1]->BuffCount(), 1);
    EXPECT_EQ(BuffRows[1]->GetBuffAt(0), second);
    EXPECT_EQ(Finished, 1);
}

TEST_F(BuffAttackSkills, AttackDamagesByTheValueAndRefusesOnlyNothing) {
    struct Case {
        const char* Name;
        int32_t Hp, Value, HpAfter;
    };
    for (const Case& c : {Case{"a hit that leaves hit points", 5, 2, 3}, Case{"more than the buff has", 1, 9, 0},
                          Case{"a negative value never heals", 3, -2, 3}}) {
        SCOPED_TRACE(c.Name);
        BuffRows[1]->Clear();
        auto buff = DefenderBuff("B1", c.Hp);
        auto skill = Attack<ASkill_Attack>(c.Value);
        Lines.clear();
        const int defeats = Defeats();
        ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
        RunUntilFinished();
        EXPECT_FALSE(skill->IsSkillCasting());
        EXPECT_EQ(buff->Hp, c.HpAfter);
        EXPECT_EQ(Defeats() - defeats, c.HpAfter < 1 ? 1 : 0);
        // A hit that found hit points to take recalculates the abilities, which refreshes the display.
        EXPECT_GE(CountLines("UpdateScoreRate("), 1);
    }
    EXPECT_EQ(Attack<ASkill_Attack>(0)->CastSkill(Board.get()), Code::ValueNotValid);
    BuffRows[1]->Clear();
    EXPECT_EQ(Attack<ASkill_Attack>(1)->CastSkill(Board.get()), Code::OpponentNotFound);
    Device->Pump();
}

// A strike that arrives at a buff already defeated by something else reports
// nothing a second time, and the cast still ends on its landing.
TEST_F(BuffAttackSkills, ABuffDefeatedDuringTheFlightIsNotDefeatedTwice) {
    auto buff = DefenderBuff("B1", 2);
    auto skill = Attack<ASkill_Attack>(2);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    Frames(10);
    ASSERT_TRUE(BuffRows[1]->HandleBuffDamage(std::weak_ptr<TazenBuff>(buff), 5));
    Board->HandleBuffDefeated(buff.get());
    ASSERT_EQ(Defeats(), 1);
    Lines.clear();
    RunUntilFinished();
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(Defeats(), 1);
    EXPECT_EQ(Board->StatsLevel().OpponentPetDefeated, 1);
    EXPECT_EQ(CountLines("ShowBuffDamage("), 0);
    EXPECT_EQ(CountLines("UpdateScoreRate("), 0);
}

// The damaged buff is handed to the board: its pet's damaged ability starts a garbage placer.
TEST_F(BuffAttackSkills, TheBoardHandlesTheDamagedBuff) {
    auto curve = std::make_shared<ValueLevelUpInfo>();
    curve->LevelUps = {1.0f};
    auto pet = PetDef(1);
    pet->Upgrades->BuffDuration = 6;
    auto entry = std::make_shared<DefendAbilityInfo>();
    entry->Ability = DefendAbilities::DamagedMakeGarbage;
    entry->LevelUps = Tessil::String("GarbageCurve");
    pet->DefendAbilities.push_back(entry);
    VarnikModelTest::Store({{"GarbageCurve", {curve}}});
    StorePets({{"G", pet}});
    FillWith("Food_A");
    auto buff = DefenderBuff("G", 5);
    auto skill = Attack<ASkill_Attack>(1);
    const std::size_t placers = Board->PiecePlacers().size();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    RunUntilFinished();
    EXPECT_EQ(buff->Hp, 4);
    EXPECT_EQ(Board->PiecePlacers().size(), placers + 1);
    EXPECT_EQ(Defeats(), 0);
}

TEST_F(BuffAttackSkills, AttackAllSendsAHitToEveryBuffAndFinishesJustAfterTheLandings) {
    auto first = DefenderBuff("B1", 5);
    auto second = DefenderBuff("B2", 1);
    auto third = DefenderBuff("B3", 3);
    auto skill = Attack<ASkill_AttackAll>(2);
    Lines.clear();
    ASSERT_EQ(skill->CheckSkill(Board.get()), Code::Success);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    EXPECT_EQ(CountLines("CurveMoveToOriginPosition("), 3);
    EXPECT_EQ(CountLines(", 1, 0.75, 3)"), 3);
    Frames(40);
    EXPECT_EQ(first->Hp, 5);
    EXPECT_TRUE(skill->IsSkillCasting());
    // The timer ends the cast in the frame in which the last hit lands.
    const int frames = 40 + RunUntilFinished();
    EXPECT_NEAR(frames / 60.0f, 0.76f, 1.01f / 60.0f);
    EXPECT_EQ(CountLines("DestroyAfter(0)"), 3);
    EXPECT_EQ(first->Hp, 3);
    EXPECT_EQ(second->Hp, 0);
    EXPECT_EQ(third->Hp, 1);
    EXPECT_EQ(Host.Env.Count("action GuiTypes.ktype|DefenderPetDefeated B2"), 1);
    EXPECT_EQ(Defeats(), 1);
    EXPECT_EQ(BuffRows[1]->BuffCount(), 2);

    EXPECT_EQ(Attack<ASkill_AttackAll>(0)->CastSkill(Board.get()), Code::ValueNotValid);
    BuffRows[1]->Clear();
    EXPECT_EQ(Attack<ASkill_AttackAll>(1)->CastSkill(Board.get()), Code::OpponentNotFound);
    Device->Pump();
}

}  // namespace
}  // namespace VarnikSkillTest
