#pragma once
// Opens a web address in the user's browser.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Services {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Whether the address was handed on; a refused one is logged as a warning.
    virtual bool OpenURL(std::string_view url) = 0;
};

// What may be opened: an absolute http or https address with a host, as
// libcurl's URL parser reads it, of at most MaxUrlBytes and without control
// characters or spaces. `reason` says why not.
bool IsOpenableUrl(std::string_view url, std::string& reason);

// Starts "xdg-open" found on PATH with the address as its one argument (no
// shell sees it) and reaps the child on a thread of its own, so a browser that
// keeps the opener waiting never holds up the caller.
class XdgUrlOpener final : public IUrlOpener {
public:
    static constexpr std::size_t MaxUrlBytes = 2048;
    static constexpr const char* Program = "xdg-open";

    XdgUrlOpener();
    bool OpenURL(std::string_view url) override;

    // Children started so far, and those whose end was collected.
    std::size_t Started() const;
    std::size_t Reaped() const;
    // Waits until every child started so far was reaped, at most `timeout`.
    bool WaitForChildren(std::chrono::milliseconds timeout) const;

private:
    struct Children {
        mutable std::mutex Lock;
        std::condition_variable Changed;
        std::size_t Started = 0;
        std::size_t Reaped = 0;
    };
    // Shared with the reaper threads, which may outlive the opener.
    std::shared_ptr<Children> _children;
};

// Records what it was asked to open, for tests.
class RecordingUrlOpener final : public IUrlOpener {
public:
    // Applies the same checks as the real opener.
    bool OpenURL(std::string_view url) override;
    const std::vector<std::string>& Opened() const noexcept { return _opened; }

private:
    std::vector<std::string> _opened;
};

}  // namespace Platform::Services
