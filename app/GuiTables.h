#pragma once
// The GUI's registration list, in its one order: the twenty view types that
// exist in many instances, the ten view and mediator pairs, then the fourteen
// types the resource module produces. The program knows every GUI library,
// so the list lives here; the shell's mapping and resource modules walk it
// when they start. A row whose type is not built yet keeps its place and
// name and does nothing.
//
// The layout kinds are the program's to gather too: each GUI library exports
// the registration of its own, and the program calls them all on its kinds
// table before the first layout is read.
#include "gui/shell/GuiTable.h"
#include "gui/shell/LayoutKinds.h"

namespace Varnik::App {

const VarnikScripts::GuiComponent::GuiTable& GuiTables();
// Hands the list to the shell's modules; call before the host starts.
void RegisterGuiTables();

// Adds the kinds of the GUI libraries above the shell to `kinds`, which holds
// the shell's: the card screens', the level screens' and the home screens'.
// A second call on one table is refused (a kind of the same name).
void RegisterLayoutKinds(VarnikScripts::GuiComponent::LayoutKinds& kinds);
// The process-wide kinds table with every GUI library's kinds in, added on
// the first call: what the program and its test kit read layouts against.
VarnikScripts::GuiComponent::LayoutKinds& ClientLayoutKinds();

}  // namespace Varnik::App
