/*
 * Draws one equip slot of the deck: the pet card inside it, and its state as open, ready to be
 * bought or locked by level. The card is made on first need, reused for later pets and hidden when
 * the slot is empty. SetOpenSlot stores the state at once but leaves the drawing to a queued
 * UpdateOpenSlot. While the player chooses a slot, Shake moves the holder and switches the select
 * button. The two fade-ins work on different objects: CardSimpleFadeIn drops the holder,
 * CardEquipFadeIn flies the card itself.
 */
#include "gui/cards/Gui_Slot_EquipBehavior.h"

#include <exception>
#include <string>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/ludra/LudraDezApplication.h"
#include "game/views/ShakeEffects.h"
#include "gui/shell/LayoutFields.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/player/GameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "registry/ICardDeckService.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
using Platform::Vector3;

using namespace LayoutFields;

namespace {

void Show(const Platform::Handle<Platform::SceneObject>& obj, bool shown) {
    if (auto o = obj.Lock()) o->SetActive(shown);
}
// For a component, the whole object that carries it is switched, not the component alone. A handle
// that is unset or gone is ignored, so a layout may leave parts out.
template <class T>
void Show(const Platform::Handle<T>& component, bool shown) {
    if (auto c = component.Lock())
        if (auto* owner = c->Owner()) owner->SetActive(shown);
}

}  // namespace

LayoutKindDef Gui_Slot_EquipBehavior::LayoutKind() {
    using C = Gui_Slot_EquipBehavior;
    return LayoutKindOf<C>(
        "Gui_Slot_EquipBehavior",
        {Ref<C>("cardHolder", &C::CardHolder, {}), Ref<C>("goldIcon", &C::GoldIcon, {}), Ref<C>("light", &C::Light, {}),
         Ref<C>("goldText", &C::GoldText, {"DigiImageGroup"}), Ref<C>("levelOpenText", &C::LevelOpenText, {"Text"}),
         Ref<C>("addBtn", &C::AddBtn, {"Button"}), Ref<C>("selectBtn", &C::SelectBtn, {"Button"}),
         Int<C>("index", &C::Index)});
}

// The base goes first; then the layout handles are re-pointed through the map, so the copy works
// on its own parts and not on those of the slot it was copied from.
void Gui_Slot_EquipBehavior::OnCopied(const Platform::CopyMap& map) {
    ViewBehaviourOf::OnCopied(map);
    RemapLayoutFields(*this, map);
}

void Gui_Slot_EquipBehavior::Start() {
    auto me = Self<Gui_Slot_EquipBehavior>();
    for (const auto& mediator : GetMediators<Gui_Slot_EquipBehavior>(me))
        if (mediator) _mediators.push_back(mediator);
    // Hidden until UpdateOpenSlot finds the slot locked and fills in the level.
    Show(LevelOpenText, false);
    ViewBehaviourOf::Start();
}

void Gui_Slot_EquipBehavior::OnDestroy() {
    // The mediators are destroyed before the base tears the slot down, so they end while their
    // target is still whole.
    for (const auto& mediator : _mediators)
        if (auto disposable = std::dynamic_pointer_cast<Tessil::Object>(mediator)) disposable->Destroy();
    _mediators.clear();
    ViewBehaviourOf::OnDestroy();
}

void Gui_Slot_EquipBehavior::PerformDisplay(const std::shared_ptr<Varnik::Model::PlayerPetItem>& pet) {
    ViewBehaviourOf::PerformDisplay(pet);
}

void Gui_Slot_EquipBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    const auto& pet = DisplayedData();
    // A record without a key is logged and then falls through to the hiding below, just as no
    // record does.
    if (pet && pet->Pet.IsNullOrEmpty()) {
        Tessil::Logs::LogError(Tessil::LogMessage("Pet: the equip slot " + std::to_string(Index) +
                                                  " was given a pet record without a key; it is drawn empty"));
    } else if (pet) {
        ShowPet();
        return;
    }
    // The card is hidden and not destroyed, so ShowPet can take it up again for the next pet.
    if (auto card = _equippedCard.Lock())
        if (auto* obj = card->Owner()) obj->SetActive(false);
}

std::shared_ptr<Gui_CardItemBehavior> Gui_Slot_EquipBehavior::MakeCard() {
    auto holder = CardHolder.Lock();
    if (!holder) return nullptr;
    // The id for the new card comes from the slot's tree id when it has one, else from the
    // object's name. A slot with the tree id "Slot2" asks for "Slot2_Card".
    std::string id = Owner() ? Owner()->GetName().str() : std::string();
    if (auto tree = GetComponent<Tessil::LudraDez::DezTreeComponent>(); tree && !tree->Id.IsNullOrEmpty())
        id = tree->Id.str();
    std::shared_ptr<Varnik::Views::ICardItemView> view;
    try {
        view = Produce<Varnik::Views::ICardItemView>(Tessil::String(id + "_Card"));
    } catch (const std::exception& e) {
        Tessil::Logs::LogError(Tessil::LogMessage(std::string("The equip slot's card item: ") + e.what()));
        return nullptr;
    }
    auto card = std::dynamic_pointer_cast<Gui_CardItemBehavior>(view);
    if (!card || !card->Owner()) return nullptr;
    // SetEquipButtonEnabled finds the card among the holder's children by this exact name, so the
    // two must stay in step.
    card->Owner()->SetName(Tessil::String(CardName));
    card->Owner()->SetParent(holder.get(), false);
    _equippedCard = card;
    return card;
}

