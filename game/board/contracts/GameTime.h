#pragma once
// The rules' only face of time. Frame and game time come from one GameTime;
// everything that lasts as long as an animation (a pop, a flight, a slide)
// waits through GameScheduler, for the duration the view shows it in.
// Under the engine both ride on its frame step and delayed calls; headless
// tests may step a plain FrameScheduler themselves.
#include <cstdint>
#include <functional>

#include "framework/core/base/TimeRules.h"

namespace Varnik::Game {

class GameTime {
public:
    virtual ~GameTime() = default;
    // Game seconds since the game began (scaled time).
    virtual float Time() const noexcept = 0;
    // This frame's game seconds.
    virtual float DeltaTime() const noexcept = 0;
    // Frames run so far; the first frame is 1.
    virtual int64_t FrameCount() const noexcept = 0;
};

// Who a scheduled completion belongs to, for killing; any stable address.
using SchedulerOwner = const void*;

// How a waiting completion decides that its time is up: as a tween does, or as
// a per-frame effect updater does. Each rule is one shared function that the
// views use as well.
enum class CompletionRule : uint8_t {
    // Elapsed time summed in double from each frame's float delta; done when
    // Tessil::IsTimeUp(elapsed, duration).
    Tween,
    // Elapsed time summed in float; done when elapsed / duration >= 1.
    Updater,
};

// The effect updaters' test: elapsed and duration in float, a duration of
// zero or less (or NaN) done at once.
inline bool IsUpdaterDone(float elapsed, float duration) noexcept {
    if (!(duration > 0.0f)) return true;
    return elapsed / duration >= 1.0f;
}

class GameScheduler {
public:
    virtual ~GameScheduler() = default;
    // Calls `fn` once `seconds` of game time have passed, in the frame's
    // completion phase. Entries due in the same frame run by due time, then in
    // the order they were added; one added while completions run is due next
    // frame at the earliest, even for 0 seconds.
    virtual void After(float seconds, SchedulerOwner owner, std::function<void()> fn,
                       CompletionRule rule = CompletionRule::Tween) = 0;
    // As After, but `seconds` are real seconds: the time scale neither
    // stretches nor shrinks the wait. In a frame its completions run with the
    // game-time ones by due moment, then by insertion.
    virtual void AfterUnscaled(float seconds, SchedulerOwner owner, std::function<void()> fn,
                               CompletionRule rule = CompletionRule::Tween) = 0;
    // Drops every waiting entry of `owner`; with `complete` their callbacks run
    // now, in the order they were added. Returns how many were dropped.
    virtual int32_t Kill(SchedulerOwner owner, bool complete) = 0;
    virtual int32_t PendingCount() const noexcept = 0;
};

}  // namespace Varnik::Game
