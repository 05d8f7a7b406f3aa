#include <gtest/gtest.h>

#include "game/skills/AttackSkills.h"
#include "game/skills/SkillManager.h"
#include "game/skills/tests/SkillTestSupport.h"

namespace VarnikSkillTest {
namespace {

using Code = SkillStatusCode;

class UseLastSkill : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        StorePets({{"R", PetDef(3)}});
        MyRow = &Row(PlayerSides::MySide);
        Skill = SkillManager::CreateSkill(PlayerSides::MySide, Card("R"));
        ASSERT_TRUE(Skill);
        Skill->SkillStarted.Add([this] { Events.push_back("started"); });
        Skill->SkillFinished.Add([this] { Events.push_back("finished"); });
    }
    TazenPetList* MyRow = nullptr;
    std::shared_ptr<TazenSkill> Skill;
    std::vector<std::string> Events;
};

// No last skill, the skill itself as the last one, and another pet's repeat
// on the same side (which would rebuild this one without end) all answer
// that there is no last skill: it counts as cast and ends at the next drain.
TEST_F(UseLastSkill, NothingToRepeat) {
    auto other = SkillManager::CreateSkill(PlayerSides::MySide, Card("R"));
    const std::shared_ptr<TazenSkill> lasts[] = {nullptr, Skill, other};
    for (const auto& last : lasts) {
        Events.clear();
        MyRow->LastUsedSkill = last;
        EXPECT_EQ(Skill->CheckSkill(Board.get()), Code::NoLastSkill);
        Skill->ShowSkillAiming(Board.get());  // shows nothing
        EXPECT_EQ(Skill->CastSkill(Board.get()), Code::NoLastSkill);
        EXPECT_EQ(Events, std::vector<std::string>{"started"});
        Device->Pump();
        EXPECT_EQ(Events, (std::vector<std::string>{"started", "finished"}));
        EXPECT_EQ(Skill->State(), TazenSkillState::None);
        EXPECT_EQ(std::static_pointer_cast<Skill_UseLastSkill>(Skill)->RepeatedSkill(), nullptr);
    }
    EXPECT_FALSE(Skill->RequireUndoStickAction());
}

// The row of the other side is not this side's memory.
TEST_F(UseLastSkill, OnlyItsOwnSidesLastSkillCounts) {
    auto& theirs = Row(PlayerSides::DefenderSide);
    theirs.LastUsedSkill = SkillManager::CreateSkill(PlayerSides::DefenderSide, Card("R"));
    MyRow->LastUsedSkill = nullptr;
    EXPECT_EQ(Skill->CheckSkill(Board.get()), Code::NoLastSkill);
}

}  // namespace
}  // namespace VarnikSkillTest
