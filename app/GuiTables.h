#pragma once
// The GUI's registration list, in its one order: the twenty view types that
// exist in many instances, the ten view and mediator pairs, then the fourteen
// types the resource module produces. The program knows every GUI library,
// so the list lives here; the shell's mapping and resource modules walk it
// when they start. A row whose type is not built yet keeps its place and
// name and does nothing.
#include "gui/shell/GuiTable.h"

namespace Varnik::App {

const VarnikScripts::GuiComponent::GuiTable& GuiTables();
// Hands the list to the shell's modules; call before the host starts.
void RegisterGuiTables();

}  // namespace Varnik::App
