// The computer-player bases: plan scores, the best-plan pick, the action
// sequence's idle-frame pacing and the runner's pause, failure and message.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/board/tests/QuietEnvironment.h"
#include "game/board/tests/board_model_fixture.h"
#include "game/pieces/AiPlan.h"

namespace VarnikBoardTest {
namespace {

using S = BoardActionStates;

// Records its calls into a shared log; finishes after `finishAfterUpdates`
// updates (0: inside its start).
class LoggedAction final : public AiAction {
public:
    // The log is borrowed, not owned, so it has to outlive the action; the tests declare it before
    // whatever holds the actions.
    LoggedAction(std::string name, std::vector<std::string>* log, int finishAfterUpdates)
        : _name(std::move(name)), _log(log), _left(finishAfterUpdates) {}
    void OnDoAction(TazenBoard&) override {
        _log->push_back("do " + _name);
        // A start does not reset the counter: an action that has counted down to 0 finishes at
        // once when it is started again.
        if (_left == 0) FinishAction();
    }
    void OnUpdate(TazenBoard&) override {
        _log->push_back("update " + _name);
        // The count drops before it is tested, so a count of 2 goes to 1, then 0, and the action
        // finishes in its second update.
        if (--_left <= 0) FinishAction();
    }

private:
    std::string _name;
    std::vector<std::string>* _log;
    int _left;
};

class FixedBehaviour final : public AiBehaviour {
public:
    std::vector<AiPlan> Plans;
    int Calls = 0;
    std::vector<AiPlan> Calculate(TazenBoard&, Tessil::Helpers::PlatformRandom&) override {
        ++Calls;
        // Each call hands out a copy of the list, but the copies share their action objects, so a
        // plan proposed twice carries the same action with the state its first run left in it.
        return Plans;
    }
};

// Sets three ratings and leaves the others and FinalScore at the defaults of AiPlan, so a test can
// steer a plan's sum: Rated(2, 2, 1) comes to 5.
AiPlan Rated(float win, float target, float position, std::shared_ptr<AiAction> action = nullptr) {
    AiPlan p;
    p.Action = std::move(action);
    p.RatingWin = win;
    p.RatingTarget = target;
    p.RatingPosition = position;
    return p;
}

TEST(AiPlanScores, MultiplyAndSumScalesEachRatingByItsPartnerAndSumsTheResult) {
    AiPlan p = Rated(1, 2, 3);
    p.RatingEnergy = 4;
    p.RatingEnergyDefender = 5;
    p.RatingFieldPower = 6;
    p.RatingBuff = 7;
    p.RatingStickLen = 8;
    // The score starts at -1 so that the final 72 proves it was replaced; adding to it would give
    // 71.
    p.FinalScore = -1;
    AiPlan twos;
    twos.RatingWin = twos.RatingTarget = twos.RatingEnergy = twos.RatingEnergyDefender = 2;
    twos.RatingFieldPower = twos.RatingBuff = twos.RatingStickLen = twos.RatingPosition = 2;

    // Works on a copy, because p is multiplied again below: applied twice, a RatingStickLen of 8
    // would end at 32 instead of 16.
    AiPlan multiplied = p;
    multiplied.Multiply(twos);
    EXPECT_FLOAT_EQ(multiplied.FinalScore, -1) << "Multiply leaves the score alone";
    EXPECT_FLOAT_EQ(multiplied.RatingStickLen, 16);

    p.MultiplyAndSum(twos);
    const float expected[] = {2, 4, 8, 10, 12, 14, 16, 6};
    const float got[] = {p.RatingWin,       p.RatingTarget, p.RatingEnergy,   p.RatingEnergyDefender,
                         p.RatingFieldPower, p.RatingBuff,   p.RatingStickLen, p.RatingPosition};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(got[i], expected[i]) << i;
    EXPECT_FLOAT_EQ(p.FinalScore, 72);
}

class AiRunnerTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        AddStandardPieces();
        SetSpawn({"Piece_A", "Piece_B", "Piece_C"});
        Env = &Quiet;
    }
    TazenBoard& StartIdle() {
        TazenBoard& b = Start();
        b.GotoState(S::Idle, 0.0f);
        Frame(0.02f);
        return b;
    }
    // Time moves first, so the board's update already sees the new time. Tests that step a
    // sequence or runner by hand call its Update directly and leave the board's frame out.
    void Frame(float dt) {
        Time.Advance(dt);
        Board->Update();
    }

