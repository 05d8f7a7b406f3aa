#include "gui/shell/Gui_NaviBarItemBehavior.h"

namespace VarnikScripts::GuiComponent {

void Gui_NaviBarItemBehavior::Start() {
    _mediators = StartMediators<Gui_NaviBarItemBehavior>(*this, Self<Gui_NaviBarItemBehavior>());
    ViewBehaviour::Start();
}

void Gui_NaviBarItemBehavior::OnDestroy() {
    DestroyMediators(_mediators);
    ViewBehaviour::OnDestroy();
}

void Gui_NaviBarHighLightBehavior::Start() {
    _mediators = StartMediators<Gui_NaviBarHighLightBehavior>(*this, Self<Gui_NaviBarHighLightBehavior>());
    ViewBehaviour::Start();
}

void Gui_NaviBarHighLightBehavior::OnDestroy() {
    DestroyMediators(_mediators);
    ViewBehaviour::OnDestroy();
}

}  // namespace VarnikScripts::GuiComponent
