/*
 * Wraps another formatter's body in a single LZ4 block behind a 4-byte length of the uncompressed
 * body. Encode lets the inner formatter write into the caller's writer, compresses those bytes
 * into a separate buffer and then overwrites them. Decode takes the reverse path and checks the
 * announced length before it allocates anything. PeekTypeName decompresses just the head of the
 * block, so it never needs the announced length.
 */
#include "framework/core/codecs/LZ4PacketFormatter.h"

#include <lz4.h>

#include <climits>
#include <cstring>
#include <memory>

#include "framework/core/base/Exceptions.h"

namespace Tessil {

LZ4PacketFormatter::LZ4PacketFormatter(std::shared_ptr<PacketFormatter> formatter, int32_t maxBodySize)
    : _inner(std::move(formatter)), _maxBodySize(maxBodySize) {
    if (!_inner) throw ArgumentNullException("formatter");
    if (maxBodySize < 0) throw ArgumentOutOfRangeException("maxBodySize");
}

void LZ4PacketFormatter::MaxBodySize(int32_t size) {
    if (size < 0) throw ArgumentOutOfRangeException("size");
    _maxBodySize = size;
}

ObjectReadResult LZ4PacketFormatter::Decode(std::span<const uint8_t> data, int32_t offset, int32_t length) {
    auto body = Body(data, offset, length);
    if (body.size() < 4) throw ArgumentOutOfRangeException("length", "The LZ4 body is shorter than its header.");
    int32_t rawLength;
    std::memcpy(&rawLength, body.data(), 4);
    if (rawLength < 0 || rawLength > _maxBodySize)
        throw DataException("The LZ4 body announces " + std::to_string(rawLength) + " bytes (at most " +
                            std::to_string(_maxBodySize) + ").");
    // One byte is allocated even for an announced length of 0, so LZ4 gets a real destination
    // buffer.
    std::unique_ptr<uint8_t[]> raw(new uint8_t[rawLength > 0 ? static_cast<std::size_t>(rawLength) : 1]);
    int decoded = LZ4_decompress_safe(reinterpret_cast<const char*>(body.data() + 4), reinterpret_cast<char*>(raw.get()),
                                      static_cast<int>(body.size() - 4), rawLength);
    // A malformed block gives a negative count and a short one gives fewer bytes; both differ from
    // rawLength and end here.
    if (decoded != rawLength) throw DataException("The LZ4 block does not decompress to its announced length.");
    return _inner->Decode(std::span<const uint8_t>(raw.get(), static_cast<std::size_t>(rawLength)), 0, rawLength);
}

String LZ4PacketFormatter::PeekTypeName(std::span<const uint8_t> body) const noexcept {
    // Enough for a type key near the start of the inner body.
    constexpr int HeadBytes = 512;
    // LZ4 takes its sizes as int, so a block that would not survive the cast is answered with an
    // absent name.
    if (body.size() <= 4 || body.size() - 4 > static_cast<std::size_t>(INT32_MAX)) return String();
    char head[HeadBytes];
    // Stops after 512 output bytes; a smaller inner body gives its full size, a malformed block a
    // negative number.
    const int n = LZ4_decompress_safe_partial(reinterpret_cast<const char*>(body.data() + 4), head,
                                              static_cast<int>(body.size() - 4), HeadBytes, HeadBytes);
    if (n <= 0) return String();
    return _inner->PeekTypeName(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(head), static_cast<std::size_t>(n)));
}

void LZ4PacketFormatter::Encode(BinaryDataWriter& writer, const Value& obj) {
    const int32_t start = writer.Offset();
    _inner->Encode(writer, obj);
    const int64_t n = static_cast<int64_t>(writer.Offset()) - start;
    // LZ4's worst case for incompressible input, plus the 4-byte header: n = 1000 gives 1000 + 3 +
    // 16 + 4 = 1023. With that much room compression cannot fail for lack of space.
    const int64_t capacity = n + n / 255 + 16 + 4;
    if (n < 0 || capacity > INT32_MAX) throw InvalidOperationException("The body is too large to compress.");
    std::unique_ptr<uint8_t[]> packed(new uint8_t[static_cast<std::size_t>(capacity)]);
    const int32_t rawLength = static_cast<int32_t>(n);
    std::memcpy(packed.get(), &rawLength, 4);
    int block = LZ4_compress_default(reinterpret_cast<const char*>(writer.Buffer().data() + start),
                                     reinterpret_cast<char*>(packed.get() + 4), rawLength,
                                     static_cast<int>(capacity - 4));
    if (block <= 0) throw InvalidOperationException("LZ4 compression failed.");
    // Rewinds only now, because the compressor was still reading the inner body from the writer's
    // buffer.
    writer.Offset(start);
    writer.WriteRawBytes(std::span<const uint8_t>(packed.get(), static_cast<std::size_t>(block) + 4));
}

}  // namespace Tessil
