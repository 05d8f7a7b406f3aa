/*
 * Lays the player's hotpot slots out in a grid, caps their number by configuration and hides those
 * outside the visible band. Start registers the group's face, UpdateDisplay rebuilds and places
 * the views, and Update then checks each slot's height in every frame. The lookups match the same
 * views against the displayed records.
 */
#include "gui/home/Gui_Group_HotpotSlotBehavior.h"

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "gui/home/HotpotViewHelpers.h"
#include "gui/shell/LayoutKinds.h"
#include "gui/types/GuiTypes.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;
using Varnik::Client::VarnikClientGlobal;

LayoutKindDef Gui_Group_HotpotSlotBehavior::LayoutKind() {
    return LayoutKindOf<Gui_Group_HotpotSlotBehavior>("Gui_Group_HotpotSlotBehavior", {});
}

// Fills the grid row by row: the remainder picks the column and the whole-number quotient the row.
// With 3 columns, index 4 would land in column 1 of row 1, both counted from 0. The division must
// stay before the cast; on floats it would place slots at fractions of a row.
Vector3 Gui_Group_HotpotSlotBehavior::Position(int32_t index) {
    return Vector3(static_cast<float>(index % Columns) * ColumnWidth + Left,
                   -static_cast<float>(index / Columns) * RowHeight + Top, 0);
}

void Gui_Group_HotpotSlotBehavior::Start() {
    HotpotViews::StartSlotGroup<HotpotViews::HotpotSlotKind, IHotpotSlots>(*this, _face);
    ViewBehaviourOf::Start();
}

void Gui_Group_HotpotSlotBehavior::OnDestroy() {
    ViewBehaviourOf::OnDestroy();
    _items.clear();
}

void Gui_Group_HotpotSlotBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    const auto config = Varnik::Model::TazenGameConfig::Default();
    // The number of values in this curve is passed on as the maximum of slots; without a
    // configuration it is 0.
    const auto curve = config ? config->GetHotpotSlotOpenLevelsObject() : nullptr;
    const auto& cache = VarnikClientGlobal::DataCache();
    HotpotViews::RedrawSlotGroup(
        *this, _items, curve ? curve->GetValueCount() : 0, SlotIdPrefix,
        [](Gui_Slot_HotpotBehavior& slot, int32_t i) { slot.Owner()->SetLocalPosition(Position(i)); },
        [&cache] {
            // The event is sent only while the cache reports a tutorial level, and not at all
            // without a cache.
            if (cache && cache->HasTutorialLevel())
                HotpotViews::ControllerEvent(Varnik::Functions::GuiTypes::HotpotReady);
        });
}

void Gui_Group_HotpotSlotBehavior::Update() {
    // The band is in the main camera's world units; a screen canvas places
    // its views in pixels, so each slot is seen through the camera. Without a
    // camera nothing is measured and the slots stay as they are.
    auto camera = Platform::Camera::Main(GetEngine());
    auto* seen = camera ? camera->Owner() : nullptr;
    if (!seen) return;
    for (const auto& slot : _items) {
        auto* obj = slot ? slot->Owner() : nullptr;
        if (!obj) continue;
        const float y = Platform::Canvas::TransferPoint(*obj, obj->Position(), *seen).y;
        const bool inside = VisibleMinY < y && y < VisibleMaxY;
        // Hidden slots stay in _items and keep being measured, so they come back once they are
        // inside the band.
        if (inside != obj->ActiveSelf()) obj->SetActive(inside);
    }
}

std::shared_ptr<Gui_Slot_HotpotBehavior> Gui_Group_HotpotSlotBehavior::GetSlot(const Tessil::String& key) const {
    return HotpotViews::FirstSlot(_items, DisplayedData(), [&](const Varnik::Model::HotpotSlotItem& record) {
        return HotpotViews::HoldsHotpot(record.Hotpot, key);
    });
}

std::shared_ptr<Gui_Slot_HotpotBehavior> Gui_Group_HotpotSlotBehavior::GetSlotAt(int32_t index) const {
    return HotpotViews::SlotAt(_items, index);
}

std::shared_ptr<Gui_Slot_HotpotBehavior> Gui_Group_HotpotSlotBehavior::GetFirstReadyHotpotSlot() const {
    // Goes only by the record's hotpot being set; the result is null when no slot has one.
    return HotpotViews::FirstSlot(_items, DisplayedData(), [](const Varnik::Model::HotpotSlotItem& record) {
        return !record.Hotpot.IsNullOrEmpty();
    });
}

}  // namespace VarnikScripts::GuiComponent
