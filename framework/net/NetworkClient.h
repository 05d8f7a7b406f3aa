#pragma once
// The transport-independent network client. Requests go out on numbered
// channels; on a result channel one request at a time waits for its reply as
// a parked future. Pushes go to the updater registered for their type key.
// The client owns the connection's life: connect, reconnect, close, and a
// once-a-second health check on Tessil::Clock.
//
// Threads: Send and HealthCheck run on the main thread; NotifyPacket on the
// main thread (queued transports) or on the socket thread; the transport
// reports (connected, disconnected, error) on the socket's threads, so
// Connected, Reconnected, Closed and the connect future's callbacks run there,
// without the client's lock held.
// Handlers of those events must post their work to the main-thread queue (QueuedAction.Do), not do it in place.
// One re-entrant lock guards the client's state and is held while updaters
// and reply callbacks run, so such a handler may send again on its own
// thread while another thread's Send waits.
#include <any>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/base/String.h"
#include "framework/core/base/ThreadAnnotations.h"
#include "framework/core/codecs/BinaryDataWriter.h"
#include "framework/core/codecs/PacketFormatter.h"
#include "framework/core/environment/LogMessage.h"
#include "framework/core/base/EventArgs.h"
#include "framework/core/types/Object.h"
#include "framework/core/types/Results.h"
#include "framework/net/Futures.h"
#include "framework/net/NetworkCommand.h"
#include "framework/net/NetworkPackages.h"
#include "framework/net/NetworkRequest.h"

namespace Tessil::Networking {

// The pending connect attempt. Completed once by the client; a callback
// registered after completion runs at once, so a connection made before the
// caller registers loses nothing. Progress is not reported.
class ConnectFuture final : public Future<Value> {
public:
    IFutureOf<Value>& OnProgress(std::function<void(const std::any&)>) override { return *this; }
};

class NetworkClient : public NetworkRequest, public IDisposable {
    TESSIL_CLASS(NetworkClient, NetworkRequest)

    using ConnectionEvent = EventList<Object*, const EventArgsBase&>;
    using ChannelEvent = EventList<Object*, const ChannelPackageEventArgs&>;

    ConnectionEvent Connected;
    ConnectionEvent Reconnected;
    ConnectionEvent Closed;
    PackageHandler NotifyPackageReceived;
    ChannelEvent ChannelSending;
    ChannelEvent ChannelReceived;

    // ArgumentException("channelSize value invalid") for fewer than one
    // channel, ArgumentException("sendOnlyIndexStart value invalid") for a
    // result channel count below 0 or above the channel count; both name
    // "channelSize".
    NetworkClient(int32_t channelSize, int32_t resultChannelSize);
    NetworkClient(const NetworkClient&) = delete;
    NetworkClient& operator=(const NetworkClient&) = delete;
    // A transport calls Dispose() in its own destructor: the base cannot reach
    // the transport's operations any more.
    ~NetworkClient() override;

    using NetworkRequest::Send;
    // Sends on channel 0 with ReliableOrdered, parking nothing; false when not connected.
    bool Send(const Value& obj) override;

    // Numeric IPv4 or IPv6 text only (FormatException otherwise), port 0-65535
    // (ArgumentOutOfRangeException otherwise); both checked before anything changes.
    std::shared_ptr<IFuture> Connect(std::string_view ip, int32_t port);
    std::shared_ptr<IFuture> Connect(EndPointPtr endPoint);
    void Close(const String& reason);
    void Dispose() override;
    void Destroy() override { Dispose(); }
    void HealthCheck();

    bool IsChannelBusy(int32_t channel) const noexcept;
    bool IsSignalWeak() const;

    // ArgumentException("Updater name is already registered : <name>") at the
    // first name already present; the updaters before it stay registered.
    void RegisterUpdaterFamily(const std::shared_ptr<NetworkUpdaterFamily>& family);
    // Replaces an updater of the same name.
    void AddUpdater(const std::shared_ptr<NetworkUpdater>& updater);
    std::shared_ptr<NetworkUpdater> GetUpdater(const String& name) const;

