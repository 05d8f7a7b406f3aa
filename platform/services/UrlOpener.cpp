#include "platform/services/UrlOpener.h"

#include <cerrno>
#include <cstring>
#include <curl/curl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>

#include "framework/core/environment/Logs.h"

extern char** environ;

namespace Platform::Services {

namespace {

struct UrlHandle {
    CURLU* Handle = curl_url();
    ~UrlHandle() { curl_url_cleanup(Handle); }
};

struct CurlText {
    char* Text = nullptr;
    ~CurlText() { curl_free(Text); }
};

bool LowerEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

bool Refuse(std::string_view url, const std::string& reason) {
    // Only the length is logged: the address may carry a token.
    Tessil::Logs::LogWarning("Refused to open an address of " + std::to_string(url.size()) + " bytes: " + reason + ".");
    return false;
}

}  // namespace

bool IsOpenableUrl(std::string_view url, std::string& reason) {
    if (url.empty()) {
        reason = "it is empty";
        return false;
    }
    if (url.size() > XdgUrlOpener::MaxUrlBytes) {
        reason = "it is longer than " + std::to_string(XdgUrlOpener::MaxUrlBytes) + " bytes";
        return false;
    }
    for (char c : url) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7F) {
            reason = "it holds a control character or a space";
            return false;
        }
    }
    UrlHandle url_;
    if (!url_.Handle) {
        reason = "the URL parser is out of memory";
        return false;
    }
    const std::string text(url);
    // No scheme is guessed or defaulted: only an absolute address passes.
    if (curl_url_set(url_.Handle, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        reason = "it is no absolute URL";
        return false;
    }
    CurlText scheme;
    if (curl_url_get(url_.Handle, CURLUPART_SCHEME, &scheme.Text, 0) != CURLUE_OK || !scheme.Text ||
        !(LowerEquals(scheme.Text, "http") || LowerEquals(scheme.Text, "https"))) {
        reason = "only http and https addresses are opened";
        return false;
    }
    CurlText host;
    if (curl_url_get(url_.Handle, CURLUPART_HOST, &host.Text, 0) != CURLUE_OK || !host.Text || !*host.Text) {
        reason = "it names no host";
        return false;
    }
    return true;
}

XdgUrlOpener::XdgUrlOpener() : _children(std::make_shared<Children>()) {}

bool XdgUrlOpener::OpenURL(std::string_view url) {
    std::string reason;
    if (!IsOpenableUrl(url, reason)) return Refuse(url, reason);

    std::string program(Program);
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    // The child gets no descriptor of ours beyond the standard three (no
    // socket of a server connection, no open file) and reads nothing.
    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0) {
        Tessil::Logs::LogWarning(std::string("Cannot start ") + Program + ": out of memory.");
        return false;
    }
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, Program, &actions, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Tessil::Logs::LogWarning(std::string("Cannot start ") + Program + ": " + std::strerror(error) + ".");
        return false;
    }
    {
        std::lock_guard guard(_children->Lock);
        ++_children->Started;
    }
    try {
        std::thread([pid, children = _children] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            std::lock_guard guard(children->Lock);
            ++children->Reaped;
            children->Changed.notify_all();
        }).detach();
    } catch (const std::system_error& e) {
        // The opener was started; only its exit status goes uncollected.
        Tessil::Logs::LogWarning(std::string("Cannot wait for ") + Program + ": " + e.what() + ".");
    }
    return true;
}

std::size_t XdgUrlOpener::Started() const {
    std::lock_guard guard(_children->Lock);
    return _children->Started;
}

std::size_t XdgUrlOpener::Reaped() const {
    std::lock_guard guard(_children->Lock);
    return _children->Reaped;
}

bool XdgUrlOpener::WaitForChildren(std::chrono::milliseconds timeout) const {
    std::unique_lock guard(_children->Lock);
    return _children->Changed.wait_for(guard, timeout, [&] { return _children->Reaped == _children->Started; });
}

bool RecordingUrlOpener::OpenURL(std::string_view url) {
    std::string reason;
    if (!IsOpenableUrl(url, reason)) return Refuse(url, reason);
    _opened.emplace_back(url);
    return true;
}

}  // namespace Platform::Services
