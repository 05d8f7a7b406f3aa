// Tree nodes and data: walks, sets, deep sets, default sets, computed data,
// refreshes, texts and the limits that keep bad input harmless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/reactive/DezTree.h"
#include "framework/reactive/tests/ReactiveTestFamily.h"

using namespace Tessil;
using namespace Tessil::Dez;
using namespace Tessil::Dez::VirtualDom;
using namespace ReactiveTest;

namespace {

// gtest builds a new fixture object for each test, so tree and trace start empty every time.
class Tree : public ::testing::Test {
protected:
    void SetUp() override { RegisterReactiveTestFamily(); }

    std::shared_ptr<DezTree> tree = std::make_shared<DezTree>();
    std::vector<std::string> trace;

    // Records "path=value" for every value the path's data listeners hear.
    void Watch(const DezPath& path) {
        // Listening for Value accepts any kind of value, absent ones included, so the trace shows
        // what a typed listener would filter out.
        tree->AddDataListener<Value>(path, Delegate<void(Value)>([this, path](Value v) {
            trace.push_back(path.ToString() + "=" + Describe(v));
        }));
    }
    // Turns a value into a short text for the trace. The type test guards AsList, and the record
    // types come before the general ToString. Examples: a list of three items gives "list3", a pet
    // with the key "a" gives "pet a", an absent value gives "none" and the number 5 gives "5".
    static std::string Describe(const Value& v) {
        if (auto l = v.Is<std::shared_ptr<ListValue>>() ? v.AsList() : nullptr) return "list" + std::to_string(l->Items.size());
        if (auto p = v.ObjectAs<Pet>()) return "pet " + p->Key.str();
        if (v.ObjectAs<Player>()) return "player";
        if (v.ObjectAs<Wallet>()) return "wallet";
        if (v.IsNone()) return "none";
        return v.ToString();
    }
};

TEST_F(Tree, ReadingNeverCreatesNodes) {
    EXPECT_TRUE(tree->GetData("a.b").IsNone());
    EXPECT_EQ(tree->GetData<int32_t>("a.b"), 0);
    EXPECT_EQ(tree->FindNode("a"), nullptr);
    int updates = 0;
    // UpdateData raises this event even for a path without a node, while the path's listeners hear
    // nothing and no node is created.
    tree->PathUpdate.AddHandler([&](Object* sender, const DezPathEventArgs& e) {
        EXPECT_EQ(sender, tree.get());
        EXPECT_EQ(e.Path.ToString(), "a.b");
        ++updates;
    });
    Watch("a.b");
    tree->UpdateData("a.b");
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(tree->FindNode("a"), nullptr);
}

TEST_F(Tree, EveryWriteStoresAndTellsAndCounts) {
    int sets = 0;
    tree->PathSet.AddHandler([&](Object*, const DezPathValueEventArgs& e) {
        EXPECT_EQ(e.Path.ToString(), "a");
        ++sets;
    });
    Watch("a");
    // Writing an equal value is not skipped: the second 5 is told again, raises PathSet again and
    // moves the counter to 2.
    tree->SetData<int32_t>("a", 5);
    tree->SetData<int32_t>("a", 5);
    EXPECT_EQ(trace, (std::vector<std::string>{"a=5", "a=5"}));
    EXPECT_EQ(tree->FindNode("a")->Counter(), 2);
    EXPECT_EQ(sets, 2);
}

TEST_F(Tree, OnlyTheExactPathIsTold) {
    Watch("a");
    Watch("a.b.c");
    Watch("a.b");
    // The write reaches neither the listener on the parent "a" nor the one on the child "a.b.c".
    tree->SetData("a.b", Value(1));
    EXPECT_EQ(trace, (std::vector<std::string>{"a.b=1"}));
}

// Reading as a type that does not match gives a fallback value (0, false, the first enumerator,
// null) and neither converts nor throws.
TEST_F(Tree, TypedReadsFollowTheValueTrait) {
    tree->SetData<int64_t>("n", 5);
    EXPECT_EQ(tree->GetData<int64_t>("n"), 5);
    EXPECT_EQ(tree->GetData<int32_t>("n"), 0);  // another kind
    tree->SetData<Mood>("m", Mood::Angry);
    EXPECT_EQ(tree->GetData<Mood>("m"), Mood::Angry);
    EXPECT_EQ(tree->GetData<Other>("m"), Other::First);
    EXPECT_EQ(tree->GetData<int32_t>("m"), 0);
    // A stored object can be read as its base class and as its actual class; a class it does not
    // derive from reads as null.
    tree->SetData<std::shared_ptr<Pet>>("p", std::make_shared<BigPet>());
    EXPECT_NE(tree->GetData<std::shared_ptr<Pet>>("p"), nullptr);
    EXPECT_NE(tree->GetData<std::shared_ptr<BigPet>>("p"), nullptr);
    EXPECT_EQ(tree->GetData<std::shared_ptr<Wallet>>("p"), nullptr);
    tree->SetData("s", "text");
    EXPECT_EQ(tree->GetData<String>("s"), "text");
    // A string can be null, so a mismatch is visible here, unlike with numbers, where the fallback
    // 0 looks like a stored 0.
    EXPECT_TRUE(tree->GetData<String>("p").IsNull());
    EXPECT_FALSE(tree->GetData<bool>("s"));
    EXPECT_EQ(tree->GetData<Value>("s"), Value("text"));
}

// Of the five writes, the 32-bit 1 reaches the int listener, the 64-bit 2 reaches nobody, the
// absent value reaches only the pet listener (as null, since an int cannot express absence), the
// BigPet reaches the listener for its base class, and the wallet reaches nobody.
TEST_F(Tree, ListenersHearOnlyValuesOfTheirType) {
    std::vector<std::string> heard;
    tree->AddDataListener<int32_t>("x", Delegate<void(int32_t)>([&](int32_t v) { heard.push_back("int " + std::to_string(v)); }));
    tree->AddDataListener<std::shared_ptr<Pet>>("x", Delegate<void(std::shared_ptr<Pet>)>([&](std::shared_ptr<Pet> p) {
        heard.push_back(p ? "pet" : "pet absent");
    }));
    tree->SetData<int32_t>("x", 1);
    tree->SetData<int64_t>("x", 2);
    tree->SetData("x", Value());
    tree->SetData<std::shared_ptr<Pet>>("x", std::make_shared<BigPet>());
    tree->SetData<std::shared_ptr<Wallet>>("x", std::make_shared<Wallet>());
    EXPECT_EQ(heard, (std::vector<std::string>{"int 1", "pet absent", "pet"}));
}

TEST_F(Tree, AListenerBeforeTheFirstWriteIsTold) {
    Watch("late.path");
    tree->SetData("late.path", Value(3));
    EXPECT_EQ(trace, (std::vector<std::string>{"late.path=3"}));
}

// Nodes are found by the index number, so [01] and [1] lead to the same node, but listeners are
// kept under the path as it was spelled. The dispatch uses the node's own path, "a.[1]", so the
// listener registered under "a.[01]" hears nothing.
TEST_F(Tree, ASpellingOfAnIndexIsItsOwnListenerSet) {
    Watch("a.[1]");
    Watch("a.[01]");
    tree->SetData("a.[01]", Value(1));  // walks to the node of a.[1]
    EXPECT_EQ(trace, (std::vector<std::string>{"a.[1]=1"}));
    EXPECT_EQ(tree->GetData<int32_t>("a.[1]"), 1);
    EXPECT_EQ(tree->FindNode("a.[01]"), tree->FindNode("a.[1]"));
    EXPECT_EQ(tree->FindNode("a.[1]")->Path().ToString(), "a.[1]");
}

TEST_F(Tree, ASetRecordLeavesOldSubNodesADeepSetReplacesThem) {
    tree->SetData("a.Level", Value(99));
    tree->SetData<std::shared_ptr<Pet>>("a", MakePet("x", 1));
    // A plain set stores the record at "a" alone. The child keeps its earlier 99 even though the
    // record's Level is 1.
    EXPECT_EQ(tree->GetData<int32_t>("a.Level"), 99);
    tree->SetDataDeep<std::shared_ptr<Pet>>("a", MakePet("x", 1));
    EXPECT_EQ(tree->GetData<int32_t>("a.Level"), 1);
    EXPECT_EQ(tree->GetData<String>("a.Key"), "x");
    // The counter shows that the node was replaced and not reused: the old one already had one
    // write and would now stand at 2.
    EXPECT_EQ(tree->FindNode("a.Level")->Counter(), 1);
    // An absent value removes everything below.
    tree->SetDataDeep("a", Value());
    EXPECT_TRUE(tree->GetData("a.Key").IsNone());
    EXPECT_EQ(tree->FindNode("a.Key"), nullptr);
    // The node "a" itself remains, now without children; only what lies below it is removed.
    EXPECT_TRUE(tree->FindNode("a")->IsTerminal());
}

TEST_F(Tree, DeepSetOrderParentsFirstPropertiesBeforeElements) {
    int sets = 0;
    // However many nodes a deep set fills, PathSet is raised once, for the path that was passed
    // in.
    tree->PathSet.AddHandler([&](Object*, const DezPathValueEventArgs& e) {
        EXPECT_EQ(e.Path.ToString(), "p");
        ++sets;
    });
    for (const char* p : {"p", "p.Name", "p.Level", "p.Feeling", "p.Money", "p.Money.Gold", "p.Money.Diamond", "p.Pets",
                          "p.Pets.[0]", "p.Pets.[0].Key", "p.Pets.[1]", "p.Pets.[1].Key", "p.Pets.[1].Level",
                          "p.Pets.[2]", "p.Scores", "p.Scores.[0]", "p.Scores.[1]"})
        Watch(p);
    auto player = MakePlayer();
    tree->SetDataDeep<std::shared_ptr<Player>>("p", player);
    EXPECT_EQ(sets, 1);
    // Depth first, with each value told before its own parts: the wallet before its Gold, the list
    // before its elements, and the first pet's Key before the second pet.
    EXPECT_EQ(trace, (std::vector<std::string>{"p=player", "p.Name=cook", "p.Level=7", "p.Feeling=Calm", "p.Money=wallet",
                                               "p.Money.Gold=100", "p.Money.Diamond=5", "p.Pets=list3", "p.Pets.[0]=pet a",
                                               "p.Pets.[0].Key=a", "p.Pets.[1]=pet b", "p.Pets.[1].Key=b",
                                               "p.Pets.[1].Level=2", "p.Pets.[2]=pet c", "p.Scores=list2",
                                               "p.Scores.[0]=10", "p.Scores.[1]=20"}));
    // Children in creation order.
    std::vector<std::string> names;
    for (const auto& c : tree->FindNode("p")->ChildNodes()) names.push_back(c->LocalPath().ToString());
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "Level", "Feeling", "Money", "Pets", "Scores"}));
    // The top's record is the very one; below it the sub-values.
    EXPECT_EQ(tree->GetData<std::shared_ptr<Player>>("p"), player);
    EXPECT_EQ(tree->GetData<std::shared_ptr<Pet>>("p.Pets.[2]"), player->Pets[2]);
    // Paths the new value no longer has read absent; their listeners are not told.
    trace.clear();
    // Keeps only the first pet, so the nodes for indexes 1 and 2 have no counterpart in the record
    // at the next deep set.
    player->Pets.resize(1);
    tree->SetDataDeep<std::shared_ptr<Player>>("p", player);
    EXPECT_TRUE(tree->GetData("p.Pets.[1].Key").IsNone());
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "p.Pets.[1]=pet b"), 0);
}

