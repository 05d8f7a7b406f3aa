/*
 * Collects the layout kinds of the card widgets into the caller's table, one Add per class, and
 * then passes the same table on to the card windows' registration, so a single call covers both
 * groups.
 */
#include "gui/cards/CardLayoutKinds.h"

#include "gui/cards/CardWindowLayoutKinds.h"
#include "gui/cards/Gui_CardItemBehavior.h"
#include "gui/cards/Gui_Group_PetBehavior.h"
#include "gui/cards/Gui_PageCardBehavior.h"
#include "gui/cards/Gui_Slot_EquipBehavior.h"

namespace VarnikScripts::GuiComponent {

// Each kind's fields are declared next to its class.
void RegisterCardLayoutKinds(LayoutKinds& kinds) {
    kinds.Add(Gui_CardItemBehavior::LayoutKind());
    kinds.Add(Gui_Card_PetBehavior::LayoutKind());
    kinds.Add(Gui_Slot_EquipBehavior::LayoutKind());
    kinds.Add(Gui_Group_PetBehavior::LayoutKind());
    kinds.Add(Gui_Group_UnopenPetBehavior::LayoutKind());
    kinds.Add(Gui_PageCardBehavior::LayoutKind());
    RegisterCardWindowLayoutKinds(kinds);
}

}  // namespace VarnikScripts::GuiComponent
