#pragma once
// The engine glue of a game session: one component in the engine's update
// phase steps the session with the engine's frame deltas. The session runs
// the frame order itself (its due inputs, the rules, the views' frame, its
// completions); the views' own tweens ride on the engine as any look does.
#include <functional>

#include "game/board/GameSession.h"
#include "game/views/ViewsNamespace.h"
#include "platform/engine/SceneObject.h"

namespace Platform {
class Engine;
}

namespace Varnik::Views {

// The session's slot in the update phase.
inline constexpr int32_t SessionOrder = 0;

// Runs a function in its update slot.
class UpdateHook final : public Platform::Component {
    TESSIL_CLASS(UpdateHook, Platform::Component)
public:
    std::function<void()> OnUpdate;
    void Update() override {
        if (OnUpdate) OnUpdate();
    }
};

// One frame of `session` on the engine's frame: its scaled and real deltas.
void StepSession(Game::GameSession& session, const Platform::Engine& engine);

// Steps `Session` once per engine frame.
class SessionDriver final : public Platform::Component {
    TESSIL_CLASS(SessionDriver, Platform::Component)
public:
    Game::GameSession* Session = nullptr;
    void Update() override;
};

// Adds the driver of `session` under `root` in the session's slot.
SessionDriver& DriveSession(Platform::SceneObject& root, Game::GameSession& session);

}  // namespace Varnik::Views