TEST_F(Tree, DefaultSetOnlyWhereNothingIsStored) {
    int sets = 0;
    tree->PathSet.AddHandler([&](Object*, const DezPathValueEventArgs&) { ++sets; });
    // False and 0 are stored values and do not count as nothing, so the defaults further down must
    // not replace them.
    tree->SetData<bool>("f", false);
    tree->SetData<int32_t>("z", 0);
    Watch("f");
    Watch("z");
    Watch("e");
    tree->SetDefaultData<bool>("f", true);
    tree->SetDefaultData<int32_t>("z", 3);
    EXPECT_FALSE(tree->GetData<bool>("f"));
    EXPECT_EQ(tree->GetData<int32_t>("z"), 0);
    // Two sets plus two default sets: PathSet is raised even when a default set finds a value and
    // stores nothing.
    EXPECT_EQ(sets, 4);
    EXPECT_TRUE(trace.empty());
    // On a path never written, even an absent default is written, told and counted.
    tree->SetDefaultData("e", Value());
    EXPECT_EQ(trace, (std::vector<std::string>{"e=none"}));
    EXPECT_EQ(tree->FindNode("e")->Counter(), 1);
    // The node exists by now but holds an absent value, which still counts as nothing stored, so
    // this default takes effect and moves the counter to 2.
    tree->SetDefaultData<int32_t>("e", 4);
    EXPECT_EQ(tree->GetData<int32_t>("e"), 4);
    EXPECT_EQ(tree->FindNode("e")->Counter(), 2);
}

