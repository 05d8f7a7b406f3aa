#pragma once
// Packet framing: each package is one frame of a 5-byte header (delivery
// method x 32 + channel, then the body length as a signed 32-bit
// little-endian integer) and the body as the packet formatter writes it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "framework/core/codecs/BinaryDataWriter.h"
#include "framework/core/codecs/LZ4PacketFormatter.h"
#include "framework/core/codecs/PacketFormatter.h"
#include "framework/net/NetworkPackages.h"

namespace Tessil::Networking {

// One decoded package of a frame.
class ObjectPackageInfo final : public NetworkInfo {
public:
    using NetworkInfo::NetworkInfo;
};

// What every connection of a client shares: the formatter and the body
// bound. Safe to use from any thread; the stream state of one connection is
// a FrameReader.
class TessilPackageFilter {
public:
    static constexpr int32_t HeaderSize = 5;
    // A frame's body as received, compressed or not; what a compressed body
    // may expand to is the LZ4 formatter's own bound.
    static constexpr int32_t DefaultMaxBodySize = 16 * 1024 * 1024;

    std::shared_ptr<PacketFormatter> Formatter() const { return _packetFormatter.load(); }
    void Formatter(std::shared_ptr<PacketFormatter> formatter) { _packetFormatter.store(std::move(formatter)); }
    // The largest body a received frame may announce (default 16 MiB).
    int32_t MaxBodySize() const noexcept { return _maxBodySize.load(std::memory_order_relaxed); }
    // ArgumentOutOfRangeException for a negative size.
    void MaxBodySize(int32_t size);

    static uint8_t HeaderByte(NetworkDeliveryMethods method, int32_t channel) noexcept {
        return static_cast<uint8_t>((static_cast<int32_t>(method) * 32 + channel) & 0xFF);
    }
    // The announced length; IOException naming it when it is negative or
    // above MaxBodySize(), before anything is allocated for it.
    int32_t GetBodyLength(const uint8_t* header) const;
    // The package of a complete frame, or none (logged as a warning with the
    // header's method, channel and length and why) when the body does not decode.
    bool ResolvePackage(const uint8_t* header, std::span<const uint8_t> body, ObjectPackageInfo& package) const;

    // Frames an object into `buffer` (reset first): the body is encoded
    // behind a 5-byte gap and the header written into the gap afterwards.
    void Frame(BinaryDataWriter& buffer, const Value& obj, NetworkDeliveryMethods method, int32_t channel) const;

private:
    std::atomic<std::shared_ptr<PacketFormatter>> _packetFormatter;
    std::atomic<int32_t> _maxBodySize{DefaultMaxBodySize};
};

// Cuts one connection's byte stream into frames, however the bytes are split
// or joined. A body that lies whole in one call's bytes is decoded in place;
// the parts of a split one are gathered first. Holds at most one header and
// one body.
class FrameReader {
public:
    explicit FrameReader(const TessilPackageFilter& filter) : _filter(filter) {}
    // Delivers every complete frame's package in order; frames whose body
    // does not decode are consumed and skipped. A bad length raises
    // IOException; the stream cannot be trusted after it.
    void Process(std::span<const uint8_t> bytes, const std::function<void(ObjectPackageInfo&&)>& deliver);
    // Frames cut so far, decodable or not.
    uint64_t FrameCount() const noexcept { return _frames; }

private:
    // The room of a split frame's body that stays for the next one.
    static constexpr std::size_t KeptBodyCapacity = 64u * 1024u;

    void StartBody(std::size_t length);
    void ReleaseBody() noexcept;

    const TessilPackageFilter& _filter;
    uint8_t _header[TessilPackageFilter::HeaderSize] = {};
    int32_t _headerFill = 0;
    bool _inBody = false;
    std::vector<uint8_t> _body;
    std::size_t _bodyFill = 0;
    uint64_t _frames = 0;
};

}  // namespace Tessil::Networking
