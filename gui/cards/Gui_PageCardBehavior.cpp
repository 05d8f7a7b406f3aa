/*
 * Runs the card page: equip slots, deck toggles, the two pet groups, the totals and the scroll
 * range. UpdateDisplay is the full redraw: it hands the pets to the groups, lays out the spans,
 * fills the slots and queues two later steps, first profession and totals, then the scroll height
 * summed from the groups' spans. Update hides slots and totals outside the visible band. A tapped
 * card reaches the page through ClickCardFitCamera, and the fade and shake methods animate the
 * slots when pets are equipped or swapped.
 */
#include "gui/cards/Gui_PageCardBehavior.h"

#include <cmath>
#include <string>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/base/Format.h"
#include "framework/core/environment/Logs.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/reactive/Disposables.h"
#include "gui/shell/Gui_SpanBehavior.h"
#include "gui/shell/Gui_SpanVerticleLayoutBehavior.h"
#include "gui/shell/LayoutFields.h"
#include "gui/shell/ScreenDragPageComponent.h"
#include "gui/windows/ToolTips.h"
#include "model/definitions/PlayerConfig.h"
#include "model/player/GameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "protocol/PetMessages.h"
#include "registry/Rexes.h"
#include "registry/ICardDeckService.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::VarnikClientGlobal;
using Varnik::Model::CardDeckTypes;
using Varnik::Model::CardProfession;
using Platform::Vector3;

using namespace LayoutFields;

namespace {

// The same limits as PetGroupGrid's, so slots, totals and cards vanish at the same heights; change
// them together.
constexpr float VisibleMinY = -9.5f;
constexpr float VisibleMaxY = 9.5f;

template <class T>
std::shared_ptr<T> On(const Platform::Handle<Platform::SceneObject>& handle) {
    auto obj = handle.Lock();
    return obj ? obj->GetComponent<T>() : nullptr;
}

void SetTooltip(const Platform::Handle<Platform::SceneObject>& obj, std::string text) {
    if (auto trigger = On<Varnik::Views::TooltipTrigger>(obj)) trigger->text = std::move(text);
}

// The search starts with the object itself. The pet groups look for a span on their own object, so
// a card below one counts as a list card.
bool HasSpanAbove(const Platform::SceneObject* obj) {
    // Bounded by the depth of any real tree.
    for (int depth = 0; obj && depth < 256; ++depth, obj = obj->Parent())
        if (obj->GetComponent<Gui_SpanBehavior>()) return true;
    return false;
}

// A slot's select button lies over its card: while it takes no press it lets
// taps through to the card.
void PassTapsWhileIdle(Gui_Slot_EquipBehavior& slot) {
    auto select = slot.SelectBtn.Lock();
    if (!select || !select->Owner()) return;
    for (const auto& graphic : select->Owner()->GetComponents<Platform::Graphic>())
        graphic->RaycastTarget = select->Interactable;
}

}  // namespace

// Ties each field name of the layout to the member that receives it. A new handle needs an entry
// here and a line in the copy constructor.
LayoutKindDef Gui_PageCardBehavior::LayoutKind() {
    using C = Gui_PageCardBehavior;
    return LayoutKindOf<C>(
        "Gui_PageCardBehavior",
        {Refs<C>("equipedPetContainers", &C::EquipedPetSlots, {"Gui_Slot_EquipBehavior"}),
         Ref<C>("pageBox", &C::PageBox, {}), Ref<C>("scoreRateAttack", &C::ScoreRateAttack, {}),
         Ref<C>("vitality", &C::Vitality, {}), Ref<C>("step", &C::Step, {}),
         Ref<C>("petGroup", &C::PetGroup, {"Gui_Group_PetBehavior"}),
         Ref<C>("unopenGroup", &C::UnopenGroup, {"Gui_Group_UnopenPetBehavior"}),
         Ref<C>("emptyButton", &C::EmptyButton, {"Button"}),
         Ref<C>("selectedAttackA", &C::SelectedAttackA, {"Toggle"}),
         Ref<C>("selectedAttackB", &C::SelectedAttackB, {"Toggle"}),
         Ref<C>("selectedAttackC", &C::SelectedAttackC, {"Toggle"}),
         Ref<C>("selectedAttackD", &C::SelectedAttackD, {"Toggle"}),
         Ref<C>("selectedAttackE", &C::SelectedAttackE, {"Toggle"}),
         Ref<C>("scoreRateAttackText", &C::ScoreRateAttackText, {"DigiImageGroup"}),
         Ref<C>("vitalityText", &C::VitalityText, {"DigiImageGroup"}),
         Ref<C>("stepText", &C::StepText, {"DigiImageGroup"}),
         Ref<C>("professionButton", &C::ProfessionButton, {"Button"}),
         Ref<C>("petToggleGroup", &C::PetToggles, {"ToggleGroup"})});
}

