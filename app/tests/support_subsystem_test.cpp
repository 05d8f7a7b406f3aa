// The support module under the real host against the loopback game server:
// the deck change's rest, connection and channel 4; the quest batches on
// channel 5; the player window and its cache; the badges and relayed cache
// events; and the quest listeners across quest events and re-logins.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/testing/LoggedInWorld.h"
#include "app/testing/SupportServer.h"
#include "app/testing/SupportWorld.h"
#include "gui/viewmodels/HomeVos.h"
#include "registry/AppPrefs.h"
#include "registry/Rexes.h"
#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "framework/core/data/DataStorage.h"
#include "game/board/GamePlays.h"
#include "model/tests/ModelTestSupport.h"
#include "quests/ClientConditions.h"
#include "quests/ModelClientFormatter.h"

using namespace Varnik::App::Testing;
using Tessil::String;
using Varnik::Client::Rexes;
using Tessil::TimeSpan;
using Varnik::Model::CardDeckTypes;
using Varnik::QuestModel::PlayerQuest;

namespace {

using Strings = std::vector<std::string>;

inline constexpr const char* TessilNamespace = "Test";

// Counts one for every new step (a key-only event); the failing one throws.
class StepCounter final : public Varnik::QuestModel::ClientQuestCondition {
    TESSIL_CLASS(StepCounter, Varnik::QuestModel::ClientQuestCondition)
    const std::vector<std::string>& EventKeys() const override {
        // The method returns a reference, so the list is a function-local static: it is built on
        // the first call and outlives every caller that holds on to it.
        static const std::vector<std::string> keys{std::string(Varnik::Functions::GuiTypes::LevelNewStep)};
        return keys;
    }
    // The exception comes before the count, so a failing counter never yields a number. Otherwise
    // a context without a value counts 1, while a null context or one that carries a value counts
    // 0.
    int32_t CheckCondition(Tessil::FunctionContext* context) override {
        if (Fails) throw std::runtime_error("step counter broken");
        return context && context->Value_.IsNone() ? 1 : 0;
    }
    // Read at each check, so a test may set it at any time before the event is raised.
    bool Fails = false;
};

// The support module's world, its one-button dialogs and player windows kept.
class SupportModule : public ::testing::Test, protected Varnik::App::Testing::SupportWorld {};

class Support : public SupportModule {
protected:
    // DataStorage and GamePlays keep static state across tests, so both are emptied before the
    // formatter is initialized and before a test stores its own quests.
    Support() {
        Tessil::DataStorage::ResetForTests();
        Varnik::Game::GamePlays::ResetForTests();
        Varnik::Model::ModelClientFormatter::Initialize();
    }
    // Emptied again on the way out, so that tests of other fixtures in the same process do not
    // find the quests stored here.
    ~Support() override {
        Tessil::DataStorage::ResetForTests();
        Varnik::Game::GamePlays::ResetForTests();
    }
    // Moves only the test clock. The module notices the new time when the host is stepped, which
    // is why the tests follow this with Step.
    void Advance(double seconds) { clock->Advance(TimeSpan::FromSeconds(seconds)); }

