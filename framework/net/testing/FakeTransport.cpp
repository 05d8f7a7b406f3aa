#include "framework/net/testing/FakeTransport.h"

namespace Tessil::Networking::Testing {

FakeTransport::FakeTransport(int32_t channelSize, int32_t resultChannelSize, bool recordFrames)
    : NetworkClient(channelSize, resultChannelSize), _recordFrames(recordFrames) {}

FakeTransport::~FakeTransport() { Dispose(); }

bool FakeTransport::IsConnected() const {
    std::lock_guard<std::mutex> guard(_stateLock);
    return _connected;
}

void FakeTransport::ReportConnected() {
    {
        std::lock_guard<std::mutex> guard(_stateLock);
        _connected = true;
    }
    NotifyClientConnected();
}

void FakeTransport::ReportClosed() {
    {
        std::lock_guard<std::mutex> guard(_stateLock);
        _connected = false;
    }
    NotifyClientDisconnected();
}

void FakeTransport::ReportError(std::exception_ptr error) { NotifyClientError(std::move(error)); }

void FakeTransport::SetConnected(bool connected) {
    std::lock_guard<std::mutex> guard(_stateLock);
    _connected = connected;
}

std::vector<SentFrame> FakeTransport::Frames() const {
    std::lock_guard<std::mutex> guard(_stateLock);
    return _frames;
}

std::size_t FakeTransport::FrameCount() const {
    std::lock_guard<std::mutex> guard(_stateLock);
    return _frameCount;
}

void FakeTransport::ClearFrames() {
    std::lock_guard<std::mutex> guard(_stateLock);
    _frames.clear();
}

int32_t FakeTransport::StartCalls() const {
    std::lock_guard<std::mutex> guard(_stateLock);
    return _starts;
}
int32_t FakeTransport::ConnectCalls() const {
    std::lock_guard<std::mutex> guard(_stateLock);
    return _connects;
}
int32_t FakeTransport::ReconnectCalls() const {
    std::lock_guard<std::mutex> guard(_stateLock);
    return _reconnects;
}
int32_t FakeTransport::DisconnectCalls() const {
    std::lock_guard<std::mutex> guard(_stateLock);
    return _disconnects;
}
std::vector<std::string> FakeTransport::DisconnectReasons() const {
    std::lock_guard<std::mutex> guard(_stateLock);
    return _reasons;
}
std::vector<TimeSpan> FakeTransport::Latencies() const {
    std::lock_guard<std::mutex> guard(_stateLock);
    return _latencies;
}

EndPointPtr FakeTransport::GetClientRemoteEndPoint() {
    std::lock_guard<std::mutex> guard(_stateLock);
    return _remote;
}

void FakeTransport::ClientStart() {
    std::lock_guard<std::mutex> guard(_stateLock);
    ++_starts;
}

void FakeTransport::ClientConnect(const EndPointPtr& endPoint, bool reconnecting) {
    std::lock_guard<std::mutex> guard(_stateLock);
    ++_connects;
    if (reconnecting) ++_reconnects;
    _remote = endPoint;
}

void FakeTransport::ClientSendMessage(const Value& obj, NetworkDeliveryMethods method, int32_t channel) {
    std::vector<uint8_t> body;
    if (auto formatter = Formatter()) {
        BinaryDataWriter& buffer = Buffer();
        formatter->Encode(buffer, obj);
        if (_recordFrames) body.assign(buffer.Buffer().begin(), buffer.Buffer().begin() + buffer.Offset());
    }
    std::lock_guard<std::mutex> guard(_stateLock);
    ++_frameCount;
    if (_recordFrames) _frames.push_back(SentFrame{obj, method, channel, std::move(body)});
}

void FakeTransport::ClientDisconnect(const String& reason) {
    std::lock_guard<std::mutex> guard(_stateLock);
    ++_disconnects;
    _reasons.push_back(reason.str());
    _connected = false;
}

void FakeTransport::ClientShutdown(const String& reason) { ClientDisconnect(reason); }

void FakeTransport::OnLatencyUpdated(TimeSpan latency) {
    std::lock_guard<std::mutex> guard(_stateLock);
    _latencies.push_back(latency);
}

}  // namespace Tessil::Networking::Testing
