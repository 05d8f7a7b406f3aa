// The frame step, the timed states and the two ends of a step, on a board
// set up without pets: timing, successors, step counters and the reseed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/tests/QuietEnvironment.h"
#include "game/board/tests/board_model_fixture.h"
#include "game/pieces/Poppers.h"

namespace VarnikBoardTest {
namespace {

using S = BoardActionStates;

// Flattens the callbacks it overrides into one ordered list of strings, the kind first and then
// the arguments, so a test can check what was called, how often and after which point.
class RecordingEnv final : public VarnikBoardTest::QuietEnvironment {
public:
    std::vector<std::string> Calls;
    void DoControllerEvent(const Tessil::String& key) override { Calls.push_back("event " + key.str()); }
    void DoControllerAction(const Tessil::String& key, const Tessil::String& arg) override {
        Calls.push_back("action " + key.str() + " " + arg.str());
    }
    void PlaySound(const Tessil::String& name) override { Calls.push_back("sound " + name.str()); }
    void ShowTurnDialog(PlayerSides) override { Calls.push_back("turn"); }
    // The callback is dropped, not run, so nothing that depends on it happens in these tests.
    void OpenDoor(Callback) override { Calls.push_back("door"); }
    // Compares whole strings, so a two-part action has to be spelled with both key and argument to
    // be counted.
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(Calls.begin(), Calls.end(), call));
    }
};

class BoardStatesTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        AddStandardPieces();
        SetRules("<AttackAreaPiece>Piece_Attack</AttackAreaPiece><FillFoodCountEachStep>0</FillFoodCountEachStep>"
                 "<AroundCombo>10</AroundCombo><RankingOne>10</RankingOne><RankingTwo>20</RankingTwo>"
                 "<RankingThree>40</RankingThree>");
        SetSpawn({"Piece_A", "Piece_B", "Piece_C"});
        Level->FillOption = Varnik::Infos::BoardFillOption::SlideDown;
        Env = &Environment;
    }
    // The main layer full of three foods in a pattern without lines.
    void FillAllMain(TazenBoard& b) {
        // The index (u + 2v) % 3 steps by 1 along u and by 2 along v, so direct neighbours differ:
        // (0, 0) is Piece_A, (1, 0) is Piece_B and (0, 1) is Piece_C. Rows and columns thus hold
        // no run of equal foods.
        static const char* keys[] = {"Piece_A", "Piece_B", "Piece_C"};
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v) b.LayerMain().CreatePiece(u, v, Tessil::String(keys[(u + 2 * v) % 3]), false);
    }
    // The clock moves before the update, so the board sees dt as the time that passed in this very
    // frame.
    void Frame(float dt) {
        Time.Advance(dt);
        Board->Update();
    }

    RecordingEnv Environment;
};

// The states without work of their own, and a number past the last state,
// stay as they are and call nothing, frame after frame.
TEST_F(BoardStatesTest, StatesWithoutWorkAndUnknownNumbersStayPutAndCallNothing) {
    TazenBoard& b = Start();
    for (const S state : {S::None, S::DefenseSetup, static_cast<S>(42), static_cast<S>(-1)}) {
        SCOPED_TRACE(static_cast<int>(state));
        b.GotoState(state, 0.0f);
        // Cleared after the state change, so what GotoState itself calls does not count, just what
        // the frames do.
        Environment.Calls.clear();
        const int32_t steps = b.StepRest();
        for (int i = 0; i < 3; ++i) Frame(0.02f);
        EXPECT_EQ(b.ActionState(), state);
        EXPECT_EQ(b.StepRest(), steps);
        EXPECT_TRUE(Environment.Calls.empty());
    }
}

