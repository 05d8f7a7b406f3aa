#pragma once
// Test support: a network client whose transport is the test. It records the
// frames it is asked to send and reports connect, close and errors when told.
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "framework/net/NetworkClient.h"

namespace Tessil::Networking::Testing {

struct SentFrame {
    Value Object;
    NetworkDeliveryMethods Method;
    int32_t Channel;
    // The encoded body when the client has a formatter.
    std::vector<uint8_t> Body;
};

class FakeTransport final : public NetworkClient {
public:
    explicit FakeTransport(int32_t channelSize = 32, int32_t resultChannelSize = 32, bool recordFrames = true);
    ~FakeTransport() override;

    bool IsConnected() const override;

    // Reports as the socket layer would.
    void ReportConnected();
    void ReportClosed();
    void ReportError(std::exception_ptr error);
    // Connected without a report, as a transport re-established underneath.
    void SetConnected(bool connected);

    using NetworkClient::NotifyPacket;

    std::vector<SentFrame> Frames() const;
    std::size_t FrameCount() const;
    void ClearFrames();
    int32_t StartCalls() const;
    int32_t ConnectCalls() const;
    int32_t ReconnectCalls() const;
    int32_t DisconnectCalls() const;
    std::vector<std::string> DisconnectReasons() const;
    std::vector<TimeSpan> Latencies() const;

protected:
    EndPointPtr GetClientRemoteEndPoint() override;
    void ClientStart() override;
    void ClientConnect(const EndPointPtr& endPoint, bool reconnecting) override;
    void ClientSendMessage(const Value& obj, NetworkDeliveryMethods method, int32_t channel) override;
    void ClientDisconnect(const String& reason) override;
    void ClientShutdown(const String& reason) override;
    void OnLatencyUpdated(TimeSpan latency) override;

private:
    const bool _recordFrames;
    mutable std::mutex _stateLock;
    bool _connected = false;
    EndPointPtr _remote;
    std::vector<SentFrame> _frames;
    std::size_t _frameCount = 0;
    int32_t _starts = 0;
    int32_t _connects = 0;
    int32_t _reconnects = 0;
    int32_t _disconnects = 0;
    std::vector<std::string> _reasons;
    std::vector<TimeSpan> _latencies;
};

}  // namespace Tessil::Networking::Testing
