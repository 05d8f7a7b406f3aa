#pragma once
// Test support: a platform device that keeps every log entry for the test to
// look at, and runs queued main-thread actions either at once (as the default
// device does) or only when the test pumps its queue.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "framework/core/environment/Device.h"
#include "framework/core/helpers/ActionQueue.h"
#include "framework/core/types/Value.h"

namespace Tessil::Testing {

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

class CollectingDevice : public Device {
public:
    enum class Queueing {
        AtOnce,      // a queued action runs on the calling thread before QueueAction returns
        WhenPumped,  // queued actions wait for Pump (or WaitUntil)
    };

    explicit CollectingDevice(Queueing queueing = Queueing::AtOnce, std::string location = std::string());

    std::string Location() const override { return _location; }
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

    // Runs what the main-thread queue holds now; actions they queue wait for
    // the next pump.
    void Pump();
    // Pumps until `done` holds or `timeout` passes; whether it held. Waits for
    // new queued work between checks instead of spinning.
    bool WaitUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    // Actions queued since the last pump.
    std::size_t QueuedCount() const;

    std::vector<RecordedLog> Logs() const;
    // Environment log entries only, or network entries only.
    std::vector<RecordedLog> PlainLogs() const;
    std::vector<RecordedLog> NetworkLogs() const;
    // The texts of the environment log entries of one type, in order.
    std::vector<std::string> Texts(LogMessageType type) const;
    std::vector<std::string> Errors() const { return Texts(LogMessageType::Error); }
    std::vector<std::string> Warnings() const { return Texts(LogMessageType::Warning); }
    bool HasText(const std::string& text) const;
    bool HasTextContaining(const std::string& part) const;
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
    const Queueing _queueing;
    const std::string _location;
    mutable std::mutex _lock;
    std::condition_variable _queued;
    std::vector<RecordedLog> _logs;
    std::vector<OperationLog> _operations;
    std::size_t _pending = 0;
    Collections::ActionQueue _queue;
};

}  // namespace Tessil::Testing
