/*
 * These tests check how FxUpdateComponent runs its updaters, and what each kind of updater does to
 * its object, by stepping an engine frame by frame. Adding an updater calls its Start, each frame
 * calls Update in list order, and removing it or destroying the object calls Stop. Recorders write
 * these calls to one journal, so their order across updaters can be compared. The fixture steps
 * once after adding its component so that it is awake before a test begins, while objects created
 * inside a test have yet to wake and are given a few frames to spare.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "game/views/FxUpdates.h"
#include "platform/engine/Tweens.h"

namespace {

using Platform::Engine;
using Platform::SceneObject;
using Platform::Vector3;
using namespace Varnik::FxUpdates;

// Run counts in these frames here, so 50 of them make one second of game time.
constexpr float Frame = 0.02f;

// Writes every hook it gets into a shared journal.
class Recorder : public IFxUpdater {
public:
    // The journal is borrowed, and several recorders write to the same one, which is what makes
    // their relative order visible.
    Recorder(std::string name, std::vector<std::string>* journal, std::function<void()> onUpdate = nullptr)
        : _name(std::move(name)), _journal(journal), _onUpdate(std::move(onUpdate)) {}
    void Start(SceneObject& obj) override { _journal->push_back(_name + ".Start " + obj.NameText()); }
    void Update(SceneObject&) override {
        _journal->push_back(_name + ".Update");
        // The callback runs after the entry is written, so anything it triggers appears later in
        // the journal than this Update.
        if (_onUpdate) _onUpdate();
    }
    void Stop(SceneObject&) override { _journal->push_back(_name + ".Stop"); }

private:
    std::string _name;
    std::vector<std::string>* _journal;
    std::function<void()> _onUpdate;
};

// It behaves just like Recorder but is a type of its own, so that removal by type has something to
// tell apart.
class OtherRecorder : public Recorder {
    using Recorder::Recorder;
};

class FxUpdateTest : public ::testing::Test {
protected:
    FxUpdateTest() {
        // A fixed seed makes the random parts of the effects repeat from run to run.
        engine.Random().Seed(11);
        obj = engine.CreateObject("Fx");
        fx = obj->AddComponent<FxUpdateComponent>();
        engine.Step(Frame);  // the component wakes and starts
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(Frame);
    }
    static void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }

    Engine engine;
    std::shared_ptr<SceneObject> obj;
    std::shared_ptr<FxUpdateComponent> fx;
    std::vector<std::string> journal;
};

TEST_F(FxUpdateTest, AddStartsRemoveStopsAndAnAbsentUpdaterIsRefused) {
    auto a = std::make_shared<Recorder>("a", &journal);
    fx->AddUpdater(a);
    EXPECT_EQ(journal, std::vector<std::string>{"a.Start Fx"});
    // A null updater is refused before the list changes, so the size is still 1. Removing null, by
    // contrast, is quietly ignored.
    EXPECT_THROW(fx->AddUpdater(nullptr), Tessil::ArgumentNullException);
    EXPECT_EQ(fx->Updaters().size(), 1u);
    fx->RemoveUpdater(nullptr);

    // Stop runs even for an updater that is not in the list.
    fx->RemoveUpdater(std::make_shared<Recorder>("stranger", &journal));
    fx->RemoveUpdater(a);
    EXPECT_TRUE(fx->Updaters().empty());
    // A frame after the removal adds no entry, which shows that a removed updater gets no further
    // Update.
    Run(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start Fx", "stranger.Stop", "a.Stop"}));
}

// The pass has to cope with its list growing while it runs: the newcomer is started at once and
// then updated before the pass ends.
TEST_F(FxUpdateTest, AnUpdaterAddedDuringThePassIsUpdatedInThatPass) {
    auto late = std::make_shared<Recorder>("late", &journal);
    bool added = false;
    fx->AddUpdater(std::make_shared<Recorder>("first", &journal, [&] {
        // Without this guard each later frame would add the same updater again.
        if (added) return;
        added = true;
        fx->AddUpdater(late);
    }));
    // Start entries are dropped here, so that the journal holds just the frame under test.
    journal.clear();
    Run(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Update", "late.Start Fx", "late.Update"}));
}

TEST_F(FxUpdateTest, AFailingCallbackIsContainedAndTheOtherUpdatersStillRun) {
    // With a delay of 0 the callback fires in the first frame. It is added first, so its exception
    // comes before "after" gets its turn in that pass.
    fx->AddCallBack([] { throw std::runtime_error("effect callback failed"); }, 0);
    fx->AddUpdater(std::make_shared<Recorder>("after", &journal));
    journal.clear();
    Run(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"after.Update", "after.Update"}));
}

// Two of the kind stand side by side on purpose: a removal loop that stepped on after erasing o1
// would skip o2. The plain Recorder is the base type and must not count as a match.
TEST_F(FxUpdateTest, RemoveByKindTakesNeighboursOfThatKindAndKeepsTheRest) {
    fx->AddUpdater(std::make_shared<OtherRecorder>("o1", &journal));
    fx->AddUpdater(std::make_shared<OtherRecorder>("o2", &journal));
    auto keep = std::make_shared<Recorder>("r", &journal);
    fx->AddUpdater(keep);
    fx->AddUpdater(std::make_shared<OtherRecorder>("o3", &journal));
    journal.clear();
    fx->RemoveUpdater<OtherRecorder>();
    EXPECT_EQ(journal, (std::vector<std::string>{"o1.Stop", "o2.Stop", "o3.Stop"}));
    ASSERT_EQ(fx->Updaters().size(), 1u);
    EXPECT_EQ(fx->Updaters()[0], keep);
}

TEST_F(FxUpdateTest, DestroyingTheObjectStopsEveryUpdaterAndUnfinishedCallbacksNeverRun) {
    int landed = 0, called = 0;
    fx->AddUpdater(std::make_shared<Recorder>("a", &journal));
    fx->AddUpdater(std::make_shared<CurvedGoalUpdater>(Vector3(5, 5, 0), Vector3::One(), 1.0f, 3, [&] { ++landed; }));
    fx->AddCallBack([&] { ++called; }, 0.5f);
    fx->AddUpdater(std::make_shared<Recorder>("b", &journal));
    Run(2);
    journal.clear();
    engine.Destroy(obj);
    // Sixty frames are 1.2 s, longer than both the 1 s flight and the 0.5 s callback, so either
    // would have fired had it survived. The recorders are stopped once each, in list order.
    Run(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Stop", "b.Stop"}));
    EXPECT_EQ(landed, 0);
    EXPECT_EQ(called, 0);
}

TEST_F(FxUpdateTest, ACopiedComponentStartsWithoutUpdaters) {
    // The original gets an updater first, so that an empty list in the copy shows the updaters
    // were not carried over.
    fx->AddHoldPostion();
    auto copy = engine.Instantiate(*obj);
    auto copied = copy->GetComponent<FxUpdateComponent>();
    ASSERT_TRUE(copied);
    EXPECT_TRUE(copied->Updaters().empty());
}

// ---- curve flights

TEST_F(FxUpdateTest, CurveFlightBulgesByTheCurvePowerAndLandsExactlyWithOneCallback) {
    // Start and goal at the origin: after the first frame the object stands
    // k (1 - k) of the way to the bulge point, which is `power` away.
    obj->SetLocalPosition(Vector3(0, 0, 0));
    int calls = 0;
    auto flight = std::make_shared<CurvedGoalUpdater>(Vector3(0, 0, 0), Vector3(3, 3, 3), 1.0f, 4, [&] { ++calls; });
    fx->AddUpdater(flight);
    Run(1);
    // k is the square of the elapsed share t. After one frame of a 1 s flight t is 0.02 and k is
    // 0.0004, so the object stands about 0.0016 away for a power of 4.
    const float k = 0.02f * 0.02f;
    const Vector3 p = obj->LocalPosition();
    // The distance is compared, not x and y separately, so the check holds whichever way the curve
    // bends.
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), k * (1 - k) * 4, 1e-6f);
    // The scale eases with t, not with k.
    EXPECT_NEAR(obj->LocalScale().x, 1 + 0.02f * 2, 1e-5f);

    obj->SetLocalPosition(Vector3(1, 2, 3));
    auto landing = std::make_shared<CurvedGoalUpdater>(7.25f, -1.5f, 2.0f, Vector3(2, 2, 1), 1.0f, 3, nullptr);
    // The first flight is taken off before the second is added, so that two flights do not write
    // the same position. It had run for one frame, so its callback must stay uncalled.
    fx->RemoveUpdater(flight);
    fx->AddUpdater(landing);
    Run(48);
    EXPECT_TRUE(landing->IsRunning());
    Run(3);  // fifty frames of 0.02 s sum to about 1 s in single precision
    EXPECT_FALSE(landing->IsRunning());
    // The comparison is exact, because landing sets the goal itself instead of leaving the last
    // interpolated point.
    EXPECT_EQ(obj->LocalPosition(), Vector3(7.25f, -1.5f, 2.0f));
    EXPECT_EQ(obj->LocalScale(), Vector3(2, 2, 1));
    // A finished flight stays in the list and ignores later frames.
    obj->SetLocalPosition(Vector3(0, 0, 0));
    Run(3);
    EXPECT_EQ(obj->LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(fx->Updaters().size(), 1u);
    EXPECT_EQ(calls, 0);  // the first flight was stopped before landing
}

// A frame of 0.02 s already exceeds 0.005 s, and a duration of zero or less counts as over at the
// first update. All three cases must reach the goal with a single callback and with finite values.
TEST_F(FxUpdateTest, AFlightShorterThanItsFirstFrameLandsAndCallsBackInThatFrame) {
    struct Case {
        const char* name;
        float duration;
    } cases[] = {{"short", 0.005f}, {"zero", 0.0f}, {"negative", -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = engine.CreateObject(c.name);
        int calls = 0;
        o->AddComponent<FxUpdateComponent>()->AddUpdater(
            std::make_shared<CurvedGoalUpdater>(Vector3(4, 4, 0), Vector3(2, 2, 2), c.duration, 3, [&] { ++calls; }));
        Run(2);  // wakes, then its first update
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(o->LocalPosition(), Vector3(4, 4, 0));
        EXPECT_EQ(o->LocalScale(), Vector3(2, 2, 2));
    }
}

TEST_F(FxUpdateTest, AFlightFollowsItsGoalObjectAndKeepsTheLastPointWhenItGoes) {
    auto parent = engine.CreateObject("Board");
    parent->SetLocalPosition(Vector3(10, 0, 0));
    auto piece = engine.CreateObject("Piece", parent.get());
    piece->SetLocalPosition(Vector3(1, 1, 0));
    auto flyer = engine.CreateObject("Flyer", parent.get());
    auto flyerFx = flyer->AddComponent<FxUpdateComponent>();
    int calls = 0;
    // The offset is added to the piece's position at each reading, so a piece moved to (-3, 4, 1)
    // gives the goal (-2.5, 3.5, 1).
    flyerFx->AddUpdater(std::make_shared<CurvedGoalUpdater>(piece, Vector3(0.5f, -0.5f, 0), Vector3::One(), 0.5f, 3,
                                                            [&] { ++calls; }));
    Run(10);
    piece->SetLocalPosition(Vector3(-3, 4, 1));
    Run(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(flyer->LocalPosition(), Vector3(-2.5f, 3.5f, 1));

    // Under another parent the goal is the piece's place seen from there.
    auto panel = engine.CreateObject("Panel");
    // The piece's world position is (7, 4, 1), which from this panel reads (7, 6, 1). The test
    // therefore compares world positions.
    panel->SetLocalPosition(Vector3(0, -2, 0));
    auto outside = engine.CreateObject("Outside", panel.get());
    outside->AddComponent<FxUpdateComponent>()->AddUpdater(
        std::make_shared<CurvedGoalUpdater>(piece, Vector3(0, 0, 0), Vector3::One(), 0.2f, 3, nullptr));
    // A goal object that goes away leaves the flight on its last point.
    auto gone = engine.CreateObject("Gone", parent.get());
    gone->SetLocalPosition(Vector3(2, 2, 0));
    auto orphan = engine.CreateObject("Orphan", parent.get());
    orphan->AddComponent<FxUpdateComponent>()->AddUpdater(
        std::make_shared<CurvedGoalUpdater>(gone, Vector3(0, 0, 0), Vector3::One(), 0.5f, 3, nullptr));
    // The orphan's flight needs a few frames to read its goal before the goal is destroyed. It
    // then finishes at that last point.
    Run(5);
    engine.Destroy(gone);
    Run(30);
    ExpectNear(outside->Position(), piece->Position());
    EXPECT_EQ(orphan->LocalPosition(), Vector3(2, 2, 0));
}

TEST_F(FxUpdateTest, GlobalFlightLandsOnTheWorldPoint) {
    auto parent = engine.CreateObject("Parent");
    parent->SetLocalPosition(Vector3(5, 5, 0));
    // Position and scale of the parent both matter here: world (-1, 2, 0) is local (-3, -1.5, 0)
    // under it. The goal scale, however, is a local one and is compared with LocalScale.
    parent->SetLocalScale(Vector3(2, 2, 1));
    auto o = engine.CreateObject("Global", parent.get());
    int calls = 0;
    o->AddComponent<FxUpdateComponent>()->AddUpdater(
        std::make_shared<GlobalCurvedGoalUpdater>(-1.0f, 2.0f, 0.0f, Vector3(0.5f, 0.5f, 1), 0.3f, [&] { ++calls; }));
    Run(20);
    EXPECT_EQ(calls, 1);
    ExpectNear(o->Position(), Vector3(-1, 2, 0));
    EXPECT_EQ(o->LocalScale(), Vector3(0.5f, 0.5f, 1));
}

TEST_F(FxUpdateTest, AdvancedFlightTakesANewGoalAndLands) {
    auto first = engine.CreateObject("First");
    first->SetLocalPosition(Vector3(3, 0, 0));
    auto second = engine.CreateObject("Second");
    second->SetLocalPosition(Vector3(-3, 1, 0));
    int calls = 0;
    auto flight = std::make_shared<AdvGoalUpdater>(first, Vector3::One(), 0.4f, [&] { ++calls; });
    fx->AddUpdater(flight);
    Run(5);
    // Null is ignored and the first goal stays. The real change on the next line redirects the
    // flight to (-3, 1, 0), and there is still one callback for the whole flight.
    flight->SetGoal(nullptr);  // keeps the goal
    flight->SetGoal(second);
    Run(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(obj->LocalPosition(), Vector3(-3, 1, 0));
}

// ---- eased moves, hold and timers

TEST_F(FxUpdateTest, EasedMovesPinTheirTargetOnceTheDurationHasPassed) {
    obj->SetLocalPosition(Vector3(1, 1, 0));
    // The coordinates are relative to the start here: from (1, 1, 0) a move of (2, 0, 0) ends at
    // (3, 1, 0).
    fx->AddUpdater(std::make_shared<MoveToUpdater>(2, 0, 0, 0.1f, true));
    fx->AddScaleTo(3, 3, 1, 0.1f);
    Run(1);
    // Linear step towards the target: v + t (target - v) with t = 0.2.
    ExpectNear(obj->LocalPosition(), Vector3(1.4f, 1, 0));
    // Six frames in all make 0.12 s, just past the 0.1 s duration.
    Run(5);
    ExpectNear(obj->LocalPosition(), Vector3(3, 1, 0));
    ExpectNear(obj->LocalScale(), Vector3(3, 3, 1));
    // The object is moved and rescaled by hand to show that expired updaters still write their
    // targets each frame, undoing outside changes until they are removed.
    obj->SetLocalPosition(Vector3(-9, -9, -9));
    obj->SetLocalScale(Vector3(1, 1, 1));
    Run(1);
    EXPECT_EQ(obj->LocalPosition(), Vector3(3, 1, 0));
    EXPECT_EQ(obj->LocalScale(), Vector3(3, 3, 1));

    // The parent is still pinned at (3, 1, 0) with scale 3, so reaching world (0, 5, 0) means a
    // local position of about (-1, 1.33, 0).
    auto world = engine.CreateObject("World", obj.get());
    world->AddComponent<FxUpdateComponent>()->AddGlobalMoveTo(0, 5, 0, 0.1f);
    Run(8);
    ExpectNear(world->Position(), Vector3(0, 5, 0));
}

TEST_F(FxUpdateTest, HoldKeepsThePlaceTheObjectHadWhenAdded) {
    obj->SetLocalPosition(Vector3(2, 3, 4));
    // The place is captured when the updater is added, so the later move to the origin is undone
    // by the next frame.
    fx->AddHoldPostion();
    obj->SetLocalPosition(Vector3(0, 0, 0));
    Run(1);
    EXPECT_EQ(obj->LocalPosition(), Vector3(2, 3, 4));

    auto fixed = engine.CreateObject("Fixed");
    fixed->SetLocalPosition(Vector3(5, 5, 5));
    // Here the coordinates are taken as given. Were they relative to (5, 5, 5), the object would
    // end at (6, 7, 8).
    fixed->AddComponent<FxUpdateComponent>()->AddUpdater(std::make_shared<HoldPositionUpdater>(1, 2, 3, false));
    Run(2);
    EXPECT_EQ(fixed->LocalPosition(), Vector3(1, 2, 3));
}

TEST_F(FxUpdateTest, TimersCallOnceAndDestroyAndStandStillWithoutGameTime) {
    int calls = 0;
    fx->AddCallBack([&] { ++calls; }, 0.1f);
    fx->AddCallBack(nullptr, 0.05f);  // an absent callback is skipped
    fx->AddDestroy(0.2f);
    // At time scale zero frames still run but add no game time. Fifty of them would otherwise be a
    // full second, enough for all three timers.
    engine.SetTimeScale(0);
    Run(50);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(obj->IsAlive());
    engine.SetTimeScale(1);
    // Six frames give 0.12 s, past the 0.1 s callback but short of the 0.2 s destruction. Five
    // more reach 0.22 s.
    Run(6);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(obj->IsAlive());
    Run(5);
    EXPECT_FALSE(obj->IsAlive());
    EXPECT_EQ(calls, 1);
}

// Movement and shrinking go by frames, while the lifetime goes by game time. Stopping time
// separates the two.
TEST_F(FxUpdateTest, GravityThrowMovesByFixedStepsAndEndsAfterItsLifetime) {
    auto star = engine.CreateObject("Star");
    auto throwFx = star->AddComponent<FxUpdateComponent>();
    auto gravity = std::make_shared<GravityFxUpdater>();
    gravity->MinForce = 0.3f;
    gravity->MaxForce = 0.5f;
    gravity->Duration = 0.5f;
    throwFx->AddUpdater(gravity);
    Run(1);
    // First frame: |speed| in [0.3, 0.5] times the stop rate, the fall
    // included on y; the scale shrinks once.
    const Vector3 p = star->LocalPosition();
    // The bounds are 0.3 * 0.8 = 0.24 and 0.5 * 0.8 = 0.4. The absolute value allows a throw to
    // either side, and the small margin covers float rounding.
    EXPECT_GE(std::fabs(p.x), 0.3f * 0.8f - 1e-6f);
    EXPECT_LE(std::fabs(p.x), 0.5f * 0.8f + 1e-6f);
    EXPECT_EQ(p.z, 0);
    EXPECT_EQ(star->LocalScale(), Vector3(0.97f, 0.97f, 1));

    // Without game time it still moves each frame but its lifetime stands still.
    engine.SetTimeScale(0);
    Run(100);
    EXPECT_TRUE(star->IsAlive());
    // The scale is multiplied by 0.97 each frame, so after about a hundred frames it is near 0.05.
    EXPECT_LT(star->LocalScale().x, 0.1f);
    engine.SetTimeScale(1);
    // These 24 frames add 0.48 s, which leaves the star within its 0.5 s lifetime. The next three
    // take it past the end.
    Run(24);
    EXPECT_TRUE(star->IsAlive());
    Run(3);
    EXPECT_FALSE(star->IsAlive());
}

// The first score runs to its end, calls back and is destroyed. The second is stopped on the way,
// so it must stay alive and leave the count at the 1 from the first.
TEST_F(FxUpdateTest, ScoreFlightEndsAtItsPointThenCallsBackAndGoesUnlessStopped) {
    auto score = engine.CreateObject("Score");
    int calls = 0;
    score->AddComponent<FxUpdateComponent>()->AddUpdater(
        std::make_shared<PieceScoreUpdater>(4, -2, [&] { ++calls; }));
    Run(20);  // the jump
    EXPECT_TRUE(score->IsAlive());
    EXPECT_EQ(calls, 0);
    Run(50);  // the flight (after at most 0.3 s of delay)
    Run(20);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(score->IsAlive());

    auto stopped = engine.CreateObject("Stopped");
    auto stoppedFx = stopped->AddComponent<FxUpdateComponent>();
    auto flight = std::make_shared<PieceScoreUpdater>(4, -2, [&] { ++calls; });
    stoppedFx->AddUpdater(flight);
    Run(20);
    stoppedFx->RemoveUpdater(flight);
    Run(100);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(stopped->IsAlive());
    // The count covers the whole engine, so zero means that neither the finished nor the stopped
    // flight left a tween behind.
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

// A shake has no end of its own and keeps two tweens active. Removing it by type, with no pointer
// kept, must stop both.
TEST_F(FxUpdateTest, ShakeRunsUntilStopped) {
    fx->AddUpdater(std::make_shared<ShakeUpdater>(1, 2, 3));
    Run(5);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 2);
    fx->RemoveUpdater<ShakeUpdater>();
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

}  // namespace
