// Listener sets: slot order, copies per phase, cancellation, removal by tag
// and by key, what each record kind hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/reactive/DezTree.h"

using namespace Tessil;
using namespace Tessil::Dez;
using namespace Tessil::Dez::VirtualDom;

namespace {

// Each test gets its own tree and one set on the path "p". Tests call the set directly to look at
// dispatch alone, or write through the tree to include storing the value.
class ListenerSet : public ::testing::Test {
protected:
    std::shared_ptr<DezTree> tree = std::make_shared<DezTree>();
    // Must stay declared below tree, because members are initialised in declaration order and this
    // one uses it.
    std::shared_ptr<DezNodeListenerSet> set = tree->EnsureListenerSet("p");
    std::vector<std::string> trace;

    // Each call makes a new closure, so two recorders with the same name are not equal. A test
    // that removes a recorder later has to keep the delegate.
    Delegate<void(Value)> Recorder(std::string name) {
        return [this, name](Value) { trace.push_back(name); };
    }
};

TEST_F(ListenerSet, WithoutTablesNothingIsCalled) {
    auto bare = std::make_shared<DezNodeListenerSet>(tree.get(), DezPath("q"));
    // False here means that there was nothing to call. A dispatch cancelled in the Before phase
    // gives the same result.
    EXPECT_FALSE(bare->DispatchData(Value(1)));
    EXPECT_FALSE(bare->DispatchAction(ActionArgument<>::Empty()));
    EXPECT_EQ(bare->ListenerCount(), 0);
}

TEST_F(ListenerSet, DispatchFollowsSlotOrderWithMappingsLast) {
    set->AddDataListener<Value>(Recorder("A"));
    set->AddDataListener<Value>(Recorder("B"));
    set->AddDataListener<Value>(Recorder("C"));
    tree->AddDataListener<Value>("target", Recorder("mapped"));
    set->AddMapping("target");
    // This write already runs the "mapped" recorder, which is why the trace is cleared before the
    // dispatch under test.
    tree->SetData("target", Value(0));
    trace.clear();
    EXPECT_EQ(set->ListenerCount(), 4);
    EXPECT_TRUE(set->DispatchData(Value(1)));
    EXPECT_EQ(trace, (std::vector<std::string>{"A", "B", "C", "mapped"}));
}

// Freed slots are kept as a stack. With A, D, C, E in slots 0 to 3, removing C and then E frees 2
// and then 3, so F goes into 3 and G into 2, and the order is A, D, G, F. Registration order
// therefore predicts call order only while nothing has been removed.
TEST_F(ListenerSet, AFreedSlotIsReusedLastFreedFirst) {
    auto b = Recorder("B");
    auto c = Recorder("C");
    set->AddDataListener<Value>(Recorder("A"));
    set->AddDataListener<Value>(b);
    set->AddDataListener<Value>(c);
    EXPECT_TRUE(set->RemoveListener(b));
    set->AddDataListener<Value>(Recorder("D"));
    set->DispatchData(Value());
    EXPECT_EQ(trace, (std::vector<std::string>{"A", "D", "C"}));
    // Two freed slots: the last freed is taken first.
    trace.clear();
    auto e = Recorder("E");
    set->AddDataListener<Value>(e);  // appended
    EXPECT_TRUE(set->RemoveListener(c));
    EXPECT_TRUE(set->RemoveListener(e));
    set->AddDataListener<Value>(Recorder("F"));  // takes E's slot
    set->AddDataListener<Value>(Recorder("G"));  // takes C's slot
    set->DispatchData(Value());
    EXPECT_EQ(trace, (std::vector<std::string>{"A", "D", "G", "F"}));
    // Removing a callback that is no longer present, or an empty one, reports false and does not
    // throw.
    EXPECT_FALSE(set->RemoveListener(c));
    EXPECT_FALSE(set->RemoveListener(Delegate<void(Value)>()));
}

// Adding an equal callback replaces the record but keeps the slot. The caller gets a new handle
// each time, and both handles refer to the one entry through the shared key.
TEST_F(ListenerSet, AnEqualCallbackKeepsOneEntryInItsFirstSlot) {
    int calls = 0;
    Delegate<void(Value)> cb = [&](Value) { ++calls; };
    auto first = set->AddDataListener<Value>(cb);
    set->AddDataListener<Value>(Recorder("other"));
    auto second = set->AddDataListener<Value>(cb);
    EXPECT_NE(first, second);
    EXPECT_EQ(set->ListenerCount(), 2);
    set->DispatchData(Value());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(set->Records()[0], second);  // replaced in the first slot
    first->Dispose();                      // removes the one entry under the key
    EXPECT_EQ(first->Node(), nullptr);
    set->DispatchData(Value());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(set->ListenerCount(), 1);
    // Neither of these finds an entry under its key any more, so the unrelated "other" listener
    // must survive both.
    second->Dispose();
    first->Dispose();
    EXPECT_EQ(set->ListenerCount(), 1);
}

// Mappings are compared by the text of their target. A parsed "t.[1]" and a path built by
// appending 1 print alike and share one entry, while "t.[01]" is a second entry although its index
// has the same number.
TEST_F(ListenerSet, OneMappingPerTargetText) {
    auto m1 = set->AddMapping("t.[1]");
    auto m2 = set->AddMapping(DezPath("t") + 1);
    auto m3 = set->AddMapping("t.[01]");
    EXPECT_EQ(m1, m2);
    EXPECT_NE(m1, m3);
    EXPECT_EQ(set->ListenerCount(), 2);
    EXPECT_EQ(static_cast<DezNodeMappingListener*>(m1.get())->PathTo().ToString(), "t.[1]");
    EXPECT_THROW(set->AddMapping(DezPath::Absent()), ArgumentNullException);
}

TEST_F(ListenerSet, AMappingNeedsItsTree) {
    auto orphan = std::make_shared<DezNodeListenerSet>(nullptr, DezPath("x"));
    // Written as try and catch because the message is checked along with the type. FAIL covers the
    // case where nothing is thrown.
    try {
        orphan->AddMapping("y");
        FAIL();
    } catch (const NullReferenceException& e) {
        EXPECT_EQ(e.Message(), "Model");
    }
}

TEST_F(ListenerSet, AddingRequiresACallbackAndASet) {
    EXPECT_THROW(set->AddDataListener<int32_t>(Delegate<void(int32_t)>()), ArgumentNullException);
    EXPECT_THROW(set->AddActionListener<>(Delegate<void()>()), ArgumentNullException);
    // The callback is checked before anything is added, so the refused calls leave no half-made
    // entries behind.
    EXPECT_EQ(set->ListenerCount(), 0);
    EXPECT_THROW(DezNodeDataListener<int32_t>(nullptr, [](int32_t) {}), ArgumentNullException);
}

// Each phase calls the copy it took when it started.
TEST_F(ListenerSet, RemovalAndAdditionDuringADispatchTakeEffectNextTime) {
    auto later = Recorder("later");
    auto added = Recorder("added");
    // The second dispatch runs this callback again: removing "later" then finds nothing, and
    // adding "added" once more keeps its single entry. On the first dispatch "later" is still
    // called because it is in the copy taken at the start.
    set->AddDataListener<Value>(Delegate<void(Value)>([&](Value) {
        trace.push_back("first");
        set->RemoveListener(later);
        set->AddDataListener<Value>(added);
    }));
    set->AddDataListener<Value>(later);
    set->DispatchData(Value());
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "later"}));
    trace.clear();
    set->DispatchData(Value());
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "added"}));
}

