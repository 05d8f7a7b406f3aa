#pragma once
// The home screens' layout kinds: the chest opening window and its card.
// Every program that links the library has them in the global kinds table
// (the library's link options keep the object that hands this function to
// LayoutKinds::AddRegistration); a test's own table adds them with it.
#include "gui/shell/LayoutKinds.h"

namespace VarnikScripts::GuiComponent {

void RegisterHomeLayoutKinds(LayoutKinds& kinds);

}  // namespace VarnikScripts::GuiComponent
