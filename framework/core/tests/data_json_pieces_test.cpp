// Data files read in pieces must load exactly what the JSON reader over the
// library's whole tree loads: every record value, every logged error, every
// raised error. Text the pieces refuse goes the checked way, and only that.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <exception>
#include <string>
#include <type_traits>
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

// What a layer holds of the test family after a load.
void DescribeLayer(const DataLayer& layer, std::vector<std::string>& lines) {
    for (const auto& key : layer.GetAssetKeys<Leaf>()) lines.push_back("leaf by key " + QuotedText(key));
    for (const auto& id : layer.GetDataIds<Leaf>()) lines.push_back("leaf by id " + QuotedText(id));
    for (const auto& key : layer.GetAssetKeys<Everything>()) {
        JsonDataWriter w;
        ObjectType::WriteObject(w, layer.GetObject(key, &ClassOf<Everything>()));
        lines.push_back("everything " + QuotedText(key) + " " + w.ToString(false).str());
    }
}

struct Case {
    const char* Name;
    std::string Json;
    bool Pieces;  // read in pieces; otherwise the checked way
};

std::string LeafJson(int n) { return R"({"@type":"Test.ktype|Leaf","Number":)" + std::to_string(n) + "}"; }
std::string Nested(int containers) {
    // One component nested so that `containers` objects and arrays are open
    // at its deepest point, counting the six around every component.
    std::string open, close;
    for (int i = 0; i < containers - 6; ++i) open += "[", close += "]";
    return R"({"DataCollection":[{"AssetKey":"A","Data":[{"Key":"k","Component":[)" + open + close +
           "," + LeafJson(1) + "]}]}]}";
}
std::string ManyComponents(int n) {
    std::string list;
    for (int i = 0; i < n; ++i) list += (i ? "," : "") + LeafJson(i);
    return R"({"DataCollection":[{"AssetKey":"A","Data":[{"Key":"k","Component":[)" + list + "]}]}]}";
}
std::string LargeOther(bool wellFormed) {
    std::string big = R"({"Other":[)";
    for (int i = 0; i < 4000; ++i) big += (i ? "," : "") + std::string(R"({"a":"text"})");
    big += wellFormed ? "]" : "}";
    return big + R"(,"DataCollection":[{"AssetKey":"A","Data":[{"Key":"k","Component":[)" + LeafJson(1) + "]}]}]}";
}

// Rows of one Everything each, given as the members inside its braces (the
// layer's description writes Everything records out whole).
std::string EverythingRows(const std::vector<std::string>& members) {
    std::string rows;
    for (std::size_t i = 0; i < members.size(); ++i)
        rows += std::string(i ? "," : "") + R"({"Key":"k)" + std::to_string(i) + R"(","Component":[{)" + members[i] + "}]}";
    return R"({"DataCollection":[{"AssetKey":"A","Data":[)" + rows + "]}]}";
}
const std::string EverythingType = R"("@type":"Test.ktype|Everything")";
// `others` unknown members around the record's own, its Int given again last
// when `repeat`: past the members a lookup follows in order.
std::string WideEverything(int others, bool repeat) {
    std::string members = EverythingType;
    for (int i = 0; i < others; ++i) {
        members += ",\"x" + std::to_string(i) + "\":" + std::to_string(i);
        if (i == others / 2) members += R"(,"Int":1,"Text":"middle")";
    }
    if (repeat) members += R"(,"Int":2)";
    return members;
}
// Texts whose escapes, quotes and brackets fall on every offset of a 16-byte
// block.
std::string ShiftedTexts() {
    std::vector<std::string> members;
    for (int shift = 0; shift < 18; ++shift)
        members.push_back(EverythingType + R"(,"Text":")" + std::string(static_cast<std::size_t>(shift), 'a') +
                          R"(\"{[\\]}\"","Int":)" + std::to_string(shift));
    return EverythingRows(members);
}

