// Long row lists are parsed in runs of rows, cut where an element ends; a row
// longer than a run is read in pieces. Wherever the cuts fall (texts holding
// brackets, commas, quotes and escapes across block edges, elements that are
// no rows, rows of every size), the load must be what the JSON reader over
// the library's whole tree gives, and only malformed text goes the checked way.
// Each case is read with the block scan in the form this processor runs and
// in the SSE2 form, which processors without AVX2 run.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/data/DataJsonPieces.h"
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

// The text laid out on lines by the JSON library, `indent` (tabs or spaces)
// a level, its line ends `lineEnd`.
std::string Pretty(const std::string& json, char indent = ' ', const std::string& lineEnd = "\n") {
    const std::string lines = JsonValue::parse(json).dump(indent == '\t' ? 1 : 2, indent);
    std::string out;
    for (const char ch : lines) out += ch == '\n' ? lineEnd : std::string(1, ch);
    return out;
}
// A laid-out file whose first collection's rows are `rows`, each a block of
// lines as given: that row list's own lines begin with six spaces, its rows'
// with eight. A second collection of rows laid out alike follows.
std::string PrettyRow(const std::string& key, int number) {
    return "{\n          \"Key\": \"" + key + "\",\n          \"Component\": [\n            {\"@type\": \"Test.ktype|Leaf\", \"Number\": " +
           std::to_string(number) + "}\n          ]\n        }";
}
std::string LaidOut(const std::vector<std::string>& rows, const std::string& close = "\n      ]") {
    std::string data;
    for (std::size_t i = 0; i < rows.size(); ++i) data += (i ? ",\n        " : "\n        ") + rows[i];
    std::string second;
    for (int i = 0; i < 300; ++i) second += (i ? ",\n        " : "\n        ") + PrettyRow("b" + std::to_string(i), i);
    const auto collection = [](const std::string& key, const std::string& list) {
        return "    {\n      \"AssetKey\": \"" + key + "\",\n      \"TableId\": \"T" + key + "\",\n      \"Data\": [" + list;
    };
    return "{\n  \"DataCollection\": [\n" + collection("A", data) + close + "\n    },\n" + collection("B", second) +
           "\n      ]\n    }\n  ]\n}\n";
}
// A file's first rows list: where it opens, its first row, and what its lines show.
struct RowsList {
    std::size_t Open;
    std::size_t First;
    Detail::PieceText::Layout Layout;
};
RowsList RowsListOf(const Detail::PieceText& text, const std::string& file) {
    const std::size_t open = file.find('[', file.find(R"("Data")"));
    const std::size_t first = text.SkipSpace(open + 1);
    return {open, first, text.LayoutOf(open, first)};
}
std::string CompactRow(int i) {
    return R"({"Key":"c)" + std::to_string(i) + R"(","Component":[{"@type":"Test.ktype|Leaf","Number":)" + std::to_string(i) +
           "}]}";
}
std::vector<std::string> PrettyRows(int count) {
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i) rows.push_back(PrettyRow("p" + std::to_string(i), i));
    return rows;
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
        // Large enough that a list's first run is longer than the others.
        {"a large file", File(Rows(0, 16000)), true},
        {"a large pretty-printed file", Pretty(File(Rows(0, 9000))), true},
        // Laid out on lines, as written files are: the lines show where runs
        // end, and where they mislead, the scan finds the ends.
        {"a pretty-printed file", Pretty(File(Rows(0, 1500))), true},
        {"a pretty-printed file of backslash runs and escapes",
         Pretty(File([] {
             std::string rows;
             for (int i = 0; i < 600; ++i) rows += (i > 0 ? "," : "") + EscapeRow(i);
             return rows;
         }())),
         true},
        {"a pretty-printed file indented with tabs and ending lines with CR LF", Pretty(File(Rows(0, 1500)), '\t', "\r\n"), true},
        {"a pretty-printed short list", Pretty(File(Rows(0, 40))), true},
        {"a pretty-printed file with rows longer than a run",
         Pretty(File(Rows(0, 200) + "," + LongRow(1, 40 * 1024) + "," + Rows(200, 200))), true},
        {"a laid-out file", LaidOut(PrettyRows(900)), true},
        {"a list whose row closes a component list on a line of the list's own indentation",
         LaidOut([] {
             std::vector<std::string> rows = PrettyRows(900);
             rows[600] = R"({"Key":"m","Component":[{"@type":"Test.ktype|Leaf","Number":1})" "\n      ]}";
             return rows;
         }()),
         true},
        {"a list whose rows end components on lines of the rows' own indentation",
         LaidOut([] {
             std::vector<std::string> rows = PrettyRows(900);
             for (int i = 450; i < 900; ++i)
                 rows[static_cast<std::size_t>(i)] = R"({"Key":"m)" + std::to_string(i) +
                                                     R"(","Component":[{"@type":"Test.ktype|Leaf","Number":2)" "\n        }" +
                                                     R"(,{"@type":"Test.ktype|Leaf","Number":3}]})";
             return rows;
         }()),
         true},
        {"a laid-out list closed on its last row's line", LaidOut(PrettyRows(900), "]"), true},
        {"a laid-out list of rows on one line each", LaidOut([] {
             std::vector<std::string> rows;
             for (int i = 0; i < 900; ++i) rows.push_back(CompactRow(i));
             return rows;
         }()),
         true},
        // The checked way.
        {"a trailing comma after many rows", File(Rows(0, 600) + ","), false},
        {"a missing comma deep in a long list", File(Rows(0, 300) + Rows(300, 300)), false},
        {"a malformed row in a long list", File(Rows(0, 300) + R"(,{"Key":"k",})" + "," + Rows(300, 300)), false},
        {"an unclosed long list", R"({"DataCollection":[{"AssetKey":"A","Data":[)" + Rows(0, 600), false},
    };
}