void Gui_Slot_EquipBehavior::ShowPet() {
    auto card = _equippedCard.Lock();
    if (!card) card = MakeCard();
    if (!card) return;
    auto* obj = card->Owner();
    obj->SetActive(true);
    // The pet's definition, read once for this drawing and handed down.
    const auto& pet = DisplayedData();
    const auto info = pet->GetPetObject();
    card->CancelOverrideFoodType(info.get());
    // Any tween still moving the card is ended before its place is set; otherwise the tween would
    // overwrite the position on its next step.
    GetEngine().Tweens().Kill(obj);
    obj->SetLocalPosition(Vector3(0, 0, 0));
    obj->SetLocalScale(Vector3(CardScale, CardScale, 1));
    card->PerformDisplay(pet, info);
    card->EquipIndex = Index;
    card->SetUseState(Varnik::ClientModel::CardUseState::Equip);
    // Neutral stays in force when the service, the cache, its data or the deck entry is absent.
    auto profession = Varnik::Model::CardProfession::Neutral;
    auto decks = Get<Varnik::App::ICardDeckService>();
    const auto& cache = VarnikClientGlobal::DataCache();
    if (decks && cache && cache->Data()) {
        // The cast is covered by the size test below: a negative deck value would become a huge
        // index and fail it.
        const auto index = static_cast<size_t>(decks->FocusingCardDeck());
        const auto& list = cache->Data()->CardDecks;
        if (index < list.size() && list[index]) profession = list[index]->Profession;
    }
    card->SetCardDeckProfession(profession, false, info.get());
}

// The flags change at once, so Shake sees the new state straight away, while the drawing waits for
// the main queue. If two calls come before the queue runs, both drawings show the later flags. The
// weak handle lets a slot destroyed in between be skipped.
void Gui_Slot_EquipBehavior::SetOpenSlot(bool opened, bool canOpen) {
    _isOpened = opened;
    _canOpened = canOpen;
    const Platform::Handle<Gui_Slot_EquipBehavior> weak(Self<Gui_Slot_EquipBehavior>());
    Tessil::LudraDez::LudraDezApplication::QueueActionToMain([weak] {
        if (auto me = weak.Lock()) me->UpdateOpenSlot();
    });
}

// Clears the price, add button, level text and light, which is also how an open slot looks. The
// pet card is left alone.
void Gui_Slot_EquipBehavior::ResetDisplay() {
    Show(GoldIcon, false);
    Show(AddBtn, false);
    Show(GoldText, false);
    Show(LevelOpenText, false);
    if (auto text = GoldText.Lock()) text->UpdateText(Tessil::String(""));
    SetLight(false);
}

void Gui_Slot_EquipBehavior::SetLight(bool enable) { Show(Light, enable); }

void Gui_Slot_EquipBehavior::UpdateOpenSlot() {
    auto price = GoldText.Lock();
    if (price) price->UpdateText(Tessil::String(""));
    // Open is tested first, so a slot flagged both open and openable is drawn as open.
    if (_isOpened) {
        ResetDisplay();
        return;
    }
    if (_canOpened) {
        Show(GoldText, true);
        Show(GoldIcon, true);
        Show(AddBtn, true);
        Show(LevelOpenText, false);
        const auto config = Varnik::Model::TazenGameConfig::Default();
        // Without a config the price is shown as 0.
        const int32_t gold = config ? config->GetOpenEquipPetSlotPrice(Index, 1) : 0;
        if (price) price->UpdateText(Tessil::String(std::to_string(gold)));
        SetLight(true);
        return;
    }
    // Neither open nor for sale: only the level at which the slot opens is shown, or level 0 when
    // there is no cache.
    Show(GoldText, false);
    Show(GoldIcon, false);
    Show(AddBtn, false);
    Show(LevelOpenText, true);
    const auto& cache = VarnikClientGlobal::DataCache();
    const int32_t level = cache ? cache->GetPetSlotOpenLevel(Index) : 0;
    if (auto text = LevelOpenText.Lock())
        text->Content = Varnik::Data::ClientText::GetLvOpenFormat(std::to_string(level));
    SetLight(false);
}

