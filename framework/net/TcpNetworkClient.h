#pragma once
// The network client over TCP: each package is one frame (TessilPackageFilter)
// on one connection with its own I/O thread (SocketChannel).
//
// Every connect attempt gets a new generation. Reports and received packages
// of an earlier generation, or of a socket the client closed itself, are
// dropped: the Closed of a socket that Reconnect dropped cannot reconnect
// again, and a late reply of an old connection never completes a request sent
// on the new one. No I/O thread is joined under the client's lock: finished
// ones are joined at the next connect, the rest in the destructor.
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/core/codecs/PacketFormatter.h"
#include "framework/core/helpers/CappedArray.h"
#include "framework/net/NetworkClient.h"
#include "framework/net/SocketChannel.h"
#include "framework/net/TessilPackageFilter.h"

namespace Tessil::Networking::Client {

inline constexpr const char* TessilNamespace = "Tessil.Networking.Client";

class TcpNetworkClient : public NetworkClient {
    TESSIL_CLASS(TcpNetworkClient, NetworkClient)

    // Raised after each answered request's latency is recorded.
    EventList<Object*, const EventArgsBase&> LatencyUpdated;

    // 32 channels, all of them result channels. With `queueAction` each
    // received package is handled on the main thread (QueuedAction::Do);
    // without it on the socket's thread.
    TcpNetworkClient(PacketFormats format, bool compressed, bool logEvent, bool queueAction);
    ~TcpNetworkClient() override;

    bool IsConnected() const override;

    // The largest body a received frame may announce; a larger one fails the connection.
    int32_t MaxBodySize() const noexcept { return _filter.MaxBodySize(); }
    void MaxBodySize(int32_t size) { _filter.MaxBodySize(size); }
    TimeSpan ConnectTimeout() const noexcept { return TimeSpan(_connectTimeoutTicks.load()); }
    void ConnectTimeout(TimeSpan timeout) noexcept { _connectTimeoutTicks.store(timeout.Ticks()); }
    std::size_t MaxOutgoing() const noexcept { return _maxOutgoing.load(); }
    void MaxOutgoing(std::size_t bytes) noexcept { _maxOutgoing.store(bytes); }
    // The latest latencies in seconds, oldest first.
    std::vector<float> LatencyRecord() const;
    const TessilPackageFilter& Filter() const noexcept { return _filter; }
    // The local end point of the current connection, or none.
    EndPointPtr LocalEndPoint() const;

protected:
    EndPointPtr GetClientRemoteEndPoint() override;
    void ClientStart() override {}
    void ClientConnect(const EndPointPtr& endPoint, bool reconnecting) override;
    void ClientSendMessage(const Value& obj, NetworkDeliveryMethods method, int32_t channel) override REQUIRES(Lock());
    void ClientDisconnect(const String& reason) override;
    void ClientShutdown(const String& reason) override;
    void OnPacketFormatterUpdated() override;
    void OnLatencyUpdated(TimeSpan latency) override;

    // The socket's reports, on its thread, with the client's lock held; the
    // events they raise run once the lock is let go.
    virtual void _client_Connected();
    virtual void _client_Error(std::exception_ptr error);
    virtual void _client_Closed();

    // The socket begins connecting, as a new generation.
    void BeginConnect(const EndPointPtr& endPoint);
    // Drops the current socket; nothing it reports afterwards arrives.
    void CloseSocket();
    // Closes and waits for every I/O thread; destructors call it first.
    void StopTransport();

private:
    class Handler;
    void JoinFinished() REQUIRES(Lock());

    TessilPackageFilter _filter;
    const bool _queueAction;
    std::shared_ptr<std::atomic<bool>> _alive = std::make_shared<std::atomic<bool>>(true);
    std::shared_ptr<SocketChannel> _socket GUARDED_BY(Lock());
    std::vector<std::shared_ptr<SocketChannel>> _retired GUARDED_BY(Lock());
    std::atomic<uint64_t> _generation{0};               // changed under Lock()
    std::atomic<int64_t> _connectTimeoutTicks{10 * TimeSpan::TicksPerSecond};
    std::atomic<std::size_t> _maxOutgoing{SocketChannel::DefaultMaxOutgoing};
    mutable std::mutex _latencyLock;
    Collections::CappedArray<float> _latencyRecord{10};  // guarded by _latencyLock
};

// Keeps the game connection up: with TryReconnect on, socket failures are
// only logged (no clean-up, no Closed event; the health check times parked
// requests out) and Update retries every ReconnectTimeSpan.
class LongTermTcpNetworkClient : public TcpNetworkClient {
    TESSIL_CLASS(LongTermTcpNetworkClient, TcpNetworkClient)

    LongTermTcpNetworkClient(PacketFormats format, bool compressed, bool logEvent, bool queueAction);
    ~LongTermTcpNetworkClient() override;

    TimeSpan ReconnectTimeSpan() const noexcept { return _reconnectTimeSpan; }
    // Once a second on the main thread. Connects the socket straight to
    // EndPoint, past Connect: no started flag, no connect future, no clean-up.
    void Update();

protected:
    void _client_Error(std::exception_ptr error) override;
    void _client_Closed() override;

private:
    const TimeSpan _reconnectTimeSpan;
    DateTime _lastUpdateTime;  // main thread only
};

}  // namespace Tessil::Networking::Client
