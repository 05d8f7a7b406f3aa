// Data layers and the data storage: search order, conflict modes, resolvers,
// clearing, and the typed lookups that model code uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "framework/core/data/DataExtensions.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/tests/data_test_support.h"
#include "framework/core/types/ObjectType.h"
#include "framework/core/types/Results.h"

using namespace Tessil;
using namespace TessilTest;

namespace DataStorageTestTypes {
inline constexpr const char* TessilNamespace = "DataStorageTestTypes";

// What a raw-data resolver builds in these tests.
class Script : public Tessil::Object {
    TESSIL_CLASS(Script, Tessil::Object)
    Tessil::String Key;
    Tessil::String Source;
};

}  // namespace DataStorageTestTypes

namespace {

using DataStorageTestTypes::Script;

class DataStorageTest : public DataTest {};

// Builds a collection in no layer yet, with one Leaf per row. Collection("A", "T", {{"k", 1}})
// gives a row with asset key "A|k" and data id "T.k". With a null name, the matching identity is
// the bare row key.
std::shared_ptr<DataCollection> Collection(const char* assetMainKey, const char* tableId,
                                           std::initializer_list<std::pair<const char*, int32_t>> rows) {
    auto c = std::make_shared<DataCollection>(String(assetMainKey), String(tableId));
    for (const auto& [key, number] : rows) {
        auto row = std::make_shared<DataObject>(String(key));
        row->Add(MakeLeaf(number));
        c->AddDataObject(row);
    }
    return c;
}

std::vector<int32_t> Numbers(const std::vector<std::shared_ptr<Leaf>>& leaves) {
    std::vector<int32_t> n;
    for (const auto& l : leaves) n.push_back(l ? l->Number : -1);
    return n;
}

// Gives -1 when no Leaf is found, so tests using this helper must not store -1 as a number. The
// key is a C string and ends at its first zero byte; keys that hold one need GetObject directly.
int32_t NumberOf(const char* key) {
    auto leaf = DataStorage::GetObject<Leaf>(String(key));
    return leaf ? leaf->Number : -1;
}

TEST_F(DataStorageTest, FindsRecordsByDataIdAndAssetKey) {
    DataStorage::Load(String(FixtureJson()), DataConflictMode::Override);
    // The fixture's first collection has both names, so its rows answer to "A|" plus the key and
    // to "T." plus the key.
    EXPECT_EQ(NumberOf("A|k1"), 1);
    EXPECT_EQ(NumberOf("T.k1"), 1);
    EXPECT_EQ(NumberOf("T.k3"), 3);
    EXPECT_EQ(NumberOf("B|k1"), 10);
    // Without a table id the data id is the key.
    EXPECT_EQ(NumberOf("k1"), 10);
    EXPECT_EQ(NumberOf("plain"), 20);
    EXPECT_EQ(NumberOf("A|nope"), -1);
    // The row k2 holds a Leaf as well as this Circle; the class asked for decides which of the two
    // comes back under the shared key.
    EXPECT_EQ(DataStorage::GetObject<Circle>(String("A|k2"))->Radius, 2.5f);

    auto k3 = DataStorage::GetObject<Leaf>(String("A|k3"));
    EXPECT_EQ(DataStorage::GetAssetKey(Value(k3)), String("A|k3"));
    EXPECT_EQ(DataStorage::GetDataId(Value(k3)), String("T.k3"));
    EXPECT_EQ(DataStorage::GetDataObject(Value(k3))->Key(), String("k3"));
    // A record is tied to its row by identity. A new leaf with the same number as a loaded one has
    // no row and a null asset key.
    EXPECT_EQ(DataStorage::GetDataObject(Value(MakeLeaf(3))), nullptr);
    EXPECT_EQ(DataStorage::GetAssetKey(Value(MakeLeaf(3))), String());

    // One lookup serves both names: a table id or an asset main key finds the collection.
    EXPECT_EQ(DataStorage::GetCollection(String("T"))->AssetMainKey(), String("A"));
    EXPECT_EQ(DataStorage::GetCollection(String("A"))->TableId(), String("T"));
    EXPECT_EQ(DataStorage::GetCollection(String("Nope")), nullptr);
    EXPECT_EQ(DataStorage::GetCollection(String()), nullptr);

    auto scripts = DataStorage::GetRawData(String("Scripts"));
    ASSERT_TRUE(scripts);
    EXPECT_EQ(scripts->size(), 3u);
    // A known collection without raw entries gives an empty list, an unknown name gives null;
    // callers can tell the two apart.
    EXPECT_TRUE(DataStorage::GetRawData(String("B"))->empty());
    EXPECT_EQ(DataStorage::GetRawData(String("Nope")), nullptr);

    // The order is that of first entry, across collections. The asset keys and data ids below come
    // in the same order, so the three lists match by position.
    EXPECT_EQ(Numbers(DataStorage::GetObjects<Leaf>()), (std::vector<int32_t>{1, 2, 3, 10, 20}));
    EXPECT_EQ(DataStorage::GetAssetKeys<Leaf>(),
              (std::vector<String>{String("A|k1"), String("A|k2"), String("A|k3"), String("B|k1"), String("plain")}));
    EXPECT_EQ(DataStorage::GetDataIds<Leaf>(),
              (std::vector<String>{String("T.k1"), String("T.k2"), String("T.k3"), String("k1"), String("plain")}));
    EXPECT_TRUE(DataStorage::GetObjects<Square>().empty());
}

TEST_F(DataStorageTest, ArgumentEdges) {
    EXPECT_EQ(DataStorage::GetObject<Leaf>(String("")), nullptr);
    EXPECT_EQ(DataStorage::GetObject<Leaf>(String()), nullptr);
    // The key is looked at before the type: an empty key gives none even with a null type, while a
    // real key with a null type throws.
    EXPECT_TRUE(DataStorage::GetObject(String(""), nullptr).IsNone());
    try {
        DataStorage::GetObject(String("k"), nullptr);
        ADD_FAILURE();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "type");
    }
    // The string class answers with the key; strings are their own identities.
    EXPECT_EQ(DataStorage::GetObject(String("any"), &PrimitiveClass(ValueKind::String)), Value("any"));
    EXPECT_EQ(DataStorage::GetAssetKey(Value("x")), String("x"));
    EXPECT_EQ(DataStorage::GetDataId(Value("x")), String("x"));
    EXPECT_EQ(DataStorage::GetDataObject(Value("x")), nullptr);
    EXPECT_EQ(DataStorage::GetAssetKey(Value()), String());
    EXPECT_EQ(DataStorage::GetDataObject(Value()), nullptr);

