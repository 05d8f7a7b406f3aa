#pragma once
// What the application host knows of the state monitor: an interface and a
// factory. The monitor itself lives with the networking library, which builds
// on this one and registers its factory at start-up.
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/base/String.h"
#include "framework/core/codecs/PacketFormatter.h"
#include "framework/core/environment/LogMessage.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/DezPath.h"
#include "framework/reactive/DezTree.h"

namespace Tessil::LudraDez {

struct StateMonitorSettings {
    PacketFormats PacketFormat = PacketFormats::Bson;
    bool Compressed = false;
    String LoginIP;
    int32_t LoginPort = 0;
    String LoginName;
    bool LogDezEnabled = false;
};

class IStateMonitor {
public:
    virtual ~IStateMonitor() = default;
    // The per-step work, run first on every fixed step.
    virtual void Update() = 0;
    // Connects to the monitor server; Stop disconnects.
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Configure(const StateMonitorSettings& settings) = 0;
    // Paths whose changes and actions the monitor does not log.
    virtual void ExcludePath(const Dez::DezPath& path) = 0;
    // Called from socket threads.
    virtual void AddNetworkLog(LogMessageType type, NetworkDirection direction, const String& sessionId,
                               const String& channelId, const LogMessage& message) = 0;
};

using StateMonitorFactory = std::function<std::shared_ptr<IStateMonitor>(
    const std::shared_ptr<Dez::VirtualDom::DezTree>& tree, const std::shared_ptr<Dez::Mapping::DezMapper>& mapper)>;

}  // namespace Tessil::LudraDez
