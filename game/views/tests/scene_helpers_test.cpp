/*
 * Exercises the small helpers that scene code builds on: finding or adding components, showing
 * rows by height, ordering siblings, one-per-type singletons, stepped and delayed calls, and the
 * sprite chooser. Each test makes an engine of its own, acts on its objects and, where a helper
 * works over time, steps the engine by hand before reading the result. The singletons are reached
 * through their type and not through an engine, so the singleton tests clear that state before
 * they use it. The sprite tests share a small scene with three sprites whose keys tell them apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/views/RandomSprite.h"
#include "game/views/RoutineHelper.h"
#include "game/views/SceneObjectHelper.h"
#include "game/views/Singleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Helpers {
// A self-derived singleton: destroying it ends it for the process.
class SelfSingleton : public Singleton<SelfSingleton> {
    TESSIL_CLASS(SelfSingleton, Platform::Component)
};
// A plain component used through Singleton<> without deriving from it.
class PlainMonitor : public Platform::Component {
    TESSIL_CLASS(PlainMonitor, Platform::Component)
};
}  // namespace Varnik::Helpers

namespace {

using Platform::Engine;
using Platform::SceneObject;
using Platform::Vector3;
using namespace Varnik::Helpers;

// Ten steps make 0.2 s, twice the 0.1 s delay the named calls use.
constexpr float Frame = 0.02f;

// Looks at root objects and skips those already destroyed, so a replaced singleton is not counted
// twice.
int CountNamed(Engine& engine, const std::string& name) {
    int n = 0;
    for (const auto& r : engine.RootObjects())
        if (r->IsAlive() && r->NameText() == name) ++n;
    return n;
}

TEST(SceneObjectHelperTest, GetOrAddComponentOnObjectsAndComponents) {
    Engine engine;
    auto obj = engine.CreateObject("o");
    auto image = SceneObjectHelper::GetOrAddComponent<Platform::Image>(*obj);
    ASSERT_TRUE(image);
    EXPECT_EQ(SceneObjectHelper::GetOrAddComponent<Platform::Image>(*obj), image);
    // From a component: itself when it is of the kind, else its object's one.
    EXPECT_EQ(SceneObjectHelper::GetOrAddComponent<Platform::Graphic>(*image), image);
    // An Image is no Text, so the search goes on to the owner, finds none and adds one there; the
    // checks below show that a second call reuses it.
    auto text = SceneObjectHelper::GetOrAddComponent<Platform::Text>(*image);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Owner(), obj.get());
    EXPECT_EQ(obj->GetComponents<Platform::Text>().size(), 1u);
    EXPECT_EQ(SceneObjectHelper::GetOrAddComponent<Platform::Text>(*image), text);
}

TEST(SceneObjectHelperTest, ScrollSetActiveUsesTheOpenRange) {
    Engine engine;
    auto obj = engine.CreateObject("row");
    // The last two fields count callback calls. A callback comes with a change of state, not with
    // a state: at y = 5 a hidden row gives one call and a shown row none.
    struct Case {
        float y;
        bool activeBefore;
        bool activeAfter;
        int visible;
        int invisible;
    } cases[] = {
        {0.0f, true, false, 0, 1},    // exactly at minY hides
        {10.0f, true, false, 0, 1},   // exactly at maxY hides
        {5.0f, false, true, 1, 0},
        {5.0f, true, true, 0, 0},
        {-3.0f, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // One object serves all cases, so its state is set anew before each call.
        obj->SetActive(c.activeBefore);
        obj->SetPosition(Vector3(0, c.y, 0));
        int visible = 0, invisible = 0;
        SceneObjectHelper::ScrollSetActive(*obj, 0, 10, [&] { ++visible; }, [&] { ++invisible; });
        EXPECT_EQ(obj->ActiveSelf(), c.activeAfter);
        EXPECT_EQ(visible, c.visible);
        EXPECT_EQ(invisible, c.invisible);
    }
    obj->SetActive(true);
    obj->SetPosition(Vector3(0, 20, 0));
    SceneObjectHelper::ScrollSetActive(*obj, 0, 10, nullptr, nullptr);  // missing callbacks are skipped
    EXPECT_FALSE(obj->ActiveSelf());
}

TEST(SceneObjectHelperTest, SiblingOrder) {
    Engine engine;
    auto parent = engine.CreateObject("p");
    auto a = engine.CreateObject("a", parent.get());
    auto b = engine.CreateObject("b", parent.get());
    auto c = engine.CreateObject("c", parent.get());
    // Back is the first child and front the last: a b c becomes c a b, then a b c again, then b c
    // a.
    SceneObjectHelper::SendToBack(*c);
    EXPECT_EQ(parent->GetChild(0), c);
    SceneObjectHelper::BringToFront(*c);
    EXPECT_EQ(parent->GetChild(2), c);
    SceneObjectHelper::BringToFront(*a);
    EXPECT_EQ(parent->GetChild(0), b);
    EXPECT_EQ(parent->GetChild(2), a);
    // A root has no parent to order in: nothing happens.
    const auto rootIndex = parent->GetSiblingIndex();
    SceneObjectHelper::SendToBack(*parent);
    EXPECT_EQ(parent->GetSiblingIndex(), rootIndex);
}

TEST(SingletonTest, CreatesOneNamedObjectAndReturnsItAgain) {
    Engine engine;
    // The instance belongs to the type and is reached without naming an engine, so whatever an
    // earlier test left has to be cleared first.
    Singleton<PlainMonitor>::ResetForTests();
    auto first = Singleton<PlainMonitor>::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Owner()->NameText(), "(singleton) PlainMonitor");
    EXPECT_EQ(Singleton<PlainMonitor>::Instance(), first);
    EXPECT_EQ(CountNamed(engine, "(singleton) PlainMonitor"), 1);
    // It survives a scene load.
    EXPECT_EQ(first->Owner()->SceneName(), "DontDestroyOnLoad");
}

TEST(SingletonTest, FindsAComponentAlreadyInTheScene) {
    Engine engine;
    Singleton<PlainMonitor>::ResetForTests();
    // Put into the scene before the first request, so the request must adopt it and create no
    // object.
    auto existing = engine.CreateObject("Analytics")->AddComponent<PlainMonitor>();
    EXPECT_EQ(Singleton<PlainMonitor>::Instance(), existing);
    EXPECT_EQ(CountNamed(engine, "(singleton) PlainMonitor"), 0);
}

TEST(SingletonTest, NonDerivedTypeIsCreatedAnewAfterDestruction) {
    Engine engine;
    Singleton<PlainMonitor>::ResetForTests();
    auto first = Singleton<PlainMonitor>::Instance();
    engine.Destroy(first->OwnerShared());
    // Destroy is finished by the step; a request made before it could still meet the old
    // component.
    engine.Step(Frame);
    EXPECT_FALSE(Singleton<PlainMonitor>::IsQuitting());
    auto second = Singleton<PlainMonitor>::Instance();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(CountNamed(engine, "(singleton) PlainMonitor"), 1);
}

TEST(SingletonTest, SelfDerivedTypeGivesNoneForGoodAfterDestruction) {
    Engine engine;
    Singleton<SelfSingleton>::ResetForTests();
    auto first = SelfSingleton::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Owner()->NameText(), "(singleton) SelfSingleton");
    engine.Destroy(first->OwnerShared());
    engine.Step(Frame);
    // Deriving from the singleton is what sets this flag at destruction; the plain type above
    // leaves it unset and gets a new object.
    EXPECT_TRUE(SelfSingleton::IsQuitting());
    EXPECT_EQ(SelfSingleton::Instance(), nullptr);
    // Even with a new one in the scene, the flag stays.
    engine.CreateObject("again")->AddComponent<SelfSingleton>();
    EXPECT_EQ(SelfSingleton::Instance(), nullptr);
    // The flag is shared by the whole process, so it is cleared here too, or later requests would
    // go on getting none.
    Singleton<SelfSingleton>::ResetForTests();
}

TEST(RoutineHelperTest, OneHelperKeptAcrossLoadsAndRecreatedWhenDestroyed) {
    Engine engine;
    auto helper = RoutineHelper::Instance();
    ASSERT_TRUE(helper);
    EXPECT_EQ(RoutineHelper::Instance(), helper);
    EXPECT_EQ(helper->Owner()->NameText(), RoutineHelper::ObjectName);
    EXPECT_EQ(helper->Owner()->SceneName(), "DontDestroyOnLoad");
    engine.Destroy(helper->OwnerShared());
    engine.Step(Frame);
    auto again = RoutineHelper::Instance();
    ASSERT_TRUE(again);
    EXPECT_NE(again, helper);
}

TEST(RoutineHelperTest, RoutinesStepUntilDoneOrStopped) {
    Engine engine;
    auto helper = RoutineHelper::Instance();
    int a = 0, b = 0;
    // A routine goes on while it returns true. This one returns false on its third call, since 3 <
    // 3 fails, and is not called again in the remaining steps.
    helper->StartRoutine([&] { return ++a < 3; });
    const auto idB = helper->StartRoutine([&] {
        ++b;
        return true;
    });
    for (int i = 0; i < 5; ++i) engine.Step(Frame);
    EXPECT_EQ(a, 3);
    // Five steps but a bound of four: whether a routine already runs in the step after its start
    // is left open.
    EXPECT_GE(b, 4);
    EXPECT_EQ(helper->RunningRoutines(), 1);
    EXPECT_TRUE(helper->StopRoutine(idB));
    const int stoppedAt = b;
    engine.Step(Frame);
    EXPECT_EQ(b, stoppedAt);
    EXPECT_FALSE(helper->StopRoutine(idB));
}

TEST(RoutineHelperTest, NamedDelayedCallsCanBeReplacedAndCancelled) {
    Engine engine;
    auto helper = RoutineHelper::Instance();
    std::vector<std::string> ran;
    helper->ScheduleCall("downloadAgain", 0.1f, [&] { ran.push_back("first"); });
    // The same name replaces the pending call, so the first function never runs.
    helper->ScheduleCall("downloadAgain", 0.1f, [&] { ran.push_back("second"); });
    EXPECT_TRUE(helper->IsCallScheduled("downloadAgain"));
    for (int i = 0; i < 10; ++i) engine.Step(Frame);
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
    EXPECT_FALSE(helper->IsCallScheduled("downloadAgain"));

    helper->ScheduleCall("downloadAgain", 0.1f, [&] { ran.push_back("third"); });
    EXPECT_TRUE(helper->CancelCall("downloadAgain"));
    EXPECT_FALSE(helper->CancelCall("downloadAgain"));
    for (int i = 0; i < 10; ++i) engine.Step(Frame);
    // Still the one entry from the first round: the cancelled call added nothing.
    EXPECT_EQ(ran.size(), 1u);
}

TEST(RoutineHelperTest, WaitListRunsOnceInOrder) {
    Engine engine;
    auto helper = RoutineHelper::Instance();
    std::vector<int> ran;
    helper->WaitSecond([&] { ran.push_back(1); });
    helper->WaitSecond([&] { ran.push_back(2); });
    // Four steps are 0.08 s, by which time both calls have run, in the order given and once each.
    for (int i = 0; i < 4; ++i) engine.Step(Frame);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

}  // namespace

namespace Varnik::Views {
namespace {

struct RandomSpriteScene {
    RandomSpriteScene() {
        obj = engine.CreateObject("chooser");
        renderer = obj->AddComponent<Platform::SpriteRenderer>();
        chooser = obj->AddComponent<Helpers::RandomSprite>();
        // The keys follow the indices, so a shown key tells which sprite was picked: 0 is a, 2 is
        // c.
        for (const char* key : {"a", "b", "c"}) chooser->Sprites.push_back(std::make_shared<Platform::Sprite>(key));
    }
    std::string Shown() const { return renderer->SpriteAsset ? renderer->SpriteAsset->Key : ""; }

    // Declared first and so destroyed last, after the pointers to its objects are released.
    Platform::Engine engine;
    std::shared_ptr<Platform::SceneObject> obj;
    std::shared_ptr<Platform::SpriteRenderer> renderer;
    std::shared_ptr<Helpers::RandomSprite> chooser;
};

TEST(RandomSpriteTest, IndicesPastTheEndShowTheLastAndNegativeOnesARandomSpriteThatIsKept) {
    struct Case {
        int32_t Index;
        int32_t Chosen;
    };
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{3, 2}, Case{100, 2}}) {
        // A fresh scene for each case, so no earlier index can influence it.
        RandomSpriteScene s;
        s.chooser->UpdateIndex(c.Index);
        EXPECT_EQ(s.chooser->CurrentIndex(), c.Chosen) << c.Index;
        EXPECT_EQ(s.Shown(), std::string(1, static_cast<char>('a' + c.Chosen))) << c.Index;
    }
    // A random pick is made once and kept by later updates.
    RandomSpriteScene s;
    s.chooser->UpdateIndex(-1);
    const int32_t picked = s.chooser->CurrentIndex();
    ASSERT_GE(picked, 0);
    ASSERT_LT(picked, 3);
    for (int i = 0; i < 5; ++i) s.chooser->UpdateSprite();
    EXPECT_EQ(s.chooser->CurrentIndex(), picked);
    EXPECT_EQ(s.Shown(), std::string(1, static_cast<char>('a' + picked)));
    // Over many choosers every sprite comes up: the pick is not fixed.
    std::set<int32_t> seen;
    for (int i = 0; i < 60; ++i) {
        auto other = s.engine.CreateObject("other");
        other->AddComponent<Platform::SpriteRenderer>();
        auto c = other->AddComponent<Helpers::RandomSprite>();
        c->Sprites = s.chooser->Sprites;
        // If the picks are even, 60 of them miss one of the three sprites with a chance of about 3
        // * (2/3)^60, below one in a billion.
        c->UpdateIndex(-1);
        seen.insert(c->CurrentIndex());
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(RandomSpriteTest, ShowsItsSpriteWhenItStartsAndNothingWithoutSprites) {
    RandomSpriteScene s;
    s.engine.Step(0.02f);
    EXPECT_NE(s.Shown(), "");  // chosen at random on start
    EXPECT_GE(s.chooser->CurrentIndex(), 0);

    Platform::Engine engine;
    auto empty = engine.CreateObject("empty");
    auto renderer = empty->AddComponent<Platform::SpriteRenderer>();
    auto chooser = empty->AddComponent<Helpers::RandomSprite>();
    // With no sprites there is nothing to pick: the index stays -1 and the renderer gets no
    // sprite, both now and when the component starts.
    chooser->UpdateIndex(-1);
    engine.Step(0.02f);
    EXPECT_EQ(renderer->SpriteAsset, nullptr);
    EXPECT_EQ(chooser->CurrentIndex(), -1);
}

}  // namespace
}  // namespace Varnik::Views
