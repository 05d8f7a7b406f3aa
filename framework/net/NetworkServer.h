#pragma once
// The serving side of the framework's networking: a server that opens and
// closes sessions, the session one peer's requests arrive through, the user
// attached to it, and the network-group user of trusted peers. A
// request-serving program derives the concrete server and session.
#include <any>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "framework/core/base/String.h"
#include "framework/core/environment/LogMessage.h"
#include "framework/core/helpers/EventArgs.h"
#include "framework/core/types/Object.h"
#include "framework/net/NetworkPackages.h"

namespace Tessil::Networking {

class NetworkServer;

class NetworkUser : public Object {
    TESSIL_CLASS(NetworkUser, Object)

    // ArgumentNullException("userId") for an absent id.
    explicit NetworkUser(String userId);

    const String& UserId() const noexcept { return _userId; }
    String GetName() const override { return _userId; }
    virtual String Token() const;
    virtual void Token(const String& token);
    // The base holds no claims: one shared, empty list.
    virtual const std::vector<String>& Claims() const;

private:
    const String _userId;
    mutable std::mutex _tokenLock;
    String _token;  // guarded by _tokenLock
};

// Stands for the trusted peers of the network group.
class NetworkGroupUser : public NetworkUser {
    TESSIL_CLASS(NetworkGroupUser, NetworkUser)
    static constexpr const char* GroupUserId = "#NetworkGroupUser";
    NetworkGroupUser() : NetworkUser(String(GroupUserId)) {}
    static const std::shared_ptr<NetworkGroupUser>& Default();
};

class NetworkSession;

class NetworkSessionEventArgs : public EventArgsBase {
public:
    NetworkSessionEventArgs(std::shared_ptr<NetworkSession> session, String reason)
        : _session(std::move(session)), _reason(std::move(reason)) {}
    const std::shared_ptr<NetworkSession>& Session() const noexcept { return _session; }
    const String& Reason() const noexcept { return _reason; }

private:
    std::shared_ptr<NetworkSession> _session;
    String _reason;
};

// One network log entry as event arguments.
class NetworkLogEventArgs : public EventArgsBase {
public:
    NetworkLogEventArgs(LogMessageType type, NetworkDirection direction, String sessionId, String channelId,
                        Value message)
        : Type(type), Direction(direction), SessionId(std::move(sessionId)), ChannelId(std::move(channelId)),
          Message(std::move(message)) {}
    LogMessageType Type;
    NetworkDirection Direction;
    String SessionId;
    String ChannelId;
    Value Message;
};

class NetworkServer : public SystemObject {
    TESSIL_CLASS(NetworkServer, SystemObject)

    using SessionEvent = EventList<Object*, const NetworkSessionEventArgs&>;
    SessionEvent SessionOpened;
    SessionEvent SessionClosed;

    // Raise the events with the server as sender; no arguments are made without a handler.
    virtual void OnSessionOpened(const std::shared_ptr<NetworkSession>& session, const String& reason);
    virtual void OnSessionClosed(const std::shared_ptr<NetworkSession>& session, const String& reason);
};

class NetworkSession : public Object {
    TESSIL_CLASS(NetworkSession, Object)

    String GetName() const override { return SessionId(); }

    virtual NetworkServer* Server() const = 0;
    virtual EndPointPtr RemoteEndPoint() const = 0;
    virtual EndPointPtr LocalEndPoint() const = 0;
    virtual bool Connected() const = 0;
    virtual String SessionId() const = 0;
    virtual DateTime StartTime() const = 0;
    virtual std::shared_ptr<NetworkUser> User() const = 0;
    virtual void User(std::shared_ptr<NetworkUser> user) = 0;
    template <class T>
    std::shared_ptr<T> GetService() {
        return std::static_pointer_cast<T>(GetServiceObject(std::type_index(typeid(T))));
    }
    virtual void Send(const Value& obj, NetworkDeliveryMethods method, int32_t channel) = 0;
    virtual DateTime GetLastIncomingTime() const = 0;
    virtual DateTime GetLastIncomingTime(int32_t channel) const = 0;
    virtual void Close() = 0;

    // Properties are keyed by the type argument, not by the stored object's
    // own class: an object stored as its base is found only as the base.
    template <class T>
    std::shared_ptr<T> GetProperty() const {
        std::lock_guard<std::mutex> guard(_propertyLock);
        if (!_properties) return nullptr;
        auto it = _properties->find(std::type_index(typeid(T)));
        if (it == _properties->end()) return nullptr;
        const auto* stored = std::any_cast<std::shared_ptr<T>>(&it->second);
        return stored ? *stored : nullptr;
    }
    // Stores, replaces, or (for none) removes the property of T; removing
    // creates no table.
    template <class T>
    void SetProperty(std::shared_ptr<T> property) {
        std::lock_guard<std::mutex> guard(_propertyLock);
        if (!property) {
            if (_properties) _properties->erase(std::type_index(typeid(T)));
            return;
        }
        if (!_properties) _properties = std::make_unique<std::unordered_map<std::type_index, std::any>>();
        (*_properties)[std::type_index(typeid(T))] = std::any(std::move(property));
    }
    bool HasPropertyTable() const {
        std::lock_guard<std::mutex> guard(_propertyLock);
        return static_cast<bool>(_properties);
    }

protected:
    virtual std::shared_ptr<void> GetServiceObject(std::type_index type) = 0;

private:
    mutable std::mutex _propertyLock;
    std::unique_ptr<std::unordered_map<std::type_index, std::any>> _properties;  // guarded by _propertyLock
};

}  // namespace Tessil::Networking