// The block scan in its SSE2 form while in scope.
class NarrowScan {
public:
    NarrowScan() { Detail::UseNarrowScan(true); }
    ~NarrowScan() { Detail::UseNarrowScan(false); }
    NarrowScan(const NarrowScan&) = delete;
    NarrowScan& operator=(const NarrowScan&) = delete;
};

class DataJsonRunsTest : public DataTest, public ::testing::WithParamInterface<Case> {};

TEST_P(DataJsonRunsTest, LoadsWhatTheTreeReaderLoads) {
    const Case& c = GetParam();
    const FastLoad runs = ExpectLayerLoadsAsTheTree(*Log, c.Json, DescribeLayer);
    EXPECT_EQ(runs.CheckedLoads, c.Runs ? 0u : 1u);
    if (c.Runs) {
        EXPECT_FALSE(runs.Outcome.Lines.empty());
    }
    const NarrowScan narrow;
    const FastLoad narrowRuns = ExpectLayerLoadsAsTheTree(*Log, c.Json, DescribeLayer);
    EXPECT_EQ(narrowRuns.CheckedLoads, runs.CheckedLoads);
    ExpectSameLoad(narrowRuns.Outcome, runs.Outcome);
}

TEST_P(DataJsonRunsTest, TheCollectionAloneLoadsWhatTheTreeReaderLoads) {
    const Case& c = GetParam();
    // From the collection's opening brace to its closing one (a malformed
    // text stays malformed, cut anywhere). On lines, the closing brace
    // begins a line as the opening one's line begins.
    std::size_t begin = c.Json.find(R"({"AssetKey")");
    std::size_t end = c.Json.rfind("]}");
    if (begin == std::string::npos) {
        begin = c.Json.rfind('{', c.Json.find(R"("AssetKey")"));
        const std::size_t line = c.Json.rfind('\n', begin) + 1;
        end = c.Json.find("\n" + c.Json.substr(line, begin - line) + "}", begin);
        ASSERT_NE(end, std::string::npos);
        end = c.Json.find('}', end) + 1;
    }
    const std::string text = c.Json.substr(begin, end == std::string::npos || end < begin ? std::string::npos : end - begin);
    ExpectCollectionLoadsAsTheTree(*Log, text);
    const NarrowScan narrow;
    ExpectCollectionLoadsAsTheTree(*Log, text);
}

