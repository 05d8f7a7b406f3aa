// Typed action and property handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/reactive/DezAction.h"
#include "framework/reactive/DezProperty.h"
#include "framework/reactive/tests/ReactiveTestFamily.h"

using namespace Tessil;
using namespace Tessil::Dez;
using namespace Tessil::Dez::VirtualDom;

namespace {

class Handles : public ::testing::Test {
protected:
    std::shared_ptr<DezTree> tree = std::make_shared<DezTree>();
    std::vector<std::string> trace;
};

// All three handles use the path "a". What separates them is the argument shape, so an int32
// invocation does not reach the int64 listener, nor the one without arguments.
TEST_F(Handles, TypedActionsAreHeardByTheirOwnShapeOnly) {
    DezAction<int32_t> ints(tree, "a");
    DezAction<int64_t> longs(tree, "a");
    DezAction<> plain(tree, "a");
    ints.AddActionListener([&](int32_t v) { trace.push_back("int " + std::to_string(v)); });
    longs.AddActionListener([&](int64_t v) { trace.push_back("long " + std::to_string(v)); });
    plain.AddActionListener([&] { trace.push_back("plain"); });
    ints.Invoke(1);
    longs.Invoke(2);
    plain.Invoke();
    EXPECT_EQ(trace, (std::vector<std::string>{"int 1", "long 2", "plain"}));
    EXPECT_EQ(ints.ToString(), "a");
}

TEST_F(Handles, RecordsAreMadePerInvocationWithTheirTexts) {
    std::vector<std::string> texts;
    // This handler sits on the tree and sees the actions of every path used here, including "b",
    // "p" and "m", which have no listener of their own.
    tree->PathDoAction.AddHandler([&](Object*, const DezPathValueEventArgs& e) { texts.push_back(e.Value().ToString()); });
    // Starting from "unset" proves that the listener ran: a listener that was never called would
    // leave this text in place, and the null check would fail.
    String heard("unset");
    DezAction<String> text(tree, "t");
    text.AddActionListener([&](String s) { heard = s; });
    text.Invoke(String());
    EXPECT_TRUE(heard.IsNull());
    DezAction<bool>(tree, "b").Invoke(true);
    // A null text prints as nothing between its separators, hence "(3, )". The lone null text
    // above gives "()", the same text an action without arguments would be expected to leave.
    DezAction<int32_t, String>(tree, "p").Invoke(3, String());
    DezAction<ReactiveTest::Mood, float>(tree, "m").Invoke(ReactiveTest::Mood::Angry, 0.25f);
    EXPECT_EQ(texts, (std::vector<std::string>{"()", "(True)", "(3, )", "(Angry, 0.25)"}));
}

TEST_F(Handles, TwoArgumentActions) {
    DezAction<int32_t, String> a(tree, "Gui.Actions.AddUiLog");
    auto r = a.AddActionListener([&](int32_t n, String s) { trace.push_back(std::to_string(n) + s.str()); }, String("view"));
    a.Invoke(2, String("x"));
    DezAction<int32_t>(tree, "Gui.Actions.AddUiLog").Invoke(3);  // another shape
    // Disposing the returned handle takes the listener off, so the invocation with 4 and "y"
    // leaves no trace.
    r->Dispose();
    a.Invoke(4, String("y"));
    EXPECT_EQ(trace, (std::vector<std::string>{"2x"}));
}

// An event handle keeps duplicates, unlike a listener set: the same callback added twice is called
// twice, and one RemoveListener takes away a single entry. The values 1, 1, 2 in the trace show
// this, and invoking with no listener does nothing.
TEST_F(Handles, TypedEventHandle) {
    DezEventHandle<int32_t> e;
    Delegate<void(int32_t)> cb = [&](int32_t v) { trace.push_back(std::to_string(v)); };
    e.Invoke(0);
    e.AddListener(cb);
    e.AddListener(cb);
    e.Invoke(1);
    e.RemoveListener(cb);
    e.Invoke(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"1", "1", "2"}));
}

