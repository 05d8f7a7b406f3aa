// Document cursors, the nesting bound shared by every encoding, texts on the
// BSON wire and the causes kept by failed reads.
#include <bson/bson.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "framework/core/base/ExceptionInfo.h"
#include "framework/core/base/NestingGuard.h"
#include "framework/core/codecs/BinaryDataReader.h"
#include "framework/core/codecs/BinaryDataWriter.h"
#include "framework/core/codecs/BsonDataReader.h"
#include "framework/core/codecs/BsonDataWriter.h"
#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/codecs/PacketFormatter.h"
#include "framework/core/helpers/ToStringHelper.h"
#include "framework/core/tests/TestFamily.h"
#include "framework/core/types/Results.h"

using namespace Tessil;
using namespace TessilTest;

namespace {

// One document form: write through a root writer, read the result back.
struct Form {
    // Becomes the last part of the test name, so it must be unique in the suite and made of
    // letters, digits or underscores.
    const char* name;
    // Runs the callback on a fresh root writer and returns a reader afterwards. What the callback
    // throws passes through unchanged, which the cyclic graph test depends on.
    std::function<std::shared_ptr<IDataReader>(const std::function<void(IDataWriter&)>&)> roundTrip;
};

// The next BsonRoundTrip replaces these bytes, so a reader from an earlier call must not be used
// after it.
std::vector<uint8_t> g_bsonBytes;  // the reader does not copy its document

std::shared_ptr<IDataReader> BsonRoundTrip(const std::function<void(IDataWriter&)>& write) {
    BsonDataWriter w;
    write(w);
    g_bsonBytes = w.ToBytes();
    return std::make_shared<BsonDataReader>(g_bsonBytes);
}

// Goes through text, so the parser takes part as well. The callback has to write members: a root
// that is no object would come back as the shared empty reader.
std::shared_ptr<IDataReader> JsonRoundTrip(const std::function<void(IDataWriter&)>& write) {
    JsonDataWriter w;
    write(w);
    return JsonDataReader::Create(w.ToString().str());
}

class DocumentForms : public ::testing::TestWithParam<Form> {};

TEST_P(DocumentForms, TwoLiveChildCursorsReadTheirOwnValues) {
    auto r = GetParam().roundTrip([](IDataWriter& w) {
        w.Node("A").WriteInt32(1);
        w.Node("B").WriteInt32(2);
        IDataWriter& c = w.Node("C");
        c.Node("x").WriteString(String("cx"));
        c.Node("y").WriteString(String("cy"));
        IDataArrayWriter& list = w.Nodes("L", 2);
        list.Item().WriteInt32(10);
        list.Item().WriteInt32(11);
        list.Finish();
    });
    // The five readers are taken before the first value is read. Were one child cursor reused, a
    // and b would be the same object and a would read 2, the value of B.
    IDataReader& a = r->Node("A");
    IDataReader& b = r->Node("B");
    IDataReader& c = r->Node("C");
    IDataReader& x = c.Node("x");
    IDataReader& y = c.Node("y");
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.ReadInt32(), 1);
    EXPECT_EQ(b.ReadInt32(), 2);
    EXPECT_EQ(x.ReadString(), "cx");
    EXPECT_EQ(y.ReadString(), "cy");
    // Held across a list read, too.
    std::vector<int32_t> items;
    r->Nodes("L", [&](IDataReader& e) { items.push_back(e.ReadInt32()); });
    EXPECT_EQ(items, (std::vector<int32_t>{10, 11}));
    EXPECT_EQ(a.ReadInt32(), 1);
    EXPECT_EQ(x.ReadString(), "cx");
    // Asked for again, out of order.
    EXPECT_EQ(r->Node("B").ReadInt32(), 2);
    // A stands before B in the document, so a scan going forward from B alone would miss it.
    EXPECT_EQ(r->Node("A").ReadInt32(), 1);
}

