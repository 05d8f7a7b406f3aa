#pragma once
// What the script functions ask of the card information window: closing its
// pop-up window. The window offers itself to the global mapper under this
// interface while it exists; without it the asking code does nothing.
#include "gui/shell/ShellNamespace.h"

namespace VarnikScripts::GuiComponent {

class ICardInfoWindow {
public:
    virtual ~ICardInfoWindow() = default;
    virtual void ClosePopUp() = 0;
};

}  // namespace VarnikScripts::GuiComponent