// Copies only the layout handles; the mediators are not taken over. A member left out of this list
// is default-initialised, and the copied handles are remapped in OnCopied.
Gui_PageCardBehavior::Gui_PageCardBehavior(const Gui_PageCardBehavior& other)
    : MainUIPage(other),
      ICardPage(),
      ICardItemPage(),
      EquipedPetSlots(other.EquipedPetSlots),
      PageBox(other.PageBox),
      ScoreRateAttack(other.ScoreRateAttack),
      Vitality(other.Vitality),
      Step(other.Step),
      PetGroup(other.PetGroup),
      UnopenGroup(other.UnopenGroup),
      EmptyButton(other.EmptyButton),
      SelectedAttackA(other.SelectedAttackA),
      SelectedAttackB(other.SelectedAttackB),
      SelectedAttackC(other.SelectedAttackC),
      SelectedAttackD(other.SelectedAttackD),
      SelectedAttackE(other.SelectedAttackE),
      ScoreRateAttackText(other.ScoreRateAttackText),
      VitalityText(other.VitalityText),
      StepText(other.StepText),
      ProfessionButton(other.ProfessionButton),
      PetToggles(other.PetToggles) {}

void Gui_PageCardBehavior::OnCopied(const Platform::CopyMap& map) {
    MainUIPage::OnCopied(map);
    RemapLayoutFields(*this, map);
}

void Gui_PageCardBehavior::Awake() {
    MainUIPage::Awake();
    // A layout without a toggle group gets one on the page's own object, since each card's
    // mediator asks the page for the group its toggle joins.
    if (!PetToggles.Lock() && Owner()) {
        auto group = Owner()->GetComponent<Platform::ToggleGroup>();
        if (!group) group = Owner()->AddComponent<Platform::ToggleGroup>();
        // A card's menu toggle turns itself off after its tap.
        group->AllowSwitchOff = true;
        PetToggles = group;
    }
    if (auto self = Self<Gui_PageCardBehavior>()) Provide<ICardPage>(std::static_pointer_cast<ICardPage>(self));
}

void Gui_PageCardBehavior::Start() {
    auto self = Self<Gui_PageCardBehavior>();
    for (const auto& mediator : GetMediators<Gui_PageCardBehavior>(self)) {
        if (!mediator) continue;
        // The list keeps the mediators alive with the page; the action put in Listeners destroys
        // each one when the listeners are disposed.
        _mediators.push_back(mediator);
        if (auto object = std::dynamic_pointer_cast<Tessil::Object>(mediator))
            Listeners += std::make_shared<Tessil::Dez::DisposableAction>([object] { object->Destroy(); });
    }
    if (const auto& cache = VarnikClientGlobal::DataCache()) {
        const Platform::Handle<Gui_PageCardBehavior> weak(self);
        Tessil::Dez::DezEventHandle<std::shared_ptr<Varnik::Protocol::ProfessionNotify>>::Callback profession(
            [weak](const std::shared_ptr<Varnik::Protocol::ProfessionNotify>& n) {
                auto me = weak.Lock();
                const auto& c = VarnikClientGlobal::DataCache();
                if (!me || !n || !c || !c->Data()) return;
                if (n->CardDeck == c->Data()->SelectedAttackCardDeck) me->SetProfessionImage(n->Profession);
            });
        cache->ProfessionChanged.AddListener(profession);
        std::weak_ptr<Varnik::Client::ClientGameDataCache> weakCache = cache;
        // Removal needs the callback that was added, so a copy travels with the action; the cache
        // is held weakly so the page does not keep it alive.
        Listeners += std::make_shared<Tessil::Dez::DisposableAction>([weakCache, profession] {
            if (auto c = weakCache.lock()) c->ProfessionChanged.RemoveListener(profession);
        });
    }
    MainUIPage::Start();
}

