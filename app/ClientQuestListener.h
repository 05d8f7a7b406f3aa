#pragma once
// The switchboard between the board's controller events and the client
// conditions of the player's quests: one listener per client condition of
// every quest held, registered under each event key of its condition. A
// listener that counts something hands a ModifyQuestProgressItem to the
// global mapper (the support module batches them); quest progress itself only
// ever changes through the server's notifications.
//
// Main thread only. Dispatch is one keyed lookup and a walk over a snapshot of
// the key's listeners, so a listener may add or remove listeners while it is
// asked; nothing is allocated unless an item is made.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/core/types/FunctionContext.h"
#include "framework/core/types/Object.h"
#include "model/quest/PlayerQuest.h"
#include "model/quest/QuestConditions.h"
#include "model/quest/QuestInfo.h"

namespace Varnik::Storage {

inline constexpr const char* TessilNamespace = "Varnik.Storage";

class ClientQuestListener : public Tessil::Object {
    TESSIL_CLASS(ClientQuestListener, Tessil::Object)

    // ArgumentNullException("quest") / ("condition") for none;
    // NullReferenceException "QuestInfo not found : " + key without a
    // definition, "QuestConditionItem is null : " + index for a missing item.
    ClientQuestListener(std::shared_ptr<QuestModel::PlayerQuest> quest, int32_t progressIndex,
                        std::shared_ptr<QuestModel::ClientQuestCondition> condition);

    // The very object the data cache holds: progress written there later is seen here.
    const std::shared_ptr<QuestModel::PlayerQuest>& Quest() const noexcept { return _quest; }
    const std::shared_ptr<QuestModel::QuestInfo>& Info() const noexcept { return _info; }
    const std::shared_ptr<QuestModel::QuestConditionItem>& ConditionItem() const noexcept { return _conditionItem; }
    int32_t ProgressIndex() const noexcept { return _progressIndex; }
    const std::shared_ptr<QuestModel::ClientQuestCondition>& Condition() const noexcept { return _condition; }

    // Offers one event: skips a completed quest, replays and games outside
    // the item's mode, then hands a non-zero increment on as one item.
    void DoAction(Tessil::FunctionContext& context);

private:
    friend class ClientQuestListenerCollection;
    // What the listeners ask of the current game, found once per event.
    struct GameKind {
        bool Replay = false, Level = false, Challenge = false;
        static GameKind Current();
    };
    void DoAction(Tessil::FunctionContext& context, const GameKind& game);
    bool IsQuestCompleted() const noexcept;
    bool PassesGameMode(const GameKind& game) const noexcept;

    std::shared_ptr<QuestModel::PlayerQuest> _quest;
    std::shared_ptr<QuestModel::QuestInfo> _info;
    std::shared_ptr<QuestModel::QuestConditionItem> _conditionItem;
    int32_t _progressIndex;
    std::shared_ptr<QuestModel::ClientQuestCondition> _condition;
};

class ClientQuestListenerCollection : public Tessil::Object {
    TESSIL_CLASS(ClientQuestListenerCollection, Tessil::Object)

    using ListenerPtr = std::shared_ptr<ClientQuestListener>;

    ClientQuestListenerCollection() = default;

    // Registers one listener per client condition of every item of the
    // quest, under each of the condition's keys. ArgumentNullException
    // ("quest") for none; a quest without a definition registers nothing. A
    // second call for the same object registers a second set.
    void AddQuest(const std::shared_ptr<QuestModel::PlayerQuest>& quest);
    // Unregisters every listener of this very object (not of its key).
    void RemoveQuest(const std::shared_ptr<QuestModel::PlayerQuest>& quest);
    // Unregisters every listener whose quest object is not in `held`: what
    // the data cache no longer holds after it replaced the whole record.
    void RetainQuests(const std::vector<std::shared_ptr<QuestModel::PlayerQuest>>& held);
    // Whether any listener of this very object is registered.
    bool HasQuest(const std::shared_ptr<QuestModel::PlayerQuest>& quest) const;

    // Dispatches one event by its key. A listener that throws is logged and
    // the others are still asked: the board that raised the event never sees it.
    void DoAction(Tessil::FunctionContext& context);
    void DoAction(const std::shared_ptr<Tessil::FunctionContext>& context) {
        if (context) DoAction(*context);
    }

    // The listeners under a key in registration order (empty for none).
    std::vector<ListenerPtr> ListenersOf(std::string_view eventKey) const;
    // Registered (key, listener) pairs and distinct keys.
    int32_t ValueCount() const noexcept { return _valueCount; }
    int32_t KeyCount() const noexcept { return static_cast<int32_t>(_listeners.size()); }

private:
    using List = std::vector<ListenerPtr>;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
    };

    void Add(const std::string& key, const ListenerPtr& listener);
    // Drops every listener the predicate picks, from every key.
    template <class Pred>
    void RemoveWhere(Pred&& pick);

    // Each key's listeners, replaced (never changed in place) on every
    // change, so a dispatch walks the list it started with.
    std::unordered_map<std::string, std::shared_ptr<const List>, KeyHash, KeyEqual> _listeners;
    int32_t _valueCount = 0;
};

}  // namespace Varnik::Storage
