#pragma once
// The main UI's home page, the player's base: the castle and battle rank,
// the next battle search's gold price, the character level bar, the
// protection bar, the player's name, the stoves, the cats, the hotpot
// storage and the list area with its three tabs (battle notices, TV
// replays, mail). It moves aside for the island map or the castle ladder
// and comes back, and on its return plays once the reward flies a finished
// match left behind. What its buttons do is its mediator's.
//
// The island map is reached only through the shell's IIslandPage offered to
// the mapper; without one the island steps are skipped. The page offers its
// hotpot toggle group to the hotpot items while it lives.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ludra/DigiWidgets.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "gui/home/Gui_Group_BattleStateBehavior.h"
#include "gui/home/Gui_Group_CatSlotBehavior.h"
#include "gui/home/Gui_Group_CookingSlotBehavior.h"
#include "gui/home/Gui_Group_HotpotSlotBehavior.h"
#include "gui/home/Gui_Group_MailBehavior.h"
#include "gui/home/Gui_Group_TVBattleBehavior.h"
#include "gui/home/Gui_PageCastleBehavior.h"
#include "gui/home/HomeNamespace.h"
#include "gui/home/IHotpotToggleGroup.h"
#include "gui/shell/Gui_SpanBehavior.h"
#include "gui/shell/IIslandPage.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/MainUIPage.h"
#include "gui/windows/ToolTips.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_PageHomeBehavior final : public MainUIPage, public IHotpotToggleGroup {
    TESSIL_CLASS(Gui_PageHomeBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    // Where the island map and the castle ladder sit when opened.
    static constexpr float IslandPageY = -40.0f;
    static constexpr float CastlePageY = -48.0f;
    // The page limit is the list area's height plus this.
    static constexpr float PageLimitBase = 580.0f;
    // The ship bobs between -70 and -60.
    static constexpr float ShipBaseY = -65.0f, ShipSwing = 5.0f;
    // The reward fly starts this long after the return home.
    static constexpr float RewardFlyDelay = 2.0f;
    static constexpr const char* HighlightSound = "UI_QuestComplete";

    Gui_PageHomeBehavior() = default;
    // Written out because a copy has no mediators, listeners or recorded positions until it starts.
    Gui_PageHomeBehavior(const Gui_PageHomeBehavior& other);
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    // ---- scene references
    Platform::Handle<Gui_PageCastleBehavior> CastlePage;
    Platform::Handle<Gui_Group_CookingSlotBehavior> StoveSlots;
    Platform::Handle<Gui_Group_CatSlotBehavior> CatSlots;
    Platform::Handle<Gui_Group_HotpotSlotBehavior> HotpotSlots;
    Platform::Handle<Gui_Group_BattleStateBehavior> BattleStates;
    Platform::Handle<Gui_Group_TVBattleBehavior> TVBattleStates;
    Platform::Handle<Platform::SceneObject> TopBar;
    Platform::Handle<Platform::SceneObject> BottomBar;
    Platform::Handle<Platform::SceneObject> PageBox;
    Platform::Handle<Platform::SceneObject> Background;
    Platform::Handle<Platform::SceneObject> ProtectBar;
    Platform::Handle<Platform::SceneObject> BattleGoldIcon;
    Platform::Handle<Platform::SceneObject> BattleEmpty;
    Platform::Handle<Platform::Button> ShipBtn;
    Platform::Handle<Platform::Button> ChallengeBtn;
    Platform::Handle<Platform::Button> IslandBtn;
    Platform::Handle<Platform::Button> FunctionBtn;
    Platform::Handle<Platform::Button> ProfileBtn;
    Platform::Handle<Platform::Button> EmptyAeraBtn;
    Platform::Handle<Platform::Button> CastleBtn;
    Platform::Handle<Platform::Button> PlayerInfoBtn;
    Platform::Handle<Platform::Button> DefenseSetupButton;
    Platform::Handle<Platform::Toggle> BattleStateBtn;
    Platform::Handle<Platform::Toggle> TVBattleStateBtn;
    Platform::Handle<Platform::Text> ProtectText;
    Platform::Handle<Platform::Text> UserName;
    Platform::Handle<Platform::Text> BattleLabel;
    Platform::Handle<Platform::Text> BattleEmptyLabel;
    Platform::Handle<Platform::Image> Castle;
    Platform::Handle<Platform::Image> RankIcon;
    Platform::Handle<Platform::SceneObject> DefenseGroup;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> DefenseTowerCount;
    Platform::Handle<Tessil::LudraDez::ProgressBarComponent> CharacterLevelBar;
    Platform::Handle<Platform::ToggleGroup> HotpotToggles;
    Platform::Handle<Gui_SpanBehavior> BattleList;
    Platform::Handle<Varnik::Views::TooltipTrigger> CharactorLvTips;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> RankText;
    Platform::Handle<Varnik::Views::TooltipTrigger> RankTipBtn;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> BattleGoldText;
    Platform::Handle<Platform::Toggle> MailButton;
    Platform::Handle<Gui_Group_MailBehavior> MailStates;
    Platform::Handle<Platform::Image> NewIcon;
    // One per game system by its value; an entry may be empty.
    std::vector<Platform::Handle<Platform::Image>> GameSystemHighlights;
    float OpenLevelDuration = 0.3f;

    MainUIPageSlot Slot() const override { return MainUIPageSlot::Home; }

    void OnCopied(const Platform::CopyMap& map) override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // The full redraw; nothing before the start or without a record.
    void UpdateDisplay() override;
    void ClearDisplay() override {}
    // Rank number, battle price and level bar.
    void UpdateCurrency() override;
    void ShowProtection(bool shown) override;
    void SetProtectionText(const std::string& text) override;

    // ---- page moves
    void BackHomePage();
    void OpenIsland();
    void OpenRankPage();

    // Shows the battle notices exactly when `battle`, the TV list exactly when not.
    void BattleListSwitch(bool battle);
    // The empty marker and the page limit from the list area's height.
    void UpdatePageMaxY();
    // The new-mail mark follows the cached record's flag.
    void CheckMail();
    void UpdateCharacterLevel();
    void UpdateCastle();
    void UpdateRankIcon();
    void UpdateBattleGold();

    // The highlight image of a game system's value; none outside the array.
    std::shared_ptr<Platform::Image> GameSystemHighlight(int32_t index) const;
    // The island map as the mapper offers it; none without one.
    static std::shared_ptr<IIslandPage> IslandPage();

    // ---- IHotpotToggleGroup
    std::shared_ptr<Platform::ToggleGroup> HotpotToggleGroup() override { return HotpotToggles.Lock(); }

    // ---- what a look from outside reads
    bool OriginMarked() const noexcept { return _originMarked; }
    float MoveDistance() const noexcept { return _moveDistance; }
    Platform::Vector3 TopBarOrigin() const noexcept { return _topBarOrginPos; }
    Platform::Vector3 BottomBarOrigin() const noexcept { return _bottomBarOrginPos; }
    int32_t Redraws() const noexcept { return _redraws; }

private:
    void MarkOrigin();
    // Hands the delayed reward flies to the currency fly effect, once.
    void PlayDelayedRewards();
    void SlideBar(const Platform::Handle<Platform::SceneObject>& bar, float y);

    std::vector<std::shared_ptr<Tessil::Dez::Mapping::IDezMediator<Gui_PageHomeBehavior>>> _mediators;
    bool _originMarked = false;
    float _moveDistance = 200.0f;
    Platform::Vector3 _topBarOrginPos;
    Platform::Vector3 _bottomBarOrginPos;
    Platform::Vector3 _pageOriginPosition;
    Platform::Vector3 _pageOrginScale;
    int32_t _redraws = 0;
};

}  // namespace VarnikScripts::GuiComponent
