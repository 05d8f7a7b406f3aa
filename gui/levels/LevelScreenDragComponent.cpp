/*
 * Samples the pointer in each ungated frame and runs the press, drag and release cycle for one
 * page taken from Pages. Idle lets the page coast and waits for a press, MouseDown waits for
 * enough vertical travel, and DragVert moves the page until release, when the averaged pointer
 * speed goes to SetSpeed. The page positions and clamps itself; this class decides when its
 * methods run.
 */
#include "gui/levels/LevelScreenDragComponent.h"

#include <algorithm>
#include <cmath>

#include "gui/shell/LayoutFields.h"
#include "gui/windows/FingerTips.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector2;
using Platform::Vector3;
using Varnik::Client::Rexes;

using namespace LayoutFields;

LayoutKindDef LevelScreenDragComponent::LayoutKind() {
    using C = LevelScreenDragComponent;
    return LayoutKindOf<C>(
        "LevelScreenDragComponent",
        {Int<C>("startDragHoriThreshold", &C::StartDragHoriThreshold),
         Int<C>("startDragVertThreshold", &C::StartDragVertThreshold), Float<C>("pageWidth", &C::PageWidth),
         Int<C>("startPage", &C::StartPage), Float<C>("pageMoveDuration", &C::PageMoveDuration),
         Float<C>("pageSlideSpeedThreshold", &C::PageSlideSpeedThreshold),
         Float<C>("verticalSpeedMax", &C::VerticalSpeedMax), Float<C>("verticalSpeedReduce", &C::VerticalSpeedReduce),
         Refs<C>("pages", &C::Pages, {"LevelScreenDragPageComponent"}),
         ObjectRef<C>("mainHideButton", &C::MainHideButton)});
}

// A setting added to the class has to be listed here too, or copies fall back to its default.
LevelScreenDragComponent::LevelScreenDragComponent(const LevelScreenDragComponent& other)
    : DezBehaviour(other),
      StartDragHoriThreshold(other.StartDragHoriThreshold),
      StartDragVertThreshold(other.StartDragVertThreshold),
      PageWidth(other.PageWidth),
      StartPage(other.StartPage),
      PageMoveDuration(other.PageMoveDuration),
      PageSlideSpeedThreshold(other.PageSlideSpeedThreshold),
      VerticalSpeedMax(other.VerticalSpeedMax),
      VerticalSpeedReduce(other.VerticalSpeedReduce),
      Pages(other.Pages),
      MainHideButton(other.MainHideButton) {}

void LevelScreenDragComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void LevelScreenDragComponent::Start() {
    DezBehaviour::Start();
    state = State_Idle;
    if (Owner()) _initialObjectPos = Owner()->LocalPosition();
    // Seeds the last position so that the first Update measures a real movement instead of a jump
    // from the origin.
    _lastMouseSpacePos = PointerInParentSpace(Owner());
    _pageIndex = StartPage;
    // NaN, which the clamp would keep, coasts like no factor.
    VerticalSpeedReduce = std::isnan(VerticalSpeedReduce) ? 0.0f : std::clamp(VerticalSpeedReduce, 0.0f, 0.99f);
    _windowManager = Get<Varnik::Views::WindowManagerComponent>();
    _fingerTips = Get<Varnik::Views::FingerTipsComponent>();
}

// An absent window manager or finger tips component does not block, but both Rexes flags must be
// true.
bool LevelScreenDragComponent::Gated() const {
    if (auto windows = _windowManager.lock(); windows && windows->IsAnyWindowPopped()) return true;
    if (auto finger = _fingerTips.lock(); finger && finger->IsOpen()) return true;
    return !Rexes::GuiInputEnabled().Value() || !Rexes::SubPageShowing().Value();
}

// _pageIndex comes from StartPage alone; an index outside Pages gives null, and Update then starts
// no drag.
std::shared_ptr<LevelScreenDragPageComponent> LevelScreenDragComponent::CurrentPage() const {
    if (_pageIndex < 0 || _pageIndex >= static_cast<int32_t>(Pages.size())) return nullptr;
    return Pages[static_cast<size_t>(_pageIndex)].Lock();
}