TEST_F(Tree, ComputedData) {
    std::vector<int32_t> written;
    int reads = 0;
    Watch("c");
    // The comma expression counts the call and then returns 42, so reads tells how often the
    // getter ran. Each GetData calls it again; nothing is cached.
    auto binding = tree->SetComputedData<int32_t>(
        "c", Delegate<int32_t()>([&] { return ++reads, 42; }), Delegate<void(int32_t)>([&](int32_t v) { written.push_back(v); }));
    // Installing a binding advances the node's counter but tells no listener, which is why the
    // trace is still empty further down.
    EXPECT_EQ(tree->FindNode("c")->Counter(), 1);
    EXPECT_TRUE(tree->FindNode("c")->IsComputedData());
    EXPECT_EQ(tree->GetData<int32_t>("c"), 42);
    EXPECT_EQ(tree->GetData<int32_t>("c"), 42);
    EXPECT_EQ(reads, 2);
    // The value goes to the setter and is not stored, and the listeners hear nothing. They are
    // told only by the UpdateData below, with the getter's 42 and not the 3 or 8 that was written.
    tree->SetData<int32_t>("c", 3);
    tree->SetData("c", Value());          // absent: dropped by an int binding
    tree->SetData("c", Value("text"));    // another type: dropped
    tree->SetData<int64_t>("c", 3);       // another kind: dropped
    tree->SetDataDeep<int32_t>("c", 8);   // a deep set goes to the setter too
    EXPECT_EQ(written, (std::vector<int32_t>{3, 8}));
    EXPECT_TRUE(trace.empty());
    tree->UpdateData("c");
    EXPECT_EQ(trace, (std::vector<std::string>{"c=42"}));
    EXPECT_EQ(tree->FindNode("c")->GetBreifString(), "(Computed) 42");
    // A second binding replaces the first; disposing the first handle removes the second.
    auto second = tree->SetComputedData<int32_t>("c", Delegate<int32_t()>([] { return 7; }), nullptr);
    EXPECT_EQ(tree->GetData<int32_t>("c"), 7);
    // The handle removes whatever binding the node has at that moment, not just the one it was
    // returned for. Afterwards the path reads 0, and a second Dispose does nothing.
    binding->Dispose();
    EXPECT_FALSE(tree->FindNode("c")->IsComputedData());
    EXPECT_EQ(tree->GetData<int32_t>("c"), 0);
    binding->Dispose();
    // Neither getter nor setter: no binding, the counter still advances.
    tree->SetData<int32_t>("d", 1);
    tree->SetComputedData<int32_t>("d", Delegate<int32_t()>([] { return 2; }), nullptr);
    const int32_t before = tree->FindNode("d")->Counter();
    // With both delegates null, the call removes the existing binding and counts as one more
    // change of the node.
    tree->SetComputedData<int32_t>("d", nullptr, nullptr);
    EXPECT_FALSE(tree->FindNode("d")->IsComputedData());
    EXPECT_EQ(tree->FindNode("d")->Counter(), before + 1);
}