// The callback destroys its own registration while it is running. The copy taken by the dispatch
// must keep the record, and with it the captured string, until the call returns.
TEST_F(ListenerSet, ARecordThatDisposesItselfStaysValidUntilTheDispatchEnds) {
    std::shared_ptr<IDezHandle> self;
    std::string seen;
    // Sixty-four characters are more than the usual small-string buffer holds, so the text lives
    // on the heap, and reading it after the closure's destruction would touch freed memory.
    self = set->AddDataListener<String>(Delegate<void(String)>([&, s = std::string(64, 'x')](String v) {
        self->Dispose();
        self.reset();  // the table held the only other reference
        seen = v.str() + s.substr(0, 1);
    }));
    set->DispatchData(Value("v"));
    EXPECT_EQ(seen, "vx");
    EXPECT_EQ(set->ListenerCount(), 0);
}

// Each phase takes its copy when it begins, not when the dispatch begins. "new main" is added
// during Before, so the main phase already includes it, and it comes after "main" because it was
// appended.
TEST_F(ListenerSet, ARecordAddedInTheBeforePhaseRunsInTheMainPhase) {
    struct Hook final : DezNodeListener {
        Hook(const std::shared_ptr<DezNodeListenerSet>& s, std::function<void()> f) : DezNodeListener(s), F(std::move(f)) {
            // The key points at the record itself, so two hooks never count as equal and neither
            // replaces the other.
            Key.Target = this;
        }
        void Invoke(const Value&) override { F(); }
        const DelegateKey& GetKey() const noexcept override { return Key; }
        std::function<void()> F;
        DelegateKey Key;
    };
    set->AddRecord(DezListenerPhase::Before, std::make_shared<Hook>(set, [&] {
                       trace.push_back("before");
                       set->AddDataListener<Value>(Recorder("new main"));
                   }));
    set->AddRecord(DezListenerPhase::After, std::make_shared<Hook>(set, [&] { trace.push_back("after"); }));
    set->AddDataListener<Value>(Recorder("main"));
    // The count covers the Before, main and After records together.
    EXPECT_EQ(set->ListenerCount(), 3);
    EXPECT_TRUE(set->DispatchData(Value()));
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "main", "new main", "after"}));
}

