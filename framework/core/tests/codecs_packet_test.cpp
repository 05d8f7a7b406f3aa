#include <bson/bson.h>
#include <gtest/gtest.h>
#include <lz4.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/codecs/BinaryDataReader.h"
#include "framework/core/codecs/BsonDataReader.h"
#include "framework/core/codecs/LZ4PacketFormatter.h"
#include "framework/core/codecs/PacketFormatter.h"
#include "framework/core/tests/TestFamily.h"
#include "framework/core/types/Results.h"

using namespace Tessil;

namespace PacketTest {
inline constexpr const char* TessilNamespace = "PacketTest";
// Never registered: encoding one fails.
class Stranger : public Tessil::Object {
    TESSIL_CLASS(Stranger, Tessil::Object)
};
}  // namespace PacketTest

namespace {

std::shared_ptr<ErrorResult> Error(const char* code, const char* message = "", const char* location = nullptr) {
    return std::make_shared<ErrorResult>(String(code), String(message), location ? String(location) : String());
}

std::vector<uint8_t> EncodeWith(PacketFormatter& f, const Value& v) {
    BinaryDataWriter w;
    f.Encode(w, v);
    return w.ToBytes();
}

bool DecodeWith(PacketFormatter& f, const std::vector<uint8_t>& body, String& typeName, Value& obj) {
    return f.Decode(body, 0, static_cast<int32_t>(body.size()), typeName, obj);
}

// Long enough for a 1000-byte binary body with 19 bytes of envelope.
std::shared_ptr<ErrorResult> ThousandByteError() { return Error(std::string(981, 'x').c_str(), "", nullptr); }

struct FormatCase {
    PacketFormats format;
    bool compressed;
};

class PacketFormats_ : public ::testing::TestWithParam<FormatCase> {
protected:
    void SetUp() override {
        TessilTest::RegisterTestFamily();
        formatter = PacketFormatter::CreatePacketFormatter(GetParam().format, GetParam().compressed);
    }
    std::shared_ptr<PacketFormatter> formatter;
};

TEST_P(PacketFormats_, ErrorResultRoundTripsAndEncodesTheSameTwice) {
    auto e = Error("ChannelNotIdle", "busy", "Lobby");
    auto first = EncodeWith(*formatter, Value(e));
    auto second = EncodeWith(*formatter, Value(e));
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);

    String typeName;
    Value obj;
    ASSERT_TRUE(DecodeWith(*formatter, first, typeName, obj));
    EXPECT_EQ(typeName, "ErrorResult");
    auto back = obj.ObjectAs<ErrorResult>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->StatusCode, "ChannelNotIdle");
    EXPECT_EQ(back->Message, "busy");
    EXPECT_EQ(back->Location, "Lobby");
}

TEST_P(PacketFormats_, BodyIsAppendedAtTheWriterOffsetAndDecodedInPlace) {
    auto e = Error("TimeOut");
    auto alone = EncodeWith(*formatter, Value(e));
    BinaryDataWriter w;
    const uint8_t header[] = {0xAA, 0xBB, 0xCC, 0xDD, 0xEE};
    w.WriteRawBytes(header);
    formatter->Encode(w, Value(e));
    auto all = w.ToBytes();
    ASSERT_EQ(all.size(), alone.size() + 5);
    EXPECT_TRUE(std::equal(header, header + 5, all.begin()));
    EXPECT_TRUE(std::equal(alone.begin(), alone.end(), all.begin() + 5));

    String typeName;
    Value obj;
    ASSERT_TRUE(formatter->Decode(all, 5, static_cast<int32_t>(alone.size()), typeName, obj));
    EXPECT_EQ(obj.ObjectAs<ErrorResult>()->StatusCode, "TimeOut");
    EXPECT_THROW(formatter->Decode(all, 5, static_cast<int32_t>(alone.size()) + 1, typeName, obj),
                 ArgumentOutOfRangeException);
    EXPECT_THROW(formatter->Decode(all, -1, 2, typeName, obj), ArgumentOutOfRangeException);
}

