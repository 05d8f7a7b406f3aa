// The value formatter under the configuration readers: XML reads with their
// defaults, XML writes, clones, packet members, and the typed adapters.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "config/formatters/CloneAdapter.h"
#include "config/formatters/ObjectFormatter.h"
#include "config/formatters/ValueFormatter.h"
#include "config/formatters/XmlReadAdapter.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/codecs/ValueText.h"
#include "framework/core/codecs/XmlNodeReader.h"
#include "framework/core/types/Object.h"

using namespace Varnik::Formatters;
using Tessil::String;
using VF = ValueFormatter;

namespace {

// A parsed document and its root element, for one test.
struct Doc {
    // Uses the framework's loader rather than pugixml's own defaults, because the array tests
    // depend on which nodes it keeps: comments stay, white space between elements does not.
    explicit Doc(const std::string& xml) : doc(Tessil::NodeQuery::XmlNodeReader::LoadXml(xml)) {}
    // The returned node is a handle into the tree and does not own it, so it is valid as long as
    // this Doc lives.
    pugi::xml_node root() const { return doc->document_element(); }
    // pugixml returns a null node for a name that is not there, so a mistyped name in a test
    // behaves like an absent element and yields the default instead of an error.
    pugi::xml_node operator[](const char* name) const { return root().child(name); }
    std::shared_ptr<pugi::xml_document> doc;
};

// A default-constructed node is null and converts to false, which is how the readers see a missing
// element.
pugi::xml_node Absent() { return pugi::xml_node(); }

}  // namespace

// ---------------------------------------------------------------- XML read, scalar

TEST(ValueFormatterXmlReadTest, Int32FallsBackToTheDefault) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    // The whole text must be a number in range once outer white space is removed. "4a2" does not
    // stop at 4, and 2147483648, one above the maximum, does not wrap to a negative value. No
    // valid text here equals 7, so 7 means the default was used.
    const Case cases[] = {
        {" 42 ", 42},
        {"\t-17\n", -17},
        {"+5", 5},
        {"4a2", 7},
        {"2147483648", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"", 7},
        {"4.0", 7},
        {"- 4", 7},
        {"0x10", 7},
        {"1e2", 7},
        {"99999999999999999999999", 7},
    };
    EXPECT_EQ(VF::XmlReadInt32(Absent(), 7, "p.Field"), 7);
    for (const auto& c : cases) {
        Doc d(std::string("<v>") + c.text + "</v>");
        EXPECT_EQ(VF::XmlReadInt32(d.root(), 7, "p"), c.expected) << '"' << c.text << '"';
    }
}