// A String can be null, so an absent value passes to the setter as a null string, whereas an int
// binding drops it. A value of another type, here the number, is dropped in both cases.
TEST_F(Tree, AReferenceBindingHearsAbsent) {
    std::vector<std::string> got;
    tree->SetComputedData<String>("s", nullptr, Delegate<void(String)>([&](String s) { got.push_back(s.IsNull() ? "absent" : s.str()); }));
    tree->SetData("s", Value());
    tree->SetData("s", "x");
    tree->SetData<int32_t>("s", 1);
    EXPECT_EQ(got, (std::vector<std::string>{"absent", "x"}));
}

TEST_F(Tree, NodeTexts) {
    tree->SetData("list", Value(MakeList(ClassOf<int32_t>(), std::vector<int32_t>{1, 2})));
    // "parent" exists only because its child was written. Its text is empty, while "leaf", which
    // was explicitly given an absent value, shows "null".
    tree->SetData("parent.child", Value(1));
    tree->SetData("leaf", Value());
    // The text is wrapped in quotes and its inner quotes are not escaped.
    tree->SetData("text", "a \"b\"");
    tree->SetData("num", Value(2.5));
    // Two callback shapes count as actions, the one without parameters and the one taking
    // ActionArguments. The delegate with an int parameter further down shows its type name and is
    // not an action.
    tree->SetData("act", Value(Box(Delegate<void()>([] {}))));
    tree->SetData("act2", Value(Box(ActionArgumentsCallback([](std::shared_ptr<ActionArguments>) {}))));
    tree->SetData("other", Value(Box(Delegate<void(int)>([](int) {}))));
    tree->SetComputedData<int32_t>("comp", Delegate<int32_t()>([] { return 5; }), nullptr);
    struct Case {
        const char* path;
        const char* brief;
        bool action;
    };
    for (const Case& c : {Case{"list", "[2 items]", false}, Case{"parent", "", false}, Case{"leaf", "null", false},
                          Case{"text", "\"a \"b\"\"", false}, Case{"num", "2.5", false}, Case{"act", "[Action]", true},
                          Case{"act2", "[Action]", true}, Case{"other", "Tessil.Delegate", false},
                          Case{"comp", "(Computed) 5", false}}) {
        auto n = tree->FindNode(c.path);
        // ASSERT and not EXPECT, because the next lines dereference the node; the path is printed
        // to tell which case failed.
        ASSERT_NE(n, nullptr) << c.path;
        EXPECT_EQ(n->GetBreifString(), c.brief) << c.path;
        EXPECT_EQ(n->IsAction(), c.action) << c.path;
    }
    tree->SetData("a.[0]", Value(1));
    // The root contributes an empty first part, so every attached node's text begins with a dot.
    EXPECT_EQ(tree->FindNode("a.[0]")->ToString(), ".a.[0]");
    EXPECT_EQ(tree->RootNode()->ToString(), "");
}

