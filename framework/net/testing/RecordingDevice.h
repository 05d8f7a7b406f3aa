#pragma once
// Test support: the core's collecting device as the network tests use it,
// with its main-thread queue run when a test pumps it (socket threads queue
// their work as a platform's would), under the location the tests check.
#include <memory>

#include "framework/core/testing/CollectingDevice.h"

namespace Tessil::Networking::Testing {

using Tessil::Testing::RecordedLog;

class RecordingDevice final : public Tessil::Testing::CollectingDevice {
public:
    static constexpr const char* TestLocation = "NetTest";

    RecordingDevice() : CollectingDevice(Queueing::WhenPumped, TestLocation) {}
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
