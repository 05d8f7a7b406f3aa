#pragma once
// The layout kinds of the island map's quests, sites and NPC icons; the
// level screens' registration adds them.
#include "gui/shell/LayoutKinds.h"

namespace VarnikScripts::GuiComponent {

void RegisterQuestLayoutKinds(LayoutKinds& kinds);

}  // namespace VarnikScripts::GuiComponent
