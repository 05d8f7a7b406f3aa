/*
 * Supplies the marker's layout definition: its name and an empty field list.
 */
#include "gui/shell/Projectile.h"

#include "gui/shell/LayoutKinds.h"

namespace VarnikScripts::GuiComponent {

LayoutKindDef Projectile::LayoutKind() {
    using C = Projectile;
    return LayoutKindOf<C>("Projectile", {});
}

}  // namespace VarnikScripts::GuiComponent
