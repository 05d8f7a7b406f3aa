/*
 * Checks the JSON writer and reader by taking registered objects to text and back and by comparing
 * exact texts, values and exceptions. The fixture registers the test classes before each test; its
 * Encode sends a value through ObjectType into a writer, and its Decode parses a text and reads
 * the object from it. Other tests drive the writer and reader directly, to check number
 * conversion, dates, Base64, repeated names and nesting limits. A writer is used in document
 * order: once a later sibling has been opened, writing through an earlier one fails, and Reset
 * makes the writer ready for a new value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/NestingGuard.h"
#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/tests/TestFamily.h"
#include "framework/core/types/Results.h"

using namespace Tessil;

namespace JsonTest {
using TessilTest::Holder;
using TessilTest::Hollow;
// Called again for each test, so registration has to bear being repeated.
inline void Register() { TessilTest::RegisterTestFamily(); }
}  // namespace JsonTest

namespace {

class JsonCodec : public ::testing::Test {
protected:
    void SetUp() override { JsonTest::Register(); }

    static std::string Encode(const Value& v) {
        JsonDataWriter w;
        ObjectType::WriteObject(w, v);
        return w.ToString(false).str();
    }
    static Value Decode(std::string_view text) {
        // r must be held until the object is read, since ReadObject gets a bare pointer.
        auto r = JsonDataReader::Create(text);
        return ObjectType::ReadObject(r.get());
    }
};

TEST_F(JsonCodec, ErrorResultTextKeepsMemberOrderAndNull) {
    // Message is empty and Location null: the text must keep the two apart, as "" and null, and so
    // must the object read back.
    auto e = std::make_shared<ErrorResult>(String("ChannelNotIdle"), String(""), String());
    std::string text = Encode(Value(e));
    EXPECT_EQ(text, R"({"@type":"ErrorResult","StatusCode":"ChannelNotIdle","Message":"","Location":null})");
    auto back = Decode(text).ObjectAs<ErrorResult>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->StatusCode, "ChannelNotIdle");
    EXPECT_EQ(back->Message, String(""));
    EXPECT_TRUE(back->Location.IsNull());

    JsonDataWriter w;
    ObjectType::WriteObject(w, Value(e));
    EXPECT_NE(w.ToString(true).str().find('\n'), std::string::npos);
    EXPECT_EQ(w.ToString(), w.ToString(false));
    EXPECT_TRUE(w.Value().is_object());
}

TEST_F(JsonCodec, MembersAreFoundByNameAndMissingOnesReadAsAbsent) {
    auto back =
        Decode(R"({"Location":"here","@type":"ErrorResult","StatusCode":"TimeOut"})").ObjectAs<ErrorResult>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->StatusCode, "TimeOut");
    // A missing member reads as null here, unlike in BSON, where asking for it throws
    // KeyNotFoundException.
    EXPECT_TRUE(back->Message.IsNull());
    EXPECT_EQ(back->Location, "here");

    auto h = Decode(R"({"@type":"Test.ktype|Holder"})").ObjectAs<JsonTest::Holder>();
    ASSERT_TRUE(h);
    EXPECT_FALSE(h->Inner);
    EXPECT_TRUE(h->Many.empty());
    EXPECT_EQ(h->After, 0);
}

TEST_F(JsonCodec, EverythingRoundTripsExactly) {
    auto e = TessilTest::MakeEverything();
    std::string text = Encode(Value(e));
    // 64-bit integers keep every digit.
    EXPECT_NE(text.find(R"("ULong":18446744073709551615)"), std::string::npos);
    EXPECT_NE(text.find(R"("Long":-1099511627776)"), std::string::npos);
    EXPECT_NE(text.find(R"("When":"01/01/2020 00:00:00")"), std::string::npos);
    EXPECT_NE(text.find(R"("Words":["a",null,""])"), std::string::npos);
    auto back = Decode(text);
    EXPECT_TRUE(ObjectType::ObjectEquals(back, Value(e)));

    auto extremes = std::make_shared<TessilTest::Everything>();
    extremes->Long = INT64_MIN;
    // 0.1f has no exact binary value and -1e-300 a tiny exponent, so enough digits have to be
    // written for the same values to come back.
    extremes->Single = 0.1f;
    extremes->Double = -1e-300;
    back = Decode(Encode(Value(extremes)));
    EXPECT_TRUE(ObjectType::ObjectEquals(back, Value(extremes)));
}

TEST_F(JsonCodec, PresentRecordWithoutMembersStaysPresent) {
    auto h = std::make_shared<JsonTest::Holder>();
    h->Inner = std::make_shared<JsonTest::Hollow>();
    // A record without members is written as {} and a missing one as null, in a member and in a
    // list alike, so both are told apart on reading.
    h->Many = {std::make_shared<JsonTest::Hollow>(), nullptr};
    std::string text = Encode(Value(h));
    EXPECT_EQ(text, R"({"@type":"Test.ktype|Holder","Inner":{},"Many":[{},null],"After":0})");
    auto back = Decode(text).ObjectAs<JsonTest::Holder>();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Inner);
    ASSERT_EQ(back->Many.size(), 2u);
    EXPECT_TRUE(back->Many[0]);
    EXPECT_FALSE(back->Many[1]);

    h->Inner = nullptr;
    h->Many.clear();
    text = Encode(Value(h));
    EXPECT_EQ(text, R"({"@type":"Test.ktype|Holder","Inner":null,"Many":[],"After":0})");
    back = Decode(text).ObjectAs<JsonTest::Holder>();
    EXPECT_FALSE(back->Inner);
    EXPECT_TRUE(back->Many.empty());
}

TEST_F(JsonCodec, CreateGivesTheEmptyReaderForAnythingButAnObject) {
    for (const char* text : {"[1,2]", "5", "\"x\"", "null", "true"}) {
        auto r = JsonDataReader::Create(text);
        // Compared by address: there is one shared empty reader, and valid JSON that is no object
        // leads to it, whereas the broken texts below throw.
        EXPECT_EQ(r.get(), &EmptyDataReader::Empty()) << text;
    }
    for (const char* text : {"", "{", "{\"a\":}", "{} x", "{\"a\":1,}", "\"\xff\""})
        EXPECT_THROW(JsonDataReader::Create(text), FormatException) << text;
}

TEST_F(JsonCodec, DeepNestingIsRefusedWithoutRecursion) {
    // 200,000 levels that are not closed. The parser has to refuse them by counting; one that
    // called itself for each level could run out of stack before it came to the end.
    std::string deep(200000, '[');
    EXPECT_THROW(JsonDataReader::Create(deep), FormatException);
    std::string objects;
    for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
    EXPECT_THROW(JsonDataReader::Create(objects), FormatException);

    // As deep as the writer goes is accepted.
    std::string ok;
    // One object more than MaxDepth is accepted. The array put round it afterwards adds the level
    // that is refused, so the limit is met from both sides.
    for (int i = 0; i < JsonDataReader::MaxDepth + 1; ++i) ok += "{\"a\":";
    ok += "1";
    ok += std::string(JsonDataReader::MaxDepth + 1, '}');
    EXPECT_NO_THROW(JsonDataReader::Create(ok));
    std::string tooDeep = "[" + ok + "]";
    EXPECT_THROW(JsonDataReader::Create(tooDeep), FormatException);
}

TEST_F(JsonCodec, LargeObjectsKeepTheFirstPlaceAndLastValueOfARepeatedName) {
    std::string text = "{";
    // Each member ends with a comma, so the repeated k5 can follow directly and close the object.
    for (int i = 0; i < 100000; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k5\":-1}";
    auto r = JsonDataReader::Create(text);
    EXPECT_EQ(r->Node("k99999").ReadInt32(), 99999);
    // A repeated name keeps its first place and its last value.
    EXPECT_EQ(r->Node("k5").ReadInt32(), -1);
    auto parsed = JsonDataReader::Parse(R"({"a":1,"b":2,"a":3})");
    EXPECT_EQ(parsed.dump(), R"({"a":3,"b":2})");
}

// Values as a peer may store them, read as each kind: the platform's general
// conversion (rounding to nearest, halves to even; range checked).
TEST_F(JsonCodec, NumbersConvertAsThePlatformDoes) {
    auto r = JsonDataReader::Create(R"({
        "d39": 3.9, "d25": 2.5, "d35": 3.5, "dm25": -2.5, "huge": 1e300, "tiny": -1e300,
        "big": 4294967297, "i300": 300, "neg": -1, "u64": 18446744073709551615,
        "s12": " 12 ", "sx": "12x", "sf": "1.5", "t": true, "f": false, "null": null,
        "o": {}, "a": [], "sb": "True", "sbad": "yes", "zero": 0
    })");
    IDataReader& j = *r;
    // 3.9 goes to the nearest, 4. Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and
    // -2.5 gives -2.
    EXPECT_EQ(j.Node("d39").ReadInt32(), 4);
    EXPECT_EQ(j.Node("d25").ReadInt32(), 2);
    EXPECT_EQ(j.Node("d35").ReadInt32(), 4);
    EXPECT_EQ(j.Node("dm25").ReadInt32(), -2);
    // A floating-point number out of range is held at the nearest end of the integer type, whereas
    // the whole number 4294967297, which is 2^32 + 1, is refused as an int32 below.
    EXPECT_EQ(j.Node("huge").ReadInt32(), INT32_MAX);
    EXPECT_EQ(j.Node("tiny").ReadInt64(), INT64_MIN);
    EXPECT_EQ(j.Node("huge").ReadUInt64(), UINT64_MAX);
    EXPECT_EQ(j.Node("big").ReadInt64(), 4294967297);
    EXPECT_THROW(j.Node("big").ReadInt32(), InvalidCastException);
    EXPECT_THROW(j.Node("i300").ReadByte(), InvalidCastException);
    EXPECT_THROW(j.Node("neg").ReadUInt32(), InvalidCastException);
    EXPECT_EQ(j.Node("neg").ReadSByte(), -1);
    EXPECT_EQ(j.Node("u64").ReadUInt64(), UINT64_MAX);
    EXPECT_THROW(j.Node("u64").ReadInt64(), InvalidCastException);
    EXPECT_EQ(j.Node("s12").ReadInt16(), 12);
    EXPECT_THROW(j.Node("sx").ReadInt32(), FormatException);
    // Text has to be a whole number for an integer read; "1.5" is not rounded as the number 1.5
    // would be.
    EXPECT_THROW(j.Node("sf").ReadInt32(), FormatException);
    EXPECT_EQ(j.Node("sf").ReadDouble(), 1.5);
    EXPECT_EQ(j.Node("sf").ReadSingle(), 1.5f);
    EXPECT_EQ(j.Node("t").ReadInt32(), 1);
    EXPECT_EQ(j.Node("null").ReadInt32(), 0);
    EXPECT_EQ(j.Node("missing").ReadInt32(), 0);
    EXPECT_EQ(j.Node("missing").ReadDouble(), 0.0);
    EXPECT_THROW(j.Node("o").ReadInt32(), InvalidCastException);
    EXPECT_THROW(j.Node("a").ReadDouble(), InvalidCastException);
    // Too large for a float, which gives infinity and no exception.
    EXPECT_EQ(j.Node("huge").ReadSingle(), std::numeric_limits<float>::infinity());

    EXPECT_TRUE(j.Node("t").ReadBoolean());
    EXPECT_FALSE(j.Node("f").ReadBoolean());
    EXPECT_TRUE(j.Node("i300").ReadBoolean());
    EXPECT_FALSE(j.Node("zero").ReadBoolean());
    EXPECT_TRUE(j.Node("sb").ReadBoolean());
    EXPECT_THROW(j.Node("sbad").ReadBoolean(), FormatException);
    EXPECT_FALSE(j.Node("missing").ReadBoolean());

    EXPECT_EQ(j.Node("i300").ReadString(), "300");
    EXPECT_EQ(j.Node("t").ReadString(), "True");
    EXPECT_EQ(j.Node("d25").ReadString(), "2.5");
    EXPECT_EQ(j.Node("o").ReadString(), "{}");
    EXPECT_TRUE(j.Node("null").ReadString().IsNull());
    EXPECT_TRUE(j.Node("missing").ReadIsEmpty());
    EXPECT_TRUE(j.Node("null").ReadIsEmpty());
    EXPECT_FALSE(j.Node("zero").ReadIsEmpty());
    // Members of something that is no object.
    EXPECT_EQ(&j.Node("i300").Node("x"), &EmptyDataReader::Empty());
}

TEST_F(JsonCodec, DatesToTheSecondAndBytesAsBase64) {
    JsonDataWriter w;
    // The 890 milliseconds are not written, so the time read back ends at the full second.
    DateTime when(2021, 3, 4, 5, 6, 7, 890, DateTimeKind::Utc);
    w.Node("when").WriteDateTime(when);
    const std::vector<uint8_t> raw = {0, 1, 2, 253, 254, 255, 7};
    w.Node("bytes").WriteBytes(raw);
    w.Node("none").WriteBytes({});
    w.Node("bad").WriteString(String("not base64!"));
    w.Node("text").WriteString(String("not a date"));
    w.Node("null").WriteString(String());
    EXPECT_EQ(w.Value()["when"], "03/04/2021 05:06:07");
    // Seven bytes make two groups of three and one byte over, hence two full groups of four
    // characters and "Bw==".
    EXPECT_EQ(w.Value()["bytes"], "AAEC/f7/Bw==");

    JsonDataReader r(w.Value());
    EXPECT_EQ(r.Node("when").ReadDateTime(), DateTime(2021, 3, 4, 5, 6, 7));
    // A text that is no date reads as the default DateTime, whereas bad Base64 throws.
    EXPECT_EQ(r.Node("text").ReadDateTime(), DateTime());
    EXPECT_EQ(r.Node("missing").ReadDateTime(), DateTime());
    EXPECT_EQ(r.Node("bytes").ReadBytes(), raw);
    EXPECT_TRUE(r.Node("none").ReadBytes().empty());
    EXPECT_THROW(r.Node("bad").ReadBytes(), FormatException);
    EXPECT_THROW(r.Node("null").ReadBytes(), ArgumentNullException);

    // Lengths 0 to 6 cover the three possible remainders, so no padding, one "=" and two are each
    // tried.
    for (std::size_t n = 0; n < 7; ++n) {
        std::vector<uint8_t> part(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(JsonDataWriter::FromBase64(JsonDataWriter::ToBase64(part)), part);
    }
    EXPECT_EQ(JsonDataWriter::FromBase64(" AAEC\r\n/f7/ "), std::vector<uint8_t>({0, 1, 2, 253, 254, 255}));
    // In turn: too short a group, data after the padding, too much padding, and a character
    // outside the alphabet.
    for (const char* bad : {"A", "AB=C", "A===", "AAA*"})
        EXPECT_THROW(JsonDataWriter::FromBase64(bad), FormatException) << bad;
}

TEST_F(JsonCodec, WriterValueKinds) {
    JsonDataWriter w;
    EXPECT_FALSE(w.HasValue());
    EXPECT_TRUE(w.ToString().IsNull());

    // A type key followed by a scalar leaves the scalar (an enum value carried with its key).
    w.WriteEmpty(false);
    w.WriteTypeName("%Test.ktype|Color");
    w.WriteString(String("Blue"));
    EXPECT_EQ(w.Value(), "Blue");
    EXPECT_EQ(w.ToString(), "Blue");
    EXPECT_THROW(w.Node("x"), InvalidOperationException);  // the value is no object
    // The refused Node call must leave the value as it was.
    EXPECT_EQ(w.Value(), "Blue");

    w.Reset();
    w.WriteEmpty(true);
    EXPECT_TRUE(w.HasValue());
    EXPECT_TRUE(w.Value().is_null());
    EXPECT_EQ(w.ToString(), "null");

    // Inside an object the member is replaced in place, not added twice.
    w.Reset();
    IDataWriter& m = w.Node("m");
    m.WriteEmpty(false);
    m.WriteTypeName("int");
    m.WriteInt32(5);
    IDataArrayWriter& a = w.Nodes("list", 1);
    IDataWriter& item = a.Item();
    item.WriteEmpty(false);
    item.WriteTypeName("int");
    item.WriteInt32(6);
    a.Finish();
    EXPECT_EQ(w.ToString().str(), R"({"m":5,"list":[6]})");
}

TEST_F(JsonCodec, WritesThroughALeftBehindWriterFail) {
    JsonDataWriter w;
    IDataWriter& a = w.Node("a");
    IDataWriter& inner = a.Node("x");
    inner.WriteInt32(1);
    IDataArrayWriter& list = w.Nodes("list", 1);
    list.Item().WriteInt32(2);
    list.Finish();
    IDataWriter& b = w.Node("b");
    EXPECT_NE(&a, &b);
    b.WriteInt32(3);
    // Opening b has left a and what lies below it behind; a late write would otherwise change a
    // member already finished. The same holds for the list, which can take no further item.
    EXPECT_THROW(a.WriteInt32(99), InvalidOperationException);
    EXPECT_THROW(inner.WriteInt32(99), InvalidOperationException);
    EXPECT_THROW(inner.Node("y"), InvalidOperationException);
    EXPECT_THROW(list.Item(), InvalidOperationException);
    EXPECT_EQ(w.ToString().str(), R"({"a":{"x":1},"list":[2],"b":3})");
}

TEST_F(JsonCodec, NestingBeyondTheLimitFailsToWrite) {
    auto head = std::make_shared<TessilTest::Link>();
    auto cur = head;
    // Linked without a cycle, so it is the depth alone, MaxDepth + 6 records, that is refused.
    for (int i = 0; i < JsonDataWriter::MaxDepth + 5; ++i) {
        auto next = std::make_shared<TessilTest::Link>();
        cur->Next = Value(next);
        cur = next;
    }
    JsonDataWriter w;
    EXPECT_THROW(ObjectType::WriteObject(w, Value(head)), NestingTooDeepException);
    // The failed write left the value half built; after Reset the same writer must give the same
    // text as a fresh one.
    w.Reset();
    auto e = std::make_shared<ErrorResult>(String("A"), String("B"), String("C"));
    ObjectType::WriteObject(w, Value(e));
    EXPECT_EQ(w.ToString().str(), Encode(Value(e)));
}

}  // namespace
