#pragma once
// The desktop program's platform device: logs go to standard error with their
// level, queued actions run on the main thread when the queue is drained, or,
// while the program runs an engine, at the engine's next fixed step (as under
// the application host).
#include <atomic>
#include <cstdio>
#include <mutex>

#include "framework/core/environment/Device.h"
#include "framework/core/helpers/ActionQueue.h"

namespace Varnik::App {

class ConsoleDevice final : public Tessil::Device {
public:
    explicit ConsoleDevice(std::FILE* out = stderr);

    std::string Location() const override { return "VarnikClient"; }
    float Time() const override;
    void ObjectCreate(const Tessil::Object*) override {}
    void QueueAction(std::function<void()> action) override;
    void AddLog(Tessil::LogMessageType type, const Tessil::LogMessage& message) override;
    void AddNetworkLog(Tessil::LogMessageType, Tessil::NetworkDirection, const Tessil::String&, const Tessil::String&,
                       const Tessil::LogMessage&) override {}
    void AddOperationLog(int32_t, const Tessil::String&, const Tessil::String&, const Tessil::String&,
                         const Tessil::LogMessage&, bool) override {}
    Tessil::String GetEnvironmentConfig(std::string_view) override { return Tessil::String(); }
    std::shared_ptr<void> GetService(const std::type_info&) override { return nullptr; }

    // Runs what other threads queued; called on the main thread.
    void Drain();
    // From now on queued actions go to `main` (the engine's main-thread
    // queue, drained at each fixed step); none: to this device's own queue.
    // What was queued before stays where it was.
    void UseMainQueue(Tessil::Collections::ActionQueue* main) noexcept { _main.store(main); }

private:
    std::FILE* _out;
    std::mutex _writeLock;
    Tessil::DateTime _start;
    Tessil::Collections::ActionQueue _queue;
    std::atomic<Tessil::Collections::ActionQueue*> _main{nullptr};
};

}  // namespace Varnik::App