TEST_F(Tree, Names) {
    EXPECT_TRUE(tree->GetName().IsNull());
    EXPECT_EQ(DezTree::Global()->GetName(), "Global DezTree");
    EXPECT_EQ(DezTree::Global(), DezTree::Global());
    // Holding the old tree keeps its address in use. Without this reference the new tree could be
    // allocated at the same address and the comparison below would fail by chance.
    auto before = DezTree::Global();
    DezTree::ResetGlobalForTests();
    EXPECT_NE(before, DezTree::Global());
    EXPECT_TRUE(DezTree::Global()->IsGlobal());
}

// The absent path is rejected before PathSet is raised, so the event count stays at 0. For
// computed data the path is checked even when both delegates are null.
TEST_F(Tree, AbsentPathsFailBeforeAnything) {
    int events = 0;
    tree->PathSet.AddHandler([&](Object*, const DezPathValueEventArgs&) { ++events; });
    const DezPath absent = DezPath::Absent();
    EXPECT_THROW(tree->SetData(absent, Value(1)), ArgumentNullException);
    EXPECT_THROW(tree->SetDataDeep(absent, Value(1)), ArgumentNullException);
    EXPECT_THROW(tree->SetDefaultData(absent, Value(1)), ArgumentNullException);
    EXPECT_THROW(tree->GetData(absent), ArgumentNullException);
    EXPECT_THROW(tree->UpdateData(absent), ArgumentNullException);
    EXPECT_THROW(tree->SetComputedData<int32_t>(absent, nullptr, nullptr), ArgumentNullException);
    EXPECT_EQ(events, 0);
}

