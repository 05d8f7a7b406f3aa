#pragma once
// The one rule for "this timed thing has run its course", shared by the
// engine's tweens and delayed calls and by the board's headless scheduler, so
// a replay and the frame loop agree on the frame in which a timer ends.
namespace Tessil {

// True once `elapsed` covers `duration`. A duration of zero or less (or NaN)
// is done at once.
inline bool IsTimeUp(double elapsed, double duration) noexcept {
    if (!(duration > 0)) return true;
    return elapsed / duration >= 1.0;
}

}  // namespace Tessil
