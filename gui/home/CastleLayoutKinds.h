#pragma once
// The layout kinds of the castle page, its ladder items and the castle
// level-up panel; the home screens' kinds add them.
#include "gui/shell/LayoutKinds.h"

namespace VarnikScripts::GuiComponent {

void RegisterCastleLayoutKinds(LayoutKinds& kinds);

}  // namespace VarnikScripts::GuiComponent