    try {
        DataStorage::AddCollection(nullptr, DataConflictMode::Default);
        ADD_FAILURE();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "collection");
    }
    try {
        // The cast picks the overload that takes a reader.
        DataStorage::Load(static_cast<IDataReader*>(nullptr), DataConflictMode::Default);
        ADD_FAILURE();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "reader");
    }
    try {
        // A null text is an argument error, unlike the valid document below that merely holds no
        // object.
        DataStorage::Load(String(), DataConflictMode::Default);
        ADD_FAILURE();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "json");
    }
    // A document that is no object loads nothing.
    DataStorage::Load(String("[1]"), DataConflictMode::Default);
    EXPECT_TRUE(DataStorage::GetObjects<Leaf>().empty());
}

TEST_F(DataStorageTest, ADataIdWinsOverAnAssetKeyOfTheSameClass) {
    // "X|k" is the asset key of one row and the data id of another.
    DataStorage::AddCollection(Collection("X", nullptr, {{"k", 1}}), DataConflictMode::Default);
    DataStorage::AddCollection(Collection("Z", nullptr, {{"X|k", 2}}), DataConflictMode::Default);
    // The first row has asset key "X|k" and data id "k", the second has asset key "Z|X|k" and data
    // id "X|k". Asset keys and data ids are indexed apart, so loading raises no clash, and the
    // lookup has to prefer the data id.
    EXPECT_EQ(NumberOf("X|k"), 2);
    EXPECT_EQ(NumberOf("Z|X|k"), 2);
    EXPECT_EQ(NumberOf("k"), 1);
}

TEST_F(DataStorageTest, ARecordIsFoundOnlyUnderTheClassItIsFiledUnder) {
    auto c = std::make_shared<DataCollection>(String("S"), String());
    auto row = std::make_shared<DataObject>(String("r"));
    row->Add(std::make_shared<Circle>());
    auto filedUnderBase = std::make_shared<DataObject>(String("b"));
    // The class given to Add, not the record's own class, is what the record is filed under.
    filedUnderBase->Add(&Shape::StaticClass(), std::make_shared<Square>());
    c->AddDataObject(row);
    c->AddDataObject(filedUnderBase);
    DataStorage::AddCollection(c, DataConflictMode::Default);
    EXPECT_NE(DataStorage::GetObject<Circle>(String("S|r")), nullptr);
    // Lookup matches the filed class exactly and does not search derived classes, so the Circle is
    // not found as a Shape.
    EXPECT_EQ(DataStorage::GetObject<Shape>(String("S|r")), nullptr);
    EXPECT_NE(DataStorage::GetObject<Shape>(String("S|b")), nullptr);
    EXPECT_EQ(DataStorage::GetObject<Square>(String("S|b")), nullptr);
    EXPECT_EQ(DataStorage::GetObjects<Shape>().size(), 1u);
}