    template <class T>
    std::shared_ptr<T> GetService() const {
        LockGuard<RecursiveMutex> guard(_lock);
        auto it = _services.find(std::type_index(typeid(T)));
        if (it == _services.end()) return nullptr;
        const auto* service = std::any_cast<std::shared_ptr<T>>(&it->second);
        if (!service) throw InvalidCastException();
        return *service;
    }
    template <class T>
    void AddService(std::shared_ptr<T> service) {
        LockGuard<RecursiveMutex> guard(_lock);
        _services[std::type_index(typeid(T))] = std::any(std::move(service));
    }

    String GetName() const override;
    void SetName(const String& name) override;

    int32_t ChannelSize() const noexcept { return _channelSize; }
    int32_t ResultChannelSize() const noexcept { return _resultChannelSize; }
    std::shared_ptr<PacketFormatter> Formatter() const { return _formatter.load(); }
    void Formatter(std::shared_ptr<PacketFormatter> formatter);
    bool LogEvent() const noexcept { return _logEvent.load(std::memory_order_relaxed); }
    void LogEvent(bool value) noexcept { _logEvent.store(value, std::memory_order_relaxed); }
    bool LogErrorEvent() const noexcept { return _logErrorEvent.load(std::memory_order_relaxed); }
    void LogErrorEvent(bool value) noexcept { _logErrorEvent.store(value, std::memory_order_relaxed); }
    EndPointPtr EndPoint() const { return _endPoint.load(); }
    EndPointPtr LastEndPoint() const { return _lastEndPoint.load(); }
    TimeSpan ChannelTimeOutSpan() const noexcept { return TimeSpan(_channelTimeOutTicks.load()); }
    void ChannelTimeOutSpan(TimeSpan span) noexcept { _channelTimeOutTicks.store(span.Ticks()); }
    TimeSpan TimeSpanWeak() const noexcept { return TimeSpan(_weakTicks.load()); }
    void TimeSpanWeak(TimeSpan span) noexcept { _weakTicks.store(span.Ticks()); }
    bool DisableUpdater() const noexcept { return _disableUpdater.load(); }
    void DisableUpdater(bool value) noexcept { _disableUpdater.store(value); }
    bool IsStarted() const noexcept { return _isStarted.load(); }
    bool TryReconnect() const noexcept { return _tryReconnect.load(); }
    void TryReconnect(bool value) noexcept { _tryReconnect.store(value); }
    int32_t RetryTimes() const noexcept { return _retryTimes.load(); }

    // Whether the transport holds a live connection.
    virtual bool IsConnected() const = 0;

protected:
    // The transport contract.
    virtual EndPointPtr GetClientRemoteEndPoint() = 0;
    virtual void ClientStart() = 0;
    // The outcome arrives later through NotifyClientConnected or NotifyClientError.
    virtual void ClientConnect(const EndPointPtr& endPoint, bool reconnecting) = 0;
    // Called under the lock with Buffer() reset.
    virtual void ClientSendMessage(const Value& obj, NetworkDeliveryMethods method, int32_t channel)
        REQUIRES(_lock) = 0;
    virtual void ClientDisconnect(const String& reason) = 0;
    virtual void ClientShutdown(const String& reason) = 0;
    virtual void OnPacketFormatterUpdated() {}
    virtual void OnLatencyUpdated(TimeSpan) {}

    std::shared_ptr<IFuture> SendRequest(const Value& request, NetworkDeliveryMethods method, int32_t channel,
                                         const FutureKit& kit) override;

    // Transport reports. Their events and callbacks are raised with the lock
    // let go: at once, or, inside a report bracketed by Begin/EndLockedReport
    // (called under Lock()), by the transport's RaiseDeferred after it lets go.
    void BeginLockedReport() noexcept REQUIRES(_lock);
    void EndLockedReport() noexcept REQUIRES(_lock);
    void RaiseDeferred() noexcept;
    void NotifyClientConnected();
    void NotifyClientDisconnected();
    void NotifyClientError(std::exception_ptr exception);
    // Delivers one package: its updater, then (for a reply) the parked
    // future, then the package events. A failing stage is logged and the
    // later stages still run; a parked future always completes.
    void NotifyPacket(const INetworkInfo& info);
    void NotifyPacket(String key, Value obj, NetworkDeliveryMethods method, int32_t channel);
    // Decodes the bytes with the formatter first; a body that does not decode
    // is dropped (false).
    bool NotifyPacket(std::span<const uint8_t> data, int32_t offset, int32_t length, NetworkDeliveryMethods method,
                      int32_t channel);

