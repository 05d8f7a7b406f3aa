#pragma once
// A marker that effect templates may carry; it does nothing by itself (the
// player's life span and the projectile's timers destroy the copies).
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/SceneObject.h"

namespace VarnikScripts::GuiComponent {

class PEDestoryTimed final : public Platform::Component {
    TESSIL_CLASS(PEDestoryTimed, Platform::Component)
    PEDestoryTimed() = default;
    // Its layout kind, declared next to it (no fields).
    static LayoutKindDef LayoutKind();
};

}  // namespace VarnikScripts::GuiComponent