// Both forms of the scan find the same run from any position, with any
// budget, up to the text's end, with padding after it or none.
TEST_P(DataJsonRunsTest, BothScanFormsFindTheSameRuns) {
    const Case& c = GetParam();
    std::string padded = c.Json;
    padded.append(Detail::JsonTextPadding, '\0');
    const std::string_view json(padded.data(), c.Json.size());
    const std::size_t n = json.size();
    std::vector<std::size_t> starts;
    for (std::size_t p = 0; p < std::min<std::size_t>(n, 700); ++p) starts.push_back(p);
    for (std::size_t p = 700; p < n; p += 4099) starts.push_back(p);
    for (std::size_t p = n > 300 ? n - 300 : 0; p <= n; ++p) starts.push_back(p);
    for (const bool withPadding : {false, true}) {
        const Detail::PieceText text(json, withPadding);
        for (const std::size_t p : starts) {
            for (const std::size_t budget : {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{64},
                                             std::size_t{65}, std::size_t{200}, std::size_t{5000}}) {
                const Detail::PieceText::Run wide = text.ElementsWithin(p, budget);
                Detail::PieceText::Run narrowRun;
                {
                    const NarrowScan narrow;
                    narrowRun = text.ElementsWithin(p, budget);
                }
                ASSERT_EQ(narrowRun.End, wide.End) << "from " << p << " within " << budget << (withPadding ? " padded" : "");
                ASSERT_EQ(narrowRun.Closed, wide.Closed) << "from " << p << " within " << budget;
            }
        }
    }
}

// On a file laid out on lines, the lines alone show the runs the scan finds.
TEST(DataJsonLayoutTest, TheLinesShowTheRunsTheScanFinds) {
    const std::string files[] = {Pretty(File(Rows(0, 1500))), Pretty(File(Rows(0, 1500)), '\t', "\r\n"),
                                 LaidOut(PrettyRows(900))};
    for (const std::string& file : files) {
        const Detail::PieceText text(file, false);
        const auto [list, first, layout] = RowsListOf(text, file);
        ASSERT_TRUE(layout.Known);
        for (const std::size_t budget : {std::size_t{2000}, std::size_t{32 * 1024}}) {
            int runs = 0;
            for (std::size_t e = first;; ++runs) {
                const Detail::PieceText::Run scan = text.ElementsWithin(e, budget);
                const Detail::PieceText::Run lines = text.LaidOutElementsWithin(e, budget, layout);
                ASSERT_EQ(lines.End, scan.End) << "from " << e << " within " << budget;
                ASSERT_EQ(lines.Closed, scan.Closed) << "from " << e << " within " << budget;
                if (scan.Closed) break;
                const std::size_t comma = text.SkipSpace(scan.End);
                if (text.At(comma) == ']') break;  // the last element ends within, the list's end beyond
                ASSERT_EQ(text.At(comma), ',');
                e = text.SkipSpace(comma + 1);
            }
            EXPECT_GT(runs, budget < 32 * 1024 ? 20 : 2);
        }
    }
    // Not on lines: nothing shown.
    const std::string compact = File(Rows(0, 10));
    const Detail::PieceText text(compact, false);
    EXPECT_FALSE(RowsListOf(text, compact).Layout.Known);
}

