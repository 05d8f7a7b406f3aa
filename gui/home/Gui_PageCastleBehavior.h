#pragma once
// The castle page: the ladder of the twelve castle levels, one entry below
// the other by the heights of the entries above it, in the vertically
// dragged content. Each frame an entry whose seen height lies strictly
// inside the band is active and drawn from the page's record, and one that
// leaves it is cleared (its pet cards destroyed). The home page opens and
// closes it; its back button asks for the home page through
// "Gui.BackHomePage". It is also the main UI's castle page, redrawn by the
// root with the player's record.
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/home/Gui_Item_CastleBehavior.h"
#include "gui/home/HomeNamespace.h"
#include "gui/levels/LevelScreenDragComponent.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/MainUIPage.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_PageCastleBehavior final : public MainUIPage {
    TESSIL_CLASS(Gui_PageCastleBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr int32_t CastleLevels = Gui_Item_CastleBehavior::CastleLevels;
    static constexpr float VisibleMinY = -15.0f, VisibleMaxY = 25.0f;
    // The dragged content is placed so that the player's entry is this far
    // below its top.
    static constexpr float ScrollTop = 135.0f;

    Gui_PageCastleBehavior() = default;
    // Written out because a copy has no items, no current rank and level 0 until it draws.
    Gui_PageCastleBehavior(const Gui_PageCastleBehavior& other)
        : MainUIPage(other), Container(other.Container), ButtonBack(other.ButtonBack), CastleObject(other.CastleObject) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::SceneObject> Container;
    Platform::Handle<Platform::Button> ButtonBack;
    Platform::Handle<LevelScreenDragComponent> CastleObject;
    // The item of the player's character level; kept when no item matches.
    std::shared_ptr<Gui_Item_CastleBehavior> CurrentRank() const { return _currentRank.Lock(); }
    int32_t CurrentRankLevel() const noexcept { return _currentRankLevel; }
    // Level 1 first.
    const std::vector<std::shared_ptr<Gui_Item_CastleBehavior>>& Items() const noexcept { return _items; }

    MainUIPageSlot Slot() const override { return MainUIPageSlot::Castle; }

    void Start() override;
    void OnDestroy() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void Update() override;
    // Rebuilds the ladder, only once the page has started.
    void UpdateDisplay() override;
    void ClearDisplay() override { UpdateDisplay(); }

    // Shows or hides the page; the animation and its duration are not used.
    void SetIsOpen(bool isOpen, bool animation = false, float duration = 0);
    // Moves the dragged content so that the player's entry is in view.
    void ScrollToCurrentRankLevel();

private:
    std::vector<std::shared_ptr<Gui_Item_CastleBehavior>> _items;
    Platform::Handle<Gui_Item_CastleBehavior> _currentRank;
    int32_t _currentRankLevel = 0;
};

}  // namespace VarnikScripts::GuiComponent