TEST_F(DataStorageTest, ConflictModes) {
    // The k fields are what NumberOf must give after the second collection, -1 for not found;
    // order is the full list of leaves by place of entry.
    struct Case {
        DataConflictMode mode;
        bool throws;
        int32_t k1, k2, k3, k4;
        std::vector<int32_t> order;
    };
    // The second collection brings k3, k1, k4 in that order. Where k1 is replaced, 100 takes the
    // old first place instead of moving to the end. Throw has entered k3 when it meets k1, so k4
    // is missing. The value 7 matches none of the named modes and enters no rows.
    const Case cases[] = {
        {DataConflictMode::Default, false, 100, 2, 3, 4, {100, 2, 3, 4}},
        {DataConflictMode::Override, false, 100, 2, 3, 4, {100, 2, 3, 4}},
        {DataConflictMode::Ignore, false, 1, 2, 3, 4, {1, 2, 3, 4}},
        // Fails on k1: what came before it stays, what follows is missing.
        {DataConflictMode::Throw, true, 1, 2, 3, -1, {1, 2, 3}},
        {static_cast<DataConflictMode>(7), false, 1, 2, -1, -1, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        DataStorage::Clear();
        // Neither collection has a name, so the clash can come from the row key k1 alone and not
        // from the collections' own keys.
        auto first = Collection(nullptr, nullptr, {{"k1", 1}, {"k2", 2}});
        auto second = Collection(nullptr, nullptr, {{"k3", 3}, {"k1", 100}, {"k4", 4}});
        DataStorage::AddCollection(first, DataConflictMode::Default);
        if (c.throws) {
            try {
                DataStorage::AddCollection(second, c.mode);
                ADD_FAILURE();
            } catch (const ArgumentException& e) {
                EXPECT_NE(e.Message().find("k1"), std::string::npos);
            }
        } else {
            DataStorage::AddCollection(second, c.mode);
        }
        // Holds after a throw too: the collection belongs to the layer even when its rows went in
        // partly.
        EXPECT_EQ(second->Layer(), DataStorage::CurrentLayer().get());
        EXPECT_EQ(NumberOf("k1"), c.k1);
        EXPECT_EQ(NumberOf("k2"), c.k2);
        EXPECT_EQ(NumberOf("k3"), c.k3);
        EXPECT_EQ(NumberOf("k4"), c.k4);
        EXPECT_EQ(Numbers(DataStorage::GetObjects<Leaf>()), c.order);
        // Every record, entered or not, knows its row.
        auto k1second = second->GetObject<Leaf>(String("k1"));
        // The row is asked for through the second collection's own leaf. It is known even where
        // Ignore kept the older k1, but not after Throw, which stopped at that very row.
        EXPECT_EQ(DataStorage::GetDataObject(Value(k1second)) != nullptr, !c.throws);
    }
}

// A batch files its collections' rows together when it ends; nothing of
// that shows: lookups inside it see every row taken in so far, a Throw-mode
// clash is reported by the collection that has it, and a load failing
// half-way keeps what it took in, filed in order.
TEST_F(DataStorageTest, ABatchFilesItsRowsAsIfOneByOne) {
    // Clearing the storage empties this default layer but keeps it in place, so the reference
    // serves the whole test.
    DataLayer& layer = *DataStorage::CurrentLayer();
    layer.LoadBatch([&] {
        layer.AddCollection(Collection("A", "T", {{"k1", 1}, {"k2", 2}}), DataConflictMode::Override);
        // The batch has not ended yet, so this lookup has to find a row that may still be waiting
        // to be filed.
        EXPECT_EQ(NumberOf("T.k2"), 2);
        layer.AddCollection(Collection("B", "U", {{"k3", 3}, {"k1", 100}}), DataConflictMode::Override);
        // The two k1 rows have different asset keys, "A|k1" and "B|k1", so both stay, the later
        // one in the last place.
        EXPECT_EQ(Numbers(DataStorage::GetObjects<Leaf>()), (std::vector<int32_t>{1, 2, 3, 100}));
        layer.AddCollection(Collection("C", "V", {{"k4", 4}}), DataConflictMode::Override);
        auto four = layer.GetCollection(String("V"))->GetObject<Leaf>(String("k4"));
        // The way back from a record to its row must work inside the batch as well.
        EXPECT_EQ(DataStorage::GetDataId(Value(four)), String("V.k4"));
    });
    EXPECT_EQ(layer.GetDataIds<Leaf>(),
              (std::vector<String>{String("T.k1"), String("T.k2"), String("U.k3"), String("U.k1"), String("V.k4")}));

    DataStorage::Clear();
    // The clash on k1 has to surface from the second AddCollection, before the failure mark after
    // it. By then k1, k2 and k3 are in and k4 is not.
    EXPECT_THROW(layer.LoadBatch([&] {
        layer.AddCollection(Collection(nullptr, nullptr, {{"k1", 1}, {"k2", 2}}), DataConflictMode::Override);
        layer.AddCollection(Collection(nullptr, nullptr, {{"k3", 3}, {"k1", 100}, {"k4", 4}}),
                            DataConflictMode::Throw);
        ADD_FAILURE();
    }),
                 ArgumentException);
    EXPECT_EQ(Numbers(DataStorage::GetObjects<Leaf>()), (std::vector<int32_t>{1, 2, 3}));

    DataStorage::Clear();
    // Here the callback itself throws, with no conflict involved; the rows taken in before that
    // must still be filed when the batch unwinds.
    EXPECT_THROW(layer.LoadBatch([&] {
        layer.AddCollection(Collection("A", "T", {{"k1", 1}}), DataConflictMode::Ignore);
        layer.AddCollection(Collection("B", "U", {{"k1", 100}, {"k2", 2}}), DataConflictMode::Ignore);
        throw DataException("stop");
    }),
                 DataException);
    EXPECT_EQ(Numbers(DataStorage::GetObjects<Leaf>()), (std::vector<int32_t>{1, 100, 2}));
    // Both rows belong to named collections, so the bare key is neither an asset key nor a data
    // id.
    EXPECT_EQ(NumberOf("k1"), -1);
    EXPECT_EQ(NumberOf("A|k1"), 1);
    EXPECT_EQ(NumberOf("U.k1"), 100);

    // Cleared inside a batch: nothing taken in before survives its end.
    layer.LoadBatch([&] {
        // This row may still be pending when Clear runs, so clearing must drop pending rows too,
        // or the end of the batch would file it again.
        layer.AddCollection(Collection("A", "T", {{"k9", 9}}), DataConflictMode::Override);
        DataStorage::Clear();
    });
    EXPECT_TRUE(DataStorage::GetObjects<Leaf>().empty());
}

// Collections large enough that every index grows many times over, loaded
// in many small pieces and in one large one: order of first entry, replaced
// entries keeping their place, and every lookup, also back from a record to
// its row.
TEST_F(DataStorageTest, LargeIndexesKeepOrderAndFindEveryEntry) {
    constexpr int Rows = 3000;
    // Makes the rows from..to-1 with the number i + offset. The table id carries the first index,
    // so pieces differ in table id but share the main key "A", and the asset keys "A|k0", "A|k1"
    // and so on do not depend on the piece size.
    auto rows = [](int from, int to, int offset) {
        auto c = std::make_shared<DataCollection>(String("A"), String("T" + std::to_string(from)));
        for (int i = from; i < to; ++i) {
            auto row = std::make_shared<DataObject>(String("k" + std::to_string(i)));
            row->Add(MakeLeaf(i + offset));
            c->AddDataObject(row);
        }
        return c;
    };
    // One collection of 3000 rows, then 429 small ones: 428 of seven rows and a last one that
    // starts at 2996 and holds four.
    for (const int piece : {Rows, 7}) {
        SCOPED_TRACE(piece);
        DataStorage::Clear();
        for (int from = 0; from < Rows; from += piece)
            DataStorage::AddCollection(rows(from, std::min(from + piece, Rows), 0), DataConflictMode::Default);
        // Every third key again: overridden in place, or ignored.
        auto again = std::make_shared<DataCollection>(String("A"), String("U"));
        // The 1000 keys k0, k3 up to k2997 come again with negative numbers. Since 1 is no
        // multiple of 3, no leaf gets -1, the not-found mark of NumberOf.
        for (int i = 0; i < Rows; i += 3) {
            auto row = std::make_shared<DataObject>(String("k" + std::to_string(i)));
            row->Add(MakeLeaf(-i));
            again->AddDataObject(row);
        }
        DataStorage::AddCollection(again, DataConflictMode::Override);
        // Every asset key is taken by now, so nothing may change; an ignored row that slipped in
        // would show a number of at least 100000.
        DataStorage::AddCollection(rows(0, Rows, 100000), DataConflictMode::Ignore);

        const auto leaves = DataStorage::GetObjects<Leaf>();
        ASSERT_EQ(leaves.size(), static_cast<std::size_t>(Rows));
        const auto keys = DataStorage::GetAssetKeys<Leaf>();
        for (int i = 0; i < Rows; ++i) {
            // For example k9 was overridden and gives -9 at its old place 9, while k10 still gives
            // 10.
            const int expected = i % 3 == 0 ? -i : i;
            ASSERT_EQ(leaves[static_cast<std::size_t>(i)]->Number, expected) << i;
            ASSERT_EQ(keys[static_cast<std::size_t>(i)], String("A|k" + std::to_string(i)));
            ASSERT_EQ(NumberOf(("A|k" + std::to_string(i)).c_str()), expected);
            // Starts from the record now in the index, so an overridden entry must lead to the row
            // that replaced it.
            auto row = DataStorage::GetDataObject(Value(leaves[static_cast<std::size_t>(i)]));
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->Key(), String("k" + std::to_string(i)));
        }
        // The first key past the end, then a key that is merely the beginning of the real ones:
        // neither may match.
        EXPECT_EQ(NumberOf("A|k3000"), -1);
        EXPECT_EQ(NumberOf("A|k"), -1);
    }
}