TEST_F(BoardStatesTest, AZeroDelayStateRunsInTheNextFrameAndIdleRunsOnceAfterItsDelay) {
    TazenBoard& b = Start();
    b.GotoState(S::Reshuffle, 0.0f);
    EXPECT_EQ(b.ActionState(), S::Reshuffle);
    Frame(0.02f);
    EXPECT_EQ(b.ActionState(), S::Idle);

    b.GotoState(S::Idle, 0.11f);
    Frame(0.1f);
    // The count runs from the start of the test, so 0 also shows that the Idle entered from
    // Reshuffle had not yet done its work when the state was set again. After 0.1 of the 0.11
    // delay, 0.01 is left.
    EXPECT_EQ(Environment.Count("action StopSoundLoop Game_PieceInitialize"), 0);
    Frame(0.02f);
    EXPECT_EQ(Environment.Count("action StopSoundLoop Game_PieceInitialize"), 1);
    // Idle stays the current state, so without a mark that its work is done each of these frames
    // would stop the sound loop again.
    for (int i = 0; i < 5; ++i) Frame(0.02f);
    EXPECT_EQ(Environment.Count("action StopSoundLoop Game_PieceInitialize"), 1);
    EXPECT_TRUE(b.IsInIdleState());
    EXPECT_TRUE(b.CanUserMove());
}

TEST_F(BoardStatesTest, WhileAPopperRunsNoTimerCountsAndTheDueStateRunsRightAfterIt) {
    TazenBoard& b = Start();
    b.GotoState(S::Reshuffle, 0.1f);
    // The timer of 0.5 spans three frames of 0.2: 0.2, 0.4, then 0.6 ends it. The state timer must
    // still read 0.1 after the third, so the frame that ends a popper takes nothing off it either.
    PopperExtension::CreatePopperTimer(b, OriginPositionTypes::Step, PlayerSides::MySide, 0.5f, {});
    for (int i = 0; i < 3; ++i) {
        Frame(0.2f);
        EXPECT_EQ(b.ActionState(), S::Reshuffle) << i;
        EXPECT_FLOAT_EQ(b.ActionStateTimer(), 0.1f) << i;
    }
    EXPECT_TRUE(b.PiecePoppers().empty());
    // The poppers are gone but the state is still Reshuffle, and that alone keeps the user from
    // moving.
    EXPECT_FALSE(b.CanUserMove());
    Frame(0.2f);
    EXPECT_EQ(b.ActionState(), S::Idle);
}

TEST_F(BoardStatesTest, ASetUpLevelSettlesFromTheDoorToIdleAndThenAStepCycles) {
    TazenBoard& b = Start();
    std::vector<S> seen;
    // The cap of 400 frames, 8 seconds of board time, turns a board that does not settle into a
    // failed assertion instead of an endless loop.
    for (int i = 0; i < 400 && !b.IsInIdleState(); ++i) {
        Frame(0.02f);
        // Notes a state just when it differs from the last one noted, as it stands after a frame.
        // A state entered and left within one frame would not show up.
        if (seen.empty() || seen.back() != b.ActionState()) seen.push_back(b.ActionState());
    }
    ASSERT_TRUE(b.IsInIdleState());
    EXPECT_EQ(seen.front(), S::Initialize);
    EXPECT_NE(std::find(seen.begin(), seen.end(), S::GameStart), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), S::MoveDown), seen.end());
    EXPECT_EQ(PieceCount(b.LayerMain()), 64);
    EXPECT_EQ(Environment.Count("event GuiTypes.ktype|LevelInitializeStep"), 1);

    const int32_t rest = b.StepRest();
    b.FinishStep();
    EXPECT_EQ(b.StepRest(), rest - 1);
    EXPECT_EQ(b.StepUsed(), 1);
    EXPECT_EQ(b.ActionState(), S::InNextStep);
    EXPECT_EQ(b.ActionPhase(), BoardActionPhase::FirstStep);
    EXPECT_FLOAT_EQ(b.ActionStateTimer(), 0.2f);
    // The board is now in InNextStep, so a second finish must not spend another step: both
    // counters stay as the first call left them.
    b.FinishStep();
    EXPECT_EQ(b.StepRest(), rest - 1);
    EXPECT_EQ(b.StepUsed(), 1);
}

