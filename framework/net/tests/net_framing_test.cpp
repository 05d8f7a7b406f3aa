/*
 * Exercises the path from an object to framed bytes and back. TessilPackageFilter writes a header
 * byte, a four-byte length and the body, and FrameReader cuts incoming bytes at those lengths and
 * hands each body to the filter's formatter. The reader keeps state between reads, so the tests
 * replay one stream in slices of many sizes. Two kinds of trouble are kept apart: a body that
 * cannot be decoded is dropped with a warning and the stream goes on, while an unacceptable length
 * raises and the stream stops there.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/IOException.h"
#include "framework/core/codecs/PacketFormatter.h"
#include "framework/core/types/ObjectType.h"
#include "framework/net/TessilPackageFilter.h"
#include "framework/net/testing/NetTestRecords.h"
#include "framework/net/testing/RecordingDevice.h"

using namespace Tessil;
using namespace Tessil::Networking;
using namespace Tessil::Networking::Testing;

namespace {

// Writes a fixed body of ten bytes and reads any body as a TestPush whose
// value is the body's length; refuses bodies that start with 0xFF.
class TenByteFormatter final : public PacketFormatter {
public:
    using PacketFormatter::Decode;
    ObjectReadResult Decode(std::span<const uint8_t> data, int32_t offset, int32_t length) override {
        auto body = Body(data, offset, length);
        if (!body.empty() && body[0] == 0xFF) throw DataException("bad first byte");
        ObjectReadResult result;
        // Returns a result not marked as succeeded, which gives the tests a decoding failure that
        // comes without an exception.
        if (!body.empty() && body[0] == 0xFE) return result;
        result.Succeeded = true;
        result.TypeName = String("NetTest.ktype|TestPush");
        result.Object = Value(NetTest::MakePush(length));
        return result;
    }
    void Encode(BinaryDataWriter& writer, const Value&) override {
        for (uint8_t i = 0; i < 10; ++i) writer.WriteByte(static_cast<uint8_t>(0x30 + i));
    }
};

// Builds a frame by hand, independently of the filter, with the length in little-endian order. A
// body of 300 bytes is 0x012C, so the length bytes are 2C 01 00 00.
std::vector<uint8_t> Frame(uint8_t header, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> out{header};
    const auto n = static_cast<uint32_t>(body.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(n >> (8 * i)));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Gives a header with no body behind it, so a test can announce a length it never sends. The
// conversion to unsigned keeps the bit pattern of negative lengths: -1 becomes FF FF FF FF.
std::vector<uint8_t> HeaderWithLength(int32_t length) {
    std::vector<uint8_t> out{0xA1};
    const auto n = static_cast<uint32_t>(length);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(n >> (8 * i)));
    return out;
}

class FramingTest : public ::testing::Test {
protected:
    void SetUp() override {
        NetTest::RegisterNetTestFamily();
        filter.Formatter(std::make_shared<TenByteFormatter>());
    }
    // Passes the bytes to the reader in slices of the given step and collects the packages in
    // delivery order. The step must be above zero or the loop would not advance. The reader
    // belongs to the caller, so what it holds of a partial frame carries over from slice to slice.
    std::vector<ObjectPackageInfo> Feed(FrameReader& reader, const std::vector<uint8_t>& bytes, std::size_t step) {
        std::vector<ObjectPackageInfo> got;
        for (std::size_t at = 0; at < bytes.size(); at += step) {
            // The last slice may be shorter: 15 bytes at step 7 arrive as 7, 7 and 1.
            const std::size_t n = std::min(step, bytes.size() - at);
            reader.Process(std::span<const uint8_t>(bytes.data() + at, n),
                           [&](ObjectPackageInfo&& p) { got.push_back(std::move(p)); });
        }
        return got;
    }
    ScopedDevice device;
    TessilPackageFilter filter;
};

}  // namespace

TEST_F(FramingTest, HeaderIsWrittenIntoTheGapOfTheReusedBuffer) {
    BinaryDataWriter buffer;
    filter.Frame(buffer, Value(NetTest::MakeRequest(1)), NetworkDeliveryMethods::ReliableOrdered, 1);
    // The header byte holds the method in its top three bits and the channel in the low five:
    // ReliableOrdered is 5, so 5 * 32 + 1 is 0xA1. The length 0x0A counts the ten body bytes and
    // leaves out the five bytes of the header.
    const std::vector<uint8_t> expected{0xA1, 0x0A, 0x00, 0x00, 0x00, 0x30, 0x31, 0x32, 0x33,
                                        0x34, 0x35, 0x36, 0x37, 0x38, 0x39};
    EXPECT_EQ(buffer.ToBytes(), expected);
    // The same buffer again: reset, not appended to.
    filter.Frame(buffer, Value(NetTest::MakeRequest(1)), NetworkDeliveryMethods::ReliableUnordered, 31);
    // Five header bytes and ten body bytes make 15; appending to the earlier frame would have
    // given 30.
    EXPECT_EQ(buffer.Offset(), 15);
    EXPECT_EQ(buffer.Buffer()[0], 3 * 32 + 31);
}

TEST_F(FramingTest, HeaderByteGivesMethodAndChannel) {
    FrameReader reader(filter);
    struct Case {
        uint8_t Header;
        int32_t Method, Channel;
    };
    // The cases reach both ends of each field. 0xDF is 223, which is 6 * 32 + 31, so method 6 and
    // channel 31.
    for (const Case& c : {Case{0x61, 3, 1}, Case{0xA1, 5, 1}, Case{0x00, 0, 0}, Case{0xFF, 7, 31}, Case{0xDF, 6, 31}}) {
        auto got = Feed(reader, Frame(c.Header, {1, 2}), 64);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(static_cast<int32_t>(got[0].Method()), c.Method) << int(c.Header);
        EXPECT_EQ(got[0].Channel(), c.Channel);
        EXPECT_EQ(got[0].Key(), "NetTest.ktype|TestPush");
    }
}

TEST_F(FramingTest, FramesAreCutExactlyHoweverTheBytesArrive) {
    std::vector<uint8_t> stream;
    // The bodies are 0, 7, 14, 21 and 28 bytes long, which with five headers of five bytes makes a
    // stream of 95 bytes. Header 0x60 + i puts the index into the channel, so a lost or swapped
    // frame shows up.
    for (int i = 0; i < 5; ++i) {
        auto f = Frame(static_cast<uint8_t>(0x60 + i), std::vector<uint8_t>(static_cast<std::size_t>(i * 7), 1));
        stream.insert(stream.end(), f.begin(), f.end());
    }
    // A step of 1 splits every length field, 5 is exactly one header, and the last step hands over
    // the whole stream in one read.
    for (std::size_t step : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, std::size_t{6},
                             std::size_t{13}, stream.size()}) {
        FrameReader reader(filter);
        auto got = Feed(reader, stream, step);
        ASSERT_EQ(got.size(), 5u) << "step " << step;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(got[i].Channel(), i);
            // The test formatter stores the body length as the value, so this proves that the cut
            // fell in the right place.
            EXPECT_EQ(got[i].Body().ObjectAs<NetTest::TestPush>()->Value, i * 7) << "step " << step;
        }
        EXPECT_EQ(reader.FrameCount(), 5u);
    }
}

TEST_F(FramingTest, EmptyAndUndecodableBodiesYieldNoPackageButKeepTheStreamAligned) {
    FrameReader reader(filter);
    std::vector<uint8_t> stream;
    // In order: an empty body, one whose decoding throws, one whose decoding reports failure, and
    // a good one. Only channels 1 and 4 can come out.
    for (const auto& f : {Frame(0xA1, {}), Frame(0xA2, {0xFF, 0x01, 0x02}), Frame(0xA3, {0xFE}), Frame(0xA4, {7})})
        stream.insert(stream.end(), f.begin(), f.end());
    auto got = Feed(reader, stream, 4);
    // The length-0 body reaches the formatter (which here accepts it).
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].Channel(), 1);
    EXPECT_EQ(got[0].Body().ObjectAs<NetTest::TestPush>()->Value, 0);
    EXPECT_EQ(got[1].Channel(), 4);
    // Dropped frames are counted as well, so the count follows frames cut from the stream and not
    // packages delivered.
    EXPECT_EQ(reader.FrameCount(), 4u);
    std::vector<std::string> warnings;
    for (const auto& l : device->PlainLogs())
        if (l.Type == LogMessageType::Warning) warnings.push_back(l.Text);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0],
              "TessilPackageFilter dropped a package Method=ReliableOrdered Channel=2 Length=3 : DataException: bad first byte");
    // Searching backwards from position 0 can only match at the start, so this is a prefix check;
    // the reason after the colon is left open.
    EXPECT_EQ(warnings[1].rfind("TessilPackageFilter dropped a package Method=ReliableOrdered Channel=3 Length=1 : ", 0), 0u);
}

TEST_F(FramingTest, BadLengthsFailBeforeAnyAllocation) {
    filter.MaxBodySize(1024);
    struct Case {
        int32_t Length;
        int32_t Max;
    };
    // Covers negative lengths, one well above the limit and one a single byte above a 16 MiB
    // limit. The last case, INT32_MIN, has no positive counterpart in 32 bits.
    for (const Case& c : {Case{-1, 1024}, Case{2048, 1024}, Case{16 * 1024 * 1024 + 1, 16 * 1024 * 1024},
                          Case{INT32_MIN, 1024}}) {
        filter.MaxBodySize(c.Max);
        FrameReader reader(filter);
        try {
            // A step of 5 delivers the complete header in one read. No body follows, so the error
            // has to come from the length alone.
            Feed(reader, HeaderWithLength(c.Length), 5);
            ADD_FAILURE() << c.Length;
        } catch (const IOException& e) {
            EXPECT_NE(std::string(e.what()).find("Invalid package body length : " + std::to_string(c.Length)),
                      std::string::npos);
        }
    }
    filter.MaxBodySize(1024);
    FrameReader reader(filter);
    // The limit is inclusive. These 1029 bytes arrive in 11 reads, so the body is also gathered
    // from several pieces.
    EXPECT_EQ(Feed(reader, Frame(0xA1, std::vector<uint8_t>(1024, 1)), 100).size(), 1u) << "the maximum itself is fine";
    EXPECT_THROW(filter.MaxBodySize(-1), ArgumentOutOfRangeException);
}

TEST_F(FramingTest, RealFormattersRoundTripThroughTheFrame) {
    // The filter and reader stay the same while the formatter changes, which shows that framing
    // does not depend on the body's encoding.
    for (auto formatter : {PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true),
                           PacketFormatter::CreatePacketFormatter(PacketFormats::Json, false),
                           PacketFormatter::CreatePacketFormatter(PacketFormats::Binary, true)}) {
        filter.Formatter(formatter);
        BinaryDataWriter buffer;
        filter.Frame(buffer, Value(NetTest::MakeReply(42, "answer")), NetworkDeliveryMethods::ReliableOrdered, 9);
        FrameReader reader(filter);
        auto got = Feed(reader, buffer.ToBytes(), 7);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].Key(), "NetTest.ktype|TestReply");
        EXPECT_EQ(got[0].Body().ObjectAs<NetTest::TestReply>()->Id, 42);
        EXPECT_EQ(got[0].Channel(), 9);
    }
}

// Frames that lie whole in one read are decoded where they lie, the others
// are gathered; either way every frame comes out once, in order, with its
// own bytes, a large split body between small ones included.
TEST_F(FramingTest, WholeAndSplitFramesOfOneStreamCarryTheirOwnBodies) {
    filter.Formatter(PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true));
    // The third body is 100 KiB, so at a step of 4096 it spans at least 25 reads, while the short
    // frames around it can share a read with a neighbour.
    const std::vector<std::string> texts{"a", std::string(200, 'b'), std::string(100 * 1024, 'c'), "d",
                                         std::string(3000, 'e'), "f"};
    std::vector<uint8_t> stream;
    BinaryDataWriter buffer;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        filter.Frame(buffer, Value(NetTest::MakeReply(static_cast<int32_t>(i), texts[i].c_str())),
                     NetworkDeliveryMethods::ReliableOrdered, 1);
        const auto frame = buffer.Written();
        // The bytes are copied out at once because the next Frame call resets the shared buffer.
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    for (std::size_t step : {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{4096}, stream.size()}) {
        FrameReader reader(filter);
        auto got = Feed(reader, stream, step);
        ASSERT_EQ(got.size(), texts.size()) << "step " << step;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            auto reply = got[i].Body().ObjectAs<NetTest::TestReply>();
            ASSERT_NE(reply, nullptr) << "step " << step << " frame " << i;
            EXPECT_EQ(reply->Id, static_cast<int32_t>(i)) << "step " << step;
            // Comparing the full text catches a body that was overwritten or mixed with a
            // neighbour's bytes, which matching ids alone would miss.
            EXPECT_EQ(reply->Text.str(), texts[i]) << "step " << step << " frame " << i;
        }
        EXPECT_EQ(reader.FrameCount(), texts.size());
    }
}

// In one read: the frames before a bad length are delivered, the bad length
// raises before its body is looked at, and skipped frames keep the stream
// aligned.
TEST_F(FramingTest, OneReadHoldingGoodUndecodableAndBadFrames) {
    filter.MaxBodySize(1024);
    std::vector<uint8_t> stream;
    for (const auto& f : {Frame(0xA1, {1, 2}), Frame(0xA2, {0xFF}), Frame(0xA3, {}), HeaderWithLength(4096)})
        stream.insert(stream.end(), f.begin(), f.end());
    // Supplies the 4096 announced bytes, so the refusal cannot be put down to a body that has not
    // arrived.
    stream.resize(stream.size() + 4096, 0x20);
    FrameReader reader(filter);
    std::vector<int32_t> channels;
    try {
        reader.Process(stream, [&](ObjectPackageInfo&& p) { channels.push_back(p.Channel()); });
        ADD_FAILURE() << "the bad length was taken";
    } catch (const IOException& e) {
        EXPECT_NE(std::string(e.what()).find("Invalid package body length : 4096 (maximum 1024)"), std::string::npos);
    }
    // Channel 2 is dropped as undecodable but still counted, which is why two packages go with a
    // frame count of 3. The frame with the bad length is not counted.
    EXPECT_EQ(channels, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(reader.FrameCount(), 3u);
    // The bad header stays: the stream is not read on past it.
    const auto good = Frame(0xA4, {5});
    // Even well-formed bytes raise once a bad header is pending, so a reader that has thrown
    // cannot simply be fed more data.
    EXPECT_THROW(reader.Process(good, [&](ObjectPackageInfo&& p) { channels.push_back(p.Channel()); }), IOException);
    EXPECT_EQ(channels.size(), 2u);
}
