#pragma once
// The main UI's navigation bar: one item per swipe page and a selection
// icon that slides under the item of the current page. While the pages are
// dragged the icon follows the drag, held inside the bar (item 0 is the
// rightmost, so its IconMoveX is the largest and the last item's the
// smallest); when a page move starts the icon slides to the target item and
// the items' icons grow (the selected one) or shrink (the others). Each
// redraw raises the tool-tip over the card item while a card can level up in
// the tutorial phase. A click on an item's button moves the pages to the
// item's page, as a swipe there would.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/Gui_NaviBarItemBehavior.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ScreenDragNaviBar.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace VarnikScripts::GuiComponent {

class Gui_NaviBarBehavior final : public Tessil::LudraDez::ViewBehaviour, public IScreenDragNaviBar {
    TESSIL_CLASS(Gui_NaviBarBehavior, Tessil::LudraDez::ViewBehaviour)
    Gui_NaviBarBehavior() = default;
    // Kept: a copy holds no mediators or button handlers of its own until it starts.
    Gui_NaviBarBehavior(const Gui_NaviBarBehavior& other)
        : ViewBehaviour(other), IScreenDragNaviBar(), NaviBarItems(other.NaviBarItems), SelectIcon(other.SelectIcon),
          SelectIconScale(other.SelectIconScale), NormalIconScale(other.NormalIconScale),
          SelectIconY(other.SelectIconY), NormalIconY(other.NormalIconY), BarWidth(other.BarWidth) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    void OnCopied(const Platform::CopyMap& map) override;

    // In swipe-page order: item 0 is swipe page 0 (the card page), item 1 home.
    std::vector<Platform::Handle<Gui_NaviBarItemBehavior>> NaviBarItems;
    Platform::Handle<Platform::SceneObject> SelectIcon;
    Platform::Vector3 SelectIconScale = Platform::Vector3(1, 1, 1);
    Platform::Vector3 NormalIconScale = Platform::Vector3(1, 1, 1);
    float SelectIconY = 0;
    float NormalIconY = 0;
    // The width the page drag is turned into an icon position with.
    float BarWidth = 0;

    // Mediators, the items' buttons hooked, then the base start.
    void Start() override;
    // The buttons unhooked, then the mediators released.
    void OnDestroy() override;
    // The badge pass; only once started.
    void UpdateDisplay() override;

    // Slides to the item of `pageIndex` (a page index without an item does nothing).
    void SyncNaviBarIcon(int32_t pageIndex, float duration) override;
    // Animates the selection icon's local x to `nowX`, then the items' icons.
    void MoveIconMove(float nowX, float duration, const std::shared_ptr<Platform::SceneObject>& isNowPage);
    // Every active item button among the bar's children, in child order: the
    // one on `isNowPage` grows to the selected scale and height, the others
    // shrink to the normal ones, in `duration` seconds.
    void ResetAndHighlightBottomIconSmall(float duration, const std::shared_ptr<Platform::SceneObject>& isNowPage);
    // Puts the selection icon at `barPosition`, held between the last item's
    // IconMoveX and the first's.
    void UpdateDragHori(float barPosition) override;
    float NaviBarWidth() const override { return BarWidth; }
    // The player's pets that can level up; 0 without the cache or its GameData.
    static int32_t CheckCards();

private:
    std::vector<std::shared_ptr<Tessil::Dez::Mapping::IDezMediator<Gui_NaviBarBehavior>>> _mediators;
    // The items' buttons and the handler ids this bar added to them.
    std::vector<std::pair<Platform::Handle<Platform::Button>, uint64_t>> _clickHandlers;
};

}  // namespace VarnikScripts::GuiComponent
