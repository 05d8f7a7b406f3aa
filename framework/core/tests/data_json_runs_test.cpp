// Long row lists are parsed in runs of rows, cut where an element ends; a row
// longer than a run is read in pieces. Wherever the cuts fall (texts holding
// brackets, commas, quotes and escapes across block edges, elements that are
// no rows, rows of every size), the load must be what the JSON reader over
// the library's whole tree gives, and only malformed text goes the checked way.
#include <gtest/gtest.h>

#include <cctype>
#include <exception>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/data/DataJsonText.h"
#include "framework/core/data/DataLayer.h"
#include "framework/core/tests/data_load_compare.h"
#include "framework/core/tests/data_test_support.h"
#include "framework/core/types/ObjectType.h"

using namespace Tessil;
using namespace TessilTest;

namespace {

void DescribeLayer(const DataLayer& layer, std::vector<std::string>& lines) {
    for (const auto& key : layer.GetAssetKeys<Leaf>()) {
        JsonDataWriter w;
        ObjectType::WriteObject(w, layer.GetObject(key, &ClassOf<Leaf>()));
        lines.push_back("leaf " + QuotedText(key) + " " + w.ToString(false).str());
    }
    for (const auto& id : layer.GetDataIds<Leaf>()) lines.push_back("leaf by id " + QuotedText(id));
    for (const auto& name : {"A", "T"}) {
        if (auto c = layer.GetCollection(String(name))) {
            for (const auto& raw : c->RawDatas()) lines.push_back("raw " + QuotedText(raw->Name) + " " + QuotedText(raw->Data));
        }
    }
}

// Row i: a Leaf whose label holds what a cut must not fall inside, shifted
// one byte further along each row.
std::string Row(int i) {
    const std::string label = std::string(static_cast<std::size_t>(i % 67), 'x') + R"(,]}\"[{\\,)";
    return R"({"Key":"k)" + std::to_string(i) + R"(","RawData":"r,])" + std::to_string(i) +
           R"(","Component":[{"@type":"Test.ktype|Leaf","Number":)" + std::to_string(i) + R"(,"Label":")" + label +
           R"("}]})";
}
// Row i of a second kind: runs of backslashes of every length before quotes
// and brackets (odd before an escaped quote, even before the closing one)
// and hexadecimal escapes, shifted one byte further along each row.
std::string EscapeRow(int i) {
    const auto slashes = [](int n) { return std::string(static_cast<std::size_t>(n), '\\'); };
    const std::string label = std::string(static_cast<std::size_t>(i % 67), 'x') + slashes(2 * (i % 6)) + R"(\"],{)" +
                              slashes(2 * (i % 7) + 1) + R"("\u4e2d\u00e9}\" ,)" + slashes(2 * (i % 5) + 2);
    return R"({"Key":"e)" + std::to_string(i) + R"(","Component":[{"@type":"Test.ktype|Leaf","Number":)" +
           std::to_string(i) + R"(,"Label":")" + label + R"("}]})";
}
std::string Rows(int from, int count, const std::string& separator = ",") {
    std::string rows;
    for (int i = from; i < from + count; ++i) rows += (i > from ? separator : "") + Row(i);
    return rows;
}
std::string File(const std::string& rows) {
    return R"({"DataCollection":[{"AssetKey":"A","TableId":"T","Data":[)" + rows + "]}]}";
}
// A row with a label of `length` bytes: longer than a run when large.
std::string LongRow(int i, std::size_t length) {
    return R"({"Key":"long)" + std::to_string(i) + R"(","Component":[{"@type":"Test.ktype|Leaf","Number":)" +
           std::to_string(i) + R"(,"Label":")" + std::string(length, 'y') + R"("}]})";
}

struct Case {
    const char* Name;
    std::string Json;
    bool Runs;  // read without the checked way
};

std::vector<Case> Cases() {
    std::string scalars;
    for (int i = 0; i < 3000; ++i) scalars += std::to_string(i) + R"(,"s,]}",[],{},null,)";
    std::string wide;
    for (int i = 0; i < 400; ++i) wide += Row(i) + ",\n    \t  ";
    return {
        {"rows over many runs", File(Rows(0, 1500)), true},
        {"rows over many runs with blanks between them", File(Rows(0, 1500, " ,\n\r\t ")), true},
        {"rows of backslash runs and escapes over many runs",
         File([] {
             std::string rows;
             for (int i = 0; i < 1500; ++i) rows += (i > 0 ? "," : "") + EscapeRow(i);
             return rows;
         }()),
         true},
        {"a row longer than a run among short ones",
         File(Rows(0, 200) + "," + LongRow(1, 40 * 1024) + "," + Rows(200, 200) + "," + LongRow(2, 70 * 1024)), true},
        {"only rows longer than a run", File(LongRow(1, 33 * 1024) + "," + LongRow(2, 33 * 1024)), true},
        {"elements that are no rows among them", File(scalars + Rows(0, 300)), true},
        {"blanks after the last row", File(wide + Row(400) + std::string(5000, ' ')), true},
        {"a key given twice and a list given twice in a long list",
         File(Rows(0, 400) + R"(,{"Key":"a","Component":[{"@type":"Test.ktype|Leaf","Number":1}],"Key":"b",)"
                             R"("Component":[{"@type":"Test.ktype|Leaf","Number":2}]})" + "," + Rows(400, 400)),
         true},
        {"row errors in a long list", File(Rows(0, 300) + R"(,{"Key":"bad","Component":[{"@type":"Test.ktype|Leaf","Number":"x"}]},)" +
                                           Rows(300, 300) + "," + Row(5)),
         true},
        // The checked way.
        {"a trailing comma after many rows", File(Rows(0, 600) + ","), false},
        {"a missing comma deep in a long list", File(Rows(0, 300) + Rows(300, 300)), false},
        {"a malformed row in a long list", File(Rows(0, 300) + R"(,{"Key":"k",})" + "," + Rows(300, 300)), false},
        {"an unclosed long list", R"({"DataCollection":[{"AssetKey":"A","Data":[)" + Rows(0, 600), false},
    };
}

class DataJsonRunsTest : public DataTest, public ::testing::WithParamInterface<Case> {};

TEST_P(DataJsonRunsTest, LoadsWhatTheTreeReaderLoads) {
    const Case& c = GetParam();
    const FastLoad runs = ExpectLayerLoadsAsTheTree(*Log, c.Json, DescribeLayer);
    EXPECT_EQ(runs.CheckedLoads, c.Runs ? 0u : 1u);
    if (c.Runs) {
        EXPECT_FALSE(runs.Outcome.Lines.empty());
    }
}

TEST_P(DataJsonRunsTest, TheCollectionAloneLoadsWhatTheTreeReaderLoads) {
    const Case& c = GetParam();
    // From the collection's opening brace to its closing one (a malformed
    // text stays malformed, cut anywhere).
    const std::size_t begin = c.Json.find(R"({"AssetKey")");
    const std::size_t end = c.Json.rfind("]}");
    const std::string text = c.Json.substr(begin, end == std::string::npos || end < begin ? std::string::npos : end - begin);
    ExpectCollectionLoadsAsTheTree(*Log, text);
}

INSTANTIATE_TEST_SUITE_P(Files, DataJsonRunsTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return CaseTestName(info.param.Name); });

}  // namespace