TEST(ValueFormatterXmlReadTest, OtherIntegerKindsCheckTheirRange) {
    // Each range is tested at its edge: 255 fits a byte and 256 does not. The default is 1 in all
    // reads and no text spells 1, so a result of 1 marks a refused value.
    Doc d(
        "<r><a>255</a><b>256</b><c>-128</c><d>-0</d><e>-1</e><f>18446744073709551615</f>"
        "<g>-9223372036854775808</g><h>65536</h></r>");
    EXPECT_EQ(VF::XmlReadByte(d["a"], 1, ""), 255);
    EXPECT_EQ(VF::XmlReadByte(d["b"], 1, ""), 1);
    EXPECT_EQ(VF::XmlReadSByte(d["c"], 1, ""), -128);
    EXPECT_EQ(VF::XmlReadUInt32(d["d"], 1, ""), 0u);  // "-0" is zero
    // A negative text is refused for an unsigned kind and does not wrap to 4294967295.
    EXPECT_EQ(VF::XmlReadUInt32(d["e"], 1, ""), 1u);
    EXPECT_EQ(VF::XmlReadUInt64(d["f"], 1, ""), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(VF::XmlReadInt64(d["g"], 1, ""), std::numeric_limits<int64_t>::min());
    // Cut down to 16 bits, 65536 would be 0; getting the default 1 shows that the value is checked
    // before it is narrowed.
    EXPECT_EQ(VF::XmlReadUInt16(d["h"], 1, ""), 1);
    EXPECT_EQ(VF::XmlReadInt16(d["h"], 1, ""), 1);
}

TEST(ValueFormatterXmlReadTest, BooleanAcceptsOnlyTrueAndFalse) {
    struct Case {
        const char* text;
        bool dft;
        bool expected;
    };
    // Letter case and outer white space are ignored. "1" is listed with both defaults and follows
    // each of them, which shows it is read neither as true nor as false.
    const Case cases[] = {
        {"TRUE", false, true}, {" false ", true, false}, {"True", false, true}, {"1", false, false},
        {"1", true, true},     {"yes", false, false},    {"", true, true},      {"truex", false, false},
    };
    EXPECT_TRUE(VF::XmlReadBoolean(Absent(), true, ""));
    for (const auto& c : cases) {
        Doc d(std::string("<v>") + c.text + "</v>");
        EXPECT_EQ(VF::XmlReadBoolean(d.root(), c.dft, ""), c.expected) << '"' << c.text << '"';
    }
}

TEST(ValueFormatterXmlReadTest, FloatingPointIsInvariant) {
    struct Case {
        const char* text;
        double expected;  // -1: the default
    };
    // Commas after a first digit are dropped, so "0,5" is read as 05 and gives 5, while a leading
    // comma is refused. Overflow and underflow differ: "1e400" gives the default, but "1e-400" is
    // accepted as 0. Infinity must be spelled out; "inf" is refused.
    const Case cases[] = {
        {"0.5", 0.5},
        {" -2.25 ", -2.25},
        {"1,000.5", 1000.5},
        {"1e3", 1000},
        {"1.5E-2", 0.015},
        {".5", 0.5},
        {"5.", 5},
        {"0,5", 5} /* "," groups digits */,
        {",5", -1},
        {"1e", -1},
        {"1e400", -1},
        {"1e-400", 0},
        {"abc", -1},
        {"", -1},
        {"1.2.3", -1},
        {"+7", 7},
        {"inf", -1},
        {"Infinity", INFINITY},
        {"-Infinity", -INFINITY},
    };
    for (const auto& c : cases) {
        Doc d(std::string("<v>") + c.text + "</v>");
        EXPECT_EQ(VF::XmlReadDouble(d.root(), -1, ""), c.expected) << '"' << c.text << '"';
    }
    // NaN compares unequal to itself, so it cannot be a row of the table above and needs isnan.
    Doc nan("<v> NaN </v>");
    EXPECT_TRUE(std::isnan(VF::XmlReadDouble(nan.root(), -1, "")));

    // A single has its own limits: 3.5e38 would fit a double but lies above the largest float,
    // about 3.4028e38, and gives the default. 1e-50 is too small for a float and becomes 0 without
    // being refused.
    Doc single("<r><a>0.1</a><b>3.5e38</b><c>1e-50</c></r>");
    EXPECT_EQ(VF::XmlReadSingle(single["a"], -1, ""), 0.1f);
    EXPECT_EQ(VF::XmlReadSingle(single["b"], -1, ""), -1.0f);  // beyond the single range
    EXPECT_EQ(VF::XmlReadSingle(single["c"], -1, ""), 0.0f);
    EXPECT_EQ(VF::XmlReadSingle(Absent(), 2.5f, ""), 2.5f);
}

TEST(ValueFormatterXmlReadTest, ScalarsReadTheWholeInnerText) {
    // The comment adds nothing but splits the text into two nodes, 4 and 2, which join to 42. Text
    // in nested elements is taken in document order, giving 123, and CDATA counts as text and is
    // trimmed like any other.
    Doc d("<r><a>4<!-- split -->2</a><b>1<i>2</i>3</b><c><![CDATA[ 9 ]]></c></r>");
    EXPECT_EQ(VF::XmlReadInt32(d["a"], 0, ""), 42);
    EXPECT_EQ(VF::XmlReadInt32(d["b"], 0, ""), 123);
    EXPECT_EQ(VF::XmlReadInt32(d["c"], 0, ""), 9);
}

TEST(ValueFormatterXmlReadTest, StringIsTheInnerTextUntrimmed) {
    Doc d("<r><e></e><s>  a </s><n><x>in</x>ner</n></r>");
    // For a single string an empty element counts as no value and gives the default, so a reader
    // cannot tell empty from absent.
    EXPECT_EQ(VF::XmlReadString(d["e"], "dft", ""), "dft");
    EXPECT_EQ(VF::XmlReadString(d["s"], "dft", ""), "  a ");
    EXPECT_EQ(VF::XmlReadString(d["n"], "dft", ""), "inner");
    // A null default comes back as null and is not turned into the empty string; IsNull tells the
    // two apart.
    EXPECT_TRUE(VF::XmlReadString(Absent(), String(), "").IsNull());
    EXPECT_EQ(VF::XmlReadString(Absent(), "dft", ""), "dft");
}

// ---------------------------------------------------------------- XML read, array

TEST(ValueFormatterXmlReadArrayTest, AbsentElementIsAnEmptyArray) {
    // The default list is ignored for an absent element: the result is empty, not {1, 2}. Scalar
    // reads do return their default in this case.
    EXPECT_TRUE(VF::XmlReadInt32Array(Absent(), {1, 2}, "").empty());
    EXPECT_TRUE(VF::XmlReadStringArray(Absent(), {"x"}, "").empty());
}

TEST(ValueFormatterXmlReadArrayTest, OneEntryPerChildNode) {
    Doc d("<r><a>1</a><!-- a comment --><b>x</b></r>");
    // The comment is a child node and takes a slot, so three entries come back: 1, then 0 for the
    // comment, then 0 for "x", which is no number. An entry that cannot be read becomes zero, not
    // the 9 from the caller's default.
    EXPECT_EQ(VF::XmlReadInt32Array(d.root(), {9}, ""), (std::vector<int32_t>{1, 0, 0}));
    EXPECT_EQ(VF::XmlReadInt64Array(d.root(), {}, ""), (std::vector<int64_t>{1, 0, 0}));
    EXPECT_EQ(VF::XmlReadUInt32Array(d.root(), {}, ""), (std::vector<uint32_t>{1, 0, 0}));
    EXPECT_EQ(VF::XmlReadByteArray(d.root(), {}, ""), (std::vector<uint8_t>{1, 0, 0}));
    EXPECT_EQ(VF::XmlReadSingleArray(d.root(), {}, ""), (std::vector<float>{1, 0, 0}));
    EXPECT_EQ(VF::XmlReadDoubleArray(d.root(), {}, ""), (std::vector<double>{1, 0, 0}));
    // The comment's slot holds the empty string, not the text of the comment.
    EXPECT_EQ(VF::XmlReadStringArray(d.root(), {}, ""), (std::vector<String>{"1", "", "x"}));

    // White space between elements forms no node; a comment does.
    Doc indented("<r>\n  <Int32>5</Int32>\n  <!-- c -->\n  <Int32>6</Int32>\n</r>");
    EXPECT_EQ(VF::XmlReadInt32Array(indented.root(), {}, ""), (std::vector<int32_t>{5, 0, 6}));

    Doc b("<r><Anything>true</Anything><B>no</B></r>");  // element names are not looked at
    EXPECT_EQ(VF::XmlReadBooleanArray(b.root(), {}, ""), (std::vector<bool>{true, false}));
}

TEST(ValueFormatterXmlReadArrayTest, EmptyChildIsTheEmptyText) {
    Doc d("<r><String/></r>");
    // Within an array an empty element is a real value, the empty string, whereas the scalar read
    // replaces it by the default.
    std::vector<String> v = VF::XmlReadStringArray(d.root(), {}, "");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_FALSE(v[0].IsNull());
    EXPECT_EQ(v[0], "");
}

// ---------------------------------------------------------------- XML write

TEST(ValueFormatterXmlWriteTest, ScalarsWriteInvariantText) {
    Doc d("<r><v>old<x/></v></r>");
    // One element is written again and again below; every scalar write replaces what the previous
    // one left.
    pugi::xml_node v = d["v"];
    VF::XmlWriteBoolean(v, true);
    // The text has a capital T, which reads back because the boolean reader ignores case.
    EXPECT_STREQ(v.text().get(), "True");
    EXPECT_FALSE(v.child("x"));  // the content was replaced
    EXPECT_TRUE(VF::XmlReadBoolean(v, false, ""));
    VF::XmlWriteBoolean(v, false);
    EXPECT_STREQ(v.text().get(), "False");

    VF::XmlWriteInt32(v, -42);
    EXPECT_STREQ(v.text().get(), "-42");
    VF::XmlWriteUInt64(v, std::numeric_limits<uint64_t>::max());
    EXPECT_STREQ(v.text().get(), "18446744073709551615");
    // The 8-bit kinds are written as decimal numbers, not as characters.
    VF::XmlWriteSByte(v, -128);
    EXPECT_STREQ(v.text().get(), "-128");
    VF::XmlWriteByte(v, 200);
    EXPECT_STREQ(v.text().get(), "200");

    // The angle brackets are stored as text and form no child element, and the outer spaces
    // survive because string reads do not trim.
    VF::XmlWriteString(v, "  a <b> ");
    EXPECT_EQ(VF::XmlReadString(v, "", ""), "  a <b> ");
    // A null string clears the old content and adds no text node, so a later read of this element
    // would give the reader's default.
    VF::XmlWriteString(v, String());
    EXPECT_FALSE(v.first_child());

    EXPECT_THROW(VF::XmlWriteInt32(Absent(), 1), Tessil::ArgumentNullException);
}

TEST(ValueFormatterXmlWriteTest, SingleAndDoubleUseTheGeneralFormat) {
    struct SingleCase {
        float value;
        const char* text;
    };
    // Singles are written with at most seven significant digits, so 16777216 becomes 1.677722E+07
    // and would not read back as the same number. The exponent form starts at 1e7 and below
    // 0.0001: 1234567 and 0.0001 stay plain, 1e7 and 0.00001 do not. Exponents have a sign and at
    // least two digits.
    const SingleCase singles[] = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {1e20f, "1E+20"},
        {100000.0f, "100000"},
        {1e7f, "1E+07"},
        {16777216.0f, "1.677722E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {1234567.0f, "1234567"},
        {3.4028235e38f, "3.402823E+38"},
        {NAN, "NaN"},
        {INFINITY, "Infinity"},
        {-INFINITY, "-Infinity"},
    };
    Doc d("<v/>");
    for (const auto& c : singles) {
        VF::XmlWriteSingle(d.root(), c.value);
        EXPECT_STREQ(d.root().text().get(), c.text) << c.value;
    }
    struct DoubleCase {
        double value;
        const char* text;
    };
    // Doubles follow the same rules with fifteen significant digits: 123456789012345 still fits
    // and stays plain, while 1e15 needs sixteen and switches to the exponent form. A third
    // exponent digit appears where it is needed, as in 1E+100.
    const DoubleCase doubles[] = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.5e-5, "1.5E-05"},
        {-1e-300, "-1E-300"},
        {2.0, "2"},
        {1e100, "1E+100"},
        {0.000123, "0.000123"},
    };
    for (const auto& c : doubles) {
        VF::XmlWriteDouble(d.root(), c.value);
        EXPECT_STREQ(d.root().text().get(), c.text) << c.value;
    }
    // 0.5 is exact in binary and short in decimal, so it comes back unchanged; a value such as 1.0
    // / 3.0 loses digits in the text.
    VF::XmlWriteDouble(d.root(), 0.5);
    EXPECT_EQ(VF::XmlReadDouble(d.root(), 0, ""), 0.5);
}

