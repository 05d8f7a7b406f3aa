#include "framework/net/testing/RecordingDevice.h"

#include "framework/core/environment/Environment.h"

namespace Tessil::Networking::Testing {

ScopedDevice::ScopedDevice() : _device(std::make_shared<RecordingDevice>()) {
    Environment::ResetForTests();
    Environment::InitializeDevice(_device);
}

ScopedDevice::~ScopedDevice() { Environment::ResetForTests(); }

}  // namespace Tessil::Networking::Testing
