/*
 * Checks how objects become BSON documents and how documents are read back, with libbson as an
 * independent judge of the bytes. The fixture encodes through ObjectType and a BsonDataWriter,
 * decodes through a BsonDataReader, and lists or validates elements with libbson. Documents as a
 * peer might send them are built with bson_new or byte by byte. Members are found by name, so
 * their order does not matter to the reader, but a missing one is an error. A writer holds one
 * value and needs Reset before the next, and a handle from Node or Nodes stops working once its
 * member is finished.
 */
#include <bson/bson.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "framework/core/base/NestingGuard.h"
#include "framework/core/codecs/BsonDataReader.h"
#include "framework/core/codecs/BsonDataWriter.h"
#include "framework/core/tests/TestFamily.h"
#include "framework/core/types/Results.h"

using namespace Tessil;

namespace BsonTest {
using TessilTest::Holder;
using TessilTest::Hollow;
inline void Register() { TessilTest::RegisterTestFamily(); }
}  // namespace BsonTest

namespace {

// Owns a document made with bson_new().
class BsonPtr {
public:
    // Takes ownership: the pointer must come from bson_new and must not be destroyed elsewhere.
    explicit BsonPtr(bson_t* b) : _b(b) {}
    // Leaves the source null, so that its destructor frees nothing and the document is destroyed
    // once.
    BsonPtr(BsonPtr&& o) noexcept : _b(std::exchange(o._b, nullptr)) {}
    // Swapping hands the old document to the source, whose destructor frees it. This also makes
    // self-assignment harmless.
    BsonPtr& operator=(BsonPtr&& o) noexcept {
        std::swap(_b, o._b);
        return *this;
    }
    ~BsonPtr() {
        if (_b) bson_destroy(_b);
    }
    bson_t* get() const { return _b; }
    bson_t& operator*() const { return *_b; }

private:
    bson_t* _b;
};

// Registers the test records before each test and holds the helpers. They are static and build a
// new writer or reader on each call, so no codec state passes from one call to the next.
class BsonCodec : public ::testing::Test {
protected:
    void SetUp() override { BsonTest::Register(); }

    static std::vector<uint8_t> Encode(const Value& v) {
        BsonDataWriter w;
        ObjectType::WriteObject(w, v);
        return w.ToBytes();
    }
    static Value Decode(const std::vector<uint8_t>& bytes) {
        BsonDataReader r(bytes);
        return ObjectType::ReadObject(&r);
    }
    // The element types and keys of a document, in order.
    static std::vector<std::pair<std::string, bson_type_t>> Elements(const std::vector<uint8_t>& bytes) {
        // bson_init_static makes a view over the vector without copying, so nothing has to be
        // destroyed, but the bytes must outlive the iteration. Keys are copied into strings for
        // the same reason.
        bson_t doc;
        EXPECT_TRUE(bson_init_static(&doc, bytes.data(), bytes.size()));
        std::vector<std::pair<std::string, bson_type_t>> out;
        bson_iter_t it;
        bson_iter_init(&it, &doc);
        while (bson_iter_next(&it)) out.emplace_back(bson_iter_key(&it), bson_iter_type(&it));
        return out;
    }
    // The first call checks the length header and the closing zero byte; bson_validate then walks
    // the elements and also refuses bad UTF-8, empty keys and keys with dots.
    static bool Valid(const std::vector<uint8_t>& bytes) {
        bson_t doc;
        if (!bson_init_static(&doc, bytes.data(), bytes.size())) return false;
        return bson_validate(
            &doc, static_cast<bson_validate_flags_t>(BSON_VALIDATE_UTF8 | BSON_VALIDATE_EMPTY_KEYS | BSON_VALIDATE_DOT_KEYS),
            nullptr);
    }
    // Copies the bytes, so the result stays usable after the document is destroyed. bson_get_data
    // is needed because libbson keeps small documents inside the structure and larger ones on the
    // heap.
    static std::vector<uint8_t> Bytes(const bson_t* b) {
        const uint8_t* p = bson_get_data(b);
        return std::vector<uint8_t>(p, p + b->len);
    }
};

TEST_F(BsonCodec, ErrorResultHasTypeFirstAndMembersInWriteOrder) {
    auto e = std::make_shared<ErrorResult>(String("ChannelNotIdle"), String(""), String());
    auto bytes = Encode(Value(e));
    ASSERT_TRUE(Valid(bytes));
    auto els = Elements(bytes);
    // The type key comes on top of the three members. The size is asserted first because the lines
    // below index into the list.
    ASSERT_EQ(els.size(), 4u);
    EXPECT_EQ(els[0], std::make_pair(std::string("@type"), BSON_TYPE_UTF8));
    EXPECT_EQ(els[1].first, "StatusCode");
    EXPECT_EQ(els[2].first, "Message");
    EXPECT_EQ(els[3], std::make_pair(std::string("Location"), BSON_TYPE_UTF8));

    auto back = Decode(bytes).ObjectAs<ErrorResult>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->StatusCode, "ChannelNotIdle");
    EXPECT_EQ(back->Message, String(""));
    EXPECT_EQ(back->Location, String(""));  // null text is stored as empty text
}

