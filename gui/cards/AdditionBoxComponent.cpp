/*
 * Fills one line of a pet's card info: an icon, a description and, when the pet can level up, what
 * the next level adds. Every display path starts with ResetDisplay, then writes the description
 * and icon and may turn on the level-up look through SetLevelUpState or SetBackgroundIndex. Skill,
 * ability and count lines each share one private method, and thin public methods choose the side,
 * the list or the counter for it. Calls that decorate a finished line, such as WeakenDislay and
 * ShowTooletip, must follow the display, because the reset undoes them.
 */
#include "gui/cards/AdditionBoxComponent.h"

#include <optional>
#include <string>

#include "framework/core/base/Format.h"
#include "gui/shell/LayoutFields.h"
#include "gui/windows/ToolTips.h"
#include "helpers/CardHelper.h"
#include "helpers/StringHelper.h"
#include "model/definitions/PetInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "texts/ClientText.h"
#include "texts/EnumTexts.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Helpers::CardHelper;
using Varnik::Helpers::StringHelper;
namespace M = Varnik::Model;

using namespace LayoutFields;

namespace {

// Switches the whole owning object, not just the component, so everything else on that object
// appears or disappears with it. An empty or expired handle is skipped.
template <class T>
void Show(const Platform::Handle<T>& component, bool shown) {
    if (auto c = component.Lock())
        if (auto* owner = c->Owner()) owner->SetActive(shown);
}

// Writes the content only; a text whose object is hidden stays hidden until Show is called for it.
void SetText(const Platform::Handle<Platform::Text>& text, const std::string& content) {
    if (auto t = text.Lock()) t->Content = content;
}

// Whether the next level lies inside the pet's table.
bool NextLevelInTable(const M::PlayerPetItem& pet, const M::PetInfo& info) {
    // With a maximum of 10, a pet at level 9 passes (10 <= 10) and one at level 10 does not (11 >
    // 10).
    return pet.Level + 1 <= info.GetLevelMax();
}

}  // namespace

LayoutKindDef AdditionBoxComponent::LayoutKind() {
    using C = AdditionBoxComponent;
    // Each entry ties a layout name to the member it fills, with the component kinds expected
    // there; Tips points at a plain scene object and so lists none.
    return LayoutKindOf<C>(
        "AdditionBoxComponent",
        {Ref<C>("abilityIcon", &C::AbilityIcon, {"IndexedImage"}), Ref<C>("customIcon", &C::CustomIcon, {"Image"}),
         Ref<C>("abilityDescriptionText", &C::AbilityDescriptionText, {"Text"}),
         Ref<C>("abilityLevelUpText", &C::AbilityLevelUpText, {"Text"}),
         Ref<C>("additionalLevelUpText", &C::AdditionalLevelUpText, {"Text"}), Ref<C>("tips", &C::Tips, {}),
         SpritesOf<C>("icons", &C::Icons), Ref<C>("levelUpArrow", &C::LevelUpArrow, {"Image"})});
}

// A copied box starts with its source's handles; without the remapping, filling the copy would
// write into the source's texts and icons.
void AdditionBoxComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void AdditionBoxComponent::OnDestroy() {
    // The bounce loops without end, so it has to be killed here or it would go on driving an
    // object that is being destroyed.
    if (auto arrow = LevelUpArrow.Lock(); arrow && arrow->Owner()) GetEngine().Tweens().Kill(arrow->Owner());
}

// The description is emptied but its object is left as it is, while the two level-up texts are
// hidden. Each display therefore has to show again whatever it needs.
void AdditionBoxComponent::ResetDisplay() {
    SetText(AbilityDescriptionText, std::string());
    SetText(AdditionalLevelUpText, std::string());
    Show(AbilityLevelUpText, false);
    Show(AdditionalLevelUpText, false);
    if (auto tip = GetComponent<Varnik::Views::TooltipTrigger>()) tip->TriggerEnabled = false;
    Show(CustomIcon, false);
    Show(AbilityIcon, false);
    // Also stops a running bounce and puts the background back to index 0, so any index a display
    // wants must be set after the reset.
    SetLevelUpState(false);
    // This colour and the text colour below take back what WeakenDislay changed.
    if (auto background = GetComponent<Platform::Image>()) background->GraphicColor = Platform::Color(1, 1, 1, 1);
    if (auto text = AbilityDescriptionText.Lock()) text->GraphicColor = Platform::Color(0, 0, 0, 1);
}

