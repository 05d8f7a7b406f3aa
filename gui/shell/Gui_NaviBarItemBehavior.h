#pragma once
// One item of the main UI's navigation bar, on the same object as the item's
// button: its icon, the selection icon's x when it is selected, and a tips
// marker nothing drives. Items exist in many instances and are not offered
// to the global mapper as the one of their type.
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_NaviBarItemBehavior final : public Tessil::LudraDez::ViewBehaviour {
    TESSIL_CLASS(Gui_NaviBarItemBehavior, Tessil::LudraDez::ViewBehaviour)
    Gui_NaviBarItemBehavior() = default;
    // Kept: a copy holds no mediators of its own until it starts.
    Gui_NaviBarItemBehavior(const Gui_NaviBarItemBehavior& other)
        : ViewBehaviour(other), Tips(other.Tips), IconMoveX(other.IconMoveX), Image(other.Image) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    Platform::Handle<Platform::SceneObject> Tips;
    // The selection icon's local x while this item is selected.
    float IconMoveX = 0;
    Platform::Handle<Platform::Image> Image;

    // Mediators, then the base start.
    void Start() override;
    void OnDestroy() override;
    void UpdateDisplay() override {}

private:
    std::vector<std::shared_ptr<Tessil::Dez::Mapping::IDezMediator<Gui_NaviBarItemBehavior>>> _mediators;
};

// The bar's highlight: a view with nothing of its own beyond its mediators.
class Gui_NaviBarHighLightBehavior final : public Tessil::LudraDez::ViewBehaviour {
    TESSIL_CLASS(Gui_NaviBarHighLightBehavior, Tessil::LudraDez::ViewBehaviour)
    Gui_NaviBarHighLightBehavior() = default;
    // Kept: a copy holds no mediators of its own until it starts.
    Gui_NaviBarHighLightBehavior(const Gui_NaviBarHighLightBehavior& other) : ViewBehaviour(other) {}
    static LayoutKindDef LayoutKind();

    void Start() override;
    void OnDestroy() override;
    void UpdateDisplay() override {}

private:
    std::vector<std::shared_ptr<Tessil::Dez::Mapping::IDezMediator<Gui_NaviBarHighLightBehavior>>> _mediators;
};

// The mediators of `view` made and initialised, for the view to keep; and
// their release at the view's destruction.
template <class T>
std::vector<std::shared_ptr<Tessil::Dez::Mapping::IDezMediator<T>>> StartMediators(Tessil::LudraDez::DezBehaviour& view,
                                                                                   const std::shared_ptr<T>& me) {
    std::vector<std::shared_ptr<Tessil::Dez::Mapping::IDezMediator<T>>> out;
    for (const auto& mediator : view.GetMediators<T>(me))
        if (mediator) out.push_back(mediator);
    return out;
}
template <class T>
void DestroyMediators(std::vector<std::shared_ptr<Tessil::Dez::Mapping::IDezMediator<T>>>& mediators) {
    for (const auto& mediator : mediators)
        if (auto object = std::dynamic_pointer_cast<Tessil::Object>(mediator)) object->Destroy();
    mediators.clear();
}

}  // namespace VarnikScripts::GuiComponent
