/*
 * Checks that scheduler completions, engine calls, queued actions and session steps share one
 * frame order. The tests step a real engine by hand and note the frame number or a log entry in
 * each callback, so they compare when and in what order things ran. Most steps and delays are
 * binary fractions such as 0.125, which add up without rounding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "tools/seam/EngineGameClock.h"
#include "game/views/scene/SessionDriver.h"

using namespace Varnik;

namespace {
struct SeamFixture : ::testing::Test {
    // Must stay the first member: the others are built from it, and the scheduler's destructor
    // still calls it.
    Platform::Engine engine;
    Seam::EngineGameTime time{engine};
    Seam::EngineGameScheduler scheduler{engine};
    std::vector<std::string> log;
    int64_t FiredAt() const { return engine.FrameCount(); }
};
}  // namespace

TEST_F(SeamFixture, CompletionsFireInTheFrameTheyFinish) {
    int64_t popped = -1, chained = -1, killed = -1;
    int owner = 0;
    scheduler.After(0.3f, &owner, [&] {
        popped = FiredAt();
        // Added while completions run: due next frame at the earliest.
        scheduler.After(0.0f, nullptr, [&] { chained = FiredAt(); });
    });
    int other = 0;
    scheduler.After(0.1f, &other, [&] { killed = FiredAt(); });
    EXPECT_EQ(scheduler.Kill(&other, false), 1);
    // Steps of 0.125 pass 0.3 in the third frame, at 0.375. The chained entry has no delay but
    // still waits for frame 4.
    for (int i = 0; i < 6; ++i) engine.Step(0.125f);
    EXPECT_EQ(popped, 3);
    EXPECT_EQ(chained, 4);
    EXPECT_EQ(killed, -1);
    EXPECT_EQ(time.FrameCount(), 6);
    EXPECT_FLOAT_EQ(time.Time(), 0.75f);
}

// "a" is due later but was added first, so it runs first. The long step afterwards shows that
// neither runs twice.
TEST_F(SeamFixture, KillWithCompleteRunsNowInInsertionOrder) {
    int owner = 0;
    scheduler.After(5.0f, &owner, [&] { log.push_back("a"); });
    scheduler.After(1.0f, &owner, [&] { log.push_back("b"); });
    EXPECT_EQ(scheduler.Kill(&owner, true), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    engine.Step(10.0f);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SeamFixture, SameFrameEntriesRunByDueTimeThenInsertionWithTheEngineCalls) {
    scheduler.After(0.2f, nullptr, [&] { log.push_back("late"); });
    engine.DelayedCall(0.1f, [&] { log.push_back("engine"); });
    scheduler.After(0.1f, nullptr, [&] { log.push_back("early"); });
    scheduler.After(0.05f, nullptr, [&] { log.push_back("first"); });
    // One step passes all four. The two calls due at 0.1 are settled by insertion, the engine's
    // before the scheduler's.
    engine.Step(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "engine", "early", "late"}));
}

TEST_F(SeamFixture, RealTimeEntriesIgnoreTheTimeScaleAndKeepTheSharedOrder) {
    engine.SetTimeScale(2.0f);
    int64_t game = -1, real = -1;
    scheduler.After(0.375f, nullptr, [&] { game = FiredAt(); });
    scheduler.AfterUnscaled(0.375f, nullptr, [&] { real = FiredAt(); });
    // At scale 2 a step adds 0.25 game seconds, so 0.375 is passed in frame 2 (0.5). In real time
    // it is reached exactly in frame 3.
    for (int i = 0; i < 4; ++i) engine.Step(0.125f);
    EXPECT_EQ(game, 2);
    EXPECT_EQ(real, 3);

    // One frame of 0.125 real and 0.25 game seconds: by due moment, then by
    // the engine's one insertion order.
    scheduler.AfterUnscaled(0.09375f, nullptr, [&] { log.push_back("real at 3/4"); });
    engine.DelayedCall(0.0625f, [&] { log.push_back("engine real at 1/2"); }, Platform::TimeKind::Unscaled);
    scheduler.After(0.125f, nullptr, [&] { log.push_back("game at 1/2"); });
    scheduler.AfterUnscaled(0.03125f, nullptr, [&] { log.push_back("real at 1/4"); });
    // The names give the moment as a part of the frame: 0.09375 / 0.125 is 3/4 in real time, 0.125
    // / 0.25 is 1/2 in game time. The two at 1/2 keep insertion order.
    engine.Step(0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"real at 1/4", "engine real at 1/2", "game at 1/2", "real at 3/4"}));
}

TEST_F(SeamFixture, QueuedActionRunsAtTheFirstCompletedFixedStepNeverInline) {
    // Frame order: fixed steps drain the queue, then the inputs, then the views.
    auto root = engine.CreateObject("scene");
    auto input = root->AddComponent<Views::UpdateHook>();
    // The lower order runs first.
    input->SetUpdateOrder(Views::SessionOrder - 100);
    input->OnUpdate = [&] { log.push_back("input " + std::to_string(engine.FrameCount())); };
    auto board = root->AddComponent<Views::UpdateHook>();
    board->SetUpdateOrder(Views::SessionOrder);
    board->OnUpdate = [&] { log.push_back("board " + std::to_string(engine.FrameCount())); };
    scheduler.After(0.0f, nullptr, [&] { log.push_back("completion " + std::to_string(engine.FrameCount())); });

    engine.MainThreadQueue().QueueAction([&] { log.push_back("queued " + std::to_string(engine.FrameCount())); });
    EXPECT_TRUE(log.empty());
    engine.Step(0.01f);  // frame 1: half a fixed step, nothing drained
    engine.Step(0.01f);  // frame 2: the first completed fixed step
    EXPECT_EQ(log, (std::vector<std::string>{"input 1", "board 1", "completion 1", "queued 2", "input 2", "board 2"}));
}

TEST_F(SeamFixture, TheDriverStepsTheSessionOnceAnEngineFrameWithItsDeltas) {
    Game::GameSession session;
    int64_t fired = -1;
    session.SetInputPhase([&] { log.push_back("input " + std::to_string(session.FrameCount())); });
    session.Scheduler().After(0.3f, nullptr, [&] { fired = session.FrameCount(); });
    auto root = engine.CreateObject("scene");
    Views::DriveSession(*root, session);
    engine.SetTimeScale(2.0f);
    // Two steps of 0.125 at scale 2 give 0.5 game seconds. The 0.3 entry is still waiting at 0.25
    // and fires in frame 2.
    for (int i = 0; i < 2; ++i) engine.Step(0.125f);
    EXPECT_EQ(session.FrameCount(), 2);
    EXPECT_FLOAT_EQ(session.Time().Time(), 0.5f);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"input 1", "input 2"}));
}
