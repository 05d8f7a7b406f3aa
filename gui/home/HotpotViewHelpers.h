#pragma once
// What the hotpot and cooking slot views share: showing and hiding widgets,
// the locked slot's light, the server's clock, remaining times, the view's
// own id, the slot requests sent on channel 1 with their errors handed to
// the mapper, and what the stoves and the storage do alike over their kind
// of slot: the group's start and redraw, its look-ups, the locked slot's
// look and its purchase, and an item's lift before its fly-in.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/base/DateTime.h"
#include "framework/core/base/IDisposable.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/types/Results.h"
#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/reactive/DezMapper.h"
#include "gui/home/HomeNamespace.h"
#include "helpers/UpdateList.h"
#include "model/battle/CookingSlotItem.h"
#include "model/battle/HotpotSlotItem.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Widgets.h"

namespace Varnik::App {
class IEconomyService;
}  // namespace Varnik::App

namespace VarnikScripts::GuiComponent::HotpotViews {

inline constexpr int32_t RequestChannel = 1;

inline void Show(const Platform::Handle<Platform::SceneObject>& obj, bool shown) {
    if (auto o = obj.Lock()) o->SetActive(shown);
}
template <class T>
void Show(const Platform::Handle<T>& component, bool shown) {
    if (auto c = component.Lock())
        if (auto* owner = c->Owner()) owner->SetActive(shown);
}
template <class T>
bool Shown(const Platform::Handle<T>& component) {
    auto c = component.Lock();
    auto* owner = c ? c->Owner() : nullptr;
    return owner && owner->ActiveSelf();
}
inline bool Shown(const Platform::Handle<Platform::SceneObject>& obj) {
    auto o = obj.Lock();
    return o && o->ActiveSelf();
}

// Shown with its looping glow, or hidden with the glow stopped.
void SetLight(const Platform::Handle<Platform::Image>& light, bool on);
void SetText(const Platform::Handle<Platform::Text>& text, const std::string& content);

// The server's time now (the device's clock without a data cache).
Tessil::DateTime ServerNow();
// "h:mm:ss" in total hours.
std::string RemainingText(Tessil::TimeSpan span);
// "ClientText.LvOpen" with the level.
std::string OpenLevelLine(int32_t level);
// The player's gold; 0 without a record.
int32_t PlayerGold();

// The view's reactive id (its tree component's), else its object's name.
std::string OwnId(const Platform::Component& view);
void DestroySceneObject(Platform::SceneObject* obj);

// A failed request's result to the mapper (the OK dialog with its status text).
void ReportError(const std::shared_ptr<Tessil::ErrorResult>& error);

// Runs `send` with the client's sender; none without one. A throw is
// reported as a client error of `request`.
template <class F>
auto Send(const char* request, F&& send) -> decltype(send(std::declval<Varnik::Protocol::Updaters::ProtocolSender&>())) {
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    if (!sender) return {};
    try {
        return send(*sender);
    } catch (const std::exception& e) {
        ReportError(std::make_shared<Tessil::ErrorResult>(Tessil::String("ClientError"), Tessil::String(e.what()),
                                                          Tessil::String(request)));
        return {};
    }
}

// Asks to open the chest of `type` without diamonds: a reply to `opened`, a
// failure to the mapper.
void SendOpenChest(Varnik::Model::ChestTypes type,
                   std::function<void(const std::shared_ptr<Varnik::Protocol::OpenChestResult>&)> opened);
// Turns the object a quarter each second, for ever (a ready chest's glow).
void SpinForever(Platform::SceneObject& object);

// A reply that finds `view` gone (or destroyed) does nothing.
using Tessil::LudraDez::WhileAlive;

// "Controller.Actions.DoControllerEvent" with `key`, for the script controllers.
void ControllerEvent(std::string_view key);

// ---- the two kinds of slot

// The stoves (GameData.CookingSlots) and the hotpot storage
// (GameData.HotpotSlots). Per kind, defined with the source: the push that
// redraws the player's list, the opening test, level and price, and the
// request that buys the next slot.
struct CookingSlotKind {
    using Record = Varnik::Model::CookingSlotItem;
};
struct HotpotSlotKind {
    using Record = Varnik::Model::HotpotSlotItem;
};
template <class Kind>
using SlotRecords = std::vector<std::shared_ptr<typename Kind::Record>>;

// Hands `redraw` the player's whole list of that kind on each push of one of
// its slots, until the result is disposed; none without a data cache.
template <class Kind>
std::shared_ptr<Tessil::IDisposable> OnSlotPush(std::function<void(const std::shared_ptr<SlotRecords<Kind>>&)> redraw);
template <class Kind>
bool CanSlotOpen(int32_t index);
template <class Kind>
int32_t SlotOpenLevel(int32_t index);
template <class Kind>
int32_t SlotOpenPrice(int32_t index);
// The locked slot's add button: below the opening level the OK dialog with
// the status text of "NotEnoughCharacterLevel"; otherwise the economy asks
// for the price in gold (or the diamonds of the shortfall) and, unless
// cancelled or the slot is gone (`alive`), the kind's open request goes with
// ConsumeDiamond as answered. The reply is not read (the push brings the
// slot); a refusal goes to the mapper.
template <class Kind>
void BuySlot(int32_t index, const std::shared_ptr<Varnik::App::IEconomyService>& economy, std::function<bool()> alive);

// A slot group as it starts: offered under the shell's interface `face`
// while it lives, and redrawn from the player's list on every push.
template <class Kind, class Interface, class Group>
void StartSlotGroup(Group& group, Interface& face) {
    auto me = group.template Self<Group>();
    if (me) group.template Provide<Interface>(std::shared_ptr<Interface>(me, &face));
    const Platform::Handle<Group> weak(me);
    group.Listeners += OnSlotPush<Kind>([weak](const std::shared_ptr<SlotRecords<Kind>>& list) {
        if (auto g = weak.Lock()) g->PerformDisplay(list);
    });
}

// A slot group's redraw over its displayed list: the views at 0 .. count - 1
// are kept by index or made (named and reactive id `idPrefix` + index,
// `placeNew` placing a made one), are children of the group at scale one
// and get their Index; the first index without a record is the locked slot
// and ends the list; `beforeRecord` runs before each record is handed on.
// Views no longer needed are destroyed.
template <class Slot, class Group, class PlaceNew, class BeforeRecord>
void RedrawSlotGroup(Group& group, std::vector<std::shared_ptr<Slot>>& items, int32_t count, const char* idPrefix,
                     PlaceNew&& placeNew, BeforeRecord&& beforeRecord) {
    Varnik::Helpers::UpdateList<std::shared_ptr<Slot>, bool> pool(items, false);
    items.clear();
    const auto& list = group.DisplayedData();
    for (int32_t i = 0; i < count; ++i) {
        auto slot = pool.MarkAndGetItemSafe(i, true);
        if (slot && !slot->IsAlive()) slot = nullptr;
        const bool made = !slot;
        if (made) {
            const Tessil::String id(idPrefix + std::to_string(i));
            try {
                slot = group.template Produce<Slot>(id);
            } catch (const std::exception& e) {
                Tessil::Logs::LogError(Tessil::LogMessage("The slot view " + id.str() + ": " + e.what()));
            }
            if (!slot || !slot->Owner()) break;
            // Named as its id, so each slot has its own path.
            slot->Owner()->SetName(id);
        }
        items.push_back(slot);
        slot->Owner()->SetParent(group.Owner(), false);
        slot->Owner()->SetLocalScale(Platform::Vector3(1, 1, 1));
        if (made) placeNew(*slot, i);
        slot->Index = i;
        const auto at = static_cast<std::size_t>(i);
        if (!list || at >= list->size() || !(*list)[at]) {
            slot->DisplayOpenInformation();
            break;
        }
        beforeRecord();
        slot->PerformDisplay((*list)[at]);
    }
    for (const auto& unused : pool.GetItems(false))
        if (unused) DestroySceneObject(unused->Owner());
}

// The first of a group's views before its locked one whose record passes
// `test`; views without a record are skipped.
template <class Slot, class Records, class Test>
std::shared_ptr<Slot> FirstSlot(const std::vector<std::shared_ptr<Slot>>& items, const std::shared_ptr<Records>& list,
                                Test&& test) {
    const std::size_t shown = std::min(items.size(), list ? list->size() : std::size_t{0});
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& slot = items[i];
        const auto& record = slot ? slot->DisplayedData() : nullptr;
        if (record && test(*record)) return slot;
    }
    return nullptr;
}
// The view at `index`; none outside the list.
template <class Slot>
std::shared_ptr<Slot> SlotAt(const std::vector<std::shared_ptr<Slot>>& items, int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
    return items[static_cast<std::size_t>(index)];
}
// A record's hotpot is `key`; an empty key names none.
inline bool HoldsHotpot(const Tessil::String& hotpot, const Tessil::String& key) {
    return !key.IsNullOrEmpty() && !hotpot.IsNull() && hotpot.str() == key.str();
}