    // A quest whose two items both count food energy.
    static void DefineEnergyQuest(const char* key) {
        // One QuestInfo with two items, each holding its own condition object. A quest with this
        // key therefore accounts for two listeners, the number the ValueCount checks below build
        // on.
        auto info = std::make_shared<Varnik::QuestModel::QuestInfo>();
        for (int i = 0; i < 2; ++i) {
            auto item = std::make_shared<Varnik::QuestModel::QuestConditionItem>();
            item->ValueMax = 100;
            item->ClientConditions.push_back(std::make_shared<Varnik::Model::ClientCondition_AddFoodEnergy>());
            info->Items.push_back(item);
        }
        VarnikModelTest::Store({{key, {info}}});
    }
    // Makes a new object on every call, even for the same key; the tests of re-added quests and
    // re-logins depend on that. The two progress entries match the two items of DefineEnergyQuest
    // by index, and the completed flag goes to both.
    static std::shared_ptr<PlayerQuest> Quest(const char* key, bool completed = false) {
        auto q = std::make_shared<PlayerQuest>();
        q->Quest = String(key);
        for (int i = 0; i < 2; ++i) {
            auto p = std::make_shared<Varnik::QuestModel::PlayerQuestProgress>();
            p->Completed = completed;
            q->Progress.push_back(p);
        }
        return q;
    }
    static std::shared_ptr<Varnik::Model::GameData> RecordWith(std::vector<std::shared_ptr<PlayerQuest>> quests) {
        auto data = std::make_shared<Varnik::Model::GameData>();
        data->Id = PlayerId;
        data->Quests = std::move(quests);
        return data;
    }
    // The energy event as the board raises it, through the registry.
    static void AddEnergy(int32_t amount) {
        // The amount travels as the context's value. This is the difference from the key-only
        // event of the last test, whose listeners see a context without a value.
        Rexes::DoControllerAction().Invoke(std::make_shared<Tessil::FunctionContext>(
            String(std::string(Varnik::Functions::GuiTypes::AttackerAddFoodEnergy)), Tessil::Value(amount)));
    }
    // Counts items over all recorded batches and is satisfied by n or more. A test that needs
    // exactly n follows it with HappensSoon to see that no further item comes.
    bool ServerHasItems(std::size_t n) {
        return WaitFor([&] { return arrivals.Items().size() >= n; });
    }
    // Connects again without stepping the host: no module can send before the
    // test puts its own request on the channel. The socket's thread alone
    // makes the connection.
    void ReconnectWithoutSteps() {
        Client()->Connect("127.0.0.1", gameServer.Port());
        // Real time, because the test clock stands still unless a test advances it. The wait ends
        // after ten seconds, so a connection that never comes fails the test instead of hanging
        // it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!Client()->IsConnected() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(Client()->IsConnected());
    }
};

}  // namespace

TEST_F(Support, OffersItsServicesWhenItStarts) {
    Start();
    auto& mapper = *Tessil::Dez::Mapping::DezMapper::Global();
    // One object stands behind all three services. Each is compared as a pointer to that
    // interface, since the base parts of one object can lie at different addresses.
    EXPECT_EQ(mapper.Get<Varnik::App::IEconomyService>().get(), static_cast<Varnik::App::IEconomyService*>(support.get()));
    EXPECT_EQ(mapper.Get<Varnik::App::ICardDeckService>().get(), static_cast<Varnik::App::ICardDeckService*>(support.get()));
    EXPECT_EQ(mapper.Get<Varnik::App::IInfoCacheService>().get(),
              static_cast<Varnik::App::IInfoCacheService*>(support.get()));
    // Before the game login: no record, no deck but AttackA, every badge 0.
    EXPECT_EQ(support->FocusingCardDeck(), CardDeckTypes::AttackA);
    EXPECT_EQ(Rexes::MainPageTodoCount().Value(), 0);
    EXPECT_EQ(Rexes::LevelPageTodoCount().Value(), 0);
    EXPECT_EQ(Rexes::CardPageTodoCount().Value(), 0);
}

TEST_F(Support, OnlyTheLastOfQuickDeckChangesIsSentOnceItHasRested) {
    LoggedIn();
    EXPECT_FALSE(support->RequestChangeCardDeck(CardDeckTypes::AttackA)) << "the deck in focus";
    EXPECT_TRUE(support->RequestChangeCardDeck(CardDeckTypes::AttackB));
    Advance(0.4);
    Step();
    EXPECT_TRUE(support->RequestChangeCardDeck(CardDeckTypes::AttackC));
    Advance(0.4);
    Step();
    EXPECT_TRUE(support->RequestChangeCardDeck(CardDeckTypes::AttackD));
    EXPECT_EQ(support->FocusingCardDeck(), CardDeckTypes::AttackD) << "shown at once";
    // The cached record already shows the new deck while the request is still resting, so the
    // screen does not wait for the server.
    EXPECT_EQ(Cache()->Data()->SelectedAttackCardDeck, CardDeckTypes::AttackD);
    // The requests came at 0, 0.4 and 0.8 seconds, and each restarts the rest. At 1.8 the last one
    // has rested exactly 1.0 second and must still wait; a rest counted from the first request
    // would have ended long before.
    Advance(1.0);
    Step(3);
    EXPECT_TRUE(support->TargetCardDeck().has_value()) << "exactly one second is not more than one";
    Advance(0.001);
    Step();
    // The target is cleared by the very step that passes the limit, before the test has seen the
    // request arrive at the server.
    EXPECT_FALSE(support->TargetCardDeck().has_value());
    ASSERT_TRUE(WaitFor([&] { return !arrivals.Decks().empty(); }));
    // Watches for a while for a second request, which would mean that AttackB or AttackC had been
    // sent as well.
    EXPECT_FALSE(HappensSoon([&] { return arrivals.Decks().size() > 1; }));
    ASSERT_EQ(arrivals.Decks().size(), 1u);
    // The pair is the channel the request came in on and the deck it asked for.
    EXPECT_EQ(arrivals.Decks()[0], std::make_pair(4, CardDeckTypes::AttackD));
}

