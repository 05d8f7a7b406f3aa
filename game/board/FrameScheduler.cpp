#include "game/board/FrameScheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"

namespace Varnik::Game {

FrameScheduler::FrameScheduler(std::function<uint64_t()> nextSequence) : _nextSequence(std::move(nextSequence)) {}

void FrameScheduler::After(float seconds, SchedulerOwner owner, std::function<void()> fn, CompletionRule rule) {
    Add(_lanes[0], seconds, owner, std::move(fn), rule);
}

void FrameScheduler::AfterUnscaled(float seconds, SchedulerOwner owner, std::function<void()> fn,
                                   CompletionRule rule) {
    Add(_lanes[1], seconds, owner, std::move(fn), rule);
}

void FrameScheduler::Add(Lane& lane, float seconds, SchedulerOwner owner, std::function<void()> fn,
                         CompletionRule rule) {
    if (!fn) throw Tessil::ArgumentNullException("fn");
    Entry e;
    e.Sequence = _nextSequence ? _nextSequence() : ++_ownSequence;
    e.Rule = rule;
    e.Duration = (seconds > 0 && std::isfinite(seconds)) ? seconds : 0.0f;
    e.Start = lane.Clock;
    e.ApproxDue = lane.Clock + static_cast<double>(e.Duration);
    e.ElapsedUpdater = 0;
    e.Job = std::make_shared<Pending>();
    e.Job->Owner = owner;
    e.Job->Call = std::move(fn);
    if (rule == CompletionRule::Tween) {
        lane.Tweens.push_back(std::move(e));
        std::push_heap(lane.Tweens.begin(), lane.Tweens.end(), Later);
    } else {
        lane.Updaters.push_back(std::move(e));
    }
}

int32_t FrameScheduler::Kill(SchedulerOwner owner, bool complete) {
    if (!owner) return 0;
    std::vector<std::shared_ptr<Pending>> jobs;
    for (auto& j : _fallenDue)
        if (j->Owner == owner && !j->Done) jobs.push_back(j);
    // In the order they were added, whichever list holds them.
    std::vector<std::pair<uint64_t, std::shared_ptr<Pending>>> waiting;
    auto take = [&](std::vector<Entry>& list) {
        const size_t before = list.size();
        std::erase_if(list, [&](Entry& e) {
            if (e.Job->Owner != owner) return false;
            waiting.emplace_back(e.Sequence, e.Job);
            return true;
        });
        return list.size() != before;
    };
    for (Lane& lane : _lanes) {
        if (take(lane.Tweens)) std::make_heap(lane.Tweens.begin(), lane.Tweens.end(), Later);
        take(lane.Near);
        take(lane.Updaters);
    }
    std::sort(waiting.begin(), waiting.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& w : waiting) jobs.push_back(std::move(w.second));
    std::vector<std::function<void()>> calls;
    for (auto& j : jobs) {
        j->Done = true;
        if (complete) calls.push_back(std::move(j->Call));
        j->Call = nullptr;
    }
    const int32_t n = static_cast<int32_t>(jobs.size());
    // Completing may schedule more; those wait like any new entry.
    for (auto& c : calls) c();
    return n;
}

bool FrameScheduler::TakeIfDue(const Lane& lane, Entry& e, float dt, double before, std::vector<Due>& due) {
    bool done;
    double moment;
    if (e.Rule == CompletionRule::Tween) {
        const double elapsed = lane.Clock - e.Start;
        done = Tessil::IsTimeUp(elapsed, static_cast<double>(e.Duration));
        moment = dt > 0 ? (static_cast<double>(e.Duration) - (before - e.Start)) / dt : 0.0;
    } else {
        const float was = e.ElapsedUpdater;
        e.ElapsedUpdater += dt;
        done = IsUpdaterDone(e.ElapsedUpdater, e.Duration);
        moment = dt > 0 ? (static_cast<double>(e.Duration) - was) / dt : 0.0;
    }
    if (!done) return false;
    Due d;
    d.Moment = std::clamp(moment, 0.0, 1.0);
    d.Sequence = e.Sequence;
    d.Call = [job = e.Job] {
        if (job->Done) return;
        job->Done = true;
        auto fn = std::move(job->Call);
        job->Call = nullptr;
        fn();
    };
    due.push_back(std::move(d));
    _fallenDue.push_back(std::move(e.Job));
    return true;
}

void FrameScheduler::Advance(float dt, float unscaledDt, std::vector<Due>& due) {
    // The calls handed out last frame have run (or were dropped) by now.
    _fallenDue.clear();
    AdvanceLane(_lanes[0], dt, due);
    AdvanceLane(_lanes[1], unscaledDt, due);
}

void FrameScheduler::AdvanceLane(Lane& lane, float dt, std::vector<Due>& due) {
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    const double before = lane.Clock;
    lane.Clock += static_cast<double>(dt);
    std::erase_if(lane.Near, [&](Entry& e) { return TakeIfDue(lane, e, dt, before, due); });
    // The heap's key is rounded once more than the exact test: look a little
    // past the clock and let the exact test decide.
    const double horizon = lane.Clock + std::max(1e-6, lane.Clock * 1e-12);
    while (!lane.Tweens.empty() && lane.Tweens.front().ApproxDue <= horizon) {
        std::pop_heap(lane.Tweens.begin(), lane.Tweens.end(), Later);
        Entry e = std::move(lane.Tweens.back());
        lane.Tweens.pop_back();
        if (!TakeIfDue(lane, e, dt, before, due)) lane.Near.push_back(std::move(e));
    }
    std::erase_if(lane.Updaters, [&](Entry& e) { return TakeIfDue(lane, e, dt, before, due); });
}

void FrameScheduler::RunFrame(float dt, float unscaledDt) {
    _due.clear();
    Advance(dt, unscaledDt, _due);
    std::stable_sort(_due.begin(), _due.end(), [](const Due& a, const Due& b) {
        if (a.Moment != b.Moment) return a.Moment < b.Moment;
        return a.Sequence < b.Sequence;
    });
    auto due = std::move(_due);
    _due.clear();
    for (auto& d : due) {
        try {
            d.Call();
        } catch (const std::exception& e) {
            Tessil::Logs::LogError(Tessil::LogMessage(e));
        }
    }
}

}  // namespace Varnik::Game
