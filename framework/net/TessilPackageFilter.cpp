#include "framework/net/TessilPackageFilter.h"

#include <algorithm>
#include <cstring>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/IOException.h"
#include "framework/core/environment/Logs.h"
#include "framework/net/NetworkErrors.h"

namespace Tessil::Networking {

namespace {

int32_t ReadInt32(const uint8_t* p) noexcept {
    uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                 (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return static_cast<int32_t>(v);
}

}  // namespace

void TessilPackageFilter::MaxBodySize(int32_t size) {
    if (size < 0) throw ArgumentOutOfRangeException("size");
    _maxBodySize.store(size, std::memory_order_relaxed);
}

int32_t TessilPackageFilter::GetBodyLength(const uint8_t* header) const {
    const int32_t length = ReadInt32(header + 1);
    if (length < 0 || length > MaxBodySize())
        throw IOException("Invalid package body length : " + std::to_string(length) + " (maximum " +
                          std::to_string(MaxBodySize()) + ")");
    return length;
}

bool TessilPackageFilter::ResolvePackage(const uint8_t* header, std::span<const uint8_t> body,
                                         ObjectPackageInfo& package) const {
    const auto method = static_cast<NetworkDeliveryMethods>(header[0] >> 5);
    const int32_t channel = header[0] & 0x1F;
    const std::shared_ptr<PacketFormatter> formatter = Formatter();
    String key;
    Value obj;
    DecodeOutcome outcome;
    if (formatter) {
        outcome = DecodeBody(*formatter, body, 0, static_cast<int32_t>(body.size()), key, obj);
    } else {
        outcome.Cause = "no packet formatter";
    }
    if (!outcome) {
        Logs::LogWarning("TessilPackageFilter dropped a package Method=" + ToString(method) +
                         " Channel=" + std::to_string(channel) + " Length=" + std::to_string(body.size()) + " : " +
                         outcome.Cause);
        return false;
    }
    package = ObjectPackageInfo(std::move(key), std::move(obj), method, channel);
    return true;
}

void TessilPackageFilter::Frame(BinaryDataWriter& buffer, const Value& obj, NetworkDeliveryMethods method,
                                int32_t channel) const {
    const std::shared_ptr<PacketFormatter> formatter = Formatter();
    if (!formatter) throw InvalidOperationException("The packet formatter is not set.");
    buffer.Reset();
    buffer.EnsureSize(HeaderSize);
    buffer.Offset(HeaderSize);
    formatter->Encode(buffer, obj);
    const int32_t end = buffer.Offset();
    buffer.Offset(0);
    buffer.WriteByte(HeaderByte(method, channel));
    buffer.WriteInt32(end - HeaderSize);
    buffer.Offset(end);
}

void FrameReader::Process(std::span<const uint8_t> bytes, const std::function<void(ObjectPackageInfo&&)>& deliver) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (!_inBody) {
            const std::size_t take =
                std::min<std::size_t>(bytes.size() - at, static_cast<std::size_t>(TessilPackageFilter::HeaderSize - _headerFill));
            std::memcpy(_header + _headerFill, bytes.data() + at, take);
            _headerFill += static_cast<int32_t>(take);
            at += take;
            if (_headerFill < TessilPackageFilter::HeaderSize) return;
            // Checked before anything is held for it: the length comes from the peer.
            const auto length = static_cast<std::size_t>(_filter.GetBodyLength(_header));
            if (bytes.size() - at >= length) {
                // The whole body is in these bytes: it decodes where it lies.
                const std::span<const uint8_t> body = bytes.subspan(at, length);
                at += length;
                _headerFill = 0;
                ++_frames;
                ObjectPackageInfo package;
                if (_filter.ResolvePackage(_header, body, package)) deliver(std::move(package));
                continue;
            }
            StartBody(length);
        }
        const std::size_t take = std::min(bytes.size() - at, _body.size() - _bodyFill);
        if (take) std::memcpy(_body.data() + _bodyFill, bytes.data() + at, take);
        _bodyFill += take;
        at += take;
        if (_bodyFill < _body.size()) return;
        _inBody = false;
        _headerFill = 0;
        ++_frames;
        ObjectPackageInfo package;
        const bool resolved = _filter.ResolvePackage(_header, _body, package);
        ReleaseBody();
        if (resolved) deliver(std::move(package));
    }
}

void FrameReader::StartBody(std::size_t length) {
    // Only the length a frame announced, and never more than one body at a time.
    _body.resize(length);
    _bodyFill = 0;
    _inBody = true;
}

void FrameReader::ReleaseBody() noexcept {
    // A small body's room is kept for the next split frame; a large one's is given back.
    if (_body.capacity() > KeptBodyCapacity) {
        std::vector<uint8_t>().swap(_body);
    } else {
        _body.clear();
    }
    _bodyFill = 0;
}

}  // namespace Tessil::Networking