void Gui_PageCardBehavior::OnDestroy() {
    _mediators.clear();
    EquipCard = nullptr;
    MainUIPage::OnDestroy();
}

void Gui_PageCardBehavior::Update() {
    // Every slot and total is shown only while it lies inside the band.
    const SeenHeights seen(GetEngine());
    // Hidden objects are measured as well, so a slot scrolled back into the band is switched on
    // again.
    const auto band = [&seen](Platform::SceneObject* obj) {
        if (!obj) return;
        const float y = seen.Y(*obj);
        obj->SetActive(y > VisibleMinY && y < VisibleMaxY);
    };
    for (const auto& handle : EquipedPetSlots)
        if (auto slot = handle.Lock()) band(slot->Owner());
    for (const auto* total : {&ScoreRateAttack, &Vitality, &Step})
        if (auto obj = total->Lock()) band(obj.get());
}

// An unset slot stays in the list as null, so positions keep matching slot indexes.
std::vector<std::shared_ptr<IEquipSlotView>> Gui_PageCardBehavior::EquipedPetContainers() const {
    std::vector<std::shared_ptr<IEquipSlotView>> slots;
    for (const auto& handle : EquipedPetSlots) slots.push_back(handle.Lock());
    return slots;
}

std::shared_ptr<Platform::Toggle> Gui_PageCardBehavior::DeckToggle(CardDeckTypes deck) const {
    switch (deck) {
        case CardDeckTypes::AttackA: return SelectedAttackA.Lock();
        case CardDeckTypes::AttackB: return SelectedAttackB.Lock();
        case CardDeckTypes::AttackC: return SelectedAttackC.Lock();
        case CardDeckTypes::AttackD: return SelectedAttackD.Lock();
        case CardDeckTypes::AttackE: return SelectedAttackE.Lock();
        default: return nullptr;
    }
}

std::shared_ptr<Gui_Slot_EquipBehavior> Gui_PageCardBehavior::EquipSlot(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= EquipedPetSlots.size()) return nullptr;
    return EquipedPetSlots[static_cast<size_t>(index)].Lock();
}

void Gui_PageCardBehavior::RelayoutSpans() {
    if (auto layout = GetComponent<Gui_SpanVerticleLayoutBehavior>()) layout->UpdateDisplay();
}

// Ignored before the start. The groups draw first because they write the span heights that the
// layout and the queued scroll height work from.
void Gui_PageCardBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    const auto& data = DisplayedData();
    // 1. The focusing deck's toggle; its handler ignores the deck in focus.
    if (auto decks = Get<Varnik::App::ICardDeckService>()) {
        decks->UpdateFocusingCardDeck();
        if (auto toggle = DeckToggle(decks->FocusingCardDeck())) toggle->SetIsOn(true);
    }
    // 2.
    Gui_Group_PetBehavior::Pets pets;
    // Without data both groups still draw, with an empty list: the owned group then drops its
    // cards and the other treats no pet as owned.
    if (data) pets = data->Pets;
    if (auto group = PetGroup.Lock()) group->PerformDisplay(pets);
    if (auto group = UnopenGroup.Lock()) group->PerformDisplay(pets);
    // 3.–5.
    RelayoutSpans();
    UpdateEquipedPetCard();
    RaisePageUpdated();
    // 6.
    using Text = Varnik::Data::ClientText;
    SetTooltip(ScoreRateAttack, Text::ScoreAttackRate());
    SetTooltip(Vitality, Text::BattleConsumeVitality());
    SetTooltip(Step, Text::Step());
    // 7. Once the groups have settled their heights, in this order.
    const Platform::Handle<Gui_PageCardBehavior> weak(Self<Gui_PageCardBehavior>());
    // The handles are weak because the page may be destroyed before the queued actions run.
    Tessil::LudraDez::LudraDezApplication::QueueActionToMain([weak] {
        if (auto me = weak.Lock()) me->UpdateProfessionAndTotals();
    });
    Tessil::LudraDez::LudraDezApplication::QueueActionToMain([weak] {
        if (auto me = weak.Lock()) me->UpdateScrollHeight();
    });
}