TEST_F(Tree, QueuedSetRunsAtOnceUnderTheDefaultDevice) {
    Watch("q");
    tree->SetDataQueued<int32_t>("q", 9);
    // Nothing is pumped between the call and this check: the set has run by the time SetDataQueued
    // returns.
    EXPECT_EQ(trace, (std::vector<std::string>{"q=9"}));
}

// A refresh of a node that a deep set filled reads the value again from the
// record where that deep set began, so a record changed in place shows its
// new contents.
TEST_F(Tree, ARefreshReadsWhatTheRecordHoldsNow) {
    auto player = MakePlayer();
    tree->SetDataDeep<std::shared_ptr<Player>>("GameData", player);
    std::vector<std::string> heard;
    tree->AddDataListener<std::shared_ptr<ListValue>>("GameData.Pets", Delegate<void(std::shared_ptr<ListValue>)>(
        [&](std::shared_ptr<ListValue> l) { heard.push_back("pets " + std::to_string(l ? l->Items.size() : 0)); }));
    tree->AddDataListener<int32_t>("GameData.Money.Gold",
                                   Delegate<void(int32_t)>([&](int32_t g) { heard.push_back("gold " + std::to_string(g)); }));
    tree->AddDataListener<int32_t>("GameData.Pets.[1].Level",
                                   Delegate<void(int32_t)>([&](int32_t l) { heard.push_back("level " + std::to_string(l)); }));

    // The deep set stored a list of three pets. The refresh reports four, so it converts the
    // record's vector again and does not repeat the stored list.
    player->Pets.push_back(MakePet("d", 4));
    tree->UpdateData("GameData.Pets");
    player->Money->Gold = 250;
    tree->UpdateData("GameData.Money.Gold");
    player->Pets[1]->Level = 9;
    tree->UpdateData("GameData.Pets.[1].Level");
    EXPECT_EQ(heard, (std::vector<std::string>{"pets 4", "gold 250", "level 9"}));
    EXPECT_EQ(tree->GetData<int32_t>("GameData.Money.Gold"), 250);
    EXPECT_EQ(tree->FindNode("GameData.Money.Gold")->Counter(), 1);  // a refresh is no write

    // After a set there, a refresh dispatches the written value.
    heard.clear();
    // A direct set cuts the tie between this node and the record. The 300 written to the record
    // afterwards is not seen, and the refresh repeats 7.
    tree->SetData<int32_t>("GameData.Money.Gold", 7);
    player->Money->Gold = 300;
    tree->UpdateData("GameData.Money.Gold");
    EXPECT_EQ(heard, (std::vector<std::string>{"gold 7", "gold 7"}));

    // A field gone from the record reads absent.
    heard.clear();
    // The node of [1].Level still exists, but its way through the record now ends at the missing
    // second pet, so the refresh gives an absent value and no error.
    player->Pets.clear();
    tree->UpdateData("GameData.Pets.[1].Level");
    EXPECT_TRUE(heard.empty());  // absent does not reach an int listener
    EXPECT_TRUE(tree->GetData("GameData.Pets.[1].Level").IsNone());
}

