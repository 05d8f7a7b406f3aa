// Listener chains: who hears what, Push, Dispose towards the root, and the
// cache's per-key chain end to end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/reactive/DezExtensions.h"
#include "framework/reactive/DezProperty.h"
#include "framework/reactive/tests/ReactiveTestFamily.h"

using namespace Tessil;
using namespace Tessil::Dez;
using namespace Tessil::Dez::VirtualDom;
using namespace ReactiveTest;
using Ext = Tessil::Dez::DezExtensions;
using TreeExt = Tessil::Dez::VirtualDom::DezTreeExtensions;

namespace {

// Registers the record types before each test, since some chains carry pets and players. The tree
// is new each time, so paths can be reused between tests.
class Chains : public ::testing::Test {
protected:
    void SetUp() override { RegisterReactiveTestFamily(); }
    std::shared_ptr<DezTree> tree = std::make_shared<DezTree>();
    std::vector<std::string> trace;
    // The name is copied into the callback, but the trace is reached through this, so the callback
    // must not run after the fixture is gone.
    Delegate<void(int32_t)> Ints(std::string name) {
        return [this, name](int32_t v) { trace.push_back(name + " " + std::to_string(v)); };
    }
};

// The first a 0 is the default, pushed before anything is written, and a 4 is the write. The
// int64_t 5 is not heard, and the second push then finds no int32_t and gives 0 again.
TEST_F(Chains, SubscribingCallsNothingPushDeliversTheCurrentValue) {
    auto root = TreeExt::AsDezListener<int32_t>(tree, "n");
    root->Subscribe(Ints("a"));
    EXPECT_TRUE(trace.empty());
    root->Push();
    tree->SetData<int32_t>("n", 4);
    tree->SetData<int64_t>("n", 5);  // another type: not heard
    root->Push();                    // reads the default then
    EXPECT_EQ(trace, (std::vector<std::string>{"a 0", "a 4", "a 0"}));
}

TEST_F(Chains, WhereSelectNotNull) {
    auto root = TreeExt::AsDezListener<int32_t>(tree, "n");
    auto never = Ext::Where<int32_t>(root, [](int32_t) { return false; });
    never->Subscribe(Ints("never"));
    auto even = Ext::Where<int32_t>(root, [](int32_t v) { return v % 2 == 0; });
    // 2 becomes an absent text and 4 becomes "4"; the odd values stop at the stage before.
    auto text = Ext::Select<int32_t, String>(even, [](int32_t v) { return v > 2 ? String(std::to_string(v)) : String(); });
    auto present = Ext::NotNull<String>(text);
    // Subscribed before the callback on text itself, so for each present value "text" comes ahead
    // of "maybe".
    present->Subscribe([&](String s) { trace.push_back("text " + s.str()); });
    text->Subscribe([&](String s) { trace.push_back(s.IsNull() ? "maybe absent" : "maybe " + s.str()); });
    for (int32_t v : {1, 2, 3, 4}) tree->SetData<int32_t>("n", v);
    // Push goes up to the root, which delivers 4 to its other branch too. That is why the last
    // pair appears twice while never stays silent.
    never->Push();
    EXPECT_EQ(trace, (std::vector<std::string>{"maybe absent", "text 4", "maybe 4", "text 4", "maybe 4"}));
    // A missing source or function is refused when the stage is built, not at the first delivery.
    EXPECT_THROW(Ext::Where<int32_t>(root, nullptr), ArgumentNullException);
    EXPECT_THROW(Ext::Where<int32_t>(nullptr, [](int32_t) { return true; }), ArgumentNullException);
    EXPECT_THROW((Ext::Select<int32_t, int32_t>(root, nullptr)), ArgumentNullException);
}

TEST_F(Chains, CombineWaitsForBothSides) {
    auto a = TreeExt::AsDezListener<int32_t>(tree, "a");
    auto b = TreeExt::AsDezListener<int32_t>(tree, "b");
    // The factor 10 shows which side gave which digit: 3 and 4 make 34.
    auto sum = Ext::Combine<int32_t, int32_t, int32_t>(a, b, [](int32_t x, int32_t y) { return x * 10 + y; });
    sum->Subscribe(Ints("sum"));
    tree->SetData<int32_t>("a", 1);  // one side alone gives nothing
    EXPECT_TRUE(trace.empty());
    sum->Push();
    EXPECT_EQ(trace, (std::vector<std::string>{"sum 10"}));  // a again (b still missing), then b
    trace.clear();
    // Both sides have a value now, so each side's push gives a result of its own, and 10 comes
    // twice.
    sum->Push();
    EXPECT_EQ(trace, (std::vector<std::string>{"sum 10", "sum 10"}));
    trace.clear();
    // Each write combines with the other side's last value: 3 with 0 gives 30, then 3 with 4 gives
    // 34.
    tree->SetData<int32_t>("a", 3);
    tree->SetData<int32_t>("b", 4);
    EXPECT_EQ(trace, (std::vector<std::string>{"sum 30", "sum 34"}));
    EXPECT_THROW((Ext::Combine<int32_t, int32_t, int32_t>(a, nullptr, [](int32_t, int32_t) { return 0; })),
                 ArgumentNullException);
}

// On the first push x arrives alone and gives nothing, then y completes the pair. On the second
// push both sides deliver, so the trace grows from one entry to three.
TEST_F(Chains, CombineOnFreshSourcesGivesOneResultOnTheFirstPush) {
    auto a = TreeExt::AsDezListener<int32_t>(tree, "x");
    auto b = TreeExt::AsDezListener<int32_t>(tree, "y");
    auto c = Ext::Combine<int32_t, int32_t, int32_t>(a, b, [](int32_t x, int32_t y) { return x + y; });
    c->Subscribe(Ints("c"));
    c->Push();
    EXPECT_EQ(trace, (std::vector<std::string>{"c 0"}));
    c->Push();
    EXPECT_EQ(trace, (std::vector<std::string>{"c 0", "c 0", "c 0"}));
}

// An absent list and an empty one both deliver nothing, while a null element inside a list is
// delivered as null.
TEST_F(Chains, EachOfAbsentThreeAndEmpty) {
    auto pets = TreeExt::AsDezListeners<std::shared_ptr<Pet>>(tree, "pets");
    auto each = Ext::Each<std::shared_ptr<Pet>>(pets);
    each->Subscribe([&](std::shared_ptr<Pet> p) { trace.push_back(p ? p->Key.str() : "null"); });
    tree->SetData("pets", Value());
    EXPECT_TRUE(trace.empty());
    auto list = MakeList(ClassOf<Pet>(), std::vector<std::shared_ptr<Pet>>{MakePet("a", 1), nullptr, MakePet("c", 3)});
    tree->SetData("pets", Value(list));
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "null", "c"}));
    trace.clear();
    tree->SetData("pets", Value(MakeList(ClassOf<Pet>(), std::vector<std::shared_ptr<Pet>>{})));
    EXPECT_TRUE(trace.empty());
    // A list of another element class is not a sequence of pets.
    tree->SetData("pets", Value(MakeList(ClassOf<Wallet>(), std::vector<std::shared_ptr<Wallet>>{std::make_shared<Wallet>()})));
    EXPECT_TRUE(trace.empty());
    // Elements that are not a T are skipped.
    auto ints = Ext::Each<int32_t>(TreeExt::AsDezListeners<int32_t>(tree, "ints"));
    ints->Subscribe(Ints("i"));
    // Filled by hand so that one list can mix types. The int64_t 2 is dropped and the others keep
    // their order.
    auto mixed = std::make_shared<ListValue>();
    mixed->Element = &ClassOf<int32_t>();
    mixed->Items = {Value(int32_t{1}), Value(int64_t{2}), Value(int32_t{3})};
    tree->SetData("ints", Value(mixed));
    EXPECT_EQ(trace, (std::vector<std::string>{"i 1", "i 3"}));
}