TEST_F(Support, ADeckChangeWaitsForTheConnectionAndAnIdleChannel) {
    LoggedIn();
    Disconnect();
    EXPECT_TRUE(support->RequestChangeCardDeck(CardDeckTypes::AttackC));
    // Far beyond the one second of rest, so the missing connection is the one thing that holds the
    // change back.
    Advance(30);
    Step(5);
    EXPECT_TRUE(support->TargetCardDeck().has_value());
    // A step of the host once connected would send the waiting change at
    // once, before the earlier one below.
    ReconnectWithoutSteps();
    // Channel 4 busy with an earlier change (its reply held by the server):
    // the new one waits instead of failing.
    arrivals.HoldNext(false);
    // Sent straight through the sender and not through the module, so the module's own target
    // stays AttackC while AttackB occupies the channel.
    auto earlier = std::make_shared<Varnik::Protocol::ChangeCardDeck>();
    earlier->CardDeck = CardDeckTypes::AttackB;
    Varnik::Client::VarnikClientGlobal::Sender()->SendChangeCardDeck(earlier);
    ASSERT_TRUE(WaitFor([&] { return arrivals.Holding(); }));
    EXPECT_TRUE(Client()->IsChannelBusy(Varnik::App::SupportSubSystem::CardDeckChannel));
    // Calls the module directly. It is connected and the change has long rested, so the busy
    // channel alone must keep the target in place.
    support->Update();
    EXPECT_TRUE(support->TargetCardDeck().has_value());
    arrivals.Release();
    // No Step is called here: the wait itself keeps the host running, so that the module finds
    // channel 4 free after the release and sends its own change second.
    ASSERT_TRUE(WaitFor([&] { return arrivals.Decks().size() == 2; }));
    EXPECT_EQ(arrivals.Decks()[0].second, CardDeckTypes::AttackB);
    EXPECT_EQ(arrivals.Decks()[1].second, CardDeckTypes::AttackC);
    EXPECT_FALSE(support->TargetCardDeck().has_value());
}

TEST_F(Support, ItemsArrivingDuringABatchGoInTheNextAfterItsReply) {
    LoggedIn();
    // The next request is held and then answered normally; the failure test below passes true to
    // have it refused instead.
    arrivals.HoldNext(false);
    support->Handle(Progress("Q", 0, 1));
    // From here until Release the first batch keeps channel 5 busy, so whatever is handed in next
    // has to queue.
    ASSERT_TRUE(WaitFor([&] { return arrivals.Holding(); }));
    support->Handle(Progress("Q", 1, 2));
    support->Handle(Progress("Q", 1, 2));
    // Gives the module several chances to send. Both items must still be pending afterwards, and
    // the two equal ones must not have become a single "Q[1]+4".
    Step(3);
    EXPECT_EQ(support->QuestBatch().Pending().size(), 2u) << "never merged, waiting for channel 5";
    arrivals.Release();
    ASSERT_TRUE(ServerHasItems(3));
    const auto batches = arrivals.Batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].Channel, 5);
    EXPECT_EQ(batches[0].Items, (Strings{"Q[0]+1"}));
    EXPECT_EQ(batches[1].Channel, 5);
    EXPECT_EQ(batches[1].Items, (Strings{"Q[1]+2", "Q[1]+2"}));
}

