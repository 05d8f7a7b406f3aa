// Data objects and data collections: building by hand, reading the stored
// form, and writing it back without loss.
#include <gtest/gtest.h>

#include <deque>

#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/data/DataCollection.h"
#include "framework/core/data/DataLayer.h"
#include "framework/core/tests/data_test_support.h"

using namespace Tessil;
using namespace TessilTest;

namespace {

class DataCollectionTest : public DataTest {};

// The first collection of the fixture file, read on its own.
std::shared_ptr<DataCollection> FixtureCollection() {
    auto root = JsonDataReader::Parse(FixtureJson());
    // LoadJson takes text, so the parsed part is turned back into JSON first.
    return DataCollection::LoadJson(String(root["DataCollection"][0].dump()));
}

// Runs f and checks the type, message and parameter name of its error. An exception of another
// type is not caught here; it leaves the helper and fails the test that called it.
template <class E, class F>
void ExpectError(F&& f, const std::string& message, const std::string& param = {}) {
    try {
        f();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const E& e) {
        EXPECT_EQ(e.Message(), message);
        // ParamName belongs to the argument exceptions, so the check has to be compiled away for
        // other types. With a plain if, ExpectError<InvalidOperationException> would not compile.
        if constexpr (std::is_base_of_v<ArgumentException, E>) {
            EXPECT_EQ(e.ParamName(), param);
        }
    }
}

// A header member as JSON text: absent (null), empty or a name.
std::string HeaderMember(const char* name, const char* value) {
    // The comma at the end is right in each use because the Data member follows. For example,
    // AssetKey with A gives "AssetKey":"A", and a null value gives nothing at all.
    return value ? "\"" + std::string(name) + "\":\"" + value + "\"," : std::string();
}

TEST_F(DataCollectionTest, RowIdentitiesComeFromTheCollectionKeys) {
    struct Case {
        // The asset key joins assetMainKey and the key with a bar, the data id joins tableId and
        // the key with a dot. Null and "" are separate cases since both must leave the separator
        // out.
        const char* assetMainKey;
        const char* tableId;
        const char* key;
        const char* assetKey;
        const char* dataId;
    };
    // An empty prefix counts as none: the identity is the key itself. Keys
    // short and long enough to be kept apart from the row.
    const Case cases[] = {
        {"A", "T", "k1", "A|k1", "T.k1"},
        {nullptr, "T", "k1", "k1", "T.k1"},
        {"A", "", "k1", "A|k1", "k1"},
        {"", nullptr, "k1", "k1", "k1"},
        {"", "", "k1", "k1", "k1"},
        {nullptr, nullptr, "k1", "k1", "k1"},
        {"Asset_main_key", "Table_identifier", "a_row_key_of_some_length", "Asset_main_key|a_row_key_of_some_length",
         "Table_identifier.a_row_key_of_some_length"},
        {nullptr, "Table_identifier", "a_row_key_of_some_length", "a_row_key_of_some_length",
         "Table_identifier.a_row_key_of_some_length"},
        {"Asset_main_key", "", "a_row_key_of_some_length", "Asset_main_key|a_row_key_of_some_length",
         "a_row_key_of_some_length"},
    };
    for (const auto& c : cases) {
        // Names the failing case by its expected identities, as the loop runs the same checks for
        // all of them.
        SCOPED_TRACE(std::string(c.assetKey) + " " + c.dataId);
        // Built by hand...
        DataCollection collection{String(c.assetMainKey), String(c.tableId)};
        auto row = std::make_shared<DataObject>(String(c.key));
        row->Add(MakeLeaf(1));
        collection.AddDataObject(row);
        // The row gets its identities by joining, not when it is made, because the prefixes belong
        // to the collection. The views and the lookups by index have to agree with them.
        EXPECT_EQ(row->AssetKey(), String(c.assetKey));
        EXPECT_EQ(row->DataId(), String(c.dataId));
        EXPECT_EQ(row->AssetKeyView(), c.assetKey);
        EXPECT_EQ(row->DataIdView(), c.dataId);
        EXPECT_EQ(collection.GetAssetKeyAt(0), String(c.assetKey));
        EXPECT_EQ(collection.GetDataIdAt(0), String(c.dataId));
        EXPECT_EQ(row->Collection(), &collection);
        EXPECT_EQ(collection.GetName(), String(c.assetMainKey));

        // ...and read, which gives the same identities; the header keeps
        // absent and empty apart.
        const std::string json = "{" + HeaderMember("AssetKey", c.assetMainKey) + HeaderMember("TableId", c.tableId) +
                                 R"("Data":[{"Key":")" + c.key +
                                 R"(","Component":[{"@type":"Test.ktype|Leaf","Number":2}]}]})";
        auto loaded = DataCollection::LoadJson(String(json));
        EXPECT_EQ(loaded->AssetMainKey(), String(c.assetMainKey));
        EXPECT_EQ(loaded->TableId(), String(c.tableId));
        auto read = loaded->GetDataObject(String(c.key));
        // Ends the test here if the row is missing, since the lines below follow the pointer.
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->AssetKey(), String(c.assetKey));
        EXPECT_EQ(read->DataId(), String(c.dataId));
        EXPECT_EQ(loaded->AssetKeys(), std::vector<String>{String(c.assetKey)});
        EXPECT_EQ(loaded->DataIds(), std::vector<String>{String(c.dataId)});
        // The row made by hand held 1, so the 2 shows that this value came from the JSON text.
        EXPECT_EQ(read->GetObject<Leaf>()->Number, 2);
    }
}

