#include "game/board/FrameScheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"

namespace Varnik::Game {

FrameScheduler::FrameScheduler(std::function<uint64_t()> nextSequence) : _nextSequence(std::move(nextSequence)) {}

void FrameScheduler::After(float seconds, SchedulerOwner owner, std::function<void()> fn, CompletionRule rule) {
    if (!fn) throw Tessil::ArgumentNullException("fn");
    Entry e;
    e.Sequence = _nextSequence ? _nextSequence() : ++_ownSequence;
    e.Rule = rule;
    e.Duration = (seconds > 0 && std::isfinite(seconds)) ? seconds : 0.0f;
    e.ElapsedTween = 0;
    e.ElapsedUpdater = 0;
    e.Job = std::make_shared<Pending>();
    e.Job->Owner = owner;
    e.Job->Call = std::move(fn);
    _entries.push_back(std::move(e));
}

int32_t FrameScheduler::Kill(SchedulerOwner owner, bool complete) {
    if (!owner) return 0;
    std::vector<std::shared_ptr<Pending>> jobs;
    for (auto& j : _fallenDue)
        if (j->Owner == owner && !j->Done) jobs.push_back(j);
    std::erase_if(_entries, [&](Entry& e) {
        if (e.Job->Owner != owner) return false;
        jobs.push_back(e.Job);
        return true;
    });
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

void FrameScheduler::Advance(float dt, std::vector<Due>& due) {
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    // The calls handed out last frame have run (or were dropped) by now.
    _fallenDue.clear();
    // Entries added by the calls appended here are not in this pass.
    std::erase_if(_entries, [&](Entry& e) {
        bool done;
        double moment;
        if (e.Rule == CompletionRule::Tween) {
            const double before = e.ElapsedTween;
            e.ElapsedTween += static_cast<double>(dt);
            done = Tessil::IsTimeUp(e.ElapsedTween, static_cast<double>(e.Duration));
            moment = dt > 0 ? (static_cast<double>(e.Duration) - before) / dt : 0.0;
        } else {
            const float before = e.ElapsedUpdater;
            e.ElapsedUpdater += dt;
            done = IsUpdaterDone(e.ElapsedUpdater, e.Duration);
            moment = dt > 0 ? (static_cast<double>(e.Duration) - before) / dt : 0.0;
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
    });
}

void FrameScheduler::RunFrame(float dt) {
    _due.clear();
    Advance(dt, _due);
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
