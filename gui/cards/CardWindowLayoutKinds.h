#pragma once
// The card windows' layout kinds: the addition box, the card info window,
// the level-up window and its two parts, the strengthening window with its
// effect and the stick upgrade, and the character ability dialogs. The card
// library's kinds registration adds them.
#include "gui/shell/LayoutKinds.h"

namespace VarnikScripts::GuiComponent {

void RegisterCardWindowLayoutKinds(LayoutKinds& kinds);

}  // namespace VarnikScripts::GuiComponent
