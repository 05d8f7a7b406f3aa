/*
 * Keeps the stove views in step with the player's cooking slots and answers which of them holds a
 * given hotpot. Start registers the group's face before the base start; from then on UpdateDisplay
 * redraws the views, and the lookups match them against the displayed records.
 */
#include "gui/home/Gui_Group_CookingSlotBehavior.h"

#include "gui/home/HotpotViewHelpers.h"
#include "gui/shell/LayoutKinds.h"

namespace VarnikScripts::GuiComponent {

LayoutKindDef Gui_Group_CookingSlotBehavior::LayoutKind() {
    return LayoutKindOf<Gui_Group_CookingSlotBehavior>("Gui_Group_CookingSlotBehavior", {});
}

void Gui_Group_CookingSlotBehavior::Start() {
    HotpotViews::StartSlotGroup<HotpotViews::CookingSlotKind, ICookingSlots>(*this, _face);
    ViewBehaviourOf::Start();
}

void Gui_Group_CookingSlotBehavior::OnDestroy() {
    ViewBehaviourOf::OnDestroy();
    _items.clear();
}

void Gui_Group_CookingSlotBehavior::UpdateDisplay() {
    // Nothing is built before Start, even if a record is handed over earlier.
    if (!IsStarted()) return;
    // The panel lays its views out itself.
    HotpotViews::RedrawSlotGroup(
        *this, _items, MaxSlots, SlotIdPrefix, [](Gui_Slot_CookingBehavior&, int32_t) {}, [] {});
}

std::shared_ptr<Gui_Slot_CookingBehavior> Gui_Group_CookingSlotBehavior::GetSlot(const Tessil::String& key) const {
    return HotpotViews::FirstSlot(_items, DisplayedData(), [&](const Varnik::Model::CookingSlotItem& record) {
        return HotpotViews::HoldsHotpot(record.Hotpot, key);
    });
}

std::shared_ptr<Gui_Slot_CookingBehavior> Gui_Group_CookingSlotBehavior::GetSlotAt(int32_t index) const {
    return HotpotViews::SlotAt(_items, index);
}

bool Gui_Group_CookingSlotBehavior::HasAnyHotpotSlot() const {
    // Any hotpot that is set counts here, so no key is needed, unlike in GetSlot.
    return HotpotViews::FirstSlot(_items, DisplayedData(), [](const Varnik::Model::CookingSlotItem& record) {
               return !record.Hotpot.IsNullOrEmpty();
           }) != nullptr;
}

}  // namespace VarnikScripts::GuiComponent
