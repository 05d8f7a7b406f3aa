#pragma once
// One page of the main UI's strip that can scroll vertically: the swiper
// moves it with the pointer or lets it glide with a decaying speed, and every
// placement keeps its local y between its first y and MaxY.
#include <functional>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"

namespace VarnikScripts::GuiComponent {

class ScreenDragPageComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(ScreenDragPageComponent, Tessil::LudraDez::DezBehaviour)
public:
    ScreenDragPageComponent() = default;
    // Kept: a copy takes the settings; it takes its first place when it wakes, and starts at rest.
    ScreenDragPageComponent(const ScreenDragPageComponent& other)
        : DezBehaviour(other), CanMove(other.CanMove), MaxY(other.MaxY) {}
    // Its layout fields, copied with it.
    static LayoutKindDef LayoutKind();

    // ---- settings
    bool CanMove = true;
    // The highest local y.
    float MaxY = 200;

    // The first position is taken on waking, so that the swiper can reset a
    // page before the page itself has started.
    void Awake() override;

    // Speed in units per frame, taken as it is; the factor is |speedReduce|.
    void SetSpeed(float speed, float speedReduce);
    float Speed() const noexcept { return _speed; }
    float SpeedFactor() const noexcept { return _speedFactor; }
    Platform::Vector3 FirstPosition() const noexcept { return _firstPosition; }

    // Records the pointer and the page's position at a vertical drag start.
    void PageMouseDown();
    // Follows the pointer vertically from the drag start, through the clamp.
    void PageMoveUpate();
    // One idle frame: moves by the speed through the clamp, then slows.
    void PageUpdate();
    // Back to the first position, at rest.
    void ResetPosition();
    // y raised to the first y, then lowered to MaxY (MaxY wins when it is the
    // lower); x and z unchanged.
    void SetPosition(float x, float y, float z);
    // After `delay` seconds animates the local y to `y` (no clamp); `callBack`
    // (may be empty) runs on arrival.
    void TweenToPosition(float y, float duration, float delay, std::function<void()> callBack);

private:
    // The pointer in the parent's space (the screen is the world without a
    // main camera, the world is the space without a parent).
    Platform::Vector3 PointerInSpace() const;

    Platform::Vector3 _firstPosition;
    Platform::Vector3 _downPointer;
    Platform::Vector3 _downPosition;
    float _speed = 0;
    float _speedFactor = 0;
};

}  // namespace VarnikScripts::GuiComponent