// The indexes point into the rows of the collections taken in: a collection
// let go by everyone else, one without keys or one overridden by another of
// the same name, still leaves its rows whole in the layer.
TEST_F(DataStorageTest, RowsOfACollectionLetGoStayWholeInTheLayer) {
    // Weak pointers watch the collections without keeping them alive.
    std::weak_ptr<DataCollection> keylessGone;
    std::weak_ptr<DataCollection> overriddenGone;
    {
        auto keyless = Collection(nullptr, nullptr, {{"free_row_with_a_long_key", 1}, {"f2", 2}});
        auto overridden = Collection("A", nullptr, {{"first_row_with_a_long_key", 3}});
        // Takes the main key "A" from the collection before it. The row keys differ, so no row is
        // overridden and the earlier row must stay reachable.
        auto winner = Collection("A", "U", {{"w", 4}});
        DataStorage::AddCollection(keyless, DataConflictMode::Override);
        DataStorage::AddCollection(overridden, DataConflictMode::Override);
        DataStorage::AddCollection(winner, DataConflictMode::Override);
        keylessGone = keyless;
        overriddenGone = overridden;
    }
    // With the block's own pointers gone, expiry shows that the layer holds no reference to these
    // two collections; the lookups below therefore read rows whose collection no longer exists.
    EXPECT_TRUE(keylessGone.expired());
    EXPECT_TRUE(overriddenGone.expired());
    EXPECT_EQ(NumberOf("free_row_with_a_long_key"), 1);
    EXPECT_EQ(NumberOf("f2"), 2);
    EXPECT_EQ(NumberOf("A|first_row_with_a_long_key"), 3);
    EXPECT_EQ(NumberOf("first_row_with_a_long_key"), 3);
    EXPECT_EQ(NumberOf("U.w"), 4);
    EXPECT_EQ(DataStorage::GetAssetKeys<Leaf>(),
              (std::vector<String>{String("free_row_with_a_long_key"), String("f2"),
                                   String("A|first_row_with_a_long_key"), String("A|w")}));
    EXPECT_EQ(DataStorage::GetDataIds<Leaf>(),
              (std::vector<String>{String("free_row_with_a_long_key"), String("f2"),
                                   String("first_row_with_a_long_key"), String("U.w")}));
    const auto leaves = DataStorage::GetObjects<Leaf>();
    ASSERT_EQ(leaves.size(), 4u);
    auto row = DataStorage::GetDataObject(Value(leaves[0]));
    ASSERT_NE(row, nullptr);
    // The row's link to its collection reads as null once the collection is gone, while the key
    // and both identities can still be read.
    EXPECT_EQ(row->Collection(), nullptr);
    EXPECT_EQ(row->Key(), String("free_row_with_a_long_key"));
    EXPECT_EQ(row->AssetKey(), String("free_row_with_a_long_key"));
    EXPECT_EQ(DataStorage::GetDataId(Value(leaves[2])), String("first_row_with_a_long_key"));
    EXPECT_EQ(DataStorage::GetAssetKey(Value(leaves[2])), String("A|first_row_with_a_long_key"));

    // A load that stops at a conflict keeps what it entered, readable too.
    {
        // The first key goes in, f2 clashes, and the third row is not reached. The collection
        // itself is released at the end of this block, so the row that went in has to live on
        // without it.
        auto clash = Collection(nullptr, nullptr, {{"clash_new_key_entered_first", 5}, {"f2", 6}, {"never", 7}});
        EXPECT_THROW(DataStorage::AddCollection(clash, DataConflictMode::Throw), ArgumentException);
    }
    EXPECT_EQ(NumberOf("clash_new_key_entered_first"), 5);
    EXPECT_EQ(NumberOf("f2"), 2);
    EXPECT_EQ(NumberOf("never"), -1);
    EXPECT_EQ(DataStorage::GetAssetKeys<Leaf>().back(), String("clash_new_key_entered_first"));
}