void AdditionBoxComponent::SetLevelUpState(bool levelUp) {
    auto arrow = LevelUpArrow.Lock();
    auto* object = arrow ? arrow->Owner() : nullptr;
    // Killed for both states: turning the arrow on twice must not leave two endless moves on the
    // same object.
    if (object) GetEngine().Tweens().Kill(object);
    if (levelUp) {
        if (object) {
            object->SetActive(true);
            // The move is relative, so ArrowBounce is a distance and not a target: an arrow at y 4
            // goes to 14 and back, 0.3 seconds each way.
            GetEngine()
                .Tweens()
                .LocalMoveY(*object, ArrowBounce, ArrowBounceTime)
                ->SetRelative()
                .SetLoops(-1, Platform::LoopType::Yoyo);
        }
        // Outside the arrow check, so a box without an arrow still gets the improved background.
        SetBackgroundIndex(1);
    } else {
        if (object) object->SetActive(false);
        SetBackgroundIndex(0);
    }
}

void AdditionBoxComponent::SetBackgroundIndex(int32_t index) {
    if (auto look = GetComponent<Tessil::LudraDez::IndexedImage>()) look->UpdateIndex(index);
}

int32_t AdditionBoxComponent::BackgroundIndex() const {
    auto look = GetComponent<Tessil::LudraDez::IndexedImage>();
    // -1 tells a box without an indexed image apart from one showing index 0.
    return look ? look->currentSprite : -1;
}

void AdditionBoxComponent::ShowIcon(int32_t icon) {
    if (auto image = AbilityIcon.Lock()) image->UpdateIndex(icon);
}

void AdditionBoxComponent::AttackSkillDisplay(const Pet& pet) { SkillDisplay(pet, M::PlayerSides::MySide); }
void AdditionBoxComponent::DefendSkillDisplay(const Pet& pet) { SkillDisplay(pet, M::PlayerSides::DefenderSide); }

void AdditionBoxComponent::SkillDisplay(const Pet& pet, M::PlayerSides side) {
    ResetDisplay();
    Show(AbilityIcon, true);
    // Without a pet the box stays reset: the icon object is visible, but its picture and the empty
    // description are not filled.
    if (!pet) return;
    SetText(AbilityDescriptionText, CardHelper::GetSkillDescription(pet, side));
    const auto info = pet->GetPetObject();
    if (info && pet->CanLevelup()) {
        if (NextLevelInTable(*pet, *info)) {
            // The second argument counts levels ahead, so this is the cost now minus the cost at
            // the next level. A cost of 12 falling to 10 gives 2 and the text "-2"; an equal or
            // higher cost shows nothing.
            const int32_t fall = pet->GetSkillEnergy(side, 0) - pet->GetSkillEnergy(side, 1);
            if (fall > 0) {
                ShowAdditionalLevelUpText(Tessil::Fmt::FormatSafe("<color=#FF0000FF>-{0}</color>", {fall}));
                // A cheaper skill alone changes only the background; the arrow is left to the
                // growth check below. Both can apply, since they write to different texts.
                SetBackgroundIndex(1);
            }
        }
        // The stick grows only with the attack skill.
        const bool grows = pet->GetLevelUpIncrement_SkillValue(side) != 0 ||
                           pet->GetLevelUpIncrement_SkillPower(side) != 0 ||
                           (side == M::PlayerSides::MySide && pet->GetLevelUpIncrement_StickLength(side) != 0);
        if (grows) {
            SetLevelUpState(true);
            ShowAbilityLevelUpText(CardHelper::GetSkillLevelUpPreview(pet, side));
        }
    }
    if (auto custom = CustomIcon.Lock(); custom && Icons.size() > 3) custom->SpriteAsset = Icons[3];
    if (info)
        ShowIcon(static_cast<int32_t>(side == M::PlayerSides::MySide ? info->AttackSkillIcon : info->DefendSkillIcon));
}

