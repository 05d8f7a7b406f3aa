#include "platform/services/DeviceIdentity.h"

#include <cerrno>
#include <cstring>
#include <sys/random.h>
#include <sys/utsname.h>

#include "framework/core/base/IOException.h"
#include "framework/core/environment/Logs.h"
#include "platform/services/PrivateFiles.h"

namespace Platform::Services {

namespace {

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

LinuxDeviceIdentity::LinuxDeviceIdentity(std::string dataFolder) : _path(JoinPath(dataFolder, FileName)) {
    utsname names{};
    if (::uname(&names) == 0) {
        _model = names.machine;
        _os = std::string(names.sysname) + " " + names.release;
    } else {
        _model = "unknown";
        _os = "Linux";
    }
}

std::string LinuxDeviceIdentity::NewUuid() {
    std::array<unsigned char, 16> bytes{};
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::getrandom(bytes.data() + done, bytes.size() - done, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Tessil::IOException(std::string("Cannot draw random bytes: ") + std::strerror(errno));
        }
        done += static_cast<std::size_t>(n);
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

bool LinuxDeviceIdentity::IsUuidV4(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return false;
        } else if (!IsLowerHex(text[i])) {
            return false;
        }
    }
    return text[14] == '4' && (text[19] == '8' || text[19] == '9' || text[19] == 'a' || text[19] == 'b');
}

std::string LinuxDeviceIdentity::DeviceUniqueIdentifier() {
    std::lock_guard guard(_lock);
    if (!_id.empty()) return _id;
    ReadResult read = ReadFileCapped(_path, 256);
    if (read.Outcome == ReadOutcome::Read) {
        std::string_view text = read.Bytes;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
        if (IsUuidV4(text)) {
            _id = std::string(text);
            return _id;
        }
        Tessil::Logs::LogWarning("The device identifier file '" + _path + "' holds no identifier; a new one is made.");
    } else if (read.Outcome != ReadOutcome::Missing) {
        Tessil::Logs::LogWarning("The device identifier file '" + _path + "' cannot be read (" + read.Reason +
                                 "); a new identifier is made.");
    }
    std::string id = NewUuid();
    EnsurePrivateFolder(_path.substr(0, _path.find_last_of('/')));
    WriteFileAtomically(_path, id + "\n", 0600);
    _id = std::move(id);
    return _id;
}

}  // namespace Platform::Services