TEST_P(PacketFormats_, FailedEncodeLeavesTheFormatterUsable) {
    auto e = Error("A", "B", "C");
    auto reference = EncodeWith(*formatter, Value(e));
    BinaryDataWriter w;
    try {
        formatter->Encode(w, Value(std::make_shared<PacketTest::Stranger>()));
        FAIL() << "no error";
    } catch (const InvalidOperationException& ex) {
        EXPECT_EQ(ex.Message(), "Type formatter not found : PacketTest.Stranger.");
    }
    EXPECT_EQ(EncodeWith(*formatter, Value(e)), reference);

    // A failure deep inside a record, with documents left open (the binary
    // form has no nesting limit of its own).
    if (GetParam().format == PacketFormats::Binary) return;
    auto head = std::make_shared<TessilTest::Link>();
    auto cur = head;
    for (int i = 0; i < 300; ++i) {
        auto next = std::make_shared<TessilTest::Link>();
        cur->Next = Value(next);
        cur = next;
    }
    BinaryDataWriter w2;
    EXPECT_THROW(formatter->Encode(w2, Value(head)), Exception);
    EXPECT_EQ(EncodeWith(*formatter, Value(e)), reference);
}

TEST_P(PacketFormats_, EverythingRoundTrips) {
    auto e = TessilTest::MakeEverything();
    String typeName;
    Value obj;
    ASSERT_TRUE(DecodeWith(*formatter, EncodeWith(*formatter, Value(e)), typeName, obj));
    EXPECT_EQ(typeName, "Test.ktype|Everything");
    auto back = obj.ObjectAs<TessilTest::Everything>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ULong, UINT64_MAX);
    EXPECT_EQ(back->Shapes.size(), 3u);
}

TEST_P(PacketFormats_, AbsentObjectDecodesAsTrueWithNothing) {
    auto body = EncodeWith(*formatter, Value());
    String typeName("x");
    Value obj(5);
    if (GetParam().format == PacketFormats::Bson) {
        // An absent value makes no BSON document: nothing is appended (the
        // compressed form wraps the empty body), and that does not decode.
        if (!GetParam().compressed) {
            EXPECT_TRUE(body.empty());
        }
        EXPECT_THROW(DecodeWith(*formatter, body, typeName, obj), Exception);
        return;
    }
    ASSERT_TRUE(DecodeWith(*formatter, body, typeName, obj));
    EXPECT_TRUE(typeName.IsNull());
    EXPECT_TRUE(obj.IsNone());
}

TEST_P(PacketFormats_, ListBodyDecodesAsFalse) {
    Value list(MakeList(ClassOf<int32_t>(), std::vector<int32_t>{1, 2}));
    if (GetParam().format != PacketFormats::Binary) {
        // The document forms write a list as a document of its elements too.
        Value leaves(MakeList(TessilTest::Leaf::StaticClass(), std::vector<std::shared_ptr<TessilTest::Leaf>>{
                                                                   std::make_shared<TessilTest::Leaf>()}));
        list = leaves;
    }
    String typeName;
    Value obj;
    EXPECT_FALSE(DecodeWith(*formatter, EncodeWith(*formatter, list), typeName, obj));
}

INSTANTIATE_TEST_SUITE_P(AllFormats, PacketFormats_,
                         ::testing::Values(FormatCase{PacketFormats::Binary, false}, FormatCase{PacketFormats::Binary, true},
                                           FormatCase{PacketFormats::Bson, false}, FormatCase{PacketFormats::Bson, true},
                                           FormatCase{PacketFormats::Json, false}, FormatCase{PacketFormats::Json, true}),
                         [](const auto& info) {
                             std::string n = info.param.format == PacketFormats::Binary ? "Binary"
                                             : info.param.format == PacketFormats::Bson ? "Bson"
                                                                                         : "Json";
                             return n + (info.param.compressed ? "LZ4" : "");
                         });

class Packets : public ::testing::Test {
protected:
    void SetUp() override { TessilTest::RegisterTestFamily(); }
};

