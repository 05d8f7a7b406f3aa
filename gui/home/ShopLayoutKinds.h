#pragma once
// The layout kinds of the shop page, its card and chest items and the card
// purchase window; the home screens' kinds add them.
#include "gui/shell/LayoutKinds.h"

namespace VarnikScripts::GuiComponent {

void RegisterShopLayoutKinds(LayoutKinds& kinds);

}  // namespace VarnikScripts::GuiComponent
