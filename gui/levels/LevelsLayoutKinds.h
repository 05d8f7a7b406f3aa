#pragma once
// The level screens' layout kinds: the level select list (its page, card and
// the dragged page under it) and the map dragging. Every program that links
// the library has them in the global kinds table (the library's link options
// keep the object that hands this function to LayoutKinds::AddRegistration);
// a test's own table adds them with it.
#include "gui/shell/LayoutKinds.h"

namespace VarnikScripts::GuiComponent {

void RegisterLevelsLayoutKinds(LayoutKinds& kinds);

}  // namespace VarnikScripts::GuiComponent