TEST_F(Support, AFailedBatchComesBackBehindTheNewerItems) {
    LoggedIn();
    arrivals.HoldNext(true);
    support->Handle(Progress("Q", 0, 1));
    // The first item went out at once on the idle channel, so this one is already too late for
    // that batch and waits.
    support->Handle(Progress("Q", 0, 2));
    ASSERT_TRUE(WaitFor([&] { return arrivals.Holding(); }));
    support->Handle(Progress("Q", 1, 3));
    // With the refusal, "Q[0]+1" joins the end of the queue, which then holds "Q[0]+2" and
    // "Q[1]+3". All three go out together in one new batch.
    arrivals.Release();
    ASSERT_TRUE(ServerHasItems(3));
    const auto batches = arrivals.Batches();
    ASSERT_EQ(batches.size(), 1u) << "the refused batch is not recorded";
    // The items handed in meanwhile first, then the returned one.
    EXPECT_EQ(batches[0].Items, (Strings{"Q[0]+2", "Q[1]+3", "Q[0]+1"}));
}

TEST_F(Support, NothingIsSentWhileDisconnectedAndTheItemsKeepTheirOrder) {
    LoggedIn();
    Disconnect();
    support->Handle(Progress("Q", 0, 1));
    support->Handle(Progress("Q", 1, 1));
    // Taken before the steps, so that only warnings logged during them can change the result.
    const int warningsBefore = LinesContaining(Platform::LogType::Warning, "");
    Step(20);
    EXPECT_EQ(LinesContaining(Platform::LogType::Warning, ""), warningsBefore) << "no failing send per step";
    ASSERT_EQ(support->QuestBatch().Pending().size(), 2u);
    EXPECT_EQ(support->QuestBatch().Pending()[0]->ItemIndex, 0);
    // No new item is handed in after this; the connection alone must set the waiting batch going.
    Reconnect();
    ASSERT_TRUE(ServerHasItems(2));
    EXPECT_EQ(arrivals.Items(), (Strings{"Q[0]+1", "Q[1]+1"}));
}

TEST_F(Support, ThePlayerWindowAsksTheServerOncePerPlayer) {
    LoggedIn();
    // The own id: built from the own record, nothing asked or cached.
    Cache()->Data()->PlayerName = String("me");
    Cache()->Data()->BattleRank = 7;
    support->ShowPlayerInfo(PlayerId);
    // Id 0 opens no window, so one window is expected after the two calls.
    support->ShowPlayerInfo(0);
    ASSERT_EQ(windows->Shown.size(), 1u);
    const auto own = windows->Shown[0]->Info;
    EXPECT_EQ(own->PlayerId, PlayerId);
    EXPECT_EQ(own->PlayerName.str(), "me");
    EXPECT_EQ(own->PlayerPubId.str(), "pub");
    EXPECT_EQ(own->BattleRank, 7);
    // Compares the pointers: the window's info refers to the record's own Stats object, not to a
    // copy.
    EXPECT_EQ(own->Brief, Cache()->Data()->Stats);
    EXPECT_EQ(support->GetPlayerInfo(PlayerId), nullptr);

    support->ShowPlayerInfo(4242);
    ASSERT_TRUE(WaitFor([&] { return windows->Shown.size() == 2; }));
    EXPECT_EQ(windows->Shown[1]->Info->PlayerName.str(), "player 4242");
    ASSERT_NE(support->GetPlayerInfo(4242), nullptr);
    support->ShowPlayerInfo(4242);
    EXPECT_EQ(windows->Shown.size(), 3u) << "from the cache, at once";
    // The same object as in the cache, not merely an equal one.
    EXPECT_EQ(windows->Shown[2]->Info, support->GetPlayerInfo(4242));
    // Two openings for player 4242 led to a single request, on channel 1, and the own id led to
    // none.
    EXPECT_EQ(arrivals.InfoRequests(), (std::vector<std::pair<int32_t, int64_t>>{{1, 4242}}));

    // A reply without info opens nothing and caches nothing.
    arrivals.AnswerInfo = false;
    support->ShowPlayerInfo(77);
    // Its reply read: the look below sees what it did, and the channel is free for the next request.
    ASSERT_TRUE(WaitFor([&] {
        return arrivals.InfoRequests().size() == 2 && !Client()->IsChannelBusy(Varnik::App::SupportSubSystem::PlayerInfoChannel);
    }));
    EXPECT_FALSE(HappensSoon([&] { return windows->Shown.size() > 3; }));
    EXPECT_EQ(support->GetPlayerInfo(77), nullptr);

    // A refused request ends in the application's error dialog.
    support->ShowPlayerInfo(13);
    ASSERT_TRUE(WaitFor([&] { return !dialogs->Shown.empty(); }));
    EXPECT_EQ(support->GetPlayerInfo(13), nullptr);
    EXPECT_EQ(windows->Shown.size(), 3u);

    // Entries without a usable id are never cached.
    auto bad = std::make_shared<Varnik::Model::PlayerPublicInfo>();
    // A negative id and a null entry must both be tolerated by AddPlayerInfo and leave nothing
    // behind.
    bad->PlayerId = -3;
    support->AddPlayerInfo(bad);
    support->AddPlayerInfo(nullptr);
    EXPECT_EQ(support->GetPlayerInfo(-3), nullptr);
}

