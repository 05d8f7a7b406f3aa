#include "framework/core/environment/Environment.h"
#include "framework/core/environment/SecretText.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "framework/core/base/Clock.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/LocalTime.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/environment/QueuedAction.h"

namespace Tessil {

// ------------------------------------------------------------ LogMessage

LogMessage::LogMessage(const std::exception& error) : Text(error.what()) {
    // The exception_ptr of a reference is only known while it is being handled.
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& handled) {
            if (&handled == &error) Error = current;
        } catch (...) {
        }
    }
}

LogMessage::LogMessage(std::exception_ptr error) : Error(std::move(error)) {
    if (!Error) return;
    try {
        std::rethrow_exception(Error);
    } catch (const std::exception& e) {
        Text = e.what();
    } catch (...) {
        Text = "Unknown error.";
    }
}

// ------------------------------------------------------------ devices

Device::~Device() = default;

const std::shared_ptr<DefaultDevice>& DefaultDevice::Default() {
    static const std::shared_ptr<DefaultDevice> device = std::make_shared<DefaultDevice>();
    return device;
}

DefaultDevice::DefaultDevice() : _startTime(Clock::UtcNow()) {}

float DefaultDevice::Time() const { return static_cast<float>((Clock::UtcNow() - _startTime).TotalSeconds()); }

void DefaultDevice::QueueAction(std::function<void()> action) {
    if (!action) return;
    action();
}

// ------------------------------------------------------------ Environment

namespace {

std::atomic<std::shared_ptr<Device>>& InstalledDevice() {
    static std::atomic<std::shared_ptr<Device>> device{std::shared_ptr<Device>(DefaultDevice::Default())};
    return device;
}

// Every framework object reports its creation to the device, so that read must
// be cheap: a plain atomic pointer beside the owning slot. Installed devices
// are kept for the life of the process, so the pointer never dangles.
std::atomic<Device*>& CurrentDevicePointer() {
    static std::atomic<Device*> device{DefaultDevice::Default().get()};
    return device;
}

void Publish(const std::shared_ptr<Device>& device) {
    static std::mutex lock;
    static std::vector<std::shared_ptr<Device>> keptAlive;
    std::lock_guard<std::mutex> g(lock);
    keptAlive.push_back(device);
    CurrentDevicePointer().store(device.get(), std::memory_order_release);
}

}  // namespace

void Environment::InitializeDevice(std::shared_ptr<Device> device) {
    if (!device) throw ArgumentNullException("device");
    auto& slot = InstalledDevice();
    std::shared_ptr<Device> current = slot.load();
    if (current == device) return;
    const std::shared_ptr<Device> defaultDevice = DefaultDevice::Default();
    if (current == defaultDevice && slot.compare_exchange_strong(current, device)) {
        Publish(device);
        return;
    }
    if (current == device) return;  // another thread installed the same device meanwhile
    throw SecurityException("The platform device has already been initialized.");
}

std::shared_ptr<Device> Environment::GetDevice() { return InstalledDevice().load(); }

Device* Environment::CurrentDevice() noexcept { return CurrentDevicePointer().load(std::memory_order_acquire); }

std::string Environment::Location() { return GetDevice()->Location(); }

String Environment::GetConfig(std::string_view key) { return GetDevice()->GetEnvironmentConfig(key); }

std::shared_ptr<void> Environment::GetService(const std::type_info& type) { return GetDevice()->GetService(type); }

void Environment::ResetForTests() {
    InstalledDevice().store(DefaultDevice::Default());
    Publish(DefaultDevice::Default());
}

// ------------------------------------------------------------ fronts

void Logs::LogDebug(const LogMessage& message) { AddLog(LogMessageType::Debug, message); }
void Logs::LogInfo(const LogMessage& message) { AddLog(LogMessageType::Info, message); }
void Logs::LogWarning(const LogMessage& message) { AddLog(LogMessageType::Warning, message); }
void Logs::LogError(const LogMessage& message) { AddLog(LogMessageType::Error, message); }

// Every sent and received package is logged: the plain device pointer saves
// the reference count of GetDevice (installed devices are never released).
// Every entry is masked here, before any device sees it (SecretText).
void Logs::AddLog(LogMessageType type, const LogMessage& message) {
    Environment::CurrentDevice()->AddLog(type, SecretText::MaskMessage(message));
}

void Logs::AddNetworkLog(LogMessageType type, NetworkDirection direction, const String& sessionId,
                         const String& channelId, const LogMessage& message) {
    Environment::CurrentDevice()->AddNetworkLog(type, direction, sessionId, channelId, SecretText::MaskMessage(message));
}

float LocalTime::Time() { return Environment::GetDevice()->Time(); }

void QueuedAction::Do(std::function<void()> action) {
    if (!action) return;
    Environment::GetDevice()->QueueAction(std::move(action));
}

}  // namespace Tessil
