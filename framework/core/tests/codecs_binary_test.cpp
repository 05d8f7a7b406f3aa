/*
 * Pins the byte layout of the binary form and the way its reader fails. Most tests put a value
 * through a BinaryDataWriter, compare or measure what ToBytes returns, and then give those bytes,
 * or hand-built ones, to a BinaryDataReader. Encode and Decode do this for whole objects through
 * ObjectType, while other tests call the writer and reader directly. Members carry no names in
 * this form, so a body has to be read in the order in which it was written. Tests that use the
 * records of the test family register them first.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/core/codecs/BinaryDataReader.h"
#include "framework/core/codecs/BinaryDataWriter.h"
#include "framework/core/tests/TestFamily.h"
#include "framework/core/types/Results.h"

using namespace Tessil;
using namespace TessilTest;

namespace {
std::vector<uint8_t> Encode(const Value& v) {
    BinaryDataWriter w;
    ObjectType::WriteObject(w, v);
    return w.ToBytes();
}
// Uses the throwing ReadObject rather than TryReadObject, so a bad body ends the calling test with
// an exception instead of giving an empty value.
Value Decode(const std::vector<uint8_t>& bytes) {
    BinaryDataReader r(bytes);
    return ObjectType::ReadObject(&r);
}
// Takes ints so that numbers and characters can stand in one list; each is cut to its low eight
// bits.
std::vector<uint8_t> Bytes(std::initializer_list<int> b) {
    std::vector<uint8_t> v;
    for (int x : b) v.push_back(static_cast<uint8_t>(x));
    return v;
}
void Append(std::vector<uint8_t>& v, std::string_view s) { v.insert(v.end(), s.begin(), s.end()); }
}  // namespace

TEST(Binary, ErrorResultBodyIsExactly33Bytes) {
    auto e = std::make_shared<ErrorResult>(String("ChannelNotIdle"), String(""), String());
    auto bytes = Encode(Value(e));
    // The body opens with a flag byte of 1 for a present value, then a one-byte name length: 0x0B
    // is 11, the size of "ErrorResult".
    std::vector<uint8_t> expected = Bytes({0x01, 0x0B});
    Append(expected, "ErrorResult");
    // Text has a two-byte length, low byte first: 0x0E 0x00 is 14, the size of "ChannelNotIdle".
    expected.push_back(0x0E);
    expected.push_back(0x00);
    Append(expected, "ChannelNotIdle");
    // Message and Location add a zero length of two bytes each, the same for empty and null text.
    // The sum is 1 + 1 + 11 + 2 + 14 + 4 = 33.
    for (int i = 0; i < 4; ++i) expected.push_back(0);
    ASSERT_EQ(bytes.size(), 33u);
    EXPECT_EQ(bytes, expected);
    auto back = Decode(bytes).ObjectAs<ErrorResult>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->StatusCode, "ChannelNotIdle");
    EXPECT_EQ(back->Message, "");
    EXPECT_EQ(back->Location, "");  // null text reads back empty in this form
}

TEST(Binary, IntegerAndIntegerListLayouts) {
    // Flag, name length 3, "int", then the value as four bytes, low byte first.
    std::vector<uint8_t> one = Bytes({1, 3, 'i', 'n', 't', 5, 0, 0, 0});
    EXPECT_EQ(Encode(Value(5)), one);
    EXPECT_EQ(Decode(one).As<int32_t>(), 5);

    Value list(MakeList(ClassOf<int32_t>(), std::vector<int32_t>{5}));
    // For a list the name gets a "[]" suffix, so its length is 5. A two-byte count (1, 0) follows,
    // and the element then has its own flag byte before its four value bytes.
    std::vector<uint8_t> arr = Bytes({1, 5, 'i', 'n', 't', '[', ']', 1, 0, 1, 5, 0, 0, 0});
    EXPECT_EQ(Encode(list), arr);
    auto back = Decode(arr).AsList();
    ASSERT_EQ(back->Items.size(), 1u);
    EXPECT_EQ(back->Element, &ClassOf<int32_t>());
    EXPECT_EQ(back->Items[0].As<int32_t>(), 5);

    // An absent value is the zero flag alone, with no type name after it.
    EXPECT_EQ(Encode(Value()), Bytes({0}));
    EXPECT_TRUE(Decode(Bytes({0})).IsNone());
}

TEST(Binary, StringHeaderSwitchesAt65535Bytes) {
    // 65534 is the longest text with a two-byte header. 65535 would be stored as 0xFF 0xFF, which
    // is the marker for a long text, so from there on a four-byte length follows the marker and
    // the header grows to six bytes.
    for (std::size_t n : {std::size_t{65534}, std::size_t{65535}}) {
        BinaryDataWriter w;
        w.WriteString(String(std::string(n, 'x')));
        auto b = w.ToBytes();
        if (n == 65534) {
            ASSERT_EQ(b.size(), n + 2);
            EXPECT_EQ(b[0], 0xFE);
            EXPECT_EQ(b[1], 0xFF);
        } else {
            ASSERT_EQ(b.size(), n + 6);
            EXPECT_EQ(b[0], 0xFF);
            EXPECT_EQ(b[1], 0xFF);
            // Bytes 2 to 5 hold 65535 as a 32-bit number, low byte first: 0xFF 0xFF 0x00 0x00.
            EXPECT_EQ(b[2], 0xFF);
            EXPECT_EQ(b[3], 0xFF);
            EXPECT_EQ(b[4], 0x00);
        }
        BinaryDataReader r(b);
        EXPECT_EQ(r.ReadString().size(), n);
    }
    BinaryDataWriter w;
    // Null and empty text give the same two zero bytes, which is why a reader cannot tell them
    // apart.
    w.WriteString(String());
    w.WriteString(String(""));
    EXPECT_EQ(w.ToBytes(), Bytes({0, 0, 0, 0}));
}

TEST(Binary, TypeNameAndNodeCountLimits) {
    BinaryDataWriter w;
    EXPECT_NO_THROW(w.WriteTypeName(std::string(255, 'k')));
    // Kept to show that the refused names below leave nothing behind. It has to be compared before
    // Nodes is called, since a successful Nodes writes a count.
    int32_t before = w.Offset();
    EXPECT_THROW(w.WriteTypeName(std::string(256, 'k')), InvalidOperationException);
    EXPECT_THROW(w.WriteTypeName(""), ArgumentNullException);
    // 128 two-byte characters are 256 UTF-8 bytes.
    std::string wide;
    for (int i = 0; i < 128; ++i) wide += "é";
    EXPECT_THROW(w.WriteTypeName(wide), InvalidOperationException);
    EXPECT_EQ(w.Offset(), before);
    // The list count has two bytes, so 65535 is the largest that fits.
    EXPECT_NO_THROW(w.Nodes("a", 65535));
    EXPECT_THROW(w.Nodes("a", 65536), InvalidOperationException);
    EXPECT_THROW(w.WriteSByte(1), NotImplementedException);
}

TEST(Binary, BufferGrowsByDoublingAndOffsetCanBeRewound) {
    BinaryDataWriter w;
    std::vector<uint8_t> data(300, 7);
    w.WriteRawBytes(data);
    // The buffer is larger than its content: 300 bytes end up in 512, and ToBytes returns just the
    // 300 written.
    EXPECT_EQ(w.Buffer().size(), 512u);
    EXPECT_EQ(w.ToBytes().size(), 300u);

    BinaryDataWriter h;
    // Skips five bytes for a header that is filled in once the body is known, as a caller would do
    // with a length prefix.
    h.Offset(5);
    h.WriteInt32(0x01020304);
    int32_t end = h.Offset();
    h.Offset(0);
    h.WriteRawBytes(Bytes({9, 9, 9, 9, 9}));
    // Goes back to 9, the end of the integer, because writing the header left the offset at 5.
    h.Offset(end);
    EXPECT_EQ(h.ToBytes(), Bytes({9, 9, 9, 9, 9, 4, 3, 2, 1}));
}

TEST(Binary, ReaderFlagsAndDates) {
    // A flag byte of 2 reads as present and as true, so readers must not compare flags with 1.
    auto b = Bytes({2, 2});
    BinaryDataReader r(b);
    EXPECT_FALSE(r.ReadIsEmpty());
    EXPECT_TRUE(r.ReadBoolean());

    BinaryDataWriter w;
    w.WriteDateTime(DateTime(1234567, DateTimeKind::Utc));
    auto d = w.ToBytes();
    BinaryDataReader rd(d);
    DateTime back = rd.ReadDateTime();
    EXPECT_EQ(back.Ticks(), 1234567);
    // Just the ticks survive: a Utc date comes back as Unspecified, and a caller who needs the
    // kind has to set it again.
    EXPECT_EQ(back.Kind(), DateTimeKind::Unspecified);

    BinaryDataWriter big;
    // Eight bytes of 0xFF are -1 ticks, which is below the range of DateTime.
    big.WriteInt64(-1);
    auto bb = big.ToBytes();
    BinaryDataReader rb(bb);
    EXPECT_THROW(rb.ReadDateTime(), ArgumentOutOfRangeException);
}

TEST(Binary, ReaderIsBoundedToTheBody) {
    // The body is the first 4 bytes of a larger buffer: reads stop at the body's end.
    std::vector<uint8_t> buffer = Bytes({1, 2, 3, 4, 5, 6, 7, 8});
    BinaryDataReader r(std::span<const uint8_t>(buffer.data(), 4));
    EXPECT_EQ(r.ReadInt32(), 0x04030201);
    EXPECT_THROW(r.ReadByte(), ArgumentOutOfRangeException);

    // A text length larger than what is left fails before allocating.
    auto huge = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
    BinaryDataReader rh(huge);
    EXPECT_THROW(rh.ReadString(), ArgumentOutOfRangeException);
    // After the long-text marker the length is 0x80000000, negative as a signed number. It must be
    // refused before it is turned into an unsigned size.
    auto negative = Bytes({0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80});
    BinaryDataReader rn(negative);
    EXPECT_THROW(rn.ReadString(), ArgumentOutOfRangeException);
    // A byte array has a plain four-byte length, here -1.
    auto bytesNeg = Bytes({0xFF, 0xFF, 0xFF, 0xFF});
    BinaryDataReader rbn(bytesNeg);
    EXPECT_THROW(rbn.ReadBytes(), ArgumentOutOfRangeException);
}

TEST(Binary, MalformedBodiesNeverCrash) {
    RegisterTestFamily();
    auto good = Encode(Value(MakeEverything()));
    // Every truncation either raises or reports failure; none reads out of bounds.
    for (std::size_t n = 0; n < good.size(); ++n) {
        // The shortened body gets a vector of its own, so a read past its end also leaves the
        // vector's elements instead of landing in the rest of the good body.
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        BinaryDataReader r(cut);
        String name;
        Value obj;
        bool isArray = false;
        try {
            bool ok = ObjectType::TryReadObject(&r, name, obj, isArray);
            // For the empty body the test asks just that the call returns or raises an Exception.
            // For longer cuts, success together with an object would mean that lost bytes went
            // unnoticed.
            if (n > 0) {
                EXPECT_FALSE(ok && obj) << n;
            }
        } catch (const Exception&) {
            // flag byte or type key cut short: raised, as documented
        }
    }
    // Flipping bytes gives errors or values, never a crash.
    for (std::size_t i = 0; i < good.size(); ++i) {
        auto bad = good;
        // Inverts the eight bits of one byte in a new copy, so each round has a single wrong byte.
        // The outcome is not checked, because a changed byte inside a number still decodes.
        bad[i] ^= 0xFF;
        BinaryDataReader r(bad);
        String name;
        Value obj;
        bool isArray = false;
        try {
            (void)ObjectType::TryReadObject(&r, name, obj, isArray);
        } catch (const Exception&) {
        }
    }
}

TEST(Binary, EverythingRoundTrips) {
    RegisterTestFamily();
    auto e = MakeEverything();
    auto bytes = Encode(Value(e));
    auto back = Decode(bytes).ObjectAs<Everything>();
    ASSERT_TRUE(back);
    // The binary form reads absent text back as empty; fix those up before comparing.
    EXPECT_EQ(back->Words[1], "");
    back->Words[1] = String();
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(e), Value(back)));
    // An absent record has its own flag byte and so stays null, unlike absent text.
    EXPECT_EQ(back->Leaves[1], nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<Circle>(back->Outline));
    // Encoding the same object twice gives the same bytes.
    EXPECT_EQ(Encode(Value(e)), bytes);
}

TEST(Binary, ReadObjectWrapsFailuresAndTryReadReportsTheName) {
    RegisterTestFamily();
    auto bytes = Encode(Value(MakeEverything()));
    // Cutting at the end leaves the type name whole, so the failure comes while members are read
    // and the name can be reported.
    bytes.resize(bytes.size() - 3);
    BinaryDataReader r(bytes);
    try {
        ObjectType::ReadObject(&r);
        // Without this, a ReadObject that returned normally would let the test pass.
        FAIL();
    } catch (const DataException& e) {
        EXPECT_STREQ(e.what(), "ReadObject failed : Test.ktype|Everything");
        EXPECT_TRUE(e.InnerException());
    }
    BinaryDataReader r2(bytes);
    String name;
    Value obj;
    bool isArray = false;
    EXPECT_FALSE(ObjectType::TryReadObject(&r2, name, obj, isArray));
    EXPECT_EQ(name, "Test.ktype|Everything");
    EXPECT_TRUE(obj.IsNone());
}

TEST(Binary, HintTypeReadsAnUnknownName) {
    RegisterTestFamily();
    BinaryDataWriter w;
    w.WriteEmpty(false);
    w.WriteTypeName("Old.ktype|Leaf");
    w.WriteInt32(12);
    w.WriteString(String("x"));
    auto b = w.ToBytes();
    BinaryDataReader r(b);
    // With a class passed in, the body is read as a Leaf although the name stored in it differs.
    auto leaf = ObjectType::ReadObject(&r, &Leaf::StaticClass()).ObjectAs<Leaf>();
    ASSERT_TRUE(leaf);
    EXPECT_EQ(leaf->Number, 12);
}

TEST(Binary, DeeplyNestedEnvelopesAreRefused) {
    RegisterTestFamily();
    // Each level is a flag and a type name, and the member of that level is the next envelope. The
    // final empty flag closes the chain, so depth is limited by nothing in the bytes themselves.
    auto build = [](int depth) {
        BinaryDataWriter w;
        for (int i = 0; i < depth; ++i) {
            w.WriteEmpty(false);
            w.WriteTypeName("Test.ktype|Link");
        }
        w.WriteEmpty(true);
        return w.ToBytes();
    };
    auto shallow = build(10);
    BinaryDataReader ok(shallow);
    EXPECT_TRUE(ObjectType::ReadObject(&ok).ObjectAs<Link>());
    // Must end in an exception; plain recursion over 100000 levels could use up the stack.
    auto deep = build(100000);
    BinaryDataReader r(deep);
    EXPECT_THROW(ObjectType::ReadObject(&r), DataException);
}

TEST(Binary, AListIsSizedFromItsCountButNoFurtherThanTheBytesLeft) {
    // A count of 3 with the three elements: sized exactly.
    BinaryDataWriter w;
    w.Nodes("Numbers", 3);
    for (int i = 0; i < 3; ++i) w.WriteInt32(i);
    auto good = w.ToBytes();
    BinaryDataReader r(good);
    EXPECT_EQ(r.ListLengthHint("Numbers"), 3);
    EXPECT_EQ(r.Offset(), 0);  // the hint reads nothing
    std::vector<int32_t> numbers;
    ReadField(r, "Numbers", numbers);
    EXPECT_EQ(numbers, (std::vector<int32_t>{0, 1, 2}));
    // Shows that room was reserved from the hint: a vector growing by doubling would pass from 2
    // to 4.
    EXPECT_EQ(numbers.capacity(), 3u);
    // A count of 65535 before four bytes: the hint stops at what could follow.
    const std::vector<uint8_t> lying{0xFF, 0xFF, 1, 2, 3, 4};
    BinaryDataReader liar(lying);
    // The hint is the smaller of the count and the bytes left, min(65535, 4) = 4, as if an element
    // took one byte. A false count therefore cannot force a large allocation.
    EXPECT_EQ(liar.ListLengthHint("Numbers"), 4);
    std::vector<int32_t> none;
    // The four bytes give one integer, and the second read hits the end.
    EXPECT_THROW(ReadField(liar, "Numbers", none), ArgumentOutOfRangeException);
    const std::vector<uint8_t> empty;
    BinaryDataReader nothing(empty);
    // -1 tells that not even the two-byte count is there.
    EXPECT_EQ(nothing.ListLengthHint("Numbers"), -1);
}

TEST(Binary, TheRecordsOfAListAreEachTheirOwnAndOutliveTheirList) {
    RegisterTestFamily();
    auto e = std::make_shared<Everything>();
    // More records than one block holds, with absent ones among them.
    for (int i = 0; i < 40; ++i) {
        // Leaves 3, 10, 17, 24, 31 and 38 absent, so 18 and 19, used further down, are present.
        if (i % 7 == 3) {
            e->Leaves.push_back(nullptr);
            continue;
        }
        auto leaf = std::make_shared<Leaf>();
        leaf->Number = i;
        leaf->Label = String("leaf number " + std::to_string(i) + " with a label longer than a short text");
        e->Leaves.push_back(leaf);
    }
    auto back = Decode(Encode(Value(e))).ObjectAs<Everything>();
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Leaves.size(), 40u);
    std::set<const Leaf*> seen;
    for (int i = 0; i < 40; ++i) {
        const auto& leaf = back->Leaves[static_cast<std::size_t>(i)];
        if (i % 7 == 3) {
            EXPECT_EQ(leaf, nullptr) << i;
            continue;
        }
        ASSERT_TRUE(leaf) << i;
        EXPECT_EQ(leaf->Number, i);
        EXPECT_EQ(leaf->Label, e->Leaves[static_cast<std::size_t>(i)]->Label);
        // insert reports false for an address seen before, which would mean two list entries share
        // one record.
        EXPECT_TRUE(seen.insert(leaf.get()).second) << i;
        // Changing one record leaves the others as they are.
        leaf->Number += 1000;
    }
    for (int i = 0; i < 40; ++i) {
        if (const auto& leaf = back->Leaves[static_cast<std::size_t>(i)]) {
            EXPECT_EQ(leaf->Number, i + 1000);
        }
    }
    // A record kept alone stays whole after its list and its owner are gone.
    std::shared_ptr<Leaf> kept = back->Leaves[18];
    std::weak_ptr<Leaf> other = back->Leaves[19];
    ASSERT_TRUE(kept);
    back.reset();
    EXPECT_EQ(kept->Number, 1018);
    EXPECT_EQ(kept->Label, e->Leaves[18]->Label);
    // The neighbour is checked after the kept record is released, so the test leaves open whether
    // one record may keep others in memory.
    kept.reset();
    EXPECT_TRUE(other.expired());
}

TEST(Binary, AListOfRecordsCountingMoreThanItHoldsIsRefused) {
    RegisterTestFamily();
    // 65535 leaves announced, two present.
    BinaryDataWriter w;
    w.Nodes("Leaves", 0xFFFF);
    for (int i = 0; i < 2; ++i) {
        // Records in a typed list have a flag but no type name; the element type comes from the
        // vector.
        w.WriteEmpty(false);
        w.WriteInt32(i);
        w.WriteString(String("x"));
    }
    auto bytes = w.ToBytes();
    BinaryDataReader r(bytes);
    std::vector<std::shared_ptr<Leaf>> leaves;
    EXPECT_THROW(ReadField(r, "Leaves", leaves), ArgumentOutOfRangeException);
    // Elements read before the failure stay in the vector, so a caller that catches the exception
    // holds a partial list.
    ASSERT_EQ(leaves.size(), 2u);
    EXPECT_EQ(leaves[1]->Number, 1);
}
