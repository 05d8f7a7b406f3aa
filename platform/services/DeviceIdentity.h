#pragma once
// What the login server is told about the device: a unique identifier that
// stays the same across runs, the model and operating-system texts and the
// kind of device.
#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace Platform::Services {

enum class DeviceKind : int32_t { Desktop = 0, Handheld = 1 };

class IDeviceIdentity {
public:
    virtual ~IDeviceIdentity() = default;
    // Made on first use and kept from then on.
    virtual std::string DeviceUniqueIdentifier() = 0;
    virtual std::string DeviceModel() const = 0;
    virtual std::string OperatingSystem() const = 0;
    virtual DeviceKind Kind() const = 0;
};

// Identity of this Linux machine: a random UUID (version 4) kept in
// "<data>/device-id" (0600), model and operating system from uname(2).
class LinuxDeviceIdentity final : public IDeviceIdentity {
public:
    static constexpr const char* FileName = "device-id";

    // `dataFolder` is the persistent-data folder (created 0700 when missing).
    explicit LinuxDeviceIdentity(std::string dataFolder);

    // Reads the kept identifier, or makes and keeps a new one when there is
    // none or the file holds no identifier. IOException when a new one cannot
    // be kept: an identifier that changed on every run would make a new
    // account on every run.
    std::string DeviceUniqueIdentifier() override;
    // The machine's hardware name ("x86_64").
    std::string DeviceModel() const override { return _model; }
    // The kernel's name and release ("Linux 6.1.0-18-amd64").
    std::string OperatingSystem() const override { return _os; }
    DeviceKind Kind() const override { return DeviceKind::Desktop; }

    // A new random UUID text from getrandom(2).
    static std::string NewUuid();
    // 8-4-4-4-12 lower-case hexadecimal digits with version 4 and the RFC 4122 variant.
    static bool IsUuidV4(std::string_view text);

private:
    std::string _path;
    std::string _model;
    std::string _os;
    std::mutex _lock;  // guards _id
    std::string _id;
};

// Fixed values, for tests.
class FixedDeviceIdentity final : public IDeviceIdentity {
public:
    FixedDeviceIdentity(std::string id = "00000000-0000-4000-8000-000000000000", std::string model = "TestModel",
                        std::string os = "TestOS", DeviceKind kind = DeviceKind::Desktop)
        : _id(std::move(id)), _model(std::move(model)), _os(std::move(os)), _kind(kind) {}

    std::string DeviceUniqueIdentifier() override { return _id; }
    std::string DeviceModel() const override { return _model; }
    std::string OperatingSystem() const override { return _os; }
    DeviceKind Kind() const override { return _kind; }

private:
    std::string _id, _model, _os;
    DeviceKind _kind;
};

}  // namespace Platform::Services
