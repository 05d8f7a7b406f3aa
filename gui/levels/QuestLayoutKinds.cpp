#include "gui/levels/QuestLayoutKinds.h"

#include "gui/levels/Gui_Item_StoryRewardBehavior.h"
#include "gui/levels/Gui_NpcIconBehavior.h"
#include "gui/levels/Gui_QuestIslandItemBehavior.h"
#include "gui/levels/Gui_QuestItemBehavior.h"
#include "gui/levels/Gui_QuestProgressItemBehavior.h"
#include "gui/levels/Gui_SiteBehavior.h"
#include "gui/levels/NpcIconDockView.h"
#include "gui/levels/QuestDetailDialog.h"
#include "gui/levels/QuestLightEffect.h"
#include "gui/levels/QuestNoticeTips.h"
#include "gui/levels/SiteChestPreviewDialog.h"
#include "gui/levels/SiteDialog.h"
#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

using namespace LayoutFields;

void RegisterQuestLayoutKinds(LayoutKinds& kinds) {
    using Light = QuestLightEffect;
    kinds.Add(LayoutKindOf<Light>("QuestLightEffect",
                                  {Float<Light>("endScale", &Light::EndScale),
                                   Float<Light>("scaleDuration", &Light::ScaleDuration),
                                   Float<Light>("effectTimeSpan", &Light::EffectTimeSpan)}));
    using Marker = Gui_QuestIslandItemBehavior;
    kinds.Add(LayoutKindOf<Marker>(
        "Gui_QuestIslandItemBehavior",
        {Ref<Marker>("levelButton", &Marker::LevelButton, {"Button"}), Ref<Marker>("light", &Marker::Light, {"Image"}),
         Ref<Marker>("lock", &Marker::Lock, {}), Ref<Marker>("shipPosition", &Marker::ShipPosition, {}),
         Ref<Marker>("finger", &Marker::Finger, {})}));
    using Row = Gui_QuestItemBehavior;
    kinds.Add(LayoutKindOf<Row>(
        "Gui_QuestItemBehavior",
        {Ref<Row>("background", &Row::Background, {}), Ref<Row>("iconSpace", &Row::IconSpace, {}),
         Ref<Row>("questTypeIcon", &Row::QuestTypeIcon, {}), Ref<Row>("newIcon", &Row::NewIcon, {}),
         Ref<Row>("okIcon", &Row::OkIcon, {}), Ref<Row>("progress", &Row::Progress, {"ProgressBarComponent"}),
         Ref<Row>("questLight", &Row::QuestLight, {"QuestLightEffect"})}));
    using Progress = Gui_QuestProgressItemBehavior;
    kinds.Add(LayoutKindOf<Progress>("Gui_QuestProgressItemBehavior",
                                     {Ref<Progress>("titleText", &Progress::TitleText, {"Text"}),
                                      Ref<Progress>("okIcon", &Progress::OkIcon, {}),
                                      Ref<Progress>("progress", &Progress::Progress, {"ProgressBarComponent"})}));
    using Detail = QuestDetailDialog;
    kinds.Add(LayoutKindOf<Detail>(
        "QuestDetailDialog",
        {Ref<Detail>("titleText", &Detail::TitleText, {"Text"}),
         Ref<Detail>("descriptionText", &Detail::DescriptionText, {"Text"}),
         Ref<Detail>("rewardTitleText", &Detail::RewardTitleText, {"Text"}),
         Ref<Detail>("closeButton", &Detail::CloseButton, {"Button"}),
         Ref<Detail>("mainButton", &Detail::MainButton, {"Button"}),
         Ref<Detail>("debugClaimButton", &Detail::DebugClaimButton, {"Button"}),
         Ref<Detail>("mainButtonText", &Detail::MainButtonText, {"Text"}),
         Ref<Detail>("iconSpace", &Detail::IconSpace, {}),
         Refs<Detail>("progressItems", &Detail::ProgressItems, {"Gui_QuestProgressItemBehavior"}),
         Refs<Detail>("rewardIcons", &Detail::RewardIcons, {"ChestCardComponent"})}));
    using Notice = QuestNoticeTips;
    kinds.Add(LayoutKindOf<Notice>("QuestNoticeTips", {Ref<Notice>("iconSpace", &Notice::IconSpace, {}),
                                                       Ref<Notice>("completeText", &Notice::CompleteText, {"Text"}),
                                                       Ref<Notice>("highlight", &Notice::Highlight, {"Image"})}));
    using Npc = Gui_NpcIconBehavior;
    kinds.Add(LayoutKindOf<Npc>(
        "Gui_NpcIconBehavior",
        {TStr<Npc>("npcId", &Npc::NpcId), Ref<Npc>("npcIcon", &Npc::NpcIcon, {}),
         Ref<Npc>("light", &Npc::Light, {"Image"}), Ref<Npc>("numTipsGroup", &Npc::NumTipsGroup, {}),
         Ref<Npc>("numTipsBG", &Npc::NumTipsBG, {}), Ref<Npc>("numTipsText", &Npc::NumTipsText, {"DigiImageGroup"}),
         Ref<Npc>("newIcon", &Npc::NewIcon, {}), Ref<Npc>("questIcon", &Npc::QuestIcon, {}),
         Ref<Npc>("questLight", &Npc::QuestLight, {"QuestLightEffect"})}));
    using Dock = NpcIconDockView;
    kinds.Add(LayoutKindOf<Dock>(
        "NpcIconDockView",
        {Refs<Dock>("npcIcons", &Dock::NpcIcons, {"Gui_NpcIconBehavior"}),
         Ref<Dock>("locatorUp", &Dock::LocatorUp, {}), Ref<Dock>("locatorDown", &Dock::LocatorDown, {}),
         Ref<Dock>("previewSpaceUp", &Dock::PreviewSpaceUp, {}),
         Ref<Dock>("previewSpaceDown", &Dock::PreviewSpaceDown, {}),
         Float<Dock>("previewIconScale", &Dock::PreviewIconScale), Str<Dock>("iconTemplate", &Dock::IconTemplate)}));
    using Site = Gui_SiteBehavior;
    kinds.Add(LayoutKindOf<Site>(
        "Gui_SiteBehavior",
        {TStr<Site>("siteId", &Site::SiteId), Ref<Site>("npc", &Site::Npc, {"Gui_NpcIconBehavior"}),
         Ref<Site>("unlockedObjects", &Site::UnlockedObjects, {}), Ref<Site>("background", &Site::Background, {"Image"}),
         Ref<Site>("lockedFog", &Site::LockedFog, {"Image"}), Ref<Site>("shipPosition", &Site::ShipPosition, {})}));
    using Dialog = SiteDialog;
    kinds.Add(LayoutKindOf<Dialog>(
        "SiteDialog",
        {Ref<Dialog>("closeButton", &Dialog::CloseButton, {"Button"}), Ref<Dialog>("siteNpc", &Dialog::SiteNpc, {}),
         Ref<Dialog>("siteNpcName", &Dialog::SiteNpcName, {"Text"}),
         Ref<Dialog>("islandTitleText", &Dialog::IslandTitleText, {"Text"}),
         Ref<Dialog>("bankingChestTitleText", &Dialog::BankingChestTitleText, {"Text"}),
         Ref<Dialog>("bankingGroup", &Dialog::BankingGroup, {}),
         Ref<Dialog>("bankingCurrencyIcon", &Dialog::BankingCurrencyIcon, {}),
         Ref<Dialog>("bankingChestButton", &Dialog::BankingChestButton, {"Button"}),
         Ref<Dialog>("bankingChestPreviewButton", &Dialog::BankingChestPreviewButton, {"Button"}),
         Ref<Dialog>("bankingChestProgress", &Dialog::BankingChestProgress, {"ProgressBarComponent"}),
         Ref<Dialog>("bankingChestOkIcon", &Dialog::BankingChestOkIcon, {}),
         Ref<Dialog>("bankingFavFoodIcon", &Dialog::BankingFavFoodIcon, {}),
         Ref<Dialog>("questTitleText", &Dialog::QuestTitleText, {"Text"}),
         Refs<Dialog>("questItems", &Dialog::QuestItems, {"Gui_QuestItemBehavior"})}));
    using Preview = SiteChestPreviewDialog;
    kinds.Add(LayoutKindOf<Preview>(
        "SiteChestPreviewDialog",
        {Ref<Preview>("closeButton", &Preview::CloseButton, {"Button"}),
         Ref<Preview>("titleText", &Preview::TitleText, {"Text"}), Ref<Preview>("icon", &Preview::Icon, {}),
         Refs<Preview>("cards", &Preview::Cards, {"Gui_CardItemBehavior"})}));
    using Story = Gui_Item_StoryRewardBehavior;
    kinds.Add(LayoutKindOf<Story>("Gui_Item_StoryRewardBehavior", {TStr<Story>("rewardKey", &Story::RewardKey),
                                                                   Ref<Story>("chestImage", &Story::ChestImage, {})}));
}

}  // namespace VarnikScripts::GuiComponent
