#pragma once
// The main UI root's mediator: on its initialisation tells a first start of
// the process from a re-entry after a game scene, starts the scene's music
// and entry and drives the root's per-second handler.
#include "framework/reactive/DezMapperObject.h"
#include "gui/shell/Gui_MainUIBehavior.h"
#include "gui/shell/ShellNamespace.h"

namespace VarnikScripts::GuiComponent {

class Gui_MainUIMediator final : public Tessil::Dez::Mapping::DezMediator<Gui_MainUIBehavior> {
public:
    Gui_MainUIMediator() = default;

protected:
    void OnInitialize() override;
};

}  // namespace VarnikScripts::GuiComponent
