#include "gui/cards/CardLayoutKinds.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/cards/CardWindowLayoutKinds.h"
#include "gui/cards/Gui_CardItemBehavior.h"
#include "gui/cards/Gui_Group_PetBehavior.h"
#include "gui/cards/Gui_PageCardBehavior.h"
#include "gui/cards/Gui_Slot_EquipBehavior.h"
#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

namespace {

using namespace LayoutFields;

// An enum field by its members' names, in declaration order (the reader has
// checked the name is one of them).
template <class C, class E>
LayoutFieldDef EnumOf(std::string name, E C::*member, std::vector<std::string> names) {
    auto apply = [member, names](C& c, const Json& v, LayoutBuild&) {
        const auto value = v.get<std::string>();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == value) c.*member = static_cast<E>(i);
    };
    return LayoutField<C>(std::move(name), T::Enum, apply, names);
}

}  // namespace

void RegisterCardLayoutKinds(LayoutKinds& kinds) {
    using Item = Gui_CardItemBehavior;
    kinds.Add(LayoutKindOf<Item>(
        "Gui_CardItemBehavior",
        {Ref<Item>("menuBtn", &Item::MenuBtn, {"Toggle"}), Ref<Item>("newImage", &Item::NewImage, {}),
         Ref<Item>("cardLevelText", &Item::CardLevelText, {"DigiImageGroup"}),
         Ref<Item>("energyText", &Item::EnergyText, {"DigiImageGroup"}),
         Ref<Item>("openLevelText", &Item::OpenLevelText, {"Text"}), Refs<Item>("propGroup", &Item::PropGroup, {}),
         SpritesOf<Item>("cardLevelBgs", &Item::CardLevelBgs),
         EnumOf<Item>("currentCardType", &Item::CurrentCardType, {"Stick", "Pet"}),
         Ref<Item>("cardNumProgress", &Item::CardNumProgress, {"ProgressBarComponent"}),
         Ref<Item>("cardLevelBg", &Item::CardLevelBg, {"Image"}),
         Ref<Item>("professionIcon", &Item::ProfessionIcon, {"IndexedImage"}), Ref<Item>("lockIcon", &Item::LockIcon, {}),
         Vec3<Item>("imageOffset", &Item::ImageOffset), Ref<Item>("cardItem", &Item::CardItem, {"CardImageComponent"}),
         Int<Item>("equipIndex", &Item::EquipIndex), Bool<Item>("cardBackMode", &Item::CardBackMode),
         EnumOf<Item>("cardDeckProfession", &Item::CardDeckProfession,
                      {"Neutral", "Cooking", "Warrior", "Energy", "Spell", "Potion"}),
         Bool<Item>("displayLock", &Item::DisplayLock), Bool<Item>("canShowInfo", &Item::CanShowInfo)}));
    using Pet = Gui_Card_PetBehavior;
    kinds.Add(LayoutKindOf<Pet>("Gui_Card_PetBehavior", {Ref<Pet>("levelText", &Pet::LevelText, {"Text"})}));
    using Slot = Gui_Slot_EquipBehavior;
    kinds.Add(LayoutKindOf<Slot>(
        "Gui_Slot_EquipBehavior",
        {Ref<Slot>("cardHolder", &Slot::CardHolder, {}), Ref<Slot>("goldIcon", &Slot::GoldIcon, {}),
         Ref<Slot>("light", &Slot::Light, {}), Ref<Slot>("goldText", &Slot::GoldText, {"DigiImageGroup"}),
         Ref<Slot>("levelOpenText", &Slot::LevelOpenText, {"Text"}), Ref<Slot>("addBtn", &Slot::AddBtn, {"Button"}),
         Ref<Slot>("selectBtn", &Slot::SelectBtn, {"Button"}), Int<Slot>("index", &Slot::Index)}));
    kinds.Add(LayoutKindOf<Gui_Group_PetBehavior>("Gui_Group_PetBehavior", {}));
    kinds.Add(LayoutKindOf<Gui_Group_UnopenPetBehavior>("Gui_Group_UnopenPetBehavior", {}));
    using Page = Gui_PageCardBehavior;
    kinds.Add(LayoutKindOf<Page>(
        "Gui_PageCardBehavior",
        {Refs<Page>("equipedPetContainers", &Page::EquipedPetSlots, {"Gui_Slot_EquipBehavior"}),
         Ref<Page>("pageBox", &Page::PageBox, {}), Ref<Page>("scoreRateAttack", &Page::ScoreRateAttack, {}),
         Ref<Page>("vitality", &Page::Vitality, {}), Ref<Page>("step", &Page::Step, {}),
         Ref<Page>("petGroup", &Page::PetGroup, {"Gui_Group_PetBehavior"}),
         Ref<Page>("unopenGroup", &Page::UnopenGroup, {"Gui_Group_UnopenPetBehavior"}),
         Ref<Page>("emptyButton", &Page::EmptyButton, {"Button"}),
         Ref<Page>("selectedAttackA", &Page::SelectedAttackA, {"Toggle"}),
         Ref<Page>("selectedAttackB", &Page::SelectedAttackB, {"Toggle"}),
         Ref<Page>("selectedAttackC", &Page::SelectedAttackC, {"Toggle"}),
         Ref<Page>("selectedAttackD", &Page::SelectedAttackD, {"Toggle"}),
         Ref<Page>("selectedAttackE", &Page::SelectedAttackE, {"Toggle"}),
         Ref<Page>("scoreRateAttackText", &Page::ScoreRateAttackText, {"DigiImageGroup"}),
         Ref<Page>("vitalityText", &Page::VitalityText, {"DigiImageGroup"}),
         Ref<Page>("stepText", &Page::StepText, {"DigiImageGroup"}),
         Ref<Page>("professionButton", &Page::ProfessionButton, {"Button"}),
         Ref<Page>("petToggleGroup", &Page::PetToggles, {"ToggleGroup"})}));
    RegisterCardWindowLayoutKinds(kinds);
}

}  // namespace VarnikScripts::GuiComponent
