#pragma once
// The main UI's card page: the attack deck in focus (always the selected
// one) in its equip slots, the owned pets outside it and the pets not owned
// yet in their groups, the deck toggles, the deck's three totals (score rate,
// battle vitality, step limit) and the profession button. Every redraw
// starts from a reset and draws from the record; the profession, totals and
// toggle steps and the scroll height follow at the next fixed step, once the
// groups have settled their heights.
//
// The page offers itself to the mapper as the script functions' card page
// while it lives, and its card items reach it through the main UI's card slot.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ludra/DigiWidgets.h"
#include "gui/cards/CardsNamespace.h"
#include "gui/cards/Gui_Group_PetBehavior.h"
#include "gui/cards/Gui_Slot_EquipBehavior.h"
#include "gui/cards/ICardItemPage.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ICardPage.h"
#include "gui/shell/MainUIPage.h"
#include "model/registry/ModelEnums.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_PageCardBehavior final : public MainUIPage, public ICardPage, public ICardItemPage {
    TESSIL_CLASS(Gui_PageCardBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr int32_t DeckToggleCount = 5;
    // A clicked pet card is kept between these world heights.
    static constexpr float FitBottomY = -3.0f;
    static constexpr float FitTopY = 6.2f;
    static constexpr float FitDuration = 0.2f;
    static inline const Platform::Color SelectedDeckColor = Platform::Color(0.5f, 0.5f, 0.5f, 1.0f);

    Gui_PageCardBehavior() = default;
    // Kept by hand: a copy holds no mediators, hook or listeners until it starts.
    Gui_PageCardBehavior(const Gui_PageCardBehavior& other);
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    // List index = deck position.
    std::vector<Platform::Handle<Gui_Slot_EquipBehavior>> EquipedPetSlots;
    Platform::Handle<Platform::SceneObject> PageBox;
    Platform::Handle<Platform::SceneObject> ScoreRateAttack;
    Platform::Handle<Platform::SceneObject> Vitality;
    Platform::Handle<Platform::SceneObject> Step;
    Platform::Handle<Gui_Group_PetBehavior> PetGroup;
    Platform::Handle<Gui_Group_UnopenPetBehavior> UnopenGroup;
    Platform::Handle<Platform::Button> EmptyButton;
    Platform::Handle<Platform::Toggle> SelectedAttackA;
    Platform::Handle<Platform::Toggle> SelectedAttackB;
    Platform::Handle<Platform::Toggle> SelectedAttackC;
    Platform::Handle<Platform::Toggle> SelectedAttackD;
    Platform::Handle<Platform::Toggle> SelectedAttackE;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> ScoreRateAttackText;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> VitalityText;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> StepText;
    Platform::Handle<Platform::Button> ProfessionButton;
    // Made on the page's object when the layout names none.
    Platform::Handle<Platform::ToggleGroup> PetToggles;
    // Set by the mediator while it lives.
    EquipAction EquipCard;

    MainUIPageSlot Slot() const override { return MainUIPageSlot::Card; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void UpdateDisplay() override;
    void ClearDisplay() override { UpdateDisplay(); }
    // The gold changed: the owned group from the shown pets, then the slots.
    void UpdateCurrency() override;

    // ---- ICardPage
    EquipAction EquipCardAction() const override { return EquipCard; }
    std::vector<std::shared_ptr<IEquipSlotView>> EquipedPetContainers() const override;

    // ---- ICardItemPage
    std::shared_ptr<Platform::ToggleGroup> PetToggleGroup() const override { return PetToggles.Lock(); }
    void ClickCardFitCamera(const Gui_CardItemBehavior& card) override;

    // The toggle of a deck, AttackA to AttackE; none for another.
    std::shared_ptr<Platform::Toggle> DeckToggle(Varnik::Model::CardDeckTypes deck) const;
    std::shared_ptr<Gui_Slot_EquipBehavior> EquipSlot(int32_t index) const;

    void UpdateEquipedPetCard();
    void UpdatePetGroup();
    void UpdateCardDeck();
    void UpdateText();
    void HideAllCardClickBox();
    // The first slot whose shown pet has that key; -1 when none.
    int32_t IndexOfEquippedCard(const Tessil::String& key) const;
    void CardEquipFadeIn(int32_t slotIndex);
    void CardSwapFadeIn(int32_t slotIndex, int32_t fromIndex);
    void SetEquipedCardSlotsShakeEffect(bool enabled, int32_t except);
    // The page-drag component on the page's own object back to its start.
    void ResetPagePosition();

    // The mediators the page started with.
    const std::vector<std::shared_ptr<Tessil::Dez::Mapping::IDezMediator<Gui_PageCardBehavior>>>& Mediators() const {
        return _mediators;
    }

    // The score rate as the totals show it: "125%" for 1.25.
    static std::string ScoreRateText(float rate);

private:
    void UpdateProfessionAndTotals();
    void UpdateScrollHeight();
    void RelayoutSpans();
    void SetProfessionImage(Varnik::Model::CardProfession profession);

    std::vector<std::shared_ptr<Tessil::Dez::Mapping::IDezMediator<Gui_PageCardBehavior>>> _mediators;
    int32_t _frame = 0;
};

}  // namespace VarnikScripts::GuiComponent
