/*
 * Draws the battle notices as a column of reused row views and reports the column's height to the
 * surrounding layout. UpdateDisplay rebuilds the rows and the height from the current list,
 * SetSpanHeight publishes that height, and Update shows or hides each row by its position in every
 * frame.
 */
#include "gui/home/Gui_Group_BattleStateBehavior.h"

#include <algorithm>
#include <string>

#include "framework/core/environment/Logs.h"
#include "gui/home/NoticeViews.h"
#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;

LayoutKindDef Gui_Group_BattleStateBehavior::LayoutKind() {
    return LayoutKindOf<Gui_Group_BattleStateBehavior>("Gui_Group_BattleStateBehavior", {});
}

void Gui_Group_BattleStateBehavior::OnEnable() {
    ViewBehaviourOf::OnEnable();
    // Enabling again after the start re-applies the stored height without redrawing the rows.
    if (IsStarted()) SetSpanHeight();
}

void Gui_Group_BattleStateBehavior::OnDestroy() {
    ViewBehaviourOf::OnDestroy();
    _items.clear();
}

void Gui_Group_BattleStateBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    const auto& list = DisplayedData();
    // The newest first; a cache that trims to the maximum keeps exactly those.
    _items = NoticeViews::RedrawNewestRows(
        Owner(), std::exchange(_items, {}), list ? list->size() : 0,
        {RowHeight, Top, Depth, LayoutMinY, MaxY, false}, "The battle notice view",
        [this] { return Produce<Gui_Item_BattleBehavior>(); },
        [&list](Gui_Item_BattleBehavior& item, std::size_t index) {
            item.Index = static_cast<int32_t>(index);
            item.PerformDisplay((*list)[index]);
        });
    // Counts the views that were kept, not the records: 3 rows give 3 * 115 = 345, and an empty
    // list gives 0.
    _height = static_cast<float>(_items.size()) * RowHeight;
    SetSpanHeight();
}

void Gui_Group_BattleStateBehavior::SetSpanHeight() {
    NoticeViews::SetSpanHeight(Owner(), _height);
    PageUpdated.Invoke();
}

void Gui_Group_BattleStateBehavior::Update() {
    for (const auto& item : _items)
        if (item) NoticeViews::Cull(item->Owner(), FrameMinY, MaxY);
}

}  // namespace VarnikScripts::GuiComponent
