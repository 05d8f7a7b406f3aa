/*
 * Adds the views of both slot kinds, their groups and the hotpot item to the caller's table; it
 * keeps no state, and RegisterHomeLayoutKinds calls it as one of its steps.
 */
#include "gui/home/HotpotLayoutKinds.h"

#include "gui/home/Gui_Group_CookingSlotBehavior.h"
#include "gui/home/Gui_Group_HotpotSlotBehavior.h"
#include "gui/home/Gui_Item_HotpotBehavior.h"
#include "gui/home/Gui_Slot_CookingBehavior.h"
#include "gui/home/Gui_Slot_HotpotBehavior.h"

namespace VarnikScripts::GuiComponent {

void RegisterHotpotLayoutKinds(LayoutKinds& kinds) {
    kinds.Add(Gui_Item_HotpotBehavior::LayoutKind());
    kinds.Add(Gui_Slot_HotpotBehavior::LayoutKind());
    kinds.Add(Gui_Slot_CookingBehavior::LayoutKind());
    kinds.Add(Gui_Group_CookingSlotBehavior::LayoutKind());
    kinds.Add(Gui_Group_HotpotSlotBehavior::LayoutKind());
}

}  // namespace VarnikScripts::GuiComponent