// Puts a plain function into a chosen phase and ignores the dispatched value. It serves the tests
// below that need Before or After records.
struct PhaseHook final : DezNodeListener {
    PhaseHook(const std::shared_ptr<DezNodeListenerSet>& s, std::function<void()> f) : DezNodeListener(s), F(std::move(f)) {
        // Keyed by its own address: a second hook with the same function is a separate entry, and
        // its key can be taken from the record for removal.
        Key.Target = this;
    }
    void Invoke(const Value&) override { F(); }
    const DelegateKey& GetKey() const noexcept override { return Key; }
    std::function<void()> F;
    DelegateKey Key;
};

// A cancel in the Before phase stops the whole dispatch: the second Before hook, the main listener
// and the After hook are all skipped, and the caller sees false instead of an exception. With the
// flag off, the same set runs through all of its phases.
TEST_F(ListenerSet, OnlyABeforePhaseCancelIsAbsorbed) {
    bool cancel = true;
    set->AddRecord(DezListenerPhase::Before, std::make_shared<PhaseHook>(set, [&] {
                       trace.push_back("before");
                       if (cancel) throw DezCancelException();
                   }));
    set->AddRecord(DezListenerPhase::Before, std::make_shared<PhaseHook>(set, [&] { trace.push_back("before2"); }));
    set->AddRecord(DezListenerPhase::After, std::make_shared<PhaseHook>(set, [&] { trace.push_back("after"); }));
    set->AddDataListener<Value>(Recorder("main"));
    EXPECT_FALSE(set->DispatchData(Value()));
    EXPECT_EQ(trace, (std::vector<std::string>{"before"}));
    trace.clear();
    cancel = false;
    EXPECT_TRUE(set->DispatchData(Value()));
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "before2", "main", "after"}));

    // A cancel in the main phase reaches the caller like any error.
    auto main2 = std::make_shared<DezTree>()->EnsureListenerSet("m");
    main2->AddDataListener<Value>(Delegate<void(Value)>([](Value) { throw DezCancelException(); }));
    EXPECT_THROW(main2->DispatchData(Value()), DezCancelException);
}

TEST_F(ListenerSet, AFailingListenerEndsTheDispatchAndReachesTheWriter) {
    set->AddDataListener<Value>(Recorder("A"));
    set->AddDataListener<Value>(Delegate<void(Value)>([](Value) { throw InvalidOperationException("boom"); }));
    set->AddDataListener<Value>(Recorder("C"));
    set->AddRecord(DezListenerPhase::After, std::make_shared<PhaseHook>(set, [&] { trace.push_back("after"); }));
    // The write goes through the tree to show that the exception passes out of SetData and not
    // just out of the set. C and the After hook are not reached.
    EXPECT_THROW(tree->SetData("p", Value(1)), InvalidOperationException);
    EXPECT_EQ(trace, (std::vector<std::string>{"A"}));
    // Stored and told already; the counter not yet advanced for that write.
    EXPECT_EQ(tree->GetData<int32_t>("p"), 1);
    EXPECT_EQ(tree->FindNode("p")->Counter(), 0);
    // The set still works.
    trace.clear();
    // The throwing delegate was not kept, so its key is read from the record in slot 1.
    set->RemoveListener(set->Records()[1]->GetKey());
    tree->SetData("p", Value(2));
    EXPECT_EQ(trace, (std::vector<std::string>{"A", "C", "after"}));
}

