/*
 * Gives delivery methods, boxed values, addresses and end points their text forms, and builds the
 * addresses that end points hold. An address is a family plus 16 zeroed bytes, of which IPv4 fills
 * the first 4; the rest must stay zero, since equality compares all 16. Text comes in through
 * TryParse, which Parse turns into a throwing form, and raw bytes through FromBytes.
 */
#include "framework/net/NetworkPackages.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

#include "framework/core/base/Exceptions.h"

namespace Tessil::Networking {

std::string ToString(NetworkDeliveryMethods method) {
    return TessilEnumClass(static_cast<NetworkDeliveryMethods*>(nullptr)).EnumName(static_cast<int64_t>(method));
}

std::string BoxedTypeName(const std::any& boxed) {
    if (!boxed.has_value()) return "null";
    if (const Value* value = std::any_cast<Value>(&boxed)) {
        const RuntimeClass* cls = value->GetClass();
        return cls ? cls->Name() : "null";
    }
    // any_cast matches the exact stored type, so a shared_ptr to a derived class is not found here
    // and yields "Object".
    if (const auto* object = std::any_cast<std::shared_ptr<Object>>(&boxed))
        return *object ? (*object)->GetClass().Name() : "null";
    return "Object";
}

// ------------------------------------------------------------ IPAddress

IPAddress IPAddress::Loopback() noexcept {
    IPAddress a;
    a._bytes[0] = 127;
    a._bytes[3] = 1;
    return a;
}

bool IPAddress::TryParse(std::string_view text, IPAddress& result) noexcept {
    // inet_pton takes numeric forms only, so no name is ever resolved.
    if (text.empty() || text.size() > 64 || text.find('\0') != std::string_view::npos) return false;
    // A view need not end in a null, which inet_pton requires. An embedded null is refused above
    // because inet_pton would stop there and accept the text before it.
    const std::string s(text);
    IPAddress a;
    if (inet_pton(AF_INET, s.c_str(), a._bytes.data()) == 1) {
        a._family = Family::IPv4;
        result = a;
        return true;
    }
    if (inet_pton(AF_INET6, s.c_str(), a._bytes.data()) == 1) {
        a._family = Family::IPv6;
        result = a;
        return true;
    }
    return false;
}

IPAddress IPAddress::Parse(std::string_view text) {
    IPAddress a;
    if (!TryParse(text, a)) throw FormatException("An invalid IP address was specified.");
    return a;
}

IPAddress IPAddress::FromBytes(Family family, const uint8_t* bytes) noexcept {
    IPAddress a;
    a._family = family;
    // The caller must supply at least 4 readable bytes for IPv4 and 16 otherwise; no length is
    // passed to check.
    std::memcpy(a._bytes.data(), bytes, family == Family::IPv4 ? 4 : 16);
    return a;
}

bool IPAddress::IsAny() const noexcept {
    for (std::size_t i = 0; i < Size(); ++i)
        if (_bytes[i] != 0) return false;
    return true;
}

std::string IPAddress::ToString() const {
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(_family == Family::IPv4 ? AF_INET : AF_INET6, _bytes.data(), text, sizeof text);
    return text;
}

// ------------------------------------------------------------ IPEndPoint

IPEndPoint::IPEndPoint(IPAddress address, int32_t port) : _address(address), _port(port) {
    if (port < MinPort || port > MaxPort) throw ArgumentOutOfRangeException("port");
}

std::string IPEndPoint::ToString() const {
    // The brackets keep the colons inside an IPv6 address apart from the one before the port.
    if (_address.AddressFamily() == IPAddress::Family::IPv6)
        return "[" + _address.ToString() + "]:" + std::to_string(_port);
    return _address.ToString() + ":" + std::to_string(_port);
}

}  // namespace Tessil::Networking
