#pragma once
// A marker that projectile templates may carry; the flight code moves the
// object and ProjectileEffectScript ends it, so this does nothing by itself.
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/SceneObject.h"

namespace VarnikScripts::GuiComponent {

class Projectile final : public Platform::Component {
    TESSIL_CLASS(Projectile, Platform::Component)
    Projectile() = default;
    // Its layout kind, declared next to it (no fields).
    static LayoutKindDef LayoutKind();
};

}  // namespace VarnikScripts::GuiComponent