const std::string Everything1 =
    R"({"@type":"Test.ktype|Everything","Flag":"true","Small":"7","Short":-3.5,"UShort":2.5,"Int":-0,"UInt":4294967295,)"
    R"("Long":-9223372036854775808,"ULong":18446744073709551615,"Single":0.1,"Double":1e-300,"Text":"a\u00e9\ud83d\ude00",)"
    R"("When":"2020-01-02T03:04:05","Tint":"Green","Child":{"@type":"Test.ktype|Leaf","Number":5,"Number":6},)"
    R"("Outline":{"@type":"Test.ktype|Circle","Radius":2},"Leaves":[null,{"Number":1e2}],)"
    R"("Shapes":[{"@type":"Test.ktype|Square","Side":"1.25"}],"Numbers":[1,-2,3.0],"Words":[null,"",{"x":[1,2.50]}],)"
    R"("Tints":["Red",1]})";

std::vector<Case> Cases() {
    const std::string Marked =
        R"({"DataCollection":[{"AssetKey":"A","Data":[{"Key":"k","RawData":"r","Component":[)" + LeafJson(1) + "]}]}]}";
    return {
        {"usual", R"({"DataCollection":[{"AssetKey":"A","TableId":"T","Data":[{"Key":"k1","RawData":"r","Component":[)" +
                      LeafJson(1) + "," + Everything1 + "]}]}]}",
         true},
        {"header after the rows",
         R"({"DataCollection":[{"Data":[{"Key":"k","Component":[)" + LeafJson(1) + R"(]}],"TableId":"T","AssetKey":"A"}]})",
         true},
        {"header given twice around the rows",
         R"({"DataCollection":[{"AssetKey":"A","Data":[{"Key":"k","Component":[)" + LeafJson(1) +
             R"(]}],"AssetKey":"B","TableId":null}]})",
         true},
        {"rows given twice",
         R"({"DataCollection":[{"AssetKey":"A","Data":[{"Key":"k1","Component":[)" + LeafJson(1) + R"(]}],"Data":[{"Key":"k2","Component":[)" +
             LeafJson(2) + R"(]}]}]})",
         true},
        {"rows replaced by a non-list",
         R"({"DataCollection":[{"AssetKey":"A","Data":[{"Key":"k1","Component":[)" + LeafJson(1) + R"(]}],"Data":7}]})", true},
        {"key after the components, given twice",
         R"({"DataCollection":[{"AssetKey":"A","Data":[{"Component":[)" + LeafJson(1) + R"(],"Key":"k1","RawData":1.5,"Key":"k2"}]}]})",
         true},
        {"components given twice", R"({"DataCollection":[{"AssetKey":"A","Data":[{"Key":"k","Component":[)" + LeafJson(1) +
                                       R"(],"Component":[)" + LeafJson(2) + "]}]}]}",
         true},
        {"empty and odd keys", R"({"DataCollection":[{"AssetKey":"A","Data":[{"Key":"","Component":[)" + LeafJson(1) +
                                   R"(]},{"Key":null,"Component":[)" + LeafJson(2) + R"(]},{"Key":{"b":1,"b":[2]},"Component":[)" +
                                   LeafJson(3) + R"(]},{"Key":true,"RawData":[1,"x"],"Component":[)" + LeafJson(4) + "]}]}]}",
         true},
        {"escaped names", R"({"D\u0061taCollection":[{"\u0041ssetKey":"A\n","Data":[{"K\u0065y":"k\"","Component":[)"
                          R"({"@type":"Test.ktype|Leaf","N\u0075mber":3,"Label":"\u4e2d\u6587"}]}]}]})",
         true},
        {"row errors are logged in order", R"({"DataCollection":[{"AssetKey":"A","Data":[{"Key":"k1","Component":[)"
                                           R"({"@type":"Test.ktype|Leaf","Number":"x"}]},{"Key":"k1","Component":[)" +
                                               LeafJson(1) + R"(]},{"Key":"k1","Component":[)" + LeafJson(2) +
                                               R"(]}]},{"AssetKey":"B","Data":[{"Key":"k","Component":[{"@type":"Test.ktype|Leaf","Number":1e30}]}]}]})",
         true},
        {"empty collections and empty rows", R"({"DataCollection":[{},{"Data":[]},{"Data":[{}]},{"Data":[{"Key":"k","RawData":"r"}]}]})",
         true},
        {"members in reverse order",
         EverythingRows({R"("Words":["w"],"Text":"t","Int":4,"Flag":true,"@type":"Test.ktype|Everything")"}), true},
        {"texts and enums held as something else or left out",
         EverythingRows({EverythingType + R"(,"Text":12.50,"Tint":2)", EverythingType + R"(,"Text":null,"Tint":null)",
                         EverythingType + R"(,"Text":{"b":[1,"c"]},"Tint":" Green , Blue ")",
                         EverythingType + R"(,"Text":true,"Tint":"Nope")", EverythingType + R"(,"Text":"","Tint":"")",
                         EverythingType + R"(,"Int":3)"}),
         true},
        {"type names escaped, listed, unknown, odd or missing",
         R"({"DataCollection":[{"AssetKey":"A","Data":[{"Key":"k1","Component":[{"@type":"Test.ktype|Le\u0061f","Number":1}]},)"
         R"({"Key":"k2","Component":[{"@type":"Test.ktype|Leaf[]","Number":2}]},)"
         R"({"Key":"k3","Component":[{"@type":"Test.ktype|Nope","Number":3}]},)"
         R"({"Key":"k4","Component":[{"@type":7,"Number":4}]},{"Key":"k5","Component":[{"Number":5}]},)"
         R"({"Key":"k6","Component":[{"@type":""},null,[],"Test.ktype|Leaf",)" + LeafJson(6) + "]}]}]}",
         true},
        {"a name given twice among few members",
         EverythingRows({EverythingType + R"(,"Int":1,"Text":"a","Int":2)", EverythingType + R"(,"Text":"a","Text":"b")"}),
         true},
        {"many members", EverythingRows({WideEverything(100, false), WideEverything(100, true), WideEverything(62, true)}),
         true},
        {"escapes and brackets in texts at every offset", ShiftedTexts(), true},
        {"numbers of every kind in and out of range",
         EverythingRows({EverythingType + R"(,"Flag":1,"Small":255,"Short":-32768,"UShort":65535,"Int":-2147483648,)"
                                           R"("UInt":4294967295,"Long":9223372036854775807,"ULong":18446744073709551615,)"
                                           R"("Single":3.4e38,"Double":-1e-300)",
                         EverythingType + R"(,"Small":256)", EverythingType + R"(,"Small":-1)",
                         EverythingType + R"(,"UShort":-0.4,"Short":2.5,"Int":-3.5,"Long":1e30)",
                         EverythingType + R"(,"UInt":-1)", EverythingType + R"(,"ULong":-9223372036854775808)",
                         EverythingType + R"(,"Long":9223372036854775808)", EverythingType + R"(,"Int":"12x")",
                         EverythingType + R"(,"Int":" 12 ","Flag":"False","Double":"1e-5","Single":true)",
                         EverythingType + R"(,"Flag":"yes")", EverythingType + R"(,"Int":{"a":1})",
                         EverythingType + R"(,"Double":[1])", EverythingType + R"(,"Flag":null,"Int":null,"Single":null)",
                         EverythingType + R"(,"Int":1,"Int":300,"Small":300,"Small":3)",
                         EverythingType + R"(,"Single":1e39)",
                         EverythingType + R"(,"Child":{"Number":2147483648},"Leaves":[{"Number":-1.5},{"Number":"2"}])",
                         EverythingType + R"(,"Leaves":[{"Number":"many"}])"}),
         true},
        // The mark begins the text, or it is malformed.
        {"a byte order mark", "\xEF\xBB\xBF" + Marked, true},
        {"deepest nesting allowed", Nested(129), true},
        {"more components than are kept", ManyComponents(300), true},
        {"a large member passed over", LargeOther(true), true},
        // The checked way.
        {"nested one too deep", Nested(130), false},
        {"a large malformed member", LargeOther(false), false},
        {"row errors before a malformed tail",
         R"({"DataCollection":[{"AssetKey":"A","Data":[{"Key":"k1","Component":[{"@type":"Test.ktype|Leaf","Number":"x"}]}]},{]})",
         false},
        {"a malformed list that is not read",
         R"({"DataCollection":[{"AssetKey":"A","Data":[{"Key":"k","Component":[1,]},{"Key":"k","Component":[)" + LeafJson(1) + "]}]}]}",
         false},
        {"a number beyond 64 bits", R"({"DataCollection":[{"AssetKey":"A","Data":[{"Key":"k","Component":[)"
                                    R"({"@type":"Test.ktype|Leaf","Number":18446744073709551616}]}]}]})",
         false},

        {"a byte order mark after a blank", " \xEF\xBB\xBF" + Marked, false},
        {"a byte order mark given twice", "\xEF\xBB\xBF\xEF\xBB\xBF" + Marked, false},
        {"a byte order mark cut short", "\xEF\xBB" + Marked, false},
        {"a byte order mark alone", "\xEF\xBB\xBF", false},
        {"a lone surrogate", R"({"DataCollection":[{"AssetKey":"\udc00"}]})", false},
        {"bad UTF-8 in a name", "{\"Data\xC0\x80\":1}", false},
        {"trailing text", R"({"DataCollection":[]} x)", false},
    };
}

