#pragma once
// The drag controller of the island map and the other tall sub-pages of the
// home page: a state machine on the pointer (idle, pressed, vertical drag)
// that starts a drag after a few pixels of vertical travel, hands the
// release speed to the page, and lays a blocker over the map while the drag
// lasts. A frame under an open window, the finger tips, disabled input or no
// showing sub-page is skipped whole, so an interrupted drag resumes.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/levels/LevelScreenDragPageComponent.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"

namespace Varnik::Views {
class WindowManagerComponent;
class FingerTipsComponent;
}  // namespace Varnik::Views

namespace VarnikScripts::GuiComponent {

class LevelScreenDragComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(LevelScreenDragComponent, Tessil::LudraDez::DezBehaviour)
public:
    // DragHori is never entered.
    enum State : int32_t { State_Idle = 0, State_MouseDown = 1, State_DragHori = 2, State_DragVert = 3 };
    static constexpr int32_t SpeedSamples = 3;

    LevelScreenDragComponent() = default;
    // A copy takes the settings; its blocker and drag state start afresh.
    LevelScreenDragComponent(const LevelScreenDragComponent& other);
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    // ---- settings (the first, third, fifth and sixth are not used by the drag)
    int32_t StartDragHoriThreshold = 10;
    int32_t StartDragVertThreshold = 5;
    float PageWidth = 300;
    int32_t StartPage = 0;
    float PageMoveDuration = 0.5f;
    float PageSlideSpeedThreshold = 10;
    float VerticalSpeedMax = 10;
    // Clamped to [0, 0.99] at start.
    float VerticalSpeedReduce = 0.9f;
    std::vector<Platform::Handle<LevelScreenDragPageComponent>> Pages;
    // The blocker's template (detached, or a hidden object of the scene).
    std::shared_ptr<Platform::SceneObject> MainHideButton;
    Platform::Handle<Platform::SceneObject> AddHide;

    void Start() override;
    void Update() override;
    void OnCopied(const Platform::CopyMap& map) override;

    State CurrentState() const noexcept { return state; }
    int32_t HideLock() const noexcept { return _setHideLock; }
    int32_t PageIndex() const noexcept { return _pageIndex; }
    // The mean pointer movement over the ring.
    Platform::Vector3 AverageSpeed() const noexcept;

private:
    bool Gated() const;
    std::shared_ptr<LevelScreenDragPageComponent> CurrentPage() const;
    void Lock();
    void Unlock();

    int32_t _setHideLock = 0;
    Platform::Vector3 _initialObjectPos;
    Platform::Vector2 _mouseDownScreenPos;
    Platform::Vector3 _mouseDownSpacePos;
    Platform::Vector3 _mouseDownObjectPos;
    Platform::Vector3 _lastMouseSpacePos;
    Platform::Vector3 _mouseSpeed;
    std::array<Platform::Vector3, SpeedSamples> _speedAry{};
    int32_t _speedIndex = 0;
    State state = State_Idle;
    int32_t _pageIndex = 0;
    bool _pageTweening = false;
    std::weak_ptr<Varnik::Views::WindowManagerComponent> _windowManager;
    std::weak_ptr<Varnik::Views::FingerTipsComponent> _fingerTips;
};

}  // namespace VarnikScripts::GuiComponent
