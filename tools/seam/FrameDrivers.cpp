/*
 * Steps a game session from the engine's update. DriveSession attaches the driver, which keeps
 * only a pointer, so the session must outlive it or be unset.
 */
#include "tools/seam/FrameDrivers.h"

#include "platform/engine/Engine.h"

namespace Varnik::Seam {

void SessionDriver::Update() {
    if (!Session) return;
    const Platform::Engine& engine = GetEngine();
    Session->Step(engine.DeltaTime(), engine.UnscaledDeltaTime());
}

SessionDriver& DriveSession(Platform::SceneObject& root, Game::GameSession& session) {
    auto driver = root.AddComponent<SessionDriver>();
    driver->SetUpdateOrder(SessionOrder);
    driver->Session = &session;
    return *driver;
}

}  // namespace Varnik::Seam