TEST_F(Support, CacheEventsRefreshTheBadgesAndSetTheRelayedPaths) {
    LoggedIn();
    auto cache = Cache();
    int mainPage = 0;
    // Counts notifications on the badge's path and not the badge's value, so it shows exactly
    // which cache events cause a refresh.
    keep.push_back(Rexes::MainPageTodoCount().Tree()->AddDataListener<int32_t>(
        Rexes::MainPageTodoCount().Path(), Tessil::Delegate<void(int32_t)>([&](int32_t) { ++mainPage; })));
    auto currency = [](Varnik::Model::CurrencyTypes type) {
        auto n = std::make_shared<Varnik::Protocol::CurrencyUpdateNotify>();
        n->CurrencyType = type;
        return n;
    };
    cache->CurrencyUpdated.Invoke(currency(Varnik::Model::CurrencyTypes::Gold));
    EXPECT_EQ(mainPage, 0) << "gold leaves the home badge";
    cache->CurrencyUpdated.Invoke(currency(Varnik::Model::CurrencyTypes::Ring));
    EXPECT_EQ(mainPage, 1);
    cache->ChestUpdated.Invoke(std::make_shared<Varnik::Protocol::ChestStateNotify>());
    EXPECT_EQ(mainPage, 2);

    auto system = std::make_shared<Varnik::Protocol::OpenGameSystemNotify>();
    system->GameSystem = Varnik::Model::GameSystemEnum::GoldCat;
    cache->OpenGameSystemUpdated.Invoke(system);
    EXPECT_FALSE(Rexes::ChallengeInvite().Value());
    // The same notification object is reused with another system; of the two, only ChallengeMode
    // raises the invitation.
    system->GameSystem = Varnik::Model::GameSystemEnum::ChallengeMode;
    cache->OpenGameSystemUpdated.Invoke(system);
    EXPECT_TRUE(Rexes::ChallengeInvite().Value());

    auto site = std::make_shared<Varnik::Protocol::SiteStatusNotify>();
    // IsOpened keeps its default here, so the site counts as closed and its id must not be
    // recorded as the last unlocked one.
    site->SiteId = String("S-closed");
    cache->SiteStatusUpdated.Invoke(site);
    EXPECT_TRUE(Rexes::LastUnlockedSite().Value().IsNullOrEmpty());
    site->SiteId = String("S2");
    site->IsOpened = true;
    cache->SiteStatusUpdated.Invoke(site);
    EXPECT_EQ(Rexes::LastUnlockedSite().Value().str(), "S2");
    auto level = std::make_shared<Varnik::Protocol::LevelAddNotify>();
    level->Key = String("L9");
    cache->LevelAdded.Invoke(level);
    EXPECT_EQ(Rexes::LastUnlockedLevel().Value().str(), "L9");
}

