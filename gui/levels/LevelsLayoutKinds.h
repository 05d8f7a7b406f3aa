#pragma once
// The level screens' layout kinds: the level select list (its page, card and
// the dragged page under it), the map dragging, the island map and the match
// windows. The program's start-up adds them to its kinds table with the
// other GUI libraries' (app/GuiTables.h); a test's own table adds them with
// this function.
#include "gui/shell/LayoutKinds.h"

namespace VarnikScripts::GuiComponent {

void RegisterLevelsLayoutKinds(LayoutKinds& kinds);

}  // namespace VarnikScripts::GuiComponent
