#include "framework/net/TcpNetworkClient.h"

#include "framework/core/base/Clock.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/environment/QueuedAction.h"

namespace Tessil::Networking::Client {

// Reports of one socket, tagged with its generation.
class TcpNetworkClient::Handler final : public SocketChannel::Handler {
public:
    Handler(TcpNetworkClient* client, uint64_t generation, std::shared_ptr<std::atomic<bool>> alive)
        : _client(client), _generation(generation), _alive(std::move(alive)) {}

    void OnConnected() override {
        Connection([this] { _client->_client_Connected(); });
    }
    void OnError(std::exception_ptr error) override {
        Connection([&] { _client->_client_Error(error); });
    }
    void OnClosed() override {
        Connection([this] { _client->_client_Closed(); });
    }
    void OnPackage(ObjectPackageInfo&& package) override {
        if (!_client->_queueAction) {
            Current([&] { _client->NotifyPacket(package); });
            return;
        }
        // The client is destroyed on the main thread, where this runs, and
        // clears the token first.
        QueuedAction::Do([client = _client, generation = _generation, alive = _alive,
                          package = std::move(package)] {
            if (!alive->load()) return;
            LockGuard<RecursiveMutex> guard(client->Lock());
            if (client->_generation.load() != generation) return;
            client->NotifyPacket(package);
        });
    }

private:
    // A connection report: checked and handled under the lock, its events
    // raised after the lock is let go.
    template <class F>
    void Connection(F&& report) {
        {
            LockGuard<RecursiveMutex> guard(_client->Lock());
            if (_client->_generation.load() != _generation) return;
            _client->BeginLockedReport();
            try {
                report();
            } catch (...) {
                _client->EndLockedReport();
                throw;
            }
            _client->EndLockedReport();
        }
        _client->RaiseDeferred();
    }

    template <class F>
    void Current(F&& report) {
        LockGuard<RecursiveMutex> guard(_client->Lock());
        if (_client->_generation.load() != _generation) return;
        report();
    }

