#pragma once
// The daily-task slots by the event key that advances them. Slots are held by
// identity (two equal-valued slots are two members) and kept in the order they
// were registered, so an event advances its slots in that order.
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/core/base/String.h"
#include "model/battle/DailyTask.h"

namespace Varnik::Model {

class GameDataCache;

class DailyTaskCollection : public Tessil::Object {
    TESSIL_CLASS(DailyTaskCollection, Tessil::Object)

    // The event key that advances the slot: null for a null slot, one without
    // a definition, a definition without condition, or a condition without key.
    static Tessil::String EventKeyOf(const std::shared_ptr<DailyTaskSlotItem>& item);

    // Registers the slot under its event key; a slot held already stays once.
    void AddDailyTask(const std::shared_ptr<DailyTaskSlotItem>& item);
    // Unregisters the slot; a key whose last slot leaves is dropped.
    void RemoveDailyTask(const std::shared_ptr<DailyTaskSlotItem>& item);
    void Clear() noexcept { _task.clear(); }

    // Advances each slot of the key that is below its maximum by one and
    // reports the ones still in the record through the cache. Walks a copy of
    // the key's slots, so the report may register or unregister slots.
    void HandleEvent(GameDataCache& cache, const Tessil::String& key);

    // The slots registered under the key, in registration order.
    std::vector<std::shared_ptr<DailyTaskSlotItem>> GetTasks(const Tessil::String& key) const;
    int32_t KeyCount() const noexcept { return static_cast<int32_t>(_task.size()); }

private:
    std::unordered_map<Tessil::String, std::vector<std::shared_ptr<DailyTaskSlotItem>>> _task;
};

}  // namespace Varnik::Model
