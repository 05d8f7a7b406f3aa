#pragma once
// What the script functions that press a control on the player's behalf
// share: they press only what a tap could reach now.
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Functions {

// Shown, in the active scene (a control left over from another scene, or
// kept across scenes, is not one the player could tap now) and interactable.
inline bool TappableNow(const Platform::Selectable& control) {
    const Platform::SceneObject* obj = control.Owner();
    if (!obj || !obj->ActiveInHierarchy()) return false;
    auto* engine = Platform::Engine::Current();
    if (engine && obj->SceneName() != engine->Scenes().ActiveSceneName()) return false;
    return control.IsInteractable();
}

}  // namespace Varnik::Functions