// Each component is stored with a class, and lookups compare that class exactly. Neither the
// object's real class nor inheritance is considered.
TEST_F(DataCollectionTest, DataObjectFilesComponentsByExactClass) {
    DataObject row{String("k")};
    auto circle = std::make_shared<Circle>();
    // Without an explicit class the component is filed under its own.
    row.Add(circle);
    auto underBase = std::make_shared<Square>();
    row.Add(&Shape::StaticClass(), underBase);
    EXPECT_EQ(row.Count(), 2);
    EXPECT_EQ(row.GetObject<Circle>(), circle);
    EXPECT_EQ(row.GetObject<Shape>(), underBase);
    // The Square is in the row but filed under Shape, so asking for its real class finds nothing.
    EXPECT_EQ(row.GetObject<Square>(), nullptr);
    EXPECT_EQ(row[1].ComponentType, &Shape::StaticClass());
    // The index operator throws outside 0 to Count() - 1, while the collection's lookups by index
    // return null instead.
    EXPECT_THROW(row[2], IndexOutOfRangeException);
    EXPECT_THROW(row[-1], IndexOutOfRangeException);
    EXPECT_EQ(row.GetName(), String("k"));
}

TEST_F(DataCollectionTest, BuildingErrors) {
    ExpectError<ArgumentException>([] { DataObject row{String("")}; }, "key is empty", "key");
    ExpectError<ArgumentException>([] { DataObject row{String()}; }, "key is empty", "key");

    DataObject row{String("k")};
    ExpectError<ArgumentNullException>([&] { row.Add(nullptr, MakeLeaf(1)); }, "Value cannot be null.", "type");
    ExpectError<ArgumentNullException>([&] { row.Add(&Leaf::StaticClass(), nullptr); }, "Value cannot be null.", "obj");
    ExpectError<ArgumentNullException>([&] { row.Add(std::shared_ptr<Object>()); }, "Value cannot be null.", "obj");
    // A Leaf is no Circle, so filing it there would let GetObject<Circle> return an object of the
    // wrong class.
    ExpectError<ArgumentException>([&] { row.Add(&Circle::StaticClass(), MakeLeaf(1)); },
                                   "obj is not assignable from type", "obj");
    // None of the refused calls has left a component behind.
    EXPECT_EQ(row.Count(), 0);

    auto first = std::make_shared<DataCollection>(String("A"), String());
    auto second = std::make_shared<DataCollection>(String("B"), String());
    auto joined = std::make_shared<DataObject>(String("k"));
    joined->Add(MakeLeaf(1));
    first->AddDataObject(joined);
    // Joining a collection freezes the row, which from then on takes no more components.
    ExpectError<InvalidOperationException>([&] { joined->Add(MakeLeaf(2)); },
                                           "DataObject is initialized and can not be modified.");
    ExpectError<InvalidOperationException>([&] { second->AddDataObject(joined); },
                                           "DataObject is in another container");
    // Another row with the key of the one that has already joined. It stays empty, which is no
    // obstacle to joining.
    auto again = std::make_shared<DataObject>(String("k"));
    ExpectError<ArgumentException>([&] { first->AddDataObject(again); }, "Key exists : k");
    // A row turned away joins nothing and may join elsewhere.
    EXPECT_FALSE(again->IsFrozen());
    EXPECT_EQ(again->Collection(), nullptr);
    EXPECT_EQ(again->AssetKey(), String());
    EXPECT_EQ(first->Count(), 1);
    EXPECT_EQ(first->GetDataObject(String("k")), joined);
    second->AddDataObject(again);
    // The identities are those of the second collection, B|k. It has no table id, so the data id
    // is the bare key.
    EXPECT_EQ(again->AssetKey(), String("B|k"));
    EXPECT_EQ(again->DataId(), String("k"));
    ExpectError<ArgumentNullException>([&] { first->AddDataObject(nullptr); }, "Value cannot be null.", "data");
    ExpectError<ArgumentNullException>([&] { first->ContainsKey(String()); }, "Value cannot be null.", "key");
    ExpectError<ArgumentNullException>([] { DataCollection::LoadJson(String()); }, "Value cannot be null.", "json");
    ExpectError<ArgumentNullException>([] { DataCollection::LoadReader(nullptr); }, "Value cannot be null.", "reader");

    DataLayer layer;
    // Adding the collection to a layer freezes it in turn, as joining does with a row.
    layer.AddCollection(first, DataConflictMode::Default);
    // This row is already in the second collection and its key is taken as well, yet the error
    // speaks of the collection: its own state is checked first.
    ExpectError<InvalidOperationException>([&] { first->AddDataObject(again); },
                                           "DataCollection is initialized and can not be modified");
    EXPECT_EQ(first->Count(), 1);
}

