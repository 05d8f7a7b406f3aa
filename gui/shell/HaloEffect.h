#pragma once
// A halo around a picture that turns once every three seconds while shown;
// the character level-up window and the replay card switch it on and off.
#include <memory>

#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tweens.h"

namespace VarnikScripts::GuiComponent {

class HaloEffect final : public Platform::Component {
    TESSIL_CLASS(HaloEffect, Platform::Component)
public:
    static constexpr float SecondsPerTurn = 3.0f;

    HaloEffect() = default;
    // Kept: a copy does not share the original's running turn.
    HaloEffect(const HaloEffect& other) : Platform::Component(other) {}
    // Its layout kind, declared next to it (no fields).
    static LayoutKindDef LayoutKind();

    // Shows the object and starts the endless turn about Z.
    void Play();
    // Stops the turn and hides the object.
    void Stop();
    bool IsPlaying() const { return _rotation && _rotation->IsActive(); }

    void OnDestroy() override;

private:
    std::shared_ptr<Platform::RotateByTween> _rotation;
};

}  // namespace VarnikScripts::GuiComponent
