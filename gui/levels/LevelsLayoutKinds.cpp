#include "gui/levels/LevelsLayoutKinds.h"

#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/views/CardImageComponent.h"
#include "gui/levels/BattleAssessmentDialog.h"
#include "gui/levels/ClearStickDialog.h"
#include "gui/levels/GameBeginWindowComponent.h"
#include "gui/levels/Gui_LevelIslandItemBehavior.h"
#include "gui/levels/Gui_LevelIslandPageBehavior.h"
#include "gui/levels/Gui_LevelSelectItemBehavior.h"
#include "gui/levels/Gui_LevelSelectPageBehavior.h"
#include "gui/levels/LevelScreenDragComponent.h"
#include "gui/levels/LevelScreenDragPageComponent.h"
#include "gui/levels/LoseWindowComponent.h"
#include "gui/levels/MainLevelConditionDialog.h"
#include "gui/levels/MainLevelScreenDragComponent.h"
#include "gui/levels/QuestLayoutKinds.h"
#include "gui/levels/ShipComponent.h"
#include "gui/levels/StopWindowComponent.h"
#include "gui/levels/TurnDialogComponent.h"
#include "gui/levels/Gui_VitalityBehavior.h"
#include "gui/levels/WinWindowComponent.h"
#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

namespace {

using namespace LayoutFields;

// The engine's template of a resource path, made on first use; an unknown
// path leaves none (the list then makes no view of that kind).
template <class C>
LayoutFieldDef TemplateOf(std::string name, std::shared_ptr<Platform::SceneObject> C::*member) {
    return LayoutField<C>(std::move(name), T::String, [member](C& c, const Json& v, LayoutBuild& b) {
        c.*member = b.GetEngine().Templates().TryGet(v.get<std::string>());
    });
}

// The card's button: its click presses the card. The button is kept as data
// in a template, so the handler is added on each copy once the copy holds it;
// it holds the card weakly, as the button lives on the card.
LayoutFieldDef PressButton() {
    using Item = Gui_LevelSelectItemBehavior;
    auto apply = [](Item& c, const Json& v, LayoutBuild& b) {
        b.AddRef(c.Self<Platform::Component>(), v.get<std::string>(), {"Button"},
                 [](Platform::Component& holder, const std::shared_ptr<Platform::EngineObject>& target) {
                     auto button = std::dynamic_pointer_cast<Platform::Button>(target);
                     if (!button) return;
                     std::weak_ptr<Item> card = static_cast<Item&>(holder).Self<Item>();
                     button->OnClick.Add([card] {
                         if (auto c = card.lock()) c->Gui_ClickLevelHandle();
                     });
                 });
    };
    return LayoutField<Item>("pressButton", T::Ref, apply, {}, {"Button"});
}

// The windows of one match, each on its window object of the game scene's
// GUI layer.
void AddMatchWindowKinds(LayoutKinds& kinds) {
    using Win = WinWindowComponent;
    kinds.Add(LayoutKindOf<Win>(
        "WinWindowComponent",
        {Ref<Win>("starType", &Win::StarType, {"Image"}), Ref<Win>("starGroup", &Win::StarGroup, {}),
         Ref<Win>("normalLevelGroup", &Win::NormalLevelGroup, {}),
         Ref<Win>("levelScoreText", &Win::LevelScoreText, {"Text"}), Ref<Win>("levelGoal", &Win::LevelGoal, {}),
         Refs<Win>("goalSlots", &Win::GoalSlots, {"Image"}),
         Ref<Win>("levelGoalCover", &Win::LevelGoalCover, {}), Ref<Win>("levelText", &Win::LevelText, {"Text"}),
         Ref<Win>("backButton", &Win::BackButton, {"Button"}), Ref<Win>("nextButton", &Win::NextButton, {"Button"}),
         Ref<Win>("okButton", &Win::OkButton, {"Button"}), Ref<Win>("challengeGroup", &Win::ChallengeGroup, {}),
         Ref<Win>("towerCountText", &Win::TowerCountText, {"Text"}),
         Ref<Win>("towerCountIncrText", &Win::TowerCountIncrText, {"Text"}),
         Ref<Win>("challengeText", &Win::ChallengeText, {"Text"}),
         Float<Win>("levelGoalMoveDuration", &Win::LevelGoalMoveDuration),
         Float<Win>("coverDuration", &Win::CoverDuration), Float<Win>("starEnlargeDuration", &Win::StarEnlargeDuration),
         Float<Win>("starReduceDuration", &Win::StarReduceDuration),
         Float<Win>("showNextButtonDuration", &Win::ShowNextButtonDuration),
         Float<Win>("star1Delay", &Win::Star1Delay), Float<Win>("star2Delay", &Win::Star2Delay),
         Float<Win>("star3Delay", &Win::Star3Delay), Float<Win>("starScaleControl", &Win::StarScaleControl),
         Int<Win>("scoreTimes", &Win::ScoreTimes)}));
    using Lose = LoseWindowComponent;
    kinds.Add(LayoutKindOf<Lose>("LoseWindowComponent",
                                 {Ref<Lose>("backButton", &Lose::BackButton, {"Button"}),
                                  Ref<Lose>("levelBackButton", &Lose::LevelBackButton, {"Button"}),
                                  Ref<Lose>("levelRetryButton", &Lose::LevelRetryButton, {"Button"}),
                                  Ref<Lose>("reasonText", &Lose::ReasonText, {"Text"})}));
    using Stop = StopWindowComponent;
    kinds.Add(LayoutKindOf<Stop>("StopWindowComponent",
                                 {Ref<Stop>("giveUpButton", &Stop::GiveUpButton, {"Button"}),
                                  Ref<Stop>("closeButton", &Stop::CloseButton, {"Button"}),
                                  Ref<Stop>("pauseButton", &Stop::PauseButton, {"Button"})}));
    using Turn = TurnDialogComponent;
    kinds.Add(LayoutKindOf<Turn>("TurnDialogComponent", {Ref<Turn>("myTurn", &Turn::MyTurn, {}),
                                                         Ref<Turn>("defenderTurn", &Turn::DefenderTurn, {}),
                                                         Ref<Turn>("message", &Turn::Message, {"Text"})}));
    using Stick = ClearStickDialog;
    kinds.Add(LayoutKindOf<Stick>("ClearStickDialog", {Ref<Stick>("yesButton", &Stick::YesButton, {"Button"}),
                                                       Ref<Stick>("noButton", &Stick::NoButton, {"Button"})}));
    using Assess = BattleAssessmentDialog;
    std::vector<LayoutFieldDef> assess = {Ref<Assess>("refreshButton", &Assess::RefreshButton, {"Button"}),
                                          Ref<Assess>("battleButton", &Assess::BattleButton, {"Button"}),
                                          Ref<Assess>("exitButton", &Assess::ExitButton, {"Button"}),
                                          Ref<Assess>("goldText", &Assess::GoldText, {"Text"}),
                                          Ref<Assess>("vitalityText", &Assess::VitalityText, {"Text"})};
    // The decks' toggles by CardDeckTypes value: attackA is deck 0.
    const char* decks[] = {"attackA", "attackB", "attackC", "attackD", "attackE"};
    static_assert(std::size(decks) == std::tuple_size_v<decltype(Assess::Decks)>);
    for (size_t i = 0; i < std::size(decks); ++i) assess.push_back(RefAt<Assess>(decks[i], &Assess::Decks, i, {"Toggle"}));
    kinds.Add(LayoutKindOf<Assess>("BattleAssessmentDialog", std::move(assess)));
}

}  // namespace

