/*
 * Groups daily-task slots by the event key of their definition and advances a group when its event
 * arrives. The key is worked out afresh from the slot on both adding and removing, so a slot must
 * still resolve to the same key when it is removed, or its old group keeps it.
 */
#include "cache/DailyTaskCollection.h"

#include <algorithm>

#include "cache/GameDataCache.h"

namespace Varnik::Model {

Tessil::String DailyTaskCollection::EventKeyOf(const std::shared_ptr<DailyTaskSlotItem>& item) {
    if (!item) return Tessil::String();
    auto info = item->GetDailyTaskObject();
    if (!info || !info->Type) return Tessil::String();
    auto key = info->Type->EventKey();
    // An empty key is turned into a null one, so callers need to test for null alone.
    return key.IsNullOrEmpty() ? Tessil::String() : key;
}

void DailyTaskCollection::AddDailyTask(const std::shared_ptr<DailyTaskSlotItem>& item) {
    const auto key = EventKeyOf(item);
    if (key.IsNull()) return;
    auto& slots = _task[key];
    if (std::find(slots.begin(), slots.end(), item) == slots.end()) slots.push_back(item);
}

void DailyTaskCollection::RemoveDailyTask(const std::shared_ptr<DailyTaskSlotItem>& item) {
    const auto key = EventKeyOf(item);
    if (key.IsNull()) return;
    auto it = _task.find(key);
    if (it == _task.end()) return;
    auto& slots = it->second;
    slots.erase(std::remove(slots.begin(), slots.end(), item), slots.end());
    if (slots.empty()) _task.erase(it);
}

std::vector<std::shared_ptr<DailyTaskSlotItem>> DailyTaskCollection::GetTasks(const Tessil::String& key) const {
    auto it = _task.find(key);
    return it == _task.end() ? std::vector<std::shared_ptr<DailyTaskSlotItem>>() : it->second;
}

void DailyTaskCollection::HandleEvent(GameDataCache& cache, const Tessil::String& key) {
    if (key.IsNullOrEmpty()) return;
    const auto tasks = GetTasks(key);
    for (const auto& record : tasks) {
        auto info = record->GetDailyTaskObject();
        // A slot at its maximum is skipped without a report: with a maximum of 3, a value of 2
        // becomes 3 and the next event changes nothing.
        if (!info || record->Value >= info->MaxValue) continue;
        record->Value += 1;
        const auto& data = cache.Data();
        if (!data) continue;
        const auto& slots = data->DailyTaskSlots;
        // The position is searched for each slot in turn, since an earlier report may have changed
        // the list. A slot no longer in it has advanced but is not reported.
        auto at = std::find(slots.begin(), slots.end(), record);
        if (at != slots.end()) cache.UpdateDailyTask(static_cast<int32_t>(at - slots.begin()), record);
    }
}

}  // namespace Varnik::Model
