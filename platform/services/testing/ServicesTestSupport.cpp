#include "platform/services/testing/ServicesTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

#include "framework/core/environment/Environment.h"

namespace Platform::Services::Testing {

TemporaryHome::TemporaryHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnik-home-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    _path = pattern;
    Set("HOME", _path);
    Set("XDG_CONFIG_HOME", std::nullopt);
    Set("XDG_DATA_HOME", std::nullopt);
}

TemporaryHome::~TemporaryHome() {
    for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
        if (it->second)
            ::setenv(it->first.c_str(), it->second->c_str(), 1);
        else
            ::unsetenv(it->first.c_str());
    }
    std::error_code ignored;
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(_path, ignored);
}

void TemporaryHome::Set(const char* variable, std::optional<std::string> value) {
    const char* old = std::getenv(variable);
    _saved.emplace_back(variable, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
        ::setenv(variable, value->c_str(), 1);
    else
        ::unsetenv(variable);
}

LogRecorder::LogRecorder()
    : _device(std::make_shared<Tessil::Testing::CollectingDevice>(Tessil::Testing::CollectingDevice::Queueing::AtOnce,
                                                                  "ServicesTest")) {
    Tessil::Environment::ResetForTests();
    Tessil::Environment::InitializeDevice(_device);
}

LogRecorder::~LogRecorder() { Tessil::Environment::ResetForTests(); }

std::vector<LoggedLine> LogRecorder::Lines() const {
    std::vector<LoggedLine> lines;
    for (auto& l : _device->PlainLogs()) lines.push_back({l.Type, std::move(l.Text)});
    return lines;
}

std::vector<std::string> LogRecorder::Warnings() const { return _device->Warnings(); }

int ModeOf(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return -1;
    return static_cast<int>(st.st_mode & 07777);
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteWhole(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace Platform::Services::Testing
