#pragma once
// One server address and the resource server that goes with it.
#include <cstdint>
#include <string>
#include <utility>

#include "framework/core/base/String.h"

namespace Varnik::Helpers {

class ServerEndPoint {
public:
    ServerEndPoint() = default;
    ServerEndPoint(Tessil::String ip, int32_t port, Tessil::String defaultResourceUrl)
        : IP(std::move(ip)), Port(port), DefaultResourceUrl(std::move(defaultResourceUrl)) {}

    Tessil::String IP;
    int32_t Port = 0;
    Tessil::String DefaultResourceUrl;

    // "{IP}:{Port} {DefaultResourceUrl}".
    std::string ToString() const;

    friend bool operator==(const ServerEndPoint&, const ServerEndPoint&) = default;
};

}  // namespace Varnik::Helpers