TEST(ValueFormatterXmlWriteTest, ArraysAddOneElementPerValue) {
    Doc d("<r><a/><b/><c/></r>");
    VF::XmlWriteInt32Array(d["a"], {});
    EXPECT_FALSE(d["a"].first_child());
    VF::XmlWriteInt32Array(Absent(), {});  // nothing to write, nothing checked

    // Each value gets a child element named after its kind, here Int32. The reader ignores that
    // name and goes by position.
    VF::XmlWriteInt32Array(d["a"], {3, 40});
    std::vector<std::string> names, texts;
    for (pugi::xml_node c : d["a"].children()) {
        names.push_back(c.name());
        texts.push_back(c.text().get());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Int32", "Int32"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"3", "40"}));
    EXPECT_EQ(VF::XmlReadInt32Array(d["a"], {}, ""), (std::vector<int32_t>{3, 40}));

    // The empty string keeps its own element, so the array reads back with two entries.
    VF::XmlWriteStringArray(d["b"], {"x", ""});
    EXPECT_STREQ(d["b"].first_child().name(), "String");
    EXPECT_EQ(VF::XmlReadStringArray(d["b"], {}, ""), (std::vector<String>{"x", ""}));

    // Array writes append and do not clear the element, so six calls on the same one leave six
    // children in call order. Scalar writes replace the content instead.
    VF::XmlWriteBooleanArray(d["c"], {true});
    VF::XmlWriteDoubleArray(d["c"], {0.5});
    VF::XmlWriteByteArray(d["c"], {7});
    VF::XmlWriteUInt32Array(d["c"], {8});
    VF::XmlWriteInt64Array(d["c"], {-9});
    VF::XmlWriteSingleArray(d["c"], {1.5f});
    std::string all;
    for (pugi::xml_node c : d["c"].children()) all += std::string(c.name()) + "=" + c.text().get() + ";";
    EXPECT_EQ(all, "Boolean=True;Double=0.5;Byte=7;UInt32=8;Int64=-9;Single=1.5;");

    // The element is checked once there is a value to add, so the same absent node that was
    // accepted with an empty array throws here.
    EXPECT_THROW(VF::XmlWriteInt32Array(Absent(), {1}), Tessil::ArgumentNullException);
}

// ---------------------------------------------------------------- clone

TEST(ValueFormatterCloneTest, ArraysAreNewArraysWithTheSameValues) {
    // The source needs at least one element, since the storage of two empty vectors could not be
    // told apart by address.
    std::vector<String> source{"a"};
    std::vector<String> copy = VF::CloneStringArray(source);
    EXPECT_EQ(copy, source);
    // Different addresses show that the copy has its own storage, so a change to one array cannot
    // reach the other.
    EXPECT_NE(copy.data(), source.data());
    EXPECT_TRUE(VF::CloneStringArray({}).empty());
    EXPECT_EQ(VF::CloneSingleArray({1.5f, 2}), (std::vector<float>{1.5f, 2}));
    EXPECT_EQ(VF::CloneString(String()), String());
    EXPECT_EQ(VF::CloneInt64(-5), -5);
}

// ---------------------------------------------------------------- packet members

namespace {

using PacketValue =
    std::variant<bool, uint8_t, int16_t, int32_t, int64_t, uint16_t, uint32_t, uint64_t, float, double, String>;

// Records the scalar calls made on it and replays them as a reader.
class RecordingStream final : public IPacketWriter, public IPacketReader {
public:
    // Holds one entry for each scalar written, in call order. The variant also remembers the exact
    // type, so writing an Int32 and reading an Int64 is caught even when the number is the same.
    std::vector<PacketValue> calls;
    // Index of the next entry to read. Writing does not move it, so a stream can be filled and
    // then read from its start without a reset.
    std::size_t next = 0;

    void WriteBoolean(bool v) override { calls.emplace_back(v); }
    void WriteByte(uint8_t v) override { calls.emplace_back(v); }
    // The variant has no int8_t alternative, so a call fails the test instead of recording a value
    // under another type.
    void WriteSByte(int8_t) override { ADD_FAILURE() << "no SByte member"; }
    void WriteInt16(int16_t v) override { calls.emplace_back(v); }
    void WriteInt32(int32_t v) override { calls.emplace_back(v); }
    void WriteInt64(int64_t v) override { calls.emplace_back(v); }
    void WriteUInt16(uint16_t v) override { calls.emplace_back(v); }
    void WriteUInt32(uint32_t v) override { calls.emplace_back(v); }
    void WriteUInt64(uint64_t v) override { calls.emplace_back(v); }
    void WriteSingle(float v) override { calls.emplace_back(v); }
    void WriteDouble(double v) override { calls.emplace_back(v); }
    void WriteString(const String& v) override { calls.emplace_back(v); }

    // Returns the next recorded value as T and moves on by one. Reading past the end throws
    // instead of indexing outside the vector, and std::get throws when the recorded type is not T,
    // so a wrong read order surfaces at the first differing call.
    template <class T>
    T Next() {
        if (next >= calls.size()) throw std::out_of_range("read past the recorded calls");
        return std::get<T>(calls[next++]);
    }
    bool ReadBoolean() override { return Next<bool>(); }
    uint8_t ReadByte() override { return Next<uint8_t>(); }
    // Returns a fixed value and leaves the position alone, as no SByte entry can have been
    // recorded.
    int8_t ReadSByte() override { return 0; }
    int16_t ReadInt16() override { return Next<int16_t>(); }
    int32_t ReadInt32() override { return Next<int32_t>(); }
    int64_t ReadInt64() override { return Next<int64_t>(); }
    uint16_t ReadUInt16() override { return Next<uint16_t>(); }
    uint32_t ReadUInt32() override { return Next<uint32_t>(); }
    uint64_t ReadUInt64() override { return Next<uint64_t>(); }
    float ReadSingle() override { return Next<float>(); }
    double ReadDouble() override { return Next<double>(); }
    String ReadString() override { return Next<String>(); }

    // The formatter uses only the scalar operations.
    void WriteBooleanArray(const std::vector<bool>&) override { ADD_FAILURE(); }
    // The array writers fail the test when called, which holds the formatter to a count followed
    // by single values.
    void WriteByteArray(const std::vector<uint8_t>&) override { ADD_FAILURE(); }
    void WriteSByteArray(const std::vector<int8_t>&) override { ADD_FAILURE(); }
    void WriteInt16Array(const std::vector<int16_t>&) override { ADD_FAILURE(); }
    void WriteInt32Array(const std::vector<int32_t>&) override { ADD_FAILURE(); }
    void WriteInt64Array(const std::vector<int64_t>&) override { ADD_FAILURE(); }
    void WriteUInt16Array(const std::vector<uint16_t>&) override { ADD_FAILURE(); }
    void WriteUInt32Array(const std::vector<uint32_t>&) override { ADD_FAILURE(); }
    void WriteUInt64Array(const std::vector<uint64_t>&) override { ADD_FAILURE(); }
    void WriteSingleArray(const std::vector<float>&) override { ADD_FAILURE(); }
    void WriteDoubleArray(const std::vector<double>&) override { ADD_FAILURE(); }
    void WriteStringArray(const std::vector<String>&) override { ADD_FAILURE(); }
    // The array readers return an empty result without a failure and without consuming entries;
    // their use would show as a wrong value or as entries left over at the end.
    std::vector<bool> ReadBooleanArray() override { return {}; }
    std::vector<uint8_t> ReadByteArray() override { return {}; }
    std::vector<int8_t> ReadSByteArray() override { return {}; }
    std::vector<int16_t> ReadInt16Array() override { return {}; }
    std::vector<int32_t> ReadInt32Array() override { return {}; }
    std::vector<int64_t> ReadInt64Array() override { return {}; }
    std::vector<uint16_t> ReadUInt16Array() override { return {}; }
    std::vector<uint32_t> ReadUInt32Array() override { return {}; }
    std::vector<uint64_t> ReadUInt64Array() override { return {}; }
    std::vector<float> ReadSingleArray() override { return {}; }
    std::vector<double> ReadDoubleArray() override { return {}; }
    std::vector<String> ReadStringArray() override { return {}; }
};

}  // namespace

TEST(ValueFormatterPacketTest, ByteArrayIsACountThenOneCallPerByte) {
    // 300 elements need a count wider than one byte, which could not go beyond 255.
    std::vector<uint8_t> bytes(300);
    // The values wrap at 256, for instance 37 * 7 = 259 is stored as 3, so neighbours differ and a
    // shifted read would not match.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    RecordingStream s;
    VF::WriteByteArray(s, bytes);
    // One entry for the count and 300 for the bytes.
    ASSERT_EQ(s.calls.size(), 301u);
    EXPECT_EQ(std::get<uint16_t>(s.calls[0]), 300);
    for (std::size_t i = 1; i < s.calls.size(); ++i) EXPECT_TRUE(std::holds_alternative<uint8_t>(s.calls[i]));
    EXPECT_EQ(VF::ReadByteArray(s), bytes);

    RecordingStream u;
    VF::WriteUInt8Array(u, {1, 2});
    EXPECT_EQ(VF::ReadUInt8Array(u), (std::vector<uint8_t>{1, 2}));
}

TEST(ValueFormatterPacketTest, EveryKindRoundTrips) {
    // The stream replays entries in the order they were written, so the reads below must follow
    // exactly the same sequence as these writes.
    RecordingStream s;
    VF::WriteBoolean(s, true);
    VF::WriteByte(s, 1);
    VF::WriteInt16(s, -2);
    VF::WriteInt32(s, -3);
    VF::WriteInt64(s, -4);
    VF::WriteUInt16(s, 5);
    VF::WriteUInt32(s, 6);
    VF::WriteUInt64(s, 7);
    VF::WriteSingle(s, 0.5f);
    VF::WriteDouble(s, 0.25);
    VF::WriteString(s, "t");
    VF::WriteBooleanArray(s, {true, false});
    VF::WriteInt16Array(s, {-1});
    // An empty array still writes its count, and the read must consume that 0 or the later reads
    // would be one entry off.
    VF::WriteInt32Array(s, {});
    VF::WriteInt64Array(s, {9});
    VF::WriteUInt16Array(s, {10});
    VF::WriteUInt32Array(s, {11});
    VF::WriteUInt64Array(s, {12});
    VF::WriteSingleArray(s, {1.5f});
    VF::WriteDoubleArray(s, {2.5});
    // The array holds a null string beside a normal one, and the read must return both entries.
    VF::WriteStringArray(s, {"a", String()});

    EXPECT_TRUE(VF::ReadBoolean(s));
    EXPECT_EQ(VF::ReadByte(s), 1);
    EXPECT_EQ(VF::ReadInt16(s), -2);
    EXPECT_EQ(VF::ReadInt32(s), -3);
    EXPECT_EQ(VF::ReadInt64(s), -4);
    EXPECT_EQ(VF::ReadUInt16(s), 5);
    EXPECT_EQ(VF::ReadUInt32(s), 6u);
    EXPECT_EQ(VF::ReadUInt64(s), 7u);
    EXPECT_EQ(VF::ReadSingle(s), 0.5f);
    EXPECT_EQ(VF::ReadDouble(s), 0.25);
    EXPECT_EQ(VF::ReadString(s), "t");
    EXPECT_EQ(VF::ReadBooleanArray(s), (std::vector<bool>{true, false}));
    EXPECT_EQ(VF::ReadInt16Array(s), (std::vector<int16_t>{-1}));
    EXPECT_TRUE(VF::ReadInt32Array(s).empty());
    EXPECT_EQ(VF::ReadInt64Array(s), (std::vector<int64_t>{9}));
    EXPECT_EQ(VF::ReadUInt16Array(s), (std::vector<uint16_t>{10}));
    EXPECT_EQ(VF::ReadUInt32Array(s), (std::vector<uint32_t>{11}));
    EXPECT_EQ(VF::ReadUInt64Array(s), (std::vector<uint64_t>{12}));
    EXPECT_EQ(VF::ReadSingleArray(s), (std::vector<float>{1.5f}));
    EXPECT_EQ(VF::ReadDoubleArray(s), (std::vector<double>{2.5}));
    EXPECT_EQ(VF::ReadStringArray(s), (std::vector<String>{"a", String()}));
    // Every recorded entry was consumed, so no read took fewer entries than its write produced.
    EXPECT_EQ(s.next, s.calls.size());
}

TEST(ValueFormatterPacketTest, AnArrayBeyondTheCountRangeIsRefusedBeforeWriting) {
    RecordingStream s;
    // 65535 is the largest count a uint16_t can hold, so this array is still accepted.
    VF::WriteInt32Array(s, std::vector<int32_t>(65535, 1));
    EXPECT_EQ(std::get<uint16_t>(s.calls[0]), 65535);
    // Clears the first array's entries, so the final check sees just what the refused call wrote.
    s.calls.clear();
    try {
        VF::WriteInt32Array(s, std::vector<int32_t>(65536, 1));
        FAIL();
    } catch (const Tessil::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "value");
    }
    // The length is checked before the count goes out. If it were checked later, the refused array
    // would leave a partial record in the packet.
    EXPECT_TRUE(s.calls.empty());
}

