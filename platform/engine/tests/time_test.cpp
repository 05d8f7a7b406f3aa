/*
 * Steps an engine by hand, one Step(seconds) per frame, and checks how frame time becomes fixed
 * steps, game time, real time and due callbacks. A leading Step(0) starts new components without
 * moving time, so the steps after it add up to the moment under test. The last two tests leave the
 * fixture's engine aside: one ticks its own engine from a replaced global clock, the other checks
 * the bare time comparison.
 */
#include <gtest/gtest.h>

#include "framework/core/base/Clock.h"
#include "framework/core/base/TimeRules.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform::Testing {
namespace {

class FixedCounter : public Component {
    TESSIL_CLASS(FixedCounter, Component)
    void FixedUpdate() override { ++Steps; }
    int Steps = 0;
};

// One second holds 1 / 0.02 = 50 fixed steps. A 1/60 s frame is shorter than a step, so what is
// left over must carry into the next frame. The opening Step(0) makes the frame count 61.
TEST_F(EngineTest, SixtyFramesAtSixtyHertzRunFiftyFixedSteps) {
    engine.SetTargetFrameRate(60);
    auto f = engine.CreateObject("f")->AddComponent<FixedCounter>();
    engine.Step(0);  // starts it
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_EQ(f->Steps, 50);
    EXPECT_EQ(engine.FrameCount(), 61);
    EXPECT_EQ(engine.TargetFrameRate(), 60);
    EXPECT_FLOAT_EQ(engine.FixedDeltaTime(), 0.02f);
    EXPECT_NEAR(engine.Time(), 1.0f, 1e-5);
}

TEST_F(EngineTest, FixedUpdateSeesTheFixedStepAsItsDelta) {
    auto r = AddRecorder(*engine.CreateObject("a"), "a");
    float seen = -1;
    r->OnFixed = [&](Recorder& self) { seen = self.GetEngine().DeltaTime(); };
    engine.Step(0);
    // 0.05 s holds two fixed steps, so the callback runs twice and `seen` keeps the last value.
    // Once the frame is over, DeltaTime() is the frame's own again.
    engine.Step(0.05f);
    EXPECT_FLOAT_EQ(seen, 0.02f);
    EXPECT_FLOAT_EQ(engine.DeltaTime(), 0.05f);
}

TEST_F(EngineTest, ALongStallRunsAtMostTheMaximumOfFixedSteps) {
    auto f = engine.CreateObject("f")->AddComponent<FixedCounter>();
    engine.Step(0);
    // Uncapped, 10 s would owe 500 steps.
    engine.Step(10.0f);
    EXPECT_EQ(f->Steps, 16);  // a third of a second of 0.02 s steps
    EXPECT_THROW(engine.SetFixedDeltaTime(0), Tessil::ArgumentOutOfRangeException);
}

TEST_F(EngineTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    auto f = engine.CreateObject("f")->AddComponent<FixedCounter>();
    engine.Step(0);
    int scaled = 0, unscaled = 0, repeats = 0;
    engine.DelayedCall(0.5f, [&] { ++scaled; });
    engine.DelayedCall(0.5f, [&] { ++unscaled; }, TimeKind::Unscaled);
    engine.RepeatingCall(0.1f, 0.1f, [&] { ++repeats; }, TimeKind::Unscaled);
    engine.SetTimeScale(0);
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_EQ(engine.Time(), 0.0f);
    EXPECT_EQ(engine.DeltaTime(), 0.0f);
    EXPECT_NEAR(engine.UnscaledTime(), 1.0f, 1e-5);
    EXPECT_FLOAT_EQ(engine.UnscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(f->Steps, 0);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(repeats, 10);
    engine.SetTimeScale(2);
    // 15 frames at double speed add 0.5 s of game time, the scaled call's whole delay: none of it
    // passed while the scale was zero.
    for (int i = 0; i < 15; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_EQ(scaled, 1);
    engine.SetTimeScale(-3);
    EXPECT_EQ(engine.TimeScale(), 0.0f);
}

TEST_F(EngineTest, DueCallsRunByDueMomentThenInsertionAndNewOnesWaitAFrame) {
    std::vector<std::string> order;
    engine.DelayedCall(0.03f, [&] { order.push_back("late"); });
    engine.DelayedCall(0.01f, [&] { order.push_back("early-1"); });
    engine.DelayedCall(0.01f, [&] {
        order.push_back("early-2");
        // Due at once, yet a call added while due calls run waits for the next frame.
        engine.DelayedCall(0, [&] { order.push_back("added"); });
    });
    engine.DelayedCall(0.02f, [&] { order.push_back("unscaled"); }, TimeKind::Unscaled);
    engine.Step(0.05f);
    EXPECT_EQ(order, (std::vector<std::string>{"early-1", "early-2", "unscaled", "late"}));
    engine.Step(0.01f);
    EXPECT_EQ(order.back(), "added");
    EXPECT_EQ(engine.PendingCallCount(), 0);
}

TEST_F(EngineTest, CallsOfAGoneOwnerAndCancelledCallsDoNothing) {
    auto o = engine.CreateObject("owner");
    int ran = 0;
    engine.DelayedCall(0.1f, [&] { ++ran; }, TimeKind::Scaled, Handle<SceneObject>(o));
    const auto cancelled = engine.DelayedCall(0.1f, [&] { ++ran; });
    // The callback needs an id that exists only once RepeatingCall has returned, so it captures a
    // shared slot that is filled afterwards.
    auto selfCancel = std::make_shared<Engine::CallId>();
    *selfCancel = engine.RepeatingCall(0, 0, [&, selfCancel] {
        ++ran;
        engine.CancelCall(*selfCancel);
    });
    EXPECT_TRUE(engine.CancelCall(cancelled));
    EXPECT_FALSE(engine.CancelCall(cancelled));
    engine.Destroy(o);
    o.reset();
    for (int i = 0; i < 20; ++i) engine.Step(0.02f);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(engine.PendingCallCount(), 0);
}

TEST_F(EngineTest, DelayedDestroyWaitsForItsTime) {
    auto o = engine.CreateObject("fx");
    AddRecorder(*o, "fx");
    Handle<SceneObject> h(o);
    engine.Destroy(o, 0.1f);
    o.reset();
    for (int i = 0; i < 4; ++i) engine.Step(0.02f);
    EXPECT_TRUE(h.IsAlive());
    for (int i = 0; i < 2; ++i) engine.Step(0.02f);
    EXPECT_FALSE(h.IsAlive());
    EXPECT_EQ(Count("fx:OnDestroy"), 1);
}

TEST_F(EngineTest, MainThreadQueueDrainsAtEachFixedStepBeforeFixedUpdates) {
    auto r = AddRecorder(*engine.CreateObject("a"), "a");
    engine.Step(0);
    engine.MainThreadQueue().QueueAction([&] { journal->push_back("queued"); });
    // Half a fixed step: the action stays queued until the next 0.01 s completes the step.
    engine.Step(0.01f);
    EXPECT_EQ(Count("queued"), 0) << "no fixed step this frame";
    journal->clear();
    engine.Step(0.01f);
    EXPECT_EQ(*journal, (Journal{"queued", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(EngineTest, TickStepsByTheInjectedClock) {
    auto clock = std::make_shared<Tessil::ManualClock>();
    // The clock is global, so it is replaced before the engine is made and reset only after the
    // inner block has ended that engine.
    Tessil::Clock::SetForTests(clock);
    {
        Engine e;
        e.Tick();
        clock->Advance(Tessil::TimeSpan::FromSeconds(0.25));
        e.Tick();
        EXPECT_FLOAT_EQ(e.UnscaledDeltaTime(), 0.25f);
        EXPECT_NEAR(e.RealtimeSinceStartup(), 0.25, 1e-9);
        clock->Advance(Tessil::TimeSpan::FromSeconds(5));
        e.Tick();
        EXPECT_FLOAT_EQ(e.UnscaledDeltaTime(), e.MaximumDeltaTime());
    }
    Tessil::Clock::ResetForTests();
}

// A duration of zero, below zero or NaN counts as already over. Otherwise elapsed must reach it in
// full: 0.19999999 of 0.2 is not rounded up.
TEST(TimeRules, CompletionIsElapsedOverDurationReachingOne) {
    struct Case {
        double elapsed, duration;
        bool done;
    } cases[] = {{0, 0, true}, {0, -1, true}, {0.1, 0.2, false}, {0.2, 0.2, true}, {0.3, 0.2, true},
                 {0.19999999, 0.2, false}, {0, std::nan(""), true}};
    for (const auto& c : cases) EXPECT_EQ(Tessil::IsTimeUp(c.elapsed, c.duration), c.done) << c.elapsed << "/" << c.duration;
}

}  // namespace
}  // namespace Platform::Testing
