#pragma once
// The layout kinds of the cats, their windows and the defence set-up dialog;
// the home screens' kinds add them.
#include "gui/shell/LayoutKinds.h"

namespace VarnikScripts::GuiComponent {

void RegisterCatLayoutKinds(LayoutKinds& kinds);

}  // namespace VarnikScripts::GuiComponent