    VarnikBoardTest::QuietEnvironment Quiet;
    Tessil::Helpers::PlatformRandom Rnd{5};
    std::vector<std::string> Messages;
    AiRunner::OkDialog Sink = [this](const Tessil::String& m) { Messages.push_back(m.str()); };
};

TEST_F(AiRunnerTest, GetSimpleSumPicksTheHighestSumAndKeepsTheProposedOrderOnTies) {
    TazenBoard& b = Start();
    FixedBehaviour behaviour;
    EXPECT_FALSE(behaviour.GetSimpleSum(b, Rnd).has_value());

    auto first = std::make_shared<AiAction>();
    auto second = std::make_shared<AiAction>();
    // The sums are 3, 5, 1 and 5. The second and fourth plans tie, and the action pointer tells
    // which of them was picked.
    behaviour.Plans = {Rated(1, 1, 1), Rated(2, 2, 1, first), Rated(0, 1, 0), Rated(4, 0, 1, second)};
    std::optional<AiPlan> best = behaviour.GetSimpleSum(b, Rnd);
    ASSERT_TRUE(best.has_value());
    EXPECT_FLOAT_EQ(best->FinalScore, 5);
    EXPECT_EQ(best->Action, first);
}

TEST_F(AiRunnerTest, ASequenceOfInstantActionsReportsFinishedOnTheSixthIdleFrameAndWaitsOutBusyFrames) {
    TazenBoard& b = StartIdle();
    ASSERT_TRUE(b.IsInIdleState());
    std::vector<std::string> log;
    AiActionSequence seq({std::make_shared<LoggedAction>("a", &log, 0), std::make_shared<LoggedAction>("b", &log, 0),
                          std::make_shared<LoggedAction>("c", &log, 0)});
    seq.DoAction(b);
    EXPECT_EQ(log, std::vector<std::string>({"do a"}));

    b.GotoState(S::Reshuffle, 5.0f);
    ASSERT_FALSE(b.IsInIdleState());
    // This update must not use up one of the idle frames counted below, or b would start a frame
    // early.
    seq.Update(b);
    EXPECT_NE(seq.CurrentAction(), nullptr) << "a busy board holds the sequence";
    b.GotoState(S::Idle, 0.0f);
    Frame(0.02f);
    ASSERT_TRUE(b.IsInIdleState());

    // Each instant action takes two idle frames before the next one acts: b starts on the second,
    // c on the fourth, and the end is reported on the sixth, one after this table.
    std::vector<std::vector<std::string>> after = {
        {"do a"}, {"do a", "do b"}, {"do a", "do b"}, {"do a", "do b", "do c"}, {"do a", "do b", "do c"}};
    for (std::size_t frame = 0; frame < after.size(); ++frame) {
        seq.Update(b);
        EXPECT_FALSE(seq.IsFinished) << frame;
        EXPECT_EQ(log, after[frame]) << frame;
    }
    seq.Update(b);
    EXPECT_TRUE(seq.IsFinished);
    EXPECT_EQ(seq.Index(), 3);
}

TEST_F(AiRunnerTest, SequencesEndAtAMissingEntryAndRefuseAMissingList) {
    TazenBoard& b = StartIdle();
    std::vector<std::string> log;
    AiActionSequence empty(std::vector<std::shared_ptr<AiAction>>{});
    empty.DoAction(b);
    EXPECT_TRUE(empty.IsFinished);

    // A null entry ends the sequence and is not skipped: two idle frames after a's start the gap
    // is reached, and c never runs.
    AiActionSequence gap({std::make_shared<LoggedAction>("a", &log, 0), nullptr,
                          std::make_shared<LoggedAction>("c", &log, 0)});
    gap.DoAction(b);
    gap.Update(b);
    gap.Update(b);
    EXPECT_TRUE(gap.IsFinished);
    EXPECT_EQ(log, std::vector<std::string>({"do a"}));

    EXPECT_THROW(AiActionSequence(static_cast<const std::vector<std::shared_ptr<AiAction>>*>(nullptr)),
                 Tessil::ArgumentNullException);
}

TEST_F(AiRunnerTest, TheBaseBehaviourFailsOnTheFirstIdleFrameAndShowsTheMessageOnce) {
    TazenBoard& b = Start();
    AiRunner runner(std::make_shared<AiBehaviour>(), Rnd, Sink);
    b.GotoState(S::Reshuffle, 5.0f);
    runner.Update(b);
    EXPECT_FALSE(runner.Failed()) << "a busy board only restarts the pause";
    EXPECT_FLOAT_EQ(runner.PauseLeft(), AiRunner::WaitTimeSpan);

    b.GotoState(S::Idle, 0.0f);
    Frame(0.02f);
    ASSERT_TRUE(b.IsInIdleState());
    // Twenty frames of 0.25 s give the runner five seconds in which to repeat its message. Only
    // the clock and the runner move here; the board itself is not updated.
    for (int i = 0; i < 20; ++i) {
        Time.Advance(0.25f);
        runner.Update(b);
    }
    EXPECT_TRUE(runner.Failed());
    EXPECT_EQ(Messages, std::vector<std::string>({"AI无法继续行动"}));
}

