#pragma once
// Sends the errors the client logs to the game server, one report per fixed
// step, as DebugClientError on channel 6.
//
// Report may be called from any thread (log callbacks come from everywhere);
// Update runs on the main thread each fixed step. A report is sent only while
// the data cache holds a game record and the game client is connected with
// channel 6 idle, so an error logged before the game login waits for it.
// The queue is bounded: over its capacity the oldest report goes, and the
// number dropped is logged once, as a warning (warnings are never reported).
// The error text and the stack trace pass the credential scrubber before they
// are queued. An error logged by the sending itself is not reported again.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "framework/core/base/String.h"
#include "framework/core/environment/LogMessage.h"

namespace Varnik::Protocol::Updaters {
class ProtocolSender;
}

namespace Varnik::Client {

class ClientErrorReporter {
public:
    static constexpr std::size_t DefaultCapacity = 64;
    static constexpr int32_t ReportChannel = 6;
    static constexpr std::string_view AppVersion = "0.869";
    static constexpr std::string_view Operator = "zu";

    // The sender once the game client exists, else null.
    using SenderSource = std::function<Protocol::Updaters::ProtocolSender*()>;
    // Whether the data cache holds a game record.
    using Condition = std::function<bool()>;
    // The stored "ResUrl" preference, read when a report is queued (on the
    // reporting thread): a report tells the address of its error's moment.
    using TextSource = std::function<Tessil::String()>;

    // ArgumentNullException for a missing function, ArgumentOutOfRangeException("capacity") for 0.
    ClientErrorReporter(SenderSource sender, Condition hasGameRecord, TextSource resUrl,
                        std::size_t capacity = DefaultCapacity);
    ClientErrorReporter(const ClientErrorReporter&) = delete;
    ClientErrorReporter& operator=(const ClientErrorReporter&) = delete;

    // Queues a report of an error message and its stack trace. Any thread.
    void Report(std::string_view text, std::string_view stackTrace);
    // A log entry: errors are reported, every other kind is not.
    void ReportLog(Tessil::LogMessageType type, std::string_view text, std::string_view stackTrace);
    // Main thread, each fixed step: sends at most the oldest report.
    void Update();

    std::size_t PendingCount() const;
    std::size_t Capacity() const noexcept { return _capacity; }
    // Reports dropped because the queue was full, over the reporter's life.
    uint64_t DroppedCount() const noexcept { return _droppedTotal.load(); }

private:
    struct Entry {
        std::string Error;
        std::string Detial;
        Tessil::String ResUrl;
    };

    const SenderSource _sender;
    const Condition _hasGameRecord;
    const TextSource _resUrl;
    const std::size_t _capacity;
    mutable std::mutex _lock;
    std::deque<Entry> _queue;       // guarded by _lock
    uint64_t _droppedUnlogged = 0;  // guarded by _lock
    std::atomic<uint64_t> _droppedTotal{0};
    // The thread inside Update's send, whose own error logs are not reported.
    std::atomic<std::thread::id> _sendingThread{};
};

}  // namespace Varnik::Client
