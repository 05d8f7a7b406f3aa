#pragma once
// The platform device: the framework's one way to its platform (clock, logs,
// main-thread queue, configuration, services).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "framework/core/base/DateTime.h"
#include "framework/core/base/String.h"
#include "framework/core/environment/LogMessage.h"

namespace Tessil {

class Object;

class Device {
public:
    virtual ~Device();

    // Where this process runs; written into the Location of errors raised here.
    virtual std::string Location() const = 0;
    // Seconds of the platform clock.
    virtual float Time() const = 0;
    // Told of an object by code that reports it on purpose. Framework objects
    // do not report their own construction (no hidden call on every record).
    virtual void ObjectCreate(const Object*) {}
    // Hands the action to the main thread. Called from any thread. The default
    // device runs it at once on the calling thread; a platform device queues it
    // for the main thread's next step.
    virtual void QueueAction(std::function<void()> action) = 0;
    // Called from any thread; `type` may lie outside the enumeration and is passed on unchanged.
    virtual void AddLog(LogMessageType type, const LogMessage& message) = 0;
    virtual void AddNetworkLog(LogMessageType type, NetworkDirection direction, const String& sessionId,
                               const String& channelId, const LogMessage& message) = 0;
    // One audit entry.
    virtual void AddOperationLog(int32_t level, const String& category, const String& userId, const String& ip,
                                 const LogMessage& data, bool successful) = 0;
    // A configuration text, or absent.
    virtual String GetEnvironmentConfig(std::string_view key) = 0;
    // A platform service of the type, or null. What comes back must be an
    // object of exactly that type: Environment::GetService<T> relies on it.
    virtual std::shared_ptr<void> GetService(const std::type_info& type) = 0;
};

// Answers until a platform installs its own device: runs queued work at once,
// keeps its own clock and discards every log entry.
class DefaultDevice final : public Device {
public:
    // The one instance, created on first use; its clock starts then.
    static const std::shared_ptr<DefaultDevice>& Default();

    DefaultDevice();

    std::string Location() const override { return std::string(); }
    float Time() const override;
    void ObjectCreate(const Object*) override {}
    void QueueAction(std::function<void()> action) override;
    void AddLog(LogMessageType, const LogMessage&) override {}
    void AddNetworkLog(LogMessageType, NetworkDirection, const String&, const String&, const LogMessage&) override {}
    void AddOperationLog(int32_t, const String&, const String&, const String&, const LogMessage&, bool) override {}
    String GetEnvironmentConfig(std::string_view) override { return String(); }
    std::shared_ptr<void> GetService(const std::type_info&) override { return nullptr; }

private:
    DateTime _startTime;
};

}  // namespace Tessil
