/*
 * Runs the rules' callbacks when a look's time is up. Each method works out a wait from
 * LookDurations or the caller's times and hands it to Later, which files it on the scheduler under
 * this object. That shared owner lets KillAll, and so the destructor, drop them together. With no
 * live scheduler nothing is filed and the callback does not run.
 */
#include "game/views/scene/RuleCompletions.h"

#include <algorithm>

#include "game/board/contracts/LookDurations.h"

namespace Varnik::Views {

namespace LD = Game::LookDurations;

RuleCompletions::~RuleCompletions() { KillAll(); }

void RuleCompletions::KillAll() {
    if (Game::GameScheduler* s = Scheduler()) s->Kill(this, false);
}

void RuleCompletions::Later(float seconds, std::function<void()> fn, Game::CompletionRule rule) {
    if (Game::GameScheduler* s = Scheduler()) s->After(seconds, this, _alive.Guard(std::move(fn)), rule);
}

void RuleCompletions::MoveDone(float delay, float duration, Game::Callback onComplete, const uint64_t& moves) {
    if (!onComplete) return;
    // Negative parts count as zero: delay -1 with duration 0.3 waits 0.3.
    const float wait = (delay > 0.0f ? delay : 0.0f) + (duration > 0.0f ? duration : 0.0f);
    // The count is held by reference and must outlive the wait. Filed at 4 and found at 5, the
    // callback is skipped.
    Later(wait, [&moves, at = moves, cb = std::move(onComplete)] {
        if (at == moves) cb();
    });
}

void RuleCompletions::PopDestroy(Infos::PopStyles style, std::function<void()> destroy) {
    Later(LD::PopStyleDuration(style), std::move(destroy));
}

void RuleCompletions::GravityDestroy(std::function<void()> destroy) {
    // The one wait filed under the Updater rule; the others take Later's default.
    Later(LD::GravityFall, std::move(destroy), Game::CompletionRule::Updater);
}

void RuleCompletions::ScaleInDestroy(float delay, std::function<void()> destroy) {
    Later((delay > 0 ? delay : 0.0f) + LD::ScaleInPop, std::move(destroy));
}

void RuleCompletions::ScaleBeforeCollect(Game::Callback callback) {
    Later(LD::ScaleBeforeCollect, [cb = std::move(callback)] {
        if (cb) cb();
    });
}

void RuleCompletions::RandomFan(Game::Callback callback) {
    Later(LD::RandomFan, [cb = std::move(callback)] {
        if (cb) cb();
    });
}

void RuleCompletions::StickDisabled(bool animate, Game::Callback callBack) {
    Later(animate ? LD::StickSlideOut : 0.0f, [cb = std::move(callBack)] {
        if (cb) cb();
    });
}

void RuleCompletions::StickSetUp(bool animate, Game::Callback aniOut, Game::Callback aniIn) {
    if (!animate) {
        Later(0.0f, [out = std::move(aniOut), in = std::move(aniIn)] {
            if (out) out();
            if (in) in();
        });
        return;
    }
    Later(LD::StickSwap, [out = std::move(aniOut)] {
        if (out) out();
    });
    // Timed from the call, not from the first callback, so either may be empty.
    Later(2 * LD::StickSwap, [in = std::move(aniIn)] {
        if (in) in();
    });
}

void RuleCompletions::CloseAreaIndicated(int32_t u, int32_t v, float delay, Game::CellCallback action) {
    Later(std::max(0.0f, delay) + LD::CloseAreaGrow, [u, v, action = std::move(action)] {
        if (action) action(Game::Int2(u, v));
    });
}

}  // namespace Varnik::Views
