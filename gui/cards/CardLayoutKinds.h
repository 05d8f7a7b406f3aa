#pragma once
// The card screens' layout kinds: the card item, its use companion, the equip
// slot and the card page's pet groups. The program's start-up adds them to
// its kinds table with the other GUI libraries' (app/GuiTables.h); a test's
// own table adds them with this function. The chest window's card stays with
// gui/home.
#include "gui/shell/LayoutKinds.h"

namespace VarnikScripts::GuiComponent {

void RegisterCardLayoutKinds(LayoutKinds& kinds);

}  // namespace VarnikScripts::GuiComponent