// Rows read from a file share their collection's memory: a row handed out
// stays whole and readable after its collection is overridden, let go and
// the storage cleared, and so does a row made by hand that took its
// identities from a collection.
TEST_F(DataStorageTest, RowsHandedOutOutliveOverrideAndClear) {
    const char* json = R"({"DataCollection":[{"AssetKey":"Assets_long_main_key","TableId":"Table_long_id","Data":[
        {"Key":"first_row_with_a_long_key","Component":[{"@type":"Test.ktype|Leaf","Number":1,"Label":"one"}]},
        {"Key":"k2","Component":[{"@type":"Test.ktype|Leaf","Number":2}]}]}]})";
    DataStorage::Load(String(json), DataConflictMode::Override);
    // Assigned from a temporary, so the test itself does not keep the first load's collection
    // alive.
    std::weak_ptr<DataCollection> firstLoad = DataStorage::GetCollection(String("Table_long_id"));
    auto row = DataStorage::GetDataObject(Value(DataStorage::GetObject<Leaf>(String("Table_long_id.k2"))));
    ASSERT_NE(row, nullptr);
    // This row is made apart from any file and then joins a collection that dies at the end of the
    // next block, leaving it with the identities it got there.
    auto handMade = std::make_shared<DataObject>(String("hand_made_row_with_a_long_key"));
    handMade->Add(MakeLeaf(3));
    {
        auto c = std::make_shared<DataCollection>(String("Hand_made_main_key"), String("Hand_made_table"));
        c->AddDataObject(handMade);
    }

    DataStorage::Load(String(json), DataConflictMode::Override);
    // The test still holds a row of the first load: sharing memory with its collection must not
    // keep the collection itself alive.
    EXPECT_TRUE(firstLoad.expired());
    auto again = DataStorage::GetDataObject(Value(DataStorage::GetObject<Leaf>(String("Table_long_id.k2"))));
    ASSERT_NE(again, nullptr);
    // The override put in a new row object under the same data id; the old one is a separate
    // object and stays as it was.
    EXPECT_NE(again, row);
    // Fetched by position through a collection pointer that is dropped at once, so after the Clear
    // below the row is all that is left of the second load.
    auto first = DataStorage::GetCollection(String("Table_long_id"))->GetDataObjectAt(0);
    DataStorage::Clear();
    EXPECT_EQ(NumberOf("Table_long_id.k2"), -1);

    // The identities and number each surviving row must still report.
    struct Case {
        std::shared_ptr<DataObject> row;
        const char* key;
        const char* assetKey;
        const char* dataId;
        int32_t number;
    };
    const Case cases[] = {
        {row, "k2", "Assets_long_main_key|k2", "Table_long_id.k2", 2},
        {again, "k2", "Assets_long_main_key|k2", "Table_long_id.k2", 2},
        {first, "first_row_with_a_long_key", "Assets_long_main_key|first_row_with_a_long_key",
         "Table_long_id.first_row_with_a_long_key", 1},
        {handMade, "hand_made_row_with_a_long_key", "Hand_made_main_key|hand_made_row_with_a_long_key",
         "Hand_made_table.hand_made_row_with_a_long_key", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_NE(c.row, nullptr);
        EXPECT_EQ(c.row->Collection(), nullptr);
        // A row joined to a collection is frozen, and losing the collection must not make it
        // changeable again.
        EXPECT_TRUE(c.row->IsFrozen());
        EXPECT_EQ(c.row->Key(), String(c.key));
        EXPECT_EQ(c.row->AssetKey(), String(c.assetKey));
        EXPECT_EQ(c.row->DataId(), String(c.dataId));
        ASSERT_EQ(c.row->Count(), 1);
        auto leaf = c.row->GetObject<Leaf>();
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(leaf->Number, c.number);
    }
    EXPECT_EQ(first->GetObject<Leaf>()->Label, String("one"));
}

// Row keys of every length up to a few dozen bytes, and keys that differ in
// one byte only, all find their own rows.
TEST_F(DataStorageTest, KeysOfEveryLengthFindTheirRows) {
    auto c = std::make_shared<DataCollection>(String("A"), String("T"));
    std::vector<std::string> keys;
    // Gives 160 keys: 40 lengths with four last bytes each. Length 3 gives "kk" followed by 'a',
    // 'b', a zero byte or 0xff, so keys of one length differ in the last byte alone.
    for (int length = 1; length <= 40; ++length)
        for (char last : {'a', 'b', '\0', '\xff'})
            keys.push_back(std::string(static_cast<std::size_t>(length - 1), 'k') + last);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto row = std::make_shared<DataObject>(String(keys[i]));
        row->Add(MakeLeaf(static_cast<int32_t>(i)));
        c->AddDataObject(row);
    }
    // In Throw mode, two keys wrongly taken for equal fail the load here instead of hiding one row
    // behind another.
    DataStorage::AddCollection(c, DataConflictMode::Throw);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        const auto expected = static_cast<int32_t>(i);
        EXPECT_EQ(c->GetDataObject(String(keys[i]))->Key(), String(keys[i]));
        // Texts, not C strings: some keys hold a zero byte.
        for (const std::string& id : {"A|" + keys[i], "T." + keys[i]}) {
            auto leaf = DataStorage::GetObject<Leaf>(String(id));
            ASSERT_NE(leaf, nullptr);
            EXPECT_EQ(leaf->Number, expected);
        }
    }
    // No stored key consists of the letter k alone, so this one, a byte longer than the longest,
    // must be absent.
    EXPECT_FALSE(c->ContainsKey(String(std::string(41, 'k'))));
    // The separator with an empty row key behind it is not a match for any row.
    EXPECT_EQ(NumberOf("A|"), -1);
}

