#pragma once
// The layout kind of the home page view; the home screens' kinds add it.
#include "gui/shell/LayoutKinds.h"

namespace VarnikScripts::GuiComponent {

void RegisterHomePageLayoutKinds(LayoutKinds& kinds);

}  // namespace VarnikScripts::GuiComponent
