#include "framework/net/testing/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "framework/core/base/Clock.h"
#include "framework/core/environment/Environment.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/types/ObjectType.h"
#include "framework/net/SocketException.h"

namespace Tessil::Networking::Testing {

// ------------------------------------------------------------ session

LoopbackSession::LoopbackSession(LoopbackServer* server, String id)
    : _server(server), _id(std::move(id)), _startTime(Clock::UtcNow()) {}

NetworkServer* LoopbackSession::Server() const { return _server; }
EndPointPtr LoopbackSession::RemoteEndPoint() const { return _channel ? _channel->RemoteEndPoint() : nullptr; }
EndPointPtr LoopbackSession::LocalEndPoint() const { return _channel ? _channel->LocalEndPoint() : nullptr; }
bool LoopbackSession::Connected() const { return _channel && _channel->IsConnected(); }

std::shared_ptr<NetworkUser> LoopbackSession::User() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _user;
}

void LoopbackSession::User(std::shared_ptr<NetworkUser> user) {
    std::lock_guard<std::mutex> guard(_lock);
    _user = std::move(user);
}

void LoopbackSession::Send(const Value& obj, NetworkDeliveryMethods method, int32_t channel) {
    // Sent from the write buffer under its lock; the channel copies the frame
    // only when it has to wait.
    std::lock_guard<std::mutex> guard(_lock);
    _server->_filter.Frame(_buffer, obj, method, channel);
    if (_channel) _channel->Send(_buffer.Written());
}

void LoopbackSession::WriteRaw(std::vector<uint8_t> bytes) {
    if (_channel) _channel->Send(std::move(bytes));
}

DateTime LoopbackSession::GetLastIncomingTime() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _lastIncoming;
}

DateTime LoopbackSession::GetLastIncomingTime(int32_t channel) const {
    std::lock_guard<std::mutex> guard(_lock);
    auto it = _lastByChannel.find(channel);
    return it == _lastByChannel.end() ? DateTime() : it->second;
}

void LoopbackSession::Close() {
    if (_channel) _channel->Close();
}

void LoopbackSession::Received(int32_t channel) {
    _requests.fetch_add(1);
    const DateTime now = Clock::UtcNow();
    std::lock_guard<std::mutex> guard(_lock);
    _lastIncoming = now;
    _lastByChannel[channel] = now;
}

// ------------------------------------------------------------ server

class LoopbackServer::SessionHandler final : public SocketChannel::Handler {
public:
    SessionHandler(LoopbackServer* server, std::weak_ptr<LoopbackSession> session)
        : _server(server), _session(std::move(session)) {}
    void OnConnected() override {}
    void OnPackage(ObjectPackageInfo&& package) override {
        if (auto s = _session.lock()) _server->Dispatch(s, std::move(package));
    }
    void OnError(std::exception_ptr) override {}
    void OnClosed() override {
        if (auto s = _session.lock()) _server->Closed(s);
    }

private:
    LoopbackServer* const _server;
    std::weak_ptr<LoopbackSession> _session;
};

LoopbackServer::LoopbackServer(PacketFormats format, bool compressed) {
    _filter.Formatter(PacketFormatter::CreatePacketFormatter(format, compressed));
}

LoopbackServer::~LoopbackServer() { Stop(); }

EndPointPtr LoopbackServer::EndPoint() const {
    return std::make_shared<const IPEndPoint>(IPAddress::Loopback(), Port());
}

void LoopbackServer::Start() { StartOn(0); }

void LoopbackServer::StartOn(int32_t port) {
    if (_started.load()) return;
    if (port < 0 || port > 65535) throw SocketException("bad port " + std::to_string(port), EINVAL);
    _listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_listen < 0) throw SocketException("socket", errno);
    const int one = 1;
    setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 || ::listen(_listen, 64) < 0) {
        const int error = errno;
        ::close(_listen);
        _listen = -1;
        throw SocketException("bind/listen : " + std::string(std::strerror(error)), error);
    }
    socklen_t length = sizeof address;
    getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length);
    _port.store(ntohs(address.sin_port));
    _wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    _started.store(true);
    _acceptThread = std::thread([this] { AcceptLoop(); });
}

void LoopbackServer::Stop() {
    if (!_started.exchange(false)) return;
    const uint64_t one = 1;
    (void)::write(_wake, &one, sizeof one);
    if (_acceptThread.joinable()) _acceptThread.join();
    std::vector<std::shared_ptr<SocketChannel>> channels;
    {
        std::lock_guard<std::mutex> guard(_lock);
        channels.swap(_channels);
        _sessions.clear();
        _held.clear();
    }
    for (auto& c : channels) c->Close();
    for (auto& c : channels) c->Join();
    ::close(_listen);
    ::close(_wake);
    _listen = _wake = -1;
}