// ---------------------------------------------------------------- adapters

namespace {

// The virtual destructor makes the type polymorphic, which the dynamic cast on the read result
// requires.
struct Shape {
    virtual ~Shape() = default;
    std::string path;
    int copies = 0;
};
// Circle and Square are siblings under Shape: a Square is a valid Shape but cannot become a
// Circle, and the cast error tests rely on that.
struct Circle : Shape {};
struct Square : Shape {};

// Hands back the default for an absent element and otherwise a new Circle that records the path,
// so a test can see what the adapter passed on.
std::shared_ptr<Circle> ReadCircle(pugi::xml_node e, const std::shared_ptr<Circle>& dft, std::string_view path) {
    if (!e) return dft;
    auto c = std::make_shared<Circle>();
    c->path = std::string(path);
    return c;
}

}  // namespace

TEST(AdapterTest, ReadConvertsTheDefaultAndTheResult) {
    XmlReadAdapter<std::shared_ptr<Circle>, std::shared_ptr<Shape>> adapter(&ReadCircle);
    // The calls go through the base reference, so the caller deals in Shape while the wrapped
    // function deals in Circle.
    const XmlReadAdapter<std::shared_ptr<Shape>>& base = adapter;
    Doc d("<r/>");
    std::shared_ptr<Shape> read = base.Read(d.root(), nullptr, "cfg.Shape");
    ASSERT_TRUE(std::dynamic_pointer_cast<Circle>(read));
    EXPECT_EQ(read->path, "cfg.Shape");

    auto dft = std::make_shared<Circle>();
    EXPECT_EQ(base.Read(Absent(), dft, ""), dft);
    EXPECT_EQ(base.Read(Absent(), nullptr, ""), nullptr);  // absent stays absent
    // The reader takes a Circle, so the default has to be converted before it runs. A Square fails
    // there, while the null default above passes as null.
    EXPECT_THROW(base.Read(Absent(), std::make_shared<Square>(), ""), Tessil::InvalidCastException);

    try {
        // An empty function is refused by the constructor, so the mistake appears where the
        // adapter is built and not at a later read.
        XmlReadAdapter<std::shared_ptr<Circle>, std::shared_ptr<Shape>> none{
            XmlReadDelegate<std::shared_ptr<Circle>>()};
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "reader");
    }
}

