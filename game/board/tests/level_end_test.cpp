// The end of a game on a set-up board: the result check at zero steps, the
// win bonus that turns rest steps into dishes, the energy pieces blasted one
// by one, and the final checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/board/tests/QuietEnvironment.h"
#include "game/board/tests/board_model_fixture.h"
#include "game/pieces/PieceAction.h"
#include "model/battle/BattleConfig.h"

namespace VarnikBoardTest {
namespace {

using S = BoardActionStates;

// Records what the board asks of its surroundings, in order. Of an action only the key is kept,
// and sounds get a prefix so that a sound name cannot be taken for an event key.
class CallsEnv final : public VarnikBoardTest::QuietEnvironment {
public:
    std::vector<std::string> Calls;
    void DoControllerEvent(const Tessil::String& key) override { Calls.push_back(key.str()); }
    void DoControllerAction(const Tessil::String& key, const Tessil::String&) override { Calls.push_back(key.str()); }
    void PlaySound(const Tessil::String& name) override { Calls.push_back("sound " + name.str()); }
    int Count(const std::string& call) const { return static_cast<int>(std::count(Calls.begin(), Calls.end(), call)); }
};

// A goal that is reached or not, and whose score wins or not, as the test says.
class FixedGoal final : public ILevelGoal {
public:
    bool Cleared = false;
    bool ScoreWin = false;
    bool TowerMode() const override { return false; }
    void InitializeLevel(IBoardParts*, std::shared_ptr<LevelInfo>) override {}
    void InitializeCounter() override {}
    void DoPreview() override {}
    void HidePreview() override {}
    bool HandleCollect(TazenPiece*, Callback) override { return false; }
    bool IsTargetPiece(TazenPiece*) override { return false; }
    bool IsTargetPieceType(const Tessil::String&, bool) override { return false; }
    // Follows Cleared, so that the number of targets left never contradicts what the goal says
    // about being cleared.
    int32_t RestTargetCount() const override { return Cleared ? 0 : 1; }
    int32_t RestTowerCount() const override { return 0; }
    bool CalculateLevelClear() override { return Cleared; }
    bool IsLevelCleared() const override { return Cleared; }
    bool CheckScoreWin() override { return ScoreWin; }
};

class LevelEndTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        AddStandardPieces();
        SetSpawn({"Piece_A", "Piece_B", "Piece_C"});
        // The recording environment has to be in place before a test starts its board, or the
        // calls would not reach it.
        Env = &Environment;
    }
    TazenBoard& StartWithGoal() {
        TazenBoard& b = Start();
        b.SetLevelGoal(&Goal);
        // Starting the board may already make calls. They are dropped here, so the tests count
        // only what follows.
        Environment.Calls.clear();
        return b;
    }
    // Runs frames of `dt` until the board leaves `state` (at most `limit` frames).
    void Frame(float dt) {
        // The time has to move first, because the update works with the time it finds.
        Time.Advance(dt);
        Board->Update();
    }
    int LinesWith(const std::string& text) const {
        return static_cast<int>(
            std::count_if(Lines.begin(), Lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
    }
    // Gives the actions added since the list had `from` entries. It relies on new ones being
    // appended, and the pointers stay owned by the board's list.
    std::vector<const PieceAction*> NewPlacers(std::size_t from) const {
        std::vector<const PieceAction*> out;
        const auto& list = Board->PiecePlacers();
        for (std::size_t i = from; i < list.size(); ++i) out.push_back(list[i].get());
        return out;
    }

    CallsEnv Environment;
    FixedGoal Goal;
};

TEST_F(LevelEndTest, ZeroStepsWithoutClearLoseAfterOneAndAHalfSecondsOnce) {
    TazenBoard& b = StartWithGoal();
    // A count below zero can be handed in, and the result check brings it back to 0.
    b.SetStepRest(-2);
    EXPECT_TRUE(b.GameResultCheck());
    EXPECT_EQ(b.StepRest(), 0);
    EXPECT_EQ(b.GameResult(), GameResults::Lose);
    EXPECT_EQ(b.ActionState(), S::Lose_Final);
    EXPECT_FLOAT_EQ(b.ActionStateTimer(), 1.5f);
    // The script hears at once that the steps have run out. The failure itself is announced only
    // when the timer of 1.5 s is over.
    EXPECT_EQ(Environment.Count("GuiTypes.ktype|LevelStepZero"), 1);
    EXPECT_EQ(Environment.Count("GuiTypes.ktype|LevelFailed"), 0);
    // These frames add up to 4 s, well past the 1.5 s, so a failure announced again and again
    // would show up in the counts.
    for (int i = 0; i < 200; ++i) Frame(0.02f);
    EXPECT_EQ(b.ActionState(), S::Idle);
    EXPECT_FALSE(b.CanUserMoveInternal());
    EXPECT_EQ(Environment.Count("GuiTypes.ktype|LevelFailed"), 1);
    EXPECT_EQ(Environment.Count("StopAllBgm"), 1);
    EXPECT_EQ(Environment.Count("sound Game_Act_Lose"), 1);
    EXPECT_EQ(LinesWith("HandleLoseFinal"), 1);
}

// Two reasons for the game to go on: steps are left and the goal is not reached, or the tutorial
// holds the end back.
TEST_F(LevelEndTest, TheResultCheckLeavesAGameWithStepsAloneAndATutorialNeverEnds) {
    TazenBoard& b = StartWithGoal();
    b.SetStepRest(3);
    b.GotoState(S::Idle, 0.0f);
    EXPECT_FALSE(b.GameResultCheck());
    EXPECT_EQ(b.StepRest(), 3);
    EXPECT_EQ(b.GameResult(), GameResults::None);
    EXPECT_EQ(Environment.Count("GuiTypes.ktype|LevelStepZero"), 0);

    b.SetTutorialDisableLevelClear(true);
    Goal.Cleared = true;
    // The goal is cleared and no steps are left, so either alone would normally end the game. The
    // event for zero steps is still raised, since a tutorial script may wait for it.
    b.SetStepRest(0);
    EXPECT_FALSE(b.GameResultCheck());
    EXPECT_EQ(b.GameResult(), GameResults::None);
    EXPECT_EQ(b.ActionState(), S::Idle);
    EXPECT_EQ(Environment.Count("GuiTypes.ktype|LevelStepZero"), 1);
}

TEST_F(LevelEndTest, AClearClosesInputSetsTheResultAndGoesToClearAfterOneAndAHalfSeconds) {
    TazenBoard& b = StartWithGoal();
    Goal.Cleared = true;
    // Four steps are left, so it is the cleared goal that ends the game here. The result is
    // LevelClear and not yet Win, which is settled by the final check.
    b.SetStepRest(4);
    EXPECT_TRUE(b.GameResultCheck());
    EXPECT_EQ(b.GameResult(), GameResults::LevelClear);
    EXPECT_FALSE(b.CanUserMoveInternal());
    EXPECT_EQ(b.ActionState(), S::Clear);
    EXPECT_FLOAT_EQ(b.ActionStateTimer(), 1.5f);
    EXPECT_EQ(Environment.Count("ClosePopupWindows"), 1);
    EXPECT_EQ(LinesWith("ShowLevelClear"), 1);
    // A level is no battle: the phase stays.
    EXPECT_EQ(b.GetChallengePhase(), ChallengePhase::None);

    // The state is run directly instead of letting 1.5 s of frames pass.
    b.DoCurrentActionState();  // Clear
    EXPECT_EQ(b.ActionState(), S::MoveDown);
    EXPECT_EQ(b.ActionPhase(), BoardActionPhase::Win);
    EXPECT_EQ(Environment.Count("GuiTypes.ktype|LevelCleared"), 1);
}

// One call per rest step, 0.2 s apart; once every rest step is paid the
// energy pieces are blasted after 1.5 s.
TEST_F(LevelEndTest, RestStepsBecomeBonusDishesAsTheTwoAbilitiesSay) {
    struct Case {
        bool doubleBonus, crossBonus;
        DishTypes dish;
        std::vector<float> scores;  // of one rest step's dishes
    } cases[] = {
        {false, false, DishTypes::Line, {300.0f}},
        {false, true, DishTypes::Cross, {300.0f}},
        {true, false, DishTypes::Line, {300.0f, 300.0f}},
        {true, true, DishTypes::Cross, {300.0f, 0.0f}},
    };
    // Each bonus dish is worth the three-star score times the rate, so 1000 at 0.3 gives the 300
    // in the table. With both abilities on, the second dish of a step adds 0.
    Mode->StarThree = 1000;
    auto battle = std::make_shared<Varnik::Model::BattleConfig>();
    battle->StepBonusScoreRate = 0.3f;
    Varnik::Model::BattleConfig::Default(battle);
    for (const Case& c : cases) {
        TazenBoard& b = StartWithGoal();
        GamePlays::Ability()->Attack_DoubleBonus = c.doubleBonus;
        GamePlays::Ability()->Attack_CrossDishBonus = c.crossBonus;
        // Three steps are left and none is paid yet. StepBonus counts the paid ones up to
        // StepRest.
        b.SetStepRest(3);
        b.SetStepBonus(0);
        const std::string label = std::string(c.doubleBonus ? "double" : "single") + (c.crossBonus ? " cross" : " line");
        for (int step = 0; step < 3; ++step) {
            // The size is taken before each call, so that only the dishes of this one step are
            // looked at.
            const std::size_t before = b.PiecePlacers().size();
            b.DoState_WinCreateBonus();
            EXPECT_EQ(b.StepBonus(), step + 1) << label;
            EXPECT_EQ(b.ActionState(), S::Win_CreateBonus) << label;
            EXPECT_FLOAT_EQ(b.ActionStateTimer(), 0.2f) << label;
            const auto made = NewPlacers(before);
            // The loop below reads c.scores by the same index, so a wrong number of dishes has to
            // stop the test here.
            ASSERT_EQ(made.size(), c.scores.size()) << label;
            for (std::size_t i = 0; i < made.size(); ++i) {
                EXPECT_EQ(made[i]->Request().DishType, c.dish) << label;
                EXPECT_FLOAT_EQ(made[i]->Request().ScoreAdd, c.scores[i]) << label << " dish " << i;
                EXPECT_EQ(made[i]->Request().OriginPosition, OriginPositionTypes::Step) << label;
            }
        }
        const std::size_t before = b.PiecePlacers().size();
        // The fourth call finds 3 of 3 steps paid. It makes no dish and moves on to blasting.
        b.DoState_WinCreateBonus();
        EXPECT_EQ(NewPlacers(before).size(), 0u) << label;
        EXPECT_EQ(b.ActionState(), S::Win_Blast) << label;
        EXPECT_EQ(b.ActionPhase(), BoardActionPhase::Win) << label;
        EXPECT_FLOAT_EQ(b.ActionStateTimer(), 1.5f) << label;
    }
    // The default configuration is shared by the whole program, so the one set for this test is
    // taken out again.
    Varnik::Model::BattleConfig::Default(nullptr);
}

TEST_F(LevelEndTest, EnergyPiecesAreBlastedOneByOneThenTheFinalCheckFollowsAfterASecond) {
    TazenBoard& b = StartWithGoal();
    // Three powered pieces and one plain piece share the row. The plain one must survive all the
    // blasts.
    for (int32_t u : {1, 4, 6}) Put(LayerId::Main, u, 7, "Piece_A")->IsPowerPiece = true;
    Put(LayerId::Main, 2, 7, "Piece_B");
    auto energyLeft = [&] {
        int n = 0;
        for (TazenPiece* p : b.LayerMain().FindPieces([](TazenPiece& p) { return p.IsEnergyPiece(); })) n += p ? 1 : 0;
        return n;
    };
    // Each call takes exactly one energy piece, leaving 2, 1 and then 0. The board goes to
    // ActionInit after each blast instead of straight on to the next.
    for (int left = 2; left >= 0; --left) {
        b.DoState_WinBlast();
        EXPECT_EQ(energyLeft(), left);
        EXPECT_EQ(b.ActionState(), S::ActionInit);
    }
    EXPECT_NE(b.LayerMain().GetPiece(2, 7), nullptr);
    // With no energy piece left, the same state hands over to the final check.
    b.DoState_WinBlast();
    EXPECT_EQ(b.ActionState(), S::Win_CheckFinal);
    EXPECT_FLOAT_EQ(b.ActionStateTimer(), 1.0f);
}

// Unpaid steps come before the verdict. With 1 of 2 paid the board goes back to making dishes and
// the result stays LevelClear, although the score would already win.
TEST_F(LevelEndTest, TheFinalCheckWinsOnScoreLosesWithoutAndPaysRestStepsFirst) {
    struct Case {
        int32_t rest, bonus;
        bool scoreWin;
        S state;
        float timer;
        GameResults result;
    } cases[] = {
        {2, 1, true, S::Win_CreateBonus, 0.0f, GameResults::LevelClear},
        {2, 2, true, S::Win_Final, 0.0f, GameResults::Win},
        {2, 2, false, S::Lose_Final, 1.5f, GameResults::Lose},
    };
    for (const Case& c : cases) {
        TazenBoard& b = StartWithGoal();
        // The final check follows a clear, so the result is put where that clear would have left
        // it.
        b.SetGameResultForTests(GameResults::LevelClear);
        Goal.ScoreWin = c.scoreWin;
        b.SetStepRest(c.rest);
        b.SetStepBonus(c.bonus);
        b.DoState_WinCheckFinal();
        EXPECT_EQ(b.ActionState(), c.state) << c.rest << "/" << c.bonus;
        EXPECT_FLOAT_EQ(b.ActionStateTimer(), c.timer);
        EXPECT_EQ(b.GameResult(), c.result);
        // A loss on score raises the event for zero steps as well, even though the steps were used
        // up as bonuses and not played.
        EXPECT_EQ(Environment.Count("GuiTypes.ktype|LevelStepZero"), c.result == GameResults::Lose ? 1 : 0);
    }
    // The win hands over to the view once and leaves the board idle.
    TazenBoard& b = *Board;
    // The last case left the board in Lose_Final, so the winning state is set by hand. Its timer
    // of 0 lets a single frame run it.
    Board->GotoState(S::Win_Final, 0.0f);
    Frame(0.02f);
    EXPECT_EQ(b.ActionState(), S::Idle);
    EXPECT_EQ(LinesWith("HandleWinFinal"), 1);
}

// With the tutorial holding the end back and nothing left to do, the check
// tells the script once and then waits instead of repeating every frame.
TEST_F(LevelEndTest, AHeldBackFinalCheckRaisesStepZeroOnceAndWaits) {
    TazenBoard& b = StartWithGoal();
    b.SetGameResultForTests(GameResults::LevelClear);
    b.SetTutorialDisableLevelClear(true);
    // No steps are left and none is waiting to be paid, so the check can neither make dishes nor,
    // under the tutorial, end the game.
    b.SetStepRest(0);
    b.SetStepBonus(0);
    b.GotoState(S::Win_CheckFinal, 0.0f);
    // Fifty frames make one second. A check that stayed in its state would raise the event on
    // every one of them.
    for (int i = 0; i < 50; ++i) Frame(0.02f);
    EXPECT_EQ(Environment.Count("GuiTypes.ktype|LevelStepZero"), 1);
    EXPECT_EQ(b.GameResult(), GameResults::LevelClear);
    // The board rests in Idle with the result still at LevelClear, so the game is neither won nor
    // lost while the tutorial holds it.
    EXPECT_EQ(b.ActionState(), S::Idle);
}

}  // namespace
}  // namespace VarnikBoardTest
