#pragma once
// What the script functions ask of the game-begin window (the window before a
// level or a battle match): its start button's handler. The window offers
// itself to the global mapper under this interface while it is shown;
// without it the asking code does nothing.
#include "gui/shell/ShellNamespace.h"

namespace VarnikScripts::GuiComponent {

class IGameBeginWindow {
public:
    virtual ~IGameBeginWindow() = default;
    // Runs what the start button runs: the level or battle-match start.
    virtual void HandleBeginLevel() = 0;
};

}  // namespace VarnikScripts::GuiComponent
