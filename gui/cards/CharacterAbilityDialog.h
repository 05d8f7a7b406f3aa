#pragma once
// The character abilities: the dialog of the eight ability slots of the
// selected attack deck's profession, each lit when its ability is unlocked,
// with one button per unlocked profession to switch the deck's profession;
// the slot icon, which opens the ability's details and plays the unlock
// effect; and the details dialog with the ability's name and description.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/cards/CardsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/CardVos.h"
#include "model/definitions/DefinitionEnums.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class CharacterAbilityIcon final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(CharacterAbilityIcon, Tessil::LudraDez::DezBehaviour)
public:
    static constexpr float UnlockPause = 0.2f;
    static constexpr float GrowTime = 0.5f;

    CharacterAbilityIcon() : DezBehaviour(false) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Image> Slot;
    // The index is the ability's number; a button on the same object opens the details.
    Platform::Handle<Tessil::LudraDez::IndexedImage> Icon;
    Platform::Handle<Platform::Image> Highlight;
    Varnik::Model::CharacterAbilities Ability = Varnik::Model::CharacterAbilities::FoodCount6;

    void OnCopied(const Platform::CopyMap& map) override;
    // Hides the highlight and follows the icon's button.
    void Start() override;

    void UpdateIcon(Varnik::Model::CharacterAbilities ability);
    void SetIconEnabled(bool enabled);
    bool IconEnabled() const;
    // Shown at scale 0, after delay + 0.2 s it grows to full size and the
    // highlight waves.
    void UnlockEffect(float delay);
    void HighlightEffect();
};

class CharacterAbilityDialog final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(CharacterAbilityDialog, Tessil::LudraDez::DezBehaviour)
public:
    static constexpr size_t SlotCount = 8;
    // The abilities of the slots (in the order of the icon fields) for a
    // profession; a value outside the six professions keeps the defaults.
    static std::array<Varnik::Model::CharacterAbilities, SlotCount> SlotAbilities(Varnik::Model::CardProfession profession);

    CharacterAbilityDialog() = default;
    // Kept by hand: a copy holds no icons until it starts.
    CharacterAbilityDialog(const CharacterAbilityDialog& other)
        : DezBehaviour(other), CloseButton(other.CloseButton), IconTop(other.IconTop), IconLeftSide(other.IconLeftSide),
          IconRightSide(other.IconRightSide), IconPop4And5(other.IconPop4And5), IconPop6(other.IconPop6),
          IconStickLen(other.IconStickLen), IconDishLen(other.IconDishLen), IconExtra(other.IconExtra),
          ProfessionIcons(other.ProfessionIcons) {}
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Button> CloseButton;
    Platform::Handle<CharacterAbilityIcon> IconTop, IconLeftSide, IconRightSide, IconPop4And5, IconPop6, IconStickLen,
        IconDishLen, IconExtra;
    // Indexed by the profession's value; an entry may be empty.
    std::vector<Platform::Handle<Platform::Button>> ProfessionIcons;

    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;

    // Opens only while the abilities are enabled and the dialog is not up.
    void Handle(const std::shared_ptr<Varnik::ClientModel::CharacterAbilityDialogVo>& record);
    void UpdateDisplay();
    void UpdateProfessionIcons(Varnik::Model::CardProfession profession);
    void OnChangeProfession(Varnik::Model::CardProfession profession);
    void OnAbilityUnlock(Varnik::Model::CharacterAbilities ability, float delay);

    const std::vector<std::shared_ptr<CharacterAbilityIcon>>& Icons() const noexcept { return _icons; }

private:
    std::vector<std::shared_ptr<CharacterAbilityIcon>> _icons;
};

class CharacterAbilityDetailDialog final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(CharacterAbilityDetailDialog, Tessil::LudraDez::DezBehaviour)
public:
    CharacterAbilityDetailDialog() = default;
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Button> CloseButton;
    Platform::Handle<CharacterAbilityIcon> Icon;
    Platform::Handle<Platform::Text> TitleText;
    Platform::Handle<Platform::Text> DescText;

    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;
    // Pops up with the ability's icon, name and description (empty without
    // a text record).
    void Handle(const std::shared_ptr<Varnik::ClientModel::CharacterAbilityDetailDialogVo>& record);
};

}  // namespace VarnikScripts::GuiComponent