class DataJsonPiecesTest : public DataTest, public ::testing::WithParamInterface<Case> {};

TEST_P(DataJsonPiecesTest, LoadsWhatTheTreeReaderLoads) {
    const Case& c = GetParam();
    EXPECT_EQ(ExpectLayerLoadsAsTheTree(*Log, c.Json, DescribeLayer).CheckedLoads, c.Pieces ? 0u : 1u);
}

TEST_P(DataJsonPiecesTest, EachCollectionLoadsWhatTheTreeReaderLoads) {
    const Case& c = GetParam();
    std::vector<std::string> texts{c.Json};
    try {
        JsonValue doc = JsonDataReader::Parse(c.Json);
        if (doc.is_object() && doc.contains("DataCollection") && doc["DataCollection"].is_array())
            for (const auto& e : doc["DataCollection"]) texts.push_back(e.dump());
    } catch (const FormatException&) {
    }
    for (const auto& text : texts) {
        SCOPED_TRACE(text.substr(0, 200));
        ExpectCollectionLoadsAsTheTree(*Log, text);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DataJsonPiecesTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return CaseTestName(info.param.Name); });

// A member read as a number without a node reads what its node reads: the
// same value or the same error, and on an error the field keeps its value.
template <class F>
std::string Outcome(F&& read) {
    try {
        return read();
    } catch (const std::exception& e) {
        return std::string("error ") + typeid(e).name() + ": " + e.what();
    }
}