TEST_P(DocumentForms, AReaderTakenFromOutsideAListElementOutlivesTheVisit) {
    auto r = GetParam().roundTrip([](IDataWriter& w) {
        IDataArrayWriter& list = w.Nodes("L", 2);
        list.Item().Node("v").WriteInt32(1);
        list.Item().Node("v").WriteInt32(2);
        list.Finish();
        w.Node("Other").WriteInt32(7);
    });
    IDataReader* other = nullptr;
    std::vector<int32_t> seen;
    r->Nodes("L", [&](IDataReader& e) {
        seen.push_back(e.Node("v").ReadInt32());
        // Asked of the root reader during the first element's visit and used after the last one.
        // Cleaning up after an element must therefore leave readers that belong to the parent
        // alone.
        if (!other) other = &r->Node("Other");
    });
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2}));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->ReadInt32(), 7);
}

TEST_P(DocumentForms, CyclicGraphsFailWithTheNestingError) {
    RegisterTestFamily();
    auto link = std::make_shared<Link>();
    link->Next = Value(link);  // polymorphic member
    auto chain = std::make_shared<Chain>();
    chain->Next = chain;  // member of its own class
    // The link returns to itself through a Value, the chain through a shared_ptr to its own class,
    // so the bound has to hold for both kinds of member.
    for (const Value& v : {Value(link), Value(chain)}) {
        try {
            GetParam().roundTrip([&](IDataWriter& w) { ObjectType::WriteObject(w, v); });
            ADD_FAILURE() << "a cyclic graph was written";
        } catch (const DataException& e) {
            // Catching the base class lets a different DataException show up as a failed
            // expectation here instead of escaping from the test.
            EXPECT_TRUE(dynamic_cast<const NestingTooDeepException*>(&e));
            EXPECT_STREQ(e.what(), "Object nesting is too deep.");
        }
    }
    // Each object owns itself through a shared_ptr and would never be freed; emptying the member
    // breaks the circle.
    link->Next = Value();
    chain->Next = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Forms, DocumentForms,
                         ::testing::Values(Form{"Bson", BsonRoundTrip}, Form{"Json", JsonRoundTrip}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nested too deeply for the bound but not for the documents' own limits: a
// chain of records of one fixed class, read back in each encoding.
std::shared_ptr<Chain> MakeChain(int length) {
    auto head = std::make_shared<Chain>();
    auto cur = head;
    // Starts at 1 because the head is already there: MakeChain(3) gives a head with its default
    // Number, then 1 and 2. A length of zero or less still gives the head.
    for (int i = 1; i < length; ++i) {
        cur->Next = std::make_shared<Chain>();
        cur = cur->Next;
        cur->Number = i;
    }
    return head;
}

TEST(NestingBound, FixedClassChainsAreBoundedInEveryEncoding) {
    RegisterTestFamily();
    const int ok = NestingGuard::MaxDepth - 1;  // one level for the envelope
    for (int length : {ok, NestingGuard::MaxDepth + 10}) {
        SCOPED_TRACE(length);
        const bool fits = length == ok;
        auto chain = MakeChain(length);
        // Writing: binary, BSON and JSON.
        BinaryDataWriter bw;
        BsonDataWriter sw;
        JsonDataWriter jw;
        // The lambdas refer to the writers of this pass. The next length gets new ones, so a
        // writer left half filled by a refusal is not used again.
        std::vector<std::function<void()>> writes = {[&] { ObjectType::WriteObject(bw, Value(chain)); },
                                                     [&] { ObjectType::WriteObject(sw, Value(chain)); },
                                                     [&] { ObjectType::WriteObject(jw, Value(chain)); }};
        for (auto& write : writes) {
            if (fits)
                EXPECT_NO_THROW(write());
            else
                EXPECT_THROW(write(), NestingTooDeepException);
        }
        // A refused write leaves by exception from deep inside, yet the count must be back at
        // zero, or the next write or read would start with part of the bound used up.
        EXPECT_EQ(NestingGuard::Current(), 0);
    }
    // Reading: a body written with a larger bound is refused. It is built by
    // nesting documents by hand, as a peer could send it.
    const int deep = NestingGuard::MaxDepth + 10;
    bson_t* inner = bson_new();
    BSON_APPEND_INT32(inner, "Number", deep);
    BSON_APPEND_NULL(inner, "Next");
    // Wraps from the inside out, so Number runs from 0 at the top to deep at the bottom, deep + 1
    // records in total.
    for (int i = deep - 1; i >= 0; --i) {
        bson_t* outer = bson_new();
        // Just the root needs a type key; the records below it are read as the fixed class of
        // Next.
        if (i == 0) BSON_APPEND_UTF8(outer, "@type", "Test.ktype|Chain");
        BSON_APPEND_INT32(outer, "Number", i);
        // Copies the bytes of inner, so it can be destroyed at once; inner then takes over outer,
        // and the outermost document is destroyed after the loop.
        BSON_APPEND_DOCUMENT(outer, "Next", inner);
        bson_destroy(inner);
        inner = outer;
    }
    std::vector<uint8_t> body(bson_get_data(inner), bson_get_data(inner) + inner->len);
    bson_destroy(inner);
    BsonDataReader r(body);
    EXPECT_THROW(ObjectType::ReadObject(&r), NestingTooDeepException);
    // A new reader, as the first was given up partway. The result's text names the kind
    // DataException although the exception thrown is the derived NestingTooDeepException.
    BsonDataReader r2(body);
    ObjectReadResult result = ObjectType::TryReadObject(&r2);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.ErrorText(), "DataException: Object nesting is too deep.");
    EXPECT_EQ(NestingGuard::Current(), 0);
}

// ---------------------------------------------------------------- BSON texts

TEST(BsonTexts, TrailingNulsRoundTrip) {
    // The length is given because a string made from the bare literal would end at the first NUL
    // and hold just "abc".
    const std::string text("abc\0\0", 5);
    BsonDataWriter w;
    w.Node("t").WriteString(String(text));
    auto bytes = w.ToBytes();
    BsonDataReader r(bytes);
    EXPECT_EQ(r.Node("t").ReadString().str(), text);
}

TEST(BsonTexts, InvalidUtf8IsRefusedNamingTheMember) {
    struct Case {
        const char* what;
        std::function<void(BsonDataWriter&, const String&)> write;
        const char* field;
    };
    // Byte C3 opens a two-byte sequence, but "(" is no continuation byte, so the text is invalid
    // from its third byte on.
    const String bad(std::string("ok\xC3(", 4));
    // The exception names the innermost member, "Name" and not its path through Pet. An array
    // element is named by its array and its index from zero, so the second item is "Words[1]".
    const std::vector<Case> cases = {
        {"member", [](BsonDataWriter& w, const String& s) { w.Node("Nickname").WriteString(s); }, "Nickname"},
        {"nested", [](BsonDataWriter& w, const String& s) { w.Node("Pet").Node("Name").WriteString(s); }, "Name"},
        {"element",
         [](BsonDataWriter& w, const String& s) {
             IDataArrayWriter& a = w.Nodes("Words", 2);
             a.Item().WriteString(String("fine"));
             a.Item().WriteString(s);
         },
         "Words[1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BsonDataWriter w;
        try {
            c.write(w, bad);
            ADD_FAILURE() << "invalid UTF-8 was written";
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), c.field);
            EXPECT_EQ(e.Message(), std::string("The text of member '") + c.field + "' is not valid UTF-8.");
        }
    }
    // Valid texts, Chinese included, are written as they are.
    BsonDataWriter w;
    w.Node("Name").WriteString(String("汤锅"));
    auto bytes = w.ToBytes();
    BsonDataReader r(bytes);
    EXPECT_EQ(r.Node("Name").ReadString(), "汤锅");
}