// The profession's number is the image index, so the button's images must be in the order of the
// enum's values.
void Gui_PageCardBehavior::SetProfessionImage(CardProfession profession) {
    auto button = ProfessionButton.Lock();
    if (!button || !button->Owner()) return;
    if (auto image = button->Owner()->GetComponent<Tessil::LudraDez::IndexedImage>())
        image->UpdateIndex(static_cast<int32_t>(profession));
}

void Gui_PageCardBehavior::UpdateProfessionAndTotals() {
    const auto& cache = VarnikClientGlobal::DataCache();
    const auto& data = DisplayedData();
    if (cache) {
        if (auto deck = cache->GetSelectedAttackCardDeck()) SetProfessionImage(deck->Profession);
    }
    if (auto button = ProfessionButton.Lock(); button && button->Owner())
        button->Owner()->SetActive(data && data->CharacterAbility && data->CharacterAbility->Enabled);
    UpdateText();
    UpdateCardDeck();
}

// The drag range ends at the sum of both spans. With 5 owned cards (2 rows, 260 + 30 = 290) and 9
// not owned (3 rows, 390) MaxY becomes 680. A missing group or span adds nothing.
void Gui_PageCardBehavior::UpdateScrollHeight() {
    float height = 0;
    if (auto group = PetGroup.Lock())
        if (auto span = group->GetComponent<Gui_SpanBehavior>()) height += span->Height;
    if (auto group = UnopenGroup.Lock())
        if (auto span = group->GetComponent<Gui_SpanBehavior>()) height += span->Height;
    if (auto drag = On<ScreenDragPageComponent>(PageBox)) drag->MaxY = height;
    RelayoutSpans();
}

// Draws the focusing deck into the slots by position: slot i shows card i of the deck. Without the
// deck service it falls back to AttackA; without the cache the slots stay as they are.
void Gui_PageCardBehavior::UpdateEquipedPetCard() {
    const auto& cache = VarnikClientGlobal::DataCache();
    if (!cache) return;
    auto decks = Get<Varnik::App::ICardDeckService>();
    const auto focus = decks ? decks->FocusingCardDeck() : CardDeckTypes::AttackA;
    const auto deck = cache->GetCardDeck(focus);
    const int32_t open = cache->GetEquipPetSlotCount();
    for (size_t i = 0; i < EquipedPetSlots.size(); ++i) {
        auto slot = EquipedPetSlots[i].Lock();
        if (!slot) continue;
        const auto index = static_cast<int32_t>(i);
        // A deck shorter than the slots leaves the rest empty; a key of a pet
        // no longer owned draws an empty slot.
        std::shared_ptr<Varnik::Model::PlayerPetItem> pet;
        if (deck && i < deck->Cards.size() && !deck->Cards[i].IsNullOrEmpty()) pet = cache->GetPetItem(deck->Cards[i]);
        slot->Index = index;
        // With 3 open slots, indexes 0 to 2 pass true first; index 3 is the last that can pass
        // true second, and only if CanPetSlotOpen agrees, so slots open one after another.
        slot->SetOpenSlot(index < open, cache->CanPetSlotOpen(index) && index <= open);
        slot->PerformDisplay(pet);
        // Copies the button's state at this moment, so it has to come after the calls that set up
        // the slot.
        PassTapsWhileIdle(*slot);
    }
}

void Gui_PageCardBehavior::UpdatePetGroup() {
    if (auto group = PetGroup.Lock()) {
        Gui_Group_PetBehavior::Pets pets;
        if (const auto& data = DisplayedData()) pets = data->Pets;
        group->PerformDisplay(pets);
    }
}

