/*
 * Prints log messages as single writes to the given stream and passes queued actions to the
 * attached main queue or, without one, to its own, which only Drain empties.
 */
#include "app/ConsoleDevice.h"

#include "framework/core/base/Clock.h"

namespace Varnik::App {

using namespace Tessil;

ConsoleDevice::ConsoleDevice(std::FILE* out) : _out(out), _start(Clock::UtcNow()) {}

float ConsoleDevice::Time() const { return static_cast<float>((Clock::UtcNow() - _start).TotalSeconds()); }

void ConsoleDevice::QueueAction(std::function<void()> action) {
    if (!action) return;
    // The pointer is loaded once, so the test and the call use the same queue even if UseMainQueue
    // runs in between.
    if (auto* main = _main.load()) main->QueueAction(std::move(action));
    else _queue.QueueAction(std::move(action));
}

void ConsoleDevice::Drain() { _queue.Update(); }

void ConsoleDevice::AddLog(LogMessageType type, const LogMessage& message) {
    const char* level = nullptr;
    switch (type) {
        case LogMessageType::Debug: level = "debug"; break;
        case LogMessageType::Info: level = "info"; break;
        case LogMessageType::Warning: level = "warning"; break;
        case LogMessageType::Error: level = "error"; break;
        default: return;  // other levels are not shown
    }
    // Formatted before the lock is taken, which then covers only the write and the flush.
    std::string text = message.ToString();
    std::lock_guard<std::mutex> g(_writeLock);
    std::fprintf(_out, "[%s] %s\n", level, text.c_str());
    std::fflush(_out);
}

}  // namespace Varnik::App