template <class T>
std::string NumberText(T v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "true" : "false";
    } else if constexpr (std::is_floating_point_v<T>) {
        char text[48];
        std::snprintf(text, sizeof text, "%.17g", static_cast<double>(v));
        return text;
    } else {
        return std::to_string(v);
    }
}

template <class T, IDataReader::NumberKind Kind, T (IDataReader::*Read)()>
void ExpectMemberReadsAsItsNode(const std::string& members) {
    const std::string text = "{" + members + "}";
    SCOPED_TRACE(text + " as kind " + std::to_string(static_cast<int>(Kind)));
    const JsonValue doc = JsonDataReader::Parse(text);
    JsonDataReader tree(doc);
    const std::string expected = Outcome([&] { return NumberText((tree.Node("x").*Read)()); });

    const simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    const simdjson::dom::element root = parser.parse(padded).value();
    Detail::PieceContext context;
    Detail::PieceReader byNode(context, root);
    EXPECT_EQ(Outcome([&] { return NumberText((byNode.Node("x").*Read)()); }), expected);

    Detail::PieceReader direct(context, root);
    const T kept = static_cast<T>(1);
    T value = kept;
    const std::string read = Outcome([&] {
        return direct.ReadMemberNumber("x", Kind, &value) ? NumberText(value) : std::string("not read");
    });
    EXPECT_EQ(read, expected);
    if (read.starts_with("error")) {
        EXPECT_EQ(value, kept);
    }
}

