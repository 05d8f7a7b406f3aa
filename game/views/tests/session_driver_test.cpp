/*
 * Pins down when work runs relative to the engine's frames, by having hooks append a label and a
 * frame number to a shared log and comparing the whole log at the end. The first test covers
 * queued actions and update order, the second the session that DriveSession ties to a scene
 * object. Time moves only through explicit Step calls, so the results are exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/GameSession.h"
#include "game/views/scene/SessionDriver.h"
#include "platform/engine/Engine.h"

using namespace Varnik;

namespace {
struct SessionDriverFixture : ::testing::Test {
    Platform::Engine engine;
    std::vector<std::string> log;
};
}  // namespace

TEST_F(SessionDriverFixture, QueuedActionRunsAtTheFirstCompletedFixedStepNeverInline) {
    // Frame order: fixed steps drain the queue, then the inputs, then the views.
    auto root = engine.CreateObject("scene");
    auto input = root->AddComponent<Views::UpdateHook>();
    input->SetUpdateOrder(Views::SessionOrder - 100);
    input->OnUpdate = [&] { log.push_back("input " + std::to_string(engine.FrameCount())); };
    auto board = root->AddComponent<Views::UpdateHook>();
    board->SetUpdateOrder(Views::SessionOrder);
    board->OnUpdate = [&] { log.push_back("board " + std::to_string(engine.FrameCount())); };
    // A zero delay still waits for the next frame, and lands after both update hooks: "completion
    // 1" follows "board 1".
    engine.DelayedCall(0.0f, [&] { log.push_back("completion " + std::to_string(engine.FrameCount())); });

    engine.MainThreadQueue().QueueAction([&] { log.push_back("queued " + std::to_string(engine.FrameCount())); });
    EXPECT_TRUE(log.empty());
    engine.Step(0.01f);  // frame 1: half a fixed step, nothing drained
    engine.Step(0.01f);  // frame 2: the first completed fixed step
    EXPECT_EQ(log, (std::vector<std::string>{"input 1", "board 1", "completion 1", "queued 2", "input 2", "board 2"}));
}

TEST_F(SessionDriverFixture, TheDriverStepsTheSessionOnceAnEngineFrameWithItsDeltas) {
    Game::GameSession session;
    int64_t fired = -1;
    session.SetInputPhase([&] { log.push_back("input " + std::to_string(session.FrameCount())); });
    // Two steps of 0.125 at scale 2 give the session 0.25 and then 0.5, so a 0.3 delay is still
    // pending after frame 1 and fires in frame 2.
    session.Scheduler().After(0.3f, nullptr, [&] { fired = session.FrameCount(); });
    auto root = engine.CreateObject("scene");
    Views::DriveSession(*root, session);
    engine.SetTimeScale(2.0f);
    for (int i = 0; i < 2; ++i) engine.Step(0.125f);
    EXPECT_EQ(session.FrameCount(), 2);
    EXPECT_FLOAT_EQ(session.Time().Time(), 0.5f);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"input 1", "input 2"}));
}