TEST_F(Packets, FactoryChoosesByFormatAndFallsBackToBinary) {
    struct Case {
        int format;
        bool binary, bson, json;
    };
    for (Case c : {Case{0, true, false, false}, Case{1, false, true, false}, Case{2, false, false, true},
                   Case{3, true, false, false}, Case{-1, true, false, false}}) {
        auto format = static_cast<PacketFormats>(c.format);
        for (bool compressed : {false, true}) {
            auto f = PacketFormatter::CreatePacketFormatter(format, compressed);
            PacketFormatter* plain = f.get();
            if (compressed) {
                auto* lz4 = dynamic_cast<LZ4PacketFormatter*>(f.get());
                ASSERT_TRUE(lz4) << c.format;
                plain = lz4->Inner().get();
            }
            EXPECT_EQ(dynamic_cast<BinaryPacketFormatter*>(plain) != nullptr, c.binary) << c.format;
            EXPECT_EQ(dynamic_cast<BsonPacketFormatter*>(plain) != nullptr, c.bson) << c.format;
            EXPECT_EQ(dynamic_cast<JsonPacketFormatter*>(plain) != nullptr, c.json) << c.format;
        }
    }
    auto inner = PacketFormatter::CreatePacketFormatter(PacketFormats::Json);
    auto wrapped = PacketFormatter::CreateCompressedPacketFormatter(inner);
    EXPECT_EQ(dynamic_cast<LZ4PacketFormatter&>(*wrapped).Inner(), inner);
    try {
        PacketFormatter::CreateCompressedPacketFormatter(nullptr);
        FAIL();
    } catch (const ArgumentNullException& ex) {
        EXPECT_EQ(ex.ParamName(), "inner");
    }
    try {
        LZ4PacketFormatter bad(nullptr);
        FAIL();
    } catch (const ArgumentNullException& ex) {
        EXPECT_EQ(ex.ParamName(), "formatter");
    }
}

TEST_F(Packets, BinaryBodies) {
    BinaryPacketFormatter f;
    String typeName;
    Value obj;
    // An absent value: the flag byte alone; what follows is ignored.
    EXPECT_TRUE(f.Decode(std::vector<uint8_t>{0, 9, 9}, 0, 3, typeName, obj));
    EXPECT_TRUE(obj.IsNone());
    EXPECT_TRUE(typeName.IsNull());
    // An empty body fails before anything is read.
    EXPECT_THROW(f.Decode(std::vector<uint8_t>{}, 0, 0, typeName, obj), ArgumentOutOfRangeException);
    // A list body is refused although its elements read.
    BinaryDataWriter w;
    ObjectType::WriteObject(w, Value(MakeList(ClassOf<int32_t>(), std::vector<int32_t>{5})));
    auto list = w.ToBytes();
    EXPECT_FALSE(f.Decode(list, 0, static_cast<int32_t>(list.size()), typeName, obj));
    EXPECT_EQ(typeName, "int");
    // A key that nothing is registered under.
    std::vector<uint8_t> unknown = {1, 3, 'a', 'b', 'c'};
    EXPECT_FALSE(f.Decode(unknown, 0, 5, typeName, obj));
    // An empty key.
    std::vector<uint8_t> emptyKey = {1, 0};
    EXPECT_FALSE(f.Decode(emptyKey, 0, 2, typeName, obj));
    // A type key cut short fails; a body cut inside its members gives false,
    // even when the buffer goes on past the body.
    auto body = EncodeWith(f, Value(Error("ChannelNotIdle")));
    EXPECT_THROW(f.Decode(body, 0, 5, typeName, obj), ArgumentOutOfRangeException);
    EXPECT_FALSE(f.Decode(body, 0, static_cast<int32_t>(body.size()) - 2, typeName, obj));
    EXPECT_EQ(typeName, "ErrorResult");
    std::vector<uint8_t> extra = body;
    extra.push_back(0x55);
    EXPECT_TRUE(f.Decode(extra, 0, static_cast<int32_t>(extra.size()), typeName, obj));
}