TEST_F(Support, QuestEventsDriveTheListenersAndTheQuestActions) {
    // The definitions have to be stored before the record arrives, because the listeners are made
    // from the conditions of the quest's items.
    DefineEnergyQuest("QE");
    DefineEnergyQuest("QX");
    LoggedIn();
    Strings added, removed;
    keep.push_back(Rexes::QuestAdded().AddActionListener([&](String k) { added.push_back(k.str()); }));
    keep.push_back(Rexes::QuestRemoved().AddActionListener([&](String k) { removed.push_back(k.str()); }));

    // The initial load: listeners, the level badge, but no "Quest.QuestAdded".
    Cache()->SetData(RecordWith({Quest("QE"), Quest("QX", true)}));
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(Rexes::LevelPageTodoCount().Value(), 1);
    // Two quests with two conditions each make four. The completed quest gets its listeners too,
    // although it will send nothing.
    EXPECT_EQ(support->QuestListeners().ValueCount(), 4);

    // A quest the server adds later is announced.
    auto later = std::make_shared<Varnik::Protocol::QuestStatusNotify>();
    later->Quest = Quest("QE");
    Cache()->UpdateQuest(later);
    EXPECT_EQ(removed, Strings{"QE"}) << "the older object goes first";
    EXPECT_EQ(added, Strings{"QE"});
    // Replacing QE took away two listeners and added two. Had the older object kept its own, there
    // would be six.
    EXPECT_EQ(support->QuestListeners().ValueCount(), 4);

    // One event: one item per condition of the quests not completed.
    AddEnergy(2);
    ASSERT_TRUE(ServerHasItems(2));
    EXPECT_FALSE(HappensSoon([&] { return arrivals.Items().size() > 2; }));
    EXPECT_EQ(arrivals.Items(), (Strings{"QE[0]+2", "QE[1]+2"}));
}

TEST_F(Support, ARenewedRecordLeavesNoListenerOfThePreviousOne) {
    DefineEnergyQuest("QE");
    LoggedIn();
    auto& listeners = support->QuestListeners();
    Cache()->SetData(RecordWith({Quest("QE")}));
    // A re-login brings new objects of the same quests.
    Cache()->SetData(RecordWith({Quest("QE")}));
    // One quest with two conditions. Listeners left over from the first record would make it four,
    // and every event would then be counted twice at the server.
    EXPECT_EQ(listeners.ValueCount(), 2);
    // The same record taken in again announces the same objects again.
    Cache()->SetData(Cache()->Data());
    EXPECT_EQ(listeners.ValueCount(), 2);
    AddEnergy(1);
    ASSERT_TRUE(ServerHasItems(2));
    EXPECT_FALSE(HappensSoon([&] { return arrivals.Items().size() > 2; }));
    EXPECT_EQ(arrivals.Items(), (Strings{"QE[0]+1", "QE[1]+1"}));

    // A record without quests announces none: the data-set hook drops the old ones.
    Cache()->SetData(RecordWith({}));
    EXPECT_EQ(listeners.ValueCount(), 0);
    // The two items from before are still recorded, so anything beyond two would come from a
    // listener that outlived its quest.
    AddEnergy(1);
    EXPECT_FALSE(HappensSoon([&] { return arrivals.Items().size() > 2; }));
}

TEST_F(Support, KeyOnlyEventsReachTheListenersAndAFailingOneStaysAwayFromTheBoard) {
    // The failing condition is placed first, at item 0. The working one at item 1 can report only
    // if the exception does not stop the round of listeners.
    auto failing = std::make_shared<StepCounter>();
    failing->Fails = true;
    auto info = std::make_shared<Varnik::QuestModel::QuestInfo>();
    for (const auto& c : {std::static_pointer_cast<Varnik::QuestModel::ClientQuestCondition>(failing),
                          std::static_pointer_cast<Varnik::QuestModel::ClientQuestCondition>(std::make_shared<StepCounter>())}) {
        auto item = std::make_shared<Varnik::QuestModel::QuestConditionItem>();
        item->ValueMax = 5;
        item->ClientConditions.push_back(c);
        info->Items.push_back(item);
    }
    VarnikModelTest::Store({{"QS", {info}}});
    LoggedIn();
    Cache()->SetData(RecordWith({Quest("QS")}));
    // Raised by key alone, so the conditions get a context without a value and the working counter
    // returns 1. The exception of the failing one must not reach the caller, which in the game is
    // the board.
    EXPECT_NO_THROW(Rexes::DoControllerEvent().Invoke(String(std::string(Varnik::Functions::GuiTypes::LevelNewStep))));
    ASSERT_TRUE(ServerHasItems(1));
    EXPECT_FALSE(HappensSoon([&] { return arrivals.Items().size() > 1; }));
    // Item 0 threw and sends nothing; item 1 sends its single step.
    EXPECT_EQ(arrivals.Items(), Strings{"QS[1]+1"});
}