TEST_F(DataStorageTest, CollectionIndexesFollowTheModeToo) {
    auto first = Collection("A", "T", {{"k", 1}});
    auto second = Collection("A", "T", {{"k", 2}});
    // The collections share both names as well as the row key. Under Ignore the name stays with
    // the first; under Override, below, it passes to the last.
    DataStorage::AddCollection(first, DataConflictMode::Ignore);
    DataStorage::AddCollection(second, DataConflictMode::Ignore);
    EXPECT_EQ(DataStorage::GetCollection(String("A")), first);
    DataStorage::Clear();
    auto third = Collection("A", "T", {{"k", 3}});
    DataStorage::AddCollection(Collection("A", "T", {{"k", 1}}), DataConflictMode::Override);
    DataStorage::AddCollection(third, DataConflictMode::Override);
    EXPECT_EQ(DataStorage::GetCollection(String("T")), third);
    try {
        // The table id is new, but the main key "A" is taken, and one clashing name is enough to
        // refuse the collection.
        DataStorage::AddCollection(Collection("A", "U", {{"k", 4}}), DataConflictMode::Throw);
        ADD_FAILURE();
    } catch (const ArgumentException&) {
    }
    // Failed at the collection's own key: none of its rows went in.
    EXPECT_EQ(NumberOf("A|k"), 3);
}

TEST_F(DataStorageTest, LoadingTheSameFileTwice) {
    DataStorage::Load(String(FixtureJson()), DataConflictMode::Override);
    auto before = DataStorage::GetObject<Leaf>(String("A|k1"));
    DataStorage::Load(String(FixtureJson()), DataConflictMode::Override);
    auto after = DataStorage::GetObject<Leaf>(String("A|k1"));
    EXPECT_NE(before, after);
    auto leaves = DataStorage::GetObjects<Leaf>();
    // Five leaves and not ten: the second load replaced the entries one for one.
    EXPECT_EQ(leaves.size(), 5u);
    // The replacement stands in the first place, where the old k1 was.
    EXPECT_EQ(leaves.front(), after);

    DataStorage::Load(String(FixtureJson()), DataConflictMode::Ignore);
    EXPECT_EQ(DataStorage::GetObject<Leaf>(String("A|k1")), after);

    try {
        DataStorage::Load(String(FixtureJson()), DataConflictMode::Throw);
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        // The message names the key that clashed. The fixture's first collection already fails by
        // its name, so the records from the earlier load stay.
        EXPECT_NE(e.Message().find("A"), std::string::npos);
    }
    EXPECT_EQ(DataStorage::GetObject<Leaf>(String("A|k1")), after);
}

TEST_F(DataStorageTest, ACollectionIsTakenInOnce) {
    auto c = Collection("A", nullptr, {{"k", 1}});
    DataLayer other;
    // Declared after the collection and so destroyed before it, while the collection still exists
    // to be released.
    other.AddCollection(c, DataConflictMode::Default);
    try {
        DataStorage::AddCollection(c, DataConflictMode::Default);
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Collection is in another data layer");
        EXPECT_EQ(e.ParamName(), "collection");
    }
    // The refused call must leave the collection with the layer that took it in first.
    EXPECT_EQ(c->Layer(), &other);
}

TEST_F(DataStorageTest, ACollectionOutlivingItsLayerIsReleased) {
    auto c = Collection("A", nullptr, {{"k", 1}});
    {
        DataLayer layer;
        layer.AddCollection(c, DataConflictMode::Default);
        EXPECT_EQ(c->Layer(), &layer);
    }
    // The layer's end resets the pointer back to it; otherwise it would dangle, and the collection
    // could not join another layer as it does next.
    EXPECT_EQ(c->Layer(), nullptr);
    DataStorage::AddCollection(c, DataConflictMode::Default);
    EXPECT_EQ(NumberOf("A|k"), 1);
}

TEST_F(DataStorageTest, PushedLayersOverrideAndPopBack) {
    DataStorage::AddCollection(Collection("A", nullptr, {{"both", 1}, {"base", 2}}), DataConflictMode::Default);
    auto top = std::make_shared<DataLayer>();
    top->AddCollection(Collection("A", nullptr, {{"both", 10}, {"top", 30}}), DataConflictMode::Default);
    // A layer is searched from the moment it is pushed; filling it beforehand does not make its
    // rows visible.
    EXPECT_EQ(NumberOf("A|top"), -1);

    DataStorage::PushDataLayer(top);
    EXPECT_TRUE(top->InStorage());
    EXPECT_EQ(DataStorage::CurrentLayer(), top);
    EXPECT_EQ(NumberOf("A|both"), 10);
    EXPECT_EQ(NumberOf("A|base"), 2);
    EXPECT_EQ(NumberOf("A|top"), 30);
    // The upper layer's leaves come first, then those of the layer below. Records with the same
    // key are not merged, so "A|both" appears as both 10 and 1.
    EXPECT_EQ(Numbers(DataStorage::GetObjects<Leaf>()), (std::vector<int32_t>{10, 30, 1, 2}));
    EXPECT_EQ(DataStorage::GetAssetKeys<Leaf>().size(), 4u);

    // A second layer over the first.
    auto upper = std::make_shared<DataLayer>();
    upper->AddCollection(Collection("A", nullptr, {{"top", 300}}), DataConflictMode::Default);
    DataStorage::PushDataLayer(upper);
    EXPECT_EQ(NumberOf("A|top"), 300);
    // The search goes down through the layers: the uppermost has no "both", the next one answers.
    EXPECT_EQ(NumberOf("A|both"), 10);
    EXPECT_EQ(DataStorage::PopDataLayer(), upper);
    EXPECT_FALSE(upper->InStorage());

    // The default layer counts as being in storage just like a pushed one, so neither can be
    // pushed a second time.
    for (const auto& layer : {DataStorage::DefaultLayer(), top}) {
        try {
            DataStorage::PushDataLayer(layer);
            ADD_FAILURE();
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.Message(), "Data layer is already in storage.");
            EXPECT_EQ(e.ParamName(), "dataLayer");
        }
    }
    try {
        DataStorage::PushDataLayer(nullptr);
        ADD_FAILURE();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "dataLayer");
    }

    EXPECT_EQ(DataStorage::PopDataLayer(), top);
    EXPECT_FALSE(top->InStorage());
    EXPECT_EQ(NumberOf("A|both"), 1);
    EXPECT_EQ(NumberOf("A|top"), -1);
    // With just the default layer left, popping gives null and the default layer stays.
    EXPECT_EQ(DataStorage::PopDataLayer(), nullptr);
    EXPECT_EQ(DataStorage::CurrentLayer(), DataStorage::DefaultLayer());
    EXPECT_TRUE(DataStorage::DefaultLayer()->InStorage());

    // A popped layer can be pushed again, with its data.
    DataStorage::PushDataLayer(top);
    EXPECT_EQ(NumberOf("A|both"), 10);
}

