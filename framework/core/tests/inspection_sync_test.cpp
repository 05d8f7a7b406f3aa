/*
 * Exercises how SyncExtensions applies a SyncMode to lists, adapters and attributes, and how the
 * view set-up extensions turn an object's properties into declared fields. The list tests hand the
 * library a scripted visitor holding a mode, an index and a count, then compare the list, the
 * recorded visits and the add and remove callbacks. The attribute tests use a property visitor
 * that gives one fixed reply. The view tests run an object's Sync through AllField and read the
 * declarations from a recording set-up. Visits and logs accumulate, so a step that needs a clean
 * record uses a new double or clears the log first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/core/inspection/SyncExtensions.h"
#include "framework/core/inspection/ViewSetupInspector.h"
#include "framework/core/inspection/ViewSetupVisionTree.h"
#include "framework/core/tests/TestFamily.h"

using namespace Tessil;
using namespace Tessil::Synchonizing;
using Tessil::Helpers::TypeDescription;
using Tessil::Helpers::TypeRef;
using TessilTest::Circle;
using TessilTest::Leaf;
using TessilTest::Shape;

namespace {

// Runs f and passes when it throws ArgumentNullException carrying exactly this parameter name.
// Another exception type is not caught here and leaves the helper, which gtest then reports as a
// failure of the calling test.
template <class F>
void ExpectArgNull(F f, const std::string& param) {
    try {
        f();
        // Reached when f returns normally. ADD_FAILURE is non-fatal, so the remaining checks of
        // the calling test still run.
        ADD_FAILURE() << "no error, expected argument-null " << param;
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), param);
    }
}

// Looks up the enumerator's name through the runtime class, so a failure inside a loop over modes
// says which mode it was.
std::string ModeName(SyncMode mode) { return ClassOf<SyncMode>().EnumName(static_cast<int64_t>(mode)); }

std::shared_ptr<Leaf> MakeLeaf(int32_t n) {
    auto l = std::make_shared<Leaf>();
    l->Number = n;
    return l;
}

// An element visitor that records each visit and answers from a script.
class RecordingIndexSync : public IIndexSync {
public:
    // One call of SyncValue. Type keeps the address of the class reference passed in, which lets
    // tests compare classes by identity, so that class object has to outlive the record.
    struct Visit {
        int32_t Index;
        Tessil::Value Obj;
        const RuntimeClass* Type;
        SyncFlag Flag;
    };

    // The index serves the modes that address one element, and the count tells SetAll how many
    // elements the visitor will deliver. Modes that use neither can rely on the zeros.
    RecordingIndexSync(SyncMode mode, int32_t index = 0, int32_t count = 0)
        : _mode(mode), _index(index), _count(count) {}

    SyncMode Mode() const override { return _mode; }
    SyncIntent Intent() const override { return SyncIntent::DataAccess; }
    int32_t Count() const override { return _count; }
    int32_t Index() const override { return _index; }
    Tessil::Value Value() const override { return Tessil::Value(); }
    // Records the call before computing the reply, so Visits holds the object as it was offered,
    // not the answer. With no script the object itself is returned, which makes the visitor a pure
    // observer.
    Tessil::Value SyncValue(int32_t index, const Tessil::Value& obj, const RuntimeClass& type, SyncFlag flag) override {
        Visits.push_back({index, obj, &type, flag});
        return Answer ? Answer(index, obj) : obj;
    }
    String SyncAttribute(const String&, const String& value) override { return value; }

    // An empty function means echo the offered object. The scripts in these tests capture locals
    // by reference, so those locals must live as long as the visitor is in use.
    std::function<Tessil::Value(int32_t, const Tessil::Value&)> Answer;
    std::vector<Visit> Visits;

private:
    SyncMode _mode;
    int32_t _index;
    int32_t _count;
};

// Callbacks of a list, recorded in order.
struct ListEvents {
    std::vector<Tessil::Value> Added;
    std::vector<Tessil::Value> Removed;
    // The callback holds a pointer to this struct, so the ListEvents object must stay alive and in
    // place while the callback can run.
    SyncExtensions::Callback OnAdded() {
        return [this](const Tessil::Value& v) { Added.push_back(v); };
    }
    SyncExtensions::Callback OnRemoved() {
        return [this](const Tessil::Value& v) { Removed.push_back(v); };
    }
};

// Gives the list tests three distinct leaves and one event recorder. gtest builds a new fixture
// object per test, so events starts empty each time. The leaves are created as member
// initializers, which happens before SetUp registers the family.
class SyncListTest : public ::testing::Test {
protected:
    void SetUp() override { TessilTest::RegisterTestFamily(); }
    const RuntimeClass& LeafClass() { return Leaf::StaticClass(); }
    Tessil::Value a = Tessil::Value(MakeLeaf(1));
    Tessil::Value b = Tessil::Value(MakeLeaf(2));
    Tessil::Value c = Tessil::Value(MakeLeaf(3));
    ListEvents events;
};

// With several arguments null at once, the reported name shows which check comes first: sync, then
// list, then elementType. Each following call fills in one more argument to reach the next check.
// The typed overloads are called without an element type, so they have only the first two to
// report.
TEST_F(SyncListTest, RequiredArgumentsAreNamedInOrder) {
    RecordingIndexSync sync(SyncMode::GetAll);
    std::vector<Tessil::Value> list;
    ExpectArgNull([&] { SyncExtensions::SyncIList(nullptr, nullptr, nullptr); }, "sync");
    ExpectArgNull([&] { SyncExtensions::SyncIList(&sync, nullptr, nullptr); }, "list");
    ExpectArgNull([&] { SyncExtensions::SyncIList(&sync, &list, nullptr); }, "elementType");
    std::vector<int32_t> ints;
    ExpectArgNull([&] { SyncExtensions::SyncGenericIList<int32_t>(nullptr, &ints); }, "sync");
    ExpectArgNull([&] { SyncExtensions::SyncGenericIList<int32_t>(&sync, nullptr); }, "list");
    ExpectArgNull([&] { SyncExtensions::SyncGenericIListReadOnly<int32_t>(nullptr, &ints); }, "sync");
    ExpectArgNull([&] { SyncExtensions::SyncGenericIListReadOnly<int32_t>(&sync, nullptr); }, "list");
    ExpectArgNull([&] { SyncExtensions::SyncListOperation(nullptr, nullptr); }, "sync");
    ExpectArgNull([&] { SyncExtensions::SyncListOperation(&sync, nullptr); }, "list");
}

// SetAll replaces the whole content. The visitor delivers a, an absent value and b for indexes 0
// to 2; the check rejects the absent one, so the list that held c and a hole ends as a, b, and
// added fires twice.
TEST_F(SyncListTest, SetAllSkipsRejectedElementsAndReportsEveryChange) {
    std::vector<Tessil::Value> list{c, Tessil::Value()};
    RecordingIndexSync sync(SyncMode::SetAll, 0, 3);
    std::vector<Tessil::Value> delivered{a, Tessil::Value(), b};
    // The reply is picked by visit index, so delivered needs as many entries as the count given to
    // the visitor, here 3.
    sync.Answer = [&](int32_t i, const Tessil::Value&) { return delivered[static_cast<std::size_t>(i)]; };
    SyncExtensions::SyncIList(
        &sync, &list, &LeafClass(), [](const Tessil::Value& v) { return !v.IsNone(); }, {}, events.OnAdded(),
        events.OnRemoved());

    EXPECT_EQ(list, (std::vector<Tessil::Value>{a, b}));
    EXPECT_EQ(events.Added, (std::vector<Tessil::Value>{a, b}));
    // Every former element goes through removed, absent ones included.
    EXPECT_EQ(events.Removed, (std::vector<Tessil::Value>{c, Tessil::Value()}));
    // Three visits for two stored elements: the visitor is asked first and the check judges its
    // answer. The index passed is the delivery position, so it keeps counting past a rejected
    // element, and no former value is offered.
    ASSERT_EQ(sync.Visits.size(), 3u);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sync.Visits[static_cast<std::size_t>(i)].Index, i);
        EXPECT_TRUE(sync.Visits[static_cast<std::size_t>(i)].Obj.IsNone());
        EXPECT_EQ(sync.Visits[static_cast<std::size_t>(i)].Flag, SyncFlag::None);
    }
}

// A Get outside the list is silently ignored, in contrast to Set, Insert and RemoveAt, which
// throw. Index 2 is the boundary case, one past the last element of a two-element list.
TEST_F(SyncListTest, GetVisitsOnlyAnIndexInsideTheList) {
    std::vector<Tessil::Value> list{a, b};
    for (int32_t index : {-1, 2, 3}) {
        RecordingIndexSync sync(SyncMode::Get, index);
        SyncExtensions::SyncIList(&sync, &list, &LeafClass());
        EXPECT_TRUE(sync.Visits.empty()) << index;
    }
    RecordingIndexSync sync(SyncMode::Get, 1);
    // The visitor answers c on purpose, so that storing the reply by mistake would change the list
    // and fail the last check.
    sync.Answer = [&](int32_t, const Tessil::Value&) { return c; };
    SyncExtensions::SyncIList(&sync, &list, &LeafClass());
    ASSERT_EQ(sync.Visits.size(), 1u);
    EXPECT_EQ(sync.Visits[0].Obj, b);
    // For an untyped list the visitor is told the class for no value, not the element type passed
    // to the call. The typed overload reports the class of T instead.
    EXPECT_EQ(sync.Visits[0].Type, &PrimitiveClass(ValueKind::None));
    EXPECT_EQ(list, (std::vector<Tessil::Value>{a, b}));  // Get never stores
}

// A hole in the list is visited like other elements, so positions seen by the visitor match
// positions in the list.
TEST_F(SyncListTest, GetAllVisitsEachElementInOrder) {
    std::vector<Tessil::Value> list{a, Tessil::Value(), b};
    RecordingIndexSync sync(SyncMode::GetAll);
    SyncExtensions::SyncIList(&sync, &list, &LeafClass());
    ASSERT_EQ(sync.Visits.size(), 3u);
    EXPECT_EQ(sync.Visits[0].Obj, a);
    EXPECT_TRUE(sync.Visits[1].Obj.IsNone());
    EXPECT_EQ(sync.Visits[2].Obj, b);
}

// Set offers the former element to the visitor, then stores the answer if the check accepts it.
// Here b at index 1 is offered, c comes back, and the events show b removed and c added.
TEST_F(SyncListTest, SetReplacesTheElementUnlessTheCheckRejectsIt) {
    std::vector<Tessil::Value> list{a, b};
    RecordingIndexSync sync(SyncMode::Set, 1);
    sync.Answer = [&](int32_t, const Tessil::Value&) { return c; };
    SyncExtensions::SyncIList(&sync, &list, &LeafClass(), {}, {}, events.OnAdded(), events.OnRemoved());
    EXPECT_EQ(list, (std::vector<Tessil::Value>{a, c}));
    EXPECT_EQ(sync.Visits.at(0).Obj, b);
    EXPECT_EQ(events.Removed, (std::vector<Tessil::Value>{b}));
    EXPECT_EQ(events.Added, (std::vector<Tessil::Value>{c}));

    // Same visitor again, now with a check that refuses everything. Index 1 already holds c, which
    // is also the reply, so the empty event lists are the evidence that no replacement took place.
    ListEvents rejected;
    SyncExtensions::SyncIList(
        &sync, &list, &LeafClass(), [](const Tessil::Value&) { return false; }, {}, rejected.OnAdded(),
        rejected.OnRemoved());
    EXPECT_EQ(list, (std::vector<Tessil::Value>{a, c}));
    EXPECT_TRUE(rejected.Added.empty());
    EXPECT_TRUE(rejected.Removed.empty());

    // An absent former element is not reported as removed.
    std::vector<Tessil::Value> withHole{Tessil::Value()};
    // Set differs from SetAll here: SetAll reports an absent former element to the removed
    // callback, while Set stays quiet about it.
    RecordingIndexSync first(SyncMode::Set, 0);
    first.Answer = [&](int32_t, const Tessil::Value&) { return a; };
    ListEvents hole;
    SyncExtensions::SyncIList(&first, &withHole, &LeafClass(), {}, {}, hole.OnAdded(), hole.OnRemoved());
    EXPECT_EQ(withHole, (std::vector<Tessil::Value>{a}));
    EXPECT_TRUE(hole.Removed.empty());
}

// Follows one list through three steps: a, b becomes a, c, b after inserting at 1, stays so after
// a rejected insert, and becomes c, b after removing index 0.
TEST_F(SyncListTest, InsertAndRemoveAt) {
    std::vector<Tessil::Value> list{a, b};
    RecordingIndexSync insert(SyncMode::Insert, 1);
    insert.Answer = [&](int32_t, const Tessil::Value&) { return c; };
    SyncExtensions::SyncIList(&insert, &list, &LeafClass(), {}, {}, events.OnAdded(), events.OnRemoved());
    EXPECT_EQ(list, (std::vector<Tessil::Value>{a, c, b}));
    // Insert has no former element to offer, so the visitor sees an absent object.
    EXPECT_TRUE(insert.Visits.at(0).Obj.IsNone());
    EXPECT_EQ(events.Added, (std::vector<Tessil::Value>{c}));

    // Index 3 equals the list size, which Insert accepts as a position for appending. The call
    // therefore reaches the check, and it is the check, not the range, that prevents the
    // insertion.
    RecordingIndexSync atEnd(SyncMode::Insert, 3);
    atEnd.Answer = [&](int32_t, const Tessil::Value&) { return a; };
    SyncExtensions::SyncIList(&atEnd, &list, &LeafClass(), [](const Tessil::Value&) { return false; });
    EXPECT_EQ(list.size(), 3u);  // rejected: nothing inserted

    RecordingIndexSync remove(SyncMode::RemoveAt, 0);
    SyncExtensions::SyncIList(&remove, &list, &LeafClass(), {}, {}, events.OnAdded(), events.OnRemoved());
    EXPECT_EQ(list, (std::vector<Tessil::Value>{c, b}));
    // Both events were also wired up for the insert, so finding a alone shows that inserting
    // reported no removal.
    EXPECT_EQ(events.Removed, (std::vector<Tessil::Value>{a}));
    // RemoveAt needs no value from the visitor and does not call it.
    EXPECT_TRUE(remove.Visits.empty());
}

TEST_F(SyncListTest, IndexesOutsideTheListAreErrorsNotStrayWrites) {
    struct Case {
        SyncMode Mode;
        int32_t Index;
    };
    // Upper limits for a list of two: Set and RemoveAt first fail at 2, whereas Insert first fails
    // at 3 because 2 would append. Negative indexes fail for all three modes.
    for (Case k : {Case{SyncMode::Set, 2}, Case{SyncMode::Set, -1}, Case{SyncMode::Insert, 3},
                   Case{SyncMode::Insert, -1}, Case{SyncMode::RemoveAt, 2}, Case{SyncMode::RemoveAt, -5}}) {
        std::vector<Tessil::Value> list{a, b};
        RecordingIndexSync sync(k.Mode, k.Index);
        sync.Answer = [&](int32_t, const Tessil::Value&) { return c; };
        EXPECT_THROW(SyncExtensions::SyncIList(&sync, &list, &LeafClass()), ArgumentOutOfRangeException)
            << ModeName(k.Mode) << " " << k.Index;
        // The exception has to come before any modification, so the list must be intact
        // afterwards.
        EXPECT_EQ(list, (std::vector<Tessil::Value>{a, b}));
    }
}

// These modes pass information to the visitor and store nothing. RequestElementType offers a
// description of the element class, CreateNew offers a new instance, and Initialize makes no
// visit.
TEST_F(SyncListTest, RequestElementTypeAndCreateNewLeaveTheListAlone) {
    std::vector<Tessil::Value> list{a};
    RecordingIndexSync request(SyncMode::RequestElementType);
    SyncExtensions::SyncIList(&request, &list, &LeafClass());
    ASSERT_EQ(request.Visits.size(), 1u);
    EXPECT_EQ(request.Visits[0].Index, 0);
    auto described = request.Visits[0].Obj.ObjectAs<TypeDescription>();
    // Fatal assertion, because the next check dereferences the pointer.
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->Class, &LeafClass());
    EXPECT_EQ(request.Visits[0].Type, &TypeDescription::StaticClass());

    RecordingIndexSync made(SyncMode::CreateNew);
    SyncExtensions::SyncIList(&made, &list, &LeafClass());
    ASSERT_EQ(made.Visits.size(), 1u);
    auto created = made.Visits[0].Obj.ObjectAs<Leaf>();
    ASSERT_NE(created, nullptr);
    // The offered leaf must be a new one and not the element already in the list.
    EXPECT_NE(Tessil::Value(created), a);

    RecordingIndexSync factory(SyncMode::CreateNew);
    // A supplied factory takes precedence over default construction: the visitor receives the
    // factory's c.
    SyncExtensions::SyncIList(&factory, &list, &LeafClass(), {}, [&] { return c; });
    EXPECT_EQ(factory.Visits.at(0).Obj, c);
    EXPECT_EQ(list, (std::vector<Tessil::Value>{a}));

    RecordingIndexSync init(SyncMode::Initialize);
    SyncExtensions::SyncIList(&init, &list, &LeafClass());
    EXPECT_TRUE(init.Visits.empty());
}

// The typed overload converts in both directions: elements are wrapped as values for the visitor,
// and its answers are converted back to int32_t before the check and the callbacks see them.
TEST_F(SyncListTest, TypedListsConvertEachElement) {
    std::vector<int32_t> numbers{5, 6};
    RecordingIndexSync getAll(SyncMode::GetAll);
    SyncExtensions::SyncGenericIList<int32_t>(&getAll, &numbers);
    ASSERT_EQ(getAll.Visits.size(), 2u);
    EXPECT_EQ(getAll.Visits[1].Obj, Tessil::Value(int32_t{6}));
    EXPECT_EQ(getAll.Visits[1].Type, &ClassOf<int32_t>());

    RecordingIndexSync setAll(SyncMode::SetAll, 0, 3);
    // Delivers 0, 10 and 20 for indexes 0 to 2. The check drops 10, so 0 and 20 are stored and
    // reported as added.
    setAll.Answer = [](int32_t i, const Tessil::Value&) { return Tessil::Value(int32_t{i * 10}); };
    std::vector<int32_t> added;
    SyncExtensions::SyncGenericIList<int32_t>(
        &setAll, &numbers, nullptr, [](const int32_t& n) { return n != 10; }, {},
        [&](const int32_t& n) { added.push_back(n); });
    EXPECT_EQ(numbers, (std::vector<int32_t>{0, 20}));
    EXPECT_EQ(added, (std::vector<int32_t>{0, 20}));

    // A visitor answering with another kind is a cast error.
    RecordingIndexSync wrong(SyncMode::Set, 0);
    wrong.Answer = [](int32_t, const Tessil::Value&) { return Tessil::Value("text"); };
    EXPECT_THROW(SyncExtensions::SyncGenericIList<int32_t>(&wrong, &numbers), InvalidCastException);
    // The conversion fails before anything is stored, so the list keeps its content.
    EXPECT_EQ(numbers, (std::vector<int32_t>{0, 20}));
}

// Separates the class that is instantiated from the class that is reported. The element type
// argument decides what gets made, and the visitor is told the class of T, so a Circle arrives
// labelled as Shape.
TEST_F(SyncListTest, TypedCreateNewMakesTheElementTypeWhichMustBeAT) {
    std::vector<std::shared_ptr<Shape>> shapes;
    RecordingIndexSync sync(SyncMode::CreateNew);
    SyncExtensions::SyncGenericIList<std::shared_ptr<Shape>>(&sync, &shapes, &Circle::StaticClass());
    ASSERT_EQ(sync.Visits.size(), 1u);
    EXPECT_NE(sync.Visits[0].Obj.ObjectAs<Circle>(), nullptr);
    EXPECT_EQ(sync.Visits[0].Type, &Shape::StaticClass());
    EXPECT_TRUE(shapes.empty());

    RecordingIndexSync notAShape(SyncMode::CreateNew);
    // Leaf does not fit into a list of Shape. The mismatch is found before the visitor is called,
    // so it never receives an object of the wrong type.
    EXPECT_THROW(SyncExtensions::SyncGenericIList<std::shared_ptr<Shape>>(&notAShape, &shapes, &Leaf::StaticClass()),
                 InvalidCastException);
    EXPECT_TRUE(notAShape.Visits.empty());

    // The abstract T itself has no default instance.
    RecordingIndexSync abstractBase(SyncMode::CreateNew);
    // With no element type given, the class of T is the one to instantiate.
    EXPECT_THROW(SyncExtensions::SyncGenericIList<std::shared_ptr<Shape>>(&abstractBase, &shapes),
                 InvalidOperationException);

    std::vector<int32_t> numbers;
    RecordingIndexSync zero(SyncMode::CreateNew);
    SyncExtensions::SyncGenericIList<int32_t>(&zero, &numbers);
    // A primitive element type yields its zero value.
    EXPECT_EQ(zero.Visits.at(0).Obj, Tessil::Value(int32_t{0}));
}

// Get and GetAll are served and the other seven modes do nothing, without an error. That includes
// RequestElementType and CreateNew, which the writable overload does answer.
TEST_F(SyncListTest, ReadOnlyListsServeOnlyReads) {
    const std::vector<Tessil::String> words{String("x"), String()};
    for (SyncMode mode : {SyncMode::Initialize, SyncMode::RequestElementType, SyncMode::Set, SyncMode::SetAll,
                          SyncMode::Insert, SyncMode::RemoveAt, SyncMode::CreateNew}) {
        // The count of 2 gives SetAll elements to ask for, so the lack of visits comes from the
        // mode and not from an empty delivery.
        RecordingIndexSync sync(mode, 0, 2);
        SyncExtensions::SyncGenericIListReadOnly<Tessil::String>(&sync, &words);
        EXPECT_TRUE(sync.Visits.empty()) << ModeName(mode);
    }
    RecordingIndexSync get(SyncMode::Get, 1);
    SyncExtensions::SyncGenericIListReadOnly<Tessil::String>(&get, &words);
    ASSERT_EQ(get.Visits.size(), 1u);
    // The second word is a default String, which is null and so reaches the visitor as an absent
    // value.
    EXPECT_TRUE(get.Visits[0].Obj.IsNone());
    RecordingIndexSync getAll(SyncMode::GetAll);
    SyncExtensions::SyncGenericIListReadOnly<Tessil::String>(&getAll, &words);
    ASSERT_EQ(getAll.Visits.size(), 2u);
    EXPECT_EQ(getAll.Visits[0].Obj, Tessil::Value("x"));
}

// A list adapter that logs the operations it is asked for.
class LoggingListOperation : public IIndexSyncOperation {
public:
    std::vector<Tessil::Value> Items;
    std::vector<std::string> Log;

    // This and Count leave no log entry, so the log shows item access and changes without the
    // queries made around them.
    const RuntimeClass* GetElementType(IIndexSync&) override { return &Leaf::StaticClass(); }
    int32_t Count() const override { return static_cast<int32_t>(Items.size()); }
    Tessil::Value GetItem(IIndexSync&, int32_t index) override {
        Log.push_back("get " + std::to_string(index));
        // Items.at throws on a bad index, so a caller that skips its range check is noticed here.
        return Items.at(static_cast<std::size_t>(index));
    }
    void SetItem(IIndexSync&, int32_t index, const Tessil::Value& value) override {
        Log.push_back("set " + std::to_string(index));
        Items.at(static_cast<std::size_t>(index)) = value;
    }
    void Insert(IIndexSync&, int32_t index, const Tessil::Value& value) override {
        Log.push_back("insert " + std::to_string(index));
        // The iterator arithmetic is unchecked: index must lie between 0 and the size, and the
        // caller has to ensure it.
        Items.insert(Items.begin() + index, value);
    }
    void RemoveAt(IIndexSync&, int32_t index) override {
        Log.push_back("remove " + std::to_string(index));
        // Here too the caller must ensure the range, with size minus one as the highest valid
        // index.
        Items.erase(Items.begin() + index);
    }
    void Clear(IIndexSync&) override {
        Log.push_back("clear");
        Items.clear();
    }
    Tessil::Value CreateNew(IIndexSync&) override {
        Log.push_back("new");
        // The number 9 marks leaves made by the adapter, so a test can tell them from the
        // fixture's 1, 2 and 3.
        return Tessil::Value(MakeLeaf(9));
    }
};

// Runs the adapter overload through the same modes and uses the log to pin down which operations
// are called and in what order.
TEST_F(SyncListTest, ListOperationFollowsTheSameProtocol) {
    LoggingListOperation op;
    op.Items = {a, b};

    RecordingIndexSync outside(SyncMode::Get, 2);
    SyncExtensions::SyncListOperation(&outside, &op);
    EXPECT_TRUE(outside.Visits.empty());
    // The range is decided without fetching an item, so the adapter is not asked for index 2.
    EXPECT_TRUE(op.Log.empty());

    RecordingIndexSync set(SyncMode::Set, 1);
    set.Answer = [&](int32_t, const Tessil::Value&) { return c; };
    SyncExtensions::SyncListOperation(&set, &op);
    EXPECT_EQ(op.Items, (std::vector<Tessil::Value>{a, c}));
    // Set first reads the former element to offer it to the visitor, then writes the reply.
    EXPECT_EQ(op.Log, (std::vector<std::string>{"get 1", "set 1"}));

    op.Log.clear();
    RecordingIndexSync setAll(SyncMode::SetAll, 0, 2);
    setAll.Answer = [&](int32_t i, const Tessil::Value&) { return i == 0 ? b : Tessil::Value(); };
    SyncExtensions::SyncListOperation(&setAll, &op);
    EXPECT_EQ(op.Items, (std::vector<Tessil::Value>{b, Tessil::Value()}));
    // SetAll clears once and then inserts at rising positions. This call has no check, so the
    // absent second reply is inserted as an element.
    EXPECT_EQ(op.Log, (std::vector<std::string>{"clear", "insert 0", "insert 1"}));

    op.Log.clear();
    // Starts from b and a hole: removing index 1 leaves b, and inserting a at 0 gives a, b. The
    // log covers both calls because it is not cleared in between.
    RecordingIndexSync remove(SyncMode::RemoveAt, 1);
    SyncExtensions::SyncListOperation(&remove, &op);
    RecordingIndexSync insert(SyncMode::Insert, 0);
    insert.Answer = [&](int32_t, const Tessil::Value&) { return a; };
    SyncExtensions::SyncListOperation(&insert, &op);
    EXPECT_EQ(op.Items, (std::vector<Tessil::Value>{a, b}));
    EXPECT_EQ(op.Log, (std::vector<std::string>{"remove 1", "insert 0"}));

    RecordingIndexSync getAll(SyncMode::GetAll);
    SyncExtensions::SyncListOperation(&getAll, &op);
    ASSERT_EQ(getAll.Visits.size(), 2u);
    EXPECT_EQ(getAll.Visits[1].Obj, b);

    RecordingIndexSync request(SyncMode::RequestElementType);
    SyncExtensions::SyncListOperation(&request, &op);
    EXPECT_EQ(request.Visits.at(0).Obj.ObjectAs<TypeDescription>()->Class, &Leaf::StaticClass());

    RecordingIndexSync made(SyncMode::CreateNew);
    SyncExtensions::SyncListOperation(&made, &op);
    EXPECT_EQ(made.Visits.at(0).Obj.ObjectAs<Leaf>()->Number, 9);
    // The new leaf went to the visitor alone; the adapter's items did not grow.
    EXPECT_EQ(op.Items.size(), 2u);
}

// A property visitor that answers every property with one text.
class AnsweringPropertySync : public IPropertySync {
public:
    AnsweringPropertySync(SyncMode mode, String name) : _mode(mode), _name(std::move(name)) {}
    SyncMode Mode() const override { return _mode; }
    SyncIntent Intent() const override { return SyncIntent::Visit; }
    String Name() const override { return _name; }
    std::vector<String> Names() const override { return {}; }
    Tessil::Value Value() const override { return Tessil::Value(); }
    // Keeps the arguments of the latest call, overwriting earlier ones, and gives Reply whatever
    // the property name is.
    Tessil::Value SyncValue(const String& name, const Tessil::Value& obj, const RuntimeClass& type, SyncFlag flag,
                            const Tessil::Value& defaultValue) override {
        SeenName = name;
        SeenObj = obj;
        SeenType = &type;
        SeenFlag = flag;
        SeenDefault = defaultValue;
        return Reply;
    }

    Tessil::Value Reply;
    String SeenName;
    Tessil::Value SeenObj;
    const RuntimeClass* SeenType = nullptr;
    SyncFlag SeenFlag = SyncFlag::None;
    // Starts as a non-empty marker, so finding it absent after a call proves that the caller
    // passed an absent default and that the field was written.
    Tessil::Value SeenDefault = Tessil::Value("unset");

private:
    SyncMode _mode;
    String _name;
};

// Attributes travel as text. The current value is sent as a string, and the reply is parsed back;
// a reply that cannot be parsed, is empty or is absent leaves the input value in force.
TEST(SyncAttributes, BooleanAndInt32AttributesParseWhatComesBack) {
    struct Case {
        bool In;
        Tessil::Value Reply;
        bool Out;
    };
    // The word yes is no boolean, so each input survives it, tried with both true and false to
    // rule out a fixed result. Letter case and surrounding blanks are tolerated, as the padded
    // TRUE shows.
    for (const Case& k : {Case{true, Tessil::Value("yes"), true}, Case{false, Tessil::Value("yes"), false},
                          Case{true, Tessil::Value("false"), false}, Case{false, Tessil::Value(" TRUE "), true},
                          Case{false, Tessil::Value(), false}, Case{true, Tessil::Value(""), true}}) {
        AnsweringPropertySync sync(SyncMode::Set, String("flag"));
        sync.Reply = k.Reply;
        EXPECT_EQ(SyncExtensions::SyncBooleanAttribute(sync, String("flag"), k.In), k.Out) << k.Reply.ToString();
        EXPECT_EQ(sync.SeenName, String("flag"));
        EXPECT_EQ(sync.SeenObj, Tessil::Value(k.In ? "True" : "False"));
        EXPECT_EQ(sync.SeenFlag, SyncFlag::AttributeMode);
        EXPECT_TRUE(sync.SeenDefault.IsNone());
        EXPECT_EQ(sync.SeenType, &ClassOf<String>());
    }
    struct IntCase {
        int32_t In;
        Tessil::Value Reply;
        int32_t Out;
    };
    // 99999999999 consists of digits but exceeds the int32_t range, so it counts as unparsable and
    // 7 is kept, just as for x.
    for (const IntCase& k : {IntCase{-5, Tessil::Value("12"), 12}, IntCase{7, Tessil::Value("x"), 7},
                             IntCase{7, Tessil::Value("99999999999"), 7}, IntCase{3, Tessil::Value(), 3}}) {
        AnsweringPropertySync sync(SyncMode::Set, String("n"));
        sync.Reply = k.Reply;
        EXPECT_EQ(SyncExtensions::SyncInt32Attribute(sync, String("n"), k.In), k.Out) << k.Reply.ToString();
        EXPECT_EQ(sync.SeenObj, Tessil::Value(std::to_string(k.In)));
    }
}

// The first table classifies modes regardless of name and holds property and index visitors to the
// same result. RequestElementType and CreateNew count as getters, Insert and RemoveAt as setters,
// and Initialize as neither.
TEST(SyncModes, GetterAndSetterTests) {
    struct Case {
        SyncMode Mode;
        bool Getter;
        bool Setter;
    };
    for (const Case& k :
         {Case{SyncMode::Initialize, false, false}, Case{SyncMode::RequestElementType, true, false},
          Case{SyncMode::Get, true, false}, Case{SyncMode::Set, false, true}, Case{SyncMode::GetAll, true, false},
          Case{SyncMode::SetAll, false, true}, Case{SyncMode::Insert, false, true},
          Case{SyncMode::RemoveAt, false, true}, Case{SyncMode::CreateNew, true, false}}) {
        AnsweringPropertySync property(k.Mode, String("p"));
        RecordingIndexSync index(k.Mode);
        EXPECT_EQ(SyncExtensions::IsGetter(property), k.Getter) << ModeName(k.Mode);
        EXPECT_EQ(SyncExtensions::IsGetter(index), k.Getter) << ModeName(k.Mode);
        EXPECT_EQ(SyncExtensions::IsSetter(property), k.Setter) << ModeName(k.Mode);
        EXPECT_EQ(SyncExtensions::IsSetter(index), k.Setter) << ModeName(k.Mode);
    }

    // Although IsSetter is false for Initialize, IsSetterOf accepts it for any name. Code that
    // stores values on IsSetterOf therefore also runs during initialization.
    AnsweringPropertySync init(SyncMode::Initialize, String());
    EXPECT_TRUE(SyncExtensions::IsSetterOf(init, String("anything")));
    EXPECT_FALSE(SyncExtensions::IsGetterOf(init, String("anything")));
    EXPECT_FALSE(SyncExtensions::IsSingleSetterOf(init, String("anything")));

    // Get concerns one property, so the name has to match the visitor's for both the general and
    // the single test.
    AnsweringPropertySync get(SyncMode::Get, String("p"));
    EXPECT_TRUE(SyncExtensions::IsSingleGetterOf(get, String("p")));
    EXPECT_FALSE(SyncExtensions::IsSingleGetterOf(get, String("q")));
    EXPECT_TRUE(SyncExtensions::IsGetterOf(get, String("p")));
    EXPECT_FALSE(SyncExtensions::IsGetterOf(get, String("q")));
    EXPECT_FALSE(SyncExtensions::IsSetterOf(get, String("p")));

    // GetAll matches any name without being a single getter, even though the visitor's own name is
    // null.
    AnsweringPropertySync getAll(SyncMode::GetAll, String());
    EXPECT_TRUE(SyncExtensions::IsGetterOf(getAll, String("q")));
    EXPECT_FALSE(SyncExtensions::IsSingleGetterOf(getAll, String("q")));

    AnsweringPropertySync set(SyncMode::Set, String("p"));
    EXPECT_TRUE(SyncExtensions::IsSingleSetterOf(set, String("p")));
    EXPECT_TRUE(SyncExtensions::IsSetterOf(set, String("p")));
    EXPECT_FALSE(SyncExtensions::IsSetterOf(set, String("q")));
    AnsweringPropertySync setAll(SyncMode::SetAll, String());
    EXPECT_TRUE(SyncExtensions::IsSetterOf(setAll, String("q")));
}

TEST(SyncContext, EmptyContextIsOneInstanceWithNothingInIt) {
    EmptySyncContext& e = EmptySyncContext::Empty();
    // Compares addresses, because the view tests recognise the empty context by identity.
    EXPECT_EQ(&e, &EmptySyncContext::Empty());
    EXPECT_TRUE(e.Parent().IsNone());
    EXPECT_TRUE(e.GetService(Leaf::StaticClass()).IsNone());
}

// ---- view set-up ----

using Tessil::Views::ViewProperty;

// The display name is the description when it has text and otherwise the name; a null and an empty
// description are treated alike.
TEST(ViewPropertyTest, DisplayNameAndNameRules) {
    ViewProperty plain("n");
    plain.Description(String(""));
    EXPECT_EQ(plain.DisplayName(), String("n"));
    ViewProperty described(String("n"), String("d"));
    EXPECT_EQ(described.DisplayName(), String("d"));
    ViewProperty withIcon(String("n"), String(), Tessil::Value("icon"));
    EXPECT_EQ(withIcon.DisplayName(), String("n"));
    EXPECT_EQ(withIcon.Icon(), Tessil::Value("icon"));

    ExpectArgNull([] { ViewProperty p{String()}; }, "name");
    ExpectArgNull([] { ViewProperty p(""); }, "name");
    // The setter rejects the empty name before assigning, so the property still has its old name
    // below.
    ExpectArgNull([&] { plain.Name(String("")); }, "name");
    EXPECT_EQ(plain.Name(), String("n"));

    // Passing a literal where a ViewProperty is expected relies on an implicit conversion, which
    // the Field calls further down use as well.
    auto nameOf = [](const ViewProperty& p) { return p.Name(); };
    EXPECT_EQ(nameOf("converted"), String("converted"));
}

// An object with three properties; it stores back what the visitor returns.
class Hero : public Synchonizing::ISyncObject {
public:
    int32_t Hp = 30;
    String Title = String("knight");
    std::shared_ptr<Leaf> Badge = MakeLeaf(4);
    std::vector<SyncMode> SeenModes;
    std::vector<SyncIntent> SeenIntents;
    bool SawEmptyContext = false;

    // Assigns each reply back to its member, so a visitor that merely reads must return the value
    // it was given or the object changes. The mode, intent and context are noted for the tests,
    // and the checks inside run on each pass.
    void Sync(IPropertySync& sync, ISyncContext& context) override {
        SeenModes.push_back(sync.Mode());
        SeenIntents.push_back(sync.Intent());
        SawEmptyContext = &context == &EmptySyncContext::Empty();
        EXPECT_TRUE(sync.Name().IsNull());
        EXPECT_TRUE(sync.Value().IsNone());
        EXPECT_TRUE(sync.Names().empty());
        Hp = sync.Sync<int32_t>(String("Hp"), Hp, SyncFlag::NotNull, 1);
        Title = sync.Sync<String>(String("Title"), Title);
        Badge = sync.Sync<std::shared_ptr<Leaf>>(String("Badge"), Badge, SyncFlag::ReadOnly);
    }
};

// A copy of what one FieldOfType call received, apart from Type, which is an address compared by
// identity.
struct DeclaredField {
    const RuntimeClass* Type;
    std::string Name;
    bool Expand;
    bool ReadOnly;
};

// Works for both view kinds because they share these members; the base class is the template
// argument. Services, parent and index are stubs, and the result of a test is the order and
// content of Fields.
template <class Base>
class RecordingSetup : public Base {
public:
    std::vector<DeclaredField> Fields;
    Tessil::Value Parent() const override { return Tessil::Value(); }
    Tessil::Value GetService(const RuntimeClass&) const override { return Tessil::Value(); }
    int32_t ViewIndex() const override { return 0; }
    void FieldOfType(const RuntimeClass& type, const ViewProperty& property) override {
        Fields.push_back({&type, property.Name().str(), property.Expand(), property.ReadOnly()});
    }
};

// Supplies the two extra functions the inspector interface asks for, while the vision tree can use
// the template directly.
class InspectorSetup : public RecordingSetup<Tessil::Views::Inspecting::IInspectorObjectSetup> {
public:
    const RuntimeClass* EditedType() const override { return nullptr; }
    bool IsTypeSupported(const RuntimeClass&) const override { return true; }
};
using VisionTreeSetup = RecordingSetup<Tessil::Views::VisionTree::IVisionTreeObjectSetup>;

// AllField reads the object with a GetAll visitor, and each property it meets becomes one field.
// The class comes from the declared property type, and the two flags after the object become
// Expand and ReadOnly on each field.
TEST(ViewSetupTest, InspectorAllFieldDeclaresEveryPropertyWithItsDeclaredClass) {
    using Tessil::Views::Inspecting::IInspectorObjectSetupExtensions;
    InspectorSetup setup;
    Hero hero;
    // Held separately to check afterwards that the same leaf is still in place.
    auto badge = hero.Badge;
    IInspectorObjectSetupExtensions::AllField(setup, hero, true, true);

    EXPECT_EQ(hero.SeenModes, std::vector<SyncMode>{SyncMode::GetAll});
    EXPECT_EQ(hero.SeenIntents, std::vector<SyncIntent>{SyncIntent::DataAccess});
    EXPECT_TRUE(hero.SawEmptyContext);
    ASSERT_EQ(setup.Fields.size(), 3u);
    EXPECT_EQ(setup.Fields[0].Type, &ClassOf<int32_t>());
    EXPECT_EQ(setup.Fields[0].Name, "Hp");
    EXPECT_EQ(setup.Fields[1].Type, &ClassOf<String>());
    EXPECT_EQ(setup.Fields[2].Type, &Leaf::StaticClass());
    EXPECT_EQ(setup.Fields[2].Name, "Badge");
    for (const auto& f : setup.Fields) {
        EXPECT_TRUE(f.Expand);
        EXPECT_TRUE(f.ReadOnly);
    }
    // Values come back untouched.
    EXPECT_EQ(hero.Hp, 30);
    EXPECT_EQ(hero.Title, String("knight"));
    EXPECT_EQ(hero.Badge, badge);

    InspectorSetup filtered;
    // The filter sees property names and drops Title, so two fields remain. With no flags passed,
    // both stay false.
    IInspectorObjectSetupExtensions::AllField(filtered, hero, [](const String& n) { return n != String("Title"); });
    ASSERT_EQ(filtered.Fields.size(), 2u);
    EXPECT_EQ(filtered.Fields[0].Name, "Hp");
    EXPECT_EQ(filtered.Fields[1].Name, "Badge");
    EXPECT_FALSE(filtered.Fields[0].Expand);
    EXPECT_FALSE(filtered.Fields[0].ReadOnly);
    // A filtered property must still get its own value back, since Hero assigns the reply for it
    // too.
    EXPECT_EQ(hero.Title, String("knight"));
}

// This variant takes a single flag, which sets Expand; ReadOnly keeps its default of false.
TEST(ViewSetupTest, VisionTreeAllFieldSetsOnlyExpand) {
    VisionTreeSetup setup;
    Hero hero;
    Tessil::Views::VisionTree::IVisionTreeObjectSetupExtensions::AllField(setup, hero, true);
    ASSERT_EQ(setup.Fields.size(), 3u);
    EXPECT_TRUE(setup.Fields[1].Expand);
    EXPECT_FALSE(setup.Fields[1].ReadOnly);
    EXPECT_EQ(hero.SeenModes, std::vector<SyncMode>{SyncMode::GetAll});
}

// Field prefers the class of the object actually held, so a Circle in a Shape pointer is declared
// as Circle. A null pointer offers no such class and falls back to the declared Shape. FieldOf
// takes no value and uses the declared type.
TEST(ViewSetupTest, FieldUsesTheValuesOwnClassWhenPresent) {
    using Tessil::Views::Inspecting::IInspectorObjectSetupExtensions;
    using Tessil::Views::VisionTree::IVisionTreeObjectSetupExtensions;
    // This test has no fixture to register the family, so it does so itself.
    TessilTest::RegisterTestFamily();
    InspectorSetup inspector;
    std::shared_ptr<Shape> circle = std::make_shared<Circle>();
    IInspectorObjectSetupExtensions::Field<std::shared_ptr<Shape>>(inspector, circle, "shape");
    IInspectorObjectSetupExtensions::Field<std::shared_ptr<Shape>>(inspector, nullptr, "none");
    IInspectorObjectSetupExtensions::FieldOf<int32_t>(inspector, "count");
    ASSERT_EQ(inspector.Fields.size(), 3u);
    EXPECT_EQ(inspector.Fields[0].Type, &Circle::StaticClass());
    EXPECT_EQ(inspector.Fields[1].Type, &Shape::StaticClass());
    EXPECT_EQ(inspector.Fields[2].Type, &ClassOf<int32_t>());
    EXPECT_EQ(inspector.Fields[2].Name, "count");

    VisionTreeSetup tree;
    // For a Tessil::Value the held content decides: an absent one gives the class for no value,
    // and one holding int64_t gives that class.
    IVisionTreeObjectSetupExtensions::Field<Tessil::Value>(tree, Tessil::Value(), "any");
    IVisionTreeObjectSetupExtensions::Field<Tessil::Value>(tree, Tessil::Value(int64_t{1}), "long");
    IVisionTreeObjectSetupExtensions::FieldOf<std::shared_ptr<Leaf>>(tree, "leaf");
    ASSERT_EQ(tree.Fields.size(), 3u);
    EXPECT_EQ(tree.Fields[0].Type, &PrimitiveClass(ValueKind::None));
    EXPECT_EQ(tree.Fields[1].Type, &ClassOf<int64_t>());
    EXPECT_EQ(tree.Fields[2].Type, &Leaf::StaticClass());
}

}  // namespace
