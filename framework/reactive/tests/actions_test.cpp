// Actions, registration, tag removal, mappings, the event handle and the
// small disposables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/reactive/DezAction.h"
#include "framework/reactive/DezTree.h"

using namespace Tessil;
using namespace Tessil::Dez;
using namespace Tessil::Dez::VirtualDom;

namespace {

// Each test gets a new tree and an empty trace. Listeners append to the trace, so comparing it
// checks the order of calls as well as their number.
class Actions : public ::testing::Test {
protected:
    std::shared_ptr<DezTree> tree = std::make_shared<DezTree>();
    std::vector<std::string> trace;
};

// An action stores nothing: neither a node nor a listener set exists afterwards. The event carries
// the arguments as text, () for none and (3) for one.
TEST_F(Actions, AnActionWithoutListenersOnlyRaisesItsEvent) {
    std::vector<std::string> events;
    tree->PathDoAction.AddHandler([&](Object*, const DezPathValueEventArgs& e) {
        events.push_back(e.Path.ToString() + " " + e.Value().ToString());
    });
    tree->DoAction("Gui.Actions.Open");
    tree->DoAction<int32_t>("Gui.Actions.Open", 3);
    EXPECT_EQ(events, (std::vector<std::string>{"Gui.Actions.Open ()", "Gui.Actions.Open (3)"}));
    EXPECT_EQ(tree->FindNode("Gui"), nullptr);
    EXPECT_EQ(tree->FindListenerSet("Gui.Actions.Open"), nullptr);
}

// A listener is matched by its exact argument types, so int32_t and int64_t at one path stay apart
// and no value is converted.
TEST_F(Actions, ListenersHearTheirOwnShapeOnly) {
    tree->AddActionListener<>("a", Delegate<void()>([&] { trace.push_back("()"); }));
    tree->AddActionListener<int32_t>("a", Delegate<void(int32_t)>([&](int32_t v) { trace.push_back("int " + std::to_string(v)); }));
    tree->AddActionListener<int64_t>("a", Delegate<void(int64_t)>([&](int64_t) { trace.push_back("long"); }));
    tree->AddActionListener<int32_t, String>("a", Delegate<void(int32_t, String)>([&](int32_t v, String s) {
        trace.push_back("int, text " + std::to_string(v) + (s.IsNull() ? " absent" : " " + s.str()));
    }));
    tree->DoAction("a");
    tree->DoAction<int32_t>("a", 1);
    tree->DoAction<int64_t>("a", 2);
    // An absent text still counts as a String argument, so the two-argument listener is the one
    // that hears it.
    tree->DoAction<int32_t, String>("a", 3, String());
    // A ready-made argument object is matched by its type in the same way, so 4 reaches the
    // int32_t listener.
    tree->DoAction("a", std::make_shared<ActionArgument<int32_t>>(4));
    EXPECT_EQ(trace, (std::vector<std::string>{"()", "int 1", "long", "int, text 3 absent", "int 4"}));
}

// Adding the same delegate again gives no second record, even with a tag: the count stays 1 and an
// action calls it once.
TEST_F(Actions, OneCallbackIsOneRecord) {
    int calls = 0;
    Delegate<void()> cb = [&] { ++calls; };
    auto r1 = tree->AddActionListener<>("a", cb);
    auto r2 = tree->AddActionListener<>("a", cb, String("view"));
    EXPECT_EQ(tree->FindListenerSet("a")->ListenerCount(), 1);
    tree->DoAction("a");
    EXPECT_EQ(calls, 1);
    // One handle is enough to end the listening, although r2 is still held, because both stand for
    // the same record.
    r1->Dispose();
    tree->DoAction("a");
    EXPECT_EQ(calls, 1);
}

// A bound member function is one key however often it is bound.
TEST_F(Actions, BoundMembersShareTheirKey) {
    struct Counter {
        int n = 0;
        void Hit() { ++n; }
        void Other() {}
    };
    auto c = std::make_shared<Counter>();
    tree->AddActionListener<>("a", Delegate<void()>::Bind(c, &Counter::Hit));
    tree->AddActionListener<>("a", Delegate<void()>::Bind(c, &Counter::Hit));
    // Other is a different member of the same object, so it makes the second record; the two Hit
    // bindings share the first.
    tree->AddActionListener<>("a", Delegate<void()>::BindWeak(c, &Counter::Other));
    EXPECT_EQ(tree->FindListenerSet("a")->ListenerCount(), 2);
    tree->DoAction("a");
    EXPECT_EQ(c->n, 1);
    // A weak binding finds the record that a strong one made. The repeated removal finds nothing,
    // and a path without listeners gives false as well, not an error.
    EXPECT_TRUE(tree->RemoveDelegateListener("a", Delegate<void()>::BindWeak(c, &Counter::Hit)));
    EXPECT_FALSE(tree->RemoveDelegateListener("a", Delegate<void()>::BindWeak(c, &Counter::Hit)));
    EXPECT_FALSE(tree->RemoveDelegateListener("nowhere", Delegate<void()>::Bind(c, &Counter::Hit)));
}

// The last check belongs to the throws before it: the refused listener at a must not leave an
// empty set behind.
TEST_F(Actions, AbsentArgumentsFailAndRegisterNothing) {
    EXPECT_THROW(tree->DoAction(DezPath::Absent()), ArgumentNullException);
    EXPECT_THROW(tree->DoAction("a", std::shared_ptr<ActionArguments>()), ArgumentNullException);
    EXPECT_THROW(tree->AddActionListener<>("a", Delegate<void()>()), ArgumentNullException);
    EXPECT_THROW(tree->AddDataListener<int32_t>(DezPath::Absent(), Delegate<void(int32_t)>([](int32_t) {})),
                 ArgumentNullException);
    EXPECT_THROW(tree->RemoveListener<int32_t>(DezPath::Absent(), Delegate<void(int32_t)>()), ArgumentNullException);
    EXPECT_THROW(tree->AddMappings(DezPath::Absent(), {"b"}), ArgumentNullException);
    EXPECT_THROW(tree->AddMappingsFrom(DezPath::Absent(), {"b"}), ArgumentNullException);
    EXPECT_EQ(tree->FindListenerSet("a"), nullptr);
}

// The exception leaves through DoAction and ends the walk, so the second listener is not called.
// The path event was still raised once.
TEST_F(Actions, AFailingListenerReachesTheInvoker) {
    int events = 0;
    tree->PathDoAction.AddHandler([&](Object*, const DezPathValueEventArgs&) { ++events; });
    tree->AddActionListener<>("a", Delegate<void()>([] { throw InvalidOperationException("no"); }));
    tree->AddActionListener<>("a", Delegate<void()>([&] { trace.push_back("after"); }));
    EXPECT_THROW(tree->DoAction("a"), InvalidOperationException);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(trace.empty());
}

TEST_F(Actions, RemovalByTagWalksNodesSoActionPathsKeepTheirs) {
    auto cb = [&](const char* name) { return Delegate<void(Value)>([this, name](Value) { trace.push_back(name); }); };
    // Written first so that both paths have nodes, since removal by tag looks only at nodes.
    tree->SetData("data.a", Value(1));
    tree->SetData("data.b", Value(1));
    tree->AddDataListener<Value>("data.a", cb("a view"), String("view"));
    tree->AddDataListener<Value>("data.a", cb("a other"), String("other"));
    tree->AddDataListener<Value>("data.b", cb("b view"), String("view"));
    tree->AddDataListener<Value>("data.b", cb("b View"), String("View"));
    tree->AddDataListener<Value>("never.written", cb("unwritten view"), String("view"));
    tree->AddActionListener<>("Some.Action", Delegate<void()>([&] { trace.push_back("action view"); }), String("view"));
    // One view listener at data.a and one at data.b make 2. Tags differ by case, so View stays, as
    // do the listeners at the unwritten path and the action path.
    EXPECT_EQ(tree->RemoveListenersByTag(String("view")), 2);
    tree->SetData("data.a", Value(2));
    tree->SetData("data.b", Value(2));
    tree->DoAction("Some.Action");
    tree->UpdateData("never.written");  // no node: nobody told
    EXPECT_EQ(trace, (std::vector<std::string>{"a other", "b View", "action view"}));
    trace.clear();
    tree->SetData("never.written", Value(3));  // the node picks up its set, listener kept
    EXPECT_EQ(trace, (std::vector<std::string>{"unwritten view"}));
}

// A write or an action at the source refreshes the mapped targets, and a refresh raises the update
// event even where the target has no node.
TEST_F(Actions, AMappingRefreshesItsTarget) {
    std::vector<std::string> updates;
    tree->PathUpdate.AddHandler([&](Object*, const DezPathEventArgs& e) { updates.push_back(e.Path.ToString()); });
    // Four entries make two records: the second b names the same target, and the absent path is
    // skipped.
    tree->AddMappings("a", {"b", DezPath("b"), DezPath::Absent(), "c"});
    EXPECT_EQ(tree->FindListenerSet("a")->ListenerCount(), 2);
    tree->SetData("a", Value(1));  // b and c have no node: only the event
    EXPECT_EQ(updates, (std::vector<std::string>{"b", "c"}));
    // Computed from a, so a refresh of b gives a new result: once a is 2, b reads 20.
    tree->SetComputedData<int32_t>("b", Delegate<int32_t()>([&] { return tree->GetData<int32_t>("a") * 10; }), nullptr);
    tree->AddDataListener<int32_t>("b", Delegate<void(int32_t)>([&](int32_t v) { trace.push_back("b " + std::to_string(v)); }));
    tree->SetData("a", Value(2));
    tree->DoAction("a");  // actions refresh too
    EXPECT_EQ(trace, (std::vector<std::string>{"b 20", "b 20"}));
    // Several sources of one target; mappings chain.
    trace.clear();
    tree->AddMappingsFrom("d", {"x", "y"});
    tree->AddMappings("d", {"b"});
    tree->SetData("d", Value(0));
    // The write to d has already refreshed b through the new mapping, so the trace is emptied
    // again before the write that is tested.
    trace.clear();
    // y leads to d and d leads to b, so the refresh takes two steps. b is still computed from a,
    // which is 2, hence 20 and not 10.
    tree->SetData("y", Value(1));
    EXPECT_EQ(trace, (std::vector<std::string>{"b 20"}));
}

// Nothing drains a queue between the calls and the check, so both queued forms must have run the
// listener before returning.
TEST_F(Actions, QueuedActionsRunAtOnceUnderTheDefaultDevice) {
    tree->AddActionListener<>("q", Delegate<void()>([&] { trace.push_back("q"); }));
    tree->DoActionQueued("q");
    DezAction<>(tree, "q").InvokeQueued();
    EXPECT_EQ(trace, (std::vector<std::string>{"q", "q"}));
}

// The handle is only a tree and a path: a second handle made for the same pair reaches the same
// listener, which gives the count of 2.
TEST(DezActionHandle, InvokesAndListensAtItsPath) {
    auto tree = std::make_shared<DezTree>();
    DezAction<> action(tree, "Bootstrap.Actions.OnLoginAccountFinished");
    EXPECT_EQ(action.ToString(), "Bootstrap.Actions.OnLoginAccountFinished");
    int calls = 0;
    auto r = action.AddActionListener([&] { ++calls; }, String("view"));
    action.Invoke();
    DezAction<>(tree, "Bootstrap.Actions.OnLoginAccountFinished").Invoke();
    EXPECT_EQ(calls, 2);
    r->Dispose();
    action.Invoke();
    EXPECT_EQ(calls, 2);
    // A handle without a tree can be made; it fails when used, and with a different error from the
    // one for an absent path.
    DezAction<> orphan(nullptr, "x");
    EXPECT_THROW(orphan.Invoke(), NullReferenceException);
    EXPECT_THROW(DezAction<>(tree, DezPath::Absent()).Invoke(), ArgumentNullException);
}

// The list starts as fa, fb, fa. The first call runs three callbacks and leaves fa, fb; the second
// runs two and leaves fb.
TEST(DezEventHandleTest, CallbacksRunPerAdditionOverASnapshot) {
    DezEventHandle<> e;
    e.Invoke();  // nothing
    int a = 0, b = 0;
    Delegate<void()> fa = [&] { ++a; };
    Delegate<void()> fb = [&] {
        ++b;
        e.RemoveListener(fa);  // takes effect from the next call
    };
    e.AddListener(fa);
    e.AddListener(fb);
    e.AddListener(fa);
    e.Invoke();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(e.Count(), 2);  // the last fa went
    e.Invoke();               // fa, fb; fb takes the remaining fa out
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(e.Count(), 1);
}

TEST(DezEventHandleTest, RemovalTakesTheLastAddition) {
    DezEventHandle<> e;
    std::vector<int> order;
    Delegate<void()> one = [&] { order.push_back(1); };
    Delegate<void()> two = [&] { order.push_back(2); };
    e.AddListener(one);
    e.AddListener(two);
    e.AddListener(one);
    // Leaves one, two. Taking the first addition instead would leave two, one, and the order check
    // would fail.
    e.RemoveListener(one);
    // A callback that was not added is ignored.
    e.RemoveListener(Delegate<void()>([] {}));
    e.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// The second Dispose must not run the action again, and a missing action is allowed. The empty
// disposable compares equal from call to call.
TEST(Disposables, ActionRunsOnceEmptyDoesNothing) {
    int runs = 0;
    auto d = std::make_shared<DisposableAction>([&] { ++runs; });
    d->Dispose();
    d->Dispose();
    EXPECT_EQ(runs, 1);
    DisposableAction none(nullptr);
    none.Dispose();
    EXPECT_EQ(EmptyDisposable::Empty(), EmptyDisposable::Empty());
    EmptyDisposable::Empty()->Dispose();
}

TEST(ActionArgumentText, UsesTheValueTexts) {
    EXPECT_EQ(ActionArgument<>::Empty()->ToString(), "()");
    // One absent text prints like no argument at all, so the text alone cannot tell the two apart.
    EXPECT_EQ(ActionArgument<String>(String()).ToString(), "()");
    EXPECT_EQ(ActionArgument<bool>(true).ToString(), "(True)");
    // With several arguments an absent text leaves its place empty, and the comma stays.
    EXPECT_EQ((ActionArgument<int32_t, String>(3, String()).ToString()), "(3, )");
    EXPECT_EQ((ActionArgument<float, String>(0.5f, String("x")).ToString()), "(0.5, x)");
}

}  // namespace