TEST_F(DataStorageTest, SequencesAreCopies) {
    DataStorage::AddCollection(Collection("A", nullptr, {{"a", 1}}), DataConflictMode::Default);
    auto leaves = DataStorage::GetObjects<Leaf>();
    auto keys = DataStorage::GetAssetKeys<Leaf>();
    DataStorage::AddCollection(Collection("B", nullptr, {{"b", 2}}), DataConflictMode::Default);
    // Clearing the layer as well as adding to it must leave the lists taken above unchanged.
    DataStorage::CurrentLayer()->Clear();
    EXPECT_EQ(Numbers(leaves), std::vector<int32_t>{1});
    EXPECT_EQ(keys, std::vector<String>{String("A|a")});
}

TEST_F(DataStorageTest, ClearReleasesEverything) {
    auto first = Collection("A", "T", {{"k", 1}});
    DataStorage::AddCollection(first, DataConflictMode::Default);
    auto pushed = std::make_shared<DataLayer>();
    auto second = Collection(nullptr, "U", {{"p", 2}});
    pushed->AddCollection(second, DataConflictMode::Default);
    DataStorage::PushDataLayer(pushed);
    // Taking in a collection also registers its main key with ObjectType, outside the layer, so
    // clearing has to undo that as well.
    EXPECT_TRUE(ObjectType::ContainsAssetImplement(String("A"), &DataCollection::StaticClass()));
    // Kept past the clear so that the way back from a live record can be tried: the record
    // survives, its tie to a row must not.
    auto record = DataStorage::GetObject<Leaf>(String("A|k"));

    DataStorage::Clear();
    EXPECT_EQ(DataStorage::CurrentLayer(), DataStorage::DefaultLayer());
    EXPECT_FALSE(pushed->InStorage());
    EXPECT_FALSE(ObjectType::ContainsAssetImplement(String("A"), &DataCollection::StaticClass()));
    EXPECT_EQ(DataStorage::GetCollection(String("T")), nullptr);
    EXPECT_EQ(DataStorage::GetCollection(String("A")), nullptr);
    // The pushed layer is emptied too, not merely taken off the storage; the test still holds it
    // and asks it directly.
    EXPECT_EQ(pushed->GetCollection(String("U")), nullptr);
    EXPECT_EQ(NumberOf("A|k"), -1);
    EXPECT_EQ(NumberOf("T.k"), -1);
    EXPECT_EQ(DataStorage::GetDataObject(Value(record)), nullptr);
    EXPECT_TRUE(DataStorage::GetObjects<Leaf>().empty());
    EXPECT_TRUE(DataStorage::GetDataIds<Leaf>().empty());
    // Resetting the owner is what lets the same collections be added again at the end.
    EXPECT_EQ(first->Layer(), nullptr);
    EXPECT_EQ(second->Layer(), nullptr);

    // Released collections can be taken in again.
    DataStorage::AddCollection(first, DataConflictMode::Default);
    DataStorage::AddCollection(second, DataConflictMode::Default);
    EXPECT_EQ(NumberOf("A|k"), 1);
    EXPECT_EQ(NumberOf("U.p"), 2);
}

TEST_F(DataStorageTest, ResolversBuildObjectsFromRawText) {
    int calls = 0;
    DataStorage::RegisterRawDataResolver<Script>(
        [&](const String& idOrKey, const std::shared_ptr<RawStringData>& data) -> std::shared_ptr<Script> {
            ++calls;
            // Null means this entry yields nothing, and the search goes on to the next raw entry.
            if (data->Data.IsNullOrEmpty()) return nullptr;
            auto s = std::make_shared<Script>();
            s->Key = idOrKey;
            s->Source = data->Data;
            return s;
        });
    EXPECT_TRUE(DataStorage::ContainsRawDataResolver(&Script::StaticClass()));
    EXPECT_FALSE(DataStorage::ContainsRawDataResolver(&Leaf::StaticClass()));
    DataStorage::Load(String(FixtureJson()), DataConflictMode::Override);

    // The first raw entry that yields an object wins; a new one every time.
    auto a = DataStorage::GetObject<Script>(String("Scripts"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Source, String("return 2"));
    EXPECT_EQ(a->Key, String("Scripts"));
    // The first entry is empty and gives null, the second gives "return 2", and the third is not
    // tried: two calls.
    EXPECT_EQ(calls, 2);
    auto b = DataStorage::GetObject<Script>(String("Scripts"));
    // Results are not kept: the second lookup runs the resolver again and gets another object.
    EXPECT_NE(a, b);
    EXPECT_EQ(DataStorage::GetObject<Script>(String("Nope")), nullptr);
    // The collection exists but has no raw entries, so there is nothing to resolve.
    EXPECT_EQ(DataStorage::GetObject<Script>(String("B")), nullptr);
    // Records of other classes never go through it.
    EXPECT_EQ(DataStorage::GetObject<Leaf>(String("Scripts")), nullptr);

    auto made = DataStorage::CreateObjectFromRawData<Script>(String("x"),
                                                             std::make_shared<RawStringData>(String("n"), String("s")));
    EXPECT_EQ(made->Source, String("s"));
    // No resolver is registered for this class at this point, which gives null and not an error.
    EXPECT_EQ(DataStorage::CreateObjectFromRawData<Leaf>(String("x"), std::make_shared<RawStringData>()), nullptr);
    try {
        DataStorage::CreateObjectFromRawData(String("x"), nullptr, &Script::StaticClass());
        ADD_FAILURE();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "data");
    }

    // One resolver per class: a second one for the same class is refused instead of replacing the
    // first.
    EXPECT_THROW(DataStorage::RegisterRawDataResolver<Script>(
                     [](const String&, const std::shared_ptr<RawStringData>&) { return std::make_shared<Script>(); }),
                 ArgumentException);
    try {
        // An empty function object is refused when registered, not later when it would be called.
        DataStorage::RegisterRawDataResolver<Leaf>(RawStringDataResolve<Leaf>());
        ADD_FAILURE();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "creation");
    }

    // Resolvers survive clearing.
    DataStorage::Clear();
    EXPECT_TRUE(DataStorage::ContainsRawDataResolver(&Script::StaticClass()));
}