// A smaller redraw than UpdateDisplay: the owned group and the slots, but not the toggles, the
// group of pets not owned, or the totals.
void Gui_PageCardBehavior::UpdateCurrency() {
    if (!IsStarted()) return;
    UpdatePetGroup();
    UpdateEquipedPetCard();
}

// The rate is a fraction: 0.25 becomes 25 and reads 25%.
std::string Gui_PageCardBehavior::ScoreRateText(float rate) {
    return Tessil::Fmt::FormatSafe("{0:0}%", static_cast<double>(rate) * 100.0);
}

void Gui_PageCardBehavior::UpdateText() {
    const auto& cache = VarnikClientGlobal::DataCache();
    if (!cache) return;
    const auto side = Varnik::Model::GameDataCache::GetBattleSideByCardDeck(cache->Data()
                                                                                 ? cache->Data()->SelectedAttackCardDeck
                                                                                 : CardDeckTypes::AttackA);
    if (auto text = ScoreRateAttackText.Lock()) text->UpdateText(Tessil::String(ScoreRateText(cache->GetScoreRate(side))));
    if (auto text = VitalityText.Lock()) text->UpdateText(Tessil::String(std::to_string(cache->GetBattleVitiality())));
    if (auto text = StepText.Lock()) text->UpdateText(Tessil::String(std::to_string(cache->GetPlayerGameStepLimit(true))));
}

// Shows as many deck toggles as the character's level allows. With CardDeckCount 3, k = 0, 1, 2
// are shown and the rest hidden; without data or level config the count is 0 and all are hidden.
// The cast relies on the attack decks being numbered from 0 in toggle order.
void Gui_PageCardBehavior::UpdateCardDeck() {
    const auto& data = DisplayedData();
    const auto config = Varnik::Model::PlayerConfig::Default();
    const auto level = config && data ? config->GetCharLevelConfigMinMax(data->CharacterLevel) : nullptr;
    const int32_t count = level ? level->CardDeckCount : 0;
    for (int32_t k = 0; k < DeckToggleCount; ++k) {
        auto toggle = DeckToggle(static_cast<CardDeckTypes>(k));
        if (!toggle || !toggle->Owner()) continue;
        toggle->Owner()->SetActive(count > k);
        // All go white first, so the toggle selected before loses its colour; the selected one is
        // coloured below.
        if (auto graphic = toggle->Owner()->GetComponent<Platform::Graphic>()) graphic->GraphicColor = Platform::Color::White();
    }
    if (!data) return;
    if (auto toggle = DeckToggle(data->SelectedAttackCardDeck); toggle && toggle->Owner())
        if (auto graphic = toggle->Owner()->GetComponent<Platform::Graphic>()) graphic->GraphicColor = SelectedDeckColor;
}

void Gui_PageCardBehavior::HideAllCardClickBox() {
    if (auto group = PetToggles.Lock()) group->SetAllTogglesOff();
}

// Searches what the slots show now, not the deck data, and returns -1 if the pet is in none, a
// value CardSwapFadeIn ignores.
int32_t Gui_PageCardBehavior::IndexOfEquippedCard(const Tessil::String& key) const {
    for (size_t i = 0; i < EquipedPetSlots.size(); ++i) {
        auto slot = EquipedPetSlots[i].Lock();
        if (!slot) continue;
        const auto& pet = slot->DisplayedData();
        if (pet && pet->Pet == key) return static_cast<int32_t>(i);
    }
    return -1;
}

// Hands the slot the world position of the card in focus, so the owned group's focusing card must
// still be alive; otherwise nothing happens.
void Gui_PageCardBehavior::CardEquipFadeIn(int32_t slotIndex) {
    auto group = PetGroup.Lock();
    auto focus = group ? group->FocusingPetCard() : nullptr;
    auto slot = EquipSlot(slotIndex);
    if (!focus || !focus->Owner() || !slot) return;
    slot->CardEquipFadeIn(focus->Owner()->Position());
}

