#pragma once
// A reduced tracker of presses on the island map: it measures the pointer
// like LevelScreenDragComponent but moves nothing; its one effect is that a
// press stops the running tweens of its object.
#include <array>
#include <cstdint>
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"

namespace Varnik::Views {
class WindowManagerComponent;
class FingerTipsComponent;
}  // namespace Varnik::Views

namespace VarnikScripts::GuiComponent {

class MainLevelScreenDragComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(MainLevelScreenDragComponent, Tessil::LudraDez::DezBehaviour)
public:
    enum State : int32_t { State_Idle = 0, State_MouseDown = 1, State_Horizontal = 2, State_Vertical = 3 };

    MainLevelScreenDragComponent() = default;
    // A copy takes the settings; the pointer tracking starts afresh.
    MainLevelScreenDragComponent(const MainLevelScreenDragComponent& other)
        : DezBehaviour(other), HresholdX(other.HresholdX), HresholdY(other.HresholdY) {}
    // Its layout fields (the settings below).
    static LayoutKindDef LayoutKind();

    // ---- settings (HresholdX is not used)
    int32_t HresholdX = 10;
    int32_t HresholdY = 5;

    void Start() override;
    void Update() override;

    State CurrentState() const noexcept { return _state; }

private:
    bool Gated() const;

    Platform::Vector2 _initialObjectPos;
    Platform::Vector2 _mouseDownPos;
    Platform::Vector2 _lastMouseSpacePos;
    State _state = State_Idle;
    Platform::Vector2 _mouseSpeed;
    std::array<Platform::Vector2, 3> _speedAry{};
    int32_t _speedIndex = 0;
    std::weak_ptr<Varnik::Views::WindowManagerComponent> _windowManager;
    std::weak_ptr<Varnik::Views::FingerTipsComponent> _fingerTips;
};

}  // namespace VarnikScripts::GuiComponent