TEST_F(Chains, MapActionToActsThenDelivers) {
    DezEventHandle<std::shared_ptr<ActionArgument<int32_t>>> clicks;
    // An empty owner with a pointer to the local: the shared_ptr owns nothing, so dropping it does
    // not delete an object on the stack.
    auto e = std::shared_ptr<IDezEvent<std::shared_ptr<ActionArgument<int32_t>>>>(
        std::shared_ptr<void>(), &clicks);  // the event outlives the chain here
    auto chain = TreeExt::MapActionTo<std::shared_ptr<ActionArgument<int32_t>>>(Ext::AsDezListener(e), tree, "Do.It");
    tree->AddActionListener<int32_t>("Do.It", Ints("action"));
    chain->Subscribe([&](std::shared_ptr<ActionArgument<int32_t>> a) { trace.push_back("delivered " + a->ToString()); });
    clicks.Invoke(std::make_shared<ActionArgument<int32_t>>(5));
    EXPECT_EQ(trace, (std::vector<std::string>{"action 5", "delivered (5)"}));
    // The missing argument fails in the mapped action, and the error comes back out through the
    // event's Invoke.
    EXPECT_THROW(clicks.Invoke(nullptr), ArgumentNullException);
    EXPECT_THROW(TreeExt::MapActionTo<std::shared_ptr<ActionArgument<int32_t>>>(Ext::AsDezListener(e), nullptr, "x"),
                 ArgumentNullException);
}