void Gui_PageCardBehavior::CardSwapFadeIn(int32_t slotIndex, int32_t fromIndex) {
    if (fromIndex < 0) return;
    auto to = EquipSlot(slotIndex);
    auto from = EquipSlot(fromIndex);
    if (!to || !from) return;
    auto toHolder = to->CardHolder.Lock();
    auto fromHolder = from->CardHolder.Lock();
    if (!toHolder || !fromHolder) return;
    // Both positions are read before either fade starts, so that the first call cannot alter what
    // the second passes on.
    const Vector3 toPos = toHolder->Position();
    const Vector3 fromPos = fromHolder->Position();
    to->CardEquipFadeIn(fromPos);
    from->CardEquipFadeIn(toPos);
}

// Turns shaking on or off and, the other way round, page dragging and the slots' equip buttons.
void Gui_PageCardBehavior::SetEquipedCardSlotsShakeEffect(bool enabled, int32_t except) {
    Varnik::Client::Rexes::GuiScreenDragEnabled().Value(!enabled);
    const auto& cache = VarnikClientGlobal::DataCache();
    const int32_t open = cache ? cache->GetEquipPetSlotCount() : 0;
    for (size_t i = 0; i < EquipedPetSlots.size(); ++i) {
        auto slot = EquipedPetSlots[i].Lock();
        if (!slot) continue;
        const auto index = static_cast<int32_t>(i);
        slot->SetEquipButtonEnabled(!enabled);
        // Skips the slot given as except and the one at open, the first past the open slots: with
        // open 3 and except 1, slots 0 and 2 get the call, 1 and 3 do not.
        if (index != except && index != open) slot->Shake(enabled);
        PassTapsWhileIdle(*slot);
    }
}

void Gui_PageCardBehavior::ResetPagePosition() {
    if (auto drag = GetComponent<ScreenDragPageComponent>()) drag->ResetPosition();
}

// Moves the page after a tap, in one of three ways: a card with no span above it sends the page
// back to height 0, a pet card in a list slides the page by the missing distance, and other list
// cards go by their local height.
void Gui_PageCardBehavior::ClickCardFitCamera(const Gui_CardItemBehavior& card) {
    auto* page = Owner();
    const auto* obj = card.Owner();
    if (!page || !obj) return;
    if (!HasSpanAbove(obj)) {
        const auto p = page->LocalPosition();
        page->SetLocalPosition(Vector3(p.x, 0, 0));
        return;
    }
    if (card.CurrentCardType == Gui_CardItemBehavior::CardType::Pet) {
        // The thresholds are the camera's units; the page moves in its own world.
        const Vector3 at = obj->Position();
        const float y = PetGroupGrid::SeenY(*obj, at);
        // Stays 0 while the card is between the two limits, and the page then does not move. Below
        // FitBottomY it is positive and the page goes up; above FitTopY it is negative.
        float dy = 0;
        if (y < FitBottomY) dy = FitBottomY - y;
        else if (y > FitTopY) dy = FitTopY - y;
        if (dy == 0) return;
        // How far the seen height changes for one world unit, used to turn dy into world units:
        // with unit 0.02 and dy 3 the page moves by 150.
        const float unit = PetGroupGrid::SeenY(*obj, at + Vector3(0, 1, 0)) - y;
        // Prevents a division by zero and, being written as a negation, also turns away NaN.
        if (!(unit > 0)) return;
        GetEngine().Tweens().Move(*page, Vector3(0, dy / unit, 0), FitDuration)->SetRelative();
        return;
    }
    // A stick card, by its local height.
    const float c = obj->LocalPosition().y;
    auto p = page->LocalPosition();
    // Keeps page height plus card height at 225 or less: for c = -100 the limit is 325, and a page
    // at 400 is set to 325.
    if (p.y > 225 - c) {
        p.y = 225 - c;
        page->SetLocalPosition(p);
    }
    if (c < -225 && p.y < c + 275) {
        p.y = c + 275;
        page->SetLocalPosition(p);
    }
}

}  // namespace VarnikScripts::GuiComponent
