#pragma once
// Packet formatters: one object to the body bytes of a network packet and
// back, in the binary, BSON or JSON form, optionally behind LZ4 compression.
// The framing of packets on a connection is not the formatter's.
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

#include "framework/core/base/IDataReader.h"
#include "framework/core/base/String.h"
#include "framework/core/codecs/BinaryDataWriter.h"
#include "framework/core/codecs/BsonDataWriter.h"
#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/environment/MultiThreadSecurity.h"
#include "framework/core/types/ObjectType.h"
#include "framework/core/types/Value.h"

namespace Tessil {

enum class PacketFormats : int32_t { Binary = 0, Bson = 1, Json = 2 };

class PacketFormatter {
public:
    // The policies of the two operations.
    static constexpr MultiThreadSecurityAttribute DecodeMultiThreadSecurity{MultiThreadSecurityMethods::ReadonlySecure};
    static constexpr MultiThreadSecurityAttribute EncodeMultiThreadSecurity{MultiThreadSecurityMethods::LockedSecure};

    virtual ~PacketFormatter() = default;

    // Reads the body held in `length` bytes of `data` from `offset`. Succeeded
    // with the type key and the object read (both absent for a body holding an
    // absent value); failed when the object cannot be read, with the error that
    // stopped it (a body holding a list fails with no error). A body that fails
    // before its members are reached (too short, unparsable, no type member)
    // raises instead, as does allocation failure. An offset or length outside
    // `data` raises ArgumentOutOfRangeException. Builds a new reader every time
    // and takes no lock.
    virtual ObjectReadResult Decode(std::span<const uint8_t> data, int32_t offset, int32_t length) = 0;
    // The same, as true with the outputs set or false (the outputs then to be ignored).
    bool Decode(std::span<const uint8_t> data, int32_t offset, int32_t length, String& typeName, Value& obj);
    // Appends the body of `obj` to `writer` at its offset and leaves the offset
    // after it. Appending to `writer` is the caller's to serialise.
    virtual void Encode(BinaryDataWriter& writer, const Value& obj) = 0;
    // The type key that a body names, told from its first bytes without
    // decoding it, so that a refused body can still be named; absent where
    // the form does not show it that early. Never throws.
    virtual String PeekTypeName(std::span<const uint8_t> body) const noexcept;

    // The formatter of a format; any value it does not name gives the binary one.
    static std::shared_ptr<PacketFormatter> CreatePacketFormatter(PacketFormats packetFormat);
    static std::shared_ptr<PacketFormatter> CreatePacketFormatter(PacketFormats packetFormat, bool compressed);
    static std::shared_ptr<PacketFormatter> CreateCompressedPacketFormatter(std::shared_ptr<PacketFormatter> inner);

protected:
    // Checks that the body lies inside `data` and returns it.
    static std::span<const uint8_t> Body(std::span<const uint8_t> data, int32_t offset, int32_t length);
    // TryReadObject, refusing a body that holds a list.
    static ObjectReadResult ReadBody(IDataReader& reader);
};

class BinaryPacketFormatter final : public PacketFormatter {
public:
    using PacketFormatter::Decode;
    ObjectReadResult Decode(std::span<const uint8_t> data, int32_t offset, int32_t length) override;
    void Encode(BinaryDataWriter& writer, const Value& obj) override;
};

class BsonPacketFormatter final : public PacketFormatter {
public:
    using PacketFormatter::Decode;
    ObjectReadResult Decode(std::span<const uint8_t> data, int32_t offset, int32_t length) override;
    void Encode(BinaryDataWriter& writer, const Value& obj) override;
    String PeekTypeName(std::span<const uint8_t> body) const noexcept override;

private:
    std::mutex _lock;  // held from the writer's reset to the end of serialising
    BsonDataWriter _writer;
};

class JsonPacketFormatter final : public PacketFormatter {
public:
    using PacketFormatter::Decode;
    ObjectReadResult Decode(std::span<const uint8_t> data, int32_t offset, int32_t length) override;
    void Encode(BinaryDataWriter& writer, const Value& obj) override;

private:
    std::mutex _lock;  // held from the writer's reset to the end of serialising
    JsonDataWriter _writer;
};

}  // namespace Tessil
