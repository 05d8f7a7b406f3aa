/*
 * Runs an engine frame by frame and compares the hooks its components record with exact expected
 * sequences. The fixture supplies the engine and the shared journal; recorders append tagged
 * entries to that journal, and the tests read it back by tag, by count or whole. A table covers
 * one component's hooks, and the tests after it cover destruction, copying, waking, ordering,
 * errors, messages and the release of memory. Most of them depend on when things happen: a
 * deferred destroy takes effect at the end of a step, an immediate one inside the call, so where a
 * step stands between two checks is part of the test.
 */
#include <gtest/gtest.h>

#include "framework/core/environment/Environment.h"
#include "framework/core/testing/CollectingDevice.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform::Testing {
namespace {

using Hooks = std::vector<std::string>;

// Frames of 0.01 s: no fixed step in the first frame, one in the second.
constexpr float kFrame = 0.01f;

// One row of the table: a scene to set up, how long to run it and the hooks that must result. The
// callback handed to `setup` adds the recorder, so a row decides for itself whether its object is
// active, parented or disabled by then.
struct LifecycleCase {
    const char* name;
    // Sets the scene up and returns the recorder under test (tag "c").
    std::function<void(EngineTest&, Engine&, std::function<std::shared_ptr<Recorder>(SceneObject&)>)> setup;
    // Counts steps of kFrame. The second one brings the first FixedUpdate, so changing this number
    // can change the expected list by more than one Update and LateUpdate pair.
    int frames;
    // Compared as a whole list, so a surplus or repeated hook fails a row just as a missing one
    // does.
    Hooks expected;
};

// Joins the fixture with the parameter. GoogleTest builds a new fixture for each row, so a row
// starts with its own engine and an unused journal.
class LifecycleTable : public EngineTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleTable, HooksRunInEngineOrder) {
    const LifecycleCase& tc = GetParam();
    // Setup finishes before the first step, so hooks that adding, enabling or activating runs
    // synchronously come ahead of Start in the journal.
    tc.setup(*this, engine, [&](SceneObject& o) { return AddRecorder(o, "c"); });
    for (int i = 0; i < tc.frames; ++i) engine.Step(kFrame);
    EXPECT_EQ(Of("c"), tc.expected) << tc.name;
}

// Rows share one shape: hooks from setup, then those of the frames. In the first row, setup gives
// Created, Awake and OnEnable, frame one gives Start, Update and LateUpdate, and frame two puts
// FixedUpdate before its Update.
const LifecycleCase kLifecycle[] = {
    {"added to an active object: awake and enable at once, start before the first update",
     [](EngineTest&, Engine& e, auto add) { add(*e.CreateObject("a")); }, 2,
     {"Created", "Awake", "OnEnable", "Start", "Update", "LateUpdate", "FixedUpdate", "Update", "LateUpdate"}},
    {"added to an inactive object: only the creation hook until activated",
     [](EngineTest&, Engine& e, auto add) {
         auto o = e.CreateObject("a");
         // Must come before the recorder is added: on an active object, adding runs Awake and
         // OnEnable at once, and this row could no longer show a component that was created but
         // never woken.
         o->SetActive(false);
         add(*o);
     },
     2, {"Created"}},
    {"inactive parent: activating it wakes the child's component",
     [](EngineTest&, Engine& e, auto add) {
         auto p = e.CreateObject("p");
         p->SetActive(false);
         // The child is active in itself but sits under an inactive parent, so its component stays
         // asleep. Only the parent is switched later, which shows that waking depends on the whole
         // chain of parents.
         auto c = e.CreateObject("c", p.get());
         add(*c);
         p->SetActive(true);
     },
     1, {"Created", "Awake", "OnEnable", "Start", "Update", "LateUpdate"}},
    {"a component disabled before its object wakes: awake only, never started",
     [](EngineTest&, Engine& e, auto add) {
         auto o = e.CreateObject("a");
         o->SetActive(false);
         // Disabling happens while the object sleeps. Activation then still runs Awake, which does
         // not ask whether the component is enabled, while OnEnable, Start and Update do not run.
         add(*o)->SetEnabled(false);
         o->SetActive(true);
     },
     2, {"Created", "Awake"}},
    {"disabled then enabled between frames",
     [](EngineTest&, Engine& e, auto add) {
         auto r = add(*e.CreateObject("a"));
         // Both switches act at once, outside a frame, so a full OnDisable and OnEnable pair lands
         // before Start. Start still comes once, in the first step.
         r->SetEnabled(false);
         r->SetEnabled(true);
     },
     1, {"Created", "Awake", "OnEnable", "OnDisable", "OnEnable", "Start", "Update", "LateUpdate"}},
    {"destroyed during its own update: gone at the frame end, destroy hook once",
     [](EngineTest&, Engine& e, auto add) {
         auto r = add(*e.CreateObject("a"));
         // The second Destroy repeats a request already pending and must add no second OnDestroy.
         // LateUpdate is absent from the expected list because a destroyed object gets no further
         // frame hooks, and the two extra frames show that nothing follows.
         r->OnUpdate = [&e](Recorder& self) {
             e.Destroy(self.Owner());
             e.Destroy(self.Owner());
         };
     },
     3, {"Created", "Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"}},
    {"destroyed before its first frame never starts",
     [](EngineTest&, Engine& e, auto add) {
         auto o = e.CreateObject("a");
         add(*o);
         // The component woke when it was added, so it still owes OnDisable and OnDestroy although
         // it never reached Start.
         e.Destroy(o);
     },
     2, {"Created", "Awake", "OnEnable", "OnDisable", "OnDestroy"}},
    {"destroyed at once inside its own update",
     [](EngineTest&, Engine& e, auto add) {
         auto r = add(*e.CreateObject("a"));
         // Here the object goes while its component's Update is still on the call stack. The hooks
         // match those of the deferred row; what differs is that they run inside the call and not
         // at the frame's end.
         r->OnUpdate = [&e](Recorder& self) { e.DestroyImmediate(self.Owner()); };
     },
     2, {"Created", "Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"}},
    {"a component destroyed alone leaves its object",
     [](EngineTest&, Engine& e, auto add) {
         auto r = add(*e.CreateObject("a"));
         // Passes the component, not its owner, so only the component is taken off. Its own hooks
         // read the same as when its object goes.
         r->OnUpdate = [&e](Recorder& self) { e.Destroy(&self); };
     },
     2, {"Created", "Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"}},
};

