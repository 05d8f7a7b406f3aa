#pragma once
// The equip slot's buttons: the select button ends the slot's shake and
// names the slot as the target of the pending equip ("Gui.GuiSwapEquipPetToIndex");
// the unlock button asks the economy service whether the player pays the
// price in gold or diamonds and then sends OpenPetSlot on channel 1. On its
// result the controllers hear "GuiTypes.ktype|EquipSlotOpened"; an error
// goes to the mapper. A reply after the slot is gone is dropped.
#include <cstdint>

#include "framework/reactive/DezMapperObject.h"
#include "gui/cards/Gui_Slot_EquipBehavior.h"

namespace VarnikScripts::GuiComponent {

class Gui_Slot_EquipMediator final : public Tessil::Dez::Mapping::DezMediator<Gui_Slot_EquipBehavior> {
public:
    static constexpr int32_t OpenPetSlotChannel = 1;

    void OnSelectButtonClicked();
    void OnUnlockButtonClicked();
    void RequestOpenEquipSlot(bool useDiamond);

protected:
    void OnInitialize() override;
    void OnDispose() override;
};

}  // namespace VarnikScripts::GuiComponent
