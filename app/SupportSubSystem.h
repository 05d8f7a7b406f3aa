#pragma once
// The client services that several screens share and that need the game
// server or the player data cache: the badge counts of the three main pages,
// the card-deck service, other players' public info with the player window,
// the cost tests, and the in-battle quest progress that the client quest
// listeners count, sent in batches on channel 5.
//
// Main thread only: the fixed-step work, the data cache's events, the board's
// controller events and the reply callbacks (a failed request may report on a
// socket thread; it is posted to the main-thread queue first).
//
// A deck change waits until it has rested for more than a second, the game
// client is connected and channel 4 is idle, so that a change is never sent
// into a busy channel and lost while the screens show the new deck.
//
// When the data cache replaces the whole record (game login, re-login), the
// listeners of quest objects the new record does not hold are dropped before
// its quests are added, so events never count for a record that is gone.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/AppNamespace.h"
#include "app/ClientQuestListener.h"
#include "app/EconomyService.h"
#include "client/QuestProgressBatcher.h"
#include "framework/core/base/DateTime.h"
#include "framework/ludra/LudraDezApplication.h"
#include "model/player/PlayerBriefInfo.h"
#include "model/registry/ModelEnums.h"
#include "protocol/QuestMessages.h"
#include "registry/ICardDeckService.h"
#include "registry/IInfoCacheService.h"

namespace Varnik::Client {
class ClientGameDataCache;
}

namespace Varnik::App {

class SupportSubSystem final : public Tessil::LudraDez::DezModule,
                               public EconomyService,
                               public ICardDeckService,
                               public IInfoCacheService,
                               public Tessil::Dez::Mapping::IDezHandler<Protocol::ModifyQuestProgressItem> {
    TESSIL_CLASS(SupportSubSystem, Tessil::LudraDez::DezModule)

    static constexpr int32_t CardDeckChannel = 4;
    static constexpr int32_t PlayerInfoChannel = 1;

    SupportSubSystem();
    ~SupportSubSystem() override;

    void OnStart() override;
    void OnDestroy() override;

    // ---- card decks
    Model::CardDeckTypes FocusingCardDeck() override;
    void FocusingCardDeck(Model::CardDeckTypes cardDeck) override;
    void UpdateFocusingCardDeck() override;
    bool RequestChangeCardDeck(Model::CardDeckTypes cardDeck) override;

    // ---- other players
    std::shared_ptr<Model::PlayerPublicInfo> GetPlayerInfo(int64_t playerId) override;
    void ShowPlayerInfo(int64_t playerId) override;
    // Stores an entry under its id; none and ids of 0 or below are ignored.
    void AddPlayerInfo(const std::shared_ptr<Model::PlayerPublicInfo>& info);

    // ---- quest progress: appended, then a batch is tried at once
    void Handle(const std::shared_ptr<Protocol::ModifyQuestProgressItem>& value) override;

    // Each fixed step: the deck change, then the quest batch.
    void Update();

    // The rest a deck change needs before it is sent (strictly more).
    const Tessil::TimeSpan CardDeckSendTime = Tessil::TimeSpan::FromSeconds(1);

    Storage::ClientQuestListenerCollection& QuestListeners() noexcept { return _questListeners; }
    const Client::QuestProgressBatcher& QuestBatch() const noexcept { return _questBatch; }
    const std::optional<Model::CardDeckTypes>& TargetCardDeck() const noexcept { return _targetCardDeckAttack; }

    // The badge counts (0 without a record).
    static int32_t CountCardPageTodo();
    static int32_t CountMainPageTodo();
    static int32_t CountLevelPageTodo();

private:
    void DeckStep();
    void SubscribeCache(const std::shared_ptr<Client::ClientGameDataCache>& cache);
    void UnsubscribeCache();
    void OnQuestAdded(const std::shared_ptr<QuestModel::PlayerQuest>& quest, bool isInit);
    void OnQuestRemoved(const std::shared_ptr<QuestModel::PlayerQuest>& quest);
    void OnDataSet();
    void DropListenersOfReplacedRecord();
    void OnPlayerInfo(const std::shared_ptr<Model::PlayerPublicInfo>& info);

    std::unordered_map<int64_t, std::shared_ptr<Model::PlayerPublicInfo>> _playerInfoCache;
    Storage::ClientQuestListenerCollection _questListeners;
    // The pending items, one request at a time on channel 5.
    Client::QuestProgressBatcher _questBatch;
    Tessil::DateTime _lastRequestTimeAttack;
    std::optional<Model::CardDeckTypes> _targetCardDeckAttack;
    // Set until the first quest of a newly set record is announced.
    bool _recordReplaced = true;
    // The cache subscribed to and the callbacks to take back from it.
    std::weak_ptr<Client::ClientGameDataCache> _cache;
    std::vector<std::function<void(Client::ClientGameDataCache&)>> _unsubscribe;
    // Reply callbacks hold it weakly.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Varnik::App
