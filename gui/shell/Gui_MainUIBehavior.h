#pragma once
// The main UI's root view: owns the header, the navigation bar and the five
// pages and redraws them together from the player's record. It runs the
// scene's entry (the page the closing door asked for, then at most one start
// notice), the centre notice line, the currency pushes, the settled swipe
// page, the per-second protection count-down and day-change check (called
// by its mediator), the reboot and quit keys and the application's quit and
// pause events.
//
// The header and the bar are the views on the objects the layout names; the
// pages are the MainUIPage components under the root's object, one per slot
// (a missing part is skipped everywhere).
#include <array>
#include <memory>
#include <string>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/IMainUIRoot.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/MainUIPage.h"
#include "gui/shell/ShellNamespace.h"
#include "gui/types/GuiTypes.h"
#include "model/player/GameData.h"
#include "platform/engine/Widgets.h"

namespace Platform {
class Tween;
}  // namespace Platform

namespace VarnikScripts::GuiComponent {

class Gui_MainUIBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::GameData>,
                                 public IMainUIRoot {
public:
    using PageId = Varnik::Functions::PageId;
    using GameData = Varnik::Model::GameData;

    Gui_MainUIBehavior() = default;
    // Kept: a copy takes the layout's values; its page, pages, notice and reset are its own.
    Gui_MainUIBehavior(const Gui_MainUIBehavior& other);
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    // Set in the scene.
    Platform::Handle<Platform::SceneObject> Header;
    Platform::Handle<Platform::SceneObject> NaviBar;
    Platform::Handle<Platform::Text> CenterNotifyText;
    // The resource path of the stick-upgrade presentation's template.
    std::string StickUpgradeTemplate;

    // Centre notice timings.
    static constexpr float NoticeGrowSeconds = 0.2f;
    static constexpr float NoticeScale = 0.5f;
    static constexpr float NoticeHoldSeconds = 0.75f;
    static constexpr float NoticeShrinkSeconds = 0.35f;
    static constexpr int32_t DailyResetChannel = 2;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

    void UpdateDisplay() override;
    void PerformDisplay(const std::shared_ptr<GameData>& data) override;

    PageId CurrentPage() const override { return _currentPage; }
    void CurrentPage(PageId page) noexcept { _currentPage = page; }

    std::shared_ptr<MainUIPage> Page(MainUIPageSlot slot) const;

    void GuiShowCenterNotifyText(const std::string& text);
    // The swipe settled on `swipeIndex` (0 card, 1 home, 2 shop; any other
    // keeps the page), then the controllers hear of it.
    void OnPageChanged(int32_t swipeIndex);
    void OnCurrencyUpdated(Varnik::Model::CurrencyTypes currency);
    // The first start notice that applies, if any.
    void ShowStartNotice();
    // The per-second handler: protection count-down, then day change.
    void OnSecond();
    void ShowStickUpgrade();

private:
    // Pages made after the root started (their slots filled later) are found on first use.
    void FindPages() const;
    void RefreshNaviBar();
    void RedrawHeader();
    void CheckProtection(const GameData& data, Tessil::DateTime now);
    void CheckDayChange(Tessil::DateTime now);

    PageId _currentPage = PageId::Home;
    mutable std::array<std::weak_ptr<MainUIPage>, MainUIPageSlotCount> _pages;
    std::shared_ptr<Platform::Tween> _notice;
    // A day-reset request is on its way.
    std::shared_ptr<bool> _resetPending = std::make_shared<bool>(false);
};

}  // namespace VarnikScripts::GuiComponent
