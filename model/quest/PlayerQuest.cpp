/*
 * Creates, repairs and measures a player's progress through a quest. The definition's Items and
 * the state's Progress are parallel lists joined by index, and the definition is looked up again
 * by key in each method that needs it. EnsureProgressValid brings the two lists in step, after
 * which CheckStaticCondition can complete items whose server conditions are already met. The
 * read-only methods tolerate a list that is out of step and count the gaps as no progress.
 */
#include "model/quest/PlayerQuest.h"

#include "framework/core/base/Clock.h"
#include "framework/core/base/Exceptions.h"
#include "model/quest/QuestInfo.h"
#include "model/registry/ModelData.h"

namespace Varnik::QuestModel {

namespace {

float RateOf(const PlayerQuestProgress& entry, const QuestConditionItem& item) noexcept {
    // The flag must be tested before the division: an item completed by a server condition may
    // hold a progress of 1 against a target of 5, which would otherwise read as 0.2.
    if (entry.Completed) return 1.0f;
    if (item.ValueMax < 1) return 0.0f;
    // Both operands become float first, so 3 of 4 gives 0.75 and not 0. The result can pass 1: an
    // open entry at 15 of 10 gives 1.5.
    return static_cast<float>(entry.Progress) / static_cast<float>(item.ValueMax);
}

}  // namespace

float PlayerQuestProgress::GetProgress(const QuestConditionItem* item) const noexcept {
    if (!item) return 0.0f;
    const float rate = RateOf(*this, *item);
    if (rate < 0.0f) return 0.0f;
    return rate > 1.0f ? 1.0f : rate;
}

std::shared_ptr<PlayerQuest> PlayerQuest::Create(const Tessil::String& questKey) {
    // The key is checked up front because EnsureProgressValid returns silently without a
    // definition, which would leave a quest with no entries.
    if (!Varnik::Model::ModelData::Get<QuestInfo>(questKey))
        throw Tessil::NullReferenceException("Side quest not found : " + questKey.str());
    auto quest = std::make_shared<PlayerQuest>();
    quest->Quest = questKey;
    quest->EnsureProgressValid();
    quest->StartTime = Tessil::Clock::UtcNow();
    quest->IsNew = true;
    return quest;
}

void PlayerQuest::PrepareUpdate(const std::shared_ptr<PlayerQuest>& playerQuest, Varnik::Model::IGameDataCache* cache) {
    if (!playerQuest) throw Tessil::ArgumentNullException("playerQuest");
    if (!playerQuest->GetQuestObject())
        throw Tessil::InvalidOperationException("Quest not found : " + playerQuest->Quest.str());
    // The repair has to come first, since CheckStaticCondition throws when a met item has no
    // progress entry.
    playerQuest->EnsureProgressValid();
    playerQuest->CheckStaticCondition(cache);
}

void PlayerQuest::EnsureProgressValid() {
    auto quest = GetQuestObject();
    if (!quest) return;
    const auto& items = quest->Items;
    while (Progress.size() < items.size()) Progress.push_back(std::make_shared<PlayerQuestProgress>());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        if (!item) continue;
        auto& entry = Progress[i];
        if (!entry) entry = std::make_shared<PlayerQuestProgress>();
        // The flag wins over the number: a completed entry left at 1 with a target of 5 is raised
        // to 5. This method never clears Completed, even if the definition's target has grown.
        if (entry->Completed && entry->Progress < item->ValueMax) entry->Progress = item->ValueMax;
        // Done before the target test, so that -3 against a target of 0 becomes 0 and completes.
        if (entry->Progress < 0) entry->Progress = 0;
        if (entry->Progress >= item->ValueMax) entry->Completed = true;
    }
}

void PlayerQuest::CheckStaticCondition(Varnik::Model::IGameDataCache* cache) {
    auto quest = GetQuestObject();
    if (!quest) return;
    const auto& items = quest->Items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        if (!item) throw Tessil::NullReferenceException();
        // The conditions are alternatives: the first one met completes the item and the rest are
        // not asked. Progress is touched only for a met item, so a short list goes unnoticed while
        // nothing is met.
        for (const auto& condition : item->ServerConditions) {
            if (!condition) throw Tessil::NullReferenceException();
            if (!condition->CheckIsComplated(cache)) continue;
            if (i >= Progress.size()) throw Tessil::IndexOutOfRangeException();
            auto& entry = Progress[i];
            if (!entry) throw Tessil::NullReferenceException();
            // One, not the target: the item counts as done by its flag.
            entry->Progress = 1;
            entry->Completed = true;
            break;
        }
    }
}

float PlayerQuest::GetProgress(int32_t index) const {
    auto quest = GetQuestObject();
    if (!quest || index < 0) return 0.0f;
    const auto i = static_cast<std::size_t>(index);
    if (i >= quest->Items.size() || !quest->Items[i]) return 0.0f;
    if (i >= Progress.size() || !Progress[i]) return 0.0f;
    return RateOf(*Progress[i], *quest->Items[i]);
}

float PlayerQuest::GetTotalProgress() const {
    auto quest = GetQuestObject();
    if (!quest) return 0.0f;
    const auto& items = quest->Items;
    if (items.empty()) return 0.0f;
    double sum = 0.0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A skipped item adds nothing but still counts in the divisor: rates of 1 and 0.5 plus one
        // missing entry give 1.5 / 3 = 0.5.
        if (!items[i] || i >= Progress.size() || !Progress[i]) continue;
        sum += static_cast<double>(RateOf(*Progress[i], *items[i]));
    }
    return static_cast<float>(sum / static_cast<double>(items.size()));
}

bool PlayerQuest::GetIsCompleted() const {
    auto quest = GetQuestObject();
    if (!quest) return false;
    const auto& items = quest->Items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Only the flag decides here, so an open entry that has reached its target does not count
        // until EnsureProgressValid has marked it.
        if (!items[i] || i >= Progress.size() || !Progress[i] || !Progress[i]->Completed) return false;
    }
    return true;
}

std::shared_ptr<QuestInfo> PlayerQuest::GetQuestObject() const { return Varnik::Model::ModelData::Get<QuestInfo>(Quest); }

std::shared_ptr<QuestInfo> PlayerClaimedQuest::GetQuestObject() const {
    return Varnik::Model::ModelData::Get<QuestInfo>(Quest);
}

}  // namespace Varnik::QuestModel
