#pragma once
// The layout kinds of the stoves, the hotpot storage slots, their groups and
// the hotpot item; the home screens' kinds include them.
#include "gui/shell/LayoutKinds.h"

namespace VarnikScripts::GuiComponent {

void RegisterHotpotLayoutKinds(LayoutKinds& kinds);

}  // namespace VarnikScripts::GuiComponent