TEST_F(Packets, BsonBodies) {
    BsonPacketFormatter f;
    auto body = EncodeWith(f, Value(Error("ChannelNotIdle", "", nullptr)));
    bson_t doc;
    ASSERT_TRUE(bson_init_static(&doc, body.data(), body.size()));
    bson_error_t error;
    EXPECT_TRUE(bson_validate_with_error(&doc, BSON_VALIDATE_UTF8, &error)) << error.message;
    bson_iter_t it;
    ASSERT_TRUE(bson_iter_init(&it, &doc));
    ASSERT_TRUE(bson_iter_next(&it));
    EXPECT_STREQ(bson_iter_key(&it), "@type");
    uint32_t len = 0;
    EXPECT_STREQ(bson_iter_utf8(&it, &len), "ErrorResult");

    String typeName;
    Value obj;
    // Unparsable: fails.
    std::vector<uint8_t> junk = {1, 2, 3};
    EXPECT_THROW(f.Decode(junk, 0, 3, typeName, obj), InvalidOperationException);
    EXPECT_THROW(f.Decode(std::vector<uint8_t>{}, 0, 0, typeName, obj), InvalidOperationException);
    // No type member: fails.
    bson_t* untyped = bson_new();
    BSON_APPEND_UTF8(untyped, "StatusCode", "x");
    std::vector<uint8_t> ub(bson_get_data(untyped), bson_get_data(untyped) + untyped->len);
    bson_destroy(untyped);
    EXPECT_THROW(f.Decode(ub, 0, static_cast<int32_t>(ub.size()), typeName, obj), KeyNotFoundException);
    // A member missing, or a key nothing carries: false.
    bson_t* partial = bson_new();
    BSON_APPEND_UTF8(partial, "@type", "ErrorResult");
    BSON_APPEND_UTF8(partial, "StatusCode", "x");
    std::vector<uint8_t> pb(bson_get_data(partial), bson_get_data(partial) + partial->len);
    bson_destroy(partial);
    EXPECT_FALSE(f.Decode(pb, 0, static_cast<int32_t>(pb.size()), typeName, obj));
    bson_t* stranger = bson_new();
    BSON_APPEND_UTF8(stranger, "@type", "Nobody.ktype|Here");
    std::vector<uint8_t> sb(bson_get_data(stranger), bson_get_data(stranger) + stranger->len);
    bson_destroy(stranger);
    EXPECT_FALSE(f.Decode(sb, 0, static_cast<int32_t>(sb.size()), typeName, obj));
    EXPECT_EQ(typeName, "Nobody.ktype|Here");
}

TEST_F(Packets, JsonBodies) {
    JsonPacketFormatter f;
    auto body = EncodeWith(f, Value(Error("ChannelNotIdle", "", nullptr)));
    EXPECT_EQ(std::string(body.begin(), body.end()),
              R"({"@type":"ErrorResult","StatusCode":"ChannelNotIdle","Message":"","Location":null})");
    String typeName;
    Value obj;
    auto decode = [&](std::string_view text) {
        std::vector<uint8_t> b(text.begin(), text.end());
        return f.Decode(b, 0, static_cast<int32_t>(b.size()), typeName, obj);
    };
    EXPECT_TRUE(decode("[1,2]"));
    EXPECT_TRUE(obj.IsNone());
    EXPECT_TRUE(decode("5"));
    EXPECT_TRUE(obj.IsNone());
    EXPECT_FALSE(decode(R"({"StatusCode":"x"})"));
    EXPECT_FALSE(decode(R"({"@type":5})"));
    EXPECT_FALSE(decode(R"({"@type":"Nobody.ktype|Here"})"));
    EXPECT_FALSE(decode(R"({"@type":"Test.ktype|Leaf","Number":"many"})"));
    EXPECT_THROW(decode("{"), FormatException);
    EXPECT_THROW(decode(""), FormatException);
}

TEST_F(Packets, LZ4BodyOfAThousandBytes) {
    auto inner = std::make_shared<BinaryPacketFormatter>();
    LZ4PacketFormatter f(inner);
    auto e = ThousandByteError();
    auto raw = EncodeWith(*inner, Value(e));
    ASSERT_EQ(raw.size(), 1000u);
    auto body = EncodeWith(f, Value(e));
    ASSERT_GE(body.size(), 5u);
    EXPECT_EQ(std::vector<uint8_t>(body.begin(), body.begin() + 4), std::vector<uint8_t>({0xE8, 0x03, 0x00, 0x00}));
    EXPECT_LE(body.size(), 1000u + 3 + 16 + 4);
    EXPECT_LT(body.size(), raw.size());  // 981 repeats compress
    std::vector<uint8_t> out(1000);
    int n = LZ4_decompress_safe(reinterpret_cast<const char*>(body.data() + 4), reinterpret_cast<char*>(out.data()),
                                static_cast<int>(body.size() - 4), 1000);
    ASSERT_EQ(n, 1000);
    EXPECT_EQ(out, raw);

    // Written over the uncompressed body at the writer's offset.
    BinaryDataWriter w;
    w.WriteInt32(0x11223344);
    f.Encode(w, Value(e));
    auto all = w.ToBytes();
    ASSERT_EQ(all.size(), body.size() + 4);
    EXPECT_TRUE(std::equal(body.begin(), body.end(), all.begin() + 4));
}