TEST(AdapterTest, CloneReturnsTheCloneFunctionsResult) {
    // The function sets copies to one more than in its source. A result of 1 from an original at 0
    // shows that the returned object came from this function, which ran once on the original.
    CloneAdapter<std::shared_ptr<Circle>, std::shared_ptr<Shape>> adapter([](const std::shared_ptr<Circle>& c) {
        auto copy = std::make_shared<Circle>(*c);
        copy->copies = c->copies + 1;
        return copy;
    });
    const CloneAdapter<std::shared_ptr<Shape>>& base = adapter;
    auto original = std::make_shared<Circle>();
    std::shared_ptr<Shape> copy = base.Clone(original);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->copies, 1);
    // As with reading, the argument must be convertible to the adapter's own type, so a Square
    // throws.
    EXPECT_THROW(base.Clone(std::make_shared<Square>()), Tessil::InvalidCastException);

    try {
        CloneAdapter<std::shared_ptr<Circle>, std::shared_ptr<Shape>> none{CloneDelegate<std::shared_ptr<Circle>>()};
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "cloner");
    }
}

// ---------------------------------------------------------------- polymorphic records

namespace {

class TestPiece : public Tessil::Object {
    TESSIL_CLASS(TestPiece, Tessil::Object)
public:
    // Keeps the path the reader was given, so tests can check how paths are built for records and
    // array entries.
    std::string PathName;
    int32_t Score = 0;
};

// Shares just the Object base with TestPiece, so it can stand as a default or result of the wrong
// type.
class TestOther : public Tessil::Object {
    TESSIL_CLASS(TestOther, Tessil::Object)
};

// Shaped like a generated record reader.
std::shared_ptr<TestPiece> XmlReadTestPiece(pugi::xml_node e, const std::shared_ptr<TestPiece>& dft,
                                            std::string_view path) {
    // The default is returned for an absent element and also for one marked n="e". In pugixml a
    // missing attribute has the empty string as its value, so elements without n pass on to the
    // normal read.
    if (!e || std::string_view(e.attribute("n").value()) == "e") return dft;
    auto p = std::make_shared<TestPiece>();
    p->PathName = std::string(path);
    // A member's path is the record's path plus a dot and the member name, and a record without a
    // Score child gets 0.
    p->Score = VF::XmlReadInt32(e.child("Score"), 0, std::string(path) + ".Score");
    return p;
}

class ObjectFormatterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is shared by all tests in the process. It is emptied before the reader is
        // registered and again in TearDown, so no registration carries over from or into another
        // test.
        ObjectFormatter::ResetForTests();
        ObjectFormatter::RegisterXML("TestPiece", &XmlReadTestPiece);
    }
    void TearDown() override { ObjectFormatter::ResetForTests(); }
};

}  // namespace