TEST_F(DataCollectionTest, ReadingKeepsGoodRowsAndLogsTheDuplicate) {
    auto collection = FixtureCollection();
    EXPECT_EQ(collection->AssetMainKey(), String("A"));
    EXPECT_EQ(collection->TableId(), String("T"));
    // Unknown types, unreadable records, empty markers and rows without a key add nothing.
    EXPECT_EQ(collection->Keys(), (std::vector<String>{String("k1"), String("k2"), String("k3")}));
    EXPECT_EQ(collection->AssetKeys(), (std::vector<String>{String("A|k1"), String("A|k2"), String("A|k3")}));
    EXPECT_EQ(collection->DataIds(), (std::vector<String>{String("T.k1"), String("T.k2"), String("T.k3")}));
    // The first k1 stays; the second one is logged, but its raw entry is kept.
    EXPECT_EQ(collection->GetObject<Leaf>(String("k1"))->Number, 1);
    EXPECT_EQ(Log->ErrorTexts(), std::vector<std::string>{"Key exists : k1"});
    // Raw entries form a list of their own, in the order of the file. They may repeat a key that
    // is taken or name one without any row, as rawonly does.
    ASSERT_EQ(collection->RawDatas().size(), 3u);
    EXPECT_EQ(collection->RawDatas()[0]->Name, String("k2"));
    EXPECT_EQ(collection->RawDatas()[0]->Data, String("print('k2')"));
    EXPECT_EQ(collection->RawDatas()[1]->Name, String("k1"));
    EXPECT_EQ(collection->RawDatas()[1]->Data, String("second k1"));
    EXPECT_EQ(collection->RawDatas()[2]->Name, String("rawonly"));
    // Empty raw text is still an entry and is not dropped.
    EXPECT_EQ(collection->RawDatas()[2]->Data, String(""));
    EXPECT_FALSE(collection->ContainsKey(String("rawonly")));

    // A row with two records files each under its own class.
    auto k2 = collection->GetDataObject(String("k2"));
    ASSERT_EQ(k2->Count(), 2);
    EXPECT_EQ(k2->GetObject<Leaf>()->Number, 2);
    EXPECT_FLOAT_EQ(k2->GetObject<Circle>()->Radius, 2.5f);
    EXPECT_EQ(k2->GetObject<Shape>(), nullptr);

    EXPECT_EQ(collection->GetObject<Leaf>(0)->Label, String("one"));
    // With three rows, index 3 is the first one past the end. The lookup gives null, and GetKeyAt
    // gives a null String on both sides of the range.
    EXPECT_EQ(collection->GetObject<Leaf>(3), nullptr);
    EXPECT_EQ(collection->GetKeyAt(-1), String());
    EXPECT_EQ(collection->GetKeyAt(collection->Count()), String());
    // Gathers over all rows, so k2, which holds a Leaf and a Circle, adds to both results.
    EXPECT_EQ(collection->GetObjects<Circle>().size(), 1u);
    EXPECT_EQ(collection->GetObjects<Leaf>().size(), 3u);
}

