#pragma once
// The installed device and the static fronts that forward to it. All of them
// may be called from any thread.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "framework/core/base/String.h"
#include "framework/core/environment/Device.h"
#include "framework/core/environment/MultiThreadSecurity.h"

namespace Tessil {

class Environment {
public:
    // Installs the platform device over the default one, once. The same device
    // again does nothing; a different one after a platform device raises
    // SecurityException and leaves the installed device in place.
    static void InitializeDevice(std::shared_ptr<Device> device);
    // The installed device (never null).
    static std::shared_ptr<Device> GetDevice();
    // The installed device without taking a reference; valid for the process.
    static Device* CurrentDevice() noexcept;

    static std::string Location();
    static String GetConfig(std::string_view key);
    static std::shared_ptr<void> GetService(const std::type_info& type);
    // The device's service of class T, or null.
    template <class T>
    static std::shared_ptr<T> GetService() {
        return std::static_pointer_cast<T>(GetService(typeid(T)));
    }

    // Puts the default device back. Tests only: a process never removes its device.
    static void ResetForTests();
};

}  // namespace Tessil