// The layout's scan for the list's closing bracket goes 32 bytes a step
// where the processor can and 16 where it cannot: both find the same run
// wherever the bracket falls within a step and whether the budget ends just
// before it, on it or after it.
TEST(DataJsonLayoutTest, BothFormsOfTheLayoutScanFindTheSameRuns) {
    const std::string files[] = {Pretty(File(Rows(0, 40))), Pretty(File(Rows(0, 40)), '\t', "\r\n"),
                                 LaidOut(PrettyRows(30)), LaidOut(PrettyRows(30), "]")};
    for (const std::string& file : files) {
        const Detail::PieceText text(file, false);
        const auto [list, first, layout] = RowsListOf(text, file);
        ASSERT_TRUE(layout.Known);
        // The list's closing bracket, as the scan finds it from the first row.
        const Detail::PieceText::Run whole = text.ElementsWithin(first, file.size());
        ASSERT_TRUE(whole.Closed);
        std::vector<std::size_t> starts;
        for (std::size_t e = first; e < whole.End && starts.size() < 80; e += 7) starts.push_back(e);
        for (const std::size_t e : starts) {
            for (std::size_t budget = whole.End - e > 70 ? whole.End - e - 70 : 0; budget <= whole.End - e + 70; ++budget) {
                const Detail::PieceText::Run wide = text.LaidOutElementsWithin(e, budget, layout);
                Detail::PieceText::Run narrowRun;
                {
                    const NarrowScan narrow;
                    narrowRun = text.LaidOutElementsWithin(e, budget, layout);
                }
                ASSERT_EQ(narrowRun.End, wide.End) << "from " << e << " within " << budget;
                ASSERT_EQ(narrowRun.Closed, wide.Closed) << "from " << e << " within " << budget;
            }
        }
        // With the whole list in its budget, the lines show its end, when
        // the bracket begins a line of its own.
        if (file.compare(whole.End - layout.Outer.size() - 1, layout.Outer.size() + 1, "\n" + std::string(layout.Outer)) == 0) {
            const Detail::PieceText::Run run = text.LaidOutElementsWithin(first, file.size(), layout);
            EXPECT_EQ(run.End, whole.End);
            EXPECT_TRUE(run.Closed);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DataJsonRunsTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return CaseTestName(info.param.Name); });

// Files of many collections, read on several threads once their collection
// list is long enough (here: any length), in batches cut where the lines
// show a collection ends, or where a scan finds one ends: the load must
// still be the tree reader's and the single reader's, with errors logged and
// raised in text order.

// Collection c of `rows` rows, keyed "C<c>" and "T<c>" (keys shared with the
// collection before it when `overlap`, so that later rows override).
std::string CollectionOf(int c, int rows, bool overlap = false) {
    std::string data;
    for (int i = 0; i < rows; ++i) {
        const int key = overlap ? (c - 1) * 1000 + i : c * 1000 + i;
        data += (i ? "," : "") + std::string(R"({"Key":"k)") + std::to_string(key) + R"(","RawData":"r)" +
                std::to_string(c) + R"(","Component":[{"@type":"Test.ktype|Leaf","Number":)" + std::to_string(c) +
                R"(,"Label":"c)" + std::to_string(c) + R"(,]}\""}]})";
    }
    return R"({"AssetKey":"C)" + std::to_string(c) + R"(","TableId":"T)" + std::to_string(c) + R"(","Data":[)" + data + "]}";
}
std::string Collections(const std::vector<std::string>& collections) {
    std::string list;
    for (std::size_t i = 0; i < collections.size(); ++i) list += (i ? "," : "") + collections[i];
    return R"({"DataCollection":[)" + list + "]}";
}
// A collection list laid out one collection a line.
std::string OneLineEach(const std::vector<std::string>& collections) {
    std::string list;
    for (const auto& c : collections) list += (list.empty() ? "[\n    " : ",\n    ") + c;
    return list + "\n  ]";
}
std::vector<std::string> ManyCollections(int count, int rows) {
    std::vector<std::string> collections;
    for (int c = 0; c < count; ++c) collections.push_back(CollectionOf(c, rows + c % 7));
    return collections;
}

// Every record by asset key and by data id, and each collection's raw entries.
void DescribeCollections(const DataLayer& layer, std::vector<std::string>& lines) {
    for (const auto& key : layer.GetAssetKeys<Leaf>()) {
        JsonDataWriter w;
        ObjectType::WriteObject(w, layer.GetObject(key, &ClassOf<Leaf>()));
        lines.push_back("leaf " + QuotedText(key) + " " + w.ToString(false).str());
    }
    for (const auto& id : layer.GetDataIds<Leaf>()) lines.push_back("leaf by id " + QuotedText(id));
    for (int c = 0; c < 200; ++c) {
        if (auto collection = layer.GetCollection(String("C" + std::to_string(c)))) {
            lines.push_back("collection C" + std::to_string(c) + " rows " + std::to_string(collection->Count()));
            for (const auto& raw : collection->RawDatas()) lines.push_back("  raw " + QuotedText(raw->Name) + " " + QuotedText(raw->Data));
        }
    }
}