TEST_F(Tree, AMappingCycleHitsTheDispatchLimitAndTheTreeStaysUsable) {
    tree->AddMappings("a", {"b"});
    tree->AddMappings("b", {"a"});
    // Returns normally because "a" has no node yet. Once "a" is written as well, a write is passed
    // back and forth between the two paths until the limit throws.
    tree->SetData("b", Value(0));
    try {
        tree->SetData("a", Value(1));
        FAIL();
    } catch (const InvalidOperationException& e) {
        const std::string m = e.Message();
        // Which of the two paths is named depends on where the limit falls in the cycle, so either
        // is accepted.
        EXPECT_TRUE(m.find("\"a\"") != std::string::npos || m.find("\"b\"") != std::string::npos) << m;
    }
    tree->SetData("c", Value(2));
    Watch("c");
    // Shows that the exception left the nesting count unwound; a count stuck at the limit would
    // make this dispatch throw too.
    tree->SetData("c", Value(3));
    EXPECT_EQ(trace, (std::vector<std::string>{"c=3"}));
}

TEST_F(Tree, ADeepSetStopsAtTheReadDepth) {
    // A chain longer than the limit, then a record that holds itself.
    auto head = std::make_shared<Link>();
    auto cur = head;
    // Ten links more than the limit, so the deep set has to stop inside the chain and not at its
    // end.
    for (int i = 0; i < ObjectType::MaxReadDepth + 10; ++i) {
        auto next = std::make_shared<Link>();
        cur->Next = Value(next);
        cur = next;
    }
    EXPECT_THROW(tree->SetDataDeep<std::shared_ptr<Link>>("chain", head), InvalidOperationException);
    // There is no rollback: nodes written before the exception keep their place.
    EXPECT_NE(tree->FindNode("chain.Next.Next.Next"), nullptr);  // the part set so far stays
    auto self = std::make_shared<Link>();
    // The link is its own Next, so without a depth limit the walk would never end.
    self->Next = Value(self);
    EXPECT_THROW(tree->SetDataDeep<std::shared_ptr<Link>>("self", self), InvalidOperationException);
    self->Next = Value();  // break the cycle for the leak checker
    tree->SetData("after", Value(1));
    EXPECT_EQ(tree->GetData<int32_t>("after"), 1);
}

// Recursion over such a path, whether to walk it, print it or destroy it, would need one stack
// frame per part. The test passes only if each of these operations works without that.
TEST_F(Tree, VeryDeepPathsNeverOverflowTheStack) {
    std::string text = "k";
    // Gives 200001 parts and a text of 400001 characters.
    for (int i = 0; i < 200000; ++i) text += ".k";
    DezPath deep(text);
    tree->SetData(deep, Value(1));
    tree->AddDataListener<Value>(deep, Delegate<void(Value)>([](Value) {}), String("view"));
    EXPECT_EQ(tree->GetData<int32_t>(deep), 1);
    EXPECT_EQ(tree->RemoveListenersByTag(String("view")), 1);
    // One character longer than the path text because of the leading dot.
    EXPECT_EQ(tree->FindNode(deep)->ToString().size(), text.size() + 1);
    // Removes 200000 nodes that own one another in a chain, where destructors calling each other
    // would nest just as deeply.
    tree->SetDataDeep("k", Value());  // drops the whole chain
    EXPECT_EQ(tree->FindNode(deep), nullptr);
    tree->SetData(deep, Value(2));
    // The chain was built again just before, so destroying the tree has to cope with the full
    // depth too.
    tree.reset();  // and the tree with it
}

