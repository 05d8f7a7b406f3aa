#include "gui/home/CatLayoutKinds.h"

#include "gui/home/AchievementWindowComponent.h"
#include "gui/home/ChallengeBoxComponent.h"
#include "gui/home/ChallengeCatWindowComponent.h"
#include "gui/home/ChallengeTipsWindowComponent.h"
#include "gui/home/DayWorkBoxComponent.h"
#include "gui/home/DefenseSetupDialog.h"
#include "gui/home/Gui_Group_CatSlotBehavior.h"
#include "gui/home/PerfectProtectDialog.h"
#include "gui/home/ProtectCatWindowComponent.h"
#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

void RegisterCatLayoutKinds(LayoutKinds& kinds) {
    using namespace LayoutFields;
    const std::vector<std::string> digits = {"DigiImageGroup"}, bar = {"ProgressBarComponent"}, button = {"Button"},
                                   text = {"Text"}, image = {"Image"}, indexed = {"IndexedImage"};

    using Group = Gui_Group_CatSlotBehavior;
    kinds.Add(LayoutKindOf<Group>(
        "Gui_Group_CatSlotBehavior",
        {Ref<Group>("goldCat", &Group::GoldCat, {"Gui_Item_CatGoldBehavior"}),
         Ref<Group>("ringCat", &Group::RingCat, {"Gui_Item_CatRingBehavior"}),
         Ref<Group>("protectionCat", &Group::ProtectionCat, {"Gui_Item_CatProtectBehavior"}),
         Ref<Group>("challegeCat", &Group::ChallegeCat, {"Gui_Item_CatChallengeBehavior"})}));
    using Gold = Gui_Item_CatGoldBehavior;
    kinds.Add(LayoutKindOf<Gold>("Gui_Item_CatGoldBehavior", {Ref<Gold>("msg", &Gold::Msg, text),
                                                              Ref<Gold>("chestBtn", &Gold::ChestBtn, button),
                                                              Ref<Gold>("goldText", &Gold::GoldText, digits)}));
    using Ring = Gui_Item_CatRingBehavior;
    kinds.Add(LayoutKindOf<Ring>("Gui_Item_CatRingBehavior", {Ref<Ring>("msg", &Ring::Msg, text),
                                                              Ref<Ring>("chestBtn", &Ring::ChestBtn, button),
                                                              Ref<Ring>("iconBox", &Ring::IconBox, {})}));
    using Protect = Gui_Item_CatProtectBehavior;
    kinds.Add(LayoutKindOf<Protect>("Gui_Item_CatProtectBehavior",
                                    {Ref<Protect>("msg", &Protect::Msg, text),
                                     Ref<Protect>("protectBtn", &Protect::ProtectBtn, button)}));
    using Challenge = Gui_Item_CatChallengeBehavior;
    kinds.Add(LayoutKindOf<Challenge>("Gui_Item_CatChallengeBehavior",
                                      {Ref<Challenge>("challengeBtn", &Challenge::ChallengeBtn, button),
                                       Ref<Challenge>("progress", &Challenge::Progress, bar),
                                       Ref<Challenge>("star", &Challenge::Star, {})}));

    using PW = ProtectCatWindowComponent;
    kinds.Add(LayoutKindOf<PW>("ProtectCatWindowComponent",
                               {Ref<PW>("setDefendButton", &PW::SetDefendButton, button),
                                Ref<PW>("showPtotectCatTipButton", &PW::ShowPtotectCatTipButton, button),
                                Ref<PW>("defenseTowerCount", &PW::DefenseTowerCount, digits),
                                Ref<PW>("protectCatTimeNum", &PW::ProtectCatTimeNum, digits),
                                Ref<PW>("nextProtectTime", &PW::NextProtectTime, bar),
                                Ref<PW>("hour", &PW::Hour, text), Ref<PW>("protectText", &PW::ProtectText, digits),
                                Ref<PW>("conditionText", &PW::ConditionText, text)}));
    using PP = PerfectProtectDialog;
    kinds.Add(LayoutKindOf<PP>("PerfectProtectDialog", {Ref<PP>("levelText", &PP::LevelText, text),
                                                        Ref<PP>("diamondText", &PP::DiamondText, text),
                                                        Ref<PP>("submitBtn", &PP::SubmitBtn, button)}));
    using Box = ChallengeBoxComponent;
    kinds.Add(LayoutKindOf<Box>("ChallengeBoxComponent",
                                {Ref<Box>("icon", &Box::Icon, indexed), Ref<Box>("challengeButton", &Box::ChallengeButton, button),
                                 Ref<Box>("progressBar", &Box::ProgressBar, bar), Int<Box>("boxIndex", &Box::BoxIndex),
                                 Ref<Box>("ok", &Box::Ok, image)}));
    using CW = ChallengeCatWindowComponent;
    kinds.Add(LayoutKindOf<CW>("ChallengeCatWindowComponent",
                               {Refs<CW>("challengeButtonBox", &CW::ChallengeButtonBox, {"ChallengeBoxComponent"})}));
    using Tips = ChallengeTipsWindowComponent;
    kinds.Add(LayoutKindOf<Tips>("ChallengeTipsWindowComponent", {Ref<Tips>("goButton", &Tips::GoButton, button),
                                                                  Ref<Tips>("okButton", &Tips::OkButton, button)}));
    using Row = DayWorkBoxComponent;
    kinds.Add(LayoutKindOf<Row>("DayWorkBoxComponent",
                                {Ref<Row>("workDigi", &Row::WorkDigi, bar), Ref<Row>("name", &Row::Name, text),
                                 Ref<Row>("rewardValue", &Row::RewardValue, digits), Ref<Row>("bg", &Row::Bg, indexed),
                                 Ref<Row>("icon", &Row::Icon, indexed), Ref<Row>("shadow", &Row::Shadow, image)}));
    using AW = AchievementWindowComponent;
    kinds.Add(LayoutKindOf<AW>("AchievementWindowComponent",
                               {Ref<AW>("timesChestButton", &AW::TimesChestButton, button),
                                Ref<AW>("timerChestProgress", &AW::TimerChestProgress, bar),
                                Ref<AW>("timesChestOkIcon", &AW::TimesChestOkIcon, image),
                                Ref<AW>("dayWorkBoxParent", &AW::DayWorkBoxParent, {}),
                                Ref<AW>("dayWorkBox", &AW::DayWorkBox, {"DayWorkBoxComponent"}),
                                Str<AW>("dayWorkBoxTemplate", &AW::DayWorkBoxTemplate)}));
    using DS = DefenseSetupDialog;
    const std::vector<std::string> dropdown = {"Dropdown"}, toggle = {"Toggle"};
    kinds.Add(LayoutKindOf<DS>(
        "DefenseSetupDialog",
        {Ref<DS>("rankLevelDropDown", &DS::RankLevelDropDown, dropdown),
         Ref<DS>("levelDropDown", &DS::LevelDropDown, dropdown),
         Ref<DS>("towerCountDropDown", &DS::TowerCountDropDown, dropdown),
         Ref<DS>("createLevelButton", &DS::CreateLevelButton, button),
         Ref<DS>("setupDefendButton", &DS::SetupDefendButton, button), Ref<DS>("exitButton", &DS::ExitButton, button),
         Ref<DS>("changeCardDeckButton", &DS::ChangeCardDeckButton, button),
         Ref<DS>("bGCloseButton", &DS::BGCloseButton, button),
         Ref<DS>("cardDeckSelectPanel", &DS::CardDeckSelectPanel, {}), Ref<DS>("attackA", &DS::AttackA, toggle),
         Ref<DS>("attackB", &DS::AttackB, toggle), Ref<DS>("attackC", &DS::AttackC, toggle),
         Ref<DS>("attackD", &DS::AttackD, toggle), Ref<DS>("attackE", &DS::AttackE, toggle),
         Ref<DS>("defend", &DS::Defend, toggle)}));
    // The drop-down has no kind of the shell's: the dialog's are plain ones
    // whose caption is a text of theirs.
    if (!kinds.Contains("Dropdown")) {
        using DD = Platform::Dropdown;
        kinds.Add(LayoutKindOf<DD>("Dropdown", {Ref<DD>("captionText", &DD::CaptionText, text)}));
    }
}

}  // namespace VarnikScripts::GuiComponent