// Turns the nine rows into separate tests with indices 0 to 8. A row inserted in the middle shifts
// the indices after it, which matters to anyone filtering by test name; the row's own name appears
// in the failure message.
INSTANTIATE_TEST_SUITE_P(Engine, LifecycleTable, ::testing::ValuesIn(kLifecycle));

// Created has to be able to hand out the component's shared pointer, because code in that hook may
// register itself elsewhere. The object is inactive here, so no later hook could have supplied the
// pointer instead.
TEST_F(EngineTest, CreationHookGetsItsOwnPointerBeforeAwakeEvenWhenInactive) {
    auto o = engine.CreateObject("window");
    o->SetActive(false);
    auto r = AddRecorder(*o, "w");
    EXPECT_TRUE(r->CreatedSelf);
    // Compares with the pointer AddComponent returned, so a second, unrelated owner of the same
    // component would not pass.
    EXPECT_EQ(r->Self<Recorder>(), r);
    EXPECT_EQ(Of("w"), Hooks{"Created"});
}

// Counts the removal hook next to OnDestroy.
class RemovalProbe : public Component {
    TESSIL_CLASS(RemovalProbe, Component)
    void OnDestroy() override { Order.push_back("OnDestroy"); }
    // Kept apart from OnDestroy because the two differ for a component that never woke: it gets
    // this hook and not the other.
    void OnRemoved() override { Order.push_back("OnRemoved"); }
    std::vector<std::string> Order;
};

// Takes three routes out of the engine: with a sleeping object, with a live object destroyed at
// once, and alone. The shared pointers held here keep each probe's list readable after its
// removal.
TEST_F(EngineTest, RemovalHookRunsOnceAlsoForComponentsThatNeverWoke) {
    auto hidden = engine.CreateObject("hidden");
    hidden->SetActive(false);
    auto never = hidden->AddComponent<RemovalProbe>();
    auto shown = engine.CreateObject("shown");
    auto woke = shown->AddComponent<RemovalProbe>();
    auto alone = shown->AddComponent<RemovalProbe>();
    engine.Destroy(hidden);
    engine.Destroy(alone.get());
    // One frame end carries out both deferred requests, for the hidden object and for the single
    // component.
    engine.Step(kFrame);
    // By now `alone` has already left this object, so its list staying at two entries shows that
    // the owner's destruction does not run its hooks again.
    engine.DestroyImmediate(shown.get());
    EXPECT_EQ(never->Order, (std::vector<std::string>{"OnRemoved"}));
    EXPECT_EQ(woke->Order, (std::vector<std::string>{"OnDestroy", "OnRemoved"}));
    EXPECT_EQ(alone->Order, (std::vector<std::string>{"OnDestroy", "OnRemoved"}));
}

