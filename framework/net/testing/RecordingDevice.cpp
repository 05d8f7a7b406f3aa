#include "framework/net/testing/RecordingDevice.h"

#include "framework/core/environment/Environment.h"

namespace Tessil::Networking::Testing {

void RecordingDevice::QueueAction(std::function<void()> action) {
    if (!action) return;
    // Not under the device's lock: the queue's own lock may be held by a
    // running action that logs.
    _queue.QueueAction(std::move(action));
    std::lock_guard<std::mutex> guard(_lock);
    ++_pending;
    _queued.notify_all();
}

void RecordingDevice::AddLog(LogMessageType type, const LogMessage& message) {
    RecordedLog entry;
    entry.Type = type;
    entry.Text = message.Text;
    entry.IsError = message.IsError();
    entry.Data = message.Data;
    std::lock_guard<std::mutex> guard(_lock);
    _logs.push_back(std::move(entry));
}

void RecordingDevice::AddNetworkLog(LogMessageType type, NetworkDirection direction, const String& sessionId,
                                    const String& channelId, const LogMessage& message) {
    RecordedLog entry;
    entry.Type = type;
    entry.Network = true;
    entry.Direction = direction;
    entry.SessionId = sessionId;
    entry.ChannelId = channelId;
    entry.Text = message.Text;
    entry.IsError = message.IsError();
    entry.Data = message.Data;
    std::lock_guard<std::mutex> guard(_lock);
    _logs.push_back(std::move(entry));
}

void RecordingDevice::AddOperationLog(int32_t level, const String& category, const String& userId, const String& ip,
                                      const LogMessage& data, bool successful) {
    std::lock_guard<std::mutex> guard(_lock);
    _operations.push_back(OperationLog{level, category, userId, ip, data.Data, successful});
}

void RecordingDevice::Pump() {
    {
        std::lock_guard<std::mutex> guard(_lock);
        _pending = 0;
    }
    _queue.Update();
}

bool RecordingDevice::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        Pump();
        if (done()) return true;
        std::unique_lock<std::mutex> guard(_lock);
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Socket threads change state without queueing too (a closed socket,
        // a connect): look again every few milliseconds even when nothing is queued.
        _queued.wait_until(guard, std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(5)),
                           [this] { return _pending > 0; });
    }
}

std::vector<RecordedLog> RecordingDevice::Logs() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _logs;
}

std::vector<RecordedLog> RecordingDevice::PlainLogs() const {
    std::vector<RecordedLog> out;
    for (auto& l : Logs())
        if (!l.Network) out.push_back(l);
    return out;
}

std::vector<RecordedLog> RecordingDevice::NetworkLogs() const {
    std::vector<RecordedLog> out;
    for (auto& l : Logs())
        if (l.Network) out.push_back(l);
    return out;
}

bool RecordingDevice::HasText(const std::string& text) const {
    for (auto& l : Logs())
        if (l.Text == text) return true;
    return false;
}

bool RecordingDevice::HasTextContaining(const std::string& part) const {
    for (auto& l : Logs())
        if (l.Text.find(part) != std::string::npos) return true;
    return false;
}

std::size_t RecordingDevice::QueuedCount() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _pending;
}

void RecordingDevice::ClearLogs() {
    std::lock_guard<std::mutex> guard(_lock);
    _logs.clear();
}

std::vector<RecordingDevice::OperationLog> RecordingDevice::OperationLogs() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _operations;
}

ScopedDevice::ScopedDevice() : _device(std::make_shared<RecordingDevice>()) {
    Environment::ResetForTests();
    Environment::InitializeDevice(_device);
}

ScopedDevice::~ScopedDevice() { Environment::ResetForTests(); }

}  // namespace Tessil::Networking::Testing
