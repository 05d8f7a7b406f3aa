#pragma once
// The one source of "now". Everything that reads the current time goes through
// Clock, so tests install a ManualClock and never sleep.
#include <memory>
#include <mutex>

#include "framework/core/base/DateTime.h"

namespace Tessil {

class IClock {
public:
    virtual ~IClock();
    virtual DateTime UtcNow() const = 0;
};

// The machine's real-time clock.
class SystemClock final : public IClock {
public:
    DateTime UtcNow() const override;
};

// A clock that moves only when told to. Safe to read and move from any thread.
class ManualClock final : public IClock {
public:
    explicit ManualClock(DateTime start = DateTime(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)) : _now(start) {}
    DateTime UtcNow() const override;
    void Set(DateTime now);
    void Advance(TimeSpan by);

private:
    mutable std::mutex _lock;
    DateTime _now;
};

class Clock {
public:
    // The installed clock's time, as a UTC date-time.
    static DateTime UtcNow();
    static void SetForTests(std::shared_ptr<IClock> clock);
    static void ResetForTests();
};

}  // namespace Tessil
