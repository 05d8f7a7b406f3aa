/*
 * Turns page movement into icon movement. A settled or started page move comes in as an index and
 * is animated, first the selection icon and then the items' own icons, while a drag comes in as a
 * position and is applied at once. Both rely on the order of NaviBarItems, where the index is the
 * page number. Start fills the mediator and click-handler lists, and OnDestroy undoes both.
 */
#include "gui/shell/Gui_NaviBarBehavior.h"

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "gui/shell/LayoutFields.h"
#include "gui/windows/ToolTips.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;

LayoutKindDef Gui_NaviBarBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_NaviBarBehavior;
    // The items in swipe-page order, one entry per path.
    return LayoutKindOf<C>("Gui_NaviBarBehavior", {Refs<C>("naviBarItems", &C::NaviBarItems, {"Gui_NaviBarItemBehavior"}),
                                                    Ref<C>("selectIcon", &C::SelectIcon, {}),
                                                    Vec3<C>("selectIconScale", &C::SelectIconScale),
                                                    Vec3<C>("normalIconScale", &C::NormalIconScale),
                                                    Float<C>("selectIconY", &C::SelectIconY),
                                                    Float<C>("normalIconY", &C::NormalIconY),
                                                    Float<C>("barWidth", &C::BarWidth)});
}

void Gui_NaviBarBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_NaviBarBehavior::Start() {
    _mediators = StartMediators<Gui_NaviBarBehavior>(*this, Self<Gui_NaviBarBehavior>());
    // Item i stands for swipe page i; the page strip listens for the move.
    for (size_t i = 0; i < NaviBarItems.size(); ++i) {
        auto item = NaviBarItems[i].Lock();
        auto button = item && item->Owner() ? item->Owner()->GetComponent<Platform::Button>() : nullptr;
        // An item without a button is skipped but keeps its number: if item 1 has none, item 2
        // still moves to page 2.
        if (!button) continue;
        const auto page = static_cast<int32_t>(i);
        // The id returned by Add is stored because Remove needs it later.
        _clickHandlers.emplace_back(button, button->OnClick.Add([page] { Rexes::GuiMoveToPage().Invoke(page); }));
    }
    ViewBehaviour::Start();
}

void Gui_NaviBarBehavior::OnDestroy() {
    // A button already destroyed fails to lock and needs no unhooking.
    for (auto& [handle, id] : _clickHandlers)
        if (auto button = handle.Lock()) button->OnClick.Remove(id);
    _clickHandlers.clear();
    DestroyMediators(_mediators);
    ViewBehaviour::OnDestroy();
}

void Gui_NaviBarBehavior::UpdateDisplay() {
    if (!IsStarted() || NaviBarItems.empty()) return;
    // The card page's item: a tip while a card can level up in the tutorial
    // phase; otherwise the tip is left as it is.
    auto cardItem = NaviBarItems[0].Lock();
    if (!cardItem) return;
    const auto& cache = VarnikClientGlobal::DataCache();
    // CheckCards copes with a missing cache itself, so it can run ahead of the null test.
    if (CheckCards() < 1 || !cache || !cache->HasTutorialLevel()) return;
    auto tip = Varnik::Views::ToolTipComponent::Instance();
    auto rect = cardItem->Owner() ? cardItem->Owner()->GetComponent<Platform::RectTransform>() : nullptr;
    if (tip && rect)
        tip->ShowTooltip(Varnik::Data::ClientText::HasCardLevelup(), rect.get(), Varnik::Views::RectSide::Top, 0.0f);
}

void Gui_NaviBarBehavior::SyncNaviBarIcon(int32_t pageIndex, float duration) {
    if (pageIndex < 0 || static_cast<size_t>(pageIndex) >= NaviBarItems.size()) return;
    auto item = NaviBarItems[static_cast<size_t>(pageIndex)].Lock();
    if (!item) return;
    // The owner is passed along to identify the selected item by address.
    MoveIconMove(item->IconMoveX, duration, item->OwnerShared());
}

void Gui_NaviBarBehavior::MoveIconMove(float nowX, float duration, const std::shared_ptr<Platform::SceneObject>& isNowPage) {
    if (auto icon = SelectIcon.Lock()) GetEngine().Tweens().LocalMoveX(*icon, nowX, duration);
    // Runs even without a selection icon, so the items still change size.
    ResetAndHighlightBottomIconSmall(duration, isNowPage);
}

void Gui_NaviBarBehavior::ResetAndHighlightBottomIconSmall(float duration,
                                                           const std::shared_ptr<Platform::SceneObject>& isNowPage) {
    auto* bar = Owner();
    if (!bar) return;
    auto& tweens = GetEngine().Tweens();
    for (const auto& button : bar->GetComponentsInChildren<Platform::Button>()) {
        auto* object = button->Owner();
        auto item = object ? object->GetComponent<Gui_NaviBarItemBehavior>() : nullptr;
        auto image = item ? item->Image.Lock() : nullptr;
        auto* icon = image ? image->Owner() : nullptr;
        if (!icon) continue;
        // With a null isNowPage no button matches, and all the icons go to the normal state.
        if (isNowPage && object == isNowPage.get()) {
            tweens.Scale(*icon, SelectIconScale, duration);
            tweens.LocalMoveY(*icon, SelectIconY, duration);
        } else {
            tweens.Scale(*icon, NormalIconScale, duration);
            // The current x and z are passed back as targets, so only the height changes.
            const Platform::Vector3 at = icon->LocalPosition();
            tweens.LocalMove(*icon, Platform::Vector3(at.x, NormalIconY, at.z), duration);
        }
    }
}

void Gui_NaviBarBehavior::UpdateDragHori(float barPosition) {
    auto icon = SelectIcon.Lock();
    if (!icon) return;
    Platform::Vector3 at(barPosition, icon->LocalPosition().y, 0);
    auto first = NaviBarItems.empty() ? nullptr : NaviBarItems.front().Lock();
    auto last = NaviBarItems.empty() ? nullptr : NaviBarItems.back().Lock();
    // The first item is the upper limit and the last the lower. With IconMoveX values of 200, 0
    // and -200, a position of 250 becomes 200, -260 becomes -200 and 80 stays. Without items the
    // position is not limited.
    if (first && at.x > first->IconMoveX)
        at.x = first->IconMoveX;
    else if (last && at.x < last->IconMoveX)
        at.x = last->IconMoveX;
    icon->SetLocalPosition(at);
}

int32_t Gui_NaviBarBehavior::CheckCards() {
    const auto& cache = VarnikClientGlobal::DataCache();
    if (!cache || !cache->Data()) return 0;
    int32_t n = 0;
    for (const auto& pet : cache->Data()->Pets)
        if (pet && pet->CanLevelup()) ++n;
    return n;
}

}  // namespace VarnikScripts::GuiComponent