// Separates being destroyed from being freed: the shared pointers keep the memory, yet after the
// frame end both the handles and the object itself report it as gone.
TEST_F(EngineTest, DestroyedObjectReadsGoneAndKeepsNoSlot) {
    auto o = engine.CreateObject("a");
    auto r = AddRecorder(*o, "a");
    Handle<SceneObject> ho(o);
    Handle<Recorder> hr(r);
    engine.Destroy(o);
    EXPECT_TRUE(ho.IsAlive()) << "destruction waits for the end of the frame";
    engine.Step(kFrame);
    EXPECT_FALSE(ho.IsAlive());
    EXPECT_FALSE(hr.IsAlive());
    EXPECT_FALSE(o->IsAlive()) << "a pointer still held reads as destroyed";
    // A destroyed root must leave the root list even though this test still holds a pointer to it.
    EXPECT_TRUE(engine.RootObjects().empty());
    EXPECT_EQ(Count("a:OnDestroy"), 1);
    // Lets go of the last pointers the test holds, so the Lock that follows is tried on a handle
    // whose object no longer has an owner here.
    o.reset();
    r.reset();
    EXPECT_EQ(ho.Lock(), nullptr);
}

TEST_F(EngineTest, DestroyingParentTakesChildrenWithItOnce) {
    auto p = engine.CreateObject("p");
    auto c = engine.CreateObject("c", p.get());
    auto g = engine.CreateObject("g", c.get());
    AddRecorder(*p, "p");
    AddRecorder(*c, "c");
    AddRecorder(*g, "g");
    // Only the grandchild is watched through a handle: it is never destroyed by name, so its end
    // can come only through its ancestors.
    Handle<SceneObject> hg(g);
    engine.Destroy(p);
    engine.Destroy(c);  // already going with its parent
    engine.Step(kFrame);
    EXPECT_FALSE(hg.IsAlive());
    for (const char* t : {"p", "c", "g"}) EXPECT_EQ(Count(std::string(t) + ":OnDestroy"), 1) << t;
    // Parents' hooks first.
    auto at = [&](const std::string& e) { return std::find(journal->begin(), journal->end(), e) - journal->begin(); };
    // A missing entry would give the journal's size as its position, so these comparisons mean
    // something only because the counts above have shown each entry to be there.
    EXPECT_LT(at("p:OnDestroy"), at("c:OnDestroy"));
    EXPECT_LT(at("c:OnDestroy"), at("g:OnDestroy"));
}

// One OnDestroy hook starts three more destructions: a deferred one, an immediate one and one of
// the object already on its way out. Each object must still get its hook once, and a single step
// must finish all of it.
TEST_F(EngineTest, DestroyingInsideAnotherDestroyHookIsSafe) {
    auto a = engine.CreateObject("a");
    auto b = engine.CreateObject("b");
    auto c = engine.CreateObject("c");
    auto ra = AddRecorder(*a, "a");
    AddRecorder(*b, "b");
    AddRecorder(*c, "c");
    // The hook works through handles because the local pointers are dropped before it runs;
    // capturing those pointers by reference would hand it empty ones.
    Handle<SceneObject> hb(b), hc(c), ha(a);
    ra->OnDestroyed = [&](Recorder&) {
        engine.Destroy(hb.Lock());           // next pass of the same frame end
        engine.DestroyImmediate(hc.Lock().get());  // at once
        engine.DestroyImmediate(ha.Lock().get());  // itself again: nothing
    };
    // With these gone, the test no longer keeps `b` and `c` in memory, so destroying them inside
    // the hook is tried under the harder condition.
    b.reset();
    c.reset();
    engine.Destroy(a);
    a.reset();
    engine.Step(kFrame);
    EXPECT_FALSE(hb.IsAlive());
    EXPECT_FALSE(hc.IsAlive());
    EXPECT_EQ(Count("a:OnDestroy"), 1);
    EXPECT_EQ(Count("b:OnDestroy"), 1);
    EXPECT_EQ(Count("c:OnDestroy"), 1);
    EXPECT_TRUE(engine.RootObjects().empty());
}

