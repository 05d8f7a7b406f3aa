#pragma once
// One server address and the resource server that goes with it.
#include <cstdint>
#include <string>
#include <utility>

#include "framework/core/base/String.h"
#include "framework/core/types/Object.h"
#include "helpers/HelpersNamespace.h"

namespace Varnik::Helpers {

// An object, so that the reactive store can carry it (the login endpoint in use
// is published for the views).
class ServerEndPoint : public Tessil::Object {
    TESSIL_CLASS(ServerEndPoint, Tessil::Object)

    ServerEndPoint() = default;
    ServerEndPoint(Tessil::String ip, int32_t port, Tessil::String defaultResourceUrl)
        : IP(std::move(ip)), Port(port), DefaultResourceUrl(std::move(defaultResourceUrl)) {}

    Tessil::String IP;
    int32_t Port = 0;
    Tessil::String DefaultResourceUrl;

    // "{IP}:{Port} {DefaultResourceUrl}".
    std::string ToString() const override;

    friend bool operator==(const ServerEndPoint& a, const ServerEndPoint& b) {
        return a.IP == b.IP && a.Port == b.Port && a.DefaultResourceUrl == b.DefaultResourceUrl;
    }
};

}  // namespace Varnik::Helpers
