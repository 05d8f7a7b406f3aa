#pragma once
// What travels between the network client and its transports: delivery
// methods, the view of one received package, package events and end points.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/base/String.h"
#include "framework/core/base/EventArgs.h"
#include "framework/core/types/Value.h"
#include "framework/net/Futures.h"

namespace Tessil::Networking {

// Only ReliableOrdered on a result channel forms a request/reply pair; Default
// is turned into ReliableOrdered before anything sees it.
TESSIL_ENUM(NetworkDeliveryMethods, Default = 0, Unreliable = 1, UnreliableSequenced = 2, ReliableUnordered = 3,
            ReliableSequenced = 4, ReliableOrdered = 5)

// The member name, or the number for a value outside the enumeration (a
// received header may carry 6 or 7).
std::string ToString(NetworkDeliveryMethods method);

// One received package.
class INetworkInfo {
public:
    virtual ~INetworkInfo() = default;
    virtual NetworkDeliveryMethods Method() const = 0;
    virtual int32_t Channel() const = 0;
    // The body's type key.
    virtual const String& Key() const = 0;
    virtual const Value& Body() const = 0;
    // An extra named argument; none in every implementation here.
    virtual Value GetArgs(std::string_view name) const = 0;
};

class NetworkInfo : public INetworkInfo {
public:
    NetworkInfo() = default;
    NetworkInfo(String key, Value body, NetworkDeliveryMethods method, int32_t channel)
        : _key(std::move(key)), _body(std::move(body)), _method(method), _channel(channel) {}

    NetworkDeliveryMethods Method() const override { return _method; }
    int32_t Channel() const override { return _channel; }
    const String& Key() const override { return _key; }
    const Value& Body() const override { return _body; }
    Value GetArgs(std::string_view) const override { return Value(); }

private:
    String _key;
    Value _body;
    NetworkDeliveryMethods _method = NetworkDeliveryMethods::Default;
    int32_t _channel = 0;
};

// A sent or received package.
class PackageEventArgs : public EventArgsBase {
public:
    explicit PackageEventArgs(Value package) : _package(std::move(package)) {}
    const Value& Package() const noexcept { return _package; }

private:
    Value _package;
};

class ChannelPackageEventArgs : public PackageEventArgs {
public:
    ChannelPackageEventArgs(Value package, int32_t channel) : PackageEventArgs(std::move(package)), _channel(channel) {}
    int32_t Channel() const noexcept { return _channel; }

private:
    int32_t _channel;
};

// A numeric IPv4 or IPv6 address; names are never resolved.
class IPAddress {
public:
    enum class Family : uint8_t { IPv4, IPv6 };

    // The IPv4 any-address, 0.0.0.0.
    IPAddress() noexcept = default;
    static IPAddress Any() noexcept { return IPAddress(); }
    static IPAddress Loopback() noexcept;
    // FormatException for text that is not a numeric address.
    static IPAddress Parse(std::string_view text);
    static bool TryParse(std::string_view text, IPAddress& result) noexcept;
    static IPAddress FromBytes(Family family, const uint8_t* bytes) noexcept;

    Family AddressFamily() const noexcept { return _family; }
    // 4 or 16 bytes in network order.
    const uint8_t* Bytes() const noexcept { return _bytes.data(); }
    std::size_t Size() const noexcept { return _family == Family::IPv4 ? 4 : 16; }
    bool IsAny() const noexcept;
    std::string ToString() const;

    friend bool operator==(const IPAddress& a, const IPAddress& b) noexcept {
        return a._family == b._family && a._bytes == b._bytes;
    }

private:
    Family _family = Family::IPv4;
    std::array<uint8_t, 16> _bytes{};
};

class IPEndPoint {
public:
    static constexpr int32_t MinPort = 0;
    static constexpr int32_t MaxPort = 65535;

    // ArgumentOutOfRangeException("port") outside 0-65535.
    IPEndPoint(IPAddress address, int32_t port);

    const IPAddress& Address() const noexcept { return _address; }
    int32_t Port() const noexcept { return _port; }
    // "127.0.0.1:5000", "[::1]:5000".
    std::string ToString() const;

    friend bool operator==(const IPEndPoint& a, const IPEndPoint& b) noexcept {
        return a._address == b._address && a._port == b._port;
    }

private:
    IPAddress _address;
    int32_t _port;
};

using EndPointPtr = std::shared_ptr<const IPEndPoint>;

}  // namespace Tessil::Networking