TEST_F(ObjectFormatterTest, ARecordIsReadByItsTypeAttribute) {
    // Element a names the registered type; the others lack the attribute, name a type that is not
    // registered, or leave it empty. Those three give the default and raise no error.
    Doc d(R"(<r><a type="TestPiece"><Score> 12 </Score></a><b/><c type="Nobody"/><d type=""/></r>)");
    ObjectFormatter::ObjectPtr read = ObjectFormatter::XmlReadObject(d["a"], nullptr, "cfg.Piece");
    ASSERT_TRUE(read);
    // Compares the addresses of the class objects, which checks the exact type of the record and
    // would not accept a derived one.
    EXPECT_EQ(&read->GetClass(), &TestPiece::StaticClass());
    auto piece = std::static_pointer_cast<TestPiece>(read);
    EXPECT_EQ(piece->Score, 12);
    EXPECT_EQ(piece->PathName, "cfg.Piece");

    auto dft = std::make_shared<TestPiece>();
    for (const char* name : {"b", "c", "d"}) EXPECT_EQ(ObjectFormatter::XmlReadObject(d[name], dft, ""), dft) << name;
    EXPECT_EQ(ObjectFormatter::XmlReadObject(Absent(), dft, ""), dft);

    // The registered reader gets the default as its own type; another type is a cast error.
    Doc empty(R"(<a type="TestPiece" n="e"/>)");
    // The marker makes the registered reader return its default, so getting the same pointer back
    // shows that the default passed through the conversion unchanged.
    EXPECT_EQ(ObjectFormatter::XmlReadObject(empty.root(), dft, ""), dft);
    EXPECT_THROW(ObjectFormatter::XmlReadObject(empty.root(), std::make_shared<TestOther>(), ""),
                 Tessil::InvalidCastException);
}

