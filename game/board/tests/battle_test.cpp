// The battle side of the board on a set-up board without pets: step damage
// through the step shield, the stick overflow's step penalty and the brief
// handed to the game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/board/tests/QuietEnvironment.h"
#include "game/board/tests/board_model_fixture.h"

namespace VarnikBoardTest {
namespace {

using S = BoardActionStates;

class EventsEnv final : public VarnikBoardTest::QuietEnvironment {
public:
    std::vector<std::string> Events;
    void DoControllerEvent(const Tessil::String& key) override { Events.push_back(key.str()); }
    // Adds the common key prefix and compares whole strings, so counting "StepAttacked" does not
    // pick up "StepShieldAttacked".
    int Count(const std::string& key) const {
        return static_cast<int>(std::count(Events.begin(), Events.end(), "GuiTypes.ktype|" + key));
    }
};

// A goal whose one variable answer is the number of targets left. It never reports the level as
// cleared, so a brief that says cleared cannot have got that from here.
class TargetsLeftGoal final : public ILevelGoal {
public:
    int32_t Rest = 0;
    bool TowerMode() const override { return false; }
    void InitializeLevel(IBoardParts*, std::shared_ptr<LevelInfo>) override {}
    void InitializeCounter() override {}
    void DoPreview() override {}
    void HidePreview() override {}
    bool HandleCollect(TazenPiece*, Callback) override { return false; }
    bool IsTargetPiece(TazenPiece*) override { return false; }
    bool IsTargetPieceType(const Tessil::String&, bool) override { return false; }
    int32_t RestTargetCount() const override { return Rest; }
    int32_t RestTowerCount() const override { return 0; }
    bool CalculateLevelClear() override { return false; }
    bool IsLevelCleared() const override { return false; }
    bool CheckScoreWin() override { return false; }
};

class BattleTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        AddStandardPieces();
        SetSpawn({"Piece_A", "Piece_B", "Piece_C"});
        // Points the fixture at the recording environment before any test calls Start.
        Env = &Environment;
    }
    // Counts the lines that contain the text, so a line that holds it twice still counts once.
    int LinesWith(const std::string& text) const {
        return static_cast<int>(
            std::count_if(Lines.begin(), Lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
    }

    EventsEnv Environment;
};

TEST_F(BattleTest, TheStepShieldTakesAHitFirstAndOnlyTheRestCostsSteps) {
    // In the first row a hit of 5 meets a shield of 2: the shield drops to 0 and the remaining 3
    // take the steps from 10 to 7, which raises both events. In the third row the shield equals
    // the hit, so it is used up but no step is lost and no step event follows.
    struct Case {
        int32_t shield, steps, hit;
        int32_t shieldAfter, stepsAfter, shieldEvents, stepEvents;
    } cases[] = {
        {2, 10, 5, 0, 7, 1, 1},
        {5, 10, 3, 2, 10, 1, 0},
        {3, 10, 3, 0, 10, 1, 0},
        {0, 10, 4, 0, 6, 0, 1},
        // Steps never go below zero; the statistics still count the whole hit.
        {1, 2, 9, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        TazenBoard& b = Start();
        // Cleared after Start so that events raised while the board starts are not counted.
        Environment.Events.clear();
        b.SetStepShield(c.shield);
        b.SetStepRest(c.steps);
        // The level total is compared by its growth, the round total by its value.
        const int32_t levelBefore = b.StatsLevel().StepDamaged;
        b.HandleStepAttackDamage(c.hit);
        const std::string label = std::to_string(c.shield) + " hit by " + std::to_string(c.hit);
        EXPECT_EQ(b.StepShield(), c.shieldAfter) << label;
        EXPECT_EQ(b.StepRest(), c.stepsAfter) << label;
        EXPECT_EQ(Environment.Count("StepShieldAttacked"), c.shieldEvents) << label;
        EXPECT_EQ(Environment.Count("StepAttacked"), c.stepEvents) << label;
        EXPECT_EQ(b.StatsRound().StepDamaged, c.hit) << label;
        EXPECT_EQ(b.StatsLevel().StepDamaged - levelBefore, c.hit) << label;
        EXPECT_EQ(LinesWith("ShakeStep"), 1) << label;
    }
}

// The second pop has to show 2 + 3 = 5, the damage of the round so far, and not the 3 of the
// latest hit.
TEST_F(BattleTest, TheStepDamagePopShowsTheRoundsTotal) {
    TazenBoard& b = Start();
    b.SetStepShield(0);
    b.SetStepRest(10);
    b.HandleStepAttackDamage(2);
    b.HandleStepAttackDamage(3);
    EXPECT_EQ(b.StepRest(), 5);
    // This has to stop the test on failure, since the iterator found below is dereferenced and
    // would be the end iterator without a match.
    ASSERT_EQ(LinesWith("CreateReduceStepPop"), 2);
    // Searching from the back finds the newest pop.
    const auto last = std::find_if(Lines.rbegin(), Lines.rend(),
                                   [](const std::string& l) { return l.find("CreateReduceStepPop") != l.npos; });
    EXPECT_NE(last->find("5"), std::string::npos) << *last;
}

// Both settings end with the same numbers, combo 6 to 0 and steps 4 to 3; what tells them apart is
// the sign shown for the reduction.
TEST_F(BattleTest, AnOverflowWithoutWeaponRaisesItsEventResetsTheComboAndCostsAStep) {
    for (bool reduceStep : {false, true}) {
        // The rules are written before Start, so each pass starts its board under its own setting.
        SetRules(std::string("<AttackAreaPiece>Piece_Attack</AttackAreaPiece><StickOverflowReduceStep>") +
                 (reduceStep ? "true" : "false") + "</StickOverflowReduceStep>");
        TazenBoard& b = Start();
        Environment.Events.clear();
        b.GotoState(S::Idle, 10.0f);
        b.SetStepRest(4);
        b.SetTotalCombo(6);
        b.OnStickOverflow();
        EXPECT_EQ(Environment.Count("StickOverflow"), 1) << reduceStep;
        EXPECT_EQ(b.TotalCombo(), 0) << reduceStep;
        EXPECT_EQ(b.StepRest(), 3) << reduceStep;
        EXPECT_EQ(LinesWith("ShakeMainBody"), 1) << reduceStep;
        // Only the reduction shows the one-step-less sign; otherwise the step simply ends.
        EXPECT_EQ(LinesWith("ShowReduceOneStep"), reduceStep ? 1 : 0) << reduceStep;
    }
}

TEST_F(BattleTest, TheBriefCarriesResultPhaseScoreStepsAndTargets) {
    Mode->StarThree = 300;
    TazenBoard& b = Start();
    // The goal lives on the test's stack and the board gets a bare pointer to it, so it has to
    // stay alive while it is set.
    TargetsLeftGoal goal;
    goal.Rest = 6;
    b.SetLevelGoal(&goal);
    // The fraction shows that the brief cuts the score down to 12 and does not round it to 13.
    b.SetScore(12.9f);
    b.SetStepRest(4);
    auto brief = b.GetBattleBrief();
    EXPECT_FALSE(brief->Cleared);
    EXPECT_EQ(brief->Phase, Varnik::Model::ChallengePhase::None);
    EXPECT_EQ(brief->Score, 12);
    EXPECT_EQ(brief->ScoreMax, 300);
    EXPECT_EQ(brief->StepRest, 4);
    EXPECT_EQ(brief->TargetRest, 6);

    // The win result alone has to make the brief cleared, as no goal is left to ask.
    b.SetGameResultForTests(GameResults::Win);
    // Without a goal the brief reports 0 targets instead of reading through a null pointer.
    b.SetLevelGoal(nullptr);
    brief = b.GetBattleBrief();
    EXPECT_TRUE(brief->Cleared);
    EXPECT_EQ(brief->TargetRest, 0);
    // A level is no battle match: it has no bonus phase.
    b.SetupBattleBonus();
    EXPECT_EQ(b.GetChallengePhase(), Varnik::Model::ChallengePhase::None);
}

}  // namespace
}  // namespace VarnikBoardTest
