#pragma once
// Small types shared by the networking layer.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/base/EventArgs.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/base/String.h"
#include "framework/core/environment/LogMessage.h"
#include "framework/core/types/Object.h"

namespace Tessil {

// A sent or received package.
class PackageEventArgs : public EventArgsBase {
public:
    explicit PackageEventArgs(std::any package) : _package(std::move(package)) {}
    const std::any& Package() const noexcept { return _package; }
    void Package(std::any package) { _package = std::move(package); }

private:
    std::any _package;
};

class ChannelPackageEventArgs : public PackageEventArgs {
public:
    ChannelPackageEventArgs(std::any package, int32_t channel) : PackageEventArgs(std::move(package)), _channel(channel) {}
    int32_t Channel() const noexcept { return _channel; }
    void Channel(int32_t channel) noexcept { _channel = channel; }

private:
    int32_t _channel;
};

// Raised by a network command that has no implementation.
class CommandNotImplementedException : public NotImplementedException {
public:
    using NotImplementedException::NotImplementedException;
};

class INetworkLog {
public:
    virtual ~INetworkLog() = default;
    virtual void AddNetworkLog(LogMessageType type, NetworkDirection direction, const String& sessionId,
                               const String& channelId, const LogMessage& message) = 0;
};

// Discards every entry.
class EmptyNetworkLog final : public INetworkLog {
public:
    static const std::shared_ptr<EmptyNetworkLog>& Empty();
    void AddNetworkLog(LogMessageType, NetworkDirection, const String&, const String&, const LogMessage&) override {}
};

// A message sink. Virtual member templates do not exist in C++, so Send<T>
// boxes the message and hands it to SendMessage.
class MessageQueue : public Object {
public:
    template <class T>
    void Send(T message) {
        SendMessage(std::any(std::move(message)));
    }

protected:
    virtual void SendMessage(std::any message) = 0;
};

}  // namespace Tessil