TEST_F(ObjectFormatterTest, ArrayEntriesCarryTheirPositionInThePath) {
    // Every child node takes a position, the comment included, so the second P is entry 2 and its
    // path ends in ".2".
    Doc d(R"(<List><P type="TestPiece"/><!-- c --><P type="TestPiece"><Score>3</Score></P><Q/></List>)");
    std::vector<ObjectFormatter::ObjectPtr> v =
        ObjectFormatter::XmlReadObjectArray(d.root(), {std::make_shared<TestOther>()}, "cfg.Pieces");
    ASSERT_EQ(v.size(), 4u);
    ASSERT_TRUE(v[0]);
    EXPECT_EQ(std::static_pointer_cast<TestPiece>(v[0])->PathName, "cfg.Pieces.0");
    // An entry that yields no record is null; the default list passed in does not fill the gap.
    EXPECT_FALSE(v[1]);  // the comment
    ASSERT_TRUE(v[2]);
    EXPECT_EQ(std::static_pointer_cast<TestPiece>(v[2])->PathName, "cfg.Pieces.2");
    EXPECT_EQ(std::static_pointer_cast<TestPiece>(v[2])->Score, 3);
    EXPECT_FALSE(v[3]);  // no type
    // As with value arrays, an absent element gives an empty result even though the default list
    // has an entry.
    EXPECT_TRUE(ObjectFormatter::XmlReadObjectArray(Absent(), {std::make_shared<TestOther>()}, "").empty());
}