// The locked-slot widgets of a slot view back to a slot of the player's:
// no price, add button, gold icon or level text; white background; no light.
template <class Slot>
void ResetLockedLook(Slot& slot) {
    if (auto p = slot.GoldText.Lock()) p->UpdateText(Tessil::String(""));
    Show(slot.AddBtn, false);
    Show(slot.GoldIcon, false);
    Show(slot.OpenLevelText, false);
    if (auto bg = slot.Backgroud.Lock()) bg->GraphicColor = Platform::Color::White();
    SetLight(slot.Light, false);
}

// The locked slot at the view's Index: while it can be bought the add
// button, the gold icon and the price, red below the player's gold, white
// with the light at or above; else "ClientText.LvOpen" with the opening
// level. The background greys either way.
template <class Kind, class Slot>
void DrawLockedSlot(Slot& slot) {
    if (CanSlotOpen<Kind>(slot.Index)) {
        Show(slot.OpenLevelText, false);
        Show(slot.AddBtn, true);
        Show(slot.GoldText, true);
        Show(slot.GoldIcon, true);
        const int32_t price = SlotOpenPrice<Kind>(slot.Index);
        const bool affordable = PlayerGold() >= price;
        if (auto p = slot.GoldText.Lock()) {
            p->UpdateText(Tessil::String(std::to_string(price)));
            p->UpdateColor(affordable ? Platform::Color::White() : Platform::Color(1, 0, 0));
        }
        SetLight(slot.Light, affordable);
    } else {
        Show(slot.OpenLevelText, true);
        Show(slot.AddBtn, false);
        Show(slot.GoldText, false);
        Show(slot.GoldIcon, false);
        SetLight(slot.Light, false);
        if (auto p = slot.GoldText.Lock()) p->UpdateText(Tessil::String(""));
        SetText(slot.OpenLevelText, OpenLevelLine(SlotOpenLevel<Kind>(slot.Index)));
    }
    if (auto bg = slot.Backgroud.Lock()) bg->GraphicColor = Platform::Color(0.8f, 0.8f, 0.8f, 0.6f);
}

// Where an item flying into its slot comes to rest: its world and local
// positions before the flight.
struct Landing {
    Platform::Vector3 World;
    Platform::Vector3 Local;
};
// Lifts a slot's item for a fly-in: its tweens killed, under the slot's
// parent as its last child (drawn over the slots, keeping its world
// position), then put at `from`.
Landing LiftForFlight(Platform::SceneObject& item, const Platform::SceneObject* slot, Platform::Vector3 from);

}  // namespace VarnikScripts::GuiComponent::HotpotViews