// The caller's shared pointer keeps a removed node alive with its value. Its link to the parent is
// cleared, so its text shrinks from ".a.b" to "b".
TEST_F(Tree, AHeldNodeOutlivesItsRemoval) {
    tree->SetData("a.b", Value(1));
    auto held = tree->FindNode("a.b");
    tree->SetDataDeep("a", Value());
    EXPECT_EQ(held->Parent(), nullptr);
    EXPECT_EQ(held->GetData(), Value(1));
    EXPECT_EQ(held->ToString(), "b");
}

TEST_F(Tree, AListenerThatDropsItsOwnNodeDuringADeepSet) {
    auto player = MakePlayer();
    bool once = false;
    // Runs in the middle of the outer deep set, after "p.Money" was stored and before its parts
    // are filled. The flag limits the removal to the first call.
    tree->AddDataListener<Value>("p.Money", Delegate<void(Value)>([&](Value) {
        if (once) return;
        once = true;
        tree->SetDataDeep("p", Value());  // removes the node being filled
    }));
    tree->SetDataDeep<std::shared_ptr<Player>>("p", player);
    // The listener's change wins: the outer set must not bring the removed nodes back when it
    // continues.
    EXPECT_TRUE(tree->GetData("p").IsNone());
}

}  // namespace

namespace {

// The cache's way: a whole player record deep-set at "GameData", listeners at
// four depths, then a change in place and its refresh, then a new record.
TEST_F(Tree, PlayerRecordAtGameDataEndToEnd) {
    // The last path is watched although the first record has only pets 0 to 2, so it stays silent
    // until a fourth pet arrives by a deep set.
    for (const char* p : {"GameData", "GameData.Money", "GameData.Money.Gold", "GameData.Pets.[1]", "GameData.Pets.[1].Level",
                          "GameData.Pets.[3].Key"})
        Watch(p);
    // Starts at a value no write here produces, so a listener that was never called would be
    // noticed.
    int32_t typedGold = -1;
    tree->AddDataListener<int32_t>("GameData.Money.Gold", Delegate<void(int32_t)>([&](int32_t g) { typedGold = g; }));
    auto player = MakePlayer();
    tree->SetDataDeep<std::shared_ptr<Player>>("GameData", player);
    EXPECT_EQ(trace, (std::vector<std::string>{"GameData=player", "GameData.Money=wallet", "GameData.Money.Gold=100",
                                               "GameData.Pets.[1]=pet b", "GameData.Pets.[1].Level=2"}));
    EXPECT_EQ(typedGold, 100);

    trace.clear();
    player->Money->Gold = 120;
    player->Pets.push_back(MakePet("d", 4));
    tree->UpdateData("GameData.Money.Gold");
    // The record holds this key by now, but a refresh creates no nodes. The fourth pet appears in
    // the tree only with the next deep set.
    tree->UpdateData("GameData.Pets.[3].Key");  // no node yet: nobody is told
    EXPECT_EQ(trace, (std::vector<std::string>{"GameData.Money.Gold=120"}));
    EXPECT_EQ(typedGold, 120);

    trace.clear();
    auto next = MakePlayer();
    next->Pets.push_back(MakePet("d", 4));
    // Replaces the second pet as a whole, so both its own path and its Level must report the new
    // content.
    next->Pets[1] = MakePet("bb", 5);
    tree->SetDataDeep<std::shared_ptr<Player>>("GameData", next);
    EXPECT_EQ(trace, (std::vector<std::string>{"GameData=player", "GameData.Money=wallet", "GameData.Money.Gold=100",
                                               "GameData.Pets.[1]=pet bb", "GameData.Pets.[1].Level=5",
                                               "GameData.Pets.[3].Key=d"}));
    // The top node is kept and counts both deep sets, while the nodes below are built anew each
    // time and start again at 1.
    EXPECT_EQ(tree->FindNode("GameData")->Counter(), 2);
    EXPECT_EQ(tree->FindNode("GameData.Pets.[1].Level")->Counter(), 1);
}

}  // namespace
