#include "game/board/FrameScheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "framework/core/base/Exceptions.h"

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
    e.Job = TakeJob(owner, std::move(fn));
    if (rule == CompletionRule::Tween) {
        lane.Tweens.push_back(std::move(e));
        std::push_heap(lane.Tweens.begin(), lane.Tweens.end(), Later);
    } else {
        lane.Updaters.push_back(std::move(e));
    }
}

uint32_t FrameScheduler::TakeJob(SchedulerOwner owner, std::function<void()> fn) {
    // Counted first: a count left too high by a failure below only costs a
    // kill its walk, one too low would lose the entry to it.
    if (owner) _owners.Add(owner);
    uint32_t slot;
    if (!_freeJobs.empty()) {
        slot = _freeJobs.back();
        _freeJobs.pop_back();
    } else {
        slot = static_cast<uint32_t>(_jobs.size());
        _jobs.emplace_back();
    }
    Job& j = _jobs[slot];
    ++j.Generation;
    j.Owner = owner;
    j.Call = std::move(fn);
    j.Done = false;
    return slot;
}

void FrameScheduler::ReleaseJob(uint32_t slot) {
    Job& j = _jobs[slot];
    ++j.Generation;  // a due call still naming it does nothing
    if (j.Owner) _owners.Remove(j.Owner);
    j.Owner = nullptr;
    j.Call = nullptr;
    j.Done = true;
    _freeJobs.push_back(slot);
}

void FrameScheduler::RunJob(uint32_t slot, uint32_t generation) {
    if (slot >= _jobs.size()) return;
    Job& j = _jobs[slot];
    if (j.Generation != generation || j.Done) return;
    j.Done = true;
    // Out of its slot before it runs: the call may schedule more.
    auto fn = std::move(j.Call);
    j.Call = nullptr;
    fn();
}

size_t FrameScheduler::OwnerSlots::Home(SchedulerOwner owner) const noexcept {
    // Addresses are aligned: the low bits say little, the multiply spreads the rest.
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(owner));
    return static_cast<size_t>(((bits >> 3) * 0x9E3779B97F4A7C15ull) >> 32) & (_cells.size() - 1);
}

size_t FrameScheduler::OwnerSlots::Find(SchedulerOwner owner) const noexcept {
    const size_t mask = _cells.size() - 1;
    size_t i = Home(owner);
    while (_cells[i].Owner && _cells[i].Owner != owner) i = (i + 1) & mask;
    return i;
}

void FrameScheduler::OwnerSlots::Grow() {
    std::vector<Cell> old(std::max<size_t>(64, _cells.size() * 2));
    old.swap(_cells);
    for (const Cell& c : old)
        if (c.Owner) _cells[Find(c.Owner)] = c;
}

void FrameScheduler::OwnerSlots::Add(SchedulerOwner owner) {
    if ((_used + 1) * 2 > _cells.size()) Grow();
    Cell& c = _cells[Find(owner)];
    if (!c.Owner) {
        c.Owner = owner;
        ++_used;
    }
    ++c.Slots;
}

void FrameScheduler::OwnerSlots::Remove(SchedulerOwner owner) noexcept {
    if (_cells.empty()) return;
    size_t i = Find(owner);
    if (_cells[i].Owner != owner || --_cells[i].Slots > 0) return;
    // Shift the cells after it back over the hole, so that every owner stays
    // reachable from its home without markers for removed ones.
    const size_t mask = _cells.size() - 1;
    for (size_t j = (i + 1) & mask; _cells[j].Owner; j = (j + 1) & mask) {
        const size_t home = Home(_cells[j].Owner);
        const bool staysPut = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (staysPut) continue;
        _cells[i] = _cells[j];
        i = j;
    }
    _cells[i] = Cell{};
    --_used;
}

uint32_t FrameScheduler::OwnerSlots::Count(SchedulerOwner owner) const noexcept {
    if (_cells.empty()) return 0;
    const Cell& c = _cells[Find(owner)];
    return c.Owner == owner ? c.Slots : 0;
}

