/*
 * Turns its owner with a single endless tween, which Play replaces and both Stop and destruction
 * kill.
 */
#include "gui/shell/HaloEffect.h"

#include "gui/shell/LayoutKinds.h"

namespace VarnikScripts::GuiComponent {

LayoutKindDef HaloEffect::LayoutKind() {
    using C = HaloEffect;
    return LayoutKindOf<C>("HaloEffect", {});
}

void HaloEffect::Play() {
    auto* owner = Owner();
    if (!owner) return;
    owner->SetActive(true);
    // A second Play keeps one turn going, not two.
    if (_rotation) _rotation->Kill();
    _rotation = GetEngine().Tweens().RotateBy(*owner, Platform::Vector3(0, 0, 1), 360.0f, SecondsPerTurn);
    // Linear easing keeps a steady 120 degrees a second, so the restart after each full turn does
    // not show.
    _rotation->SetEase(Platform::Ease::Linear).SetLoops(-1, Platform::LoopType::Restart);
}

void HaloEffect::Stop() {
    // The tween loops without end, so it has to be killed explicitly.
    if (_rotation) _rotation->Kill();
    _rotation = nullptr;
    if (auto* owner = Owner()) owner->SetActive(false);
}

void HaloEffect::OnDestroy() {
    if (_rotation) _rotation->Kill();
    _rotation = nullptr;
}

}  // namespace VarnikScripts::GuiComponent
