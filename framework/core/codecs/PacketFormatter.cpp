/*
 * Chooses a formatter by format and implements the binary, BSON and JSON ones. Every Decode here
 * first narrows the data to the body with Body, builds a reader of its own over it and hands that
 * to ReadBody. The binary Encode writes straight into the caller's writer, while BSON and JSON
 * serialise into a member writer under a lock and then append the finished bytes.
 */
#include "framework/core/codecs/PacketFormatter.h"

#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/codecs/BinaryDataReader.h"
#include "framework/core/codecs/BsonDataReader.h"
#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/codecs/LZ4PacketFormatter.h"
#include "framework/core/types/ObjectType.h"

namespace Tessil {

std::shared_ptr<PacketFormatter> PacketFormatter::CreatePacketFormatter(PacketFormats packetFormat) {
    switch (packetFormat) {
        case PacketFormats::Bson:
            return std::make_shared<BsonPacketFormatter>();
        case PacketFormats::Json:
            return std::make_shared<JsonPacketFormatter>();
        default:
            return std::make_shared<BinaryPacketFormatter>();
    }
}

// Compression is a wrapper around the plain formatter, which then takes the default limit on the
// inner body size.
std::shared_ptr<PacketFormatter> PacketFormatter::CreatePacketFormatter(PacketFormats packetFormat, bool compressed) {
    auto f = CreatePacketFormatter(packetFormat);
    if (compressed) return std::make_shared<LZ4PacketFormatter>(std::move(f));
    return f;
}

std::shared_ptr<PacketFormatter> PacketFormatter::CreateCompressedPacketFormatter(std::shared_ptr<PacketFormatter> inner) {
    if (!inner) throw ArgumentNullException("inner");
    return std::make_shared<LZ4PacketFormatter>(std::move(inner));
}

std::span<const uint8_t> PacketFormatter::Body(std::span<const uint8_t> data, int32_t offset, int32_t length) {
    if (offset < 0 || static_cast<std::size_t>(offset) > data.size()) throw ArgumentOutOfRangeException("offset");
    // The offset has been checked first, so the subtraction cannot wrap. With 10 bytes of data,
    // offset 8 and length 3 fail because only 2 bytes remain; offset 10 with length 0 is a valid
    // empty body.
    if (length < 0 || static_cast<std::size_t>(length) > data.size() - static_cast<std::size_t>(offset))
        throw ArgumentOutOfRangeException("length");
    return data.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

// Runs the virtual Decode and splits its result. Both outputs are overwritten on failure too, and
// exceptions pass through to the caller.
bool PacketFormatter::Decode(std::span<const uint8_t> data, int32_t offset, int32_t length, String& typeName,
                             Value& obj) {
    ObjectReadResult r = Decode(data, offset, length);
    typeName = std::move(r.TypeName);
    obj = std::move(r.Object);
    return r.Succeeded;
}

// The default for forms that do not override it, here binary and JSON: an absent name.
String PacketFormatter::PeekTypeName(std::span<const uint8_t>) const noexcept { return String(); }

// The common last step of the three decoders. Only the success flag is turned off for a list; the
// rest of the result stays as read.
ObjectReadResult PacketFormatter::ReadBody(IDataReader& reader) {
    ObjectReadResult r = ObjectType::TryReadObject(&reader);
    // A packet carries one object, never a bare list.
    if (r.Succeeded && r.IsArray) r.Succeeded = false;
    return r;
}

// ---------------------------------------------------------------------------

ObjectReadResult BinaryPacketFormatter::Decode(std::span<const uint8_t> data, int32_t offset, int32_t length) {
    // The reader stops at the end of this body, not of the buffer: a truncated
    // body must fail rather than read on into whatever follows it.
    BinaryDataReader reader(Body(data, offset, length));
    return ReadBody(reader);
}

// Keeps no state between calls, so unlike the BSON and JSON encoders it needs no lock.
void BinaryPacketFormatter::Encode(BinaryDataWriter& writer, const Value& obj) { ObjectType::WriteObject(writer, obj); }

// ---------------------------------------------------------------------------

ObjectReadResult BsonPacketFormatter::Decode(std::span<const uint8_t> data, int32_t offset, int32_t length) {
    BsonDataReader reader(Body(data, offset, length));
    return ReadBody(reader);
}

String BsonPacketFormatter::PeekTypeName(std::span<const uint8_t> body) const noexcept {
    try {
        return BsonDataReader::PeekTypeName(body);
    } catch (...) {
        return String();  // only allocation can fail here
    }
}

void BsonPacketFormatter::Encode(BinaryDataWriter& writer, const Value& obj) {
    std::vector<uint8_t> bytes;
    {
        std::lock_guard<std::mutex> hold(_lock);
        // Resetting at the start rather than the end also clears what an earlier call left behind
        // if it threw half way.
        _writer.Reset();
        ObjectType::WriteObject(_writer, obj);
        // The bytes are taken while the lock is held, since the next Encode resets the same
        // writer.
        bytes = _writer.ToBytes();
    }
    // Appended after the lock is released, and only once serialising has succeeded: if WriteObject
    // throws, the caller's writer has received nothing.
    writer.WriteRawBytes(bytes);
}

// ---------------------------------------------------------------------------

ObjectReadResult JsonPacketFormatter::Decode(std::span<const uint8_t> data, int32_t offset, int32_t length) {
    auto body = Body(data, offset, length);
    // The view points into the caller's data without copying it, so that data must stay alive
    // until ReadBody returns.
    auto reader = JsonDataReader::Create(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
    return ReadBody(*reader);
}

void JsonPacketFormatter::Encode(BinaryDataWriter& writer, const Value& obj) {
    String text;
    {
        // Guards the shared member writer as in the BSON encoder; the text is copied out before
        // the lock goes.
        std::lock_guard<std::mutex> hold(_lock);
        _writer.Reset();
        ObjectType::WriteObject(_writer, obj);
        text = _writer.ToString(false);
    }
    writer.WriteRawBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.str().data()), text.size()));
}

}  // namespace Tessil
