#pragma once
// The main UI's strip of pages, on the container that holds them. A
// horizontal drag moves the whole strip and, on release, snaps to a page (a
// fast flick goes one page on); a vertical drag scrolls the current page,
// which then glides on. While either drag runs an input blocker lies over the
// pages. Nothing moves while a window, a pointing finger, a sub-page or the
// input switches hold the input; a gesture then waits in its state.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "framework/reactive/DezEvents.h"
#include "gui/shell/GuiFunctionTargets.h"
#include "gui/shell/IPageScroller.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ScreenDragPageComponent.h"
#include "gui/shell/ShellNamespace.h"

namespace Varnik::Views {
class WindowManagerComponent;
class FingerTipsComponent;
}  // namespace Varnik::Views

namespace VarnikScripts::GuiComponent {

class IScreenDragNaviBar;

class ScreenDragComponent final : public Tessil::LudraDez::DezBehaviour, public IPageScroller, public IPageSwiper {
    TESSIL_CLASS(ScreenDragComponent, Tessil::LudraDez::DezBehaviour)
public:
    enum State : int32_t { State_Idle = 0, State_MouseDown = 1, State_DragHori = 2, State_DragVert = 3 };
    static constexpr int32_t SpeedSamples = 3;
    // The bar's fixed width per page, whatever the pages' own width.
    static constexpr float BarPageWidth = 500;

    ScreenDragComponent() = default;
    // Kept: a copy takes the settings, not the blocker on show, the listeners or a drag in progress.
    ScreenDragComponent(const ScreenDragComponent& other);
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    // ---- settings
    int32_t StartDragHoriThreshold = 10;
    int32_t StartDragVertThreshold = 5;
    float PageWidth = 300;
    int32_t StartPage = 0;
    float PageMoveDuration = 0.5f;
    float PageSlideSpeedThreshold = 10;
    float VerticalSpeedMax = 10;
    float VerticalSpeedReduce = 0.9f;
    // In swipe order; an entry may be empty.
    std::vector<Platform::Handle<ScreenDragPageComponent>> Pages;
    // The blocker's template (detached, or a hidden object of the scene)
    // with a rectangle.
    std::shared_ptr<Platform::SceneObject> MainHideButton;
    Platform::Handle<Platform::SceneObject> AddHide;
    // A component implementing IScreenDragNaviBar (none: no bar follows).
    Platform::Handle<Platform::Component> Navi;
    // Raised when a page move has finished.
    Tessil::Dez::DezEventHandle<> PageChanged;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCopied(const Platform::CopyMap& map) override;

    int32_t PageIndex() const noexcept { return _pageIndex; }
    State CurrentState() const noexcept { return _state; }
    bool IsPageMoving() const noexcept { return _pageMoving; }
    int32_t BlockerCount() const noexcept { return _hideCount; }

    void MoveToPage(int32_t pageIndex);
    // The page nearest to a container x (halves to the even page), clamped
    // to the pages there are.
    int32_t GetPageByXSnap(float x) const;
    float GetPageX(int32_t pageIndex) const;
    float GetBarPosition(Platform::Vector3 mouseDownObjectPos, Platform::Vector3 offset, float barWidth) const;
    Platform::Vector3 GetAverageSpeed() const;
    void MovePageVertSpeed(float speed);
    void MovePageVertTo(float y, float duration, float delay, std::function<void()> callBack);
    void LockLevelMapMove();
    void UnlockLevelMapMove();

    // IPageScroller
    void MoveVertical(float position, float duration, float delay, std::function<void()> completed) override {
        MovePageVertTo(position, duration, delay, std::move(completed));
    }
    float VerticalSpeed() const override;
    // IPageSwiper
    void TweenPageVert(float speed) override { MovePageVertSpeed(speed); }

private:
    bool Gated() const;
    // The pointer in the parent's space; the screen is the world without a
    // main camera, the world is the space without a parent.
    Platform::Vector3 PointerInSpace() const;
    std::shared_ptr<ScreenDragPageComponent> CurrentPage() const;
    std::shared_ptr<IScreenDragNaviBar> NaviBar() const;
    int32_t PageCount() const noexcept { return static_cast<int32_t>(Pages.size()); }
    void ActivateAllPages();
    // Resets (when it can move) and deactivates every page but the current one.
    void SettleOtherPages();
    void IdleStep();
    void MouseDownStep();
    void DragHoriStep();
    void DragVertStep();

    Platform::Vector3 _firstPosition;
    Platform::Vector2 _pressScreen;
    Platform::Vector3 _mouseDownPos;
    Platform::Vector3 _mouseDownObjectPos;
    Platform::Vector3 _lastPointer;
    Platform::Vector3 _lastSpeed;
    std::array<Platform::Vector3, SpeedSamples> _speeds{};
    int32_t _speedIndex = 0;
    State _state = State_Idle;
    int32_t _pageIndex = 0;
    bool _pageMoving = false;
    std::weak_ptr<Varnik::Views::WindowManagerComponent> _windows;
    std::weak_ptr<Varnik::Views::FingerTipsComponent> _finger;
    int32_t _hideCount = 0;
};

}  // namespace VarnikScripts::GuiComponent