void AdditionBoxComponent::AttackAbilityDisplay(const Pet& pet, int32_t index) {
    const auto info = pet ? pet->GetPetObject() : nullptr;
    // The conditional yields a temporary vector, a copy of the pet's list or an empty one, which
    // the reference keeps alive until the method ends.
    const auto& list = info ? info->AttackAbilities : std::vector<std::shared_ptr<M::AttackAbilityInfo>>{};
    // An index outside the list becomes a null ability, on which AbilityDisplay stops after its
    // reset: with two abilities, index 2 gives an empty line.
    AttackAbilityDisplay(pet, index >= 0 && static_cast<size_t>(index) < list.size() ? list[index] : nullptr, true);
}

void AdditionBoxComponent::DefendAblityDisplay(const Pet& pet, int32_t index) {
    const auto info = pet ? pet->GetPetObject() : nullptr;
    const auto& list = info ? info->DefendAbilities : std::vector<std::shared_ptr<M::DefendAbilityInfo>>{};
    DefendAbilityDisplay(pet, index >= 0 && static_cast<size_t>(index) < list.size() ? list[index] : nullptr, true);
}

void AdditionBoxComponent::StickAttackAbilityDisplay(const Pet& pet, int32_t index) {
    const auto info = pet ? pet->GetPetObject() : nullptr;
    const auto stick = info ? info->GetPetAsStickObject() : nullptr;
    const auto& list = stick ? stick->AttackAbilities : std::vector<std::shared_ptr<M::AttackAbilityInfo>>{};
    // Only the list comes from the stick. The pet itself is passed on, so the values are still
    // read at the pet's own level and rarity.
    AttackAbilityDisplay(pet, index >= 0 && static_cast<size_t>(index) < list.size() ? list[index] : nullptr, false);
}

void AdditionBoxComponent::StickDefendAblityDisplay(const Pet& pet, int32_t index) {
    const auto info = pet ? pet->GetPetObject() : nullptr;
    const auto stick = info ? info->GetPetAsStickObject() : nullptr;
    const auto& list = stick ? stick->DefendAbilities : std::vector<std::shared_ptr<M::DefendAbilityInfo>>{};
    DefendAbilityDisplay(pet, index >= 0 && static_cast<size_t>(index) < list.size() ? list[index] : nullptr, false);
}

void AdditionBoxComponent::AttackAbilityDisplay(const Pet& pet, const std::shared_ptr<M::AttackAbilityInfo>& abilityInfo,
                                                bool abilityPrefix) {
    AbilityDisplay(pet, abilityInfo, abilityPrefix);
}

void AdditionBoxComponent::DefendAbilityDisplay(const Pet& pet, const std::shared_ptr<M::DefendAbilityInfo>& abilityInfo,
                                                bool abilityPrefix) {
    AbilityDisplay(pet, abilityInfo, abilityPrefix);
}

// Defined in this source file, so it can be instantiated only here; a call from another file would
// compile but fail to link. It needs Info to offer GetValue, Ability and Icon.
template <class Info>
void AdditionBoxComponent::AbilityDisplay(const Pet& pet, const std::shared_ptr<Info>& ability, bool prefix) {
    ResetDisplay();
    Show(AbilityIcon, true);
    const auto info = pet ? pet->GetPetObject() : nullptr;
    if (!info || !ability) return;
    const std::optional<float> now = ability->GetValue(pet->Level, info->Rare);
    // A level without a value is described with 0, yet it yields no gain below, because that needs
    // both values.
    SetText(AbilityDescriptionText, CardHelper::GetAbilityDescription(ability->Ability, now.value_or(0.0f), prefix));
    if (pet->CanLevelup() && NextLevelInTable(*pet, *info)) {
        const std::optional<float> next = ability->GetValue(pet->Level + 1, info->Rare);
        if (now && next) {
            // A value of 12 at this level and 15 at the next gives 3, shown as a green "+3" with
            // the arrow. No gain leaves the line in its normal look.
            const float gain = *next - *now;
            if (gain > 0) {
                ShowAdditionalLevelUpText(GetGreenText(gain));
                SetLevelUpState(true);
            }
        }
    }
    ShowIcon(static_cast<int32_t>(ability->Icon));
}

