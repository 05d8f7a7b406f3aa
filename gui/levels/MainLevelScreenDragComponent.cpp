/*
 * Samples the pointer on each update that is not gated and steps a small press state from it.
 * Start takes the first pointer sample and looks up the window manager and the finger tips, which
 * Gated then asks whether input counts. Update measures first and only then steps the state, so
 * both use the same frame's pointer.
 */
#include "gui/levels/MainLevelScreenDragComponent.h"

#include <cmath>

#include "gui/levels/LevelScreenDragPageComponent.h"
#include "gui/shell/LayoutFields.h"
#include "gui/windows/FingerTips.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector2;
using Varnik::Client::Rexes;

namespace {

Vector2 Flat(Platform::Vector3 v) { return Vector2(v.x, v.y); }

}  // namespace

using namespace LayoutFields;

LayoutKindDef MainLevelScreenDragComponent::LayoutKind() {
    using C = MainLevelScreenDragComponent;
    return LayoutKindOf<C>("MainLevelScreenDragComponent",
                           {Int<C>("hresholdX", &C::HresholdX), Int<C>("hresholdY", &C::HresholdY)});
}

void MainLevelScreenDragComponent::Start() {
    DezBehaviour::Start();
    _state = State_Idle;
    // Without this first sample, the first update would measure its speed from the origin.
    _lastMouseSpacePos = Flat(PointerInParentSpace(Owner(), true));
    if (Owner()) _initialObjectPos = Flat(Owner()->LocalPosition());
    _windowManager = Get<Varnik::Views::WindowManagerComponent>();
    _fingerTips = Get<Varnik::Views::FingerTipsComponent>();
}

// True when the update must be ignored. A service that was not found or has gone does not gate;
// the two Rexes flags must both be true for input to count.
bool MainLevelScreenDragComponent::Gated() const {
    if (auto windows = _windowManager.lock(); windows && windows->IsAnyWindowPopped()) return true;
    if (auto finger = _fingerTips.lock(); finger && finger->IsOpen()) return true;
    return !Rexes::GuiInputEnabled().Value() || !Rexes::SubPageShowing().Value();
}

void MainLevelScreenDragComponent::Update() {
    // Leaving here keeps the state, the last sample and the speeds as they were.
    if (Gated()) return;
    const Vector2 pointer = Flat(PointerInParentSpace(Owner(), true));
    _mouseSpeed = pointer - _lastMouseSpacePos;
    _lastMouseSpacePos = pointer;
    _speedAry[static_cast<size_t>(_speedIndex)] = _mouseSpeed;
    // The index runs 0, 1, 2, 0, so a new speed overwrites the oldest of three.
    _speedIndex = (_speedIndex + 1) % static_cast<int32_t>(_speedAry.size());

    const auto& input = GetEngine().GetInput();
    switch (_state) {
        case State_Idle:
            if (input.GetPointerDown()) {
                if (Owner()) {
                    // The tweens are stopped before the position is read, so the stored press
                    // position is where the object comes to rest.
                    GetEngine().Tweens().Kill(Owner());
                    _mouseDownPos = Flat(Owner()->LocalPosition());
                }
                _state = State_MouseDown;
            }
            break;
        // The comparison is strict: with the default HresholdY of 5, a difference of 5 stays in
        // this state and 5.5 moves on to State_Vertical.
        case State_MouseDown:
            // The press test compares the pointer's screen y with the object's
            // local y at the press, as the map has always done.
            if (!input.GetPointerDown())
                _state = State_Idle;
            else if (std::fabs(input.PointerPosition().y - _mouseDownPos.y) > static_cast<float>(HresholdY))
                _state = State_Vertical;
            break;
        case State_Horizontal:
        case State_Vertical: break;
    }
}

}  // namespace VarnikScripts::GuiComponent
