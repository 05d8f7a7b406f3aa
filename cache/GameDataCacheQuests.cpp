// Opened sites and the player's quests: the site and quest queries, the
// status and progress rules and pushes, and the order of the quest events.
#include <algorithm>

#include "cache/GameDataCache.h"
#include "model/quest/PlayerQuest.h"
#include "model/quest/QuestInfo.h"
#include "model/registry/VarnikException.h"

namespace Varnik::Model {

namespace Proto = Varnik::Protocol;
namespace QM = Varnik::QuestModel;

// ---- sites ----

bool GameDataCache::GetIsSiteOpened(const Tessil::String& siteId) const {
    if (!_data) return false;
    const auto& sites = _data->OpenedSites;
    return std::find(sites.begin(), sites.end(), siteId) != sites.end();
}

void GameDataCache::UpdateSiteStatus(const Tessil::String& siteId, bool opened) {
    if (siteId.IsNullOrEmpty() || !_data) return;
    auto& sites = _data->OpenedSites;
    if (opened) {
        // Opening an open site ends here without an event, which also keeps a site from being
        // listed twice.
        if (std::find(sites.begin(), sites.end(), siteId) != sites.end()) return;
        sites.push_back(siteId);
    } else {
        // std::remove moves the kept ids forward and returns the new end. If that is still the old
        // end, the site wasn't open, so there is nothing to erase or announce.
        const auto end = std::remove(sites.begin(), sites.end(), siteId);
        if (end == sites.end()) return;
        sites.erase(end, sites.end());
    }
    auto notify = std::make_shared<Proto::SiteStatusNotify>();
    notify->SiteId = siteId;
    notify->IsOpened = opened;
    OnSiteStatusUpdated(notify);
}

// ---- quest queries ----

bool GameDataCache::ContainsQuest(const Tessil::String& questKey) const {
    return !questKey.IsNullOrEmpty() && _quests.count(questKey) != 0;
}

std::vector<std::shared_ptr<GameDataCache::PlayerQuest>> GameDataCache::GetQuestsBySite(const Tessil::String& siteId,
                                                                                       QM::QuestTypes type) const {
    std::vector<std::shared_ptr<PlayerQuest>> found;
    for (const auto& quest : GetQuestsBySite(siteId)) {
        // The type belongs to the quest's definition, so a quest whose definition can't be found
        // is left out whatever type is asked for.
        auto info = quest ? quest->GetQuestObject() : nullptr;
        if (info && info->Type == type) found.push_back(quest);
    }
    return found;
}

int32_t GameDataCache::GetQuestCountBySide(const Tessil::String& siteId) const {
    // This counts all quests indexed under the site, of whatever type.
    return siteId.IsNull() ? 0 : _questsBySite.GetValueCount(siteId);
}

bool GameDataCache::ContainsMainQuest(const Tessil::String& siteId) const {
    return !GetQuestsBySite(siteId, QM::QuestTypes::MainQuest).empty();
}

bool GameDataCache::ContainsSideQuest(const Tessil::String& siteId) const {
    return !GetQuestsBySite(siteId, QM::QuestTypes::SideQuest).empty();
}

// ---- quest status ----

void GameDataCache::TakeOutQuest(const Tessil::String& key) {
    if (key.IsNull()) return;
    auto it = _quests.find(key);
    if (it == _quests.end()) return;
    // This copy keeps the quest alive once the map entry is erased; the site index and the removal
    // event still need it.
    auto stored = it->second;
    _quests.erase(it);
    if (_data) {
        auto& quests = _data->Quests;
        // The record's list is matched by key and not by pointer, so another object with the same
        // key goes as well.
        quests.erase(std::remove_if(quests.begin(), quests.end(),
                                    [&](const std::shared_ptr<PlayerQuest>& q) { return q && q->Quest == key; }),
                     quests.end());
    }
    _questsBySite.RemoveAllValues(stored);
    // The event comes after the map, the record's list and the site index are updated, so handlers
    // no longer find the quest in any of them.
    OnQuestRemoved(stored);
}

void GameDataCache::PutInQuest(const std::shared_ptr<PlayerQuest>& quest, bool isInit) {
    // A key that is already held is refused, which is why both UpdateQuest overloads call
    // TakeOutQuest first. The quest itself must not be null.
    if (quest->Quest.IsNull() || _quests.count(quest->Quest) != 0) return;
    _quests[quest->Quest] = quest;
    if (_data) _data->Quests.push_back(quest);
    auto info = quest->GetQuestObject();
    // A quest without a definition or an owner site is still held, but queries by site won't find
    // it.
    if (info && !info->OwnerSite.IsNullOrEmpty()) _questsBySite.Add(info->OwnerSite, quest);
    OnQuestAdded(quest, isInit);
    // A quest that arrives complete raises its completion event right after the added event, even
    // during loading.
    if (quest->GetIsCompleted()) OnQuestCompleted(quest);
}

void GameDataCache::UpdateQuest(const std::shared_ptr<Proto::QuestStatusNotify>& notify) {
    // A push whose quest has no definition is dropped whole, including one that asks for a
    // removal.
    if (!notify || !notify->Quest || !notify->Quest->GetQuestObject()) return;
    // An update replaces the object, so for a quest already held listeners get removed, then
    // added, then completed if it applies, and the status event last.
    TakeOutQuest(notify->Quest->Quest);
    if (!notify->IsRemoved) PutInQuest(notify->Quest, false);
    OnQuestStatusUpdated(notify);
}

void GameDataCache::UpdateQuest(const std::shared_ptr<PlayerQuest>& playerQuest, bool isInit) {
    QM::PlayerQuest::PrepareUpdate(playerQuest, this);
    TakeOutQuest(playerQuest->Quest);
    PutInQuest(playerQuest, isInit);
    auto notify = std::make_shared<Proto::QuestStatusNotify>();
    notify->Quest = playerQuest;
    notify->IsRemoved = false;
    OnQuestStatusUpdated(notify);
}

void GameDataCache::RemoveQuest(const Tessil::String& questKey, bool isInit) {
    (void)isInit;  // a removal is the same at load and later
    TakeOutQuest(questKey);
    // The notification needs a quest to carry the key, so a new one with nothing else set is made.
    // The status event is raised even if the key wasn't held.
    auto removed = std::make_shared<PlayerQuest>();
    removed->Quest = questKey;
    auto notify = std::make_shared<Proto::QuestStatusNotify>();
    notify->Quest = removed;
    notify->IsRemoved = true;
    OnQuestStatusUpdated(notify);
}

// ---- quest progress ----

namespace {

// The held quest of the key (the record's first), its definition's item at
// index and the progress entry there; nulls when any is missing.
struct QuestItem {
    std::shared_ptr<QM::PlayerQuest> Quest;
    std::shared_ptr<QM::QuestConditionItem> Item;
    // This is filled last, so a non-null entry means that Quest and Item are set too; callers test
    // only this one.
    std::shared_ptr<QM::PlayerQuestProgress> Entry;
};

QuestItem FindQuestItem(const GameData* data, const Tessil::String& key, int32_t index) {
    QuestItem found;
    if (!data || key.IsNull()) return found;
    auto it = std::find_if(data->Quests.begin(), data->Quests.end(),
                           [&](const std::shared_ptr<QM::PlayerQuest>& q) { return q && q->Quest == key; });
    if (it == data->Quests.end()) return found;
    auto info = (*it)->GetQuestObject();
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (!info || index < 0 || static_cast<std::size_t>(index) >= info->Items.size()) return found;
    auto item = info->Items[static_cast<std::size_t>(index)];
    if (!item) return found;
    (*it)->EnsureProgressValid();
    // The progress list is separate from the definition's items, so its own size is checked before
    // it is indexed.
    if (static_cast<std::size_t>(index) >= (*it)->Progress.size()) return found;
    found.Quest = *it;
    found.Item = item;
    found.Entry = (*it)->Progress[static_cast<std::size_t>(index)];
    return found;
}

}  // namespace

void GameDataCache::ModifyQuestProgress(const Tessil::String& questKey, int32_t index, int32_t value, bool incrMode) {
    const auto found = FindQuestItem(_data.get(), questKey, index);
    // A local change to an unknown quest or item throws, whereas a progress push for one is
    // ignored.
    if (!found.Entry) throw VarnikException(VarnikStatusCode::DataNotFound);
    auto& entry = *found.Entry;
    // A completed item is frozen: later changes neither alter it nor raise events.
    if (entry.Completed) return;
    const int32_t max = found.Item->ValueMax;
    if (incrMode) {
        // With a maximum of 10 and progress 8, adding 5 gives 13, which is cut to 10 and completes
        // the item; adding -20 stops at 0.
        entry.Progress = std::max(entry.Progress + value, 0);
        if (entry.Progress >= max) {
            entry.Progress = max;
            entry.Completed = true;
            // Finishing one item announces the quest only if the quest as a whole is now complete.
            // This event precedes the progress events below.
            if (found.Quest->GetIsCompleted()) OnQuestCompleted(found.Quest);
        }
    } else {
        // In this mode value is a total and progress never falls: 8 stays 8 when 5 is reported. A
        // total above the maximum is kept as it is.
        entry.Progress = std::max(entry.Progress, value);
        if (entry.Progress >= max) {
            entry.Completed = true;
            if (found.Quest->GetIsCompleted()) OnQuestCompleted(found.Quest);
        }
    }
    auto notify = std::make_shared<Proto::QuestProgressNotify>();
    notify->Quest = questKey;
    notify->ItemIndex = index;
    notify->Progress = entry.Progress;
    notify->Completed = entry.Completed;
    OnQuestProgressUpdated(notify);
    OnQuestProgress(found.Quest);
}

void GameDataCache::UpdateQuestProgress(const Tessil::String& questKey, int32_t index, int32_t value, bool completed) {
    auto notify = std::make_shared<Proto::QuestProgressNotify>();
    notify->Quest = questKey;
    notify->ItemIndex = index;
    notify->Progress = value;
    notify->Completed = completed;
    UpdateQuestProgress(notify);
}

void GameDataCache::UpdateQuestProgress(const std::shared_ptr<Proto::QuestProgressNotify>& notify) {
    if (!notify) return;
    const auto found = FindQuestItem(_data.get(), notify->Quest, notify->ItemIndex);
    if (!found.Entry) return;
    // Pushed values overwrite the entry without limits, so unlike ModifyQuestProgress a push can
    // lower progress or reopen a completed item.
    found.Entry->Progress = notify->Progress;
    found.Entry->Completed = notify->Completed;
    OnQuestProgressUpdated(notify);
    OnQuestProgress(found.Quest);
    // Completion is announced after the progress events here, and again on each further push while
    // the quest remains complete.
    if (found.Quest->GetIsCompleted()) OnQuestCompleted(found.Quest);
}

}  // namespace Varnik::Model
