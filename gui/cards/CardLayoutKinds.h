#pragma once
// The card screens' layout kinds: the card item, its use companion, the equip
// slot and the card page's pet groups. Every program that links the library
// has them in the global kinds table (the library's link options keep the
// object that hands this function to LayoutKinds::AddRegistration); a test's
// own table adds them with it. The chest window's card stays with gui/home.
#include "gui/shell/LayoutKinds.h"

namespace VarnikScripts::GuiComponent {

void RegisterCardLayoutKinds(LayoutKinds& kinds);

}  // namespace VarnikScripts::GuiComponent
