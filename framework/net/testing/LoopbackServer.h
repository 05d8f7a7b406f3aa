#pragma once
// Test support: a server on 127.0.0.1 (port chosen by the system) with the
// real framing and formatters. Requests are dispatched to the command of
// their exact class through NetworkCommand::ExecuteCommand and answered on
// their channel with ReliableOrdered. It can push, hold or withhold replies,
// write raw bytes, drop and refuse connections.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "framework/core/codecs/PacketFormatter.h"
#include "framework/net/NetworkCommand.h"
#include "framework/net/NetworkServer.h"
#include "framework/net/SocketChannel.h"
#include "framework/net/TessilPackageFilter.h"

namespace Tessil::Networking::Testing {

class LoopbackServer;

class LoopbackSession final : public NetworkSession, public std::enable_shared_from_this<LoopbackSession> {
    TESSIL_CLASS(LoopbackSession, NetworkSession)

    LoopbackSession(LoopbackServer* server, String id);

    NetworkServer* Server() const override;
    EndPointPtr RemoteEndPoint() const override;
    EndPointPtr LocalEndPoint() const override;
    bool Connected() const override;
    String SessionId() const override { return _id; }
    DateTime StartTime() const override { return _startTime; }
    std::shared_ptr<NetworkUser> User() const override;
    void User(std::shared_ptr<NetworkUser> user) override;
    void Send(const Value& obj, NetworkDeliveryMethods method, int32_t channel) override;
    DateTime GetLastIncomingTime() const override;
    DateTime GetLastIncomingTime(int32_t channel) const override;
    void Close() override;

    // Bytes as they are, framed or not.
    void WriteRaw(std::vector<uint8_t> bytes);
    uint64_t RequestCount() const noexcept { return _requests.load(); }

protected:
    std::shared_ptr<void> GetServiceObject(std::type_index) override { return nullptr; }

private:
    friend class LoopbackServer;
    void Received(int32_t channel);

    LoopbackServer* const _server;
    const String _id;
    const DateTime _startTime;
    std::shared_ptr<SocketChannel> _channel;  // set once before any traffic
    mutable std::mutex _lock;
    std::shared_ptr<NetworkUser> _user;                  // guarded by _lock
    BinaryDataWriter _buffer;                            // guarded by _lock
    DateTime _lastIncoming;                              // guarded by _lock
    std::unordered_map<int32_t, DateTime> _lastByChannel;  // guarded by _lock
    std::atomic<uint64_t> _requests{0};
};

class LoopbackServer final : public NetworkServer {
    TESSIL_CLASS(LoopbackServer, NetworkServer)

    explicit LoopbackServer(PacketFormats format = PacketFormats::Bson, bool compressed = true);
    ~LoopbackServer() override;

    bool IsStarted() const override { return _started.load(); }
    // Listens on 127.0.0.1, port 0.
    void Start() override;
    // Listens on 127.0.0.1 at the port (0: one the system picks).
    void StartOn(int32_t port);
    void Stop() override;
    int32_t Port() const noexcept { return _port.load(); }
    EndPointPtr EndPoint() const;

    // Serves requests of the command's exact request class.
    void AddCommand(const std::shared_ptr<NetworkCommand>& command);
    // Accepted connections are closed at once.
    void Refuse(bool refuse) noexcept { _refuse.store(refuse); }
    // Replies wait until ReleaseReplies.
    void HoldReplies(bool hold) noexcept { _hold.store(hold); }
    void ReleaseReplies();
    // Replies are dropped.
    void WithholdReplies(bool withhold) noexcept { _withhold.store(withhold); }

    std::vector<std::shared_ptr<LoopbackSession>> Sessions() const;
    std::size_t SessionCount() const;
    // Sessions ever accepted, closed ones included.
    uint64_t AcceptedCount() const noexcept { return _accepted.load(); }
    void PushAll(const Value& obj, NetworkDeliveryMethods method, int32_t channel);
    void DropAll();
    uint64_t RequestCount() const noexcept { return _requestCount.load(); }
    TessilPackageFilter& Filter() noexcept { return _filter; }

private:
    friend class LoopbackSession;
    class SessionHandler;
    struct HeldReply {
        std::weak_ptr<LoopbackSession> Session;
        Value Reply;
        int32_t Channel;
    };

    void AcceptLoop() noexcept;
    void Dispatch(const std::shared_ptr<LoopbackSession>& session, ObjectPackageInfo&& package);
    void Reply(const std::shared_ptr<LoopbackSession>& session, const Value& reply, int32_t channel);
    void Closed(const std::shared_ptr<LoopbackSession>& session);

    TessilPackageFilter _filter;
    std::atomic<bool> _started{false};
    std::atomic<int32_t> _port{0};
    int _listen = -1;
    int _wake = -1;
    std::thread _acceptThread;
    std::atomic<bool> _refuse{false};
    std::atomic<bool> _hold{false};
    std::atomic<bool> _withhold{false};
    std::atomic<uint64_t> _requestCount{0};
    std::atomic<uint64_t> _accepted{0};
    mutable std::mutex _lock;
    std::unordered_map<const RuntimeClass*, std::shared_ptr<NetworkCommand>> _commands;  // guarded by _lock
    std::vector<std::shared_ptr<LoopbackSession>> _sessions;                             // guarded by _lock
    std::vector<std::shared_ptr<SocketChannel>> _channels;  // every channel, joined at Stop; guarded by _lock
    std::vector<HeldReply> _held;                           // guarded by _lock
};

}  // namespace Tessil::Networking::Testing
