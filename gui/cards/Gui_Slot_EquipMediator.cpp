/*
 * Connects an equip slot's two buttons to their effects: one click reports the slot's index as the
 * chosen target, the other passes a price check and ends in a network request. OnInitialize
 * subscribes to the clicks and places a hook in the slot, so the answer to the price check reaches
 * RequestOpenEquipSlot through the slot and not through the mediator. The hook lasts until
 * OnDispose; an answer that comes later finds it empty, or the slot gone, and sends nothing.
 */
#include "gui/cards/Gui_Slot_EquipMediator.h"

#include <exception>
#include <memory>
#include <string>

#include "cache/GameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/types/Results.h"
#include "gui/types/GuiTypes.h"
#include "model/definitions/TazenGameConfig.h"
#include "protocol/PetMessages.h"
#include "registry/ICardDeckService.h"
#include "registry/IEconomyService.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;

void Gui_Slot_EquipMediator::OnInitialize() {
    auto slot = Target();
    if (!slot) return;
    if (auto select = slot->SelectBtn.Lock()) {
        Listeners += select->OnClick.Subscribe([this] { OnSelectButtonClicked(); });
        select->Interactable = false;
    }
    if (auto add = slot->AddBtn.Lock()) Listeners += add->OnClick.Subscribe([this] { OnUnlockButtonClicked(); });
    slot->ResetDisplay();
    slot->OpenRequest = [this](bool useDiamond) { RequestOpenEquipSlot(useDiamond); };
}

void Gui_Slot_EquipMediator::OnDispose() {
    // The hook captures a bare this, so it has to be cleared before the mediator goes away; a
    // later call through it would use a dead object.
    if (auto slot = Target()) slot->OpenRequest = nullptr;
    if (Listeners) Listeners->Dispose();
}

void Gui_Slot_EquipMediator::OnSelectButtonClicked() {
    auto slot = Target();
    if (!slot) return;
    slot->Shake(false);
    slot->SetEquipButtonEnabled(true);
    Rexes::GuiSwapEquipPetToIndex().Invoke(slot->Index);
}

void Gui_Slot_EquipMediator::OnUnlockButtonClicked() {
    auto slot = Target();
    if (!slot) return;
    const auto config = Varnik::Model::TazenGameConfig::Default();
    // The 1 matches the Count that RequestOpenEquipSlot sends, so the price checked and the
    // request cover the same number of positions.
    const int32_t price = config ? config->GetOpenEquipPetSlotPrice(slot->Index, 1) : 0;
    auto economy = Get<Varnik::App::IEconomyService>();
    if (!economy) return;
    std::weak_ptr<Gui_Slot_EquipBehavior> weak = slot;
    economy->TestGoldOrDiamond(
        price,
        [weak](Varnik::App::ConsumeState state) {
            auto me = weak.lock();
            if (!me || !me->IsAlive() || !me->OpenRequest) return;
            // Enough pays in gold and passes false, UseDiamond passes true, and any other state
            // sends no request.
            if (state == Varnik::App::ConsumeState::Enough) me->OpenRequest(false);
            else if (state == Varnik::App::ConsumeState::UseDiamond) me->OpenRequest(true);
        },
        true);
}

void Gui_Slot_EquipMediator::RequestOpenEquipSlot(bool useDiamond) {
    const auto& sender = VarnikClientGlobal::Sender();
    if (!sender) return;
    auto decks = Get<Varnik::App::ICardDeckService>();
    // The request carries a battle side derived from the deck, not the deck itself or this slot's
    // index. Without the deck service, the side of AttackA is used.
    const auto deck = decks ? decks->FocusingCardDeck() : Varnik::Model::CardDeckTypes::AttackA;
    auto request = std::make_shared<Varnik::Protocol::OpenPetSlot>();
    request->Type = Varnik::Model::GameDataCache::GetBattleSideByCardDeck(deck);
    request->Count = 1;
    request->UseDiamond = useDiamond;
    Varnik::Protocol::Updaters::ProtocolSender::FutureOf<Tessil::EmptyResult> future;
    // A send that throws is logged under the request's name and ends here, so the exception does
    // not travel back into the click or price callback.
    try {
        future = sender->SendOpenPetSlot(request, Tessil::Networking::NetworkDeliveryMethods::Default, OpenPetSlotChannel);
    } catch (const std::exception& e) {
        Tessil::Logs::LogError(Tessil::LogMessage(std::string("OpenPetSlot: ") + e.what()));
        return;
    }
    if (!future) return;
    // The reply of a slot that is gone is dropped.
    std::weak_ptr<Gui_Slot_EquipBehavior> weak = Target();
    auto alive = [weak] {
        auto me = weak.lock();
        return me && me->IsAlive();
    };
    future
        ->OnResult([alive](const std::shared_ptr<Tessil::EmptyResult>&) {
            if (!alive()) return;
            Rexes::DoControllerEvent().Invoke(Tessil::String(std::string(Varnik::Functions::GuiTypes::EquipSlotOpened)));
        })
        .OnError([alive](const std::shared_ptr<Tessil::ErrorResult>& error) {
            if (!alive() || !error) return;
            Tessil::Dez::Mapping::DezMapper::Global()->Handle<Tessil::ErrorResult>(error);
        });
}

}  // namespace VarnikScripts::GuiComponent