    TcpNetworkClient* const _client;
    const uint64_t _generation;
    const std::shared_ptr<std::atomic<bool>> _alive;
};

TcpNetworkClient::TcpNetworkClient(PacketFormats format, bool compressed, bool logEvent, bool queueAction)
    : NetworkClient(32, 32), _queueAction(queueAction) {
    Formatter(PacketFormatter::CreatePacketFormatter(format, compressed));
    LogEvent(logEvent);
    LogErrorEvent(logEvent);
}

TcpNetworkClient::~TcpNetworkClient() {
    Dispose();
    StopTransport();
}

bool TcpNetworkClient::IsConnected() const {
    LockGuard<RecursiveMutex> guard(Lock());
    return _socket && _socket->IsConnected();
}

std::vector<float> TcpNetworkClient::LatencyRecord() const {
    std::lock_guard<std::mutex> guard(_latencyLock);
    return std::vector<float>(_latencyRecord.begin(), _latencyRecord.end());
}

EndPointPtr TcpNetworkClient::LocalEndPoint() const {
    LockGuard<RecursiveMutex> guard(Lock());
    return _socket ? _socket->LocalEndPoint() : nullptr;
}

EndPointPtr TcpNetworkClient::GetClientRemoteEndPoint() { return LocalEndPoint(); }

void TcpNetworkClient::ClientConnect(const EndPointPtr& endPoint, bool) { BeginConnect(endPoint); }

void TcpNetworkClient::ClientSendMessage(const Value& obj, NetworkDeliveryMethods method, int32_t channel) {
    BinaryDataWriter& buffer = Buffer();
    _filter.Frame(buffer, obj, method, channel);
    // Under the lock, as every send is; straight from the write buffer, which
    // the channel copies only when the frame has to wait.
    if (_socket) _socket->Send(buffer.Written());
}

void TcpNetworkClient::ClientDisconnect(const String&) {
    Logs::LogInfo("TcpNetworkClient.ClientDisconnect() is invoked");
    CloseSocket();
}

void TcpNetworkClient::ClientShutdown(const String&) {
    Logs::LogInfo("TcpNetworkClient.ClientShutdown() is invoked");
    CloseSocket();
}

void TcpNetworkClient::OnPacketFormatterUpdated() { _filter.Formatter(Formatter()); }

void TcpNetworkClient::OnLatencyUpdated(TimeSpan latency) {
    {
        std::lock_guard<std::mutex> guard(_latencyLock);
        _latencyRecord.AddLast(static_cast<float>(latency.TotalSeconds()));
    }
    if (!LatencyUpdated.IsEmpty()) LatencyUpdated.Invoke(this, EventArgsBase::Empty());
}

void TcpNetworkClient::_client_Connected() {
    Logs::LogInfo("TcpNetworkClient connected.");
    NotifyClientConnected();
}

void TcpNetworkClient::_client_Error(std::exception_ptr error) {
    Logs::LogError("TcpNetworkClient error");
    Logs::LogError(LogMessage(error));
    NotifyClientError(error);
}

void TcpNetworkClient::_client_Closed() {
    Logs::LogWarning("TcpNetworkClient closed.");
    NotifyClientDisconnected();
}

void TcpNetworkClient::JoinFinished() {
    // Only threads that have left their loop: joining them does not wait.
    for (auto it = _retired.begin(); it != _retired.end();) {
        if ((*it)->IsFinished() && !(*it)->IsOwnThread()) {
            (*it)->Join();
            it = _retired.erase(it);
        } else {
            ++it;
        }
    }
}

void TcpNetworkClient::BeginConnect(const EndPointPtr& endPoint) {
    if (!endPoint) throw ArgumentNullException("endPoint");
    LockGuard<RecursiveMutex> guard(Lock());
    CloseSocket();
    JoinFinished();
    const uint64_t generation = _generation.fetch_add(1) + 1;
    SocketChannel::Options options;
    options.ConnectTimeout = ConnectTimeout();
    options.MaxOutgoing = MaxOutgoing();
    _socket = SocketChannel::Connect(*endPoint, _filter, std::make_unique<Handler>(this, generation, _alive), options);
}

void TcpNetworkClient::CloseSocket() {
    LockGuard<RecursiveMutex> guard(Lock());
    _generation.fetch_add(1);
    if (!_socket) return;
    _socket->Close();
    _retired.push_back(std::move(_socket));
    _socket.reset();
}

void TcpNetworkClient::StopTransport() {
    std::vector<std::shared_ptr<SocketChannel>> all;
    {
        LockGuard<RecursiveMutex> guard(Lock());
        _alive->store(false);
        CloseSocket();
        all.swap(_retired);
    }
    // Outside the lock: a thread may be waiting for it to report.
    for (auto& channel : all) channel->Join();
}

// ------------------------------------------------------------ LongTermTcpNetworkClient

LongTermTcpNetworkClient::LongTermTcpNetworkClient(PacketFormats format, bool compressed, bool logEvent,
                                                   bool queueAction)
    : TcpNetworkClient(format, compressed, logEvent, queueAction),
      _reconnectTimeSpan(TimeSpan::FromSeconds(5)),
      _lastUpdateTime(Clock::UtcNow()) {}

LongTermTcpNetworkClient::~LongTermTcpNetworkClient() {
    // Before this class's part goes: no socket report may reach its overrides.
    Dispose();
    StopTransport();
}

void LongTermTcpNetworkClient::Update() {
    const DateTime now = Clock::UtcNow();
    if (now - _lastUpdateTime < _reconnectTimeSpan) return;
    _lastUpdateTime = now;
    const EndPointPtr endPoint = EndPoint();
    if (IsConnected() || !endPoint || !TryReconnect()) return;
    Logs::LogDebug("Try reconnecting to " + endPoint->ToString() + "...");
    BeginConnect(endPoint);
}

void LongTermTcpNetworkClient::_client_Error(std::exception_ptr error) {
    if (!TryReconnect()) {
        TcpNetworkClient::_client_Error(error);
        return;
    }
    Logs::LogError("TcpNetworkClient error");
    Logs::LogError(LogMessage(error));
    CloseSocket();
}

void LongTermTcpNetworkClient::_client_Closed() {
    if (!TryReconnect()) {
        TcpNetworkClient::_client_Closed();
        return;
    }
    Logs::LogWarning("TcpNetworkClient closed");
}

}  // namespace Tessil::Networking::Client
