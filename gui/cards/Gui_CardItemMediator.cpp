/*
 * Turns a tap on a card's menu toggle into its effects: the page moves to fit the card, the info
 * window opens, and a pet still marked new is reported to the server as seen. OnInitialize
 * subscribes to the toggle, ClickCard carries out the tap, and SendUpdatePetIsNew sends the
 * request and redraws the card on the reply. A card that may not show its info gets a notice
 * instead.
 */
#include "gui/cards/Gui_CardItemMediator.h"

#include <exception>
#include <string>

#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/types/Results.h"
#include "gui/cards/ICardItemPage.h"
#include "gui/shell/Gui_MainUIBehavior.h"
#include "protocol/PetMessages.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;

// Gives null when the mapper or the main UI is absent, or when the page in the Card slot does not
// implement ICardItemPage, so callers test the result.
std::shared_ptr<ICardItemPage> Gui_CardItemMediator::CardPage() {
    auto mapper = Tessil::Dez::Mapping::DezMapper::Global();
    auto root = mapper ? Tessil::Dez::Mapping::DezMapperShortcuts::Get<Gui_MainUIBehavior>(*mapper) : nullptr;
    if (!root) return nullptr;
    return std::dynamic_pointer_cast<ICardItemPage>(root->Page(MainUIPageSlot::Card));
}

void Gui_CardItemMediator::OnInitialize() {
    auto card = Target();
    if (!card) return;
    auto menu = card->MenuBtn.Lock();
    if (!menu) return;
    // Only the turn to on counts, so ClickCard switching the toggle off again does not start a
    // second click.
    Listeners += menu->OnValueChanged.Subscribe([this](bool on) {
        if (on) ClickCard();
    });
    if (auto page = CardPage())
        if (auto group = page->PetToggleGroup()) menu->SetGroup(group);
}

void Gui_CardItemMediator::ClickCard() {
    auto card = Target();
    if (!card) return;
    if (card->CanShowInfo) {
        if (auto page = CardPage()) page->ClickCardFitCamera(*card);
        card->OpenCardInfoWindow();
        // Off again, so that the next tap is once more a turn to on, the one change the listener
        // acts on.
        if (auto menu = card->MenuBtn.Lock()) menu->SetIsOn(false);
        const auto& pet = card->DisplayedData();
        if (pet && pet->IsNew) SendUpdatePetIsNew(pet->Pet);
    } else {
        Rexes::GuiShowCenterNotifyText().Invoke(
            Tessil::String(Varnik::Data::ClientText::RankLevelNotEnougthToSHowCardInfo()));
    }
    card->SetCardScaleDownUpEffect();
}

void Gui_CardItemMediator::SendUpdatePetIsNew(const Tessil::String& key) {
    const auto& sender = VarnikClientGlobal::Sender();
    if (!sender) return;
    auto request = std::make_shared<Varnik::Protocol::UpdatePetIsNew>();
    request->Key = key;
    request->IsNew = false;
    using Sender = Varnik::Protocol::Updaters::ProtocolSender;
    Sender::FutureOf<Tessil::EmptyResult> future;
    // A send that throws is logged and dropped; no reply handler is attached, so the card is not
    // redrawn.
    try {
        future = sender->SendUpdatePetIsNew(request, Tessil::Networking::NetworkDeliveryMethods::Default,
                                            UpdatePetIsNewChannel);
    } catch (const std::exception& e) {
        Tessil::Logs::LogError(Tessil::LogMessage(std::string("UpdatePetIsNew: ") + e.what()));
        return;
    }
    if (!future) return;
    // A card gone by the reply is not redrawn, nor one whose destruction is
    // queued: the reply can land in the frame that removes it.
    std::weak_ptr<Gui_CardItemBehavior> weak = Target();
    future->OnResult([weak](const std::shared_ptr<Tessil::EmptyResult>&) {
        if (auto item = weak.lock(); item && !item->IsGoingAway()) item->UpdateDisplay();
    });
}

}  // namespace VarnikScripts::GuiComponent
