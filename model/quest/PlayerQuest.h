#pragma once
// A player's state of the quests: the quests given (one progress entry per
// condition item of the definition, at the item's index) and the quests whose
// reward has been claimed.
#include <memory>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "model/quest/QuestModelBase.h"

namespace Varnik::Model {
class IGameDataCache;
}

namespace Varnik::QuestModel {

class QuestConditionItem;
class QuestInfo;

#define VARNIK_FIELDS_PlayerQuestProgress(F) \
    F(int32_t, Progress, 0)                  \
    F(bool, Completed, false)
class PlayerQuestProgress : public Tessil::Object {
    TESSIL_RECORD(PlayerQuestProgress, Tessil::Object, VARNIK_FIELDS_PlayerQuestProgress)

    // The entry's rate against its item, clamped to 0..1; 1 once completed,
    // 0 without an item or for a target below 1.
    float GetProgress(const QuestConditionItem* item) const noexcept;
    float GetProgress(const std::shared_ptr<QuestConditionItem>& item) const noexcept { return GetProgress(item.get()); }
};

// Quest: key of the definition. IsNew: the player has not opened it yet.
#define VARNIK_FIELDS_PlayerQuest(F) \
    F(Tessil::String, Quest)         \
    F(Tessil::DateTime, StartTime)   \
    F(bool, IsNew, false)            \
    F(std::vector<std::shared_ptr<PlayerQuestProgress>>, Progress)
class PlayerQuest : public Tessil::Object {
    TESSIL_RECORD(PlayerQuest, Tessil::Object, VARNIK_FIELDS_PlayerQuest)

    // A new state of the quest under questKey: one open entry per item (items
    // without a target already completed), started now and marked new. Fails
    // with a null-reference error "Side quest not found : " and the key when
    // no definition is stored under it.
    static std::shared_ptr<PlayerQuest> Create(const Tessil::String& questKey);

    // The player data cache's checks before it takes a state in: fails with an
    // argument-null error for no state and with an invalid-operation error
    // "Quest not found : " and the key when the definition is missing; then
    // repairs the state and completes the items that are met already.
    static void PrepareUpdate(const std::shared_ptr<PlayerQuest>& playerQuest, Varnik::Model::IGameDataCache* cache);

    // Brings the progress list in step with the definition: an entry at every
    // item, none below 0, completed exactly when it reaches its item's target.
    // Entries past the last item are kept as they are. No change without a definition.
    void EnsureProgressValid();
    // Completes each item one of whose server conditions is met already. Fails
    // with a null-reference error for a null item or condition, or a missing
    // entry at a met item, and with an index-out-of-range error when the list
    // is too short for a met item (EnsureProgressValid first prevents both).
    void CheckStaticCondition(Varnik::Model::IGameDataCache* cache);

    // The rate of one item, not clamped: 1 once completed, 0 for anything
    // missing and for a target below 1.
    float GetProgress(int32_t index) const;
    // The mean rate of all items; 0 without items.
    float GetTotalProgress() const;
    // Every item completed (true without items); false without a definition.
    bool GetIsCompleted() const;

    std::shared_ptr<QuestInfo> GetQuestObject() const;
};

// Kept by the game server in its own player record; the client only carries it.
#define VARNIK_FIELDS_PlayerClaimedQuest(F) \
    F(Tessil::String, Quest)                \
    F(Tessil::DateTime, ClaimTime)          \
    F(float, DurationHours, 0.0f)
class PlayerClaimedQuest : public Tessil::Object {
    TESSIL_RECORD(PlayerClaimedQuest, Tessil::Object, VARNIK_FIELDS_PlayerClaimedQuest)

    std::shared_ptr<QuestInfo> GetQuestObject() const;
};

}  // namespace Varnik::QuestModel
