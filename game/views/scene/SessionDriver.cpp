/*
 * Steps a game session from the engine's update phase, by a direct call or through a component.
 */
#include "game/views/scene/SessionDriver.h"

#include "platform/engine/Engine.h"

namespace Varnik::Views {

void StepSession(Game::GameSession& session, const Platform::Engine& engine) {
    session.Step(engine.DeltaTime(), engine.UnscaledDeltaTime());
}

void SessionDriver::Update() {
    if (Session) StepSession(*Session, GetEngine());
}

SessionDriver& DriveSession(Platform::SceneObject& root, Game::GameSession& session) {
    auto driver = root.AddComponent<SessionDriver>();
    driver->SetUpdateOrder(SessionOrder);
    // Borrowed, not owned: the session must stay alive while the driver still points to it.
    driver->Session = &session;
    return *driver;
}

}  // namespace Varnik::Views