struct TogetherCase {
    const char* Name;
    std::string Json;
    bool Runs;  // read without the checked way
};

std::vector<TogetherCase> TogetherCases() {
    std::vector<std::string> errors = ManyCollections(60, 30);
    errors[17] = R"({"AssetKey":"C17","Data":[{"Key":"bad","Component":[{"@type":"Test.ktype|Leaf","Number":"x"}]}]})";
    errors[44] = R"({"AssetKey":"C44","Data":[{"Key":"worse","Component":[{"@type":"Test.ktype|Nope"}]},)"
                 R"({"Key":"bad","Component":[{"@type":"Test.ktype|Leaf","Number":"y"}]}]})";
    std::vector<std::string> overriding = ManyCollections(60, 30);
    for (int c = 1; c < 60; c += 3) overriding[static_cast<std::size_t>(c)] = CollectionOf(c, 30, true);
    std::vector<std::string> odd = ManyCollections(60, 30);
    odd[5] = "{}";                   // leaves nothing behind
    odd[9] = "12";                   // no collection
    odd[30] = R"({"AssetKey":"C30"})";  // keys only
    std::vector<std::string> large = ManyCollections(40, 20);
    large[20] = CollectionOf(20, 3000);  // longer than a batch
    // Collections one a line, none of them closing on a line of its own, as
    // a compact writer puts them: the lines show no cut, the scan does.
    std::vector<std::string> empties(600, "{}");
    for (int c = 0; c < 600; c += 150) empties[static_cast<std::size_t>(c)] = CollectionOf(c, 3);
    std::string emptyLines = "{\"DataCollection\":[\n";
    for (std::size_t i = 0; i < empties.size(); ++i) emptyLines += (i ? ",\n" : "") + empties[i];
    emptyLines += "\n]}\n";
    // A laid-out file whose lines mislead from collection `c` on: row lists
    // close on lines that begin as the collection list's closing line does,
    // or rows close on lines that begin as collections' closing lines do.
    const auto misleading = [](int c, const std::string& from, const std::string& to) {
        std::string text = Pretty(Collections(ManyCollections(60, 30)));
        for (std::size_t at = text.find("\"C" + std::to_string(c) + "\"");
             (at = text.find(from, at)) != std::string::npos; at += to.size())
            text.replace(at, from.size(), to);
        return text;
    };
    // A laid-out file of 60 collections, made malformed by a comma put
    // after the asset key of collection `c`.
    const auto broken = [](int c) {
        std::string text = Pretty(Collections(ManyCollections(60, 30)));
        const std::string key = "\"C" + std::to_string(c) + "\"";
        text.insert(text.find(key) + key.size(), ",");
        return text;
    };
    return {
        {"many collections", Pretty(Collections(ManyCollections(80, 30))), true},
        {"many collections indented with tabs and ending lines with CR LF",
         Pretty(Collections(ManyCollections(80, 30)), '\t', "\r\n"), true},
        {"row errors in several collections", Pretty(Collections(errors)), true},
        {"later collections overriding earlier keys", Pretty(Collections(overriding)), true},
        {"elements that are no collections or leave nothing", Pretty(Collections(odd)), true},
        {"a collection longer than a batch", Pretty(Collections(large)), true},
        {"the collection list given twice",
         Pretty(Collections(ManyCollections(60, 30)))
             .replace(0, 2, "{\n  \"DataCollection\": " + OneLineEach({CollectionOf(0, 5)}) + ",\n  \"Other\": 1,\n"),
         true},
        // Lines that do not show where a collection ends: cut by a scan.
        {"collections on one line each", "{\n  \"DataCollection\": " + OneLineEach(ManyCollections(80, 30)) + "\n}\n", true},
        {"empty collections on one line each", emptyLines, true},
        // Lines that mislead: on every line (no indentation at all), or
        // late in the file, where a batch cut there is read again.
        {"collections laid out without indentation", JsonValue::parse(Collections(ManyCollections(60, 30))).dump(0), true},
        {"a row list closing on a line like the collection list's", misleading(45, "\n      ]", "\n  ]"), true},
        {"a row closing on a line like a collection's", misleading(40, "\n        },", "\n    },"), true},
        // The checked way: the first failure in text order is the one raised.
        {"a malformed collection late in the file", broken(50), false},
        {"a malformed collection early in the file", broken(3), false},
        {"a file not laid out on lines", Collections(ManyCollections(80, 30)), true},
    };
}

