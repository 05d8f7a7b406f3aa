#pragma once
// Test support for code that runs on the real services: a temporary home
// folder with the XDG variables cleared, and a device that keeps the log.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/environment/Device.h"
#include "framework/core/testing/CollectingDevice.h"

namespace Platform::Services::Testing {

// A fresh folder as HOME for the life of the scope, with XDG_CONFIG_HOME and
// XDG_DATA_HOME unset; the previous values come back and the folder is removed
// afterwards. The real home is never touched.
class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::string& Path() const noexcept { return _path; }
    // Sets or (with nothing) unsets a variable until the scope ends.
    void Set(const char* variable, std::optional<std::string> value);

private:
    std::string _path;
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

struct LoggedLine {
    Tessil::LogMessageType Type;
    std::string Text;
};

// Keeps every log entry; installed for the life of the scope.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::vector<LoggedLine> Lines() const;
    std::vector<std::string> Warnings() const;

private:
    std::shared_ptr<Tessil::Testing::CollectingDevice> _device;
};

// Mode bits of a path (lstat), or -1 when it is missing.
int ModeOf(const std::string& path);
std::string ReadWhole(const std::string& path);
void WriteWhole(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);

}  // namespace Platform::Services::Testing
