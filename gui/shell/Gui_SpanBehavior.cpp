/*
 * Declares a content block's width and height as layout fields; BeginY is not among them, being
 * computed during stacking.
 */
#include "gui/shell/Gui_SpanBehavior.h"

#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

LayoutKindDef Gui_SpanBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_SpanBehavior;
    return LayoutKindOf<C>("Gui_SpanBehavior", {Float<C>("width", &C::Width), Float<C>("height", &C::Height)});
}

}  // namespace VarnikScripts::GuiComponent
