#pragma once
// The locked storage slot's add button: below the opening level the OK
// dialog with the status text of "NotEnoughCharacterLevel"; otherwise the
// economy service asks for the gold (or the diamonds of the shortfall) and
// OpenHotpotSlot goes on channel 1. The new slot comes with the push; a
// refusal goes to the mapper.
#include <cstdint>

#include "framework/reactive/DezMapperObject.h"
#include "gui/home/Gui_Slot_HotpotBehavior.h"

namespace VarnikScripts::GuiComponent {

class Gui_Slot_HotpotMediator final : public Tessil::Dez::Mapping::DezMediator<Gui_Slot_HotpotBehavior> {
public:
    void OnAddButton();

protected:
    void OnInitialize() override;
    void OnDispose() override;
};

}  // namespace VarnikScripts::GuiComponent
