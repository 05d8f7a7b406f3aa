// Data files are read by position, one component's tree at a time; the
// outcome must be exactly what the JSON reader over the whole tree gives.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/data/DataLayer.h"
#include "framework/core/tests/data_test_support.h"
#include "framework/core/types/ObjectType.h"

using namespace Tessil;
using namespace TessilTest;

namespace {

// What a load leaves: each row's keys, raw text and records, in order, and
// the error raised (its type name), if any.
struct Outcome {
    std::vector<std::string> Lines;
    // Stays empty when nothing is thrown, so two loads that both succeed compare equal here.
    std::string Error;
    std::size_t LoggedErrors = 0;
};

// Null is written without quotes, so it differs from an empty text (two quotes) and from a text
// that spells <null> (quoted).
std::string Text(const String& s) { return s.IsNull() ? "<null>" : "'" + s.str() + "'"; }

void Describe(const DataCollection& c, std::vector<std::string>& lines) {
    lines.push_back("collection " + Text(c.AssetMainKey()) + " " + Text(c.TableId()));
    for (const auto& raw : c.RawDatas()) lines.push_back("  raw " + Text(raw->Name) + " " + Text(raw->Data));
    for (const auto& row : c.DataObjects()) {
        lines.push_back("  row " + Text(row->Key()));
        for (const auto& part : row->Components()) {
            std::string line = "    " + part.ComponentType->Name();
            // Records of other classes are compared by type name and position alone; a Leaf adds
            // its number and label.
            if (auto leaf = std::dynamic_pointer_cast<Leaf>(part.ComponentObject))
                line += " " + std::to_string(leaf->Number) + " " + Text(leaf->Label);
            lines.push_back(line);
        }
    }
}

// The callback writes straight into the outcome, so lines pushed before a throw are kept, and a
// partial result counts in the comparison.
template <class F>
Outcome Observe(LogDevice& log, F&& load) {
    Outcome o;
    // The log is shared by both loads of a test, so the count is a difference: errors logged by
    // the first load do not count for the second.
    const std::size_t before = log.Errors().size();
    try {
        load(o.Lines);
    } catch (const std::exception& e) {
        // Caught by reference, so typeid gives the thrown class and not std::exception. The
        // message is not compared here.
        o.Error = typeid(e).name();
    }
    o.LoggedErrors = log.Errors().size() - before;
    return o;
}

// A layer that remembers the collections it takes in.
class RecordingLayer {
public:
    void Load(const String& json) {
        DataLayer layer;
        layer.Load(json, DataConflictMode::Override);
        Keep(layer);
    }
    void Load(IDataReader* reader) {
        DataLayer layer;
        layer.Load(reader, DataConflictMode::Override);
        Keep(layer);
    }
    std::vector<std::string> Lines;

private:
    // The layer dies when Load returns, so what it holds is turned into text first. A load that
    // throws does not reach this step and leaves Lines empty.
    void Keep(DataLayer& layer) {
        for (const auto& leaf : layer.GetObjects<Leaf>())
            Lines.push_back("leaf " + std::to_string(leaf->Number) + " " + Text(layer.GetAssetKey(Value(leaf))) + " " +
                            Text(layer.GetDataId(Value(leaf))));
    }
};

class DataJsonTest : public DataTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DataJsonTest, AFileLoadsAsTheTreeReaderReadsIt) {
    const String json(GetParam());
    Outcome streamed = Observe(*Log, [&](std::vector<std::string>& lines) {
        RecordingLayer layer;
        layer.Load(json);
        lines = layer.Lines;
    });
    Outcome tree = Observe(*Log, [&](std::vector<std::string>& lines) {
        RecordingLayer layer;
        // The reader is a temporary that lives until the end of this statement, so the raw pointer
        // stays valid for the whole load.
        layer.Load(JsonDataReader::Create(json.view()).get());
        lines = layer.Lines;
    });
    EXPECT_EQ(streamed.Lines, tree.Lines);
    EXPECT_EQ(streamed.Error, tree.Error);
    EXPECT_EQ(streamed.LoggedErrors, tree.LoggedErrors);
}