int32_t FrameScheduler::Kill(SchedulerOwner owner, bool complete) {
    // Every entry a kill stops sits in a slot its owner holds.
    if (!owner || _owners.Count(owner) == 0) return 0;
    std::vector<uint32_t> fallen;
    for (uint32_t slot : _fallenDue)
        if (_jobs[slot].Owner == owner && !_jobs[slot].Done) fallen.push_back(slot);
    // In the order they were added, whichever list holds them.
    std::vector<std::pair<uint64_t, uint32_t>> waiting;
    auto take = [&](std::vector<Entry>& list) {
        const size_t before = list.size();
        std::erase_if(list, [&](Entry& e) {
            if (_jobs[e.Job].Owner != owner) return false;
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
    std::vector<std::function<void()>> calls;
    auto stop = [&](uint32_t slot) {
        Job& j = _jobs[slot];
        j.Done = true;
        if (complete) calls.push_back(std::move(j.Call));
        j.Call = nullptr;
    };
    for (uint32_t slot : fallen) stop(slot);
    // Waiting entries leave their slots now; fallen-due ones at the next Advance.
    for (auto& w : waiting) {
        stop(w.second);
        ReleaseJob(w.second);
    }
    const int32_t n = static_cast<int32_t>(fallen.size() + waiting.size());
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
    // Small enough to live inside the std::function: nothing allocated.
    d.Call = [this, slot = e.Job, generation = _jobs[e.Job].Generation] { RunJob(slot, generation); };
    due.push_back(std::move(d));
    _fallenDue.push_back(e.Job);
    return true;
}

void FrameScheduler::AdvanceLane(Lane& lane, float dt, std::vector<Due>& due) {
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    const double before = lane.Clock;
    lane.Clock += static_cast<double>(dt);
    // The heap's key is rounded once more than the exact test: look a little
    // past the clock and let the exact test decide.
    const double horizon = lane.Clock + std::max(1e-6, lane.Clock * 1e-12);
    // Most frames nothing on a clock can be up: its time moves and that is all.
    if (lane.Near.empty() && lane.Updaters.empty() && (lane.Tweens.empty() || lane.Tweens.front().ApproxDue > horizon))
        return;
    TakeDue(lane, dt, before, horizon, due);
}

void FrameScheduler::TakeDue(Lane& lane, float dt, double before, double horizon, std::vector<Due>& due) {
    std::erase_if(lane.Near, [&](Entry& e) { return TakeIfDue(lane, e, dt, before, due); });
    while (!lane.Tweens.empty() && lane.Tweens.front().ApproxDue <= horizon) {
        std::pop_heap(lane.Tweens.begin(), lane.Tweens.end(), Later);
        Entry e = std::move(lane.Tweens.back());
        lane.Tweens.pop_back();
        if (!TakeIfDue(lane, e, dt, before, due)) lane.Near.push_back(std::move(e));
    }
    std::erase_if(lane.Updaters, [&](Entry& e) { return TakeIfDue(lane, e, dt, before, due); });
}

void FrameScheduler::Advance(float dt, float unscaledDt, std::vector<Due>& due) {
    // The calls handed out last frame have run (or were dropped) by now.
    for (uint32_t slot : _fallenDue) ReleaseJob(slot);
    _fallenDue.clear();
    AdvanceLane(_lanes[0], dt, due);
    AdvanceLane(_lanes[1], unscaledDt, due);
}

namespace {
bool RunsBefore(const FrameScheduler::Due& a, const FrameScheduler::Due& b) noexcept {
    if (a.Moment != b.Moment) return a.Moment < b.Moment;
    return a.Sequence < b.Sequence;
}

// By due moment, then insertion, stably. A frame's few completions are
// sorted in place: a stable sort's buffer would cost an allocation a frame.
void SortDue(std::vector<FrameScheduler::Due>& due) {
    if (due.size() > 32) {
        std::stable_sort(due.begin(), due.end(), RunsBefore);
        return;
    }
    for (size_t i = 1; i < due.size(); ++i) {
        if (!RunsBefore(due[i], due[i - 1])) continue;
        FrameScheduler::Due d = std::move(due[i]);
        size_t j = i;
        for (; j > 0 && RunsBefore(d, due[j - 1]); --j) due[j] = std::move(due[j - 1]);
        due[j] = std::move(d);
    }
}
}  // namespace

void FrameScheduler::RunFrame(float dt, float unscaledDt) {
    // The list of earlier frames, taken so that a call running a frame of
    // its own finds it gone rather than in use.
    std::vector<Due> due;
    due.swap(_dueSpare);
    due.clear();
    Advance(dt, unscaledDt, due);
    if (!due.empty()) {
        SortDue(due);
        for (auto& d : due) RunGuarded(_onFailure, d.Call);
    }
    due.clear();
    if (due.capacity() > _dueSpare.capacity()) _dueSpare.swap(due);
}

}  // namespace Varnik::Game