TEST_F(Chains, SetDataToWritesBeforeDelivering) {
    auto root = TreeExt::AsDezListener<int32_t>(tree, "in");
    // Adding an int32_t to a path appends an index, so "out" with 7 becomes out.[7]. Listening
    // there shows that the write comes before the chain's own delivery.
    tree->AddDataListener<int32_t>("out.[7]", Ints("written"));
    auto writer = TreeExt::SetDataTo<int32_t, int32_t>(root, tree, [](int32_t v) { return DezPath("out") + v; },
                                                        [](int32_t v) { return v; });
    writer->Subscribe(Ints("delivered"));
    tree->SetData<int32_t>("in", 7);
    EXPECT_EQ(trace, (std::vector<std::string>{"written 7", "delivered 7"}));
    // No path: a null-reference error, nothing written or delivered.
    trace.clear();
    auto broken = TreeExt::SetDataTo<int32_t>(TreeExt::AsDezListener<int32_t>(tree, "in2"), tree,
                                              [](int32_t) { return DezPath::Absent(); });
    broken->Subscribe(Ints("never"));
    // The path is worked out during delivery, so the error reaches whoever wrote the source value.
    EXPECT_THROW(tree->SetData<int32_t>("in2", 1), NullReferenceException);
    EXPECT_TRUE(trace.empty());
    // Into a handle's path.
    DezProperty<int32_t> target(tree, "target");
    // The returned stage is dropped at once, yet the chain still writes, as the value read below
    // shows.
    TreeExt::SetDataTo<int32_t>(TreeExt::AsDezListener<int32_t>(tree, "in3"), target);
    tree->SetData<int32_t>("in3", 9);
    EXPECT_EQ(target.Value(), 9);
}

// Each delivery writes v + 1 to the path it listens at, so the writes nest until the tree refuses.
// After the chain is disposed the same write succeeds and the value stays 0.
TEST_F(Chains, AChainWritingItsOwnPathHitsTheDispatchLimit) {
    auto loop = TreeExt::SetDataTo<int32_t, int32_t>(TreeExt::AsDezListener<int32_t>(tree, "self"), tree,
                                                      [](int32_t) { return DezPath("self"); },
                                                      [](int32_t v) { return v + 1; });
    EXPECT_THROW(tree->SetData<int32_t>("self", 0), InvalidOperationException);
    loop->Dispose();
    tree->SetData<int32_t>("self", 0);
    EXPECT_EQ(tree->GetData<int32_t>("self"), 0);
}

TEST_F(Chains, DisposingTheLastStageReleasesTheChain) {
    tree->SetData<int32_t>("n", 0);
    // Compared as a difference, so the test does not depend on what else counts as a listener at
    // the node.
    const int32_t before = tree->FindNode("n")->ListenerCount();
    // Weak, so that the probe itself does not keep the chain alive.
    std::weak_ptr<IDezListener<int32_t>> probeRoot;
    {
        auto root = TreeExt::AsDezListener<int32_t>(tree, "n");
        probeRoot = root;
        auto last = Ext::Where<int32_t>(Ext::Select<int32_t, int32_t>(root, [](int32_t v) { return v + 1; }),
                                        [](int32_t) { return true; });
        last->Subscribe(Ints("chain"));
        // Three stages add one listener to the node, because only the root listens at the tree.
        EXPECT_EQ(tree->FindNode("n")->ListenerCount(), before + 1);
        tree->SetData<int32_t>("n", 1);
        // Called on the last stage, it works back to the root and takes the root's listener off
        // the node. Leaving the block then drops the local handles, without which the probe could
        // not expire.
        last->Dispose();
    }
    EXPECT_EQ(tree->FindNode("n")->ListenerCount(), before);
    tree->SetData<int32_t>("n", 2);
    // The write of 1 became 2 in the Select stage; the write of 2 came after Dispose and is not
    // heard.
    EXPECT_EQ(trace, (std::vector<std::string>{"chain 2"}));
    EXPECT_TRUE(probeRoot.expired());  // nothing holds the chain any more
}

// The listener in the tree keeps the stages alive, so losing the local handle does not stop them.
// The tag given at the root is then a way to end the chain.
TEST_F(Chains, ADroppedHandleStillRuns) {
    {
        auto chain = Ext::Select<int32_t, int32_t>(TreeExt::AsDezListener<int32_t>(tree, "n", String("view")),
                                                   [](int32_t v) { return v * 2; });
        chain->Subscribe(Ints("kept"));
    }
    tree->SetData<int32_t>("n", 3);
    EXPECT_EQ(trace, (std::vector<std::string>{"kept 6"}));
    // Counts the root's one record, not the stages behind it. The write of 4 that follows
    // therefore leaves the trace at one entry.
    EXPECT_EQ(tree->RemoveListenersByTag(String("view")), 1);
    tree->SetData<int32_t>("n", 4);
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(Chains, ADeliveryWalksTheCallbacksItStartedWith) {
    auto root = TreeExt::AsDezListener<int32_t>(tree, "n");
    root->Subscribe([&](int32_t) {
        trace.push_back("first");
        // Subscribed during a delivery, so it is not called for the value being delivered.
        root->Subscribe(Ints("added"));
    });
    tree->SetData<int32_t>("n", 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
    // The same callback twice is called twice.
    trace.clear();
    auto cb = Ints("twice");
    auto other = TreeExt::AsDezListener<int32_t>(tree, "m");
    // Unlike a tree listener, a chain subscription is not merged with an equal one.
    other->Subscribe(cb);
    other->Subscribe(cb);
    tree->SetData<int32_t>("m", 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"twice 1", "twice 1"}));
}