// A row under a key already taken is read first: one that gives no record
// is dropped quietly, one that does is logged, and the first row stays.
TEST_F(DataCollectionTest, ADuplicateRowIsReadThenTurnedAway) {
    // Four rows share one key. The second has a null component and the third an unknown type, so
    // neither gives a record; the fourth gives two.
    auto collection = DataCollection::LoadJson(String(R"({"AssetKey":"A","Data":[
        {"Key":"a_key_long_enough_to_be_kept_apart","Component":[{"@type":"Test.ktype|Leaf","Number":1}]},
        {"Key":"a_key_long_enough_to_be_kept_apart","Component":[null]},
        {"Key":"a_key_long_enough_to_be_kept_apart","Component":[{"@type":"Test.ktype|Nope","Number":3}]},
        {"Key":"a_key_long_enough_to_be_kept_apart","Component":[
            {"@type":"Test.ktype|Leaf","Number":2},{"@type":"Test.ktype|Circle","Radius":2.5}]},
        {"Key":"k2","Component":[{"@type":"Test.ktype|Leaf","Number":4}]}]})"));
    EXPECT_EQ(collection->Keys(), (std::vector<String>{String("a_key_long_enough_to_be_kept_apart"), String("k2")}));
    // One message for three repeated rows: just the fourth had something to lose.
    EXPECT_EQ(Log->ErrorTexts(), std::vector<std::string>{"Key exists : a_key_long_enough_to_be_kept_apart"});
    auto kept = collection->GetDataObject(String("a_key_long_enough_to_be_kept_apart"));
    // The Circle of the fourth row was not merged into the first. A repeated row is dropped as a
    // whole.
    ASSERT_EQ(kept->Count(), 1);
    EXPECT_EQ(kept->GetObject<Leaf>()->Number, 1);
    // Reading goes on after the rejected rows, and k2 takes index 1 as if they had not been there.
    EXPECT_EQ(collection->GetObject<Leaf>(String("k2"))->Number, 4);
    EXPECT_EQ(collection->GetAssetKeyAt(1), String("A|k2"));
}

// Rows read and rows made by hand join one collection in the order they
// come, whether or not room was planned for them first.
TEST_F(DataCollectionTest, RowsJoinInOrderWithRoomPlannedOrNot) {
    auto collection = DataCollection::LoadJson(String(R"({"AssetKey":"A","TableId":"T","Data":[
        {"Key":"read_first_with_a_long_key","Component":[{"@type":"Test.ktype|Leaf","Number":0}]}]})"));
    // Room for three rows is far less than the 39 that follow. The numbers are a hint for
    // reserving space, not a limit.
    collection->ExpectRows(3, 64 * 1024);
    // Collects the expected order while the rows are added, starting with the one that was read.
    std::vector<String> keys{String("read_first_with_a_long_key")};
    for (int i = 1; i < 40; ++i) {
        keys.emplace_back("hand_made_" + std::to_string(i));
        auto row = std::make_shared<DataObject>(keys.back());
        row->Add(MakeLeaf(i));
        collection->AddDataObject(row);
    }
    EXPECT_EQ(collection->Keys(), keys);
    for (int i = 0; i < 40; ++i) {
        const String& key = keys[static_cast<std::size_t>(i)];
        EXPECT_EQ(collection->GetObject<Leaf>(key)->Number, i);
        // Looks at each row again after all have joined, so an identity damaged while the storage
        // grew would show. Row 1, for example, has to read A|hand_made_1.
        EXPECT_EQ(collection->GetAssetKeyAt(i), String("A|" + key.str()));
        EXPECT_EQ(collection->GetDataIdAt(i), String("T." + key.str()));
    }
}

TEST_F(DataCollectionTest, TextThatIsNoObjectGivesAnEmptyCollection) {
    // An array, a number and a string: all valid JSON, so this is not a parse error but a document
    // without members.
    for (const char* text : {"[1,2]", "3", "\"x\""}) {
        auto collection = DataCollection::LoadJson(String(text));
        EXPECT_EQ(collection->Count(), 0);
        EXPECT_TRUE(collection->AssetMainKey().IsNull());
        EXPECT_TRUE(collection->TableId().IsNull());
        EXPECT_TRUE(collection->RawDatas().empty());
    }
}