void RegisterLevelsLayoutKinds(LayoutKinds& kinds) {
    using Page = LevelScreenDragPageComponent;
    kinds.Add(LayoutKindOf<Page>("LevelScreenDragPageComponent",
                                 {Bool<Page>("canMove", &Page::CanMove), Bool<Page>("upDirection", &Page::UpDirection),
                                  Float<Page>("maxY", &Page::MaxY), Float<Page>("minY", &Page::MinY)}));
    using Drag = LevelScreenDragComponent;
    kinds.Add(LayoutKindOf<Drag>(
        "LevelScreenDragComponent",
        {Int<Drag>("startDragHoriThreshold", &Drag::StartDragHoriThreshold),
         Int<Drag>("startDragVertThreshold", &Drag::StartDragVertThreshold),
         Float<Drag>("pageWidth", &Drag::PageWidth), Int<Drag>("startPage", &Drag::StartPage),
         Float<Drag>("pageMoveDuration", &Drag::PageMoveDuration),
         Float<Drag>("pageSlideSpeedThreshold", &Drag::PageSlideSpeedThreshold),
         Float<Drag>("verticalSpeedMax", &Drag::VerticalSpeedMax),
         Float<Drag>("verticalSpeedReduce", &Drag::VerticalSpeedReduce),
         Refs<Drag>("pages", &Drag::Pages, {"LevelScreenDragPageComponent"}),
         ObjectRef<Drag>("mainHideButton", &Drag::MainHideButton)}));
    using MapDrag = MainLevelScreenDragComponent;
    kinds.Add(LayoutKindOf<MapDrag>("MainLevelScreenDragComponent", {Int<MapDrag>("hresholdX", &MapDrag::HresholdX),
                                                                     Int<MapDrag>("hresholdY", &MapDrag::HresholdY)}));
    using Item = Gui_LevelSelectItemBehavior;
    kinds.Add(LayoutKindOf<Item>(
        "Gui_LevelSelectItemBehavior",
        {Ref<Item>("levelName", &Item::LevelName, {"Text"}), Ref<Item>("devText", &Item::DevText, {"Text"}),
         Ref<Item>("starBox", &Item::StarBox, {}), TemplateOf<Item>("highlightEffect", &Item::HighlightEffect),
         Ref<Item>("newLevelSprite", &Item::NewLevelSprite, {}), Ref<Item>("background", &Item::Background, {"Image"}),
         SpriteOf<Item>("starSprite", &Item::StarSprite),
         Ref<Item>("levelCard", &Item::LevelCard, {"CardImageComponent"}), PressButton()}));
    using Condition = MainLevelConditionDialog;
    kinds.Add(LayoutKindOf<Condition>(
        "MainLevelConditionDialog",
        {Ref<Condition>("currencyIcon", &Condition::CurrencyIcon, {"IndexedImage"}),
         Ref<Condition>("currencyNumber", &Condition::CurrencyNumber, {"Text"}),
         Ref<Condition>("startButton", &Condition::StartButton, {"Button"}),
         Ref<Condition>("gotoButton", &Condition::GotoButton, {"Button"}),
         Ref<Condition>("closeButton", &Condition::CloseButton, {"Button"}),
         Ref<Condition>("conditionText", &Condition::ConditionText, {"Text"}),
         Ref<Condition>("progress", &Condition::Progress, {"ProgressBarComponent"}),
         Ref<Condition>("okIcon", &Condition::OkIcon, {}), Ref<Condition>("lockIcon", &Condition::LockIcon, {})}));
    using Begin = GameBeginWindowComponent;
    kinds.Add(LayoutKindOf<Begin>(
        "GameBeginWindowComponent",
        {Ref<Begin>("levelText", &Begin::LevelText, {"Text"}), Ref<Begin>("updateVitality", &Begin::UpdateVitality, {"Text"}),
         Ref<Begin>("updateStar", &Begin::UpdateStar, {"Text"}),
         Ref<Begin>("fristRewardChest", &Begin::FristRewardChest, {"Image"}),
         Ref<Begin>("startButton", &Begin::StartButton, {"Button"}), Ref<Begin>("watchButton", &Begin::WatchButton, {"Button"}),
         Ref<Begin>("closeButton", &Begin::CloseButton, {"Button"}),
         Ref<Begin>("levelSeriesChest", &Begin::LevelSeriesChest, {})}));
    // An island's reward tip is a template.
    using Island = Gui_LevelIslandItemBehavior;
    kinds.Add(LayoutKindOf<Island>(
        "Gui_LevelIslandItemBehavior",
        {Ref<Island>("starBox", &Island::StarBox, {"IndexedImage"}),
         Ref<Island>("levelNumber", &Island::LevelNumber, {"DigiImageGroup"}),
         Ref<Island>("levelButton", &Island::LevelButton, {"Button"}), Ref<Island>("light", &Island::Light, {"Image"}),
         Ref<Island>("lock", &Island::Lock, {}), Ref<Island>("shipPosition", &Island::ShipPosition, {}),
         TemplateOf<Island>("diamondTips", &Island::DiamondTips)}));
    using List = Gui_LevelSelectPageBehavior;
    kinds.Add(LayoutKindOf<List>("Gui_LevelSelectPageBehavior",
                                 {TemplateOf<List>("levelCardType", &List::LevelCardType),
                                  TemplateOf<List>("mainLevelTitleType", &List::MainLevelTitleType),
                                  TemplateOf<List>("sideLevelTitleType", &List::SideLevelTitleType),
                                  Float<List>("pageHeight", &List::PageHeight),
                                  Ref<List>("backdrop", &List::Backdrop, {"Button"})}));
    using Map = Gui_LevelIslandPageBehavior;
    kinds.Add(LayoutKindOf<Map>(
        "Gui_LevelIslandPageBehavior",
        {Ref<Map>("buttonBack", &Map::ButtonBack, {"Button"}), Ref<Map>("levelItemSpace", &Map::LevelItemSpace, {}),
         Refs<Map>("sites", &Map::Sites, {"Gui_SiteBehavior"}),
         Ref<Map>("homeShipPosition", &Map::HomeShipPosition, {}), Ref<Map>("ship", &Map::Ship, {}),
         Ref<Map>("locators", &Map::Locators, {}),
         Ref<Map>("mainLevelObject", &Map::MainLevelObject, {"LevelScreenDragComponent"}),
         Ref<Map>("levelShip", &Map::LevelShip, {"ShipComponent"}), Ref<Map>("hovercraft", &Map::Hovercraft, {}),
         Ref<Map>("tips", &Map::Tips, {}), TemplateOf<Map>("questIslandTemplate", &Map::QuestIslandTemplate)}));
    kinds.Add(ShipComponent::LayoutKind());
    kinds.Add(ShipRewardComponent::LayoutKind());
    kinds.Add(LayoutKindOf<Gui_VitalityBehavior>(
        "Gui_VitalityBehavior",
        {Ref<Gui_VitalityBehavior>("progress", &Gui_VitalityBehavior::Progress, {"ProgressBarComponent"})}));
    AddMatchWindowKinds(kinds);
    RegisterQuestLayoutKinds(kinds);
}

}  // namespace VarnikScripts::GuiComponent
