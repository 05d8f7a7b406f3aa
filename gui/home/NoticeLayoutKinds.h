#pragma once
// The layout kinds of the battle notices, TV replays, mails and their
// windows; the home screens' kinds add them.
#include "gui/shell/LayoutKinds.h"

namespace VarnikScripts::GuiComponent {

void RegisterNoticeLayoutKinds(LayoutKinds& kinds);

}  // namespace VarnikScripts::GuiComponent
