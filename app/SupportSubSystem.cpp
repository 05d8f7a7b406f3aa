/*
 * Connects the player data cache, the board's events and the game server to services that screens
 * look up. OnStart publishes this one object under its service interfaces and hooks it to the
 * fixed step, the cache and the controller events. From then on cache events recount badges and
 * keep the quest listeners in line with the record, while controller events feed those listeners.
 * Outgoing work is held back: a deck change and the quest items wait in members until Update finds
 * a connection for them. Callbacks that may outlive the module test _alive before they touch it.
 */
#include "app/SupportSubSystem.h"

#include <exception>
#include <string>
#include <utility>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/net/NetworkClient.h"
#include "game/board/MatchContext.h"
#include "gui/viewmodels/HomeVos.h"
#include "protocol/PetMessages.h"
#include "protocol/TVReplayMessages.h"
#include "registry/Rexes.h"

namespace Varnik::App {

using Client::ClientGameDataCache;
using Client::Rexes;
using Client::VarnikClientGlobal;
using Model::CardDeckTypes;
using QuestModel::PlayerQuest;
using Tessil::Delegate;
using Tessil::String;

namespace {

// The sender while the game client is connected: a batch tried while the
// connection is down would only fail at once, on every fixed step.
Protocol::Updaters::ProtocolSender* ConnectedSender() {
    const auto& sender = VarnikClientGlobal::Sender();
    if (!sender) return nullptr;
    // A request object of another type gives null from the cast and is treated like a closed
    // connection.
    auto* client = dynamic_cast<Tessil::Networking::NetworkClient*>(sender->Request());
    return client && client->IsConnected() ? sender.get() : nullptr;
}

// Returns a shared pointer by value, so a caller's loop keeps its record alive even if the cache
// takes a new one meanwhile. Null stands for both no cache and no record.
std::shared_ptr<Model::GameData> Record() {
    const auto& cache = VarnikClientGlobal::DataCache();
    return cache ? cache->Data() : nullptr;
}

// Call only from inside a catch block: the bare throw picks up the exception being handled, and
// without one it ends the program. The outer catch swallows a failure of the logging itself, which
// would otherwise break noexcept.
void LogFailure(const std::string& what) noexcept {
    try {
        try {
            throw;
        } catch (const std::exception& e) {
            Tessil::Logs::LogError(Tessil::LogMessage(what + ": " + e.what()));
        } catch (...) {
            Tessil::Logs::LogError(Tessil::LogMessage(what + "."));
        }
    } catch (...) {
    }
}

}  // namespace

// The batcher gets the lookup function and not a sender pointer, so no sender has to exist when
// the module is made.
SupportSubSystem::SupportSubSystem() : _questBatch(&ConnectedSender) {}

SupportSubSystem::~SupportSubSystem() {
    // Expires first, so a cache callback or a late reply that still arrives finds the module gone.
    // The unsubscribe after it does nothing if OnDestroy already emptied the list.
    _alive.reset();
    UnsubscribeCache();
}

void SupportSubSystem::OnStart() {
    DezModule::OnStart();
    // shared_from_this needs an owning shared pointer, which does not exist yet in the
    // constructor; hence the services are provided in this hook. The casts below all share that
    // one ownership.
    auto self = std::static_pointer_cast<SupportSubSystem>(shared_from_this());
    ProvideHandler<Protocol::ModifyQuestProgressItem>(self);
    Provide<IEconomyService>(std::static_pointer_cast<IEconomyService>(self));
    Provide<ICardDeckService>(std::static_pointer_cast<ICardDeckService>(self));
    Provide<IInfoCacheService>(std::static_pointer_cast<IInfoCacheService>(self));

    Listeners += Tessil::LudraDez::LudraDezApplication::UpdateAction().AddActionListener([this] { Update(); });

    // The badge values are computed by the static count functions, with an empty delegate in the
    // setter's place. The cache callbacks call Update() on them when something they count may have
    // changed.
    Listeners += Rexes::CardPageTodoCount().SetComputed(Delegate<int32_t()>(&CountCardPageTodo), Delegate<void(int32_t)>());
    Listeners += Rexes::MainPageTodoCount().SetComputed(Delegate<int32_t()>(&CountMainPageTodo), Delegate<void(int32_t)>());
    Listeners +=
        Rexes::LevelPageTodoCount().SetComputed(Delegate<int32_t()>(&CountLevelPageTodo), Delegate<void(int32_t)>());

    // The only place that subscribes, so the cache has to exist by the time this hook runs.
    if (const auto& cache = VarnikClientGlobal::DataCache()) SubscribeCache(cache);

    // The one route of the board's events to the quest listeners: the game
    // scene's environment raises them here (as scripts and other modules do)
    // and hands the listeners nothing itself. A watched game counts for nothing.
    Listeners += Rexes::DoControllerAction().AddActionListener([this](std::shared_ptr<Tessil::FunctionContext> context) {
        if (context && Game::CurrentMatch::CountsForQuests()) _questListeners.DoAction(*context);
    });
    Listeners += Rexes::DoControllerEvent().AddActionListener([this](String key) {
        if (!Game::CurrentMatch::CountsForQuests()) return;
        // This event carries only a key. Wrapped in a context, it reaches the listeners by the
        // same DoAction as the full action above.
        Tessil::FunctionContext context(std::move(key));
        _questListeners.DoAction(context);
    });
}

void SupportSubSystem::OnDestroy() {
    UnsubscribeCache();
    DezModule::OnDestroy();
}

// ---------------------------------------------------------------- data cache events

void SupportSubSystem::SubscribeCache(const std::shared_ptr<ClientGameDataCache>& cache) {
    // Takes back an earlier subscription first, so no callback is registered twice and one change
    // is not counted double.
    UnsubscribeCache();
    _cache = cache;
    const std::weak_ptr<int> alive = _alive;
    // Each callback does nothing once the module is gone; the destroy hook
    // takes them back from a cache that is still there.
    auto listen = [&](auto event, auto callback) {
        using Handle = std::remove_reference_t<decltype((*cache).*event)>;
        // The same delegate goes to AddListener and into the undo entry, because removal has to
        // name the one that was added. Its type is derived from the event member, which lets one
        // helper serve events with different arguments.
        typename Handle::Callback d([alive, callback](auto&&... args) {
            if (!alive.expired()) callback(args...);
        });
        ((*cache).*event).AddListener(d);
        // The cache comes in as a parameter and is not captured, so the undo list does not keep it
        // alive.
        _unsubscribe.push_back([event, d](ClientGameDataCache& c) { (c.*event).RemoveListener(d); });
    };
    using C = Model::GameDataCache;
    auto cardPage = [](const auto&) { Rexes::CardPageTodoCount().Update(); };
    auto mainPage = [](const auto&) { Rexes::MainPageTodoCount().Update(); };
    listen(&C::PetLevelUpUpdated, cardPage);
    listen(&C::PetUpdated, cardPage);
    listen(&C::HotpotSlotUpdated, mainPage);
    listen(&C::CookingSlotUpdated, mainPage);
    listen(&C::ChestUpdated, mainPage);
    listen(&C::DailyTaskUpdated, mainPage);
    listen(&C::DailyTaskCleared, mainPage);
    // Changes of currencies other than Ring leave the main page badge as it is.
    listen(&C::CurrencyUpdated, [](const std::shared_ptr<Protocol::CurrencyUpdateNotify>& n) {
        if (n && n->CurrencyType == Model::CurrencyTypes::Ring) Rexes::MainPageTodoCount().Update();
    });
    // This only raises the invite; nothing in this module lowers it again.
    listen(&C::OpenGameSystemUpdated, [](const std::shared_ptr<Protocol::OpenGameSystemNotify>& n) {
        if (n && n->GameSystem == Model::GameSystemEnum::ChallengeMode) Rexes::ChallengeInvite().Value(true);
    });
    // A notice that a site closed is ignored, so the value keeps the last site that opened.
    listen(&C::SiteStatusUpdated, [](const std::shared_ptr<Protocol::SiteStatusNotify>& n) {
        if (n && n->IsOpened) Rexes::LastUnlockedSite().Value(n->SiteId);
    });
    listen(&C::LevelAdded, [](const std::shared_ptr<Protocol::LevelAddNotify>& n) {
        if (n) Rexes::LastUnlockedLevel().Value(n->Key);
    });
    listen(&C::QuestAdded,
           [this](const std::shared_ptr<PlayerQuest>& quest, bool isInit) { OnQuestAdded(quest, isInit); });
    listen(&C::QuestRemoved, [this](const std::shared_ptr<PlayerQuest>& quest) { OnQuestRemoved(quest); });
    listen(&C::QuestCompleted, [](const std::shared_ptr<PlayerQuest>& quest) {
        if (quest) Rexes::QuestCompleted().Invoke(quest->Quest);
        Rexes::LevelPageTodoCount().Update();
    });
    listen(&C::QuestProgress, [](const std::shared_ptr<PlayerQuest>& quest) {
        if (quest) Rexes::QuestProgress().Invoke(quest->Quest);
    });
    listen(&C::DataSet, [this](const std::shared_ptr<Model::GameData>&) { OnDataSet(); });
}

void SupportSubSystem::UnsubscribeCache() {
    // The list is moved out before the callbacks run, so a second call finds it empty and removes
    // nothing twice. If the cache is already gone, its listeners went with it and the entries are
    // simply dropped.
    auto undo = std::move(_unsubscribe);
    _unsubscribe.clear();
    if (auto cache = _cache.lock())
        for (auto& u : undo) u(*cache);
    _cache.reset();
}

void SupportSubSystem::DropListenersOfReplacedRecord() {
    _recordReplaced = false;
    const auto data = Record();
    // Compares against the cache's current record, so the new record must be in place before its
    // quests are announced. Without a record the list is empty and no quest is retained.
    _questListeners.RetainQuests(data ? data->Quests : std::vector<std::shared_ptr<PlayerQuest>>());
}

// Handles both quests announced while a record is being set (isInit) and quests gained later. For
// a new record with three quests, the first drops the old listeners and clears the flag, and the
// other two are only added. The QuestAdded signal is raised just for later quests, so a login does
// not present old quests as new.
void SupportSubSystem::OnQuestAdded(const std::shared_ptr<PlayerQuest>& quest, bool isInit) {
    if (!quest) return;
    if (isInit) {
        // The first quest of a newly set record: the listeners of the objects
        // it replaced go before any of its own are added.
        if (_recordReplaced) DropListenersOfReplacedRecord();
        // The same record set again announces the same objects again.
        if (!_questListeners.HasQuest(quest)) _questListeners.AddQuest(quest);
    } else {
        _questListeners.AddQuest(quest);
        Rexes::QuestAdded().Invoke(quest->Quest);
    }
    Rexes::LevelPageTodoCount().Update();
}

void SupportSubSystem::OnQuestRemoved(const std::shared_ptr<PlayerQuest>& quest) {
    if (!quest) return;
    // The listeners go before the signal is raised, so whatever reacts to it no longer finds this
    // quest counting.
    _questListeners.RemoveQuest(quest);
    Rexes::QuestRemoved().Invoke(quest->Quest);
    Rexes::LevelPageTodoCount().Update();
}

void SupportSubSystem::OnDataSet() {
    // A record without quests announced none: its predecessor's listeners go here.
    if (_recordReplaced) DropListenersOfReplacedRecord();
    // Armed again for the next record. If this record had quests, the first of them already
    // cleared the flag and this line is all that happens; if it had none, the flag was still set
    // and the drop ran just above.
    _recordReplaced = true;
}

// ---------------------------------------------------------------- badges

int32_t SupportSubSystem::CountCardPageTodo() {
    const auto data = Record();
    if (!data) return 0;
    int32_t n = 0;
    for (const auto& pet : data->Pets)
        if (pet && pet->CanLevelup()) ++n;
    return n;
}

// Adds up separate sources, each chest giving at most one. Two cookable and one finished hotpot,
// three daily rewards and a ready timer chest make 7.
int32_t SupportSubSystem::CountMainPageTodo() {
    const auto& cache = VarnikClientGlobal::DataCache();
    if (!cache || !cache->Data()) return 0;
    int32_t n = cache->GetCookableHotpotCount() + cache->GetFinishedHotpotCount() + cache->CountDailyTaskReward();
    if (cache->CanGetTimerChestReward(Tessil::Clock::UtcNow())) ++n;
    if (cache->CanGetChallengeChestReward()) ++n;
    return n;
}

int32_t SupportSubSystem::CountLevelPageTodo() {
    const auto data = Record();
    if (!data) return 0;
    int32_t n = 0;
    // Counts completed quests still in the record, which is why adding, completing and removing a
    // quest each refresh this badge.
    for (const auto& quest : data->Quests)
        if (quest && quest->GetIsCompleted()) ++n;
    return n;
}

// ---------------------------------------------------------------- card decks

CardDeckTypes SupportSubSystem::FocusingCardDeck() {
    const auto data = Record();
    // Without a record AttackA is reported, and the setter below then stores nothing.
    return data ? data->SelectedAttackCardDeck : CardDeckTypes::AttackA;
}

void SupportSubSystem::FocusingCardDeck(CardDeckTypes cardDeck) {
    if (const auto data = Record()) data->SelectedAttackCardDeck = cardDeck;
}

void SupportSubSystem::UpdateFocusingCardDeck() {
    // The focused deck is the record's selected deck itself.
    FocusingCardDeck(FocusingCardDeck());
}

// Shows the new deck at once and leaves the sending to DeckStep. Each accepted change restarts the
// rest and replaces the target: requests at 0.0 s and 0.6 s lead to one message, for the second
// deck, after 1.6 s. False means the deck was already focused and nothing was scheduled.
bool SupportSubSystem::RequestChangeCardDeck(CardDeckTypes cardDeck) {
    if (cardDeck == FocusingCardDeck()) return false;
    FocusingCardDeck(cardDeck);
    _lastRequestTimeAttack = Tessil::Clock::UtcNow();
    _targetCardDeckAttack = cardDeck;
    return true;
}

void SupportSubSystem::DeckStep() {
    if (!_targetCardDeckAttack) return;
    const auto& client = VarnikClientGlobal::GameClient();
    if (!client || !client->IsConnected()) return;
    // Strictly more than the rest time: at exactly one second the change still waits for a later
    // step.
    if (!(Tessil::Clock::UtcNow() - _lastRequestTimeAttack > CardDeckSendTime)) return;
    // A second request on a busy channel fails at once and would be lost.
    if (client->IsChannelBusy(CardDeckChannel)) return;
    const auto& sender = VarnikClientGlobal::Sender();
    if (!sender) return;
    const CardDeckTypes deck = *_targetCardDeckAttack;
    Tessil::Logs::LogDebug(Tessil::LogMessage("Change Attack Card Deck : " +
                                              Tessil::ClassOf<CardDeckTypes>().EnumName(static_cast<int64_t>(deck))));
    auto request = std::make_shared<Protocol::ChangeCardDeck>();
    request->CardDeck = deck;
    try {
        sender->SendChangeCardDeck(request, Tessil::Networking::NetworkDeliveryMethods::Default, CardDeckChannel);
        // Cleared only once the send has returned. After a throw the target stays set and its rest
        // is already over, so the next step tries again.
        _targetCardDeckAttack.reset();
    } catch (...) {
        // Nothing went out: the change waits for the next step.
        LogFailure("Card deck change not sent");
    }
}

// ---------------------------------------------------------------- quest progress

void SupportSubSystem::Handle(const std::shared_ptr<Protocol::ModifyQuestProgressItem>& value) {
    if (!value) return;
    _questBatch.Handle(value);
}

void SupportSubSystem::Update() {
    DeckStep();
    // Tried on each step as well as on arrival, so items that found no connected sender can go out
    // later.
    _questBatch.Update();
}

// ---------------------------------------------------------------- other players

std::shared_ptr<Model::PlayerPublicInfo> SupportSubSystem::GetPlayerInfo(int64_t playerId) {
    const auto it = _playerInfoCache.find(playerId);
    return it == _playerInfoCache.end() ? nullptr : it->second;
}

void SupportSubSystem::AddPlayerInfo(const std::shared_ptr<Model::PlayerPublicInfo>& info) {
    if (!info || info->PlayerId <= 0) return;
    // A newer entry for the same player replaces the older one.
    _playerInfoCache[info->PlayerId] = info;
}

void SupportSubSystem::OnPlayerInfo(const std::shared_ptr<Model::PlayerPublicInfo>& info) {
    if (!info) return;
    auto window = std::make_shared<ClientModel::PlayerInfoVo>();
    window->Info = info;
    Mapper()->Handle<ClientModel::PlayerInfoVo>(window);
}

// Looks in three places in order: the player's own record, the stored entries, then the server.
// Only the last is asynchronous, so the window may open during this call or after the reply. An id
// of 0 is ignored.
void SupportSubSystem::ShowPlayerInfo(int64_t playerId) {
    if (playerId == 0) return;
    const auto& cache = VarnikClientGlobal::DataCache();
    const auto data = cache ? cache->Data() : nullptr;
    if (data && playerId == data->Id) {
        // Built afresh on each call and not stored, so the player's own window follows the current
        // record.
        auto own = std::make_shared<Model::PlayerPublicInfo>();
        own->PlayerId = data->Id;
        own->PlayerName = data->PlayerName;
        // The public id comes from the cache, not the record. The pointer is valid here because
        // data can only be non-null when cache is.
        own->PlayerPubId = cache->PlayerPubId();
        own->CharacterLevel = data->CharacterLevel;
        own->BattleRank = data->BattleRank;
        own->AverageDefendTowerCount = data->AverageDefendTowerCount;
        own->Brief = data->Stats;
        OnPlayerInfo(own);
        return;
    }
    // Once a player is stored, opening the window again uses that entry and sends no request.
    if (auto cached = GetPlayerInfo(playerId)) {
        OnPlayerInfo(cached);
        return;
    }
    const auto& sender = VarnikClientGlobal::Sender();
    if (!sender) return;
    auto request = std::make_shared<Protocol::GetPlayerPublicInfo>();
    request->PlayerId = playerId;
    const std::weak_ptr<int> alive = _alive;
    try {
        sender->SendGetPlayerPublicInfo(request, Tessil::Networking::NetworkDeliveryMethods::Default, PlayerInfoChannel)
            ->OnResult([alive, this](const std::shared_ptr<Protocol::GetPlayerPublicInfoResult>& result) {
                // Tested before the members are used, since the bare this may point to a destroyed
                // module by then. A reply without info passes through the next two calls without
                // effect, as both ignore null.
                if (alive.expired() || !result) return;
                AddPlayerInfo(result->Info);
                OnPlayerInfo(result->Info);
            })
            .OnError([alive, this](const std::shared_ptr<Tessil::ErrorResult>& error) {
                // May come on a socket thread: the dialog opens on the main thread.
                Tessil::QueuedAction::Do([alive, this, error] {
                    // Tested inside the queued action and not when it is posted, because the
                    // module can go in between. Until then this is only carried along, not used.
                    if (!alive.expired() && error) Mapper()->Handle<Tessil::ErrorResult>(error);
                });
            });
    } catch (...) {
        // Reached when the sending itself throws. That is only logged, whereas a failed reply
        // opens the error dialog.
        LogFailure("Player info not asked");
    }
}

}  // namespace Varnik::App