TEST_F(EngineTest, ObjectDestroyedDuringUpdateGetsNoLaterHookThatFrame) {
    auto a = engine.CreateObject("a");
    auto b = engine.CreateObject("b");
    auto ra = AddRecorder(*a, "a");
    AddRecorder(*b, "b");
    Handle<SceneObject> hb(b);
    // `a` was created first and so updates first. Starts run ahead of the updates, which is why
    // `b` has a Start but no Update in the expected list.
    ra->OnUpdate = [&](Recorder&) { engine.Destroy(hb.Lock()); };
    engine.Step(kFrame);
    EXPECT_EQ(Of("b"), (Hooks{"Created", "Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}));
}

// Holds a handle to a child of its object, which a copy must re-point.
class Linker : public Component {
    TESSIL_CLASS(Linker, Component)
    Handle<SceneObject> Target;
    // Points out of the copied tree, the case in which a copy must go on sharing the original's
    // target.
    Handle<SceneObject> Outside;
    // Map gives back the copy for something inside the copied tree and the argument itself for
    // anything else, so both handles can go through the same call without the component knowing
    // which is which.
    void OnCopied(const CopyMap& map) override {
        Target = map.Map(Target);
        Outside = map.Map(Outside);
    }
};

TEST_F(EngineTest, InstantiateCopiesChildrenAndComponentsAndWakesTheCopies) {
    auto outside = engine.CreateObject("outside");
    // Detached objects belong to no scene: their components get Created at once but no Awake, so a
    // tree can be assembled here without its hooks running.
    auto t = engine.CreateDetachedObject("piece");
    auto image = engine.CreateDetachedObject("image");
    image->SetParent(t.get(), false);
    image->SetLocalPosition({1, 2, 0});
    AddRecorder(*t, "root");
    AddRecorder(*image, "img");
    auto link = t->AddComponent<Linker>();
    link->Target = image;
    link->Outside = outside;
    EXPECT_TRUE(journal->size() == 2) << "a template's components are made, never woken";

    auto parent = engine.CreateObject("board");
    parent->SetLocalPosition({10, 0, 0});
    // False keeps the local placement. The board stands at (10, 0, 0) and the image at local (1,
    // 2, 0), so the image's copy has to appear at (11, 2, 0).
    auto copy = engine.Instantiate(*t, parent.get(), false);
    ASSERT_NE(copy, t);
    EXPECT_EQ(copy->Parent(), parent.get());
    EXPECT_EQ(copy->NameText(), "piece");
    auto childCopy = copy->FindChild("image");
    ASSERT_NE(childCopy, nullptr);
    EXPECT_NE(childCopy, image);
    EXPECT_EQ(childCopy->LocalPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(childCopy->Position(), Vector3(11, 2, 0));
    auto linkCopy = copy->GetComponent<Linker>();
    ASSERT_NE(linkCopy, nullptr);
    EXPECT_NE(linkCopy, link);
    EXPECT_EQ(linkCopy->Target.Lock(), childCopy);
    EXPECT_EQ(linkCopy->Outside.Lock(), outside);
    // The copied recorder carries the template's tag and journal, so both write under one name:
    // the first Created is the template's, and the other three entries are the copy's.
    EXPECT_EQ(Of("root"), (Hooks{"Created", "Created", "Awake", "OnEnable"}));
    EXPECT_EQ(Of("img"), (Hooks{"Created", "Created", "Awake", "OnEnable"}));
    engine.Step(kFrame);
    EXPECT_EQ(Count("root:Start"), 1);
    EXPECT_EQ(Count("img:Update"), 1);
    // Stepping the engine must not wake the template along with its copy.
    EXPECT_FALSE(t->GetComponent<Recorder>()->IsActiveAndEnabled());
}

// A map filled from outside the engine (as the layouts' checks fill theirs):
// an original added again maps to its last copy, one never added to itself,
// and an empty or destroyed original stays what it was.
TEST_F(EngineTest, ACopyMapMapsEachOriginalToItsLastCopy) {
    auto original = engine.CreateObject("original");
    auto first = engine.CreateObject("first");
    auto last = engine.CreateObject("last");
    auto other = engine.CreateObject("other");
    auto recorder = AddRecorder(*original, "o");
    auto recorderCopy = AddRecorder(*last, "c");
    CopyMap map;
    // The original is added twice with another entry in between, so the later entry has to win
    // even when the two are not neighbours.
    map.Add(original.get(), first);
    map.Add(recorder.get(), recorderCopy);
    map.Add(original.get(), last);
    EXPECT_EQ(map.Map(original), last);
    EXPECT_EQ(map.Map(Handle<SceneObject>(original)).Lock(), last);
    // Looks the recorder up through a handle to its base type, so the match rests on the object
    // and not on the static type it was added under.
    EXPECT_EQ(map.Map(Handle<Component>(recorder)).Lock(), recorderCopy);
    EXPECT_EQ(map.Map(std::shared_ptr<Recorder>(recorder)), recorderCopy);
    EXPECT_EQ(map.Map(other), other);
    EXPECT_EQ(map.Map(std::shared_ptr<SceneObject>()), nullptr);
    // Added after a look-up: seen by the next one.
    map.Add(other.get(), first);
    EXPECT_EQ(map.Map(other), first);
    engine.DestroyImmediate(other.get());
    // The map still holds an entry from `other` to `first`, yet a handle to a destroyed original
    // comes back dead and is not redirected to the living copy.
    EXPECT_FALSE(map.Map(Handle<SceneObject>(other)).IsAlive());
}

// Runs a hook of its own when it wakes.
class Waker : public Component {
    TESSIL_CLASS(Waker, Component)
    std::function<void(Waker&)> OnAwake;
    // The function is empty unless a test sets one. Copying the component copies the function with
    // its captures, so a hook set on a template also runs in the copies made from it.
    void Awake() override {
        if (OnAwake) OnAwake(*this);
    }
};

// A tree that wakes while a hook of its first child reshapes it: the wake
// goes on through what the tree held as it began, less what left it, and
// what joined or moved wakes through its own arrival, once. A copy made
// ahead and placed wakes as one made and placed at once.
TEST_F(EngineTest, ATreeWakesOnceThroughWhatItsHooksDestroyMoveAndAdd) {
    auto elsewhere = engine.CreateObject("elsewhere");
    auto root = engine.CreateDetachedObject("root");
    AddRecorder(*root, "second");
    std::vector<std::shared_ptr<SceneObject>> kids;
    for (const char* name : {"first", "destroyed", "moved", "asleep"}) {
        kids.push_back(engine.CreateDetachedObject(name));
        kids.back()->SetParent(root.get(), false);
    }
    // Added before this object's recorder, so the reshaping happens ahead of "first:Awake". The
    // hook finds its tree through its own owner and so changes the copy being woken, never the
    // template.
    kids[0]->AddComponent<Waker>()->OnAwake = [this, &elsewhere](Waker& self) {
        journal->push_back("waker:Awake");
        SceneObject& tree = *self.Owner()->Parent();
        engine.DestroyImmediate(tree.FindChild("destroyed").get());
        tree.FindChild("moved")->SetParent(elsewhere.get(), false);
        tree.FindChild("asleep")->SetActive(false);
        // The root has already woken at this point, so the new recorder runs Created, Awake and
        // OnEnable inside this call, which is why its three entries stand between "moved" and
        // "first".
        AddRecorder(tree, "added");
        engine.CreateObject("joined", &tree);
    };
    for (const auto& k : kids) AddRecorder(*k, k->NameText());
    auto grandchild = engine.CreateDetachedObject("grandchild");
    grandchild->SetParent(kids[0].get(), false);
    AddRecorder(*grandchild, "grandchild");

    // Reads in two halves: Created for the whole tree in depth-first order, then the waking.
    // "asleep" and "destroyed" appear only in the first half, since the hook removed both from the
    // walk before it reached them.
    const Hooks expected = {
        "second:Created", "first:Created", "grandchild:Created", "destroyed:Created", "moved:Created",
        "asleep:Created", "second:Awake", "second:OnEnable", "waker:Awake", "moved:Awake", "moved:OnEnable",
        "added:Created", "added:Awake", "added:OnEnable", "first:Awake", "first:OnEnable", "grandchild:Awake",
        "grandchild:OnEnable"};
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "made ahead" : "made at once");
        // Drops the entries of the template's own creation before the first round and those of the
        // first round before the second, so both rounds are compared with the same list.
        journal->clear();
        auto placed = ahead ? engine.Place(engine.CopyAhead(*root)) : engine.Instantiate(*root);
        EXPECT_EQ(*journal, expected);
        std::vector<std::string> names;
        for (const auto& k : placed->Children()) names.push_back(k->NameText());
        EXPECT_EQ(names, (std::vector<std::string>{"first", "asleep", "joined"}));
        // Each round moves one object here and none is taken away, so the count is 1 after the
        // copy made at once and 2 after the one made ahead.
        EXPECT_EQ(elsewhere->ChildCount(), ahead ? 2 : 1);
        engine.Step(kFrame);
        EXPECT_EQ(Count("first:Start") + Count("moved:Start") + Count("added:Start") + Count("second:Start"), 4);
        EXPECT_EQ(Count("asleep:Awake") + Count("destroyed:Awake"), 0);
    }
}

TEST_F(EngineTest, InstantiateKeepsWorldPlacementWhenAsked) {
    auto original = engine.CreateObject("o");
    original->SetPosition({3, 4, 0});
    original->SetLocalScale({2, 2, 2});
    auto parent = engine.CreateObject("p");
    parent->SetPosition({1, 1, 0});
    parent->SetLocalScale({2, 2, 2});
    // The parent at (1, 1, 0) with scale 2 must not show in the result: the copy keeps world
    // position (3, 4, 0) and world scale 2, so its local values have to be worked out against the
    // parent.
    auto kept = engine.Instantiate(*original, parent.get(), true);
    EXPECT_EQ(kept->Position(), Vector3(3, 4, 0));
    EXPECT_EQ(kept->LossyScale(), Vector3(2, 2, 2));
    // Here the local values are taken over unchanged, so the parent's placement applies on top: 1
    // + 2 * 3 = 7 and 1 + 2 * 4 = 9.
    auto local = engine.Instantiate(*original, parent.get(), false);
    EXPECT_EQ(local->LocalPosition(), Vector3(3, 4, 0));
    EXPECT_EQ(local->Position(), Vector3(7, 9, 0));
}

TEST_F(EngineTest, UpdatesRunByUpdateOrderThenCreationOrder) {
    auto a = AddRecorder(*engine.CreateObject("a"), "a");
    auto b = AddRecorder(*engine.CreateObject("b"), "b");
    auto c = AddRecorder(*engine.CreateObject("c"), "c");
    // Set after all three were created, so it has to move a component that already has its place:
    // from a, b, c to c, a, b, with equal orders staying in creation order.
    c->SetUpdateOrder(-1);
    engine.Step(kFrame);
    std::vector<std::string> updates;
    for (const auto& e : *journal)
        if (e.size() > 7 && e.substr(1) == ":Update") updates.push_back(e.substr(0, 1));
    EXPECT_EQ(updates, (std::vector<std::string>{"c", "a", "b"}));
    journal->clear();
    a->SetUpdateOrder(5);
    engine.Step(kFrame);
    // The second step shows that the new order holds: c, b, a has to come twice, not just in the
    // frame after the change.
    engine.Step(kFrame);
    updates.clear();
    for (const auto& e : *journal)
        if (e.substr(1) == ":Update") updates.push_back(e.substr(0, 1));
    EXPECT_EQ(updates, (std::vector<std::string>{"c", "b", "a", "c", "b", "a"}));
}

TEST_F(EngineTest, ComponentMadeDuringUpdateJoinsNextFrameAfterItsStart) {
    auto a = AddRecorder(*engine.CreateObject("a"), "a");
    bool made = false;
    a->OnUpdate = [&](Recorder& self) {
        // The hook runs again in the next frame; without this flag it would add a second recorder
        // under the same tag and spoil the list checked there.
        if (made) return;
        made = true;
        AddRecorder(*self.Owner(), "n");
    };
    engine.Step(kFrame);
    // A component made in an update wakes at once but gets neither Start nor LateUpdate in that
    // frame. In the next one its Start comes before even the fixed step.
    EXPECT_EQ(Of("n"), (Hooks{"Created", "Awake", "OnEnable"}));
    engine.Step(kFrame);
    EXPECT_EQ(Of("n"), (Hooks{"Created", "Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(EngineTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    auto device = std::make_shared<Tessil::Testing::CollectingDevice>();
    Tessil::Environment::ResetForTests();
    // The environment is shared by the whole process, so it is reset before the collecting device
    // goes in and again before the checks, leaving nothing behind for other tests.
    Tessil::Environment::InitializeDevice(device);
    auto a = AddRecorder(*engine.CreateObject("a"), "a");
    AddRecorder(*engine.CreateObject("b"), "b");
    a->OnUpdate = [](Recorder&) { throw Tessil::InvalidOperationException("bad update"); };
    engine.DelayedCall(0, [] { throw Tessil::InvalidOperationException("bad call"); });
    bool later = false;
    // Stands behind the throwing call, so it proves that one failing call does not end the run of
    // calls due in the same frame.
    engine.DelayedCall(0, [&] { later = true; });
    engine.Step(kFrame);
    Tessil::Environment::ResetForTests();
    EXPECT_EQ(Count("b:Update"), 1);
    EXPECT_EQ(Count("a:LateUpdate"), 1);
    EXPECT_TRUE(later);
    // The order matters too: an update's error is logged before that of a call that fell due,
    // because updates run first in the frame.
    EXPECT_EQ(device->Errors(), (std::vector<std::string>{"bad update", "bad call"}));
}

TEST_F(EngineTest, ApplicationEventsReachActiveEnabledComponents) {
    AddRecorder(*engine.CreateObject("a"), "a");
    auto off = engine.CreateObject("off");
    AddRecorder(*off, "off");
    off->SetActive(false);
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    engine.SendApplicationQuit();
    // No step is taken, so Start is missing, and the application events arrive all the same. Pause
    // with true and with false gives two different entries.
    EXPECT_EQ(Of("a"), (Hooks{"Created", "Awake", "OnEnable", "Pause", "Resume", "Quit"}));
    EXPECT_EQ(Of("off"), (Hooks{"Created", "Awake", "OnEnable", "OnDisable"}));
}

TEST_F(EngineTest, ObjectsAreFrameworkObjectsThatValuesCarry) {
    auto o = engine.CreateObject("hero");
    auto r = AddRecorder(*o, "hero");
    Tessil::Value v(o);
    EXPECT_EQ(v.ObjectAs<SceneObject>(), o);
    Tessil::Value vc(r);
    EXPECT_EQ(vc.ObjectAs<Component>(), r);
    EXPECT_EQ(r->GetName().str(), "hero");
    EXPECT_EQ(o->GetClass().Name(), "SceneObject");
}

TEST_F(EngineTest, MessagesReachHandlersOfActiveObjects) {
    auto o = engine.CreateObject("a");
    auto r = AddRecorder(*o, "a");
    int got = 0;
    r->OnMessage("OnHit", [&](const Tessil::Value& v) { got += v.As<int32_t>(); });
    EXPECT_TRUE(o->SendMessage("OnHit", Tessil::Value(int32_t(3))));
    // The result tells whether a handler took the message: an unknown name gives false and does
    // not throw, and an inactive object gives false even for a name it handles.
    EXPECT_FALSE(o->SendMessage("Other"));
    o->SetActive(false);
    EXPECT_FALSE(o->SendMessage("OnHit", Tessil::Value(int32_t(3))));
    EXPECT_EQ(got, 3);
}


// Writes its tag to a journal as its memory goes, and may act then.
class Freed : public Component {
    TESSIL_CLASS(Freed, Component)
    Freed(std::shared_ptr<Journal> journal, std::string tag) : Log(std::move(journal)), Tag(std::move(tag)) {}
    // Runs when the memory really goes, which can be frames after OnDestroy. The entry is written
    // before OnFreed, so the journal already holds the tag when that callback acts.
    ~Freed() override {
        Log->push_back(Tag);
        if (OnFreed) OnFreed();
    }
    // Shared, so the journal is still there when a destructor runs later than the code that set
    // the component up.
    std::shared_ptr<Journal> Log;
    std::string Tag;
    std::function<void()> OnFreed;
};

// A tree of `width` children of two grandchildren each, every object with a
// Freed tagged by its path: 1 + 3 * width objects.
std::shared_ptr<SceneObject> FreedTree(Engine& engine, const std::string& name, int width,
                                       const std::shared_ptr<Journal>& freed) {
    auto root = engine.CreateObject(name);
    root->AddComponent<Freed>(freed, name);
    for (int i = 0; i < width; ++i) {
        const std::string child = name + "/" + std::to_string(i);
        auto k = engine.CreateObject(child, root.get());
        k->AddComponent<Freed>(freed, child);
        for (int j = 0; j < 2; ++j)
            engine.CreateObject(child + "/" + std::to_string(j), k.get())->AddComponent<Freed>(freed, child + "/" + std::to_string(j));
    }
    // The caller receives a pointer to the root and has to drop it before the tree's memory can
    // go; destroying the tree in the engine is not enough.
    return root;
}

TEST_F(EngineTest, WithAReleaseBudgetADestroyedTreeIsFreedOverFramesOldestFirst) {
    // Each reading of the clock is a second later: a budget of 2 s is two
    // readings, one every few entries.
    double now = 0;
    engine.SetReleaseBudget(2.0, [&] { return now += 1; });
    auto freed = std::make_shared<Journal>();
    auto live = engine.CreateObject("live");
    // Checks that the release work costs the live scene no frames: three steps run before the
    // draining loop, so the count has to end at 3 plus the loop's own.
    auto counter = live->AddComponent<Counter>();
    auto first = FreedTree(engine, "first", 20, freed);
    auto second = FreedTree(engine, "second", 20, freed);
    const size_t total = 2 * (1 + 3 * 20);
    Handle<SceneObject> child(first->GetChild(3));
    // A handle turns dead on destruction, while this weak pointer expires only when the memory
    // goes. The test needs both to tell the two moments apart.
    std::weak_ptr<SceneObject> memory = first->GetChild(3);
    engine.Step(kFrame);

    engine.Destroy(first);
    first.reset();
    engine.Step(kFrame);
    engine.Destroy(second);
    second.reset();
    // A component destroyed alone is freed at its frame's end, its owner
    // still there for its destructor.
    auto alone = live->AddComponent<Freed>(freed, "alone");
    bool ownerSeen = false;
    // Captures a raw pointer, since a shared one stored inside the component would keep that
    // component alive for good.
    alone->OnFreed = [&ownerSeen, a = alone.get()] { ownerSeen = a->Owner() != nullptr; };
    engine.Destroy(alone.get());
    alone.reset();
    engine.Step(kFrame);
    EXPECT_TRUE(ownerSeen);
    EXPECT_NE(std::find(freed->begin(), freed->end(), "alone"), freed->end());
    // Removed so that the journal can be compared with the two trees' total of 122 entries, 61 for
    // each.
    std::erase(*freed, "alone");
    // Destroyed and gone from the scene at once; only the memory waits.
    EXPECT_FALSE(child.IsAlive());
    EXPECT_EQ(engine.RootObjects().size(), 1u);
    EXPECT_EQ(engine.Find("first/3"), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<Freed>().size(), 0u);
    EXPECT_GT(freed->size(), 0u);
    EXPECT_LT(freed->size(), total);
    EXPECT_GT(engine.WaitingRelease(), 0u);

    int frames = 0;
    // The limit of 100 frames ends the loop with a failed check, and not a hang, should the
    // waiting count never reach zero.
    while (engine.WaitingRelease() > 0 && frames < 100) {
        const size_t before = freed->size();
        engine.Step(kFrame);
        EXPECT_GT(freed->size(), before) << "every frame frees some";
        ++frames;
    }
    EXPECT_GT(frames, 2) << "spread over frames";
    EXPECT_EQ(freed->size(), total);
    EXPECT_TRUE(memory.expired());
    // The older tree all goes before the newer; a parent before its children.
    const auto at = [&](const std::string& tag) { return std::find(freed->begin(), freed->end(), tag) - freed->begin(); };
    for (int i = 0; i < 20; ++i) EXPECT_LT(at("first/" + std::to_string(i) + "/1"), at("second")) << i;
    EXPECT_LT(at("first/5"), at("first/5/0"));
    // Together with the line above, this shows that a branch is finished before its next sibling
    // begins: first/5, then first/5/0, then first/6.
    EXPECT_LT(at("first/5/0"), at("first/6"));
    // The live scene went on as ever.
    EXPECT_EQ(counter->Updates, 3 + frames);
    EXPECT_TRUE(live->IsAlive());
}

TEST_F(EngineTest, WhatWaitsToBeFreedGoesWithTheEngineWhichItsDestructorsMayStillUse) {
    auto freed = std::make_shared<Journal>();
    size_t total = 0;
    {
        Engine e;
        e.SetReleaseBudget(1.0, [n = 0.0]() mutable { return n += 1; });
        auto keptAlive = e.CreateObject("kept");
        auto tree = FreedTree(e, "tree", 30, freed);
        total = 1 + 3 * 30;
        // A destructor that asks the engine for more: it is met in a later
        // frame, or by the engine's own end.
        auto lastChild = tree->GetChild(29)->GetComponent<Freed>();
        int64_t askedAt = -1;
        // Holds the kept object by value, so it is still there to be passed to Destroy when this
        // destructor runs frames later.
        lastChild->OnFreed = [&e, &askedAt, keptAlive] {
            askedAt = e.FrameCount();
            e.Destroy(keptAlive);
        };
        lastChild.reset();
        Handle<SceneObject> kept(keptAlive);
        keptAlive.reset();
        e.DestroyImmediate(tree.get());
        tree.reset();
        e.Step(kFrame);
        EXPECT_LT(freed->size(), total);
        EXPECT_TRUE(kept.IsAlive());
        int64_t goneAt = -1;
        // Goes on until both the tree is freed and the kept object is gone; stopping at the first
        // alone would miss a destruction asked for in the last release.
        for (int f = 0; f < 100 && (e.WaitingRelease() > 0 || goneAt < 0); ++f) {
            e.Step(kFrame);
            if (goneAt < 0 && !kept.IsAlive()) goneAt = e.FrameCount();
        }
        EXPECT_EQ(freed->size(), total);
        ASSERT_GT(askedAt, 0);
        EXPECT_EQ(goneAt, askedAt + 1) << "asked for in a frame's release: destroyed at the next frame's end";

        // The second tree is left half freed on purpose. Closing the scope ends the engine, and
        // the journal outside it must then hold 91 + 91 = 182 entries.
        auto late = FreedTree(e, "late", 30, freed);
        total += 1 + 3 * 30;
        e.DestroyImmediate(late.get());
        late.reset();
        e.Step(kFrame);
        EXPECT_LT(freed->size(), total);
    }
    EXPECT_EQ(freed->size(), total);
}

TEST_F(EngineTest, WithoutAReleaseBudgetEverythingDestroyedIsFreedAtItsFramesEnd) {
    auto freed = std::make_shared<Journal>();
    auto tree = FreedTree(engine, "tree", 50, freed);
    std::weak_ptr<SceneObject> held = tree;
    engine.Destroy(tree);
    tree.reset();
    engine.Step(kFrame);
    // One root and 150 descendants, 151 in all, have to be freed by a single step when no budget
    // has been set.
    EXPECT_EQ(freed->size(), 1u + 3 * 50);
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(engine.WaitingRelease(), 0u);
}

}  // namespace
}  // namespace Platform::Testing
