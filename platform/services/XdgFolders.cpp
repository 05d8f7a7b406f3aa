#include "platform/services/XdgFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "platform/services/PrivateFiles.h"

namespace Platform::Services {

namespace {

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

std::string XdgFolders::Home() {
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home)) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        IsAbsolute(found->pw_dir))
        return found->pw_dir;
    throw Tessil::InvalidOperationException("No home folder: HOME is not an absolute path and the account has none.");
}

std::string XdgFolders::BaseFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (IsAbsolute(value)) return value;
    return JoinPath(Home(), fallback);
}

std::string XdgFolders::ConfigFolder() { return JoinPath(BaseFolder("XDG_CONFIG_HOME", ".config"), ProgramFolder); }

std::string XdgFolders::DataFolder() { return JoinPath(BaseFolder("XDG_DATA_HOME", ".local/share"), ProgramFolder); }

}  // namespace Platform::Services
