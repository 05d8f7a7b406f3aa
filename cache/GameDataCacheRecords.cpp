// Custom data, client trigger switches, authorities, the shop's offers, mail
// states and daily tasks.
#include <algorithm>
#include <string>

#include "cache/GameDataCache.h"
#include "framework/core/environment/Logs.h"

namespace Varnik::Model {

namespace Proto = Varnik::Protocol;

namespace {

// Whether an index of a push may be stored; negative is the caller's error,
// too large is the server's and is ignored.
bool AcceptIndex(int32_t index, const char* what) {
    // Callers run this check before they look for a record, so a negative index throws even when
    // no data is loaded.
    if (index < 0) throw Tessil::ArgumentOutOfRangeException("index");
    // The limit itself is already refused. This bounds how far PutAt can grow a list because of a
    // single push.
    if (index >= GameDataCache::MaxPushedListIndex) {
        Tessil::Logs::LogWarning(std::string("GameDataCache: ") + what + " index " + std::to_string(index) +
                                 " is out of range, ignored");
        return false;
    }
    return true;
}

template <class T>
void PutAt(std::vector<std::shared_ptr<T>>& list, int32_t index, const std::shared_ptr<T>& item) {
    const auto at = static_cast<std::size_t>(index);
    // The list grows to reach the index: storing at 4 in a list of 2 makes it 5 long and leaves
    // slots 2 and 3 null. Readers must therefore expect null entries. The index must have passed
    // AcceptIndex.
    if (list.size() <= at) list.resize(at + 1);
    list[at] = item;
}

}  // namespace

// ---- custom data ----

Tessil::String GameDataCache::GetCustomData(const Tessil::String& key) const {
    if (key.IsNull()) throw Tessil::ArgumentNullException("key");
    auto it = _customDatas.find(key);
    return it == _customDatas.end() || !it->second ? Tessil::String() : it->second->Value;
}

// A key whose stored value is null counts as missing. A null key throws, as in GetCustomData.
bool GameDataCache::HasCustomData(const Tessil::String& key) const { return !GetCustomData(key).IsNull(); }

void GameDataCache::UpdateCustomData(const Tessil::String& key, const Tessil::String& value) {
    if (key.IsNullOrEmpty() || !_data) return;
    auto it = _customDatas.find(key);
    if (it != _customDatas.end()) {
        // Writing the value a key already has raises no event.
        if (it->second->Value == value) return;
        it->second->Value = value;
    } else {
        auto item = std::make_shared<KeyValueItem>();
        item->Key = key;
        item->Value = value;
        // The map and the record's list share this item, so a later change made through the map
        // shows in the record without a second write.
        _customDatas[key] = item;
        _data->CustomDatas.push_back(item);
    }
    auto notify = std::make_shared<Proto::CustomDataNotify>();
    notify->Key = key;
    notify->Value = value;
    OnCustomDataUpdated(notify);
}

// ---- client global triggers ----

bool GameDataCache::GetClientGlobalTriggerEnabled(const Tessil::String& key) const {
    // Only disabled keys are held, so a key never seen before counts as enabled.
    return _disabledClientGlobalTriggers.count(key) == 0;
}

void GameDataCache::UpdateClientGlobalTriggerEnabled(const Tessil::String& key, bool enabled) {
    if (key.IsNull() || !_data) return;
    auto& list = _data->DisabledClientGlobalTriggers;
    if (enabled) {
        // Nothing erased means the trigger was already enabled, so there is no event. The set
        // answers queries while the list belongs to the record; both must change together.
        if (_disabledClientGlobalTriggers.erase(key) == 0) return;
        auto at = std::find(list.begin(), list.end(), key);
        if (at != list.end()) list.erase(at);
    } else {
        // A failed insert means the key was already disabled, which keeps the list free of a
        // second copy.
        if (!_disabledClientGlobalTriggers.insert(key).second) return;
        list.push_back(key);
    }
    auto notify = std::make_shared<Proto::ClientGlobalTriggerNotify>();
    notify->Key = key;
    notify->Enabled = enabled;
    OnClientGlobalTriggerUpdated(notify);
}

bool GameDataCache::HasAuthority(DevAuthority auth) const { return _data && _data->Authority.Contains(auth); }

// ---- shop ----

void GameDataCache::UpdateShopCardItem(int32_t index, const std::shared_ptr<ShopCardItem>& item) {
    if (!AcceptIndex(index, "shop card") || !_data) return;
    // A null item is stored like any other and leaves the slot empty.
    PutAt(_data->ShopCardItems, index, item);
    auto notify = std::make_shared<Proto::ShopCardItemNotify>();
    notify->Index = index;
    notify->Item = item;
    OnShopCardItemUpdated(notify);
}

void GameDataCache::UpdateShopCardItem(const std::shared_ptr<Proto::ShopCardItemNotify>& notify) {
    if (!notify || !AcceptIndex(notify->Index, "shop card") || !_data) return;
    PutAt(_data->ShopCardItems, notify->Index, notify->Item);
    OnShopCardItemUpdated(notify);
}

void GameDataCache::UpdateShopCardStrengthen(int32_t index, const std::shared_ptr<ShopCardItem>& item) {
    if (!AcceptIndex(index, "shop strengthen") || !_data) return;
    PutAt(_data->ShopCardStrengthen, index, item);
    auto notify = std::make_shared<Proto::ShopCardStrengthNotify>();
    notify->Index = index;
    notify->Item = item;
    OnShopCardStrengthUpdated(notify);
}

void GameDataCache::UpdateShopCardStrengthen(const std::shared_ptr<Proto::ShopCardStrengthNotify>& notify) {
    if (!notify || !AcceptIndex(notify->Index, "shop strengthen") || !_data) return;
    PutAt(_data->ShopCardStrengthen, notify->Index, notify->Item);
    OnShopCardStrengthUpdated(notify);
}

// ---- mail ----

void GameDataCache::UpdateMailState(int32_t index, bool mailChecked, bool rewardClaimed) {
    // Mail states never extend the list: an index outside it is ignored, and a negative one
    // doesn't throw as it does for the shop.
    if (!_data || index < 0 || index >= static_cast<int32_t>(_data->Mails.size())) return;
    const auto& mail = _data->Mails[static_cast<std::size_t>(index)];
    if (!mail) return;
    // The mail is changed in place, so others holding the same object see the new flags.
    mail->MailChecked = mailChecked;
    mail->RewardClaimed = rewardClaimed;
    auto notify = std::make_shared<Proto::MailStateNotify>();
    notify->Index = index;
    notify->MailChecked = mailChecked;
    notify->RewardClaimed = rewardClaimed;
    OnMailStateUpdated(notify);
}

// ---- daily tasks ----

void GameDataCache::UpdateDailyTask(int32_t index, const std::shared_ptr<DailyTaskSlotItem>& item) {
    // This comes before the index check, so a null item is ignored even with a negative index.
    if (!item) return;
    if (!AcceptIndex(index, "daily task") || !_data) return;
    auto& slots = _data->DailyTaskSlots;
    const auto at = static_cast<std::size_t>(index);
    // The record a slot held before no longer counts events.
    if (at < slots.size() && slots[at] && slots[at] != item) _dailyTaskCollection.RemoveDailyTask(slots[at]);
    // By now the slot's former task has left the collection, unless it is this same object.
    // Overwriting the slot first would lose the pointer needed to remove it.
    PutAt(slots, index, item);
    _dailyTaskCollection.AddDailyTask(item);
    auto notify = std::make_shared<Proto::DailyTaskNotify>();
    notify->Index = index;
    notify->Item = item;
    OnDailyTaskUpdated(notify);
}

void GameDataCache::ClearDailyTask() {
    // The collection is emptied and the event raised even when there is no record.
    if (_data) _data->DailyTaskSlots.clear();
    _dailyTaskCollection.Clear();
    OnDailyTaskCleared(Proto::DailyTaskClearNotify::Empty());
}

void GameDataCache::HandleDailyTaskEvent(const Tessil::String& key) { _dailyTaskCollection.HandleEvent(*this, key); }

int32_t GameDataCache::CountDailyTaskReward() const {
    // No rewards are counted until the ring cat system is open, whatever the slots hold.
    if (!IsGameSystemOpened(GameSystemEnum::RingCat)) return 0;
    int32_t count = 0;
    for (const auto& slot : _data->DailyTaskSlots) {
        // Slots may be null because PutAt fills gaps with nulls.
        if (!slot || slot->IsClaimed) continue;
        auto info = slot->GetDailyTaskObject();
        // Reaching the maximum is enough: with a maximum of 3, an unclaimed task at 3 counts and
        // one at 2 doesn't. A task without a definition is never counted.
        if (info && slot->Value >= info->MaxValue) ++count;
    }
    return count;
}

}  // namespace Varnik::Model
