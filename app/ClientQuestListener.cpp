/*
 * Turns controller events of the board into progress items for the player's quests. AddQuest
 * expands a quest into listeners and files them by event key; the collection's DoAction looks up
 * the key of an event, works out the current game once and offers both to each listener found. A
 * listener filters by quest state and game, asks its condition for an increment and hands a
 * non-zero one to the global mapper. Nothing here writes progress back: the completed flags are
 * read afresh from the shared quest object at every event.
 */
#include "app/ClientQuestListener.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/GameModes.h"
#include "game/board/MatchContext.h"
#include "protocol/QuestMessages.h"

namespace Varnik::Storage {

using QuestModel::ClientQuestCondition;
using QuestModel::GameModeConditions;
using QuestModel::PlayerQuest;

// ---------------------------------------------------------------- one listener

ClientQuestListener::ClientQuestListener(std::shared_ptr<PlayerQuest> quest, int32_t progressIndex,
                                         std::shared_ptr<ClientQuestCondition> condition)
    : _quest(std::move(quest)), _progressIndex(progressIndex), _condition(std::move(condition)) {
    // Both checks must come first: the lines below dereference the quest, and DoAction later uses
    // the condition without testing it.
    if (!_quest) throw Tessil::ArgumentNullException("quest");
    if (!_condition) throw Tessil::ArgumentNullException("condition");
    _info = _quest->GetQuestObject();
    if (!_info) throw Tessil::NullReferenceException("QuestInfo not found : " + _quest->Quest.str());
    // The sign is tested before the cast, because -1 would turn into a huge unsigned index. With
    // two items, indexes -1 and 2 both leave the item null and end in the same exception as a null
    // entry in the list.
    if (progressIndex >= 0 && static_cast<std::size_t>(progressIndex) < _info->Items.size())
        _conditionItem = _info->Items[static_cast<std::size_t>(progressIndex)];
    if (!_conditionItem)
        throw Tessil::NullReferenceException("QuestConditionItem is null : " + std::to_string(progressIndex));
}

// Pairs definition items with progress entries by index; a missing, null or uncompleted entry
// keeps the quest open. With three items and two completed entries, i = 2 finds no entry and the
// answer is false.
bool ClientQuestListener::IsQuestCompleted() const noexcept {
    // The definition was looked up once when the listener was made; asking the
    // data store again on every popped piece would cost more than the condition.
    const auto& items = _info->Items;
    const auto& progress = _quest->Progress;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i] || i >= progress.size() || !progress[i] || !progress[i]->Completed) return false;
    }
    return true;
}

ClientQuestListener::GameKind ClientQuestListener::GameKind::Current() {
    GameKind kind;
    // The game of the match that raised the event; outside a match, the one chosen.
    const auto mode = Game::CurrentMatch::Mode();
    // With no mode all flags stay false: items restricted to Level or Challenge are refused,
    // unrestricted ones still count.
    if (!mode) return kind;
    // Replays of recorded games (battle notices included) never make progress.
    kind.Replay = !Game::CurrentMatch::CountsForQuests();
    kind.Level = dynamic_cast<const GameModes::GameModeLevel*>(mode.get()) != nullptr;
    kind.Challenge = dynamic_cast<const GameModes::GameModeChallenge*>(mode.get()) != nullptr;
    return kind;
}

// The replay test comes before the switch so that it also stops items that accept any game.
// Otherwise an item for Level passes only when the level flag is set, whatever else the game is.
bool ClientQuestListener::PassesGameMode(const GameKind& game) const noexcept {
    if (game.Replay) return false;
    switch (static_cast<int32_t>(_conditionItem->GameMode)) {
        case static_cast<int32_t>(GameModeConditions::Level): return game.Level;
        case static_cast<int32_t>(GameModeConditions::Challenge): return game.Challenge;
        default: return true;  // Any, and values the data should not hold
    }
}

void ClientQuestListener::DoAction(Tessil::FunctionContext& context) { DoAction(context, GameKind::Current()); }

void ClientQuestListener::DoAction(Tessil::FunctionContext& context, const GameKind& game) {
    // This asks about the whole quest, not this listener's item: an item that is already completed
    // goes on reporting while another one is open. Both filters run before the condition, which
    // therefore sees only events that may count.
    if (IsQuestCompleted()) return;
    if (!PassesGameMode(game)) return;
    const int32_t increment = _condition->CheckCondition(&context);
    // Only zero means "nothing to report"; a negative increment would be handed on like a positive
    // one.
    if (increment == 0) return;
    auto item = std::make_shared<Protocol::ModifyQuestProgressItem>();
    item->Quest = _quest->Quest;
    item->ItemIndex = _progressIndex;
    item->ValueIncrement = increment;
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<Protocol::ModifyQuestProgressItem>(item);
}

// ---------------------------------------------------------------- the collection

