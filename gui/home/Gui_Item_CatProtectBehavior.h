#pragma once
// The protection cat: the cooking-slot protection's cool-down counting down
// once a second on the server's clock, then the hours a protection lasts. A
// redraw in the available state shows the protection level until the next
// tick replaces it. A tap opens the protection-cat window.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/battle/CookingSlotItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_Item_CatProtectBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::ProtectionCatState> {
    TESSIL_CLASS(Gui_Item_CatProtectBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    Gui_Item_CatProtectBehavior() : ViewBehaviourOf(false) {}
    // Written out because a copy restarts its once-a-second wait and can't protect until it ticks.
    Gui_Item_CatProtectBehavior(const Gui_Item_CatProtectBehavior& other)
        : ViewBehaviourOf(other), Msg(other.Msg), ProtectBtn(other.ProtectBtn) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Text> Msg;
    Platform::Handle<Platform::Button> ProtectBtn;

    void Start() override;
    void Update() override;
    void UpdateDisplay() override;
    void OnCopied(const Platform::CopyMap& map) override;

    bool CanProtect() const noexcept { return _canProtect; }

private:
    void Tick();

    float _wait = 1;
    bool _canProtect = false;
};

}  // namespace VarnikScripts::GuiComponent
