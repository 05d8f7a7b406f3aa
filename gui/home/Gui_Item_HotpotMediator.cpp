/*
 * Turns taps on a hotpot item into cooking, protecting, early collecting, selecting and clearing
 * actions. The subscriptions are made once in OnInitialize and gathered in Listeners, which
 * OnDispose ends. Each handler fetches Target() again and does nothing when the item is gone.
 * Protecting and clearing send a request, and attach their reply handlers only when a future comes
 * back.
 */
#include "gui/home/Gui_Item_HotpotMediator.h"

#include <memory>

#include "gui/home/HotpotViewHelpers.h"
#include "gui/shell/CurrencyFlyEffectComponent.h"
#include "protocol/HotpotMessages.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;
namespace P = Varnik::Protocol;
using Sender = P::Updaters::ProtocolSender;

// Each widget is locked on its own, so an item without one of them still gets the others wired.
// The lambdas hold a bare this, so the subscriptions must not outlive the mediator.
void Gui_Item_HotpotMediator::OnInitialize() {
    auto item = Target();
    if (!item) return;
    if (auto b = item->CookingBtn.Lock()) Listeners += b->OnClick.Subscribe([this] { OnCooking(); });
    if (auto b = item->ProtectBtn.Lock()) Listeners += b->OnClick.Subscribe([this] { OnProtect(); });
    if (auto b = item->DiamondOpenBtn.Lock()) Listeners += b->OnClick.Subscribe([this] { OnDiamondOpen(); });
    if (auto t = item->SelectBtn.Lock()) Listeners += t->OnValueChanged.Subscribe([this](bool) { OnSelect(); });
    if (auto b = item->GrabbedBtn.Lock()) Listeners += b->OnClick.Subscribe([this] { OnGrabbed(); });
}

void Gui_Item_HotpotMediator::OnDispose() {
    if (Listeners) Listeners->Dispose();
}

void Gui_Item_HotpotMediator::OnCooking() {
    if (auto item = Target()) Rexes::GuiCookHotpot().Invoke(item->Index);
}

void Gui_Item_HotpotMediator::OnProtect() {
    auto item = Target();
    if (!item) return;
    auto request = std::make_shared<P::ProtectCookingSlot>();
    request->Index = item->Index;
    // The lambda takes request by reference, so it has to run before this method returns.
    auto future = HotpotViews::Send("ProtectCookingSlot", [&](Sender& s) {
        return s.SendProtectCookingSlot(request, Tessil::Networking::NetworkDeliveryMethods::Default,
                                        HotpotViews::RequestChannel);
    });
    if (!future) return;
    // The cooking-slot push redraws the protection bar.
    auto alive = HotpotViews::WhileAlive(item);
    // An error is dropped once the item is gone, while OnGrabbed reports its error either way.
    future->OnError([alive](const std::shared_ptr<Tessil::ErrorResult>& error) {
        if (alive()) HotpotViews::ReportError(error);
    });
}

void Gui_Item_HotpotMediator::OnDiamondOpen() {
    auto item = Target();
    if (!item || !item->DiamondOpen) return;
    // Run from a copy: the action may lead to DiamondOpen being replaced, which would destroy the
    // callable while it runs.
    auto open = item->DiamondOpen;
    open();
}

void Gui_Item_HotpotMediator::OnSelect() {
    auto item = Target();
    if (!item) return;
    // Comes first, so that IsMenuShowing() below already tells the toggle's new state. It also
    // runs for a hotpot without a definition, which gets a menu but no tips.
    item->UpdateMenuShowing();
    auto tips = item->DetailWindow.Lock();
    const auto definition = item->Definition();
    if (!tips || !tips->Owner() || !definition) return;
    const Platform::Vector3 at = item->Owner() ? item->Owner()->Position() : Platform::Vector3();
    // The rank level counts from 1 and is passed on counting from 0: level 3 goes out as 2, and
    // the 0 of an empty band list as -1.
    tips->OpenHotpotDetailInHotpotTips(item->GetHotpotRankLv() - 1, item->GetHotpotRare(), definition->Type,
                                       *tips->Owner(), item->IsMenuShowing(), at);
}

void Gui_Item_HotpotMediator::OnGrabbed() {
    auto item = Target();
    if (!item) return;
    auto request = std::make_shared<P::ClearLostHotpot>();
    request->Index = item->Index;
    // Index alone is ambiguous, since storage slot 0 and cooking slot 0 both carry 0.
    request->IsCooking = item->IsCooking;
    auto future = HotpotViews::Send("ClearLostHotpot", [&](Sender& s) {
        return s.SendClearLostHotpot(request, Tessil::Networking::NetworkDeliveryMethods::Default,
                                     HotpotViews::RequestChannel);
    });
    if (!future) return;
    // The gold flies on the server's answer only: a refusal is no gain.
    future
        ->OnResult([](const std::shared_ptr<P::ClearLostHotpotResult>&) {
            // Nothing of the item is captured, so the gold flies even if the item has gone by the
            // time the answer arrives.
            if (auto fly = Tessil::Dez::Mapping::DezMapper::GlobalGet<CurrencyFlyEffectComponent>())
                fly->StartGoldCatFly(GrabbedGold, 0);
        })
        .OnError([](const std::shared_ptr<Tessil::ErrorResult>& error) { HotpotViews::ReportError(error); });
}

}  // namespace VarnikScripts::GuiComponent