void ClientQuestListenerCollection::Add(const std::string& key, const ListenerPtr& listener) {
    auto& slot = _listeners[key];
    // Compares listener pointers, so a condition that names the same key twice is filed once and
    // raises the count by one.
    if (slot && std::find(slot->begin(), slot->end(), listener) != slot->end()) return;
    auto next = std::make_shared<List>(slot ? *slot : List());
    next->push_back(listener);
    slot = std::move(next);
    ++_valueCount;
}

void ClientQuestListenerCollection::AddQuest(const std::shared_ptr<PlayerQuest>& quest) {
    if (!quest) throw Tessil::ArgumentNullException("quest");
    const auto info = quest->GetQuestObject();
    if (!info) return;
    for (std::size_t index = 0; index < info->Items.size(); ++index) {
        const auto& item = info->Items[index];
        if (!item) throw Tessil::NullReferenceException();
        // One listener is shared by all keys of its condition, and the item's index becomes its
        // progress index, so items must keep the order of the progress entries.
        for (const auto& condition : item->ClientConditions) {
            auto listener = std::make_shared<ClientQuestListener>(quest, static_cast<int32_t>(index), condition);
            // A condition without keys is never asked: its listener is dropped.
            for (const auto& key : condition->EventKeys()) Add(key, listener);
        }
    }
}

// The predicate may run twice on the same listener, first in the search and then in the copy, so
// it must give the same answer both times and change nothing. Lists without a match are kept as
// they are. The count falls per key: a listener under three keys lowers it by three.
template <class Pred>
void ClientQuestListenerCollection::RemoveWhere(Pred&& pick) {
    for (auto it = _listeners.begin(); it != _listeners.end();) {
        const List& list = *it->second;
        if (std::none_of(list.begin(), list.end(), pick)) {
            ++it;
            continue;
        }
        auto next = std::make_shared<List>();
        for (const auto& l : list) {
            if (pick(l))
                --_valueCount;
            else
                next->push_back(l);
        }
        // An emptied key is erased, so KeyCount covers only keys that have listeners. Erasing
        // yields the next iterator, which is why this branch does not advance it.
        if (next->empty()) {
            it = _listeners.erase(it);
        } else {
            it->second = std::move(next);
            ++it;
        }
    }
}

void ClientQuestListenerCollection::RemoveQuest(const std::shared_ptr<PlayerQuest>& quest) {
    if (!quest) return;
    RemoveWhere([&quest](const ListenerPtr& l) { return l->Quest() == quest; });
}

// Quests are matched by address, so an equal quest held as a new object does not keep the old
// one's listeners. Null entries are ignored, and an empty list removes everything.
void ClientQuestListenerCollection::RetainQuests(const std::vector<std::shared_ptr<PlayerQuest>>& held) {
    const std::unordered_set<const PlayerQuest*> keep = [&] {
        std::unordered_set<const PlayerQuest*> set;
        for (const auto& q : held)
            if (q) set.insert(q.get());
        return set;
    }();
    RemoveWhere([&keep](const ListenerPtr& l) { return keep.count(l->Quest().get()) == 0; });
}

bool ClientQuestListenerCollection::HasQuest(const std::shared_ptr<PlayerQuest>& quest) const {
    if (!quest) return false;
    for (const auto& [key, list] : _listeners)
        for (const auto& l : *list)
            if (l->Quest() == quest) return true;
    return false;
}

void ClientQuestListenerCollection::DoAction(Tessil::FunctionContext& context) {
    if (context.EventKey.IsNull()) return;
    const auto it = _listeners.find(context.EventKey.view());
    if (it == _listeners.end()) return;
    // The list as it is now: changes made by a listener take effect from the next event.
    const std::shared_ptr<const List> snapshot = it->second;
    const auto game = ClientQuestListener::GameKind::Current();
    // The loop must not touch `it` again, since a listener that adds or removes quests may
    // invalidate it. A listener removed during this event is kept alive by the snapshot and is
    // still asked.
    for (const auto& listener : *snapshot) {
        try {
            listener->DoAction(context, game);
        } catch (const std::exception& e) {
            Tessil::Logs::LogError(Tessil::LogMessage("Quest listener of " + listener->Quest()->Quest.str() + " [" +
                                                      std::to_string(listener->ProgressIndex()) +
                                                      "] failed: " + e.what()));
        } catch (...) {
            Tessil::Logs::LogError(Tessil::LogMessage("Quest listener of " + listener->Quest()->Quest.str() + " [" +
                                                      std::to_string(listener->ProgressIndex()) + "] failed."));
        }
    }
}

std::vector<ClientQuestListenerCollection::ListenerPtr> ClientQuestListenerCollection::ListenersOf(
    std::string_view eventKey) const {
    const auto it = _listeners.find(eventKey);
    return it == _listeners.end() ? std::vector<ListenerPtr>() : *it->second;
}

}  // namespace Varnik::Storage
