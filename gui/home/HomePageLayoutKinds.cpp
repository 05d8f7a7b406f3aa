#include "gui/home/HomePageLayoutKinds.h"

#include <string>
#include <vector>

#include "gui/home/Gui_PageHomeBehavior.h"
#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

void RegisterHomePageLayoutKinds(LayoutKinds& kinds) {
    using namespace LayoutFields;
    using Page = Gui_PageHomeBehavior;
    const std::vector<std::string> any = {}, button = {"Button"}, toggle = {"Toggle"}, text = {"Text"},
                                   image = {"Image"}, digits = {"DigiImageGroup"}, tip = {"TooltipTrigger"};
    kinds.Add(LayoutKindOf<Page>(
        "Gui_PageHomeBehavior",
        {Ref<Page>("castlePage", &Page::CastlePage, {"Gui_PageCastleBehavior"}),
         Ref<Page>("stoveSlots", &Page::StoveSlots, {"Gui_Group_CookingSlotBehavior"}),
         Ref<Page>("catSlots", &Page::CatSlots, {"Gui_Group_CatSlotBehavior"}),
         Ref<Page>("hotpotSlots", &Page::HotpotSlots, {"Gui_Group_HotpotSlotBehavior"}),
         Ref<Page>("battleStates", &Page::BattleStates, {"Gui_Group_BattleStateBehavior"}),
         Ref<Page>("tVBattleStates", &Page::TVBattleStates, {"Gui_Group_TVBattleBehavior"}),
         Ref<Page>("topBar", &Page::TopBar, any), Ref<Page>("bottomBar", &Page::BottomBar, any),
         Ref<Page>("pageBox", &Page::PageBox, any), Ref<Page>("background", &Page::Background, any),
         Ref<Page>("protectBar", &Page::ProtectBar, any), Ref<Page>("battleGoldIcon", &Page::BattleGoldIcon, any),
         Ref<Page>("battleEmpty", &Page::BattleEmpty, any), Ref<Page>("shipBtn", &Page::ShipBtn, button),
         Ref<Page>("challengeBtn", &Page::ChallengeBtn, button), Ref<Page>("islandBtn", &Page::IslandBtn, button),
         Ref<Page>("functionBtn", &Page::FunctionBtn, button), Ref<Page>("profileBtn", &Page::ProfileBtn, button),
         Ref<Page>("emptyAeraBtn", &Page::EmptyAeraBtn, button), Ref<Page>("castleBtn", &Page::CastleBtn, button),
         Ref<Page>("playerInfoBtn", &Page::PlayerInfoBtn, button),
         Ref<Page>("defenseSetupButton", &Page::DefenseSetupButton, button),
         Ref<Page>("battleStateBtn", &Page::BattleStateBtn, toggle),
         Ref<Page>("tVBattleStateBtn", &Page::TVBattleStateBtn, toggle),
         Ref<Page>("protectText", &Page::ProtectText, text), Ref<Page>("userName", &Page::UserName, text),
         Ref<Page>("battleLabel", &Page::BattleLabel, text),
         Ref<Page>("battleEmptyLabel", &Page::BattleEmptyLabel, text), Ref<Page>("castle", &Page::Castle, image),
         Ref<Page>("rankIcon", &Page::RankIcon, image), Ref<Page>("defenseGroup", &Page::DefenseGroup, any),
         Ref<Page>("defenseTowerCount", &Page::DefenseTowerCount, digits),
         Ref<Page>("characterLevelBar", &Page::CharacterLevelBar, {"ProgressBarComponent"}),
         Ref<Page>("hotpotToggleGroup", &Page::HotpotToggles, {"ToggleGroup"}),
         Ref<Page>("battleList", &Page::BattleList, {"Gui_SpanBehavior"}),
         Ref<Page>("charactorLvTips", &Page::CharactorLvTips, tip), Ref<Page>("rankText", &Page::RankText, digits),
         Ref<Page>("rankTipBtn", &Page::RankTipBtn, tip), Ref<Page>("battleGoldText", &Page::BattleGoldText, digits),
         Ref<Page>("mailButton", &Page::MailButton, toggle),
         Ref<Page>("mailStates", &Page::MailStates, {"Gui_Group_MailBehavior"}),
         Ref<Page>("newIcon", &Page::NewIcon, image),
         Refs<Page>("gameSystemHighlights", &Page::GameSystemHighlights, image),
         Float<Page>("openLevelDuration", &Page::OpenLevelDuration)}));
}

}  // namespace VarnikScripts::GuiComponent
