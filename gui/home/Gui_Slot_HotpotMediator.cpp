/*
 * Turns a click on the add button into a purchase: the subscription is kept in Listeners until
 * disposal, and each click reads the target's current Index for BuySlot.
 */
#include "gui/home/Gui_Slot_HotpotMediator.h"

#include "gui/home/HotpotViewHelpers.h"
#include "registry/IEconomyService.h"

namespace VarnikScripts::GuiComponent {

void Gui_Slot_HotpotMediator::OnInitialize() {
    auto slot = Target();
    if (!slot) return;
    if (auto add = slot->AddBtn.Lock()) Listeners += add->OnClick.Subscribe([this] { OnAddButton(); });
}

void Gui_Slot_HotpotMediator::OnDispose() {
    if (Listeners) Listeners->Dispose();
}

void Gui_Slot_HotpotMediator::OnAddButton() {
    auto slot = Target();
    if (!slot) return;
    // The economy's answer can come later than the click, so BuySlot gets a test for the view.
    auto alive = HotpotViews::WhileAlive(slot);
    HotpotViews::BuySlot<HotpotViews::HotpotSlotKind>(slot->Index, Get<Varnik::App::IEconomyService>(),
                                                        [alive] { return alive() != nullptr; });
}

}  // namespace VarnikScripts::GuiComponent