TEST(PieceReaderTest, NumberMembersReadAsTheirNodesReadThem) {
    using K = IDataReader::NumberKind;
    const std::vector<std::string> members = {
        R"("x":0)", R"("x":1)", R"("x":-1)", R"("x":127)", R"("x":128)", R"("x":-129)", R"("x":255)", R"("x":256)",
        R"("x":32767)", R"("x":-32769)", R"("x":65536)", R"("x":2147483647)", R"("x":2147483648)",
        R"("x":-2147483649)", R"("x":4294967296)", R"("x":9223372036854775807)", R"("x":9223372036854775808)",
        R"("x":-9223372036854775808)", R"("x":18446744073709551615)", R"("x":2.5)", R"("x":-0.5)", R"("x":3.5)",
        R"("x":-2.5e0)", R"("x":1e300)", R"("x":-1e300)", R"("x":1e39)", R"("x":4.9e-324)", R"("x":"12")",
        R"("x":" 7 ")", R"("x":"-3")", R"("x":"1.5")", R"("x":"x")", R"("x":"")", R"("x":"true")", R"("x":"False")",
        R"("x":"1e3")", R"("x":true)", R"("x":false)", R"("x":null)", R"("x":{})", R"("x":{"x":1})", R"("x":[1])",
        R"("y":1)", "", R"("x":1,"x":300)", R"("a":1,"x":-7,"b":2)", R"("x":"12")"};
    for (const std::string& m : members) {
        ExpectMemberReadsAsItsNode<bool, K::Boolean, &IDataReader::ReadBoolean>(m);
        ExpectMemberReadsAsItsNode<uint8_t, K::Byte, &IDataReader::ReadByte>(m);
        ExpectMemberReadsAsItsNode<int8_t, K::SByte, &IDataReader::ReadSByte>(m);
        ExpectMemberReadsAsItsNode<int16_t, K::Int16, &IDataReader::ReadInt16>(m);
        ExpectMemberReadsAsItsNode<uint16_t, K::UInt16, &IDataReader::ReadUInt16>(m);
        ExpectMemberReadsAsItsNode<int32_t, K::Int32, &IDataReader::ReadInt32>(m);
        ExpectMemberReadsAsItsNode<uint32_t, K::UInt32, &IDataReader::ReadUInt32>(m);
        ExpectMemberReadsAsItsNode<int64_t, K::Int64, &IDataReader::ReadInt64>(m);
        ExpectMemberReadsAsItsNode<uint64_t, K::UInt64, &IDataReader::ReadUInt64>(m);
        ExpectMemberReadsAsItsNode<float, K::Single, &IDataReader::ReadSingle>(m);
        ExpectMemberReadsAsItsNode<double, K::Double, &IDataReader::ReadDouble>(m);
    }
}

// Every other reader reads number members through their nodes, as before.
TEST(PieceReaderTest, OtherReadersLeaveNumberMembersToTheirNodes) {
    const JsonValue doc = JsonDataReader::Parse(R"({"x":5})");
    JsonDataReader tree(doc);
    int32_t value = 1;
    EXPECT_FALSE(tree.ReadMemberNumber("x", IDataReader::NumberKind::Int32, &value));
    EXPECT_EQ(value, 1);
}

TEST_F(DataTest, AMalformedFileRaisesTheLibrarysErrorWithItsPosition) {
    DataLayer layer;
    try {
        layer.Load(String(R"({"DataCollection":[{"AssetKey":"A"},]})"), DataConflictMode::Override);
        FAIL() << "no error";
    } catch (const FormatException& e) {
        EXPECT_NE(std::string(e.what()).find("line 1, column 37"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(layer.GetCollection(String("A")));
}

}  // namespace
