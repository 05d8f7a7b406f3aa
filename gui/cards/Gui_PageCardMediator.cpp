/*
 * Turns clicks on the card page into one pending choice and, once a slot is picked, into a request
 * to the server. HandleEquipCard and HandleSwapCard record the pet's key and the mode;
 * SwapEquipSlot later checks the picked slot against that key and passes both to EquipPetAt. No
 * slot is changed ahead of the answer: the reply handler redraws the slots and then plays the
 * animation that fits the mode. Deck toggles take a separate path through HandleSelectCardDeck.
 * OnInitialize makes the subscriptions and OnDispose ends them.
 */
#include "gui/cards/Gui_PageCardMediator.h"

#include <exception>
#include <string>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/types/Results.h"
#include "framework/reactive/Disposables.h"
#include "gui/viewmodels/CardVos.h"
#include "gui/viewmodels/DialogVos.h"
#include "model/definitions/PetInfo.h"
#include "model/player/GameData.h"
#include "protocol/PetMessages.h"
#include "registry/ICardDeckService.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"
#include "texts/EnumTexts.h"

namespace VarnikScripts::GuiComponent {

using Tessil::Dez::Mapping::DezMapper;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Model::CardDeckTypes;
using Varnik::Model::CardProfession;

namespace {

void OkDialog(std::string message) {
    auto dialog = std::make_shared<Varnik::ClientModel::OkDialogVo>();
    dialog->Message = Tessil::String(std::move(message));
    DezMapper::Global()->Handle<Varnik::ClientModel::OkDialogVo>(dialog);
}

// Subscribes `handler` to the cache's event that `event` picks until the
// collector is disposed.
template <class N, class Pick, class F>
void Listen(Tessil::DisposeCollectorPtr& listeners, const std::shared_ptr<Varnik::Client::ClientGameDataCache>& cache,
            Pick event, F handler) {
    // The payload is dropped, since the handlers redraw from the cache and not from the message.
    // The callback is kept in a variable because RemoveListener is later given the same one.
    typename Tessil::Dez::DezEventHandle<std::shared_ptr<N>>::Callback callback(
        [handler](const std::shared_ptr<N>&) { handler(); });
    event(*cache).AddListener(callback);
    // Held weakly, so the listener list does not keep the cache alive, and disposing after the
    // cache is gone does nothing.
    std::weak_ptr<Varnik::Client::ClientGameDataCache> weak = cache;
    listeners += std::make_shared<Tessil::Dez::DisposableAction>([weak, event, callback] {
        if (auto c = weak.lock()) event(*c).RemoveListener(callback);
    });
}

}  // namespace

bool Gui_PageCardMediator::MovesOntoEmpty(const Varnik::Model::GameDataCache& cache, CardDeckTypes deck,
                                          int32_t index) const {
    // Positions arrive from the server as empty texts as well as none, and
    // the cache's test takes an empty text for a pet: a deck's pet moved
    // onto either is refused here.
    const auto cards = cache.GetCardDeck(deck);
    // A pet from outside the deck gives false here, so it may still go into an empty slot; only a
    // pet already in the deck is held back.
    if (!cards || !cache.IsPetEquiped(deck, _equipKey)) return false;
    // An index outside the list counts as empty. With three entries in the deck, index 3 gives
    // true without reading the list, and index 1 gives true only when its text is null or empty.
    return index < 0 || static_cast<size_t>(index) >= cards->Cards.size() ||
           cards->Cards[static_cast<size_t>(index)].IsNullOrEmpty();
}

// Without a cache at this moment the three push listeners are not made, while the buttons, toggles
// and script functions are still wired.
void Gui_PageCardMediator::OnInitialize() {
    auto page = Target();
    if (!page) return;
    if (const auto& cache = VarnikClientGlobal::DataCache()) {
        namespace P = Varnik::Protocol;
        using Cache = Varnik::Client::ClientGameDataCache;
        Listen<P::PetEquipNotify>(Listeners, cache, [](Cache& c) -> auto& { return c.PetEquiped; }, [this] { Redraw(); });
        Listen<P::PetItemNotify>(Listeners, cache, [](Cache& c) -> auto& { return c.PetUpdated; }, [this] { Redraw(); });
        Listen<P::EquipPetOpenSlotNotify>(Listeners, cache, [](Cache& c) -> auto& { return c.EquipPetOpenSlotUpdated; },
                                          [this] { RedrawSlots(); });
    }
    if (auto empty = page->EmptyButton.Lock()) {
        Listeners += empty->OnClick.Subscribe([this] { OnEmptyButtonClicked(); });
        // There is nothing to cancel yet. HandleEquipCard and HandleSwapCard turn the button on,
        // and a cancel turns it off again.
        empty->Interactable = false;
    }
    for (int32_t k = 0; k < Gui_PageCardBehavior::DeckToggleCount; ++k) {
        // The loop counter is used as the deck's enum value, so this relies on the toggled decks
        // having the values 0 to 4. A deck without a toggle in the layout is skipped.
        const auto deck = static_cast<CardDeckTypes>(k);
        auto toggle = page->DeckToggle(deck);
        if (!toggle) continue;
        // The callback is stored on the toggle itself, so an owning pointer inside it would keep
        // the toggle alive for as long as the subscription lasts.
        const Platform::Handle<Platform::Toggle> weak(toggle);
        Listeners += toggle->OnValueChanged.Subscribe([this, weak, deck](bool on) {
            // Only the toggle that goes on names the new deck; the one going off is ignored.
            if (!on) return;
            if (auto t = weak.Lock()) HandleSelectCardDeck(t, deck);
        });
    }
    if (auto profession = page->ProfessionButton.Lock())
        Listeners += profession->OnClick.Subscribe([this] { OnProfessionButtonClicked(); });
    Listeners += Rexes::GuiEquipPet().AddActionListener([this](const Tessil::String& key) { HandleEquipCard(key); });
    Listeners += Rexes::GuiSwapPet().AddActionListener(
        [this](int32_t index, const Tessil::String& key) { HandleSwapCard(index, key); });
    Listeners += Rexes::GuiSwapEquipPetToIndex().AddActionListener([this](int32_t index) { SwapEquipSlot(index); });
    page->EquipCard = [this](const Tessil::String& key, int32_t index) { EquipPetAt(key, index); };
}

// The page's EquipCard action captures this mediator, so it is cleared here; otherwise a page that
// outlives the mediator would call into a destroyed object.
void Gui_PageCardMediator::OnDispose() {
    if (auto page = Target()) page->EquipCard = nullptr;
    if (Listeners) Listeners->Dispose();
}

void Gui_PageCardMediator::Redraw() {
    auto page = Target();
    const auto& cache = VarnikClientGlobal::DataCache();
    if (page && page->IsAlive() && cache) page->PerformDisplay(cache->Data());
}

// Draws the equip slots alone, because an open-slot push does not call for the pet groups or
// totals to be drawn again.
void Gui_PageCardMediator::RedrawSlots() {
    if (auto page = Target(); page && page->IsAlive()) page->UpdateEquipedPetCard();
}

void Gui_PageCardMediator::HandleSelectCardDeck(const std::shared_ptr<Platform::Toggle>& toggle, CardDeckTypes deck) {
    auto page = Target();
    const auto& cache = VarnikClientGlobal::DataCache();
    if (!page || !toggle) return;
    // A toggle turned on by the redraw, or by the player for the deck in
    // use, changes nothing.
    if (_selectedCardDeckToggle.Lock() == toggle) return;
    if (cache && cache->Data() && cache->Data()->SelectedAttackCardDeck == deck) return;
    // Remembered before the redraw below, so that if UpdateDisplay turns this same toggle on, the
    // nested call stops at the first test and no second request is made.
    _selectedCardDeckToggle = toggle;
    if (auto decks = Get<Varnik::App::ICardDeckService>()) decks->RequestChangeCardDeck(deck);
    page->UpdateDisplay();
    // The drop-in comes after UpdateDisplay, so the slots already hold the new deck's cards when
    // they start to fall.
    for (const auto& handle : page->EquipedPetSlots)
        if (auto slot = handle.Lock()) slot->CardSimpleFadeIn();
}

// Starts an equip choice. Nothing is sent here; the key and mode wait until SwapEquipSlot is
// called with a slot index.
void Gui_PageCardMediator::HandleEquipCard(const Tessil::String& key) {
    auto page = Target();
    if (!page || key.IsNullOrEmpty()) return;
    const auto info = Tessil::DataStorage::GetObject<Varnik::Model::PetInfo>(key);
    if (!info) return;
    const auto& cache = VarnikClientGlobal::DataCache();
    const auto deckProfession = cache ? cache->GetAttackProfession() : CardProfession::Neutral;
    // A locked pet with a profession of its own fits only a deck of that same profession. Without
    // a cache the deck counts as Neutral, so such a pet is refused, while an unlocked or Neutral
    // pet passes.
    if (info->ProfessionLock && info->Profession != CardProfession::Neutral && info->Profession != deckProfession) {
        OkDialog(Varnik::Model::Texts::GetText(Varnik::Model::VarnikStatusCode::PetEquipProfessionLock));
        return;
    }
    _equipKey = key;
    _mode = EquipActionModes::Equip;
    if (auto empty = page->EmptyButton.Lock()) empty->Interactable = true;
    // Slot indexes start at 0, so -1 exempts no slot.
    page->SetEquipedCardSlotsShakeEffect(true, -1);
    page->HideAllCardClickBox();
    // Stays set while the choice is open; a cancel or either kind of reply empties it.
    Rexes::FocusingPetCard().Value(key);
    page->ResetPagePosition();
}

// Starts moving a pet that is already in the deck. The index is the slot it comes from, handed on
// below as the exception to the shaking. The profession test of HandleEquipCard is not repeated
// here.
void Gui_PageCardMediator::HandleSwapCard(int32_t index, const Tessil::String& key) {
    auto page = Target();
    if (!page) return;
    _equipKey = key;
    _mode = EquipActionModes::Swap;
    if (auto empty = page->EmptyButton.Lock()) empty->Interactable = true;
    page->HideAllCardClickBox();
    page->SetEquipedCardSlotsShakeEffect(true, index);
    page->ResetPagePosition();
}

void Gui_PageCardMediator::SwapEquipSlot(int32_t index) {
    auto page = Target();
    if (!page) return;
    // Stops the shaking before the test, so it ends whether the slot is accepted or refused.
    page->SetEquipedCardSlotsShakeEffect(false, -1);
    const auto& cache = VarnikClientGlobal::DataCache();
    auto decks = Get<Varnik::App::ICardDeckService>();
    const auto deck = decks ? decks->FocusingCardDeck() : CardDeckTypes::AttackA;
    if (cache && cache->CanEquipPetAt(_equipKey, deck, index) && !MovesOntoEmpty(*cache, deck, index)) {
        EquipPetAt(_equipKey, index);
        return;
    }
    // The choice stays pending until the player cancels or picks another slot.
    OkDialog(Varnik::Data::ClientText::NoEquipSlot());
}

void Gui_PageCardMediator::EquipPetAt(const Tessil::String& key, int32_t index) {
    auto page = Target();
    const auto& sender = VarnikClientGlobal::Sender();
    if (!page || !sender) return;
    const auto mode = _mode;
    // Looked up before sending, because the redraw in the reply may already show the pet in its
    // new slot, and CardSwapFadeIn needs the old one. An equip has no old slot and keeps -1.
    const int32_t fromIndex = mode == EquipActionModes::Swap ? page->IndexOfEquippedCard(key) : -1;
    auto decks = Get<Varnik::App::ICardDeckService>();
    auto request = std::make_shared<Varnik::Protocol::EquipPetAt>();
    request->Key = key;
    request->CardDeck = decks ? decks->FocusingCardDeck() : CardDeckTypes::AttackA;
    request->Index = index;
    Varnik::Protocol::Updaters::ProtocolSender::FutureOf<Tessil::EmptyResult> future;
    try {
        future = sender->SendEquipPetAt(request, Tessil::Networking::NetworkDeliveryMethods::Default, EquipPetAtChannel);
    } catch (const std::exception& e) {
        Tessil::Logs::LogError(Tessil::LogMessage(std::string("EquipPetAt: ") + e.what()));
        return;
    }
    if (!future) return;
    // The reply of a page that is gone is dropped.
    auto alive = Tessil::LudraDez::WhileAlive(page);
    // The mode and both indexes are captured by value, so a new choice made before the reply
    // arrives does not change which animation is played.
    future
        ->OnResult([alive, mode, index, fromIndex](const std::shared_ptr<Tessil::EmptyResult>&) {
            auto me = alive();
            if (!me) return;
            Rexes::FocusingPetCard().Value(Tessil::String());
            // Must come before the animations: the redraw creates or updates the card in the slot,
            // and a slot's CardEquipFadeIn returns at once when it has no card.
            me->UpdateEquipedPetCard();
            if (mode == EquipActionModes::Equip) me->CardEquipFadeIn(index);
            else if (mode == EquipActionModes::Swap) me->CardSwapFadeIn(index, fromIndex);
        })
        .OnError([alive](const std::shared_ptr<Tessil::ErrorResult>& error) {
            // Nothing was moved ahead of the reply, so a failure needs no redraw; clearing the
            // focus and passing the error to the mapper is enough.
            if (!alive()) return;
            Rexes::FocusingPetCard().Value(Tessil::String());
            if (error) DezMapper::Global()->Handle<Tessil::ErrorResult>(error);
        });
}

void Gui_PageCardMediator::OnEmptyButtonClicked() {
    auto page = Target();
    if (!page) return;
    Rexes::FocusingPetCard().Value(Tessil::String());
    _equipKey = Tessil::String("");
    page->UpdatePetGroup();
    page->SetEquipedCardSlotsShakeEffect(false, -1);
    if (auto empty = page->EmptyButton.Lock()) empty->Interactable = false;
    page->HideAllCardClickBox();
}

// Opens the ability dialog only when the player's data has an enabled character ability. Otherwise
// the click has no effect and shows no message.
void Gui_PageCardMediator::OnProfessionButtonClicked() {
    const auto& cache = VarnikClientGlobal::DataCache();
    const auto data = cache ? cache->Data() : nullptr;
    if (!data || !data->CharacterAbility || !data->CharacterAbility->Enabled) return;
    DezMapper::Global()->Handle<Varnik::ClientModel::CharacterAbilityDialogVo>(
        std::make_shared<Varnik::ClientModel::CharacterAbilityDialogVo>());
}

}  // namespace VarnikScripts::GuiComponent
