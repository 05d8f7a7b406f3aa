#include "framework/core/testing/CollectingDevice.h"

#include <algorithm>
#include <utility>

#include "framework/core/types/LoggedValue.h"

namespace Tessil::Testing {

namespace {

RecordedLog EntryOf(LogMessageType type, const LogMessage& message) {
    RecordedLog entry;
    entry.Type = type;
    entry.Text = message.Text;
    entry.IsError = message.IsError();
    entry.Data = LoggedValue(message);
    return entry;
}

}  // namespace

CollectingDevice::CollectingDevice(Queueing queueing, std::string location)
    : _queueing(queueing), _location(std::move(location)) {}

void CollectingDevice::QueueAction(std::function<void()> action) {
    if (!action) return;
    if (_queueing == Queueing::AtOnce) {
        action();
        return;
    }
    // Not under the device's lock: the queue's own lock may be held by a
    // running action that logs.
    _queue.QueueAction(std::move(action));
    std::lock_guard<std::mutex> guard(_lock);
    ++_pending;
    _queued.notify_all();
}

void CollectingDevice::AddLog(LogMessageType type, const LogMessage& message) {
    RecordedLog entry = EntryOf(type, message);
    std::lock_guard<std::mutex> guard(_lock);
    _logs.push_back(std::move(entry));
}

void CollectingDevice::AddNetworkLog(LogMessageType type, NetworkDirection direction, const String& sessionId,
                                     const String& channelId, const LogMessage& message) {
    RecordedLog entry = EntryOf(type, message);
    entry.Network = true;
    entry.Direction = direction;
    entry.SessionId = sessionId;
    entry.ChannelId = channelId;
    std::lock_guard<std::mutex> guard(_lock);
    _logs.push_back(std::move(entry));
}

void CollectingDevice::AddOperationLog(int32_t level, const String& category, const String& userId, const String& ip,
                                       const LogMessage& data, bool successful) {
    std::lock_guard<std::mutex> guard(_lock);
    _operations.push_back(OperationLog{level, category, userId, ip, LoggedValue(data), successful});
}

void CollectingDevice::Pump() {
    {
        std::lock_guard<std::mutex> guard(_lock);
        _pending = 0;
    }
    _queue.Update();
}

bool CollectingDevice::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        Pump();
        if (done()) return true;
        std::unique_lock<std::mutex> guard(_lock);
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Other threads change state without queueing too (a closed socket,
        // a connect): look again every few milliseconds even when nothing is queued.
        _queued.wait_until(guard, std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(5)),
                           [this] { return _pending > 0; });
    }
}

std::size_t CollectingDevice::QueuedCount() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _pending;
}

std::vector<RecordedLog> CollectingDevice::Logs() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _logs;
}

std::vector<RecordedLog> CollectingDevice::PlainLogs() const {
    std::vector<RecordedLog> out;
    for (auto& l : Logs())
        if (!l.Network) out.push_back(l);
    return out;
}

std::vector<RecordedLog> CollectingDevice::NetworkLogs() const {
    std::vector<RecordedLog> out;
    for (auto& l : Logs())
        if (l.Network) out.push_back(l);
    return out;
}

std::vector<std::string> CollectingDevice::Texts(LogMessageType type) const {
    std::vector<std::string> out;
    for (auto& l : Logs())
        if (!l.Network && l.Type == type) out.push_back(l.Text);
    return out;
}

bool CollectingDevice::HasText(const std::string& text) const {
    for (auto& l : Logs())
        if (l.Text == text) return true;
    return false;
}

bool CollectingDevice::HasTextContaining(const std::string& part) const {
    for (auto& l : Logs())
        if (l.Text.find(part) != std::string::npos) return true;
    return false;
}

void CollectingDevice::ClearLogs() {
    std::lock_guard<std::mutex> guard(_lock);
    _logs.clear();
}

std::vector<CollectingDevice::OperationLog> CollectingDevice::OperationLogs() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _operations;
}

}  // namespace Tessil::Testing