TEST_P(DataJsonTest, ACollectionLoadsAsTheTreeReaderReadsIt) {
    // Each collection of the file on its own, and the whole file as one.
    std::vector<std::string> texts{GetParam()};
    // Text that does not parse throws here, and the list keeps just the whole text, which both
    // readers must then refuse in the same way.
    try {
        JsonValue doc = JsonDataReader::Parse(GetParam());
        if (doc.is_object() && doc.contains("DataCollection") && doc["DataCollection"].is_array())
            for (const auto& c : doc["DataCollection"]) texts.push_back(c.dump());
    } catch (const FormatException&) {
    }
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        Outcome streamed =
            Observe(*Log, [&](std::vector<std::string>& lines) { Describe(*DataCollection::LoadJson(String(text)), lines); });
        Outcome tree = Observe(*Log, [&](std::vector<std::string>& lines) {
            Describe(*DataCollection::LoadReader(JsonDataReader::Create(text).get()), lines);
        });
        EXPECT_EQ(streamed.Lines, tree.Lines);
        EXPECT_EQ(streamed.Error, tree.Error);
        EXPECT_EQ(streamed.LoggedErrors, tree.LoggedErrors);
    }
}

const char* const Files[] = {
    FixtureJson(),
    // A name given twice: the last value counts.
    R"({"DataCollection":[{"AssetKey":"A","Data":[{"Key":"k1","Component":[{"@type":"Test.ktype|Leaf","Number":1}]}]}],
        "DataCollection":[{"AssetKey":"B","AssetKey":"C","TableId":"T","Data":[
          {"Key":"k","Key":"k2","RawData":"a","RawData":"b","Component":[{"@type":"Test.ktype|Leaf","Number":2}],
           "Component":[{"@type":"Test.ktype|Leaf","Number":22}]}],
          "Data":[{"Key":"k3","Component":[{"@type":"Test.ktype|Leaf","Number":3}]}]}]})",
    // Escaped names and texts holding brackets, quotes and backslashes.
    R"({"D\u0061taCollection":[{"Asset\u004bey":"E\"]}","Data":[
        {"K\u0065y":"k\"1","Component":[{"@type":"Test.ktype|Leaf","Label":"a]b}c\\\"[{","Number":4}]},
        {"Key\u0041":"not a key","Component":[{"@type":"Test.ktype|Leaf","Number":40}]}]}]})",
    // Space everywhere, and keys that are not texts.
    " \r\n\t{ \"DataCollection\" :\n [ { \"AssetKey\" : 12 , \"TableId\" : true , \"Data\" : [ { \"Key\" : 3.5 ,"
    " \"RawData\" : null , \"Component\" : [ { \"@type\" : \"Test.ktype|Leaf\" , \"Number\" : 5 } ] } ] } ] } \n",
    // Elements of the wrong kind.
    R"({"DataCollection":[1,"x",null,[],{},{"Data":[7,[],{"Key":"k","Component":"no list"},
        {"Key":"k4","Component":[1,null,[{"@type":"Test.ktype|Leaf"}],{"@type":"Test.ktype|Leaf","Number":6}]}]}]})",
    R"({"DataCollection":[{"AssetKey":{"a":[1,2]},"TableId":[3],"Data":{"Key":"k"}}]})",
    R"({"DataCollection":{"AssetKey":"A"}})",
    R"({"Other":[{"AssetKey":"A"}],"DataCollection":[]})",
    "{}",
    "[1,2]",
    "\"text\"",
    "17",
    // Malformed text loads nothing.
    R"({"DataCollection":[{"AssetKey":"A","Data":[]}])",
    R"({"DataCollection":[]} trailing)",
    "",
    R"({"DataCollection":[{"AssetKey":"A"},]})",
};

// With no name generator given, gtest numbers the cases by their place in the array, so an entry
// put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Files, DataJsonTest, ::testing::ValuesIn(Files));

TEST_F(DataTest, NestingDeeperThanTheReaderAllowsIsRefusedBeforeAnythingLoads) {
    // Six levels are open before the loop: three objects and three arrays. The MaxDepth further
    // brackets therefore pass the limit by six, and the text is otherwise balanced, so depth is
    // what gets it refused.
    std::string deep = R"({"DataCollection":[{"AssetKey":"A","Data":[{"Key":"k","Component":[)";
    for (int i = 0; i < JsonDataReader::MaxDepth; ++i) deep += "[";
    for (int i = 0; i < JsonDataReader::MaxDepth; ++i) deep += "]";
    deep += "]}]}]}";
    DataLayer layer;
    EXPECT_THROW(layer.Load(String(deep), DataConflictMode::Override), FormatException);
    // The asset key stands before the deep part of the text, so a reader that entered collections
    // as it met them would leave "A" behind.
    EXPECT_FALSE(layer.GetCollection(String("A")));
}

}  // namespace
