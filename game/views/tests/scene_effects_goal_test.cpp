// The scene's effect actors and goal bar: the rules' objects are timed and
// recorded as headless while their pictures fly in the engine and stand at
// their goals on the frame the rules land them; the goal bar shows what the
// level goals tell it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/net/testing/RecordingDevice.h"
#include "game/board/FrameScheduler.h"
#include "game/headless/HeadlessEffects.h"
#include "game/headless/HeadlessGoalView.h"
#include "game/views/FxUpdates.h"
#include "game/views/scene/PieceComponent.h"
#include "game/views/scene/SceneEffectActors.h"
#include "game/views/scene/SceneGoalView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"

namespace Varnik::Views {

// The match's clock in the engine's frame, in the session's order: time
// first, then the rules' work of the frame, then the due completions.
class RulesClock final : public Platform::Component {
    TESSIL_CLASS(RulesClock, Platform::Component)
public:
    // The fixture sets both pointers right after adding the component, and Update follows them
    // unchecked, so the engine must not step before that.
    Game::FrameScheduler* Scheduler = nullptr;
    Game::ManualGameTime* Time = nullptr;
    // May be empty. It runs after the clock has moved and before the due completions, so it sees
    // this frame's time.
    std::function<void()> Work;
    int32_t Frame = 0;
    void Update() override {
        ++Frame;
        const float dt = GetEngine().DeltaTime();
        Time->Advance(dt);
        if (Work) Work();
        // The same dt goes to the scheduler after the work, so a flight started by the work is
        // already credited with the frame that started it. A 0.5 s flight takes 8 frames of 0.0625
        // s and so lands 7 frames after its start frame.
        Scheduler->RunFrame(dt);
    }
};

class ImpactCounter final : public Platform::Component {
    TESSIL_CLASS(ImpactCounter, Platform::Component)
public:
    int32_t Impacts = 0;
    void Awake() override {
        // The payload is ignored: the count alone shows whether a message sent to the rules'
        // object arrived at the picture carrying this component.
        OnMessage("Impact", [this](const Tessil::Value&) { ++Impacts; });
    }
};

}  // namespace Varnik::Views

namespace {

using namespace Varnik;
using Platform::Engine;
using Platform::SceneObject;
using Platform::Vector3;

// A binary fraction: the frames sum to the durations exactly.
constexpr float Frame = 0.0625f;

// A board of unit cells whose rows go down the y axis. A piece's position is its cell's upper left
// corner and the shape offset leads from there to the centre, so cell (2, 3) gives (2, -3) and a
// shape in it stands at (2.5, -3.5).
class FakeEffectBoard final : public Helpers::IEffectBoardView {
public:
    explicit FakeEffectBoard(std::shared_ptr<SceneObject> view) : View(std::move(view)) {}
    SceneObject& ViewObject() override { return *View; }
    Vector3 GetPiecePosition(int32_t u, int32_t v) override { return Vector3(float(u), -float(v), 0); }
    Vector3 GetShapeOffset(SceneObject&) override { return Vector3(0.5f, -0.5f, 0); }
    float GetMidX(int32_t u) override { return float(u) + 0.5f; }
    float GetMidY(int32_t v) override { return -float(v) - 0.5f; }
    float GetPieceZ() override { return 0; }
    float GetCellDepth() override { return 0.3f; }
    Vector3 GetOriginPosition(Helpers::OriginPositionTypes type, Model::PlayerSides) override {
        // The kind's number becomes x, so different kinds give different places; the side plays no
        // part.
        return Vector3(float(type), -5, 0);
    }
    std::string StandardEffectType() override { return "Effect_Standard"; }
    std::shared_ptr<SceneObject> View;
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Drives rules and pictures from one engine step. The order of the members matters: the context is
// built from the scheduler, time and trace above it, and destruction runs backwards, so the actors
// and the board go before the engine they live in.
struct SceneEffects : ::testing::Test {
    Tessil::Networking::Testing::ScopedDevice device;
    Engine engine;
    Game::FrameScheduler scheduler;
    Game::ManualGameTime time;
    Game::ViewTrace trace;
    Game::HeadlessContext context{scheduler, time, trace};
    Game::HeadlessBoardView rules{context};
    std::unique_ptr<FakeEffectBoard> board;
    std::unique_ptr<Views::SceneEffectActors> actors;
    std::shared_ptr<Views::RulesClock> clock;