// ---------------------------------------------------------------- member order

// A document with the given members (name, int value), in that order.
std::vector<uint8_t> Document(const std::vector<std::pair<std::string, int>>& members, int padding = 0) {
    bson_t* d = bson_new();
    // A member with a key of no length takes two bytes, its type and a NUL, so a padding of 10,000
    // puts 20,000 bytes in front.
    for (int i = 0; i < padding; ++i) bson_append_null(d, "", 0);
    for (const auto& [name, value] : members) bson_append_int32(d, name.data(), static_cast<int>(name.size()), value);
    std::vector<uint8_t> bytes(bson_get_data(d), bson_get_data(d) + d->len);
    bson_destroy(d);
    return bytes;
}

TEST(BsonMemberOrder, AnyOrderReadsTheSameAndAMissingMemberStillFails) {
    std::vector<std::pair<std::string, int>> members;
    for (int i = 0; i < 200; ++i) members.emplace_back("m" + std::to_string(i), i);
    auto reversed = members;
    std::reverse(reversed.begin(), reversed.end());
    // In order, reversed, and behind 10,000 members named "" (of no interest).
    for (const auto& bytes : {Document(members), Document(reversed), Document(members, 10000)}) {
        BsonDataReader r(bytes);
        // In the reversed document each name asked for stands in front of the one found last, so
        // going forward alone would not find it.
        for (int i = 0; i < 200; ++i) ASSERT_EQ(r.Node("m" + std::to_string(i)).ReadInt32(), i);
        EXPECT_THROW(r.Node("m200"), KeyNotFoundException);
        // The beginning of each name present, and yet no member: names have to match in full
        // length, or "m" would find "m0".
        EXPECT_THROW(r.Node("m"), KeyNotFoundException);
    }
    // A repeated name: the first occurrence, as a scan from the start finds,
    // unless it directly follows the member found last.
    auto twice = Document({{"a", 1}, {"b", 2}, {"a", 3}});
    BsonDataReader r(twice);
    // After b the look-up goes on with the member right behind it, the second a, hence 3. The
    // fresh r2 starts at the front and finds 1.
    EXPECT_EQ(r.Node("b").ReadInt32(), 2);
    EXPECT_EQ(r.Node("a").ReadInt32(), 3);
    BsonDataReader r2(twice);
    EXPECT_EQ(r2.Node("a").ReadInt32(), 1);
    EXPECT_EQ(r2.Node("b").ReadInt32(), 2);
    // Asking for b twice leaves the position at b, so a is again the one behind it.
    BsonDataReader r3(twice);
    EXPECT_EQ(r3.Node("b").ReadInt32(), 2);
    EXPECT_EQ(r3.Node("b").ReadInt32(), 2);
    EXPECT_EQ(r3.Node("a").ReadInt32(), 3);
}

