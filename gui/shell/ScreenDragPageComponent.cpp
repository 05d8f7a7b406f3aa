/*
 * Moves one page vertically, either after the pointer or in a glide whose speed shrinks each
 * frame. PageMouseDown stores the pointer and the page's place, and PageMoveUpate measures from
 * them, so the press has to come first. Dragging and gliding both place the page through
 * SetPosition and its clamp, while ResetPosition and TweenToPosition write the position directly.
 */
#include "gui/shell/ScreenDragPageComponent.h"

#include <cmath>

#include "gui/shell/LayoutFields.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;

LayoutKindDef ScreenDragPageComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = ScreenDragPageComponent;
    return LayoutKindOf<C>("ScreenDragPageComponent", {Bool<C>("canMove", &C::CanMove), Float<C>("maxY", &C::MaxY)});
}

namespace {

// Below this magnitude a glide has stopped.
constexpr float RestSpeed = 0.001f;

}  // namespace

void ScreenDragPageComponent::Awake() {
    DezBehaviour::Awake();
    if (Owner()) _firstPosition = Owner()->LocalPosition();
}

void ScreenDragPageComponent::SetSpeed(float speed, float speedReduce) {
    _speed = speed;
    // The sign is dropped so that a negative reduction cannot turn the glide around each frame.
    _speedFactor = std::fabs(speedReduce);
}

Vector3 ScreenDragPageComponent::PointerInSpace() const {
    const auto screen = GetEngine().GetInput().PointerPosition();
    Vector3 world(screen);
    if (auto camera = Platform::Camera::Main(GetEngine())) world = camera->ScreenToWorldPoint(Vector3(screen));
    world.z = 0;
    auto* parent = Owner() ? Owner()->Parent() : nullptr;
    return parent ? parent->InverseTransformPoint(world) : world;
}

void ScreenDragPageComponent::PageMouseDown() {
    _downPointer = PointerInSpace();
    if (Owner()) _downPosition = Owner()->LocalPosition();
}

// Measuring from the press rather than from the last frame keeps page and finger aligned: pulled
// 50 units past MaxY, the page waits there until the pointer has come those 50 back.
void ScreenDragPageComponent::PageMoveUpate() {
    const Vector3 offset = PointerInSpace() - _downPointer;
    SetPosition(_downPosition.x, _downPosition.y + offset.y, _downPosition.z);
}

void ScreenDragPageComponent::PageUpdate() {
    if (_speed == 0 || !Owner()) return;
    const Vector3 at = Owner()->LocalPosition();
    SetPosition(at.x, at.y + _speed, at.z);
    // With speed 10 and factor 0.5 the frames move 10, 5, 2.5 and so on, and the 14th sets the
    // speed to 0.
    _speed *= _speedFactor;
    if (std::fabs(_speed) < RestSpeed) _speed = 0;
}

void ScreenDragPageComponent::ResetPosition() {
    if (Owner()) Owner()->SetLocalPosition(_firstPosition);
    _speed = 0;
}

void ScreenDragPageComponent::SetPosition(float x, float y, float z) {
    if (!Owner()) return;
    if (y < _firstPosition.y) y = _firstPosition.y;
    if (y > MaxY) y = MaxY;
    Owner()->SetLocalPosition(Vector3(x, y, z));
}

void ScreenDragPageComponent::TweenToPosition(float y, float duration, float delay, std::function<void()> callBack) {
    if (!Owner()) return;
    auto tween = GetEngine().Tweens().LocalMoveY(*Owner(), y, duration);
    tween->SetEase(Platform::Ease::InOutQuad).SetDelay(delay);
    if (callBack) tween->OnComplete(std::move(callBack));
}

}  // namespace VarnikScripts::GuiComponent