    SceneEffects() {
        engine.Templates().Register("Effect_Standard", [](Engine& e) {
            auto t = e.CreateDetachedObject("Standard");
            // The sorting order given for an image effect is expected on this child's renderer,
            // which is found by the name image.
            auto image = e.CreateDetachedObject("image");
            image->SetParent(t.get(), false);
            image->AddComponent<Platform::SpriteRenderer>();
            t->AddComponent<Views::ImpactCounter>();
            return t;
        });
        board = std::make_unique<FakeEffectBoard>(engine.CreateObject("Board"));
        // Lifts the board off the origin so that board space and world space differ; a picture
        // placed in the wrong one would miss its goal by 0.5 in y.
        board->View->SetLocalPosition(Vector3(0, 0.5f, 0));
        actors = std::make_unique<Views::SceneEffectActors>(context, rules, *board);
        clock = engine.CreateObject("Clock")->AddComponent<Views::RulesClock>();
        clock->Scheduler = &scheduler;
        clock->Time = &time;
        clock->Work = [this] {
            auto work = std::move(pending);
            // The work is taken out and the slot cleared before it runs, so it runs once and may
            // itself set the work of the next frame.
            pending = nullptr;
            if (work) work();
        };
    }
    // Runs `work` inside the next frame's rules phase.
    void InFrame(std::function<void()> work) {
        pending = std::move(work);
        engine.Step(Frame);
    }
    std::function<void()> pending;
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Frame + 0.5f); ++i) engine.Step(Frame);
    }
};

TEST_F(SceneEffects, AFlightsPictureStandsAtItsGoalOnTheRulesLandingFrame) {
    Game::EffectHandle fx;
    int32_t landedFrame = -1;
    Vector3 atLanding;
    InFrame([&] {
        fx = actors->CreateImageEffectAtLocalPosition("Effect_Standard", Game::Vector3{0, 0, 0}, 5);
        actors->CurveMoveToUV(*fx, 2, 3, 0.5f, 0.5f, 2.0f, [&] {
            landedFrame = clock->Frame;
            // Read inside the completion, which proves the picture is at its goal when the rules
            // land it and not merely by the end of the frame.
            if (auto picture = actors->PictureOf(fx->Id())) atLanding = picture->LocalPosition();
        });
    });
    ASSERT_TRUE(fx);
    auto picture = actors->PictureOf(fx->Id());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Parent(), board->View.get());
    EXPECT_EQ(picture->FindChild("image")->GetComponent<Platform::SpriteRenderer>()->SortingOrder, 5);
    const int32_t started = clock->Frame;
    const Vector3 goal(2.5f, -3.5f, 0);
    // On its way the frame before the rules land it.
    while (landedFrame < 0 && clock->Frame < started + 100) {
        // The cap of 100 frames ends the loop if no landing comes; landedFrame then stays -1 and
        // the check after the loop fails.
        engine.Step(Frame);
        if (landedFrame < 0) {
            const Vector3 p = picture->LocalPosition();
            EXPECT_FALSE(std::abs(p.x - goal.x) < 1e-4f && std::abs(p.y - goal.y) < 1e-4f) << clock->Frame;
        }
    }
    // Half a second of sixteenths, the start frame counted: the rules land it 7 frames on.
    EXPECT_EQ(landedFrame, started + 7);
    ExpectNear(atLanding, goal);
    ExpectNear(picture->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(SceneEffects, ImpactAndTheDelayedDestructionReachThePicture) {
    Game::EffectHandle fx;
    InFrame([&] { fx = actors->CreateImageEffect("Effect_Standard", 2, 0); });
    auto picture = actors->PictureOf(fx->Id());
    ASSERT_TRUE(picture);
    InFrame([&] {
        fx->SendMessage("Impact");
        fx->DestroyAfter(2.0f);
    });
    EXPECT_EQ(picture->GetComponent<Views::ImpactCounter>()->Impacts, 1);
    // 30 frames. Whether or not the frame of the request counts, 1.9375 s or 1.875 s have passed,
    // both short of the 2 s asked for.
    Run(1.875f);
    EXPECT_TRUE(picture->IsAlive());
    EXPECT_TRUE(fx->IsAlive());
    // Four more frames make at least 2.125 s, so the end lies between the two checks. The rules'
    // object and its picture must both be gone by then.
    Run(0.25f);
    EXPECT_FALSE(picture->IsAlive());
    EXPECT_FALSE(fx->IsAlive());
}

TEST_F(SceneEffects, ObjectsWithoutArtAnswerTheRulesAsHeadlessAndAreLogged) {
    // Headless answers none only for an empty actor key; an actor the scene's
    // player lacks (here: no player at all) still is the rules' object, shown
    // by the standard effect.
    EXPECT_EQ(actors->CreateProjectile("", true), nullptr);
    auto projectile = actors->CreateProjectile("EffectActor.Nowhere", true);
    ASSERT_TRUE(projectile);
    auto picture = actors->PictureOf(projectile->Id());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->NameText(), "Standard");
    // An effect type without a template: the rules' object, no picture.
    auto image = actors->CreateImageEffect("Effect_Unheard", 1, 0);
    ASSERT_TRUE(image);
    EXPECT_EQ(actors->PictureOf(image->Id()), nullptr);
    image->SetLocalPosition(Game::Vector3{1, 2, 3});
    // With no picture to hold it, the position still has to be kept by the rules' object.
    EXPECT_EQ(image->LocalPosition().y, 2.0f);
    // A second effect of the same unknown type: the expected list below has its message once.
    actors->CreateImageEffect("Effect_Unheard", 1, 0);
    std::vector<std::string> logged;
    for (const auto& log : device->PlainLogs()) logged.push_back(log.Text);
    const std::vector<std::string> expected = {"No effect actor shows EffectActor.Nowhere",
                                               "No effect template for Effect_Unheard"};
    EXPECT_EQ(logged, expected);
}

