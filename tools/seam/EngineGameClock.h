#pragma once
// The game's time and scheduler over the engine: GameTime reads the engine's
// frame and scaled time, and the scheduler's completions are handed to the
// engine's due-call phase, where they run with the tweens and delayed calls by
// due moment and then by the engine's one insertion order. Game-time entries
// ride on the engine's scaled delta, real-time ones on its unscaled delta.
// No second clock.
#include <string>

#include "game/board/FrameScheduler.h"
#include "game/board/contracts/GameTime.h"
#include "platform/engine/Engine.h"

namespace Varnik::Seam {

class EngineGameTime final : public Game::GameTime {
public:
    explicit EngineGameTime(Platform::Engine& engine) noexcept : _engine(engine) {}
    float Time() const noexcept override { return _engine.Time(); }
    float DeltaTime() const noexcept override { return _engine.DeltaTime(); }
    int64_t FrameCount() const noexcept override { return _engine.FrameCount(); }

private:
    Platform::Engine& _engine;
};

class EngineGameScheduler final : public Game::GameScheduler, private Platform::IFrameTimed {
public:
    explicit EngineGameScheduler(Platform::Engine& engine);
    ~EngineGameScheduler() override;
    EngineGameScheduler(const EngineGameScheduler&) = delete;
    EngineGameScheduler& operator=(const EngineGameScheduler&) = delete;

    void After(float seconds, Game::SchedulerOwner owner, std::function<void()> fn,
               Game::CompletionRule rule = Game::CompletionRule::Tween) override {
        _core.After(seconds, owner, std::move(fn), rule);
    }
    void AfterUnscaled(float seconds, Game::SchedulerOwner owner, std::function<void()> fn,
                       Game::CompletionRule rule = Game::CompletionRule::Tween) override {
        _core.AfterUnscaled(seconds, owner, std::move(fn), rule);
    }
    int32_t Kill(Game::SchedulerOwner owner, bool complete) override { return _core.Kill(owner, complete); }
    int32_t PendingCount() const noexcept override { return _core.PendingCount(); }

    // Hears a completion that threw (the engine would only log it); the
    // runner stops the game on it.
    void SetFailureHandler(std::function<void(const std::string&)> handler) { _onFailure = std::move(handler); }

private:
    void AdvanceFrame(Platform::Engine& engine, std::vector<Platform::DueCall>& due) override;

    Platform::Engine& _engine;
    Game::FrameScheduler _core;
    std::vector<Game::FrameScheduler::Due> _due;
    std::function<void(const std::string&)> _onFailure;
};

}  // namespace Varnik::Seam