TEST(BsonMemberOrder, RecordsReadBackFromReversedMembers) {
    RegisterTestFamily();
    auto e = MakeEverything();
    BsonDataWriter w;
    ObjectType::WriteObject(w, Value(e));
    auto bytes = w.ToBytes();
    // Rebuild the top document with its members reversed.
    bson_t in;
    // A view on bytes without a copy, so bytes must stay unchanged while in and its iterators are
    // used.
    ASSERT_TRUE(bson_init_static(&in, bytes.data(), bytes.size()));
    bson_iter_t it;
    ASSERT_TRUE(bson_iter_init(&it, &in));
    // The iterator type asks for more alignment than a plain vector element keeps.
    struct alignas(alignof(bson_iter_t)) Held {
        bson_iter_t it;
    };
    std::vector<Held> all;
    while (bson_iter_next(&it)) all.push_back(Held{it});
    bson_t* out = bson_new();
    // Members are copied with their values as they are, so nested documents keep their order. The
    // -1 lets libbson measure the key.
    for (auto i = all.rbegin(); i != all.rend(); ++i) bson_append_iter(out, bson_iter_key(&i->it), -1, &i->it);
    std::vector<uint8_t> reversed(bson_get_data(out), bson_get_data(out) + out->len);
    bson_destroy(out);
    ASSERT_NE(reversed, bytes);
    BsonDataReader inOrder(bytes);
    BsonDataReader r(reversed);
    Value back = ObjectType::ReadObject(&r);
    EXPECT_TRUE(ObjectType::ObjectEquals(ObjectType::ReadObject(&inOrder), back));
}