TEST_F(SceneEffects, TheRecordIsTheHeadlessActorsRecord) {
    Game::ViewTrace headlessTrace;
    // Shares the scheduler and time but has a trace of its own, so any time written into the two
    // records agrees and they can be compared line by line.
    Game::HeadlessContext headlessContext{scheduler, time, headlessTrace};
    Game::HeadlessBoardView headlessBoard{headlessContext};
    Game::HeadlessEffectActors headless(headlessContext, headlessBoard);
    std::vector<std::string> lines[2];
    trace.SetKinds(Game::TraceAll);
    headlessTrace.SetKinds(Game::TraceAll);
    trace.SetSink([&](const std::string& line) { lines[0].push_back(line); });
    headlessTrace.SetSink([&](const std::string& line) { lines[1].push_back(line); });
    const auto play = [](Game::IEffectActors& fx) {
        auto a = fx.CreateProjectileAtOriginPosition("EffectActor.BossHit", Game::OriginPositionTypes::Tower,
                                                     Game::PlayerSides::MySide, true);
        auto b = fx.CreatePieceShape("Food_A", 3);
        b->SetParent(a.get(), true);
        fx.CurveMoveToUVMid(*a, 1, 2, 1.0f, 0.5f, 1.0f, nullptr);
        fx.CurveMoveToPiece(*b, nullptr, 1.0f, 0.5f, 1.0f, nullptr);
        a->SendMessage("Impact");
        a->DestroyAfter(2);
    };
    InFrame([&] {
        // Both play in the same frame; in different frames, a time written into the records could
        // set them apart.
        play(*actors);
        play(headless);
    });
    EXPECT_EQ(lines[0], lines[1]);
    // Two empty records would also be equal, so this check gives the comparison its meaning.
    EXPECT_FALSE(lines[0].empty());
    EXPECT_EQ(trace.Calls(), headlessTrace.Calls());
}

// ---------------------------------------------------------------- the goal bar

struct SceneGoal : ::testing::Test {
    Engine engine;
    Game::ViewTrace trace;
    std::shared_ptr<Views::SceneGoalView> goal;
    std::shared_ptr<SceneObject> bar;

    SceneGoal() {
        bar = engine.CreateObject("LevelGoal");
        bar->SetLocalPosition(Vector3(-3, 6, 0));
        goal = bar->AddComponent<Views::SceneGoalView>();
        for (int i = 0; i < Views::SceneGoalView::CounterCount; ++i) {
            auto counter = engine.CreateObject("Counter", bar.get());
            // Slots stand 1.5 apart from the bar's own place at x = -3: slot 0 is at -3 and slot 2
            // at 0.
            counter->SetLocalPosition(Vector3(1.5f * float(i), 0, 0));
            auto text = engine.CreateObject("Count", counter.get())->AddComponent<Platform::Text>();
            auto tick = engine.CreateObject("Tick", counter.get());
            // The view keeps weak references, which is why the accessors below lock them; the
            // scene keeps the objects alive.
            goal->Counters[static_cast<std::size_t>(i)] = {counter, text, tick};
        }
        goal->Tower = engine.CreateObject("Tower");
        goal->GoalText = engine.CreateObject("TowerText")->AddComponent<Platform::Text>();
        goal->Attach(&trace);
        engine.Step(Frame);
    }
    std::shared_ptr<Platform::Text> Text(int slot) { return goal->Counters[static_cast<std::size_t>(slot)].TextCount.lock(); }
    std::shared_ptr<SceneObject> Tick(int slot) {
        return goal->Counters[static_cast<std::size_t>(slot)].ImageFinish.lock();
    }
};