TEST_F(Chains, EventSources) {
    auto plain = std::make_shared<DezEventHandle<>>();
    auto source = Ext::AsDezListener(std::static_pointer_cast<IDezEvent<>>(plain));
    int absent = 0;
    // Adds 1 for an absent value and 100 for any other, so a wrong delivery shows up in the total.
    source->Subscribe([&](Value v) { absent += v.IsNone() ? 1 : 100; });
    // An event has no current value to read, so this delivers nothing; the total of 2 comes from
    // the two calls below.
    source->Push();
    plain->Invoke();
    plain->Invoke();
    // Also takes the chain's callback off the event, which is why its count is 0 at the end.
    source->Dispose();
    plain->Invoke();
    EXPECT_EQ(absent, 2);
    EXPECT_EQ(plain->Count(), 0);
    EXPECT_THROW(Ext::AsDezListener(std::shared_ptr<IDezEvent<>>()), ArgumentException);
    EXPECT_THROW(Ext::AsDezListener(std::shared_ptr<IDezEvent<int32_t>>()), ArgumentException);
    int calls = 0;
    auto typed = std::make_shared<DezEventHandle<int32_t>>();
    // The callback takes no parameter: it is told that a value came, and the value is dropped.
    auto h = Ext::Subscribe<int32_t>(Ext::AsDezListener(std::static_pointer_cast<IDezEvent<int32_t>>(typed)),
                                     Delegate<void()>([&] { ++calls; }));
    typed->Invoke(1);
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(Ext::Subscribe<int32_t>(Ext::AsDezListener(std::static_pointer_cast<IDezEvent<int32_t>>(typed)),
                                         Delegate<void()>()),
                 ArgumentNullException);
    // Accepts subscriptions but delivers nothing, even when pushed.
    auto empty = Operators::EmptyDezListener<int32_t>::Empty();
    empty->Subscribe(Ints("never"));
    empty->Push();
    empty->Dispose();
    EXPECT_TRUE(trace.empty());
}

// The cache's per-key chain: every pet of the record written to its own path.
TEST_F(Chains, PerKeyChainEndToEnd) {
    // Reads from the inside out: the root hears the pet list, Each hands on one pet at a time, and
    // SetDataTo writes it under its key. Only the root carries the tag.
    auto chain = TreeExt::SetDataTo<std::shared_ptr<Pet>>(
        Ext::Each<std::shared_ptr<Pet>>(TreeExt::AsDezListeners<std::shared_ptr<Pet>>(tree, "GameData.Pets", String("cache"))),
        tree, [](std::shared_ptr<Pet> p) { return DezPath("GameDataMapped.Pets") + p->Key; });
    std::vector<std::string> written;
    tree->PathSet.AddHandler([&](Object*, const DezPathValueEventArgs& e) { written.push_back(e.Path.ToString()); });
    auto player = MakePlayer();
    tree->SetDataDeep<std::shared_ptr<Player>>("GameData", player);
    // The deep write is announced once, at GameData, yet it reaches the listener below it at
    // GameData.Pets. The chain then writes the three pets in list order.
    EXPECT_EQ(written, (std::vector<std::string>{"GameData", "GameDataMapped.Pets.a", "GameDataMapped.Pets.b",
                                                 "GameDataMapped.Pets.c"}));
    DezPropertyCached<std::shared_ptr<Pet>> petB(tree, "GameDataMapped.Pets.b");
    EXPECT_EQ(petB.Value(), player->Pets[1]);
    auto next = MakePlayer();
    tree->SetDataDeep<std::shared_ptr<Player>>("GameData", next);
    // The cached handle has to follow the second write; the two players' pets have equal contents,
    // so the pointer comparison tells them apart.
    EXPECT_EQ(petB.Value(), next->Pets[1]);
    EXPECT_EQ(tree->RemoveListenersByTag(String("cache")), 1);
    written.clear();
    tree->SetDataDeep<std::shared_ptr<Player>>("GameData", MakePlayer());
    EXPECT_EQ(written, (std::vector<std::string>{"GameData"}));
    // Removing the chain does not undo its writes: the mapped path keeps the second player's pet
    // although a third player was written.
    EXPECT_EQ(petB.Value(), next->Pets[1]);
}

}  // namespace
