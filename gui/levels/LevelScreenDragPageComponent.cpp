/*
 * Moves a page's object in its parent's local space, by dragging and by coasting, both through the
 * clamp in SetPosition. PageMouseDown stores the pointer and page positions, PageMoveUpate derives
 * the new height from them, and SetSpeed sets what PageUpdate then spends frame by frame. The
 * initial position is one end of the band, so MarkInitial has to record it before the page first
 * moves.
 */
#include "gui/levels/LevelScreenDragPageComponent.h"

#include <algorithm>
#include <cmath>

#include "gui/shell/LayoutFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;

using namespace LayoutFields;

LayoutKindDef LevelScreenDragPageComponent::LayoutKind() {
    using C = LevelScreenDragPageComponent;
    return LayoutKindOf<C>("LevelScreenDragPageComponent",
                           {Bool<C>("canMove", &C::CanMove), Bool<C>("upDirection", &C::UpDirection),
                            Float<C>("maxY", &C::MaxY), Float<C>("minY", &C::MinY)});
}

Vector3 PointerInParentSpace(const Platform::SceneObject* object, bool keepZ) {
    if (!object) return Vector3::Zero();
    const auto screen = object->GetEngine().GetInput().PointerPosition();
    Vector3 world = Platform::Canvas::ScreenToWorldPoint(*object, screen);
    if (!keepZ) world.z = 0;
    auto* parent = object->Parent();
    const Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    // A NaN or infinite coordinate would otherwise spread into the stored positions and the page's
    // height.
    if (!std::isfinite(local.x) || !std::isfinite(local.y) || !std::isfinite(local.z)) return Vector3::Zero();
    return local;
}

void LevelScreenDragPageComponent::Start() {
    DezBehaviour::Start();
    MarkInitial();
}

// Only the first call with an owner records, so a setter called before Start cannot make a moved
// position the initial one.
void LevelScreenDragPageComponent::MarkInitial() {
    if (!_initialObjectPos && Owner()) _initialObjectPos = Owner()->LocalPosition();
}

void LevelScreenDragPageComponent::SetPosition(float x, float y, float z) {
    MarkInitial();
    if (!Owner()) return;
    const float initial = _initialObjectPos->y;
    // A far end on the wrong side of the initial height leaves only it.
    if (UpDirection) {
        // With an initial height of 300 and MaxY 100, a y of 350 becomes 300 and 50 becomes 100.
        y = std::max(y, MaxY);
        y = std::min(y, initial);
    } else {
        y = std::min(y, MinY);
        y = std::max(y, initial);
    }
    Owner()->SetLocalPosition(Vector3(x, y, z));
}

void LevelScreenDragPageComponent::SetYPosition(float y) {
    MarkInitial();
    if (!Owner()) return;
    y = std::max(y, _initialObjectPos->y);
    y = std::min(y, MaxY);
    Owner()->SetLocalPosition(Vector3(_initialObjectPos->x, y, _initialObjectPos->z));
}

float LevelScreenDragPageComponent::GetYPosition() const { return Owner() ? Owner()->LocalPosition().y : 0.0f; }

void LevelScreenDragPageComponent::SetSpeed(float speed, float speedReduce) {
    _speed = speed;
    // A negative factor would flip the direction at each step.
    _speedReduce = std::fabs(speedReduce);
}

void LevelScreenDragPageComponent::ResetPosition() {
    MarkInitial();
    if (Owner()) Owner()->SetLocalPosition(*_initialObjectPos);
    _speed = 0;
}

void LevelScreenDragPageComponent::PageMouseDown() {
    _mouseDownSpacePos = PointerInParentSpace(Owner());
    if (Owner()) _mouseDownObjectPos = Owner()->LocalPosition();
}

// The height is counted from the grab, not from the last frame: a page grabbed at 200 with the
// pointer at 40 stands at 225 once the pointer reaches 65.
void LevelScreenDragPageComponent::PageMoveUpate() {
    const Vector3 pointer = PointerInParentSpace(Owner());
    SetPosition(_mouseDownObjectPos.x, _mouseDownObjectPos.y + (pointer.y - _mouseDownSpacePos.y),
                _mouseDownObjectPos.z);
}

// From speed 10 with factor 0.9 the page coasts about 100 units and rests after 88 steps, unless
// the band stops it earlier.
void LevelScreenDragPageComponent::PageUpdate() {
    if (_speed == 0 || !Owner()) return;
    const Vector3 at = Owner()->LocalPosition();
    SetPosition(at.x, at.y + _speed, at.z);
    _speed = _speed * _speedReduce;
    // NaN from a bad factor would coast forever.
    if (!(std::fabs(_speed) >= RestSpeed)) _speed = 0;
}

}  // namespace VarnikScripts::GuiComponent