TEST_F(AiRunnerTest, APlanWithoutActionFailsTheRunnerToo) {
    TazenBoard& b = StartIdle();
    auto behaviour = std::make_shared<FixedBehaviour>();
    behaviour->Plans = {Rated(9, 9, 9)};
    AiRunner runner(behaviour, Rnd, Sink);
    runner.Update(b);
    // The second update finds the runner already failed, so the behaviour is not asked again and
    // no second message appears.
    runner.Update(b);
    EXPECT_TRUE(runner.Failed());
    EXPECT_EQ(behaviour->Calls, 1);
    EXPECT_EQ(Messages.size(), 1u);
}

TEST_F(AiRunnerTest, TheRunnerStartsTheFirstProposedPlanStepsItAndPausesAfterEachMove) {
    TazenBoard& b = StartIdle();
    std::vector<std::string> log;
    auto behaviour = std::make_shared<FixedBehaviour>();
    // Not sorted: the first proposed plan runs even though the second scores more.
    behaviour->Plans = {Rated(1, 0, 0, std::make_shared<LoggedAction>("low", &log, 2)),
                        Rated(9, 0, 0, std::make_shared<LoggedAction>("high", &log, 0))};
    AiRunner runner(behaviour, Rnd, Sink);

    auto frame = [&](float dt) {
        Time.Advance(dt);
        runner.Update(b);
    };
    // A new runner has no pause to wait out: its first frame starts a plan, and the full pause is
    // set while that plan is still running.
    frame(0.25f);
    EXPECT_EQ(log, std::vector<std::string>({"do low"}));
    EXPECT_FLOAT_EQ(runner.PauseLeft(), AiRunner::WaitTimeSpan);
    frame(0.25f);  // the pause runs out
    EXPECT_EQ(log.size(), 1u);
    frame(0.25f);
    frame(0.25f);  // unfinished steps do not restart the pause
    EXPECT_EQ(log, std::vector<std::string>({"do low", "update low", "update low"}));
    EXPECT_FALSE(runner.CurrentPlan().has_value());
    EXPECT_FLOAT_EQ(runner.PauseLeft(), AiRunner::WaitTimeSpan);
    // One frame uses up the pause after the move and the next asks the behaviour again, which
    // makes the second call.
    frame(0.25f);
    frame(0.25f);
    EXPECT_EQ(behaviour->Calls, 2);
    EXPECT_FALSE(runner.Failed());
}

TEST_F(AiRunnerTest, AnInstalledRunnerStepsAfterTheBoardsFrameAndKeepsThePlayerOut) {
    TazenBoard& b = StartIdle();
    ASSERT_TRUE(b.CanUserMove());
    std::vector<std::string> log;
    auto behaviour = std::make_shared<FixedBehaviour>();
    behaviour->Plans = {Rated(1, 0, 0, std::make_shared<LoggedAction>("move", &log, 1))};
    auto runner = std::make_unique<AiRunner>(behaviour, Rnd, Sink);
    // The raw pointer is taken before ownership moves to the board, and it is read only while the
    // runner is installed.
    AiRunner* installed = runner.get();
    b.SetAiRunner(std::move(runner));
    EXPECT_EQ(b.Ai(), installed);
    EXPECT_FALSE(b.CanUserMove());
    EXPECT_TRUE(b.IsInIdleState()) << "the computer player still sees an idle board";

    Frame(0.02f);
    EXPECT_EQ(log, std::vector<std::string>({"do move"}));
    // A busy board restarts the runner's pause from within the board's frame.
    b.GotoState(S::Reshuffle, 1.0f);
    Frame(0.02f);
    EXPECT_FLOAT_EQ(installed->PauseLeft(), AiRunner::WaitTimeSpan);
    // The action still needs its one update; the busy frame did not step it.
    EXPECT_EQ(log.size(), 1u);

    b.SetAiRunner(nullptr);
    b.GotoState(S::Idle, 0.0f);
    Frame(0.02f);
    EXPECT_TRUE(b.CanUserMove());
}

}  // namespace
}  // namespace VarnikBoardTest