TEST_F(DataStorageTest, ARecordUnderTheKeyComesBeforeTheResolver) {
    DataStorage::RegisterRawDataResolver<Leaf>(
        [](const String&, const std::shared_ptr<RawStringData>&) { return MakeLeaf(77); });
    DataStorage::Load(String(FixtureJson()), DataConflictMode::Override);
    EXPECT_EQ(NumberOf("A|k1"), 1);
    // No Leaf is filed under this key, so the lookup falls back on the collection's raw entries
    // and the resolver.
    EXPECT_EQ(NumberOf("Scripts"), 77);
}

TEST_F(DataStorageTest, TheLayerLockIsReentrantForResolvers) {
    // A resolver that looks into the storage while the layer holds its lock.
    DataStorage::RegisterRawDataResolver<Script>([](const String& idOrKey, const std::shared_ptr<RawStringData>& data) {
        auto s = std::make_shared<Script>();
        // The key looked up reaches the resolver unchanged, and here it also names the collection
        // holding the raw data. This call and the one below take the layer's lock again on the
        // same thread; a plain mutex would block here.
        s->Key = DataStorage::GetCollection(idOrKey)->TableId();
        s->Source = data->Data;
        return DataStorage::GetObject<Leaf>(String("A|k1")) ? s : nullptr;
    });
    DataStorage::Load(String(FixtureJson()), DataConflictMode::Override);
    auto s = DataStorage::GetObject<Script>(String("Scripts"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Key, String("Scripts"));
}

TEST_F(DataStorageTest, ReadersOnOtherThreadsSeeWholeCollections) {
    // The seed is in before the reader starts, so the key list cannot be empty and the number of
    // leaves stays odd: 1, 3, 5 up to 401.
    DataStorage::AddCollection(Collection("Seed", nullptr, {{"s", 0}}), DataConflictMode::Default);
    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::thread reader([&] {
        // The reader takes leaves and keys in two separate calls, and a collection may arrive
        // between them, so each list is checked alone and their sizes are not compared.
        while (!done.load()) {
            auto leaves = DataStorage::CurrentLayer()->GetObjects<Leaf>();
            auto keys = DataStorage::CurrentLayer()->GetAssetKeys<Leaf>();
            // Each collection holds two rows, so whole collections give an odd count with the seed.
            if (leaves.size() % 2 == 0) ++bad;
            if (keys.empty()) ++bad;
        }
    });
    for (int i = 0; i < 200; ++i) {
        std::string name = "C" + std::to_string(i);
        // Every name is new, so no row overrides another: 200 collections of two rows plus the
        // seed make 401.
        DataStorage::AddCollection(Collection(name.c_str(), nullptr, {{"a", i}, {"b", i}}), DataConflictMode::Default);
    }
    // Ends the reader's loop; joining before the count is read ensures that its last checks are
    // included.
    done = true;
    reader.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(DataStorage::GetObjects<Leaf>().size(), 401u);
}

TEST_F(DataStorageTest, SampleDataAndTypeDescriptions) {
    DataExtensions::LoadFromFile(String(VARNIK_SOURCE_DIR "/content/sample/data.json"), false,
                                 DataConflictMode::Override);
    EXPECT_TRUE(Log->Errors().empty());
    auto timeout = DataStorage::GetObject<ErrorResult>(String("Errors.TimeOut"));
    ASSERT_TRUE(timeout);
    EXPECT_EQ(timeout->StatusCode, String("TimeOut"));
    // The asset key and the data id must lead to the very same object, not to two equal ones.
    EXPECT_EQ(DataStorage::GetObject<ErrorResult>(String("Framework|TimeOut")), timeout);
    EXPECT_EQ(DataStorage::GetCollection(String("Errors"))->Count(), 3);
    EXPECT_EQ(DataStorage::GetObjects<ErrorResult>().front(), timeout);

    auto info = ObjectType::GetTypeInfo(String("ErrorResult"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Description(), "The reply of a failed request.");
    auto descriptor = info->Descriptor();
    ASSERT_TRUE(descriptor);
    ASSERT_EQ(descriptor->Fields.size(), 3u);
    EXPECT_EQ(descriptor->Fields[2]->Name, String("Location"));
    EXPECT_TRUE(ObjectType::GetTypeInfo(String("EmptyResult"))->Descriptor()->Fields.empty());
    // Looked up anew: gone with the data.
    DataStorage::Clear();
    // The type info obtained before the clear is still usable, but its descriptor and description
    // come from the loaded data at each call, so they are now null and empty.
    EXPECT_EQ(info->Descriptor(), nullptr);
    EXPECT_EQ(info->Description(), "");
}

}  // namespace
