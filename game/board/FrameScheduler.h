#pragma once
// The scheduling of the board's completions, free of any engine: each waiting
// entry adds every frame's time and falls due by its completion rule. Under the
// engine it is advanced in the engine's due-call phase (so its completions
// interleave with tweens and delayed calls by due moment, then by one shared
// insertion order); headless tests advance it themselves with RunFrame.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/board/contracts/GameTime.h"

namespace Varnik::Game {

// Where a frame's failure goes: the text of the exception a phase threw.
using FrameFailureHandler = std::function<void(const std::string&)>;

// The one failure rule of a frame: a phase that throws is handed to the
// handler and the frame goes on with its next phase; without a handler the
// exception leaves the frame.
template <class F>
void RunGuarded(const FrameFailureHandler& onFailure, F&& phase) {
    try {
        std::forward<F>(phase)();
    } catch (const std::exception& e) {
        if (!onFailure) throw;
        onFailure(e.what());
    } catch (...) {
        if (!onFailure) throw;
        onFailure("an unknown exception");
    }
}

class FrameScheduler final : public GameScheduler {
public:
    struct Due {
        double Moment = 0;  // where in the frame it fell due: 0 start, 1 end
        uint64_t Sequence = 0;
        std::function<void()> Call;
    };

    // `nextSequence` numbers entries in an insertion order shared with other
    // timed things (the engine's); without it the scheduler counts its own.
    explicit FrameScheduler(std::function<uint64_t()> nextSequence = {});

    void After(float seconds, SchedulerOwner owner, std::function<void()> fn,
               CompletionRule rule = CompletionRule::Tween) override;
    void AfterUnscaled(float seconds, SchedulerOwner owner, std::function<void()> fn,
                       CompletionRule rule = CompletionRule::Tween) override;
    int32_t Kill(SchedulerOwner owner, bool complete) override;
    int32_t PendingCount() const noexcept override { return _lanes[0].Count() + _lanes[1].Count(); }

    // Adds the frame's time to every waiting entry (`dt` to game-time ones,
    // `unscaledDt` to real-time ones) and appends the ones that fell due, in
    // no particular order; their calls do nothing once killed. Without an
    // unscaled delta the frame's real time equals its game time. The calls
    // handed out are run (or dropped) before the next Advance, while the
    // scheduler lives; one run later does nothing.
    void Advance(float dt, std::vector<Due>& due) { Advance(dt, dt, due); }
    void Advance(float dt, float unscaledDt, std::vector<Due>& due);
    // One frame's completions: advance, then run the due calls by moment
    // within the frame, then by insertion; one added while they run waits for
    // the next frame. A call that throws goes by the frame's failure rule
    // (RunGuarded) with the handler set here. A game session runs its
    // completions through this; tests without a session call it themselves.
    void RunFrame(float dt) { RunFrame(dt, dt); }
    void RunFrame(float dt, float unscaledDt);
    void SetFailureHandler(FrameFailureHandler handler) { _onFailure = std::move(handler); }
    const FrameFailureHandler& FailureHandler() const noexcept { return _onFailure; }

private:
    // The call and its killed mark, in a slot that the entry holds while it
    // waits and its due call names (with the slot's generation) once it has
    // fallen due, so that a kill between falling due and running still stops
    // (or completes) it. Slots are reused: a steady frame allocates nothing.
    struct Job {
        SchedulerOwner Owner = nullptr;
        std::function<void()> Call;
        uint32_t Generation = 0;
        bool Done = false;
    };
    struct Entry {
        uint64_t Sequence;
        CompletionRule Rule;
        float Duration;
        double Start;           // tween rule: the summed clock when it was added
        double ApproxDue;       // tween rule: Start + Duration, the heap's key
        float ElapsedUpdater;   // updater rule: its own float sum
        uint32_t Job;           // its slot
    };
    static bool Later(const Entry& a, const Entry& b) noexcept {
        return a.ApproxDue != b.ApproxDue ? a.ApproxDue > b.ApproxDue : a.Sequence > b.Sequence;
    }
    // One clock's waiting entries: game time, or real time.
    struct Lane {
        // Tween-rule entries share one clock: the frame deltas summed in
        // double, exactly as each entry would sum them (sums of float deltas
        // of at least 2^-14 s stay exact in double for more than nine hours),
        // so an entry's elapsed time is the clock less its start and waiting
        // entries cost nothing per frame. They wait in a heap by due time;
        // those the heap says are due but the exact test does not yet pass
        // wait in `Near`.
        double Clock = 0;
        std::vector<Entry> Tweens;
        std::vector<Entry> Near;
        // Updater-rule entries sum their own float time, so each is stepped.
        std::vector<Entry> Updaters;
        int32_t Count() const noexcept { return static_cast<int32_t>(Tweens.size() + Near.size() + Updaters.size()); }
    };
    void Add(Lane& lane, float seconds, SchedulerOwner owner, std::function<void()> fn, CompletionRule rule);
    void AdvanceLane(Lane& lane, float dt, std::vector<Due>& due);
    // The lane's entries that may be up by `horizon`, each taken by the exact test.
    void TakeDue(Lane& lane, float dt, double before, double horizon, std::vector<Due>& due);
    // Appends `e` to `due` when it is up by its rule; false otherwise.
    bool TakeIfDue(const Lane& lane, Entry& e, float dt, double before, std::vector<Due>& due);

    // The slots each owner holds (taken, not yet released), so that killing
    // an owner with nothing scheduled, as most pieces are when they go, is one
    // look-up rather than a walk of every list. Only ever looked up by owner:
    // its order never reaches the calls. Open addressing in one vector that
    // only grows, so a steady frame allocates nothing.
    class OwnerSlots {
    public:
        void Add(SchedulerOwner owner);
        void Remove(SchedulerOwner owner) noexcept;
        uint32_t Count(SchedulerOwner owner) const noexcept;

    private:
        struct Cell {
            SchedulerOwner Owner = nullptr;
            uint32_t Slots = 0;
        };
        size_t Home(SchedulerOwner owner) const noexcept;
        size_t Find(SchedulerOwner owner) const noexcept;  // its cell, or the empty one where it would go
        void Grow();
        std::vector<Cell> _cells;  // a power of two long, at most half full
        size_t _used = 0;
    };

    uint32_t TakeJob(SchedulerOwner owner, std::function<void()> fn);
    void ReleaseJob(uint32_t slot);
    void RunJob(uint32_t slot, uint32_t generation);

    std::function<uint64_t()> _nextSequence;
    uint64_t _ownSequence = 0;
    Lane _lanes[2];  // game time, real time
    std::vector<Job> _jobs;
    std::vector<uint32_t> _freeJobs;
    OwnerSlots _owners;
    std::vector<uint32_t> _fallenDue;  // slots handed out by the last Advance
    FrameFailureHandler _onFailure;
    // RunFrame's list, kept for the next frame.
    std::vector<Due> _dueSpare;
};

// Game time stepped by hand, for tests without an engine.
class ManualGameTime final : public GameTime {
public:
    void Advance(float dt) noexcept {
        _delta = dt;
        _time += static_cast<double>(dt);
        ++_frames;
    }
    float Time() const noexcept override { return static_cast<float>(_time); }
    float DeltaTime() const noexcept override { return _delta; }
    int64_t FrameCount() const noexcept override { return _frames; }

private:
    double _time = 0;
    float _delta = 0;
    int64_t _frames = 0;
};

}  // namespace Varnik::Game