TEST_F(BsonCodec, MembersAreFoundByNameWhateverTheirPosition) {
    BsonPtr d(bson_new());
    BSON_APPEND_UTF8(d.get(), "Location", "here");
    BSON_APPEND_UTF8(d.get(), "Message", "m");
    // The type key stands third here, so the reader has to look it up too instead of expecting it
    // at the front.
    BSON_APPEND_UTF8(d.get(), "@type", "ErrorResult");
    BSON_APPEND_UTF8(d.get(), "StatusCode", "TimeOut");
    auto back = Decode(Bytes(d.get())).ObjectAs<ErrorResult>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->StatusCode, "TimeOut");
    EXPECT_EQ(back->Message, "m");
    EXPECT_EQ(back->Location, "here");
}

TEST_F(BsonCodec, EveryKindGetsItsElementType) {
    auto bytes = Encode(Value(TessilTest::MakeEverything()));
    ASSERT_TRUE(Valid(bytes));
    std::map<std::string, bson_type_t> types;
    // A name missing from the document makes the map lookup below insert a zero type, which equals
    // none of the expected ones, so a lost member fails its check.
    for (auto& [k, t] : Elements(bytes)) types[k] = t;
    EXPECT_EQ(types["Flag"], BSON_TYPE_BOOL);
    EXPECT_EQ(types["Small"], BSON_TYPE_INT32);
    EXPECT_EQ(types["Short"], BSON_TYPE_INT32);
    EXPECT_EQ(types["UShort"], BSON_TYPE_INT32);
    EXPECT_EQ(types["Int"], BSON_TYPE_INT32);
    // The upper half of UInt does not fit a signed 32-bit element, so it takes the 64-bit one,
    // while UShort still fits in 32 bits.
    EXPECT_EQ(types["UInt"], BSON_TYPE_INT64);
    EXPECT_EQ(types["Long"], BSON_TYPE_INT64);
    // BSON's integer elements are signed, so values from 2^63 up would not fit; the number is
    // stored as decimal text.
    EXPECT_EQ(types["ULong"], BSON_TYPE_UTF8);
    // BSON has no single-precision element, so the float is widened.
    EXPECT_EQ(types["Single"], BSON_TYPE_DOUBLE);
    EXPECT_EQ(types["Double"], BSON_TYPE_DOUBLE);
    EXPECT_EQ(types["Text"], BSON_TYPE_UTF8);
    EXPECT_EQ(types["When"], BSON_TYPE_DATE_TIME);
    EXPECT_EQ(types["Tint"], BSON_TYPE_UTF8);
    EXPECT_EQ(types["Child"], BSON_TYPE_DOCUMENT);
    EXPECT_EQ(types["Outline"], BSON_TYPE_DOCUMENT);
    EXPECT_EQ(types["Leaves"], BSON_TYPE_ARRAY);
    EXPECT_EQ(types["Numbers"], BSON_TYPE_ARRAY);

    bson_t doc;
    bson_init_static(&doc, bytes.data(), bytes.size());
    bson_iter_t it;
    ASSERT_TRUE(bson_iter_init_find(&it, &doc, "ULong"));
    uint32_t len = 0;
    EXPECT_EQ(std::string(bson_iter_utf8(&it, &len)), "18446744073709551615");
    ASSERT_TRUE(bson_iter_init_find(&it, &doc, "When"));
    // A tick is 100 nanoseconds and BSON dates count milliseconds from the Unix epoch, hence the
    // subtraction and the division by 10000. Anything finer than a millisecond is lost.
    EXPECT_EQ(bson_iter_date_time(&it), (637134336000000000 - DateTime::UnixEpochTicks) / 10000);
    // The polymorphic member carries its type key first.
    ASSERT_TRUE(bson_iter_init_find(&it, &doc, "Outline"));
    bson_iter_t inner;
    ASSERT_TRUE(bson_iter_recurse(&it, &inner));
    ASSERT_TRUE(bson_iter_next(&inner));
    EXPECT_STREQ(bson_iter_key(&inner), "@type");
    EXPECT_STREQ(bson_iter_utf8(&inner, &len), "Test.ktype|Circle");

    BsonDataWriter w;
    const uint8_t raw[] = {1, 2, 3};
    // Writes a member straight on the writer, without an object or a type key, so the document
    // holds the byte array alone.
    w.Node("b").WriteBytes(raw);
    auto b = w.ToBytes();
    // The view can be pointed at another buffer without cleanup because it owns nothing.
    bson_init_static(&doc, b.data(), b.size());
    ASSERT_TRUE(bson_iter_init_find(&it, &doc, "b"));
    ASSERT_TRUE(BSON_ITER_HOLDS_BINARY(&it));
    bson_subtype_t subtype;
    const uint8_t* data = nullptr;
    bson_iter_binary(&it, &subtype, &len, &data);
    EXPECT_EQ(subtype, BSON_SUBTYPE_BINARY);
    EXPECT_EQ(std::vector<uint8_t>(data, data + len), std::vector<uint8_t>({1, 2, 3}));
    BsonDataReader r(b);
    EXPECT_EQ(r.Node("b").ReadBytes(), std::vector<uint8_t>({1, 2, 3}));
}