// ---------------------------------------------------------------- decoding memory

// Every document of a body copied with its members in reverse order (array
// elements stay in order), so that every look-up is out of order.
void CopyReversed(const bson_t* in, bson_t* out, bool isArray) {
    struct alignas(alignof(bson_iter_t)) Held {
        bson_iter_t it;
    };
    std::vector<Held> all;
    bson_iter_t it;
    bson_iter_init(&it, in);
    while (bson_iter_next(&it)) all.push_back(Held{it});
    // Elements are keyed by position and their order is part of the value, so an array is copied
    // straight; documents inside it are still reversed by the recursion.
    if (!isArray) std::reverse(all.begin(), all.end());
    for (auto& h : all) {
        bson_iter_t& e = h.it;
        const bool array = BSON_ITER_HOLDS_ARRAY(&e);
        if (!array && !BSON_ITER_HOLDS_DOCUMENT(&e)) {
            bson_append_iter(out, bson_iter_key(&e), -1, &e);
            continue;
        }
        uint32_t len = 0;
        const uint8_t* sub = nullptr;
        if (array)
            bson_iter_array(&e, &len, &sub);
        else
            bson_iter_document(&e, &len, &sub);
        bson_t child, copy;
        bson_init_static(&child, sub, len);
        if (array)
            bson_append_array_begin(out, bson_iter_key(&e), -1, &copy);
        else
            bson_append_document_begin(out, bson_iter_key(&e), -1, &copy);
        // copy is built in place inside out, so nothing else may be appended to out until the
        // matching end call.
        CopyReversed(&child, &copy, array);
        if (array)
            bson_append_array_end(out, &copy);
        else
            bson_append_document_end(out, &copy);
    }
}

TEST(BsonDecodeMemory, AReversedBodyCostsASmallMultipleOfItsSize) {
    RegisterTestFamily();
    auto e = MakeEverything();
    for (int i = 0; i < 2000; ++i) {
        auto leaf = std::make_shared<Leaf>();
        leaf->Number = i;
        leaf->Label = String("leaf");
        e->Leaves.push_back(leaf);
    }
    BsonDataWriter w;
    ObjectType::WriteObject(w, Value(e));
    auto bytes = w.ToBytes();
    bson_t in, out;
    ASSERT_TRUE(bson_init_static(&in, bytes.data(), bytes.size()));
    bson_init(&out);
    CopyReversed(&in, &out, false);
    std::vector<uint8_t> reversed(bson_get_data(&out), bson_get_data(&out) + out.len);
    bson_destroy(&out);
    // The 2000 added leaves bring the body to this size, where the factor of two below is a test
    // of growth and not of fixed costs.
    ASSERT_GT(reversed.size(), 64u * 1024);
    BsonDataReader r(reversed);
    Value back = ObjectType::ReadObject(&r);
    BsonDataReader inOrder(bytes);
    EXPECT_TRUE(ObjectType::ObjectEquals(ObjectType::ReadObject(&inOrder), back));
    EXPECT_LT(r.PeakDecodeMemory(), 2 * reversed.size());
}

