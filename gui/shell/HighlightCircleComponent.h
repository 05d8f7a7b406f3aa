#pragma once
// A repeating highlight circle at a position of the board: while switched
// on, a circle from the board's highlight template is shown at (PosX, PosY,
// PosZ), and a new one is made one frame after the previous one has removed
// itself, at the position held then. Switching off leaves a circle on
// screen to finish by itself. The script functions find it in the mapper.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/SceneObject.h"

namespace VarnikScripts::GuiComponent {

class HighlightCircleComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(HighlightCircleComponent, Tessil::LudraDez::DezBehaviour)
public:
    static constexpr int32_t SortingOrder = 110;
    static constexpr float CircleScale = 80.0f;

    HighlightCircleComponent() = default;
    // Kept: a copy starts switched off, with no circle of its own.
    HighlightCircleComponent(const HighlightCircleComponent& other)
        : DezBehaviour(other), PosX(other.PosX), PosY(other.PosY), PosZ(other.PosZ) {}
    // Its layout fields, copied with it.
    static LayoutKindDef LayoutKind();

    // Local position of the circle; the script functions set it first.
    float PosX = 0, PosY = 0, PosZ = 0;

    void HighlightPos() { _highlightLock = true; }
    void CancelHighlightPos() { _highlightLock = false; }

    bool IsHighlighting() const noexcept { return _highlightLock; }
    // The circle shown, or none.
    std::shared_ptr<Platform::SceneObject> Circle() const;

    void Start() override;
    void Update() override;

private:
    void CreateCircle();

    bool _highlightLock = false;
    bool _repeatShowLock = false;
    Platform::Handle<Platform::SceneObject> _highlightObject;
};

}  // namespace VarnikScripts::GuiComponent
