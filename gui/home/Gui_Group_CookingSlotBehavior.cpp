#include "gui/home/Gui_Group_CookingSlotBehavior.h"

#include <algorithm>
#include <exception>
#include <string>

#include "cache/GameDataCache.h"
#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/reactive/Disposables.h"
#include "gui/home/HotpotViewHelpers.h"
#include "helpers/UpdateList.h"
#include "model/player/GameData.h"
#include "protocol/HotpotMessages.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;
using Varnik::Client::VarnikClientGlobal;

void Gui_Group_CookingSlotBehavior::Start() {
    auto me = Self<Gui_Group_CookingSlotBehavior>();
    if (me) Provide<ICookingSlots>(std::shared_ptr<ICookingSlots>(me, &me->_face));
    if (const auto& cache = VarnikClientGlobal::DataCache()) {
        const Platform::Handle<Gui_Group_CookingSlotBehavior> weak(me);
        Tessil::Dez::DezEventHandle<std::shared_ptr<Varnik::Protocol::CookingSlotStateNotify>>::Callback pushed(
            [weak](const std::shared_ptr<Varnik::Protocol::CookingSlotStateNotify>&) {
                auto group = weak.Lock();
                const auto& c = VarnikClientGlobal::DataCache();
                if (!group || !c || !c->Data()) return;
                group->PerformDisplay(std::make_shared<CookingSlotList>(c->Data()->CookingSlots));
            });
        cache->CookingSlotUpdated.AddListener(pushed);
        std::weak_ptr<Varnik::Client::ClientGameDataCache> weakCache = cache;
        Listeners += std::make_shared<Tessil::Dez::DisposableAction>([weakCache, pushed] {
            if (auto c = weakCache.lock()) c->CookingSlotUpdated.RemoveListener(pushed);
        });
    }
    ViewBehaviourOf::Start();
}

void Gui_Group_CookingSlotBehavior::OnDestroy() {
    ViewBehaviourOf::OnDestroy();
    _items.clear();
}

void Gui_Group_CookingSlotBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    Varnik::Helpers::UpdateList<std::shared_ptr<Gui_Slot_CookingBehavior>, bool> pool(_items, false);
    _items.clear();
    const auto& list = DisplayedData();
    for (int32_t i = 0; i < MaxSlots; ++i) {
        auto slot = pool.MarkAndGetItemSafe(i, true);
        if (slot && !slot->IsAlive()) slot = nullptr;
        if (!slot) {
            try {
                slot = Produce<Gui_Slot_CookingBehavior>(Tessil::String(SlotIdPrefix + std::to_string(i)));
            } catch (const std::exception& e) {
                Tessil::Logs::LogError(Tessil::LogMessage(std::string("The cooking slot view: ") + e.what()));
            }
            if (!slot || !slot->Owner()) break;
            // Named as its id, so each slot has its own path.
            slot->Owner()->SetName(Tessil::String(SlotIdPrefix + std::to_string(i)));
        }
        _items.push_back(slot);
        slot->Owner()->SetParent(Owner(), false);
        slot->Owner()->SetLocalScale(Vector3(1, 1, 1));
        slot->Index = i;
        const bool hasRecord = list && static_cast<std::size_t>(i) < list->size() && (*list)[static_cast<std::size_t>(i)];
        if (!hasRecord) {
            slot->DisplayOpenInformation();
            break;
        }
        slot->PerformDisplay((*list)[static_cast<std::size_t>(i)]);
    }
    for (const auto& unused : pool.GetItems(false))
        if (unused) HotpotViews::DestroySceneObject(unused->Owner());
}

std::size_t Gui_Group_CookingSlotBehavior::Shown() const {
    const auto& list = DisplayedData();
    return std::min(_items.size(), list ? list->size() : std::size_t{0});
}

std::shared_ptr<Gui_Slot_CookingBehavior> Gui_Group_CookingSlotBehavior::GetSlot(const Tessil::String& key) const {
    if (key.IsNullOrEmpty()) return nullptr;
    for (std::size_t i = 0; i < Shown(); ++i) {
        const auto& slot = _items[i];
        if (!slot || !slot->DisplayedData()) continue;
        const auto& hotpot = slot->DisplayedData()->Hotpot;
        if (!hotpot.IsNull() && hotpot.str() == key.str()) return slot;
    }
    return nullptr;
}

std::shared_ptr<Gui_Slot_CookingBehavior> Gui_Group_CookingSlotBehavior::GetSlotAt(int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _items.size()) return nullptr;
    return _items[static_cast<std::size_t>(index)];
}

bool Gui_Group_CookingSlotBehavior::HasAnyHotpotSlot() const {
    for (std::size_t i = 0; i < Shown(); ++i)
        if (_items[i] && _items[i]->DisplayedData() && !_items[i]->DisplayedData()->Hotpot.IsNullOrEmpty()) return true;
    return false;
}

}  // namespace VarnikScripts::GuiComponent
