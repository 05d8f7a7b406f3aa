#pragma once
// One resting place of the carousel drag: its x offset from the main object's
// starting x and its width. The vertical settings are kept for the scenes
// that set them; the carousel reads only TargetX and TargetWidth.
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Engine.h"

namespace VarnikScripts::GuiComponent {

class UIDragTargetComponent final : public Platform::Component {
    TESSIL_CLASS(UIDragTargetComponent, Platform::Component)
    UIDragTargetComponent() = default;
    // Its layout fields, copied with it.
    static LayoutKindDef LayoutKind();

    float TargetMaxY = 0;
    float TargetMinY = 0;
    float TargetOffsetY = 0;
    float TargetX = 0;
    float TargetWidth = 0;
    bool UpOrDown = false;
    bool CanLeftRight = false;
    bool CanUpDown = false;

    // How far TargetMaxY lies beyond the ±TargetOffsetY band, 0 inside it.
    float IsPageMaxY() const noexcept;
};

}  // namespace VarnikScripts::GuiComponent
