#pragma once
// The device as the game sees it through the engine: which platform it runs
// on, the debug log with its callback, and the quit request.
#include <cstdint>
#include <string>

#include "framework/core/base/EventArgs.h"

namespace Platform {

enum class RuntimePlatform : int32_t {
    LinuxPlayer = 0,
    WindowsPlayer = 1,
    OSXPlayer = 2,
    Android = 3,
    IPhonePlayer = 4,
};

enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class Application {
public:
    // Desktop until told otherwise (tests set a phone to exercise its rules).
    RuntimePlatform Platform() const noexcept { return _platform; }
    void SetPlatform(RuntimePlatform p) noexcept { _platform = p; }
    bool IsMobilePlatform() const noexcept {
        return _platform == RuntimePlatform::Android || _platform == RuntimePlatform::IPhonePlayer;
    }

    // The debug log: every entry goes to the handlers of LogMessageReceived
    // (message, stack trace, type) in order. A failing handler ends that
    // entry's round and is reported to the environment's log, never thrown.
    void Log(LogType type, const std::string& message, const std::string& stackTrace = std::string());
    Tessil::EventList<const std::string&, const std::string&, LogType> LogMessageReceived;

    // Asks the host to end the program after this frame.
    void Quit() noexcept { _quitRequested = true; }
    bool IsQuitRequested() const noexcept { return _quitRequested; }

private:
    RuntimePlatform _platform = RuntimePlatform::LinuxPlayer;
    bool _quitRequested = false;
};

}  // namespace Platform
