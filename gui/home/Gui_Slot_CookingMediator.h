#pragma once
// The stove's buttons. ChestBtn on a cooked hotpot collects it
// (GetCookingReward without diamonds; with a tutorial level pending the
// controllers hear "GuiTypes.ktype|ChestHotpot" and "GuiTypes.ktype|HotpotReady"
// first); otherwise it toggles the hotpot's menu, and unless that closed
// the menu the home page scrolls to the stored hotpots. The item's diamond
// button asks to collect early for the diamonds of the time left (too few:
// "ClientText.NotEnoughDiamond", nothing sent); the early road itself sends
// GetCookingReward with diamonds. Both collect roads hand the rewards to the
// chest opening window with the hotpot's rarity's quality, redraw the slot,
// and when the window closes scroll home and fly the rewards from the slot.
// The locked slot's add button buys it (OpenCookingSlot). Requests go on
// channel 1; refusals go to the mapper; a reply after the slot is gone does
// nothing.
#include <cstdint>

#include "framework/reactive/DezMapperObject.h"
#include "gui/home/Gui_Slot_CookingBehavior.h"

namespace VarnikScripts::GuiComponent {

class Gui_Slot_CookingMediator final : public Tessil::Dez::Mapping::DezMediator<Gui_Slot_CookingBehavior> {
public:
    void OnChestButton();
    void OnAddButton();
    // Asks to collect early with diamonds.
    void DiamondOpen();
    // Collects early with diamonds at once.
    void OnHandleHotpotByDiamond();

protected:
    void OnInitialize() override;
    void OnDispose() override;

private:
    void Collect(bool consumeDiamond);
};

}  // namespace VarnikScripts::GuiComponent
