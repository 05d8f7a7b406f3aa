/*
 * Draws the replay list by handing the old item views, the list's size and the row measures to a
 * shared helper, which returns the views now in use. The height follows from those views, is
 * passed to the parent span and is kept for the next enable. Update culls with a wider band than
 * the layout does.
 */
#include "gui/home/Gui_Group_TVBattleBehavior.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/core/environment/Logs.h"
#include "gui/home/NoticeViews.h"
#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;

LayoutKindDef Gui_Group_TVBattleBehavior::LayoutKind() {
    return LayoutKindOf<Gui_Group_TVBattleBehavior>("Gui_Group_TVBattleBehavior", {});
}

LayoutKindDef TVWindowComponent::LayoutKind() { return LayoutKindOf<TVWindowComponent>("TVWindowComponent", {}); }

void Gui_Group_TVBattleBehavior::OnEnable() {
    ViewBehaviourOf::OnEnable();
    if (IsStarted()) SetSpanHeight();
}

void Gui_Group_TVBattleBehavior::OnDestroy() {
    ViewBehaviourOf::OnDestroy();
    _items.clear();
}

void Gui_Group_TVBattleBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    const auto& list = DisplayedData();
    // The old views are moved out, so _items is empty until the helper's result replaces it.
    _items = NoticeViews::RedrawNewestRows(
        Owner(), std::exchange(_items, {}), list ? list->size() : 0,
        {RowHeight, Top, Depth, LayoutMinY, LayoutMaxY, true}, "The TV replay view",
        [this] { return Produce<Gui_Item_TVBattleBehavior>(); },
        [&list](Gui_Item_TVBattleBehavior& item, std::size_t index) { item.PerformDisplay((*list)[index]); });
    // Counts the views returned, not the list's entries: 3 views give 450.
    _height = static_cast<float>(_items.size()) * RowHeight;
    SetSpanHeight();
}

void Gui_Group_TVBattleBehavior::SetSpanHeight() {
    NoticeViews::SetSpanHeight(Owner(), _height);
    PageUpdated.Invoke();
}

void Gui_Group_TVBattleBehavior::Update() {
    for (const auto& item : _items)
        if (item) NoticeViews::Cull(item->Owner(), FrameMinY, FrameMaxY);
}

}  // namespace VarnikScripts::GuiComponent