TEST_F(Handles, APropertyWritesItsValueBackAndNotifies) {
    std::vector<int32_t> heard;
    // Registered ahead of the handles, because constructing a handle already writes to the path
    // and the test wants to hear those writes.
    tree->AddDataListener<int32_t>("n", Delegate<void(int32_t)>([&](int32_t v) { heard.push_back(v); }));
    // With nothing stored, the handle writes back int's default, so the path holds 0 from here on.
    DezProperty<int32_t> empty(tree, "n");
    EXPECT_EQ(tree->GetData("n"), Value(int32_t{0}));
    tree->SetData<int32_t>("n", 3);
    DezProperty<int32_t> five(tree, "n", 5);
    EXPECT_EQ(five.Value(), 5);
    // The four values heard are 0 from the first handle, 3 from SetData, 5 from the handle with an
    // initial value, and 5 again from this one, which writes back what it has just read.
    DezProperty<int32_t> again(tree, "n");  // unchanged, still told
    EXPECT_EQ(heard, (std::vector<int32_t>{0, 3, 5, 5}));
    // Writing an equal value still notifies, which brings the count from four to five.
    five.Value(5);
    EXPECT_EQ(heard.size(), 5u);
    tree->SetData("s", "text");
    DezProperty<bool> flag(tree, "other");
    tree->SetData("other", "text");
    // A stored text is not a bool, so the typed read falls back to false without throwing.
    EXPECT_FALSE(flag.Value());
    EXPECT_EQ(five.ToString(), "n = 5");
    DezProperty<String> none(tree, "none");
    EXPECT_EQ(none.ToString(), "none = null");
    DezProperty<ReactiveTest::Mood> mood(tree, "mood", ReactiveTest::Mood::Angry);
    EXPECT_EQ(mood.ToString(), "mood = Angry");
    EXPECT_THROW(DezProperty<int32_t>(tree, DezPath::Absent()), ArgumentNullException);
}

// Both handles watch one path but read differently. The cached one returns the last value its
// int32 listener took, so the text and the int64 8 leave it at 7. The plain one reads the tree
// each time and gives 0 for the text.
TEST_F(Handles, TheCacheFollowsOnlyWhatItsListenerAccepts) {
    DezPropertyCached<int32_t> cached(tree, "c");
    DezProperty<int32_t> plain(tree, "c");
    tree->SetData<int32_t>("c", 7);
    EXPECT_EQ(cached.Value(), 7);
    tree->SetData("c", "text");
    EXPECT_EQ(cached.Value(), 7);
    EXPECT_EQ(plain.Value(), 0);
    tree->SetData<int64_t>("c", 8);
    EXPECT_EQ(cached.Value(), 7);
    EXPECT_EQ(cached.ToString(), "c = 7");
}

TEST_F(Handles, AQueuedWriteUnderTheDefaultDeviceLandsAtOnce) {
    DezPropertyCached<int32_t> cached(tree, "q", 7);
    cached.SetValueQueued(9);
    EXPECT_EQ(cached.Value(), 9);
}

TEST_F(Handles, AfterDisposeForeignWritesAreNotFollowed) {
    auto set = tree->EnsureListenerSet("d");
    // The count is taken relative to this point, so the test does not depend on what the set held
    // before.
    const int32_t before = set->ListenerCount();
    {
        DezPropertyCached<int32_t> cached(tree, "d", 1);
        EXPECT_EQ(set->ListenerCount(), before + 1);
        int32_t other = 0;
        // A second, unrelated listener shows that Dispose removes one callback by key and does not
        // empty the set.
        tree->AddDataListener<int32_t>("d", Delegate<void(int32_t)>([&](int32_t v) { other = v; }));
        cached.Dispose();
        EXPECT_EQ(set->ListenerCount(), before + 1);  // only its own callback went
        tree->SetData<int32_t>("d", 4);
        EXPECT_EQ(cached.Value(), 1);
        EXPECT_EQ(other, 4);
        // A disposed handle can still write, and it updates its own copy itself, since no listener
        // is left to do so. It just stops following writes made by others, such as the 4 above.
        cached.Value(5);
        EXPECT_EQ(cached.Value(), 5);
        EXPECT_EQ(tree->GetData<int32_t>("d"), 5);
        // Dispose is called a second time, and the destructor follows at the end of the block.
        // Repeated disposal has to do nothing.
        cached.Dispose();
    }
    // The destructor takes the callback too.
    {
        DezPropertyCached<int32_t> scoped(tree, "e");
        EXPECT_EQ(tree->FindListenerSet("e")->ListenerCount(), 1);
    }
    // The set itself stays in the tree after its last listener has left, so looking it up again
    // still gives a set, now with a count of 0.
    EXPECT_EQ(tree->FindListenerSet("e")->ListenerCount(), 0);
    // Had the callback stayed behind, this write would call into a handle that no longer exists.
    tree->SetData<int32_t>("e", 3);
}