// What a listener hears depends on the dispatched value, not on whether it was sent as data or as
// an action. The cases below list every listener expected to run, in slot order, with the mapping
// last.
TEST_F(ListenerSet, RecordsHearTheirOwnKindsOnly) {
    std::vector<std::string> heard;
    auto note = [&](std::string s) { heard.push_back(std::move(s)); };
    set->AddActionListener<>(Delegate<void()>([&] { note("action()"); }));
    set->AddActionListener<int32_t>(Delegate<void(int32_t)>([&](int32_t v) { note("action(int " + std::to_string(v) + ")"); }));
    set->AddActionListener<int64_t>(Delegate<void(int64_t)>([&](int64_t) { note("action(long)"); }));
    set->AddActionListener<int32_t, String>(Delegate<void(int32_t, String)>([&](int32_t, String) { note("action(int, text)"); }));
    set->AddDataListener<Value>(Delegate<void(Value)>([&](Value) { note("data Value"); }));
    set->AddDataListener<std::shared_ptr<Object>>(Delegate<void(std::shared_ptr<Object>)>([&](std::shared_ptr<Object> o) {
        note(o ? "data Object" : "data Object absent");
    }));
    set->AddDataListener<std::shared_ptr<ActionArguments>>(
        Delegate<void(std::shared_ptr<ActionArguments>)>([&](std::shared_ptr<ActionArguments>) { note("data ActionArguments"); }));
    set->AddDataListener<int32_t>(Delegate<void(int32_t)>([&](int32_t) { note("data int"); }));
    set->AddDataListener<String>(Delegate<void(String)>([&](String s) { note(s.IsNull() ? "data text absent" : "data text"); }));
    tree->AddDataListener<Value>("t", Delegate<void(Value)>([&](Value) { note("mapped"); }));
    // Run before the mapping exists. It calls the "mapped" listener once, which does no harm
    // because each case starts by clearing the list.
    tree->SetData("t", Value());
    set->AddMapping("t");

    struct Case {
        const char* name;
        std::function<void()> dispatch;
        std::vector<std::string> expected;
    };
    // An action argument is an object, so the Value, Object and ActionArguments listeners hear it,
    // but its int payload does not reach the int32 data listener. An int64 4 is heard by Value
    // alone, apart from the mapping. An absent value reaches the reference and text listeners and
    // not int32. A text is not an Object here, so that listener stays silent for "x".
    const std::vector<Case> cases = {
        {"data ActionArgument<>", [&] { set->DispatchData(Value(ActionArgument<>::Empty())); },
         {"action()", "data Value", "data Object", "data ActionArguments", "mapped"}},
        {"action int", [&] { set->DispatchAction(std::make_shared<ActionArgument<int32_t>>(4)); },
         {"action(int 4)", "data Value", "data Object", "data ActionArguments", "mapped"}},
        {"action int, text", [&] { set->DispatchAction(std::make_shared<ActionArgument<int32_t, String>>(4, String())); },
         {"action(int, text)", "data Value", "data Object", "data ActionArguments", "mapped"}},
        {"data int", [&] { set->DispatchData(Value(int32_t{4})); }, {"data Value", "data int", "mapped"}},
        {"data long", [&] { set->DispatchData(Value(int64_t{4})); }, {"data Value", "mapped"}},
        {"data absent", [&] { set->DispatchData(Value()); },
         {"data Value", "data Object absent", "data ActionArguments", "data text absent", "mapped"}},
        {"data text", [&] { set->DispatchData(Value("x")); }, {"data Value", "data text", "mapped"}},
    };
    for (const Case& c : cases) {
        heard.clear();
        c.dispatch();
        EXPECT_EQ(heard, c.expected) << c.name;
    }
}

// Tags are compared exactly, with case: "view" does not take out "View". Passing an absent tag
// picks the records that have none, and mappings belong to those.
TEST_F(ListenerSet, RemovalByTagIsExactAndAbsentTakesTheUntagged) {
    auto view = set->AddDataListener<Value>(Recorder("view"));
    static_cast<DezNodeListener*>(dynamic_cast<DezNodeDataListener<Value>*>(view.get()))->SetTag(String("view"));
    auto upper = set->AddDataListener<Value>(Recorder("View"));
    dynamic_cast<DezNodeListener*>(upper.get())->SetTag(String("View"));
    set->AddDataListener<Value>(Recorder("untagged"));
    set->AddMapping("elsewhere");
    // Starting at 10 shows that RemoveByTag adds to the caller's counter instead of overwriting
    // it: one removal gives 11.
    int32_t count = 10;
    set->RemoveByTag(String("view"), count);
    EXPECT_EQ(count, 11);
    // The removed record keeps its set.
    EXPECT_NE(dynamic_cast<DezNodeListener*>(view.get())->Node(), nullptr);
    set->DispatchData(Value());
    EXPECT_EQ(trace, (std::vector<std::string>{"View", "untagged"}));
    count = 0;
    set->RemoveByTag(String(), count);
    EXPECT_EQ(count, 2);  // the untagged one and the mapping
    // What is left is "View": the "view" record went in the first call, the untagged listener and
    // the mapping in the second.
    EXPECT_EQ(set->ListenerCount(), 1);
}

// A write made inside a listener is dispatched on the spot, not queued. "inner" is therefore heard
// before the outer dispatch moves on to its second listener.
TEST_F(ListenerSet, NestedDispatchesRunToTheirEndFirst) {
    tree->AddDataListener<Value>("inner", Recorder("inner"));
    set->AddDataListener<Value>(Delegate<void(Value)>([&](Value) {
        trace.push_back("outer 1");
        tree->SetData("inner", Value(1));
    }));
    set->AddDataListener<Value>(Recorder("outer 2"));
    tree->SetData("p", Value(0));
    EXPECT_EQ(trace, (std::vector<std::string>{"outer 1", "inner", "outer 2"}));
}

}  // namespace
