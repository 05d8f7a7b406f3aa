#pragma once
// Test support for readers that must never wait on a FIFO: a FIFO in a
// test's folder with a watchdog. Should a reader wait on it after all, the
// watchdog opens its writing end once the limit has passed, so that the
// reader goes on (having read nothing) and the test fails instead of hanging.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace Tessil::Testing {

class GuardedFifo {
public:
    // Makes the FIFO at `path` (mode 0600); std::runtime_error when it cannot.
    explicit GuardedFifo(std::string path, std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Stops the watchdog and removes whatever is at the path if it is still the FIFO.
    ~GuardedFifo();
    GuardedFifo(const GuardedFifo&) = delete;
    GuardedFifo& operator=(const GuardedFifo&) = delete;

    const std::string& Path() const noexcept { return _path; }
    // Whether the watchdog had to release a waiting reader.
    bool Released() const noexcept { return _released.load(); }

private:
    void Watch(std::chrono::milliseconds limit);

    std::string _path;
    std::mutex _lock;
    std::condition_variable _wake;
    bool _stop = false;  // guarded by _lock
    std::atomic<bool> _released{false};
    std::thread _watchdog;
};

}  // namespace Tessil::Testing
