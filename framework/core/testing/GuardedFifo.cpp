#include "framework/core/testing/GuardedFifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace Tessil::Testing {

GuardedFifo::GuardedFifo(std::string path, std::chrono::milliseconds limit) : _path(std::move(path)) {
    if (::mkfifo(_path.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo " + _path + ": " + std::strerror(errno));
    _watchdog = std::thread([this, limit] { Watch(limit); });
}

GuardedFifo::~GuardedFifo() {
    {
        std::lock_guard<std::mutex> g(_lock);
        _stop = true;
    }
    _wake.notify_all();
    _watchdog.join();
    struct stat st {};
    if (::lstat(_path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) ::unlink(_path.c_str());
}

void GuardedFifo::Watch(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::unique_lock<std::mutex> g(_lock);
    // Past the limit, every tenth of a second: a reader may come late.
    while (!_wake.wait_until(g, std::max(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(100)),
                             [this] { return _stop; })) {
        // Opening the writing end without blocking succeeds only while a
        // reader holds the FIFO, which wakes it.
        // What the code under test put in the FIFO's place is left alone.
        struct stat st {};
        if (::lstat(_path.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) continue;
        const int fd = ::open(_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            _released = true;
            ::close(fd);
        }
    }
}

}  // namespace Tessil::Testing
