/*
 * Describes the marker to the layout code by name, with an empty field list.
 */
#include "gui/shell/PEDestoryTimed.h"

#include "gui/shell/LayoutKinds.h"

namespace VarnikScripts::GuiComponent {

LayoutKindDef PEDestoryTimed::LayoutKind() {
    using C = PEDestoryTimed;
    return LayoutKindOf<C>("PEDestoryTimed", {});
}

}  // namespace VarnikScripts::GuiComponent