void LoopbackServer::AcceptLoop() noexcept {
    try {
        for (;;) {
            pollfd fds[2] = {{_listen, POLLIN, 0}, {_wake, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (fds[1].revents) return;
            if (!(fds[0].revents & POLLIN)) continue;
            const int fd = ::accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            _accepted.fetch_add(1);
            if (_refuse.load()) {
                ::close(fd);
                continue;
            }
            auto session = std::make_shared<LoopbackSession>(this, String("S" + std::to_string(_accepted.load())));
            session->_channel =
                SocketChannel::Serve(fd, _filter, std::make_unique<SessionHandler>(this, session), SocketChannel::Options{});
            {
                std::lock_guard<std::mutex> guard(_lock);
                _sessions.push_back(session);
                _channels.push_back(session->_channel);
            }
            OnSessionOpened(session, String("Accepted"));
            session->_channel->StartServing();
        }
    } catch (...) {
        try {
            Logs::LogError(LogMessage(std::current_exception()));
        } catch (...) {
        }
    }
}

void LoopbackServer::AddCommand(const std::shared_ptr<NetworkCommand>& command) {
    std::lock_guard<std::mutex> guard(_lock);
    _commands[command->RequestType()] = command;
}

void LoopbackServer::Dispatch(const std::shared_ptr<LoopbackSession>& session, ObjectPackageInfo&& package) {
    _requestCount.fetch_add(1);
    session->Received(package.Channel());
    std::shared_ptr<NetworkCommand> command;
    {
        std::lock_guard<std::mutex> guard(_lock);
        auto it = package.Body().GetClass() ? _commands.find(package.Body().GetClass()) : _commands.end();
        if (it != _commands.end()) command = it->second;
    }
    Value reply = command ? command->ExecuteCommand(session.get(), package)
                          : Value(std::make_shared<ErrorResult>(String("UnknownRequest"), String(),
                                                                String(Environment::Location())));
    // A request is what comes with ReliableOrdered (or Default); the rest are one-way.
    const auto method = package.Method();
    if (method != NetworkDeliveryMethods::ReliableOrdered && method != NetworkDeliveryMethods::Default) return;
    if (auto future = reply.ObjectAs<FutureReply>()) {
        std::weak_ptr<LoopbackSession> weak = session;
        const int32_t channel = package.Channel();
        future->Future->OnResult([this, weak, channel](const std::any& boxed) {
            if (auto s = weak.lock())
                if (const Value* v = std::any_cast<Value>(&boxed)) Reply(s, *v, channel);
        });
        future->Future->OnError([this, weak, channel](const std::shared_ptr<ErrorResult>& e) {
            if (auto s = weak.lock()) Reply(s, Value(e), channel);
        });
        return;
    }
    if (!reply.IsNone()) Reply(session, reply, package.Channel());
}

void LoopbackServer::Reply(const std::shared_ptr<LoopbackSession>& session, const Value& reply, int32_t channel) {
    if (_withhold.load()) return;
    if (_hold.load()) {
        std::lock_guard<std::mutex> guard(_lock);
        _held.push_back(HeldReply{session, reply, channel});
        return;
    }
    session->Send(reply, NetworkDeliveryMethods::ReliableOrdered, channel);
}

void LoopbackServer::ReleaseReplies() {
    std::vector<HeldReply> held;
    {
        std::lock_guard<std::mutex> guard(_lock);
        held.swap(_held);
    }
    for (auto& h : held)
        if (auto s = h.Session.lock()) s->Send(h.Reply, NetworkDeliveryMethods::ReliableOrdered, h.Channel);
}

void LoopbackServer::Closed(const std::shared_ptr<LoopbackSession>& session) {
    {
        std::lock_guard<std::mutex> guard(_lock);
        for (auto it = _sessions.begin(); it != _sessions.end(); ++it) {
            if (*it == session) {
                _sessions.erase(it);
                break;
            }
        }
    }
    OnSessionClosed(session, String("Closed"));
}

std::vector<std::shared_ptr<LoopbackSession>> LoopbackServer::Sessions() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _sessions;
}

std::size_t LoopbackServer::SessionCount() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _sessions.size();
}

void LoopbackServer::PushAll(const Value& obj, NetworkDeliveryMethods method, int32_t channel) {
    for (auto& s : Sessions()) s->Send(obj, method, channel);
}

void LoopbackServer::DropAll() {
    std::vector<std::shared_ptr<LoopbackSession>> sessions;
    {
        std::lock_guard<std::mutex> guard(_lock);
        sessions.swap(_sessions);
    }
    for (auto& s : sessions) s->Close();
}

}  // namespace Tessil::Networking::Testing