TEST_F(Packets, LZ4BadBodiesFail) {
    auto inner = std::make_shared<BinaryPacketFormatter>();
    LZ4PacketFormatter f(inner);
    auto e = ThousandByteError();
    auto good = EncodeWith(f, Value(e));
    String typeName;
    Value obj;
    auto decode = [&](const std::vector<uint8_t>& b) { return DecodeWith(f, b, typeName, obj); };
    ASSERT_TRUE(decode(good));

    auto withLength = [&](int32_t length) {
        auto b = good;
        std::memcpy(b.data(), &length, 4);
        return b;
    };
    EXPECT_THROW(decode(std::vector<uint8_t>{0xE8, 0x03, 0}), ArgumentOutOfRangeException);
    EXPECT_THROW(decode(std::vector<uint8_t>{}), ArgumentOutOfRangeException);
    EXPECT_THROW(decode(withLength(-1)), DataException);
    EXPECT_THROW(decode(withLength(999)), DataException);
    EXPECT_THROW(decode(withLength(1001)), DataException);
    EXPECT_THROW(decode(withLength(LZ4PacketFormatter::DefaultMaxBodySize + 1)), DataException);
    EXPECT_THROW(decode(withLength(INT32_MAX)), DataException);
    auto truncated = good;
    truncated.pop_back();
    EXPECT_THROW(decode(truncated), DataException);
    auto trailing = good;
    trailing.push_back(0);
    EXPECT_THROW(decode(trailing), DataException);
    EXPECT_THROW(decode(std::vector<uint8_t>{0, 0, 0, 0}), DataException);  // no block at all
    // A block of random bytes.
    std::vector<uint8_t> noise = {0xE8, 0x03, 0x00, 0x00};
    for (int i = 0; i < 64; ++i) noise.push_back(static_cast<uint8_t>(i * 37 + 11));
    EXPECT_THROW(decode(noise), DataException);

    // The limit is the formatter's to set.
    f.MaxBodySize(999);
    EXPECT_THROW(decode(good), DataException);
    f.MaxBodySize(1000);
    EXPECT_TRUE(decode(good));
    EXPECT_THROW(f.MaxBodySize(-1), ArgumentOutOfRangeException);

    // An inner body of no bytes compresses to a block that decompresses to none;
    // the inner formatter then sees an empty body.
    std::vector<uint8_t> empty = {0, 0, 0, 0, 0};
    EXPECT_THROW(decode(empty), ArgumentOutOfRangeException);
}

// An "ErrorResult" in BSON with one member more that holds `members` nulls
// in an array, or with nulls after its fields up to `members` in all.
std::vector<uint8_t> BsonWithMembers(std::size_t members, bool inArray) {
    bson_t doc = BSON_INITIALIZER;
    bson_append_utf8(&doc, "@type", 5, "ErrorResult", -1);
    for (const char* field : {"StatusCode", "Message", "Location"}) bson_append_utf8(&doc, field, -1, "x", -1);
    if (inArray) {
        bson_t list;
        bson_append_array_begin(&doc, "List", 4, &list);
        for (std::size_t i = 0; i < members; ++i) bson_append_null(&list, "", 0);
        bson_append_array_end(&doc, &list);
    } else {
        for (std::size_t i = 4; i < members; ++i) bson_append_null(&doc, "", 0);
    }
    std::vector<uint8_t> out(bson_get_data(&doc), bson_get_data(&doc) + doc.len);
    bson_destroy(&doc);
    return out;
}

std::vector<uint8_t> Lz4Wrap(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> out(4 + static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(raw.size()))));
    const auto n = static_cast<int32_t>(raw.size());
    std::memcpy(out.data(), &n, 4);
    const int block = LZ4_compress_default(reinterpret_cast<const char*>(raw.data()), reinterpret_cast<char*>(out.data() + 4),
                                           n, static_cast<int>(out.size() - 4));
    out.resize(4 + static_cast<std::size_t>(block));
    return out;
}