TEST_F(Handles, ACachedHandleDestroyedDuringADispatchIsNotReached) {
    DezPropertyCached<int32_t> first(tree, "x");
    std::unique_ptr<DezPropertyCached<int32_t>> later;
    // Slot order: first, the killer, later. The killer destroys the later
    // handle while the dispatch has still to call it.
    tree->AddDataListener<int32_t>("x", Delegate<void(int32_t)>([&](int32_t) { later.reset(); }));
    // The pointer is assigned after the constructor returns. If the constructor's own write runs
    // the killer, the killer resets a pointer that is still null, and the new handle survives
    // until the next write.
    later = std::make_unique<DezPropertyCached<int32_t>>(tree, "x");
    tree->SetData<int32_t>("x", 3);
    EXPECT_EQ(later, nullptr);
    EXPECT_EQ(first.Value(), 3);
    // The two that remain are the first handle and the killer.
    EXPECT_EQ(tree->FindListenerSet("x")->ListenerCount(), 2);
}

TEST_F(Handles, ComputedThroughAProperty) {
    DezProperty<int32_t> p(tree, "k");
    std::vector<int32_t> written, heard;
    // Added after the handle was built, so the handle's initial write is not heard and the list
    // starts empty.
    tree->AddDataListener<int32_t>("k", Delegate<void(int32_t)>([&](int32_t v) { heard.push_back(v); }));
    auto binding = p.SetComputed([] { return 42; }, [&](int32_t v) { written.push_back(v); });
    EXPECT_EQ(p.Value(), 42);
    // On a computed path the write goes to the setter. Nothing is stored and listeners are not
    // told, so the getter goes on giving 42.
    p.Value(3);
    EXPECT_EQ(written, (std::vector<int32_t>{3}));
    EXPECT_TRUE(heard.empty());
    // Update is what tells the listeners: it runs the getter and passes on 42, not the 3 that was
    // written.
    p.Update();
    EXPECT_EQ(heard, (std::vector<int32_t>{42}));
    binding->Dispose();
    EXPECT_EQ(p.Value(), 0);
    // A handle made on a computed path hands the getter's result to the setter.
    written.clear();
    tree->SetComputedData<int32_t>("k2", Delegate<int32_t()>([] { return 11; }),
                                   Delegate<void(int32_t)>([&](int32_t v) { written.push_back(v); }));
    // The constructor's write-back applies here too: it reads 11 through the getter and hands that
    // to the setter.
    DezProperty<int32_t> onComputed(tree, "k2");
    EXPECT_EQ(written, (std::vector<int32_t>{11}));
}

TEST_F(Handles, ACachedHandleFollowsDeepSets) {
    ReactiveTest::RegisterReactiveTestFamily();
    // The handle is made before anything exists at GameData. The deep set of the parent must
    // therefore reach a listener two levels below it.
    DezPropertyCached<int32_t> gold(tree, "GameData.Money.Gold");
    auto player = ReactiveTest::MakePlayer();
    tree->SetDataDeep<std::shared_ptr<ReactiveTest::Player>>("GameData", player);
    EXPECT_EQ(gold.Value(), 100);
    // This assignment goes to the object directly and not through the tree, so the cached copy has
    // to be refreshed with Update.
    player->Money->Gold = 150;
    gold.Update();
    EXPECT_EQ(gold.Value(), 150);
}

}  // namespace
