#include "gui/home/Gui_Group_HotpotSlotBehavior.h"

#include <algorithm>
#include <exception>
#include <string>

#include "cache/GameDataCache.h"
#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/reactive/Disposables.h"
#include "gui/home/HotpotViewHelpers.h"
#include "gui/types/GuiTypes.h"
#include "helpers/UpdateList.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/player/GameData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Widgets.h"
#include "protocol/HotpotMessages.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;

Vector3 Gui_Group_HotpotSlotBehavior::Position(int32_t index) {
    return Vector3(static_cast<float>(index % Columns) * ColumnWidth + Left,
                   -static_cast<float>(index / Columns) * RowHeight + Top, 0);
}

void Gui_Group_HotpotSlotBehavior::Start() {
    auto me = Self<Gui_Group_HotpotSlotBehavior>();
    if (me) Provide<IHotpotSlots>(std::shared_ptr<IHotpotSlots>(me, &me->_face));
    if (const auto& cache = VarnikClientGlobal::DataCache()) {
        const Platform::Handle<Gui_Group_HotpotSlotBehavior> weak(me);
        Tessil::Dez::DezEventHandle<std::shared_ptr<Varnik::Protocol::HotpotSlotStateNotify>>::Callback pushed(
            [weak](const std::shared_ptr<Varnik::Protocol::HotpotSlotStateNotify>&) {
                auto group = weak.Lock();
                const auto& c = VarnikClientGlobal::DataCache();
                if (!group || !c || !c->Data()) return;
                group->PerformDisplay(std::make_shared<HotpotSlotList>(c->Data()->HotpotSlots));
            });
        cache->HotpotSlotUpdated.AddListener(pushed);
        std::weak_ptr<Varnik::Client::ClientGameDataCache> weakCache = cache;
        Listeners += std::make_shared<Tessil::Dez::DisposableAction>([weakCache, pushed] {
            if (auto c = weakCache.lock()) c->HotpotSlotUpdated.RemoveListener(pushed);
        });
    }
    ViewBehaviourOf::Start();
}

void Gui_Group_HotpotSlotBehavior::OnDestroy() {
    ViewBehaviourOf::OnDestroy();
    _items.clear();
}

void Gui_Group_HotpotSlotBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    Varnik::Helpers::UpdateList<std::shared_ptr<Gui_Slot_HotpotBehavior>, bool> pool(_items, false);
    const auto config = Varnik::Model::TazenGameConfig::Default();
    const auto curve = config ? config->GetHotpotSlotOpenLevelsObject() : nullptr;
    const int32_t count = curve ? curve->GetValueCount() : 0;
    _items.clear();
    const auto& list = DisplayedData();
    const auto& cache = VarnikClientGlobal::DataCache();
    for (int32_t i = 0; i < count; ++i) {
        auto slot = pool.MarkAndGetItemSafe(i, true);
        if (slot && !slot->IsAlive()) slot = nullptr;
        if (!slot) {
            try {
                slot = Produce<Gui_Slot_HotpotBehavior>(Tessil::String(SlotIdPrefix + std::to_string(i)));
            } catch (const std::exception& e) {
                Tessil::Logs::LogError(Tessil::LogMessage(std::string("The hotpot slot view: ") + e.what()));
            }
            if (!slot || !slot->Owner()) break;
            // Named as its id, so each slot has its own path.
            slot->Owner()->SetName(Tessil::String(SlotIdPrefix + std::to_string(i)));
            slot->Owner()->SetParent(Owner(), false);
            slot->Owner()->SetLocalScale(Vector3(1, 1, 1));
            slot->Owner()->SetLocalPosition(Position(i));
        }
        _items.push_back(slot);
        slot->Index = i;
        const bool hasRecord = list && static_cast<std::size_t>(i) < list->size() && (*list)[static_cast<std::size_t>(i)];
        if (!hasRecord) {
            slot->DisplayOpenInformation();
            break;
        }
        if (cache && cache->HasTutorialLevel())
            Rexes::DoControllerEvent().Invoke(Tessil::String(std::string(Varnik::Functions::GuiTypes::HotpotReady)));
        slot->PerformDisplay((*list)[static_cast<std::size_t>(i)]);
    }
    for (const auto& unused : pool.GetItems(false))
        if (unused) HotpotViews::DestroySceneObject(unused->Owner());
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
        if (inside != obj->ActiveSelf()) obj->SetActive(inside);
    }
}

std::size_t Gui_Group_HotpotSlotBehavior::Shown() const {
    const auto& list = DisplayedData();
    return std::min(_items.size(), list ? list->size() : std::size_t{0});
}

std::shared_ptr<Gui_Slot_HotpotBehavior> Gui_Group_HotpotSlotBehavior::GetSlot(const Tessil::String& key) const {
    if (key.IsNullOrEmpty()) return nullptr;
    for (std::size_t i = 0; i < Shown(); ++i) {
        const auto& slot = _items[i];
        if (!slot || !slot->DisplayedData()) continue;
        const auto& hotpot = slot->DisplayedData()->Hotpot;
        if (!hotpot.IsNull() && hotpot.str() == key.str()) return slot;
    }
    return nullptr;
}

std::shared_ptr<Gui_Slot_HotpotBehavior> Gui_Group_HotpotSlotBehavior::GetSlotAt(int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _items.size()) return nullptr;
    return _items[static_cast<std::size_t>(index)];
}

std::shared_ptr<Gui_Slot_HotpotBehavior> Gui_Group_HotpotSlotBehavior::GetFirstReadyHotpotSlot() const {
    for (std::size_t i = 0; i < Shown(); ++i)
        if (const auto& slot = _items[i]; slot && slot->DisplayedData() && !slot->DisplayedData()->Hotpot.IsNullOrEmpty())
            return slot;
    return nullptr;
}

}  // namespace VarnikScripts::GuiComponent
