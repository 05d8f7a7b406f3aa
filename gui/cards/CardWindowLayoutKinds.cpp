#include "gui/cards/CardWindowLayoutKinds.h"

#include "gui/cards/AdditionBoxComponent.h"
#include "gui/cards/CardInfoWindowComponent.h"
#include "gui/cards/CharacterAbilityDialog.h"
#include "gui/cards/LevelupComponent.h"
#include "gui/cards/StrengthenComponent.h"
#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

using namespace LayoutFields;

void RegisterCardWindowLayoutKinds(LayoutKinds& kinds) {
    using Box = AdditionBoxComponent;
    kinds.Add(LayoutKindOf<Box>(
        "AdditionBoxComponent",
        {Ref<Box>("abilityIcon", &Box::AbilityIcon, {"IndexedImage"}), Ref<Box>("customIcon", &Box::CustomIcon, {"Image"}),
         Ref<Box>("abilityDescriptionText", &Box::AbilityDescriptionText, {"Text"}),
         Ref<Box>("abilityLevelUpText", &Box::AbilityLevelUpText, {"Text"}),
         Ref<Box>("additionalLevelUpText", &Box::AdditionalLevelUpText, {"Text"}), Ref<Box>("tips", &Box::Tips, {}),
         SpritesOf<Box>("icons", &Box::Icons), Ref<Box>("levelUpArrow", &Box::LevelUpArrow, {"Image"})}));

    using Info = CardInfoWindowComponent;
    const std::vector<std::string> digits = {"DigiImageGroup"};
    kinds.Add(LayoutKindOf<Info>(
        "CardInfoWindowComponent",
        {Ref<Info>("cardName", &Info::CardName, {"Text"}), Ref<Info>("cardLevel", &Info::CardLevel, {"Text"}),
         Ref<Info>("cardDescription", &Info::CardDescription, {"Text"}), Ref<Info>("equipText", &Info::EquipText, {"Text"}),
         Ref<Info>("warningText", &Info::WarningText, {"Text"}), Ref<Info>("warningBG", &Info::WarningBG, {}),
         Ref<Info>("noticeBG", &Info::NoticeBG, {}),
         Refs<Info>("attackAdditionBoxes", &Info::AttackAdditionBoxes, {"AdditionBoxComponent"}),
         Refs<Info>("defendAdditionBoxes", &Info::DefendAdditionBoxes, {"AdditionBoxComponent"}),
         Ref<Info>("submitBtn", &Info::SubmitBtn, {"Button"}), Ref<Info>("closeBtn", &Info::CloseBtn, {"Button"}),
         Ref<Info>("equipBtn", &Info::EquipBtn, {"Button"}), Ref<Info>("equipLock", &Info::EquipLock, {"Image"}),
         Ref<Info>("windowItemBox", &Info::WindowItemBox, {}), Ref<Info>("levelupBox", &Info::LevelupBox, {}),
         Ref<Info>("goldText", &Info::GoldText, digits), Ref<Info>("ringText", &Info::RingText, digits),
         Ref<Info>("expText", &Info::ExpText, digits), Ref<Info>("scoreText", &Info::ScoreText, digits),
         Ref<Info>("scoreLvUpText", &Info::ScoreLvUpText, digits), Ref<Info>("attackText", &Info::AttackText, digits),
         Ref<Info>("attackLvUpText", &Info::AttackLvUpText, digits), Ref<Info>("defendText", &Info::DefendText, digits),
         Ref<Info>("defendLvUpText", &Info::DefendLvUpText, digits),
         Ref<Info>("energyLevelUpArrow", &Info::EnergyLevelUpArrow, {"Image"}),
         Ref<Info>("levelupLight", &Info::LevelupLight, {"Image"})}));

    using Card = CardLevelupComponent;
    kinds.Add(LayoutKindOf<Card>(
        "CardLevelupComponent",
        {Ref<Card>("cardConsumebar", &Card::CardConsumebar, {"Image"}), Ref<Card>("cardContainer", &Card::CardContainer, {}),
         Ref<Card>("consumePecent", &Card::ConsumePecent, {"Text"}), Ref<Card>("cardName", &Card::CardName, {"Text"}),
         Ref<Card>("cardLevel", &Card::CardLevel, digits), Ref<Card>("nextBtn", &Card::nextBtn, {"Button"})}));
    using Char = CharacterLevelupComponent;
    kinds.Add(LayoutKindOf<Char>(
        "CharacterLevelupComponent",
        {Ref<Char>("popUpWindow", &Char::PopUpWindow, {"PopUpWindowComponent"}),
         Ref<Char>("characterLevelup", &Char::CharacterLevelup, {}), Ref<Char>("castleLevelup", &Char::CastleLevelup, {}),
         Ref<Char>("levelImage", &Char::LevelImage, {"IndexedImage"}),
         Ref<Char>("vitalityLabel", &Char::VitalityLabel, digits), Ref<Char>("goldLabel", &Char::GoldLabel, digits),
         Ref<Char>("hPLabel", &Char::HPLabel, digits), Ref<Char>("content", &Char::Content, digits),
         Ref<Char>("goldCat", &Char::GoldCat, digits), Ref<Char>("ringCat", &Char::RingCat, digits),
         Ref<Char>("protectCat", &Char::ProtectCat, digits), Ref<Char>("stepLabel", &Char::StepLabel, digits),
         Ref<Char>("vitalityAdd", &Char::VitalityAdd, digits), Ref<Char>("goldAdd", &Char::GoldAdd, digits),
         Ref<Char>("hPAdd", &Char::HPAdd, digits), Ref<Char>("goldCatAdd", &Char::GoldCatAdd, digits),
         Ref<Char>("ringCatAdd", &Char::RingCatAdd, digits), Ref<Char>("protectCatAdd", &Char::ProtectCatAdd, digits),
         Ref<Char>("stepAdd", &Char::StepAdd, digits), Refs<Char>("group", &Char::Group, {}),
         Ref<Char>("oldCastle", &Char::OldCastle, {"Image"}), Ref<Char>("newCastle", &Char::NewCastle, {"Image"}),
         Ref<Char>("levelUpText", &Char::LevelUpText, {"Text"}), Ref<Char>("light", &Char::Light, {"HaloEffect"}),
         Ref<Char>("nextBtn", &Char::nextBtn, {"Button"})}));
    using Lvl = LevelupComponent;
    kinds.Add(LayoutKindOf<Lvl>("LevelupComponent",
                                {Ref<Lvl>("characterLvUp", &Lvl::CharacterLvUp, {"CharacterLevelupComponent"}),
                                 Ref<Lvl>("cardLevelup", &Lvl::CardLevelup, {"CardLevelupComponent"})}));

    using Str = StrengthenComponent;
    kinds.Add(LayoutKindOf<Str>(
        "StrengthenComponent",
        {Ref<Str>("buyOneBtn", &Str::BuyOneBtn, {"Button"}), Ref<Str>("priceLabel", &Str::PriceLabel, {"Text"}),
         Ref<Str>("descript", &Str::Descript, {"Text"}), Ref<Str>("tips", &Str::Tips, {"Text"}),
         Ref<Str>("times", &Str::Times, {"Text"}), Ref<Str>("priceGold", &Str::PriceGold, {}),
         Ref<Str>("priceRing", &Str::PriceRing, {}), Ref<Str>("cardContainer", &Str::CardContainer, {}),
         Ref<Str>("abilityContainer", &Str::AbilityContainer, {})}));
    kinds.Add(LayoutKindOf<StrengthenEffect>(
        "StrengthenEffect", {Refs<StrengthenEffect>("strengthens", &StrengthenEffect::Strengthens, {"Image"})}));
    using Stick = StickUpgradeComponent;
    kinds.Add(LayoutKindOf<Stick>(
        "StickUpgradeComponent",
        {Ref<Stick>("oldStick", &Stick::OldStick, {"Image"}), Ref<Stick>("newStick", &Stick::NewStick, {"Image"}),
         Ref<Stick>("effect", &Stick::Effect, {"Image"}), Float<Stick>("initY", &Stick::InitY)}));

    using Icon = CharacterAbilityIcon;
    const auto abilityNames = []() {
        std::vector<std::string> names;
        for (const auto& member : TessilEnumClass(static_cast<Varnik::Model::CharacterAbilities*>(nullptr)).EnumMembers())
            names.emplace_back(member.Name);
        return names;
    }();
    kinds.Add(LayoutKindOf<Icon>(
        "CharacterAbilityIcon",
        {Ref<Icon>("slot", &Icon::Slot, {"Image"}), Ref<Icon>("icon", &Icon::Icon, {"IndexedImage"}),
         Ref<Icon>("highlight", &Icon::Highlight, {"Image"}),
         LayoutField<Icon>("ability", T::Enum,
                           [abilityNames](Icon& c, const Json& v, LayoutBuild&) {
                               const auto value = v.get<std::string>();
                               const auto& cls = TessilEnumClass(static_cast<Varnik::Model::CharacterAbilities*>(nullptr));
                               if (const auto* member = cls.FindMember(value))
                                   c.Ability = static_cast<Varnik::Model::CharacterAbilities>(member->Value);
                           },
                           abilityNames)}));
    using Dlg = CharacterAbilityDialog;
    const std::vector<std::string> icon = {"CharacterAbilityIcon"};
    kinds.Add(LayoutKindOf<Dlg>(
        "CharacterAbilityDialog",
        {Ref<Dlg>("closeButton", &Dlg::CloseButton, {"Button"}), Ref<Dlg>("iconTop", &Dlg::IconTop, icon),
         Ref<Dlg>("iconLeftSide", &Dlg::IconLeftSide, icon), Ref<Dlg>("iconRightSide", &Dlg::IconRightSide, icon),
         Ref<Dlg>("iconPop4And5", &Dlg::IconPop4And5, icon), Ref<Dlg>("iconPop6", &Dlg::IconPop6, icon),
         Ref<Dlg>("iconStickLen", &Dlg::IconStickLen, icon), Ref<Dlg>("iconDishLen", &Dlg::IconDishLen, icon),
         Ref<Dlg>("iconExtra", &Dlg::IconExtra, icon),
         Refs<Dlg>("professionIcons", &Dlg::ProfessionIcons, {"Button"})}));
    using Det = CharacterAbilityDetailDialog;
    kinds.Add(LayoutKindOf<Det>(
        "CharacterAbilityDetailDialog",
        {Ref<Det>("closeButton", &Det::CloseButton, {"Button"}), Ref<Det>("icon", &Det::Icon, icon),
         Ref<Det>("titleText", &Det::TitleText, {"Text"}), Ref<Det>("descText", &Det::DescText, {"Text"})}));
}

}  // namespace VarnikScripts::GuiComponent
