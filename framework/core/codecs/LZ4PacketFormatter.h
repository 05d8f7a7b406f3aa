#pragma once
// LZ4 around another packet formatter. Body: the length of the uncompressed
// inner body (32-bit signed, little-endian), then the inner body compressed as
// one block of the standard LZ4 block format (no frame, no checksum).
#include <cstdint>
#include <memory>

#include "framework/core/codecs/PacketFormatter.h"

namespace Tessil {

class LZ4PacketFormatter final : public PacketFormatter {
public:
    // The largest inner body a received packet may announce: 1 MiB. The
    // length comes from outside and one block expands up to 255 times, so it
    // bounds what Decode allocates whatever the packet's size; the protocol's
    // packets carry records of a few kilobytes, the largest lists well under
    // this. Decoding then holds at most this plus the inner reader's own
    // bound on it (BSON: 16 times it plus 1 MiB).
    static constexpr int32_t DefaultMaxBodySize = 1024 * 1024;

    // ArgumentNullException("formatter") when `formatter` is missing.
    explicit LZ4PacketFormatter(std::shared_ptr<PacketFormatter> formatter,
                                int32_t maxBodySize = DefaultMaxBodySize);

    const std::shared_ptr<PacketFormatter>& Inner() const noexcept { return _inner; }
    int32_t MaxBodySize() const noexcept { return _maxBodySize; }
    // ArgumentOutOfRangeException for a negative size.
    void MaxBodySize(int32_t size);

    // Raises for a body shorter than its header, a length that is negative or
    // above MaxBodySize(), and a block that does not decompress to exactly that
    // length from exactly its bytes; otherwise the inner formatter's result.
    using PacketFormatter::Decode;
    ObjectReadResult Decode(std::span<const uint8_t> data, int32_t offset, int32_t length) override;
    // Compresses the inner body straight from the writer's buffer and writes
    // header and block over it.
    void Encode(BinaryDataWriter& writer, const Value& obj) override;
    // The inner formatter's answer on the first bytes of the block, which
    // are decompressed alone.
    String PeekTypeName(std::span<const uint8_t> body) const noexcept override;

private:
    std::shared_ptr<PacketFormatter> _inner;
    int32_t _maxBodySize;
};

}  // namespace Tessil