// Steps of 2, 4 and 6 in y give 4. A pointer held still for the last three samples gives 0, so the
// page does not coast after release.
Vector3 LevelScreenDragComponent::AverageSpeed() const noexcept {
    Vector3 sum;
    for (const auto& s : _speedAry) sum = sum + s;
    return Vector3(sum.x / SpeedSamples, sum.y / SpeedSamples, sum.z / SpeedSamples);
}

void LevelScreenDragComponent::Update() {
    if (Gated()) return;
    const Vector3 pointer = PointerInParentSpace(Owner());
    _mouseSpeed = pointer - _lastMouseSpacePos;
    _lastMouseSpacePos = pointer;
    _speedAry[static_cast<size_t>(_speedIndex)] = _mouseSpeed;
    _speedIndex = (_speedIndex + 1) % SpeedSamples;

    const auto& input = GetEngine().GetInput();
    auto page = CurrentPage();
    const bool movable = page && page->CanMove;
    switch (state) {
        case State_Idle:
            // The blocker is removed here and not at release, so it still covers the map for the
            // rest of the release frame.
            Unlock();
            if (movable) page->PageUpdate();
            if (input.GetPointerDown()) {
                if (Owner()) GetEngine().Tweens().Kill(Owner());
                _mouseDownScreenPos = input.PointerPosition();
                state = State_MouseDown;
            }
            break;
        // PageUpdate does not run in this state, so a coasting page halts while pressed; its speed
        // is kept, and a tap without a drag lets it coast on.
        case State_MouseDown:
            if (!input.GetPointer()) {
                state = State_Idle;
                break;
            }
            // Travel is measured in screen pixels and must exceed the threshold: with 5, a press
            // at y 200 starts the drag at 206, not at 205.
            if (std::fabs(input.PointerPosition().y - _mouseDownScreenPos.y) >
                    static_cast<float>(StartDragVertThreshold) &&
                movable) {
                // The grab is recorded now rather than at the press, so the page does not jump by
                // the distance already travelled.
                page->PageMouseDown();
                _mouseDownSpacePos = PointerInParentSpace(Owner());
                _mouseDownObjectPos = Owner() ? Owner()->LocalPosition() : Vector3::Zero();
                state = State_DragVert;
                Lock();
            }
            break;
        case State_DragHori: break;
        case State_DragVert:
            if (movable) page->PageMoveUpate();
            if (!input.GetPointer()) {
                if (movable) {
                    // A negative limit from the editor bounds the speed as its size.
                    const float limit = std::fabs(VerticalSpeedMax);
                    // std::clamp needs a low bound no higher than the high one, hence the fabs
                    // above. With a limit of 10, an average of -14 is released as -10.
                    page->SetSpeed(std::clamp(AverageSpeed().y, -limit, limit), VerticalSpeedReduce);
                }
                state = State_Idle;
            }
            break;
    }
}

void LevelScreenDragComponent::Lock() {
    if (_setHideLock != 0) return;
    if (MainHideButton && Owner()) {
        if (auto blocker = GetEngine().Instantiate(*MainHideButton, Owner()->Parent(), true)) {
            // The template may be a hidden object of the scene; its copy shows.
            blocker->SetActive(true);
            if (auto rect = blocker->GetComponent<Platform::RectTransform>()) {
                rect->SetOffsetMin(Vector2(0, 0));
                rect->SetOffsetMax(Vector2(0, 0));
            }
            AddHide = blocker;
        }
    }
    // Set even when no blocker could be made, so a second Lock does nothing until Unlock has run.
    _setHideLock = 1;
}

void LevelScreenDragComponent::Unlock() {
    if (_setHideLock == 0) return;
    if (auto blocker = AddHide.Lock()) GetEngine().Destroy(blocker);
    AddHide = Platform::Handle<Platform::SceneObject>();
    _setHideLock = 0;
}

}  // namespace VarnikScripts::GuiComponent