TEST_F(SceneGoal, ACounterShowsItsRestAndTheTickOnceDone) {
    EXPECT_FALSE(Tick(1)->ActiveSelf());
    goal->SetCounterIcon(1, "Food_A", 0.5f);
    goal->ShowCounterRest(1, 3);
    EXPECT_EQ(Text(1)->Content, "3");
    EXPECT_TRUE(Text(1)->Owner()->ActiveSelf());
    EXPECT_FALSE(Tick(1)->ActiveSelf());
    ASSERT_TRUE(goal->Icon(1));
    ExpectNear(goal->Icon(1)->LocalScale(), Vector3(0.5f, 0.5f, 1));
    EXPECT_EQ(goal->Icon(1)->Parent(), goal->Counters[1].Counter.lock().get());
    goal->ShowCounterRest(1, 0);
    EXPECT_FALSE(Text(1)->Owner()->ActiveSelf());
    EXPECT_TRUE(Tick(1)->ActiveSelf());
    goal->ShowTowerRest(4);
    EXPECT_EQ(goal->GoalText.lock()->Content, "4");
    EXPECT_TRUE(goal->Tower.lock()->ActiveSelf());
}

TEST_F(SceneGoal, IconsStandWhereTheHeadlessGoalViewPutsThemEvenDuringThePreview) {
    Game::FrameScheduler scheduler;
    Game::ManualGameTime time;
    Game::ViewTrace headlessTrace;
    Game::HeadlessContext context{scheduler, time, headlessTrace};
    Game::HeadlessGoalView headless(context);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(goal->CounterIconPosition(slot), std::nullopt);
        goal->SetCounterIcon(slot, "Food_B", 1.0f);
        headless.SetCounterIcon(slot, "Food_B", 1.0f);
        const auto expected = headless.CounterIconPosition(slot);
        ASSERT_TRUE(expected);
        const auto shown = goal->CounterIconPosition(slot);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->x, expected->x);
        EXPECT_EQ(shown->y, expected->y);
        EXPECT_EQ(shown->z, expected->z);
        ExpectNear(goal->Icon(slot)->Position(), Views::ToEngine(*expected));
    }
    goal->PlayPreview();
    // Puts the bar in the middle of its preview. The position given must stay the resting one,
    // where a flight has to end: -3 + 2 * 1.5 = 0 in x and 6 in y.
    engine.Step(0.5f);
    const auto during = goal->CounterIconPosition(2);
    ASSERT_TRUE(during);
    EXPECT_EQ(during->x, 0.0f);
    EXPECT_EQ(during->y, 6.0f);
    // The preview ends with the bar back at its place.
    for (int i = 0; i < 200; ++i) engine.Step(Frame);
    // The loop above runs 12.5 s, after which place and scale must be what they were before the
    // preview.
    ExpectNear(bar->LocalPosition(), Vector3(-3, 6, 0));
    ExpectNear(bar->LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(goal->CounterIconPosition(7), std::nullopt);
}

TEST_F(SceneGoal, ACollectedPiecesViewReachesTheIconByTheEndOfTheFlight) {
    goal->SetCounterIcon(0, "Food_A", 1.0f);
    auto pieceObj = engine.CreateObject("Piece");
    pieceObj->SetLocalPosition(Vector3(2, -3, 0));
    auto piece = pieceObj->AddComponent<Views::PieceComponent>();
    // The icon has to be set first: without one the position is empty and must not be
    // dereferenced.
    const Game::Vector3 target = *goal->CounterIconPosition(0);
    // The depth of -15 is given apart from the target and takes the place of the target's z: the
    // piece ends at the icon's x and y with z = -15.
    goal->FlyToGoal(*piece, target, -15.0f, 1.0f, 1.5f);
    // 1.5 s: 24 frames.
    for (int i = 0; i < 23; ++i) engine.Step(Frame);
    const Vector3 before = pieceObj->Position();
    // Checked after 23 frames, or 1.4375 s: x and y together must still be off by more than 0.001,
    // so an early arrival fails.
    EXPECT_GT(std::abs(before.x - target.x) + std::abs(before.y - target.y), 1e-3f);
    engine.Step(Frame);
    ExpectNear(pieceObj->Position(), Vector3(target.x, target.y, -15.0f));
    // The call is the rules' record, as headless.
    EXPECT_EQ(trace.Calls(), 2u);
}

}  // namespace