TEST_F(BsonCodec, EverythingRoundTripsWithAbsentTextsAsEmpty) {
    auto e = TessilTest::MakeEverything();
    auto back = Decode(Encode(Value(e)));
    ASSERT_TRUE(back.ObjectAs<TessilTest::Everything>());
    // The form keeps no absent text: those come back empty.
    auto expected = ObjectType::Clone(e);
    // Makes sure the sample has a null text at this place; otherwise the replacement below would
    // prove nothing.
    ASSERT_TRUE(expected->Words[1].IsNull());
    expected->Words[1] = String("");
    EXPECT_TRUE(ObjectType::ObjectEquals(back, Value(expected)));
    // Equality tells null from empty text, so the unpatched original must differ.
    EXPECT_FALSE(ObjectType::ObjectEquals(back, Value(e)));
    EXPECT_EQ(back.ObjectAs<TessilTest::Everything>()->ULong, UINT64_MAX);
}

// Elements as a peer may store them, read as each kind.
TEST_F(BsonCodec, NumbersConvertAsTheFormSays) {
    BsonPtr d(bson_new());
    BSON_APPEND_DOUBLE(d.get(), "d39", 3.9);
    BSON_APPEND_DOUBLE(d.get(), "dm39", -3.9);
    BSON_APPEND_DOUBLE(d.get(), "nan", std::numeric_limits<double>::quiet_NaN());
    BSON_APPEND_DOUBLE(d.get(), "huge", 1e300);
    BSON_APPEND_DOUBLE(d.get(), "tiny", -1e300);
    BSON_APPEND_DOUBLE(d.get(), "d3", 3.0);
    // 2^32 + 1 has 1 in its low half, so a 32-bit read gives 1 where clamping would give the
    // largest int.
    BSON_APPEND_INT64(d.get(), "big", (int64_t{1} << 32) + 1);
    BSON_APPEND_INT64(d.get(), "neg", -5);
    BSON_APPEND_INT32(d.get(), "i300", 300);
    BSON_APPEND_INT32(d.get(), "im1", -1);
    BSON_APPEND_UTF8(d.get(), "u64", "18446744073709551615");
    BSON_APPEND_UTF8(d.get(), "u64bad", "12x");
    BSON_APPEND_UTF8(d.get(), "u64over", "18446744073709551616");
    BSON_APPEND_BOOL(d.get(), "yes", true);
    BSON_APPEND_NULL(d.get(), "null");
    BsonDataReader r(*d);

    // Fractions are cut toward zero: -3.9 becomes -3, where rounding down would give -4.
    EXPECT_EQ(r.Node("d39").ReadInt32(), 3);
    EXPECT_EQ(r.Node("dm39").ReadInt32(), -3);
    // NaN and doubles outside the integer range need handling of their own, because converting
    // them directly is undefined in C++. NaN gives 0, and 1e300 and -1e300 stop at the 64-bit
    // limits.
    EXPECT_EQ(r.Node("nan").ReadInt32(), 0);
    EXPECT_EQ(r.Node("nan").ReadInt64(), 0);
    EXPECT_EQ(r.Node("huge").ReadInt64(), INT64_MAX);
    EXPECT_EQ(r.Node("tiny").ReadInt64(), INT64_MIN);
    EXPECT_EQ(r.Node("big").ReadInt32(), 1);  // low-order bits
    EXPECT_EQ(r.Node("big").ReadInt64(), (int64_t{1} << 32) + 1);
    // Narrow reads keep the low bits: 300 - 256 = 44. In the same way -1 becomes the largest
    // unsigned value of the width asked for.
    EXPECT_EQ(r.Node("i300").ReadByte(), 44);
    EXPECT_EQ(r.Node("im1").ReadUInt32(), 0xFFFFFFFFu);
    EXPECT_EQ(r.Node("im1").ReadUInt16(), 0xFFFF);
    EXPECT_EQ(r.Node("neg").ReadInt16(), -5);
    EXPECT_EQ(r.Node("yes").ReadInt32(), 0);  // other kinds read as 0

    // UInt64 parses the element's text form.
    EXPECT_EQ(r.Node("u64").ReadUInt64(), UINT64_MAX);
    // The whole text must be a number that fits. A trailing letter gives 0, and so does one more
    // than the maximum, with no clamping.
    EXPECT_EQ(r.Node("u64bad").ReadUInt64(), 0u);
    EXPECT_EQ(r.Node("u64over").ReadUInt64(), 0u);
    EXPECT_EQ(r.Node("i300").ReadUInt64(), 300u);
    // The double 3.0 passes as 3, but 3.9 is not cut and -5 does not wrap as they would in the
    // 32-bit reads; both give 0.
    EXPECT_EQ(r.Node("d3").ReadUInt64(), 3u);
    EXPECT_EQ(r.Node("d39").ReadUInt64(), 0u);
    EXPECT_EQ(r.Node("neg").ReadUInt64(), 0u);

    // Null reads as NaN for the floating kinds, while a boolean reads as 0, so the two cases must
    // stay apart.
    EXPECT_TRUE(std::isnan(r.Node("null").ReadDouble()));
    EXPECT_TRUE(std::isnan(r.Node("null").ReadSingle()));
    // 1e300 is beyond the range of float and becomes infinity.
    EXPECT_EQ(r.Node("huge").ReadSingle(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(r.Node("i300").ReadDouble(), 300.0);
    EXPECT_EQ(r.Node("yes").ReadDouble(), 0.0);

    EXPECT_TRUE(r.Node("yes").ReadBoolean());
    // A nonzero integer is not taken as true; the element has to be a boolean.
    EXPECT_FALSE(r.Node("i300").ReadBoolean());
    EXPECT_TRUE(r.Node("null").ReadIsEmpty());
    EXPECT_FALSE(r.Node("i300").ReadIsEmpty());
}

TEST_F(BsonCodec, TextsDatesAndBytesFromOtherElements) {
    BsonPtr d(bson_new());
    BSON_APPEND_INT32(d.get(), "i", 5);
    BSON_APPEND_DOUBLE(d.get(), "f", 3.9);
    const uint8_t text[] = {'h', 'i'};
    BSON_APPEND_BINARY(d.get(), "bin", BSON_SUBTYPE_BINARY, text, 2);
    // The -1 lets libbson measure the key, while the explicit 4 keeps the two zero bytes in the
    // text. The check further down compares with a sized string, since a plain literal would end
    // at "ab".
    bson_append_utf8(d.get(), "nuls", -1, "ab\0\0", 4);
    BSON_APPEND_BOOL(d.get(), "b", true);
    BSON_APPEND_DATE_TIME(d.get(), "when", 1000);
    BSON_APPEND_DATE_TIME(d.get(), "past", INT64_MAX);
    BsonDataReader r(*d);

    EXPECT_EQ(r.Node("i").ReadString(), "5");
    EXPECT_EQ(r.Node("f").ReadString(), "3.9");
    EXPECT_EQ(r.Node("bin").ReadString(), "hi");
    EXPECT_EQ(r.Node("nuls").ReadString().str(), std::string("ab\0\0", 4));
    // A boolean gets no text form: the result is null, not "true" and not empty.
    EXPECT_TRUE(r.Node("b").ReadString().IsNull());

    DateTime when = r.Node("when").ReadDateTime();
    EXPECT_EQ(when.Ticks(), DateTime::UnixEpochTicks + 1000 * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(when.Kind(), DateTimeKind::Utc);
    // An element that is no date gives tick 0 instead of an error.
    EXPECT_EQ(r.Node("i").ReadDateTime().Ticks(), 0);
    // Turning this many milliseconds into ticks would overflow 64 bits, so the range has to be
    // checked before multiplying.
    EXPECT_THROW(r.Node("past").ReadDateTime(), ArgumentOutOfRangeException);

    EXPECT_TRUE(r.Node("i").ReadBytes().empty());
    EXPECT_EQ(r.Node("bin").ReadBytes(), std::vector<uint8_t>({'h', 'i'}));
}

TEST_F(BsonCodec, MissingMemberFailsTheRead) {
    BsonPtr d(bson_new());
    BSON_APPEND_UTF8(d.get(), "@type", "ErrorResult");
    BSON_APPEND_UTF8(d.get(), "StatusCode", "TimeOut");
    auto bytes = Bytes(d.get());
    {
        BsonDataReader r(bytes);
        // Looking up a missing name throws at once, for a single member and for a list alike; the
        // callback for the list has nothing to run on.
        EXPECT_THROW(r.Node("Message"), KeyNotFoundException);
        EXPECT_THROW(r.Nodes("Message", [](IDataReader&) {}), KeyNotFoundException);
    }
    BsonDataReader r(bytes);
    String typeName;
    Value obj;
    bool isArray = true;
    // Message and Location are missing. Failures among the members are turned into false, and the
    // type name, read before them, is still handed back.
    EXPECT_FALSE(ObjectType::TryReadObject(&r, typeName, obj, isArray));
    EXPECT_EQ(typeName, "ErrorResult");

    // A document without its type member fails before the members.
    BsonPtr untyped(bson_new());
    BSON_APPEND_UTF8(untyped.get(), "StatusCode", "TimeOut");
    auto ub = Bytes(untyped.get());
    BsonDataReader ur(ub);
    // The Try form does not turn this into false: without a type key it throws, so callers must be
    // ready for both.
    EXPECT_THROW(ObjectType::TryReadObject(&ur, typeName, obj, isArray), KeyNotFoundException);
}

// The form writes nothing for a present record without members, which its own
// reader then fails on; the writer stores an empty document instead.
TEST_F(BsonCodec, PresentRecordWithoutMembersStaysPresent) {
    auto h = std::make_shared<BsonTest::Holder>();
    h->Inner = std::make_shared<BsonTest::Hollow>();
    h->Many = {std::make_shared<BsonTest::Hollow>(), nullptr, std::make_shared<BsonTest::Hollow>()};
    // A member after the two empty kinds shows that reading goes on correctly past them.
    h->After = 7;
    auto bytes = Encode(Value(h));
    ASSERT_TRUE(Valid(bytes));
    bson_t doc;
    bson_init_static(&doc, bytes.data(), bytes.size());
    bson_iter_t it;
    ASSERT_TRUE(bson_iter_init_find(&it, &doc, "Inner"));
    EXPECT_TRUE(BSON_ITER_HOLDS_DOCUMENT(&it));
    ASSERT_TRUE(bson_iter_init_find(&it, &doc, "Many"));
    bson_iter_t arr;
    ASSERT_TRUE(bson_iter_recurse(&it, &arr));
    std::vector<bson_type_t> kinds;
    while (bson_iter_next(&arr)) kinds.push_back(bson_iter_type(&arr));
    // The absent record keeps its place as a null element; leaving it out would shift the third
    // record to index 1.
    EXPECT_EQ(kinds, std::vector<bson_type_t>({BSON_TYPE_DOCUMENT, BSON_TYPE_NULL, BSON_TYPE_DOCUMENT}));

    auto back = Decode(bytes).ObjectAs<BsonTest::Holder>();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Inner);
    ASSERT_EQ(back->Many.size(), 3u);
    EXPECT_TRUE(back->Many[0] && !back->Many[1] && back->Many[2]);
    EXPECT_EQ(back->After, 7);

    // An absent one is a null element.
    h->Inner = nullptr;
    auto b2 = Encode(Value(h));
    bson_init_static(&doc, b2.data(), b2.size());
    ASSERT_TRUE(bson_iter_init_find(&it, &doc, "Inner"));
    EXPECT_TRUE(BSON_ITER_HOLDS_NULL(&it));
    EXPECT_FALSE(Decode(b2).ObjectAs<BsonTest::Holder>()->Inner);
}

TEST_F(BsonCodec, EmptyListIsAnEmptyArray) {
    auto h = std::make_shared<BsonTest::Holder>();
    auto bytes = Encode(Value(h));
    bson_t doc;
    bson_init_static(&doc, bytes.data(), bytes.size());
    bson_iter_t it;
    ASSERT_TRUE(bson_iter_init_find(&it, &doc, "Many"));
    // An empty list still has to be written, because the reader treats a missing member as an
    // error.
    ASSERT_TRUE(BSON_ITER_HOLDS_ARRAY(&it));
    bson_iter_t arr;
    ASSERT_TRUE(bson_iter_recurse(&it, &arr));
    EXPECT_FALSE(bson_iter_next(&arr));
    EXPECT_TRUE(Decode(bytes).ObjectAs<BsonTest::Holder>()->Many.empty());
}

TEST_F(BsonCodec, WriterValueKinds) {
    BsonDataWriter w;
    // Before anything is written there is neither a document nor a text: ToBytes is empty and
    // ToString gives a null String.
    EXPECT_FALSE(w.HasValue());
    EXPECT_TRUE(w.ToBytes().empty());
    EXPECT_TRUE(w.ToString().IsNull());

    // A type key followed by a scalar leaves the scalar, as for an enum value
    // carried with its key: the value is then no document.
    w.WriteEmpty(false);
    w.WriteTypeName("int");
    w.WriteInt32(5);
    EXPECT_TRUE(w.HasValue());
    EXPECT_FALSE(w.IsDocument());
    // A scalar has no document bytes, so ToBytes is empty here as well. HasValue and IsDocument
    // tell this case from an unused writer.
    EXPECT_TRUE(w.ToBytes().empty());
    EXPECT_EQ(w.ToString(), "5");
    // A scalar takes no members, and a value is written once.
    EXPECT_THROW(w.Node("x"), InvalidOperationException);
    EXPECT_THROW(w.WriteInt32(6), InvalidOperationException);
    // The two refused calls left the first value untouched.
    EXPECT_EQ(w.ToString(), "5");

    w.Reset();
    w.WriteEmpty(true);
    EXPECT_TRUE(w.ToBytes().empty());
    // A written null gives the text "null", in contrast to the null String of an unused writer.
    EXPECT_EQ(w.ToString(), "null");

    // The same inside a document: the member holds the scalar.
    w.Reset();
    IDataWriter& m = w.Node("m");
    m.WriteEmpty(false);
    m.WriteTypeName("%Test.ktype|Color");
    m.WriteString(String("Blue"));
    auto b = w.ToBytes();
    // The type key is dropped once a scalar follows it, so the document has one text element and
    // no nested document.
    EXPECT_EQ(Elements(b), (std::vector<std::pair<std::string, bson_type_t>>{{"m", BSON_TYPE_UTF8}}));
    EXPECT_NE(w.ToString().str().find("Blue"), std::string::npos);
}

TEST_F(BsonCodec, WritesThroughALeftBehindWriterFail) {
    BsonDataWriter w;
    IDataWriter& a = w.Node("a");
    IDataWriter& inner = a.Node("x");
    inner.WriteInt32(1);
    // The list is filled through Item and closed by Finish; its one announced element is written
    // between them.
    IDataArrayWriter& list = w.Nodes("list", 1);
    list.Item().WriteInt32(2);
    list.Finish();
    // Starting the next member finishes "a" and everything opened under it, so the references
    // taken above are stale from here on.
    IDataWriter& b = w.Node("b");
    // The handles must be different objects. If the writer reused one, the write of 99 through the
    // old reference would land in "b" unnoticed.
    EXPECT_NE(&a, &b);
    b.WriteInt32(3);
    // `a`, `inner` and `list` belong to members already finished.
    EXPECT_THROW(a.WriteInt32(99), InvalidOperationException);
    EXPECT_THROW(inner.WriteInt32(99), InvalidOperationException);
    EXPECT_THROW(inner.Node("y"), InvalidOperationException);
    EXPECT_THROW(list.Item(), InvalidOperationException);
    auto bytes = w.ToBytes();
    ASSERT_TRUE(Valid(bytes));
    auto els = Elements(bytes);
    ASSERT_EQ(els.size(), 3u);
    EXPECT_EQ(els[0].first, "a");
    EXPECT_EQ(els[1].first, "list");
    EXPECT_EQ(els[2].first, "b");
    BsonDataReader r(bytes);
    EXPECT_EQ(r.Node("a").Node("x").ReadInt32(), 1);
    EXPECT_EQ(r.Node("b").ReadInt32(), 3);
    // Counts the callback runs, since the check inside the callback would pass silently if it were
    // not called.
    int count = 0;
    r.Nodes("list", [&](IDataReader& e) {
        ++count;
        EXPECT_EQ(e.ReadInt32(), 2);
    });
    EXPECT_EQ(count, 1);
}

TEST_F(BsonCodec, ResetWriterKeepsNothingOfThePreviousValue) {
    BsonDataWriter w;
    // The larger value goes first, so leftovers from it would show up in the bytes of the smaller
    // one.
    ObjectType::WriteObject(w, Value(TessilTest::MakeEverything()));
    auto big = w.ToBytes();
    w.Reset();
    auto e = std::make_shared<ErrorResult>(String("A"), String("B"), String("C"));
    ObjectType::WriteObject(w, Value(e));
    // Compared with the output of a new writer, which has no earlier value to leak.
    EXPECT_EQ(w.ToBytes(), Encode(Value(e)));
    EXPECT_LT(w.ToBytes().size(), big.size());
}

TEST_F(BsonCodec, NestingBeyondTheLimitFailsToWrite) {
    auto head = std::make_shared<TessilTest::Link>();
    auto cur = head;
    // Builds a chain of five links more than the depth limit, in a loop and by way of Next, so
    // that only the writing has to cope with the depth.
    for (int i = 0; i < BsonDataWriter::MaxDepth + 5; ++i) {
        auto next = std::make_shared<TessilTest::Link>();
        cur->Next = Value(next);
        cur = next;
    }
    BsonDataWriter w;
    EXPECT_THROW(ObjectType::WriteObject(w, Value(head)), NestingTooDeepException);
    // The writer recovers after a reset.
    w.Reset();
    auto e = std::make_shared<ErrorResult>(String("A"), String("B"), String("C"));
    ObjectType::WriteObject(w, Value(e));
    EXPECT_EQ(w.ToBytes(), Encode(Value(e)));
    EXPECT_TRUE(Valid(w.ToBytes()));
}

TEST_F(BsonCodec, MalformedBodiesFailWhenTheReaderIsMade) {
    auto good = Encode(Value(std::make_shared<ErrorResult>(String("A"), String("B"), String("C"))));

    std::vector<uint8_t> empty;
    EXPECT_THROW(BsonDataReader{empty}, InvalidOperationException);
    auto longHeader = good;
    // The document has 77 bytes and the header now claims 78. Faults in the outer frame (length,
    // closing zero) raise InvalidOperationException; faults inside the elements, tested further
    // down, raise FormatException.
    longHeader[0] = static_cast<uint8_t>(longHeader[0] + 1);
    EXPECT_THROW(BsonDataReader{longHeader}, InvalidOperationException);
    auto noTerminator = good;
    // A BSON document must end in a zero byte.
    noTerminator.back() = 1;
    EXPECT_THROW(BsonDataReader{noTerminator}, InvalidOperationException);
    auto truncated = std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    EXPECT_THROW(BsonDataReader{truncated}, InvalidOperationException);

    // A string length running past the document.
    auto badLength = good;
    // Skips the 4-byte header, the element type and the six bytes of the key with its zero. The
    // low byte of the text length goes from 12 to 127, more than the 77 bytes of the document.
    badLength[4 + 1 + 6] = 0x7F;  // the length of "@type"'s text
    EXPECT_THROW(BsonDataReader{badLength}, FormatException);
    // An unknown element type.
    auto badType = good;
    // Index 4 is the type byte of the first element, right behind the header.
    badType[4] = 0x77;
    EXPECT_THROW(BsonDataReader{badType}, FormatException);

    BsonPtr d(bson_new());
    // The bytes 0xFF and 0xFE do not occur in valid UTF-8.
    bson_append_utf8(d.get(), "t", -1, "\xff\xfe", 2);
    EXPECT_THROW(BsonDataReader{Bytes(d.get())}, FormatException);

    // Offsets outside the buffer.
    EXPECT_THROW(BsonDataReader(good, 1, static_cast<int32_t>(good.size())), ArgumentOutOfRangeException);
    EXPECT_THROW(BsonDataReader(good, -1, 5), ArgumentOutOfRangeException);
    // A document inside a larger buffer; bytes after it are no part of it.
    std::vector<uint8_t> framed = {9, 9};
    framed.insert(framed.end(), good.begin(), good.end());
    framed.push_back(7);
    // The count takes in the trailing 7, so a count larger than the document is accepted, and the
    // document's own header decides where it ends.
    BsonDataReader inFrame(framed, 2, static_cast<int32_t>(good.size() + 1));
    EXPECT_EQ(inFrame.ReadTypeName(), "ErrorResult");
}

TEST_F(BsonCodec, DeepNestingIsRefusedWithoutRecursion) {
    // 100000 nested documents, built by hand: {"a":{"a":{...}}}.
    const int depth = 100000;
    std::vector<uint8_t> bytes;
    // Lengths: level i (0 = outermost) spans everything from its header to its terminator.
    std::vector<int32_t> lengths(static_cast<std::size_t>(depth) + 1);
    // Four length bytes and the closing zero.
    lengths[static_cast<std::size_t>(depth)] = 5;  // innermost empty document
    // Runs from the inside out because each length includes the one below it. A level adds 4 + 1 +
    // 2 + 1 = 8 bytes, so the lengths go 5, 13, 21 and reach 800005 at the outermost.
    for (int i = depth - 1; i >= 0; --i)
        lengths[static_cast<std::size_t>(i)] = 4 + 1 + 2 + lengths[static_cast<std::size_t>(i) + 1] + 1;
    for (int i = 0; i < depth; ++i) {
        int32_t len = lengths[static_cast<std::size_t>(i)];
        // Copies the integer in the byte order of the host, which agrees with BSON on a
        // little-endian machine.
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&len);
        bytes.insert(bytes.end(), p, p + 4);
        bytes.push_back(0x03);
        bytes.push_back('a');
        bytes.push_back(0);
    }
    bytes.insert(bytes.end(), {5, 0, 0, 0, 0});
    // One closing zero for each level opened in the loop above.
    for (int i = 0; i < depth; ++i) bytes.push_back(0);
    // Checks the hand-built bytes first, so that the refusal below comes from the depth and not
    // from a wrong length.
    ASSERT_EQ(static_cast<int32_t>(bytes.size()), lengths[0]);
    EXPECT_THROW(BsonDataReader{bytes}, FormatException);
}

TEST_F(BsonCodec, WriterDepthLimitMatchesTheReaderLimit) {
    // The deepest document the writer makes is one the reader accepts.
    BsonDataWriter w;
    IDataWriter* cur = &w;
    for (int i = 0; i < BsonDataWriter::MaxDepth; ++i) cur = &cur->Node("a");
    // Marks the innermost value as present without giving it members, so it is stored as an empty
    // document that the reader can reach.
    cur->WriteEmpty(false);
    auto bytes = w.ToBytes();
    ASSERT_TRUE(Valid(bytes));
    BsonDataReader r(bytes);
    IDataReader* rc = &r;
    for (int i = 0; i < BsonDataWriter::MaxDepth; ++i) rc = &rc->Node("a");
    EXPECT_FALSE(rc->ReadIsEmpty());

    w.Reset();
    cur = &w;
    for (int i = 0; i < BsonDataWriter::MaxDepth; ++i) cur = &cur->Node("a");
    EXPECT_THROW(cur->Node("a"), NestingTooDeepException);
    // A list counts as a level too, even with no elements. The refused Node before it left the
    // handle usable, so both calls can be tried on it.
    EXPECT_THROW(cur->Nodes("a", 0), NestingTooDeepException);

    // One level more than the writer makes is refused.
    BsonPtr d(bson_new());
    // The loop includes the limit itself, so the first empty document is wrapped MaxDepth + 1
    // times.
    for (int i = 0; i <= BsonDataReader::MaxDepth; ++i) {
        BsonPtr outer(bson_new());
        // Appending copies the inner document, which may therefore be destroyed afterwards.
        BSON_APPEND_DOCUMENT(outer.get(), "a", d.get());
        // The move swaps the two, and the former inner document is freed as "outer" goes out of
        // scope.
        d = std::move(outer);
    }
    EXPECT_THROW(BsonDataReader{*d}, FormatException);
}

}  // namespace