    // To the environment log and to the network log (direction None, the
    // client name as session, no channel).
    void AddLog(LogMessageType type, const LogMessage& message);
    // The channel id is the method's name, a colon and the channel ("ReliableOrdered:1").
    void AddNetworkLog(LogMessageType type, NetworkDirection direction, NetworkDeliveryMethods method, int32_t channel,
                       const LogMessage& message);
    void AddNetworkLog(LogMessageType type, NetworkDirection direction, const String& channelId,
                       const LogMessage& message);
    static String ChannelId(NetworkDeliveryMethods method, int32_t channel);

    // The one write buffer; use only under Lock().
    BinaryDataWriter& Buffer() noexcept REQUIRES(_lock) { return _buffer; }
    RecursiveMutex& Lock() const noexcept RETURN_CAPABILITY(_lock) { return _lock; }

private:
    void Reconnect();
    // Fails every parked request and drops the connect attempt.
    void CleanUp();
    // The parked requests taken out under the lock, and failing them, which
    // runs their callbacks and so is done with the lock let go where it can be.
    std::vector<std::shared_ptr<ISendFuture>> DetachParked();
    void FailParked(const std::vector<std::shared_ptr<ISendFuture>>& parked) noexcept;
    // Queues a raise of a transport report; runs the queue unless a locked report is open.
    void Defer(std::function<void()> raise);
    // Hands the package to the transport, then logs it.
    void SendLogged(const Value& obj, NetworkDeliveryMethods method, int32_t channel) REQUIRES(_lock);
    void DeliverReply(const INetworkInfo& info, const Value& body, int32_t channel) REQUIRES(_lock);
    void RunUpdater(const INetworkInfo& info, const Value& request, std::exception_ptr* failure) REQUIRES(_lock);
    // Runs one delivery stage; a failure is logged and goes no further.
    template <class F>
    void Guarded(const char* stage, F&& action) noexcept;
    void LogStageFailure(const std::string& what, const std::exception_ptr& failure) noexcept;
    std::string NamePrefix() const;

    const int32_t _channelSize;
    const int32_t _resultChannelSize;
    mutable RecursiveMutex _lock;
    BinaryDataWriter _buffer GUARDED_BY(_lock);
    std::unordered_map<std::string, std::shared_ptr<NetworkUpdater>> _updaters GUARDED_BY(_lock);
    std::unordered_map<std::type_index, std::any> _services GUARDED_BY(_lock);
    std::atomic<std::shared_ptr<PacketFormatter>> _formatter;
    std::shared_ptr<ConnectFuture> _connectFuture GUARDED_BY(_lock);
    std::vector<std::function<void()>> _deferred GUARDED_BY(_lock);
    int _lockedReports GUARDED_BY(_lock) = 0;
    // Indexed by channel; _busy mirrors the slots for the lock-free IsChannelBusy.
    std::vector<std::shared_ptr<ISendFuture>> _sendFutures GUARDED_BY(_lock);
    std::vector<DateTime> _sendTimes GUARDED_BY(_lock);
    std::unique_ptr<std::atomic<bool>[]> _busy;
    mutable Mutex _nameLock;
    String _clientName GUARDED_BY(_nameLock);
    std::atomic<bool> _logEvent{true};
    std::atomic<bool> _logErrorEvent{true};
    std::atomic<EndPointPtr> _endPoint;
    std::atomic<EndPointPtr> _lastEndPoint;
    std::atomic<bool> _disconnectTriggerReconnect{false};
    std::atomic<bool> _reconnecting{false};
    std::atomic<int32_t> _retryTimes{0};
    std::atomic<bool> _isWeak{false};
    std::atomic<int64_t> _channelTimeOutTicks{7 * TimeSpan::TicksPerSecond};
    std::atomic<int64_t> _weakTicks{3 * TimeSpan::TicksPerSecond};
    std::atomic<bool> _disableUpdater{false};
    std::atomic<bool> _isStarted{false};
    std::atomic<bool> _tryReconnect{true};
};

}  // namespace Tessil::Networking