// The pet plays no part here: the text depends on the mode alone and the icon is fixed.
void AdditionBoxComponent::StickMatchPopModeDisplay(const Pet&, M::StickMatchPopMode mode) {
    ResetDisplay();
    Show(AbilityIcon, true);
    SetText(AbilityDescriptionText, M::Texts::GetDescription(mode));
    ShowIcon(static_cast<int32_t>(M::SkillIcons::Stick));
}

void AdditionBoxComponent::CustomDisplay(const std::string& text, M::SkillIcons icon) {
    ResetDisplay();
    Show(AbilityIcon, true);
    SetText(AbilityDescriptionText, text);
    ShowIcon(static_cast<int32_t>(icon));
}

void AdditionBoxComponent::GroupAttackDisplay(const Pet& pet) { CountDisplay(pet, true); }
void AdditionBoxComponent::MultipleSpawnDisplay(const Pet& pet) { CountDisplay(pet, false); }

void AdditionBoxComponent::CountDisplay(const Pet& pet, bool group) {
    ResetDisplay();
    Show(AbilityIcon, true);
    // The icon is the same for both counts and for any pet, so it is set before the pet is
    // checked.
    ShowIcon(static_cast<int32_t>(M::SkillIcons::MultipleAttack));
    if (!pet) return;
    const int32_t now = group ? pet->GetGroupAttack(0) : pet->GetMultiple(0);
    // The description counts the attacks, the value the extra ones.
    const int32_t shown = now + 1;
    SetText(AbilityDescriptionText, group ? Varnik::Data::ClientText::GetPet_AbilityDesc_GroupAttackFormat(shown)
                                          : Varnik::Data::ClientText::GetPet_AbilityDesc_MultipleFormat(shown));
    if (pet->CanLevelup()) {
        const int32_t next = group ? pet->GetGroupAttack(1) : pet->GetMultiple(1);
        // Taken from the raw values, since the extra one in the description would cancel out. Raw
        // 2 now and 3 next reads as 3 attacks with "+1".
        const int32_t gain = next - now;
        if (gain >= 1) {
            ShowAdditionalLevelUpText(Tessil::Fmt::FormatSafe("+{0}", {gain}));
            SetLevelUpState(true);
        }
    }
}

// Changes colours only, fading the background and the description to 0.3 alpha; the icon and the
// level-up texts keep theirs.
void AdditionBoxComponent::WeakenDislay() {
    if (auto background = GetComponent<Platform::Image>()) background->GraphicColor = WeakenBackground;
    if (auto text = AbilityDescriptionText.Lock()) text->GraphicColor = WeakenText;
}

void AdditionBoxComponent::ShowAbilityLevelUpText(const std::string& text) {
    // ResetDisplay hid this text, so writing the content alone would leave it invisible.
    Show(AbilityLevelUpText, true);
    SetText(AbilityLevelUpText, text);
}

void AdditionBoxComponent::ShowAdditionalLevelUpText(const std::string& text) {
    Show(AdditionalLevelUpText, true);
    SetText(AdditionalLevelUpText, text);
}

// The plus sign is part of the format, so the value has to be positive, as AbilityDisplay makes
// sure. A value of 2.5 gives "+3".
std::string AdditionBoxComponent::GetGreenText(float value) {
    return StringHelper::StringGreen(Tessil::Fmt::FormatSafe("+{0:0}", {value}));
}

void AdditionBoxComponent::ShowTooletip(const std::string& msg) {
    if (auto tip = GetComponent<Varnik::Views::TooltipTrigger>()) {
        // ResetDisplay turns the trigger off but keeps its old text, so both are set together
        // here.
        tip->TriggerEnabled = true;
        tip->text = msg;
    }
}

}  // namespace VarnikScripts::GuiComponent
