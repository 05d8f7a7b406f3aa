#pragma once
// A tall page dragged vertically by LevelScreenDragComponent: it follows the
// pointer while held, coasts with a per-frame speed that decays each frame,
// and keeps its local y inside a band that starts at its initial height.
#include <optional>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"

namespace VarnikScripts::GuiComponent {

// The pointer's screen position as a world point (the main camera, or the
// canvas that holds the object) moved into the local space of the object's
// parent; keepZ keeps the world point's z instead of dropping it. A
// degenerate camera or parent gives the origin.
Platform::Vector3 PointerInParentSpace(const Platform::SceneObject* object, bool keepZ = false);

class LevelScreenDragPageComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(LevelScreenDragPageComponent, Tessil::LudraDez::DezBehaviour)
public:
    // Below this magnitude a coast has stopped.
    static constexpr float RestSpeed = 0.001f;

    LevelScreenDragPageComponent() = default;
    // A copy takes the settings; the drag and coast state starts afresh.
    LevelScreenDragPageComponent(const LevelScreenDragPageComponent& other)
        : DezBehaviour(other), CanMove(other.CanMove), UpDirection(other.UpDirection), MaxY(other.MaxY),
          MinY(other.MinY) {}
    // Its layout fields (the settings below).
    static LayoutKindDef LayoutKind();

    // ---- settings
    bool CanMove = true;
    // Set: the band runs from MaxY (lower end) up to the initial height.
    // Clear: from the initial height up to MinY.
    bool UpDirection = true;
    float MaxY = 100;
    float MinY = 100;

    void Start() override;

    // y clamped to the band.
    void SetPosition(float x, float y, float z);
    // y raised to the initial y, then lowered to MaxY, whatever UpDirection
    // says; x and z are the initial ones.
    void SetYPosition(float y);
    float GetYPosition() const;
    // Speed in local units per frame; the factor is |speedReduce|.
    void SetSpeed(float speed, float speedReduce);
    void ResetPosition();
    void PageMouseDown();
    void PageMoveUpate();
    // One coasting step.
    void PageUpdate();
    void MarkInitial();

    float Speed() const noexcept { return _speed; }
    float SpeedReduce() const noexcept { return _speedReduce; }
    std::optional<Platform::Vector3> InitialPosition() const noexcept { return _initialObjectPos; }

private:
    std::optional<Platform::Vector3> _initialObjectPos;
    Platform::Vector3 _mouseDownSpacePos;
    Platform::Vector3 _mouseDownObjectPos;
    float _speed = 0;
    float _speedReduce = 0;
};

}  // namespace VarnikScripts::GuiComponent