void Gui_Slot_EquipBehavior::Shake(bool enabled) {
    // A closed slot is left before its select button is touched, so Shake never makes it
    // selectable.
    if (!_isOpened) return;
    if (auto holder = CardHolder.Lock()) {
        // The effect is added to the holder on first use and kept for later calls. Shaking the
        // holder carries the card with it and leaves the card's own position alone.
        auto shake = holder->GetComponent<Varnik::Views::ShakeEffect>();
        if (!shake) shake = holder->AddComponent<Varnik::Views::ShakeEffect>();
        if (enabled) {
            shake->Strengh = 3;
            shake->Rotate = 3;
            shake->Vibrator = 0.1f;
            shake->StartEffect();
        } else {
            shake->StopEffect();
        }
    }
    if (auto select = SelectBtn.Lock()) select->Interactable = enabled;
}

// Works only on a card that is under the holder at the moment of the call; without one it changes
// nothing. It switches each button found in the card, but just the first toggle.
void Gui_Slot_EquipBehavior::SetEquipButtonEnabled(bool enabled) {
    auto holder = CardHolder.Lock();
    if (!holder) return;
    std::shared_ptr<Platform::SceneObject> card;
    for (int32_t i = 0; i < holder->ChildCount(); ++i)
        if (auto child = holder->GetChild(i); child && child->GetName().str() == CardName) {
            card = child;
            break;
        }
    if (!card) return;
    for (const auto& button : card->GetComponentsInChildren<Platform::Button>(true)) button->Interactable = enabled;
    if (auto toggle = card->GetComponentInChildren<Platform::Toggle>(true)) toggle->Interactable = enabled;
}

void Gui_Slot_EquipBehavior::CardSimpleFadeIn() {
    auto holder = CardHolder.Lock();
    if (!holder) return;
    auto& tweens = GetEngine().Tweens();
    // Ends an earlier drop first, so that two tweens do not pull the holder at once when decks are
    // switched quickly.
    tweens.Kill(holder.get());
    holder->SetActive(false);
    holder->SetLocalPosition(Vector3(0, DropHeight, 0));
    const Platform::Handle<Platform::SceneObject> weak(holder);
    // Slots fall one after another: slot 0 has no delay, slot 3 waits three times DropStagger. The
    // holder stays hidden during the wait and is shown only when its tween starts, so it is not
    // seen hanging at DropHeight.
    tweens.LocalMoveY(*holder, 0.0f, DropDuration)
        ->SetDelay(DropStagger * static_cast<float>(Index))
        .OnStart([weak] {
            if (auto h = weak.Lock()) h->SetActive(true);
        });
}

void Gui_Slot_EquipBehavior::CardEquipFadeIn(Vector3 from) {
    auto card = _equippedCard.Lock();
    auto holder = CardHolder.Lock();
    if (!card || !card->Owner() || !holder) return;
    Rexes::PlaySound().Invoke(Tessil::String("UI_Button1"));
    auto* obj = card->Owner();
    // The resting place inside the holder, read before the card leaves it and restored at the end
    // of the flight.
    const Vector3 local = obj->LocalPosition();
    auto& tweens = GetEngine().Tweens();
    tweens.Kill(obj);
    // For the flight the card moves up to the slot's own parent, as its last child, so that it is
    // drawn over the neighbouring slots. Its world position is kept, which lets the target be read
    // right after, before the card jumps to the start point.
    obj->SetParent(Owner() ? Owner()->Parent() : nullptr, true);
    obj->SetAsLastSibling();
    const Vector3 target = obj->Position();
    obj->SetPosition(from);
    const Platform::Handle<Platform::SceneObject> weakObj(card->OwnerShared());
    // The height goes in two halves of 0.2 s, up past the target and down onto it, while the
    // sideways move takes 0.4 s with the same 0.1 s delay. With a target height of 1 the card
    // rises to 3, then sinks to 1, and both moves end about 0.5 s after the call.
    tweens.MoveY(*obj, target.y + 2, 0.2f)
        ->SetEase(Platform::Ease::OutQuad)
        .SetDelay(0.1f)
        .OnComplete([weakObj, target] {
            if (auto o = weakObj.Lock())
                o->GetEngine().Tweens().MoveY(*o, target.y, 0.2f)->SetEase(Platform::Ease::InQuad);
        });
    const Platform::Handle<Platform::SceneObject> weakHolder(holder);
    tweens.MoveX(*obj, target.x, 0.4f)
        ->SetEase(Platform::Ease::Linear)
        .SetDelay(0.1f)
        .OnComplete([weakObj, weakHolder, local] {
            auto o = weakObj.Lock();
            auto h = weakHolder.Lock();
            if (!o || !h) return;
            // Back under the holder, the rest of the height tween is killed before the position is
            // set, or it could still shift the card. Setting the saved local position also
            // restores the depth, which was taken from the start point and is not tweened.
            o->SetParent(h.get(), true);
            o->GetEngine().Tweens().Kill(o.get());
            o->SetLocalPosition(local);
        });
}

}  // namespace VarnikScripts::GuiComponent
