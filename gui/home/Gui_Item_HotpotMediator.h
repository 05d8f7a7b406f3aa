#pragma once
// The hotpot item's buttons: cook ("Gui.GuiCookHotpot" with the storage
// slot's index), protect (ProtectCookingSlot), collect early (the cooking
// slot's diamond road), the select toggle (the menu and the item's reward
// tips) and the grabbed button of a lost hotpot (ClearLostHotpot; the 30
// gold of the gold cat fly once the server has accepted it, a refusal goes
// to the mapper). Requests go on channel 1; a reply after the item is gone
// does nothing.
#include <cstdint>

#include "framework/reactive/DezMapperObject.h"
#include "gui/home/Gui_Item_HotpotBehavior.h"

namespace VarnikScripts::GuiComponent {

class Gui_Item_HotpotMediator final : public Tessil::Dez::Mapping::DezMediator<Gui_Item_HotpotBehavior> {
public:
    static constexpr int32_t GrabbedGold = 30;

    void OnCooking();
    void OnProtect();
    void OnDiamondOpen();
    void OnSelect();
    void OnGrabbed();

protected:
    void OnInitialize() override;
    void OnDispose() override;
};

}  // namespace VarnikScripts::GuiComponent
