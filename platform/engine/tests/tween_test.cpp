/*
 * Checks the easing curves against formulas written out independently, then runs tweens through
 * whole engine frames and looks at positions, callback counts and lifetimes. A tween is made by
 * the engine's TweenSystem, set up through chained calls on the returned handle, and moved on by
 * engine.Step, mostly in frames of 0.1 s, so durations read as frame counts. Kills can come from
 * the handle, by target or for the whole system, and several tests issue them from inside
 * callbacks. The later tests cover sequences, the order shared with delayed calls, seeded shakes,
 * and tweens on widgets and sprites.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform::Testing {
namespace {

// ---- easing: each curve against its closed form

double ClosedForm(Ease e, double t) {
    // Used by the two Back curves alone. OutBack at 0.5 is 1 - 2.70158 * 0.125 + 1.70158 * 0.25 =
    // 1.0876975, the value pinned again at the end of the easing test.
    const double s = 1.70158;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // The halves meet at t = 0.5: 2 * 0.25 = 0.5 on the left, 1 - 1 / 2 = 0.5 on the right.
        case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3);
        case Ease::InOutCubic: return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5);
        case Ease::OutBack: return 1 + (s + 1) * std::pow(t - 1, 3) + s * std::pow(t - 1, 2);
        case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
        case Ease::OutCirc: return std::sqrt(1 - std::pow(t - 1, 2));
        // The ends are returned as they are because the formula misses 1: at t = 1 the sine is
        // 0.5, which gives 1 + 0.5 / 1024, about 1.0005.
        case Ease::OutElastic: {
            // Amplitude 1, period 0.3.
            if (t == 0 || t == 1) return t;
            const double c4 = 2 * std::numbers::pi / 0.3;
            return std::pow(2, -10 * t) * std::sin((t - 0.075) * c4) + 1;
        }
        case Ease::InBounce: {
            // Four parabolas joined end to end. Since n = d * d, the first reaches exactly 1 at x
            // = 1 / d. In each later one `u` is the distance from its lowest point: at x = 1 / d
            // the second has u = -0.5 / d, so 0.25 + 0.75 = 1 and the pieces join. InBounce is
            // this curve turned round in both axes.
            auto outBounce = [](double x) {
                const double n = 7.5625, d = 2.75;
                if (x < 1 / d) return n * x * x;
                double u;
                if (x < 2 / d) return u = x - 1.5 / d, n * u * u + 0.75;
                if (x < 2.5 / d) return u = x - 2.25 / d, n * u * u + 0.9375;
                return u = x - 2.625 / d, n * u * u + 0.984375;
            };
            return 1 - outBounce(1 - t);
        }
    }
    // Reached only by an Ease without a case above. It cannot pass for a curve, since each must
    // start at 0.
    return -1;
}

TEST(Easing, EveryCurveMatchesItsClosedFormAndRunsFromZeroToOne) {
    // The list is kept by hand: a new Ease is tested only once it is added here and to ClosedForm.
    const Ease all[] = {Ease::Linear,  Ease::InQuad,    Ease::OutQuad,  Ease::InOutQuad, Ease::InCubic,
                        Ease::OutCubic, Ease::InOutCubic, Ease::OutQuint, Ease::OutBack,   Ease::InBack,
                        Ease::OutCirc,  Ease::OutElastic, Ease::InBounce};
    for (Ease e : all) {
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0})
            EXPECT_NEAR(Evaluate(e, static_cast<float>(t)), ClosedForm(e, t), 2e-6) << EaseName(e) << " at " << t;
        // The ends are compared exactly, not within a tolerance, so a finished tween can land on
        // its end value without a remainder.
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << EaseName(e);
        EXPECT_EQ(ParseEase(EaseName(e)), e);
    }
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f), 1.0876975, 1e-6);
    EXPECT_EQ(ParseEase("OutSine"), std::nullopt);
    EXPECT_EQ(DefaultEase, Ease::OutQuad);
}

// ---- tweens

class TweenTest : public EngineTest {
protected:
    // Bound to the fixture's own engine, which the base class has already built when this member
    // is initialised.
    TweenSystem& tweens = engine.Tweens();
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
};

TEST_F(TweenTest, MoveFollowsItsEasingAndCompletesOnce) {
    auto o = engine.CreateObject("piece");
    int completed = 0, started = 0, updates = 0;
    auto t = tweens.Move(*o, {10, 0, 0}, 1.0f);
    t->SetEase(Ease::Linear).OnStart([&] { ++started; }).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completed; });
    Frames(5);
    EXPECT_NEAR(o->Position().x, 5, 1e-4);
    Frames(5);
    EXPECT_EQ(o->Position(), Vector3(10, 0, 0));
    // Three frames past the end: the counts below show that a finished tween gets no further
    // update and no second completion. The ten updates are one for each frame of the 1 s move, the
    // last included.
    Frames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(updates, 10);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndDelayTakesTheStartLate) {
    auto o = engine.CreateObject("o");
    auto t = tweens.LocalMoveX(*o, 4, 1.0f);
    t->SetDelay(0.5f);
    EXPECT_EQ(t->GetEase(), Ease::OutQuad);
    Frames(3);                   // 0.3 s: still waiting
    o->SetLocalPosition({2, 0, 0});  // the start is read when the delay ends
    Frames(7);                   // 0.5 s into the tween
    // 1.0 s in all less the 0.5 s delay is half the tween, where OutQuad gives 0.75. The way runs
    // from 2, not 0, to 4, so x = 2 + 2 * 0.75 = 3.5.
    EXPECT_NEAR(o->LocalPosition().x, 2 + 2 * 0.75f, 1e-4);
}

TEST_F(TweenTest, TwoLoopYoyoEndsWhereItStarted) {
    auto o = engine.CreateObject("o");
    o->SetLocalScale({1, 1, 1});
    int completed = 0;
    // The duration is that of one leg: 0.5 s up to 2, then 0.5 s back. The completion belongs to
    // the whole run, so the turn at 0.5 s does not raise it.
    tweens.Scale(*o, 2.0f, 0.5f)->SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Frames(5);
    EXPECT_EQ(o->LocalScale(), Vector3(2, 2, 2));
    Frames(2);
    EXPECT_GT(o->LocalScale().x, 1.0f);
    EXPECT_LT(o->LocalScale().x, 2.0f);
    Frames(4);
    EXPECT_EQ(o->LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, EndlessAndIncrementalLoops) {
    auto o = engine.CreateObject("o");
    auto endless = tweens.LocalMoveY(*o, 1, 0.2f);
    endless->SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    auto spin = engine.CreateObject("spin");
    tweens.RotateBy(*spin, {0, 0, 1}, 90, 0.5f)->SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear);
    Frames(25);  // 2.5 s
    EXPECT_TRUE(endless->IsPlaying());
    EXPECT_NEAR(o->LocalPosition().y, 0.5f, 1e-4);  // 12.5 legs of 0.2 s: half-way through a forward leg
    // Incremental loops add up instead of starting over: 2.5 s is five turns of 90 degrees, 450 in
    // all, which reads as 90.
    EXPECT_NEAR(spin->LocalEulerAngles().z, Repeat360(90 * 5), 1e-2);
    auto relative = tweens.LocalMoveX(*o, 3, 0.3f);
    // SetRelative makes the 3 an offset from the start instead of a target. Three incremental
    // loops therefore end 3 * 3 = 9 further on, after 0.9 s of the ten frames.
    relative->SetRelative().SetLoops(3, LoopType::Incremental).SetEase(Ease::Linear);
    const float x0 = o->LocalPosition().x;
    Frames(10);
    EXPECT_NEAR(o->LocalPosition().x, x0 + 9, 1e-4);
}

TEST_F(TweenTest, KillWithCompleteSnapsToTheEndAndCompletesOnce) {
    auto o = engine.CreateObject("o");
    int completed = 0;
    auto t = tweens.Move(*o, {3, 4, 0}, 2.0f);
    t->OnComplete([&] { ++completed; });
    Frames(3);
    EXPECT_EQ(tweens.Kill(o.get(), true), 1);
    EXPECT_EQ(o->Position(), Vector3(3, 4, 0));
    EXPECT_EQ(completed, 1);
    // The handle outlives the tween. A second kill that asks for completion finds nothing left to
    // complete.
    t->Kill(true);
    Frames(30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(o->Position(), Vector3(3, 4, 0));
}

TEST_F(TweenTest, KillWithoutCompleteStopsWhereItIsAndCallsNothing) {
    auto o = engine.CreateObject("o");
    int calls = 0;
    auto t = tweens.Move(*o, {3, 4, 0}, 1.0f);
    // The kill callback adds 1 and then 100, so the total tells which callbacks ran: 101 is one
    // kill alone, and a completion would make it at least 102.
    t->OnComplete([&] { ++calls; }).OnKill([&] { ++calls; calls += 100; });
    t->OnComplete([&] { ++calls; });
    Frames(5);
    const Vector3 at = o->Position();
    tweens.Kill(o.get());
    Frames(20);
    EXPECT_EQ(o->Position(), at);
    EXPECT_EQ(calls, 101) << "the kill callback runs, the completion does not";
    // A completion already due this frame does not run after a kill either.
    auto u = tweens.LocalMoveY(*o, 1, 0.05f);
    u->OnComplete([&] { ++calls; });
    // Due at 0 s, ahead of the tween's end at 0.05 s, though both fall inside the same 0.1 s
    // frame. The kill therefore runs first and must take the waiting completion with it.
    engine.DelayedCall(0.0f, [&] { u->Kill(); });
    Frames(1);
    EXPECT_EQ(calls, 101);
}

TEST_F(TweenTest, TweenOfADestroyedTargetDiesInTheSameFrameWithoutCallbacks) {
    auto o = engine.CreateObject("fx");
    auto r = AddRecorder(*o, "fx");
    int calls = 0;
    // At 0.15 s the tween would finish during the second frame, the one in which its target is
    // destroyed. The single call counted is the first frame's update.
    tweens.Move(*o, {1, 0, 0}, 0.15f)->OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    r->OnUpdate = [&](Recorder& self) {
        if (engine.FrameCount() == 2) engine.Destroy(self.Owner());
    };
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(1);  // destroyed in this frame's update: the tween goes before it would finish
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KillingInsideOwnCallbackOrKillingAllDuringUpdateIsSafe) {
    auto o = engine.CreateObject("o");
    int updates = 0, completes = 0;
    std::shared_ptr<Tween> self;
    // Declared before it is assigned so that the callbacks can name it. They hold it by reference,
    // so the tween does not own itself through its own callbacks.
    self = tweens.Move(*o, {1, 0, 0}, 1.0f);
    self->OnUpdate([&] {
        ++updates;
        // The snap to the end raises one more update, which enters this callback again. The nested
        // Kill(true) must then neither snap nor complete a second time.
        self->Kill(true);  // completes from inside its own update
    });
    self->OnComplete([&] {
        ++completes;
        self->Kill();
    });
    // These run for 1 s and are killed in the third frame without completing, so `completes` stays
    // at the one from the tween above.
    for (int i = 0; i < 50; ++i) tweens.LocalMoveY(*engine.CreateObject("m"), 5, 1.0f)->OnComplete([&] { ++completes; });
    auto killer = AddRecorder(*engine.CreateObject("killer"), "k");
    killer->OnUpdate = [&](Recorder&) {
        if (engine.FrameCount() == 3) tweens.KillAll();
    };
    Frames(5);
    EXPECT_EQ(updates, 2) << "its own update, then the update of the snap to the end";
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(o->Position(), Vector3(1, 0, 0));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// The system holds a finished tween until its completion has run, then lets
// it go: a completion that drops the last outside handle of another tween
// finishing in the same frame leaves that one's completion to run as well.
TEST_F(TweenTest, ATweenHeldOnlyByTheSystemCompletesThenGoes) {
    int completes = 0, later = 0;
    bool heldWhileCompleting = false;
    std::shared_ptr<Tween> second;
    // Weak, so that watching the tween does not keep it alive. Once the block below ends, the
    // system holds the last strong reference.
    std::weak_ptr<Tween> first;
    {
        auto t = tweens.Move(*engine.CreateObject("o"), {1, 0, 0}, 0.25f);
        first = t;
        t->OnComplete([&] {
            ++completes;
            heldWhileCompleting = !first.expired();
            // Drops the last outside handle while the second tween's completion is still due in
            // this frame.
            second.reset();
        });
    }
    // Made second, so its completion comes after the first's in the frame.
    second = tweens.Move(*engine.CreateObject("p"), {2, 0, 0}, 0.25f);
    std::weak_ptr<Tween> secondSeen = second;
    second->OnComplete([&] {
        ++later;
        EXPECT_EQ(completes, 1);
    });
    // 0.25 s ends inside the third 0.1 s frame, so both completions fall there. The fourth frame
    // is when the system lets go.
    Frames(3);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(heldWhileCompleting);
    EXPECT_EQ(later, 1);
    EXPECT_FALSE(secondSeen.expired()) << "held until the next frame";
    Frames(1);
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(secondSeen.expired());
}

TEST_F(TweenTest, FromFormShowsTheStartAtOnce) {
    auto o = engine.CreateObject("o");
    o->SetLocalScale({1, 1, 1});
    // From() turns the tween round: the given 0 becomes the start and the present scale of 1 the
    // end. The start is applied at once, before a frame has run, so the object does not show at
    // full size first.
    tweens.Scale(*o, 0.0f, 0.2f)->From().SetEase(Ease::Linear);
    EXPECT_EQ(o->LocalScale(), Vector3(0, 0, 0));
    Frames(1);
    EXPECT_NEAR(o->LocalScale().x, 0.5f, 1e-5);
    Frames(2);
    EXPECT_EQ(o->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsStopped) {
    auto a = engine.CreateObject("a");
    auto b = engine.CreateObject("b");
    tweens.LocalMoveX(*a, 1, 0.5f)->SetEase(Ease::Linear);
    tweens.LocalMoveX(*b, 1, 0.5f)->SetEase(Ease::Linear).SetUpdate(TimeKind::Unscaled);
    engine.SetTimeScale(0);
    Frames(3);
    EXPECT_EQ(a->LocalPosition().x, 0);
    EXPECT_NEAR(b->LocalPosition().x, 0.6f, 1e-5);
}

// A sequence's callbacks, checked by the frame (in tenths of a second of its
// own clock) in which each ran.
void RunSequence(TweenTest& test, Engine& engine, TimeKind kind, float timeScale, float dt, std::vector<std::string>& log) {
    auto o = engine.CreateObject("o");
    auto seq = engine.Tweens().NewSequence();
    seq->SetUpdate(kind);
    // Append starts at the sequence's end, Join together with the tween appended before it. The
    // moves cover 0 to 0.4 s, the longer one deciding; the interval moves the end to 0.6 s.
    // InsertCallback takes an absolute time and leaves the end alone. At 0.05 s of sequence time a
    // frame, 0.1, 0.4 and 0.6 s are frames 2, 8 and 12.
    seq->AppendCallback([&] { log.push_back("begin@" + std::to_string(engine.FrameCount())); })
        .Append(engine.Tweens().LocalMoveX(*o, 1, 0.2f))
        .Join(engine.Tweens().LocalMoveY(*o, 1, 0.4f))
        .AppendCallback([&] { log.push_back("after-move@" + std::to_string(engine.FrameCount())); })
        .AppendInterval(0.2f)
        .InsertCallback(0.1f, [&] { log.push_back("inserted@" + std::to_string(engine.FrameCount())); })
        .AppendCallback([&] { log.push_back("end@" + std::to_string(engine.FrameCount())); });
    seq->OnComplete([&] { log.push_back("complete@" + std::to_string(engine.FrameCount())); });
    engine.SetTimeScale(timeScale);
    for (int i = 0; i < 20; ++i) engine.Step(dt);
    EXPECT_EQ(o->LocalPosition(), Vector3(1, 1, 0));
    (void)test;
}

TEST_F(TweenTest, SequenceCallbacksFireInOrderAtTheirTimes) {
    // Half speed on frames of 0.1 s: 0.05 s of sequence time a frame.
    std::vector<std::string> scaled;
    RunSequence(*this, engine, TimeKind::Scaled, 0.5f, 0.1f, scaled);
    EXPECT_EQ(scaled, (std::vector<std::string>{"begin@1", "inserted@2", "after-move@8", "end@12", "complete@12"}));
}

TEST_F(TweenTest, SequenceOnRealTimeIgnoresTheTimeScale) {
    std::vector<std::string> unscaled;
    // A zero time scale would hold a scaled sequence at its start. Frames of 0.05 s real time give
    // the same sequence time a frame as the scaled test, hence the same frame numbers.
    RunSequence(*this, engine, TimeKind::Unscaled, 0.0f, 0.05f, unscaled);
    EXPECT_EQ(unscaled, (std::vector<std::string>{"begin@1", "inserted@2", "after-move@8", "end@12", "complete@12"}));
}

TEST_F(TweenTest, CompletionsAndDelayedCallsRunByDueMomentThenInsertion) {
    auto o = engine.CreateObject("o");
    std::vector<std::string> order;
    tweens.LocalMoveX(*o, 1, 0.08f)->OnComplete([&] { order.push_back("tween 0.08"); });
    engine.DelayedCall(0.05f, [&] { order.push_back("call 0.05"); });
    engine.DelayedCall(0.08f, [&] { order.push_back("call 0.08"); });
    tweens.DelayedCall(0.02f, [&] { order.push_back("tween call 0.02"); });
    // A single frame makes all four due, so the order cannot come from frames. The tween and the
    // call at 0.08 s tie, and the tween goes first because it was made first.
    engine.Step(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"tween call 0.02", "call 0.05", "tween 0.08", "call 0.08"}));
}

TEST_F(TweenTest, ShakesAndPunchesReturnToTheStartAndRepeatWithTheSeed) {
    auto run = [](int seed) {
        // An engine of its own for each run, so the random numbers depend on the seed alone and
        // not on an earlier run.
        Engine e;
        e.Random().Seed(seed);
        auto o = e.CreateObject("o");
        o->SetLocalPosition({5, 5, 0});
        e.Tweens().ShakePosition(*o, 0.5f, {2, 2, 0}, 10, 90);
        std::vector<float> xs;
        for (int i = 0; i < 4; ++i) {
            e.Step(0.1f);
            xs.push_back(o->LocalPosition().x);
        }
        e.Step(0.1f);
        EXPECT_EQ(o->LocalPosition(), Vector3(5, 5, 0));
        return xs;
    };
    const auto a = run(3);
    EXPECT_EQ(a, run(3));
    bool moved = false;
    // Two runs that never moved would compare equal too; this shows the shake did something.
    for (float x : a) moved |= std::abs(x - 5) > 1e-3;
    EXPECT_TRUE(moved);

    auto o = engine.CreateObject("p");
    tweens.PunchScale(*o, {0.5f, 0.5f, 0}, 0.4f, 8, 1);
    Frames(1);
    EXPECT_NE(o->LocalScale(), Vector3(1, 1, 1));
    Frames(4);
    EXPECT_EQ(o->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, PauseAndPlayByTargetAndWidgetTweens) {
    auto o = engine.CreateObject("o");
    tweens.LocalMoveX(*o, 1, 1.0f)->SetEase(Ease::Linear);
    EXPECT_EQ(tweens.Pause(o.get()), 1);
    // Paused time does not count: after Play the tween needs these next five frames to get
    // half-way.
    Frames(5);
    EXPECT_EQ(o->LocalPosition().x, 0);
    tweens.Play(o.get());
    Frames(5);
    EXPECT_NEAR(o->LocalPosition().x, 0.5f, 1e-5);

    auto image = engine.CreateObject("image")->AddComponent<Image>();
    WidgetTweens::FillTo(tweens, *image, 0.0f, 0.2f)->SetEase(Ease::Linear);
    WidgetTweens::FadeTo(tweens, *image, 0.0f, 0.2f)->SetLoops(-1, LoopType::Yoyo);
    Frames(1);
    EXPECT_NEAR(image->FillAmount(), 0.5f, 1e-5);
    // Widget tweens have the component as their target, not its object, so the kill goes by the
    // image and finds both the fill and the endless fade.
    EXPECT_EQ(tweens.Kill(image.get()), 2);
    const Color c = image->GraphicColor;
    Frames(2);
    EXPECT_EQ(image->GraphicColor, c);
    EXPECT_NEAR(image->FillAmount(), 0.5f, 1e-5);

    auto sprite = engine.CreateObject("s")->AddComponent<SpriteRenderer>();
    // Two tweens on one sprite at the same time, each writing its own colour field; neither may
    // overwrite the other's.
    WidgetTweens::ColorTo(tweens, *sprite, Color(1, 1, 1, 0.5f), 0.1f);
    WidgetTweens::MaterialColorTo(tweens, *sprite, Color(1, 0, 0, 1), 0.1f);
    Frames(1);
    EXPECT_EQ(sprite->SpriteColor, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(sprite->MaterialColor, Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace Platform::Testing