TEST(BsonDecodeMemory, ADocumentReadAgainIsIndexedOnceAndTheCapHolds) {
    // A member holding 30,000 members, taken again and again and each time
    // asked for its last member: one index for all those readers.
    bson_t* d = bson_new();
    bson_t big;
    bson_append_document_begin(d, "Big", -1, &big);
    for (int i = 0; i < 30000; ++i) bson_append_null(&big, "", 0);
    BSON_APPEND_INT32(&big, "Last", 7);
    bson_append_document_end(d, &big);
    std::vector<uint8_t> bytes(bson_get_data(d), bson_get_data(d) + d->len);
    bson_destroy(d);
    BsonDataReader r(bytes);
    // This first look-up pays for a reader on Big, one on Last and the index of Big.
    ASSERT_EQ(r.Node("Big").Node("Last").ReadInt32(), 7);
    const std::size_t once = r.DecodeMemory();
    // Takes one more reader and no index, so the growth is the price of a single reader.
    r.Node("Big");
    const std::size_t reader = r.DecodeMemory() - once;
    for (int i = 0; i < 200; ++i) ASSERT_EQ(r.Node("Big").Node("Last").ReadInt32(), 7);
    // The measuring call and 200 passes of two make 401 readers. The sum is exact because readers
    // count as long as r lives.
    EXPECT_EQ(r.DecodeMemory() - once, (1 + 200 * 2) * reader);  // two readers each time, no index
    EXPECT_LT(r.PeakDecodeMemory(), BsonDataReader::DecodeMemoryCap(bytes.size()));
    // Readers taken without end from a small document reach the cap and fail
    // instead of growing past it; the document's values stay readable.
    auto small = Document({{"a", 1}});
    BsonDataReader s(small);
    EXPECT_THROW(
        for (int i = 0; i < 1'000'000; ++i) s.Node("a"), FormatException);
    // The look-up that would pass the cap is refused before its memory is counted, so the peak can
    // equal the cap but not exceed it.
    EXPECT_LE(s.PeakDecodeMemory(), BsonDataReader::DecodeMemoryCap(small.size()));
}

// ---------------------------------------------------------------- failure causes

TEST(FailureCauses, AFailedDecodeKeepsItsCause) {
    RegisterTestFamily();
    // A record whose member is missing: the read fails inside the envelope.
    bson_t* d = bson_new();
    BSON_APPEND_UTF8(d, "@type", "Test.ktype|Leaf");
    BSON_APPEND_INT32(d, "Number", 3);
    std::vector<uint8_t> body(bson_get_data(d), bson_get_data(d) + d->len);
    bson_destroy(d);
    auto f = PacketFormatter::CreatePacketFormatter(PacketFormats::Bson);
    ObjectReadResult r = f->Decode(body, 0, static_cast<int32_t>(body.size()));
    EXPECT_FALSE(r);
    // The type key is read before the members, so a failed result can still name the record.
    EXPECT_EQ(r.TypeName, "Test.ktype|Leaf");
    ASSERT_TRUE(r.Error);
    EXPECT_EQ(r.ErrorText(), "KeyNotFoundException: Element 'Label' not found.");
    EXPECT_THROW(std::rethrow_exception(r.Error), KeyNotFoundException);

    // Through LZ4 as well, and as an error result for whoever waits on it.
    auto lz4 = PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true);
    auto bson = PacketFormatter::CreatePacketFormatter(PacketFormats::Bson);
    BinaryDataWriter w;
    auto leaf = std::make_shared<Leaf>();
    leaf->Label = String("x");
    lz4->Encode(w, Value(leaf));
    // The writer was empty before Encode, so Offset is also the length of what it wrote.
    auto ok = lz4->Decode(w.Written(), 0, w.Offset());
    ASSERT_TRUE(ok) << ok.ErrorText();
    EXPECT_TRUE(ok.Error == nullptr);
    // ToString gives the message alone, whereas ErrorText puts the kind in front of it.
    LocalExceptionErrorResult error(r.Error);
    EXPECT_EQ(error.ToString(), "Element 'Label' not found.");

    // An unknown type key.
    bson_t* u = bson_new();
    BSON_APPEND_UTF8(u, "@type", "Nowhere|Nothing");
    std::vector<uint8_t> unknown(bson_get_data(u), bson_get_data(u) + u->len);
    bson_destroy(u);
    auto r2 = bson->Decode(unknown, 0, static_cast<int32_t>(unknown.size()));
    EXPECT_FALSE(r2);
    EXPECT_EQ(r2.ErrorText(), "InvalidOperationException: ReadObject failed, type name not found : Nowhere|Nothing.");
}

