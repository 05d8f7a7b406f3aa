#pragma once
// The completions that today's view interfaces still hand the scene views:
// the rules wait for a piece's move, a collect scale, a random fan, a stick
// slide or swap and a closing mark, and for a destroying pop to take its
// view away. The scene views run them here, on the game's scheduler, with
// the durations and the kill rules of the recording views, so a game plays
// the same whatever the scene shows. Nothing else in the scene completes
// anything for the rules; once the rules schedule these themselves, this
// file and its calls go.
#include <cstdint>
#include <functional>

#include "game/board/PieceArena.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/ViewTypes.h"
#include "game/views/ViewsNamespace.h"
#include "config/InfoEnums.h"

namespace Varnik::Views {

class RuleCompletions {
public:
    RuleCompletions() = default;
    explicit RuleCompletions(Game::GameScheduler* scheduler) noexcept : _scheduler(scheduler) {}
    ~RuleCompletions();
    RuleCompletions(const RuleCompletions&) = delete;
    RuleCompletions& operator=(const RuleCompletions&) = delete;

    // `schedulerAlive` watches the scheduler's owner: a view that outlives it
    // (its object goes after the board's) leaves it alone.
    void SetScheduler(Game::GameScheduler* scheduler, Game::LivenessToken::Watch schedulerAlive = {}) noexcept {
        _scheduler = scheduler;
        _schedulerAlive = schedulerAlive;
        _watched = true;
    }
    // Drops everything still waiting, without running it.
    void KillAll();

    // A piece view's move: `onComplete` after delay + duration, unless the
    // view's move count (`moves`, read when due) has changed since.
    void MoveDone(float delay, float duration, Game::Callback onComplete, const uint64_t& moves);
    // A destroying pop: the view goes when the animation of its kind ends.
    void PopDestroy(Infos::PopStyles style, std::function<void()> destroy);
    void GravityDestroy(std::function<void()> destroy);
    void ScaleInDestroy(float delay, std::function<void()> destroy);
    void ScaleBeforeCollect(Game::Callback callback);
    void RandomFan(Game::Callback callback);
    // The stick: taken away, or a new kind shown (see IStickView).
    void StickDisabled(bool animate, Game::Callback callBack);
    void StickSetUp(bool animate, Game::Callback aniOut, Game::Callback aniIn);
    // The closing mark of a cell, after its delay and its growth.
    void CloseAreaIndicated(int32_t u, int32_t v, float delay, Game::CellCallback action);

private:
    void Later(float seconds, std::function<void()> fn, Game::CompletionRule rule = Game::CompletionRule::Tween);

    Game::GameScheduler* Scheduler() const noexcept {
        return _scheduler && (!_watched || _schedulerAlive.IsAlive()) ? _scheduler : nullptr;
    }

    Game::GameScheduler* _scheduler = nullptr;
    Game::LivenessToken::Watch _schedulerAlive;
    bool _watched = false;
    Game::LivenessToken _alive;
};

}  // namespace Varnik::Views
