/*
 * Adds the home page view's layout kind to the table passed in.
 */
#include "gui/home/HomePageLayoutKinds.h"

#include "gui/home/Gui_PageHomeBehavior.h"

namespace VarnikScripts::GuiComponent {

void RegisterHomePageLayoutKinds(LayoutKinds& kinds) { kinds.Add(Gui_PageHomeBehavior::LayoutKind()); }

}  // namespace VarnikScripts::GuiComponent