TEST_F(ObjectFormatterTest, RegistrationReplacesAndWritingIsNotSupported) {
    // The record type is named explicitly because a lambda's conversion to a function type plays
    // no part in template deduction. SetUp has already registered a reader under this name, and
    // the later registration takes its place.
    ObjectFormatter::RegisterXML<std::shared_ptr<TestOther>>(
        "TestPiece", [](pugi::xml_node, const std::shared_ptr<TestOther>&, std::string_view) {
            return std::make_shared<TestOther>();
        });
    Doc d(R"(<a type="TestPiece"/>)");
    // The class of the result shows which reader ran: TestOther comes from the replacement,
    // TestPiece would come from the first one.
    EXPECT_EQ(&ObjectFormatter::XmlReadObject(d.root(), nullptr, "")->GetClass(), &TestOther::StaticClass());
    EXPECT_TRUE(ObjectFormatter::IsRegistered("TestPiece"));
    // Type names are matched with their letter case.
    EXPECT_FALSE(ObjectFormatter::IsRegistered("testpiece"));

    // Writing throws before the argument matters: a null object is enough here, and so is an empty
    // list on the next line, where the value arrays would simply write nothing.
    EXPECT_THROW(ObjectFormatter::XmlWriteObject(d.root(), nullptr), Tessil::NotImplementedException);
    EXPECT_THROW(ObjectFormatter::XmlWriteObjectArray(d.root(), {}), Tessil::NotImplementedException);
}