class DataJsonTogetherTest : public DataTest, public ::testing::WithParamInterface<TogetherCase> {};

TEST_P(DataJsonTogetherTest, LoadsWhatOneReaderAndTheTreeReaderLoad) {
    const TogetherCase& c = GetParam();
    const FastLoad alone = ExpectLayerLoadsAsTheTree(*Log, c.Json, DescribeCollections);
    EXPECT_EQ(alone.CheckedLoads, c.Runs ? 0u : 1u);
    if (c.Runs) {
        EXPECT_FALSE(alone.Outcome.Lines.empty());
    } else {
        EXPECT_FALSE(alone.Outcome.Error.empty());
    }
    // Three readers, however many processors there are.
    const Detail::ReadCollectionsTogetherFrom together(1, 3);
    const uint64_t concurrent = Detail::ConcurrentJsonLoads();
    const FastLoad shared = ExpectLayerLoadsAsTheTree(*Log, c.Json, DescribeCollections);
    EXPECT_EQ(shared.CheckedLoads, alone.CheckedLoads);
    ExpectSameLoad(shared.Outcome, alone.Outcome);
    // Good files were read on several threads; the malformed ones may have
    // been, before the checked way read them again.
    if (c.Runs) {
        EXPECT_GT(Detail::ConcurrentJsonLoads(), concurrent);
    }
    // And with the scans in their SSE2 form.
    const NarrowScan narrow;
    const FastLoad narrowShared = ExpectLayerLoadsAsTheTree(*Log, c.Json, DescribeCollections);
    ExpectSameLoad(narrowShared.Outcome, alone.Outcome);
}

INSTANTIATE_TEST_SUITE_P(Files, DataJsonTogetherTest, ::testing::ValuesIn(TogetherCases()),
                         [](const ::testing::TestParamInfo<TogetherCase>& info) { return CaseTestName(info.param.Name); });


// The processors a thread may run on, while one lives: only `cpu`.
class ConfinedTo {
public:
    explicit ConfinedTo(int cpu) {
        sched_getaffinity(0, sizeof _before, &_before);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        _confined = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~ConfinedTo() { sched_setaffinity(0, sizeof _before, &_before); }
    ConfinedTo(const ConfinedTo&) = delete;
    ConfinedTo& operator=(const ConfinedTo&) = delete;
    bool Confined() const noexcept { return _confined; }

private:
    cpu_set_t _before;
    bool _confined = false;
};

class DataJsonReadersTest : public DataTest {};

// Threads pay only where they run at once: a loading thread confined to one
// processor (as `taskset` confines a process) reads alone, and the same load
// on the processors it was offered is read together when there are several.
TEST_F(DataJsonReadersTest, OneProcessorReadsAlone) {
    const std::string text = Pretty(Collections(ManyCollections(80, 30)));
    const Detail::ReadCollectionsTogetherFrom together(1);
    cpu_set_t offered;
    ASSERT_EQ(sched_getaffinity(0, sizeof offered, &offered), 0);
    int cpu = 0;
    while (!CPU_ISSET(cpu, &offered)) ++cpu;
    FastLoad confined;
    {
        const ConfinedTo one(cpu);
        ASSERT_TRUE(one.Confined());
        const uint64_t concurrent = Detail::ConcurrentJsonLoads();
        confined = ExpectLayerLoadsAsTheTree(*Log, text, DescribeCollections);
        EXPECT_EQ(Detail::ConcurrentJsonLoads(), concurrent);
    }
    const uint64_t concurrent = Detail::ConcurrentJsonLoads();
    const FastLoad free = ExpectLayerLoadsAsTheTree(*Log, text, DescribeCollections);
    ExpectSameLoad(free.Outcome, confined.Outcome);
    EXPECT_EQ(Detail::ConcurrentJsonLoads() > concurrent, CPU_COUNT(&offered) >= 2);
}

}  // namespace
