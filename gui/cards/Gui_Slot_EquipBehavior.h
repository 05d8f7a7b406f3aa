#pragma once
// One deck position of the card page: the pet card equipped there in the
// focusing deck, the unlock offer of the next position the player may open
// (price, gold icon, button and light), the opening level of positions
// further out, the shake while the player picks a target position, and the
// card's drop and fly-in after a deck change or an equip.
//
// A pet record with an empty key draws the slot empty and logs an error
// naming "Pet", so the rest of the page is still drawn.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/cards/CardsNamespace.h"
#include "gui/cards/Gui_CardItemBehavior.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ICardPage.h"
#include "model/player/PlayerPetItem.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_Slot_EquipBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::PlayerPetItem>,
                                     public IEquipSlotView {
    TESSIL_CLASS(Gui_Slot_EquipBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    // The card item's name under the holder, and its scale there.
    static constexpr const char* CardName = "PetCard";
    static constexpr float CardScale = 0.28f;
    static constexpr float DropHeight = 22.0f;
    static constexpr float DropDuration = 0.15f;
    static constexpr float DropStagger = 0.1f;

    Gui_Slot_EquipBehavior() : ViewBehaviourOf(false) {}
    // Kept by hand: a copy holds no card item, mediators or hook until it starts.
    Gui_Slot_EquipBehavior(const Gui_Slot_EquipBehavior& other)
        : ViewBehaviourOf(other), IEquipSlotView(), CardHolder(other.CardHolder), GoldIcon(other.GoldIcon),
          Light(other.Light), GoldText(other.GoldText), LevelOpenText(other.LevelOpenText), AddBtn(other.AddBtn),
          SelectBtn(other.SelectBtn), Index(other.Index) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::SceneObject> CardHolder;
    Platform::Handle<Platform::SceneObject> GoldIcon;
    Platform::Handle<Platform::SceneObject> Light;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> GoldText;
    Platform::Handle<Platform::Text> LevelOpenText;
    Platform::Handle<Platform::Button> AddBtn;
    Platform::Handle<Platform::Button> SelectBtn;
    int32_t Index = 0;
    // Set by the mediator while it lives.
    OpenSlotRequest OpenRequest;

    void Start() override;
    void OnDestroy() override;
    void UpdateDisplay() override;
    // A slot given no pet hides its card.
    void PerformDisplay(const std::shared_ptr<Varnik::Model::PlayerPetItem>& pet) override;
    void ClearDisplay() override { UpdateDisplay(); }
    // A copy's widgets are the copied tree's.
    void OnCopied(const Platform::CopyMap& map) override;

    OpenSlotRequest RequestOpenEquipSlot() const override { return OpenRequest; }

    // Stores both flags; the lock display follows at the next fixed step.
    void SetOpenSlot(bool opened, bool canOpen);
    bool IsOpened() const noexcept { return _isOpened; }
    bool CanOpened() const noexcept { return _canOpened; }
    void UpdateOpenSlot();
    void ResetDisplay();
    void SetLight(bool enable);

    // Nothing for a position that is not open.
    void Shake(bool enabled);
    void SetEquipButtonEnabled(bool enabled);
    void CardSimpleFadeIn();
    void CardEquipFadeIn(Platform::Vector3 from);

    std::shared_ptr<Gui_CardItemBehavior> EquippedCard() const { return _equippedCard.Lock(); }

private:
    void ShowPet();
    std::shared_ptr<Gui_CardItemBehavior> MakeCard();

    bool _isOpened = false;
    bool _canOpened = false;
    Platform::Handle<Gui_CardItemBehavior> _equippedCard;
    std::vector<std::shared_ptr<Tessil::Dez::Mapping::IDezMediator<Gui_Slot_EquipBehavior>>> _mediators;
};

}  // namespace VarnikScripts::GuiComponent
