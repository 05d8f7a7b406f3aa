#include "gui/home/Gui_Group_TVBattleBehavior.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "framework/core/environment/Logs.h"
#include "gui/home/HotpotViewHelpers.h"
#include "gui/home/NoticeViews.h"
#include "model/battle/MatchConfig.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;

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
    auto pool = std::move(_items);
    _items.clear();
    const auto& list = DisplayedData();
    const auto config = Varnik::Model::MatchConfig::Default();
    const std::size_t count = list ? list->size() : 0;
    const std::size_t n = std::min(count, static_cast<std::size_t>(std::max(config ? config->NotifyItemMax : 0, 0)));
    for (std::size_t r = 0; r < n; ++r) {
        const std::size_t index = count - 1 - r;
        std::shared_ptr<Gui_Item_TVBattleBehavior> item;
        if (r < pool.size() && pool[r] && pool[r]->IsAlive()) item = std::exchange(pool[r], nullptr);
        if (!item) {
            try {
                item = Produce<Gui_Item_TVBattleBehavior>();
            } catch (const std::exception& e) {
                Tessil::Logs::LogError(Tessil::LogMessage(std::string("The TV replay view: ") + e.what()));
            }
            if (!item || !item->Owner()) break;
            item->Owner()->SetParent(Owner(), true);
            item->Owner()->SetLocalScale(Vector3(1, 1, 1));
        }
        _items.push_back(item);
        auto* object = item->Owner();
        object->SetLocalPosition(Vector3(0, -RowHeight * static_cast<float>(r) + Top, Depth));
        NoticeViews::Cull(object, LayoutMinY, LayoutMaxY);
        item->PerformDisplay((*list)[index]);
    }
    for (const auto& unused : pool)
        if (unused) HotpotViews::DestroySceneObject(unused->Owner());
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
