#pragma once
// The home screens' layout kinds: the chest opening window and its card.
// The program's start-up adds them to its kinds table with the other GUI
// libraries' (app/GuiTables.h); a test's own table adds them with this
// function.
#include "gui/shell/LayoutKinds.h"

namespace VarnikScripts::GuiComponent {

void RegisterHomeLayoutKinds(LayoutKinds& kinds);

}  // namespace VarnikScripts::GuiComponent