TEST(FailureCauses, ErrorResultsKeepTheKindOfTheirException) {
    // Made while handling the very exception, and made from a copy elsewhere.
    ArgumentException original("The value is wrong.", "value");
    for (int handled = 0; handled < 2; ++handled) {
        std::shared_ptr<LocalExceptionErrorResult> result;
        if (handled) {
            try {
                throw original;
            } catch (const std::exception& e) {
                // e is declared as std::exception, so copying it by that type would lose the class
                // and ParamName; the exception being handled has to be taken instead.
                result = std::make_shared<LocalExceptionErrorResult>(e);
            }
        } else {
            result = std::make_shared<LocalExceptionErrorResult>(original);
        }
        EXPECT_EQ(result->ToString(), "The value is wrong.");
        try {
            std::rethrow_exception(result->Exception());
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), "value");
            EXPECT_STREQ(e.what(), "The value is wrong.");
        } catch (...) {
            ADD_FAILURE() << "the exception lost its kind";
        }
    }
    // A runtime_error falls under the general kind "Exception", whereas bad_alloc has its own. No
    // exception gives an empty text.
    EXPECT_EQ(DescribeException(CopyException(std::bad_alloc())), "bad_alloc: std::bad_alloc");
    EXPECT_EQ(DescribeException(CopyException(std::runtime_error("odd"))), "Exception: odd");
    EXPECT_EQ(DescribeException(nullptr), "");
}

// A reader that runs out of memory inside a record.
class StarvedReader final : public IDataReader {
public:
    // Returns itself, so the values of a record's members are read from this same object.
    IDataReader& Node(std::string_view) override { return *this; }
    void Nodes(std::string_view, NodeVisitor) override {}
    bool ReadIsEmpty() override { return _empty++ > 0 && false; }
    String ReadTypeName() override { return String("Test.ktype|Leaf"); }
    bool ReadBoolean() override { return false; }
    uint8_t ReadByte() override { return 0; }
    int8_t ReadSByte() override { return 0; }
    int16_t ReadInt16() override { return 0; }
    uint16_t ReadUInt16() override { return 0; }
    int32_t ReadInt32() override { throw std::bad_alloc(); }
    uint32_t ReadUInt32() override { return 0; }
    int64_t ReadInt64() override { return 0; }
    uint64_t ReadUInt64() override { return 0; }
    float ReadSingle() override { return 0; }
    double ReadDouble() override { return 0; }
    String ReadString() override { return String(); }
    DateTime ReadDateTime() override { return DateTime(); }
    std::vector<uint8_t> ReadBytes() override { return {}; }

private:
    int _empty = 0;
};

TEST(FailureCauses, AllocationFailureIsNoFailedRead) {
    RegisterTestFamily();
    StarvedReader r;
    // A failed read becomes a result, but running out of memory says nothing about the document
    // and has to reach the caller.
    EXPECT_THROW(ObjectType::TryReadObject(&r), std::bad_alloc);
    EXPECT_EQ(NestingGuard::Current(), 0);
}

TEST(ToStringHelperNull, ANullCTextPrintsAsNull) {
    const char* none = nullptr;
    // Making a std::string from a null char pointer is undefined behaviour, so null has to be
    // tested for before the text is formed.
    std::vector<const char*> texts = {"a", none, "b"};
    EXPECT_EQ(Helpers::ToStringHelper::ToString(texts, ","), "a,null,b");
    EXPECT_EQ(Helpers::ToStringHelper::ItemText(none), "null");
}

}  // namespace
