#pragma once
// Test support: a platform device that records every log entry and runs its
// main-thread queue when a test pumps it, and the deadline helper that pumps
// the queue until a condition holds.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/core/environment/Device.h"
#include "framework/core/helpers/ActionQueue.h"
#include "framework/core/types/Value.h"

namespace Tessil::Networking::Testing {

struct RecordedLog {
    LogMessageType Type = LogMessageType::Debug;
    // Network entries only.
    bool Network = false;
    NetworkDirection Direction = NetworkDirection::None;
    String SessionId;
    String ChannelId;
    std::string Text;
    bool IsError = false;
    Value Data;
};

class RecordingDevice final : public Device {
public:
    static constexpr const char* TestLocation = "NetTest";

    std::string Location() const override { return TestLocation; }
    float Time() const override { return 0.0f; }
    void ObjectCreate(const Object*) override {}
    void QueueAction(std::function<void()> action) override;
    void AddLog(LogMessageType type, const LogMessage& message) override;
    void AddNetworkLog(LogMessageType type, NetworkDirection direction, const String& sessionId,
                       const String& channelId, const LogMessage& message) override;
    void AddOperationLog(int32_t level, const String& category, const String& userId, const String& ip,
                         const LogMessage& data, bool successful) override;
    String GetEnvironmentConfig(std::string_view) override { return String(); }
    std::shared_ptr<void> GetService(const std::type_info&) override { return nullptr; }

    // Runs what the main-thread queue holds now.
    void Pump();
    // Pumps until `done` holds or `timeout` passes; whether it held. Waits for
    // new queued work between checks instead of spinning.
    bool WaitUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

    std::vector<RecordedLog> Logs() const;
    // Environment log entries only, or network entries only.
    std::vector<RecordedLog> PlainLogs() const;
    std::vector<RecordedLog> NetworkLogs() const;
    bool HasText(const std::string& text) const;
    bool HasTextContaining(const std::string& part) const;
    std::size_t QueuedCount() const;
    void ClearLogs();

    struct OperationLog {
        int32_t Level;
        String Category;
        String UserId;
        String Ip;
        Value Data;
        bool Successful;
    };
    std::vector<OperationLog> OperationLogs() const;

private:
    mutable std::mutex _lock;
    std::condition_variable _queued;
    std::vector<RecordedLog> _logs;
    std::vector<OperationLog> _operations;
    std::size_t _pending = 0;
    Collections::ActionQueue _queue;
};

// Installs a fresh recording device for the life of the scope and puts the
// default device back afterwards.
class ScopedDevice {
public:
    ScopedDevice();
    ~ScopedDevice();
    ScopedDevice(const ScopedDevice&) = delete;
    ScopedDevice& operator=(const ScopedDevice&) = delete;
    RecordingDevice& operator*() const noexcept { return *_device; }
    RecordingDevice* operator->() const noexcept { return _device.get(); }

private:
    std::shared_ptr<RecordingDevice> _device;
};

}  // namespace Tessil::Networking::Testing