TEST_F(BoardStatesTest, TheLastStepFinishedLeavesNothingAndTheNewStepGoesToTheResult) {
    Mode->StepLimit = 1;
    TazenBoard& b = Start();
    b.GotoState(S::Idle, 0.0f);
    b.FinishStep();
    EXPECT_EQ(b.StepRest(), 0);
    // Back to Idle by hand, so that the state does not block the second finish and the empty rest
    // is what stops it: the rest stays 0 rather than -1, and the used count stays 1.
    b.GotoState(S::Idle, 0.0f);
    b.FinishStep();
    EXPECT_EQ(b.StepRest(), 0);
    EXPECT_EQ(b.StepUsed(), 1);
    b.GotoState(S::InNewStep, 0.0f);
    b.NewStep();
    EXPECT_EQ(b.ActionState(), S::GameResult);
    EXPECT_FLOAT_EQ(b.ActionStateTimer(), 1.5f);
}

TEST_F(BoardStatesTest, ANewStepReseedsFromItsOwnDrawAndThenDrawsTheLastRandomValue) {
    TazenBoard& b = Start();
    FillAllMain(b);
    const int32_t before = b.Random().Seed();
    b.GotoState(S::InNewStep, 0.0f);
    b.NewStep();
    EXPECT_EQ(b.ActionState(), S::Idle);
    EXPECT_NE(b.Random().Seed(), before);
    // A generator built from the new seed gives the same first value, which proves the order:
    // reseed first, then draw. Drawing before the reseed would leave a value from the old
    // sequence.
    Tessil::Helpers::SeededRandom fresh(b.Random().Seed());
    EXPECT_EQ(b.LastRandomValue(), fresh.NextInt());
    // One draw gives the new seed and one gives the last random value.
    EXPECT_EQ(Ledger.Count("TazenBoard.NewStep"), 2);
    // Outside its state it does nothing.
    const int32_t seed = b.Random().Seed();
    b.NewStep();
    EXPECT_EQ(b.Random().Seed(), seed);
}

TEST_F(BoardStatesTest, TheFastEnergyNoticeComesOnceWhenTheRestReachesAThird) {
    Mode->StepLimit = 9;
    TazenBoard& b = Start();
    FillAllMain(b);
    int notices = 0;
    // Each round spends one step, so the rest runs 8, 7, 6 and so on down to 1. It is 3, a third
    // of 9, in the sixth round, and the two rounds after that must not repeat the notice.
    for (int step = 0; step < 8; ++step) {
        b.GotoState(S::Idle, 0.0f);
        b.FinishStep();
        b.GotoState(S::InNewStep, 0.0f);
        // Remembers where the list ends, so that just the calls made by this NewStep are searched.
        const size_t before = Environment.Calls.size();
        b.NewStep();
        for (size_t i = before; i < Environment.Calls.size(); ++i)
            notices += Environment.Calls[i] == "sound Game_HurryUp" ? 1 : 0;
        if (b.StepRest() == 3) {
            EXPECT_EQ(notices, 1);
        }
    }
    EXPECT_EQ(notices, 1);
}

TEST_F(BoardStatesTest, RoundRankingWeighsTheStepCombo) {
    TazenBoard& b = Start();
    // With 10 for AroundCombo and the ranks at 10, 20 and 40, a combo of 3 gives rank 2 and 5
    // gives rank 3. A combo of 1 stays at 0, although its weight equals RankingOne.
    b.StatsRound().Combo = 3;
    EXPECT_EQ(b.RoundRanking(), 2);
    b.StatsRound().Combo = 1;
    EXPECT_EQ(b.RoundRanking(), 0);
    b.StatsRound().Combo = 5;
    EXPECT_EQ(b.RoundRanking(), 3);
}

TEST_F(BoardStatesTest, MatchPopWithNothingLeftInTheFirstSettleGoesOnToTheRefill) {
    TazenBoard& b = Start();
    FillAllMain(b);
    b.GotoState(S::MatchPop, BoardActionPhase::Initialize, 0.0f);
    // Called directly and not through a frame, so no time runs off the new timer and it can be
    // compared with the full 0.15.
    b.DoState_MatchPop();
    EXPECT_EQ(b.ActionState(), S::MoveDown);
    EXPECT_FLOAT_EQ(b.ActionStateTimer(), 0.15f);
}

}  // namespace
}  // namespace VarnikBoardTest