// Forwards to a reader, but fails when asked about a component typed "Boom":
// a failure that the object reader does not contain.
class BoomReader final : public IDataReader {
public:
    // Keeps a reference, so the wrapped reader has to outlive this one.
    explicit BoomReader(IDataReader& inner) : _inner(inner) {}
    // Wraps the child as well, so the trap also works further down. The result is a reference into
    // _children, which later calls must not move.
    IDataReader& Node(std::string_view name) override { return _children.emplace_back(_inner.Node(name)); }
    void Nodes(std::string_view name, NodeVisitor visit) override {
        _inner.Nodes(name, [&](IDataReader& element) {
            // The wrapper lives for one visit. A visitor must not keep the reference it is given.
            BoomReader wrapped(element);
            visit(wrapped);
        });
    }
    // The trap sits in the question whether a component is empty, so the exception comes up while
    // a row is being read. The type name is read first, on every call.
    bool ReadIsEmpty() override {
        if (_inner.ReadTypeName() == "Boom") throw FormatException("boom");
        return _inner.ReadIsEmpty();
    }
    // From here on the calls pass straight through, so apart from the trap the rows read as they
    // would without the wrapper.
    String ReadTypeName() override { return _inner.ReadTypeName(); }
    bool ReadBoolean() override { return _inner.ReadBoolean(); }
    uint8_t ReadByte() override { return _inner.ReadByte(); }
    int8_t ReadSByte() override { return _inner.ReadSByte(); }
    int16_t ReadInt16() override { return _inner.ReadInt16(); }
    uint16_t ReadUInt16() override { return _inner.ReadUInt16(); }
    int32_t ReadInt32() override { return _inner.ReadInt32(); }
    uint32_t ReadUInt32() override { return _inner.ReadUInt32(); }
    int64_t ReadInt64() override { return _inner.ReadInt64(); }
    uint64_t ReadUInt64() override { return _inner.ReadUInt64(); }
    float ReadSingle() override { return _inner.ReadSingle(); }
    double ReadDouble() override { return _inner.ReadDouble(); }
    String ReadString() override { return _inner.ReadString(); }
    DateTime ReadDateTime() override { return _inner.ReadDateTime(); }
    std::vector<uint8_t> ReadBytes() override { return _inner.ReadBytes(); }

private:
    IDataReader& _inner;
    // A deque, because adding at its end leaves references to existing elements valid. A vector
    // would move its elements as it grows and break what Node returned.
    std::deque<BoomReader> _children;
};

TEST_F(DataCollectionTest, ARowThatFailsIsLoggedAsDataErrorAndDropped) {
    // The row bad has a good Leaf before the failing component, so a row that was kept half read
    // would be noticed.
    auto root = JsonDataReader::Create(R"({"AssetKey":"A","TableId":"T","Data":[
        {"Key":"k1","Component":[{"@type":"Test.ktype|Leaf","Number":1}]},
        {"Key":"bad","RawData":"kept","Component":[{"@type":"Test.ktype|Leaf","Number":2},{"@type":"Boom"}]},
        {"Key":"k2","Component":[{"@type":"Test.ktype|Leaf","Number":3}]}]})");
    BoomReader reader(*root);
    DataCollection collection(&reader);
    // The failure costs its own row and no other: the row is gone together with its good Leaf, and
    // k2 after it is still read.
    EXPECT_EQ(collection.Keys(), (std::vector<String>{String("k1"), String("k2")}));
    // The raw text of the failed row is kept although the row itself is dropped.
    ASSERT_EQ(collection.RawDatas().size(), 1u);
    EXPECT_EQ(collection.RawDatas()[0]->Name, String("bad"));

    auto errors = Log->Errors();
    ASSERT_EQ(errors.size(), 1u);
    // The message names collection, table and key, so the entry can be found in the data from the
    // log alone.
    EXPECT_EQ(errors[0].Text, "Data read failed. AssetMainKey:A TableId:T Key:bad");
    try {
        // The log holds the exception as a pointer, and throwing it again is the way to reach its
        // type. The DataException wraps the FormatException that the reader threw.
        std::rethrow_exception(errors[0].Error);
    } catch (const DataException& e) {
        ASSERT_TRUE(e.InnerException());
        EXPECT_THROW(std::rethrow_exception(e.InnerException()), FormatException);
    }
}

// Rows and raw entries as plain values, for comparing two collections.
struct Snapshot {
    std::vector<String> keys, assetKeys, dataIds;
    std::vector<std::pair<String, String>> raws;
    // The class is the one the component is filed under. It is kept next to the object because it
    // may be a base class of it.
    std::vector<std::vector<std::pair<const RuntimeClass*, Value>>> components;

