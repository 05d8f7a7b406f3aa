#pragma once
// The island level map: one island per main level of the player's current
// series (fixed children of LevelItemSpace, in the order of the main-level
// collection), quest markers at the map's named locators, the sites, the
// player's ship sailing between home, islands and sites, and the hovercraft
// the script controllers move about. The map scrolls vertically: the player
// drags it, code sets its local height.
//
// Only the newest uncleared main level is lit and pressable; the page lays
// its lock, tip, icon and light over each island after the island's own
// redraw, so the page's choices stand. The page is the main UI's level page
// and offers itself to the global mapper as the island page while it lives.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/base/String.h"
#include "gui/levels/Gui_LevelIslandItemBehavior.h"
#include "gui/levels/Gui_QuestIslandItemBehavior.h"
#include "gui/levels/Gui_SiteBehavior.h"
#include "gui/levels/LevelScreenDragComponent.h"
#include "gui/levels/LevelsNamespace.h"
#include "gui/levels/ShipComponent.h"
#include "gui/shell/IIslandPage.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/MainUIPage.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_LevelIslandPageBehavior final : public MainUIPage, public IIslandPage {
    TESSIL_CLASS(Gui_LevelIslandPageBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    // The id prefix of an island's button, under which the script controllers
    // receive its presses and point at it.
    static constexpr const char* IslandButtonIdPrefix = "Dialog_Level_MainLevel_";
    // How many leading characters of a level key the button's id leaves out.
    static constexpr std::size_t IslandKeyPrefixLength = 10;
    static constexpr float ShipSailDuration = 0.5f;
    // The hotpot warning of a side level follows the vitality test after this
    // long, in real time.
    static constexpr float HotpotDialogDelay = 0.3f;
    static constexpr int32_t StartLevelChannel = 1;

    Gui_LevelIslandPageBehavior() = default;
    // A copy takes the settings; it has laid out nothing, made no marker and
    // offered nothing.
    Gui_LevelIslandPageBehavior(const Gui_LevelIslandPageBehavior& other);
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    // ---- parts, set by the layout
    Platform::Handle<Platform::Button> ButtonBack;
    Platform::Handle<Platform::SceneObject> LevelItemSpace;
    std::vector<Platform::Handle<Gui_SiteBehavior>> Sites;
    Platform::Handle<Platform::SceneObject> HomeShipPosition;
    Platform::Handle<Platform::SceneObject> Ship;
    Platform::Handle<Platform::SceneObject> Locators;
    Platform::Handle<LevelScreenDragComponent> MainLevelObject;
    // The ship's picture; the page's code does not use it.
    Platform::Handle<ShipComponent> LevelShip;
    Platform::Handle<Platform::SceneObject> Hovercraft;
    // Not used by the page.
    Platform::Handle<Platform::SceneObject> Tips;
    // The quest marker's template (a Gui_QuestIslandItemBehavior at its root).
    std::shared_ptr<Platform::SceneObject> QuestIslandTemplate;

    MainUIPageSlot Slot() const override { return MainUIPageSlot::Level; }

    void OnCreated(const std::shared_ptr<Platform::Component>& self) override;
    void OnCopied(const Platform::CopyMap& map) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void UpdateDisplay() override;

    // ---- the map
    void UpdateLevelInfo();
    void UpdateShipPosition(bool tween);
    void NavigateToQuestLocation(const Tessil::String& questKey, bool animation, bool highlight);
    void SetHovercraftVisible(bool visible);
    void HandleStartSideLevel(const Tessil::String& questKey);

    // IIslandPage
    void AddStartedAction(std::function<void()> action) override { ViewBehaviour::AddStartedAction(std::move(action)); }
    Platform::SceneObject* Placement() override { return Owner(); }
    void SetAllIslandVisible(bool visible) override;
    void SetMyShipVisible(bool visible) override;
    void SetHovercraftPosition(Platform::Vector3 worldPosition, float duration) override;
    std::shared_ptr<Platform::SceneObject> FindLocator(const Tessil::String& name) override;
    void ScreenToLocalPosition(float y, float duration) override;
    void ScreenToShipPosition(float duration) override;
    void DoSiteUnlockAnimation(const Tessil::String& siteId) override;
    void DoSiteHighlightAnimation(const Tessil::String& siteId) override;
    void DoLevelUnlockAnimation(const Tessil::String& level) override;

    // ---- what the tests read
    std::shared_ptr<Gui_LevelIslandItemBehavior> IslandOf(const Tessil::String& level) const;
    std::shared_ptr<Gui_QuestIslandItemBehavior> MarkerAt(const Tessil::String& location) const;
    std::size_t MarkerCount() const noexcept { return _questIslands.size(); }
    // The id of an island button for a level key: the key without its first
    // ten characters, or the whole key when it is not longer than that.
    static std::string IslandButtonId(const std::string& levelKey);

private:
    void HandleStartSideLevel1(const std::shared_ptr<Varnik::QuestModel::PlayerQuest>& quest, const Tessil::String& level);
    void HandleStartSideLevel2(const Tessil::String& level, bool consumeDiamond);
    void HandleStartSideLevel3(const Tessil::String& level, bool consumeDiamond);
    void SetIslandButtonId(Gui_LevelIslandItemBehavior& island, const Tessil::String& key);
    Platform::SceneObject* MapObject() const;
    void OfferPage();

    std::unordered_map<std::string, Platform::Handle<Gui_LevelIslandItemBehavior>> _levelIslands;
    std::unordered_map<std::string, Platform::Handle<Gui_QuestIslandItemBehavior>> _questIslands;
    // Keys whose short id was already reported, so a key warns once.
    std::set<std::string> _shortKeysWarned;
    // Main levels without a configuration record, reported once each.
    std::set<std::string> _missingInfoLogged;
    // Each layout's number: an island's choices queued for its start stand
    // only while no later layout replaced them.
    uint64_t _layoutGeneration = 0;
    bool _offered = false;
};

}  // namespace VarnikScripts::GuiComponent
