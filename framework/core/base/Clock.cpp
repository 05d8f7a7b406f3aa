/*
 * Gives the program its current time through one replaceable clock. Clock::UtcNow asks the
 * installed clock and falls back to the system one if none is set. The installed pointer is shared
 * by the process and guarded by a mutex, while ManualClock guards its own time with a second one.
 */
#include "framework/core/base/Clock.h"

#include <atomic>
#include <chrono>

namespace Tessil {

IClock::~IClock() = default;

DateTime SystemClock::UtcNow() const {
    using namespace std::chrono;
    const int64_t ticks = duration_cast<duration<int64_t, std::ratio<1, 10000000>>>(
                              system_clock::now().time_since_epoch())
                              .count();
    return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

DateTime ManualClock::UtcNow() const {
    std::lock_guard<std::mutex> g(_lock);
    // Set may store a time of another kind; the result is marked Utc regardless.
    return DateTime::SpecifyKind(_now, DateTimeKind::Utc);
}

void ManualClock::Set(DateTime now) {
    std::lock_guard<std::mutex> g(_lock);
    _now = now;
}

void ManualClock::Advance(TimeSpan by) {
    std::lock_guard<std::mutex> g(_lock);
    _now = _now + by;
}

namespace {

std::shared_ptr<IClock> SystemDefault() {
    static const std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
    return clock;
}

// Read from any thread; a mutex is simpler and as fast as needed here (libstdc++
// 12's atomic<shared_ptr> uses a lock too).
std::mutex& ClockLock() {
    static std::mutex m;
    return m;
}

// Callers must hold ClockLock while using the returned reference.
std::shared_ptr<IClock>& Installed() {
    static std::shared_ptr<IClock> clock;
    return clock;
}

}  // namespace

DateTime Clock::UtcNow() {
    std::shared_ptr<IClock> clock;
    {
        std::lock_guard<std::mutex> g(ClockLock());
        // The copy keeps the clock alive if SetForTests replaces it before the call below.
        clock = Installed();
    }
    if (!clock) clock = SystemDefault();
    return clock->UtcNow();
}

void Clock::SetForTests(std::shared_ptr<IClock> clock) {
    std::lock_guard<std::mutex> g(ClockLock());
    Installed() = std::move(clock);
}

void Clock::ResetForTests() { SetForTests(nullptr); }

}  // namespace Tessil
