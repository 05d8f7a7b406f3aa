/*
 * Declares the layout fields of a bar item and of the highlight, and ties each view's mediators to
 * its lifetime. Start has StartMediators collect the non-null ones and keeps them in _mediators;
 * OnDestroy passes that list to DestroyMediators before the base teardown.
 */
#include "gui/shell/Gui_NaviBarItemBehavior.h"

#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

LayoutKindDef Gui_NaviBarItemBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_NaviBarItemBehavior;
    return LayoutKindOf<C>("Gui_NaviBarItemBehavior", {Ref<C>("tips", &C::Tips, {}), Float<C>("iconMoveX", &C::IconMoveX),
                                                        Ref<C>("image", &C::Image, {"Image"})});
}

void Gui_NaviBarItemBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

LayoutKindDef Gui_NaviBarHighLightBehavior::LayoutKind() {
    using C = Gui_NaviBarHighLightBehavior;
    return LayoutKindOf<C>("Gui_NaviBarHighLightBehavior", {});
}

void Gui_NaviBarItemBehavior::Start() {
    _mediators = StartMediators<Gui_NaviBarItemBehavior>(*this, Self<Gui_NaviBarItemBehavior>());
    ViewBehaviour::Start();
}

void Gui_NaviBarItemBehavior::OnDestroy() {
    // Destroys the mediators that are Tessil objects, then empties the list, so a repeated call
    // finds nothing left to release.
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