TEST_F(Packets, ADocumentHoldsAtMostMaxMembersAndTheRefusalSaysSo) {
    BsonPacketFormatter bson;
    LZ4PacketFormatter lz4(std::make_shared<BsonPacketFormatter>());
    for (bool inArray : {false, true}) {
        const auto full = BsonWithMembers(BsonDataReader::MaxMembers, inArray);
        const auto over = BsonWithMembers(BsonDataReader::MaxMembers + 1, inArray);
        String typeName;
        Value obj;
        EXPECT_TRUE(DecodeWith(bson, full, typeName, obj)) << inArray;
        EXPECT_TRUE(DecodeWith(lz4, Lz4Wrap(full), typeName, obj)) << inArray;
        for (PacketFormatter* f : {static_cast<PacketFormatter*>(&bson), static_cast<PacketFormatter*>(&lz4)}) {
            const auto body = f == &bson ? over : Lz4Wrap(over);
            try {
                DecodeWith(*f, body, typeName, obj);
                ADD_FAILURE() << "accepted, in an array: " << inArray;
            } catch (const FormatException& e) {
                EXPECT_NE(std::string(e.what()).find("a document holds more than 65536 members"), std::string::npos)
                    << e.what();
            }
            // The refused body still tells its type.
            EXPECT_EQ(f->PeekTypeName(body), "ErrorResult");
        }
    }
}

TEST_F(Packets, ACompressedBodyExpandsToAtMostOneMebibyte) {
    EXPECT_EQ(LZ4PacketFormatter::DefaultMaxBodySize, 1 << 20);
    LZ4PacketFormatter lz4(std::make_shared<BsonPacketFormatter>());
    String typeName;
    Value obj;
    // 64 KiB of compressed bytes would expand to 16 MiB of members.
    auto bomb = Lz4Wrap(BsonWithMembers((16u << 20) / 2, false));
    EXPECT_LT(bomb.size(), 80u * 1024u);
    try {
        DecodeWith(lz4, bomb, typeName, obj);
        ADD_FAILURE() << "accepted";
    } catch (const DataException& e) {
        EXPECT_NE(std::string(e.what()).find("(at most 1048576)"), std::string::npos) << e.what();
    }
    EXPECT_EQ(lz4.PeekTypeName(bomb), "ErrorResult");
}

TEST_F(Packets, TheTypeIsToldFromTheFirstBytesOrNotAtAll) {
    auto e = Error("Code", "message");
    BsonPacketFormatter bson;
    LZ4PacketFormatter lz4(std::make_shared<BsonPacketFormatter>());
    BinaryPacketFormatter binary;
    const auto body = EncodeWith(bson, Value(e));
    EXPECT_EQ(bson.PeekTypeName(body), "ErrorResult");
    EXPECT_EQ(bson.PeekTypeName(std::span<const uint8_t>(body).first(4 + 1 + 6 + 4 + 12)), "ErrorResult");
    EXPECT_TRUE(bson.PeekTypeName(std::span<const uint8_t>(body).first(4 + 1 + 6 + 4 + 11)).IsNull());
    EXPECT_EQ(lz4.PeekTypeName(EncodeWith(lz4, Value(e))), "ErrorResult");
    for (const std::vector<uint8_t>& junk : {std::vector<uint8_t>{}, std::vector<uint8_t>{1, 2, 3, 4, 5, 6},
                                             std::vector<uint8_t>(64, 0xFF)}) {
        EXPECT_TRUE(bson.PeekTypeName(junk).IsNull());
        EXPECT_TRUE(lz4.PeekTypeName(junk).IsNull());
    }
    EXPECT_TRUE(binary.PeekTypeName(EncodeWith(binary, Value(e))).IsNull());
}

TEST_F(Packets, ThreadsShareOneBsonFormatter) {
    auto f = PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true);
    constexpr int kThreads = 8;
    constexpr int kRounds = 200;
    std::vector<std::shared_ptr<ErrorResult>> objects;
    std::vector<std::vector<uint8_t>> expected;
    for (int t = 0; t < kThreads; ++t) {
        objects.push_back(Error(("Code" + std::to_string(t)).c_str(), std::string(t * 50, 'm').c_str(), "here"));
        expected.push_back(EncodeWith(*f, Value(objects.back())));
    }
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            BinaryDataWriter w;
            for (int i = 0; i < kRounds; ++i) {
                w.Reset();
                f->Encode(w, Value(objects[static_cast<std::size_t>(t)]));
                if (w.ToBytes() != expected[static_cast<std::size_t>(t)]) ++wrong[static_cast<std::size_t>(t)];
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[static_cast<std::size_t>(t)], 0) << t;
    String typeName;
    Value obj;
    ASSERT_TRUE(DecodeWith(*f, expected[3], typeName, obj));
    EXPECT_EQ(obj.ObjectAs<ErrorResult>()->StatusCode, "Code3");
}

}  // namespace