    explicit Snapshot(const DataCollection& c) : keys(c.Keys()), assetKeys(c.AssetKeys()), dataIds(c.DataIds()) {
        for (const auto& r : c.RawDatas()) raws.emplace_back(r->Name, r->Data);
        for (const auto& row : c.DataObjects()) {
            // Added for each row, even one without components, so that index i stands for the same
            // row in both snapshots.
            auto& parts = components.emplace_back();
            for (const auto& part : row->Components()) parts.emplace_back(part.ComponentType, Value(part.ComponentObject));
        }
    }
    void ExpectSame(const Snapshot& other) const {
        EXPECT_EQ(keys, other.keys);
        EXPECT_EQ(assetKeys, other.assetKeys);
        EXPECT_EQ(dataIds, other.dataIds);
        EXPECT_EQ(raws, other.raws);
        // The sizes are asserted first, since the loops index both lists by the size of this one.
        ASSERT_EQ(components.size(), other.components.size());
        for (std::size_t i = 0; i < components.size(); ++i) {
            ASSERT_EQ(components[i].size(), other.components[i].size()) << "row " << i;
            for (std::size_t j = 0; j < components[i].size(); ++j) {
                EXPECT_EQ(components[i][j].first, other.components[i][j].first);
                // Compares contents, not addresses: the other collection was read separately and
                // holds objects of its own.
                EXPECT_TRUE(ObjectType::ObjectEquals(components[i][j].second, other.components[i][j].second))
                    << "row " << i << " component " << j;
            }
        }
    }
};

TEST_F(DataCollectionTest, WriteThenReadIsLossless) {
    auto original = FixtureCollection();
    // Taken before anything is written, so a WriteTo that changed its own collection would also
    // show up as a difference.
    Snapshot before(*original);

    // The JSON form, as data files hold it.
    JsonDataWriter json;
    original->WriteTo(json);
    const JsonValue& doc = json.Value();
    EXPECT_EQ(doc["AssetKey"], "A");
    EXPECT_EQ(doc["TableId"], "T");
    EXPECT_FALSE(doc.contains("Asset"));
    // The fixture had a repeated k1 and records that gave nothing. They are not part of the
    // collection, so lossless refers to what was loaded, not to the text of the file.
    auto fromJson = DataCollection::LoadJson(json.ToString());
    EXPECT_EQ(fromJson->AssetMainKey(), String("A"));
    EXPECT_EQ(fromJson->TableId(), String("T"));
    before.ExpectSame(Snapshot(*fromJson));

    // Written again, the copy gives the same text.
    JsonDataWriter again;
    fromJson->WriteTo(again);
    // Comparing the texts also covers what the snapshot does not look at, such as the order of
    // members. Writing has to settle after one round.
    EXPECT_EQ(again.ToString(), json.ToString());
}

TEST_F(DataCollectionTest, WriteKeepsRawEntriesThatLeadOrTrailTheirRows) {
    // The rows come as a, b, c but the raw entries as s0, b, a, c. The writer has to merge the two
    // lists so that reading gives back both orders.
    auto collection = DataCollection::LoadJson(String(R"({"Data":[
        {"Key":"s0","RawData":"only raw"},
        {"Key":"a","Component":[{"@type":"Test.ktype|Leaf","Number":1}]},
        {"Key":"b","RawData":"b raw"},
        {"Key":"b","Component":[{"@type":"Test.ktype|Leaf","Number":2}]},
        {"Key":"a","RawData":"late a"},
        {"Key":"c","RawData":"c raw","Component":[{"@type":"Test.ktype|Leaf","Number":3}]}]})"));
    Snapshot before(*collection);
    ASSERT_EQ(before.raws.size(), 4u);
    JsonDataWriter json;
    collection->WriteTo(json);
    before.ExpectSame(Snapshot(*DataCollection::LoadJson(json.ToString())));
    // Nothing was logged in either reading. An entry with raw text alone does not claim its key,
    // and the writer has not written any row twice, which would log Key exists.
    EXPECT_TRUE(Log->Errors().empty());
}

TEST_F(DataCollectionTest, RowsOutliveTheirCollection) {
    std::shared_ptr<DataObject> row;
    {
        auto collection = FixtureCollection();
        row = collection->GetDataObject(String("k1"));
        EXPECT_EQ(row->Collection(), collection.get());
    }
    // The collection resets the link when it is destroyed, so the row does not point to freed
    // memory.
    EXPECT_EQ(row->Collection(), nullptr);
    EXPECT_TRUE(row->IsFrozen());
    DataCollection other;
    // The row stays frozen for good. Having lost its collection does not free it to join another
    // one.
    EXPECT_THROW(other.AddDataObject(row), InvalidOperationException);
}

}  // namespace
