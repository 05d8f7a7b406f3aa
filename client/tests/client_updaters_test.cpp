// The client globals and the updaters of every incoming message, on a game
// client whose transport is the test: what each reply and push does to the
// one data cache, and that no message leaves the cache or the client unusable.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/ProtocolUpdaters.h"
#include "client/VarnikClientGlobal.h"
#include "client/tests/ClientTestSupport.h"
#include "framework/core/base/Clock.h"
#include "framework/core/data/DataStorage.h"
#include "framework/reactive/DezTree.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/PlayerConfig.h"

using namespace Tessil;
using namespace Tessil::Networking;
using namespace Tessil::Networking::Testing;
using namespace Varnik::Protocol;
using namespace VarnikClientTest;
using Varnik::Client::ClientGameDataCache;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Model::GameData;
namespace Model = Varnik::Model;

namespace {

// The manual clock begins at this instant, 08:00 UTC, and the server times the tests compare are
// written as offsets from it. Start plus three hours is therefore 11:00 whatever the machine's own
// clock says.
const DateTime Start(2024, 5, 1, 8, 0, 0, 0, DateTimeKind::Utc);

// Each test calls InitializeClient itself, so SetUp ends with the globals still unset and the
// set-up test can look at them in that state. After that a test sends through Sender(), feeds
// packets in with Reply or Push, and reads the outcome from Cache() or from the text the device
// has recorded.
class UpdaterRules : public ::testing::Test {
protected:
    void SetUp() override {
        InitializeFamilies();
        // The globals are static and outlive a fixture, so they are cleared on the way in as well
        // as in TearDown. InitializeClient refuses a second set-up, and a leftover from another
        // test would make it throw here.
        VarnikClientGlobal::ResetForTests();
        // With this clock installed, time moves when a test calls Advance, which is what lets
        // ServerNow be compared for exact equality.
        Clock::SetForTests(clock);
        auto player = std::make_shared<Model::PlayerConfig>();
        player->MaxCardCeckCount = 2;
        Model::PlayerConfig::Default(player);
        client = std::make_shared<FakeTransport>();
        client->SetName(String("GameClient"));
        // The transport reports its connection before a test wires it, so requests can be sent
        // straight after InitializeClient with no connect step in each test.
        client->ReportConnected();
    }
    // Undoes the process-wide state a test may have left: the three globals, the default
    // PlayerConfig, the clock and the records filed with Define. Without the last step a
    // definition such as "L1" would still be found by a later test.
    void TearDown() override {
        VarnikClientGlobal::ResetForTests();
        Model::PlayerConfig::Default(nullptr);
        Clock::ResetForTests();
        DataStorage::ResetForTests();
    }
    // Dereferences the global, so it may be called only after InitializeClient; before that
    // DataCache() is null. This is why the set-up test asks VarnikClientGlobal directly when it
    // expects null.
    ClientGameDataCache& Cache() { return *VarnikClientGlobal::DataCache(); }
    ProtocolSender& Sender() { return *VarnikClientGlobal::Sender(); }
    // Plays the server's answer by handing the body to the client under its type key. The channel
    // has to be the one the waiting request went out on: the tests use 1 for the logins and 3 for
    // the heartbeat.
    template <class T>
    void Reply(const std::shared_ptr<T>& body, int32_t channel) {
        client->NotifyPacket(KeyOf<T>(), Value(body), NetworkDeliveryMethods::ReliableOrdered, channel);
    }
    // Delivers a body that answers no request, unordered and on channel 0. It takes result types
    // as well as notifies, which lets a test reach a result's updater without first sending the
    // matching request.
    template <class T>
    void Push(const std::shared_ptr<T>& body) {
        client->NotifyPacket(KeyOf<T>(), Value(body), NetworkDeliveryMethods::ReliableUnordered, 0);
    }
    // Files one definition under its key.
    static void Define(const char* key, const std::shared_ptr<Object>& record) {
        auto collection = std::make_shared<DataCollection>();
        auto row = std::make_shared<DataObject>(String(key));
        row->Add(record);
        collection->AddDataObject(row);
        DataStorage::AddCollection(collection, DataConflictMode::Override);
    }
    // Builds a fresh, filled reply on each call, so a test may alter one member before delivering
    // it and leave other replies untouched. The values are distinct, which lets a check on the
    // cache tell which member it came from.
    std::shared_ptr<GameLoginResult> LoginResult() {
        auto r = std::make_shared<GameLoginResult>();
        r->Data = std::make_shared<GameData>();
        r->Data->Id = 42;
        r->Data->CharacterLevel = 1;
        r->PubId = String("pub-42");
        r->ServerTime = Start + TimeSpan::FromHours(3);
        auto notice = std::make_shared<Model::BattleNotifyItem>();
        r->BattleNotifyItems = {notice};
        auto level = std::make_shared<Model::PlayerLevelItem>();
        level->Level = String("L1");
        r->MainLevels = {level};
        r->Notice = String("hello");
        r->GameResVersion = String("v7");
        r->PerfectProtects = std::make_shared<Model::PerfectProtectInfo>();
        return r;
    }
    // Logs in through a real request on channel 1.
    std::shared_ptr<GameLoginResult> LogIn() {
        auto result = LoginResult();
        // The request has to be waiting before the reply arrives on its channel. The returned
        // result shares its Data record with the cache, so tests change or read the player's data
        // through it.
        Sender().SendGameLogin(std::make_shared<GameLogin>());
        Reply(result, 1);
        return result;
    }

    // Declared first and so destroyed last, after the clock and the transport. Tests search the
    // text it records to learn what the client logged.
    ScopedDevice device;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(Start);
    std::shared_ptr<FakeTransport> client;
};

// The incoming messages of the table, by type key.
std::vector<std::string> IncomingKeys() {
    std::vector<std::string> keys;
// The message table expands this macro once for each row, and the role test keeps the push_back
// for the incoming rows and drops it for the others. The list therefore follows the table without
// being kept by hand.
#define VARNIK_TEST_KEY(C, Role, Reply, Channel) VARNIK_PROTOCOL_IF_INCOMING(Role, keys.push_back(KeyOf<C>().str());)
    VARNIK_PROTOCOL_MESSAGES(VARNIK_TEST_KEY)
#undef VARNIK_TEST_KEY
    return keys;
}

}  // namespace

// ---- set-up ----

TEST_F(UpdaterRules, InitializeClientWiresTheThreeOnceAndRefusesASecondSetUp) {
    EXPECT_EQ(VarnikClientGlobal::GameClient(), nullptr);
    EXPECT_EQ(VarnikClientGlobal::Sender(), nullptr);
    EXPECT_EQ(VarnikClientGlobal::DataCache(), nullptr);
    // Written as a try block because the parameter name has to be read from the exception. FAIL()
    // returns from the test when nothing is thrown.
    try {
        VarnikClientGlobal::InitializeClient(nullptr);
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "client");
    }
    // The refused null must leave no half-made set-up behind, or the proper call that follows
    // would be taken for a second one.
    EXPECT_EQ(VarnikClientGlobal::GameClient(), nullptr);

    VarnikClientGlobal::InitializeClient(client);
    EXPECT_EQ(VarnikClientGlobal::GameClient(), client);
    EXPECT_EQ(Sender().Request(), client.get());
    EXPECT_EQ(Cache().Data(), nullptr);
    EXPECT_EQ(Cache().Sender(), VarnikClientGlobal::Sender().get());
    const auto keys = IncomingKeys();
    // The number is fixed on purpose: adding or removing an incoming message in the table means
    // changing it here too. The set beside it has the same size only if no two messages share a
    // key.
    EXPECT_EQ(keys.size(), 94u);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 94u);
    for (const auto& key : keys) {
        // An incoming message without an updater would show up here by its key. Comparing the name
        // as well catches an updater registered for the wrong message.
        auto updater = client->GetUpdater(String(key));
        ASSERT_NE(updater, nullptr) << key;
        EXPECT_EQ(updater->GetName().str(), key);
    }

    // These are kept so that the end of the test can show both refused calls left the very same
    // sender and cache in place, not equal new ones.
    const auto sender = VarnikClientGlobal::Sender();
    const auto cache = VarnikClientGlobal::DataCache();
    try {
        // The same client already carries the updater names, so this call stops at a name clash,
        // reported for GameLoginResult. A new transport has no such names, so the call after it is
        // refused for the existing set-up and with another exception type.
        VarnikClientGlobal::InitializeClient(client);
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Updater name is already registered : Protocol.ktype|GameLoginResult");
    }
    EXPECT_THROW(VarnikClientGlobal::InitializeClient(std::make_shared<FakeTransport>()), InvalidOperationException);
    EXPECT_EQ(VarnikClientGlobal::GameClient(), client);
    EXPECT_EQ(VarnikClientGlobal::Sender(), sender);
    EXPECT_EQ(VarnikClientGlobal::DataCache(), cache);
}

// ---- login, clock and connection ----

TEST_F(UpdaterRules, TheLoginReplyFillsTheCacheBeforeTheCallerSeesIt) {
    VarnikClientGlobal::InitializeClient(client);
    auto result = LoginResult();
    const auto protects = result->PerfectProtects;
    bool seen = false;
    // The checks stand inside the handler because it runs during Reply, at the moment the caller
    // learns of the result. Made after Reply, they would pass even if the cache were filled too
    // late. The flag is set first, so a handler that never ran fails the test as well.
    Sender().SendGameLogin(std::make_shared<GameLogin>())->OnResult([&](const std::shared_ptr<GameLoginResult>&) {
        seen = true;
        EXPECT_EQ(Cache().Data(), result->Data);
        EXPECT_EQ(Cache().PlayerPubId(), "pub-42");
        ASSERT_NE(Cache().ServerTime(), nullptr);
        EXPECT_EQ(Cache().ServerTime()->ServerNow(), Start + TimeSpan::FromHours(3));
        EXPECT_EQ(Cache().BattleNotifyItemList(), result->BattleNotifyItems);
        EXPECT_EQ(Cache().GetMainLevel(String("L1")), result->MainLevels[0]);
        EXPECT_EQ(Cache().NoticeMessage(), "hello");
        EXPECT_EQ(Cache().GameResVersion(), "v7");
    });
    Reply(result, 1);
    EXPECT_TRUE(seen);
    // The reply must still hold the same PerfectProtects record after the updater has run, so a
    // caller can go on reading it from the result.
    EXPECT_EQ(result->PerfectProtects, protects);

    // A re-login keeps id, levels, notice and version and replaces the clock.
    const auto firstClock = Cache().ServerTime();
    // Only the data, its level and a server time are set on this reply. The id, level, notice and
    // version still found below must therefore have survived from the first login. The new clock
    // reads 08:00 plus five hours, 13:00.
    auto again = std::make_shared<ReLoginResult>();
    again->Data = std::make_shared<GameData>();
    again->Data->CharacterLevel = 1;
    again->ServerTime = Start + TimeSpan::FromHours(5);
    Sender().SendReLogin(std::make_shared<ReLogin>());
    Reply(again, 1);
    EXPECT_EQ(Cache().Data(), again->Data);
    EXPECT_NE(Cache().ServerTime(), firstClock);
    EXPECT_EQ(Cache().ServerTime()->ServerNow(), Start + TimeSpan::FromHours(5));
    EXPECT_EQ(Cache().PlayerPubId(), "pub-42");
    EXPECT_NE(Cache().GetMainLevel(String("L1")), nullptr);
    EXPECT_EQ(Cache().NoticeMessage(), "hello");
    EXPECT_EQ(Cache().GameResVersion(), "v7");
}

TEST_F(UpdaterRules, ALoginReplyWithoutDataFailsTheRequestAndChangesNothing) {
    VarnikClientGlobal::InitializeClient(client);
    auto first = LogIn();
    // Everything but Data is filled, and the id differs from the first one. An updater that stored
    // members before checking Data would leave "other" in the cache, which the id check below
    // would catch.
    auto empty = LoginResult();
    empty->Data = nullptr;
    empty->PubId = String("other");
    std::string failure;
    Sender().SendGameLogin(std::make_shared<GameLogin>())->OnError([&](const std::shared_ptr<ErrorResult>& e) {
        failure = e->StatusCode.str();
    });
    Reply(empty, 1);
    EXPECT_EQ(failure, "ClientError");
    EXPECT_EQ(Cache().Data(), first->Data);
    EXPECT_EQ(Cache().PlayerPubId(), "pub-42");
    // A failed reply must still free its channel; otherwise the re-login below, which uses channel
    // 1 too, could not go out.
    EXPECT_FALSE(client->IsChannelBusy(1));

    auto relogin = std::make_shared<ReLoginResult>();
    // Cleared so that the second check cannot pass on the text left by the first failure.
    failure.clear();
    Sender().SendReLogin(std::make_shared<ReLogin>())->OnError([&](const std::shared_ptr<ErrorResult>& e) {
        failure = e->StatusCode.str();
    });
    Reply(relogin, 1);
    EXPECT_EQ(failure, "ClientError");
    EXPECT_EQ(Cache().Data(), first->Data);
}

TEST_F(UpdaterRules, HeartbeatsAndTimePushesResynchroniseTheClock) {
    VarnikClientGlobal::InitializeClient(client);
    // Before any clock: the clock stays absent, the version is stored.
    auto beat = std::make_shared<HeartBeatResult>();
    beat->ServerTime = Start;
    beat->GameResVersion = String("v1");
    Sender().SendHeartBeat(std::make_shared<HeartBeat>());
    Reply(beat, 3);
    EXPECT_EQ(Cache().ServerTime(), nullptr);
    EXPECT_EQ(Cache().GameResVersion(), "v1");
    auto time = std::make_shared<ServerTimeUpdateNotify>();
    time->Time = Start;
    Push(time);
    EXPECT_EQ(Cache().ServerTime(), nullptr);
    EXPECT_TRUE(device->HasTextContaining("server time push before the game login"));

    LogIn();
    auto tree = std::make_shared<Tessil::Dez::VirtualDom::DezTree>();
    Cache().SetDez(tree);
    // A value is set before the listener is added, so this write is not counted and refreshed
    // starts from zero.
    tree->SetData(ClientGameDataCache::Dez_ServerTimePath(), 1);
    int refreshed = 0;
    tree->AddDataListener<Value>(ClientGameDataCache::Dez_ServerTimePath(),
                                 Delegate<void(Value)>([&](Value) { ++refreshed; }));

    // Earlier than the clock's reading: taken as it is.
    clock->Advance(TimeSpan::FromMinutes(1));
    // After the login the clock read 11:00, and a minute later 11:01. The heartbeat says 10:00 and
    // the clock steps back to it, without being held at the later time.
    beat->ServerTime = Start + TimeSpan::FromHours(2);
    // A null version is stored over the "v7" of the login; it does not mean "keep the old one".
    beat->GameResVersion = String();
    Sender().SendHeartBeat(std::make_shared<HeartBeat>());
    Reply(beat, 3);
    EXPECT_EQ(Cache().ServerTime()->ServerNow(), Start + TimeSpan::FromHours(2));
    EXPECT_TRUE(Cache().GameResVersion().IsNull());
    EXPECT_EQ(refreshed, 0);

    // The push moves the clock to 12:00 and also tells the listener, once. The heartbeat above
    // changed the clock without doing so, and that difference is part of what the test fixes.
    time->Time = Start + TimeSpan::FromHours(4);
    Push(time);
    EXPECT_EQ(Cache().ServerTime()->ServerNow(), Start + TimeSpan::FromHours(4));
    EXPECT_EQ(refreshed, 1);
}

TEST_F(UpdaterRules, AKickSwitchesReconnectionOff) {
    VarnikClientGlobal::InitializeClient(client);
    auto kick = std::make_shared<KickedNotify>();
    kick->Reason = Model::KickedReasons::LoginInAnotherPlace;
    // Shows that reconnection works before the kick, so the false result afterwards can be put
    // down to the push.
    ASSERT_TRUE(client->TryReconnect());
    Push(kick);
    EXPECT_FALSE(client->TryReconnect());
    EXPECT_TRUE(device->HasTextContaining("Kicked by server : LoginInAnotherPlace"));
}

// ---- player-data pushes ----

TEST_F(UpdaterRules, PushesCallTheCacheWithTheirFields) {
    // The level items pushed below carry a key but no type. The type is held in this definition,
    // which is filed before the first push arrives.
    auto main = std::make_shared<Model::LevelBasicInfo>();
    main->LevelType = Model::LevelTypes::Main;
    Define("L1", main);
    VarnikClientGlobal::InitializeClient(client);
    auto login = LogIn();
    // A reference into the record the cache holds, so reading data.Gold reads the cache's current
    // amount. It stays right as long as no later login replaces that record.
    auto& data = *login->Data;
    data.Gold = 10;

    // The new amount, whatever the increment says; the event sees the cache changed.
    int32_t heard = -1;
    // The handler notes the amount at the moment the event is raised: 70 means the cache was
    // changed first, 10 would mean the event came first, and -1 that it never came. The increment
    // of 1 is a decoy, since adding it to the old amount would give 11.
    Sender().CurrencyUpdateNotifyNotify.Subscribe(
        ProtocolEvent<CurrencyUpdateNotify>::Handler([&](const std::shared_ptr<CurrencyUpdateNotify>&) { heard = data.Gold; }));
    auto currency = std::make_shared<CurrencyUpdateNotify>();
    currency->CurrencyType = Model::CurrencyTypes::Gold;
    currency->Value = 70;
    currency->Increment = 1;
    Push(currency);
    EXPECT_EQ(data.Gold, 70);
    EXPECT_EQ(heard, 70);

    // The level-state push by its state.
    auto level = [&](Model::LevelPlayState state, const char* key) {
        auto n = std::make_shared<LevelStateNotify>();
        n->Item = std::make_shared<Model::PlayerLevelItem>();
        n->Item->Level = String(key);
        n->Item->State = state;
        n->Item->Star = 2;
        n->Item->HighScore = 900;
        Push(n);
    };
    // "L.New" has no definition filed and its state is New, and no playable level may appear for
    // it. "L1" below is cleared, and takes the star and score from the pushed item.
    level(Model::LevelPlayState::New, "L.New");
    EXPECT_EQ(Cache().GetPlayableLevel(String("L.New")), nullptr);
    level(Model::LevelPlayState::Cleared, "L1");
    EXPECT_EQ(Cache().GetMainLevel(String("L1"))->Star, 2);
    EXPECT_EQ(Cache().GetMainLevel(String("L1"))->HighScore, 900);

    // The level-up push, sites, custom data and the daily clearing.
    auto up = std::make_shared<CharacterLevelUpNotify>();
    up->CharacterLevel = 3;
    Push(up);
    EXPECT_EQ(data.CharacterLevel, 3);
    auto site = std::make_shared<SiteStatusNotify>();
    site->SiteId = String("S.1");
    site->IsOpened = true;
    Push(site);
    EXPECT_TRUE(Cache().GetIsSiteOpened(String("S.1")));
    auto custom = std::make_shared<CustomDataNotify>();
    custom->Key = String("k");
    custom->Value = String("v");
    Push(custom);
    EXPECT_EQ(Cache().GetCustomData(String("k")), "v");
    auto clear = std::make_shared<DailyTaskClearNotify>();
    // One slot is put in first, since finding an empty list empty after the push would prove
    // nothing.
    data.DailyTaskSlots.push_back(std::make_shared<Model::DailyTaskSlotItem>());
    Push(clear);
    EXPECT_TRUE(data.DailyTaskSlots.empty());
}

TEST_F(UpdaterRules, TheEmptyUpdatersChangeNothing) {
    VarnikClientGlobal::InitializeClient(client);
    auto login = LogIn();
    // A copy is needed because login->Data is the live record in the cache: comparing it with
    // itself would succeed whatever an updater did to it.
    const auto before = ObjectType::Clone(login->Data);
    const auto version = Cache().GameResVersion();
    // A generic lambda, so one line serves message types that share no common signature. Each body
    // goes out with its members at their defaults.
    auto deliver = [&](const auto& body) { Push(body); };
#define VARNIK_EMPTY(C) deliver(std::make_shared<C>());
    VARNIK_EMPTY(SetPlayerNameResult) VARNIK_EMPTY(StartLevelResult) VARNIK_EMPTY(ClaimStoryRewardResult)
    VARNIK_EMPTY(OpenChestResult) VARNIK_EMPTY(OpenSiteChestResult) VARNIK_EMPTY(GetReplayResult)
    VARNIK_EMPTY(PetLevelUpResult) VARNIK_EMPTY(PetStrengthenResult) VARNIK_EMPTY(UseMagicItemResult)
    VARNIK_EMPTY(VitalityRecoverResult) VARNIK_EMPTY(GoldCatReceiveResult) VARNIK_EMPTY(RingCatReceiveResult)
    VARNIK_EMPTY(StartCookingResult) VARNIK_EMPTY(ProtectCookingSlotResult) VARNIK_EMPTY(GetCookingRewardResult)
    VARNIK_EMPTY(ClearLostHotpotResult) VARNIK_EMPTY(ClaimDailyTaskRewardResult) VARNIK_EMPTY(RefreshAchievementResult)
    VARNIK_EMPTY(ReadMailResult) VARNIK_EMPTY(ClaimMailRewardResult) VARNIK_EMPTY(ShopBuyCardResult)
    VARNIK_EMPTY(ShopBuyStrengthenResult) VARNIK_EMPTY(ShopClearStrengthenCDResult) VARNIK_EMPTY(ShopOpenChestResult)
    VARNIK_EMPTY(DailyResetTimeResult) VARNIK_EMPTY(SetCustomDataResult) VARNIK_EMPTY(SetClientGlobalTriggerResult)
    VARNIK_EMPTY(GetPlayerPublicInfoResult) VARNIK_EMPTY(RefreshBattleResult) VARNIK_EMPTY(RefreshRevengeResult)
    VARNIK_EMPTY(StartBattleResult) VARNIK_EMPTY(CancelBattleResult) VARNIK_EMPTY(ProlongBattleTimeResult)
    VARNIK_EMPTY(GetBattleBriefResult) VARNIK_EMPTY(SetupDefenseTowerResult) VARNIK_EMPTY(DebugAddHotpotResult)
    VARNIK_EMPTY(DebugAddBattleNotifyResult) VARNIK_EMPTY(DebugSetCurrencyResult) VARNIK_EMPTY(DebugClientErrorResult)
    VARNIK_EMPTY(ClaimQuestRewardResult) VARNIK_EMPTY(ServerHeadUpMessageNotify) VARNIK_EMPTY(CharacterRankUpNotify)
    VARNIK_EMPTY(PreloginBattleStateNotify)
#undef VARNIK_EMPTY
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(before), Value(login->Data)));
    // The copy compares content only. The lines from here on check what it cannot show: that the
    // record itself was not exchanged, and that the version and the clock kept their values.
    EXPECT_EQ(Cache().Data(), login->Data);
    EXPECT_EQ(Cache().GameResVersion(), version);
    EXPECT_EQ(Cache().ServerTime()->ServerNow(), Start + TimeSpan::FromHours(3));
}

TEST_F(UpdaterRules, PushesWithoutTheirRecordAndRuleFailuresLeaveEverythingUsable) {
    VarnikClientGlobal::InitializeClient(client);
    auto login = LogIn();
    const auto before = ObjectType::Clone(login->Data);
    // These four bodies lack the record their updater works on. Each must be dropped with its own
    // log line and leave the player's data equal to the copy taken above.
    Push(std::make_shared<LevelStateNotify>());
    Push(std::make_shared<StickItemNotify>());
    Push(std::make_shared<MagicItemStateNotify>());
    Push(std::make_shared<PetItemNotify>());
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(before), Value(login->Data)));
    for (const char* what : {"level-state push without its level", "stick push without its stick",
                             "magic-item push without its item", "pet push without its pet"})
        EXPECT_TRUE(device->HasTextContaining(what)) << what;

    // A pet of the deck moved onto an empty position: the rule refuses, the client logs it.
    auto info = std::make_shared<Model::PetInfo>();
    info->Enabled = true;
    Define("Pet.A", info);
    auto pet = std::make_shared<Model::PlayerPetItem>();
    pet->Pet = String("Pet.A");
    login->Data->Pets = {pet};
    login->Data->EquipPetAttackSlots = 2;
    login->Data->CardDecks = {};
    // SetData is called after the deck list has been emptied, and only then is deck 0 addressed.
    // Its cards are Pet.A at position 0 and a null text at position 1, so the push for index 1
    // asks for a move onto an empty place.
    Cache().SetData(login->Data);
    Cache().Data()->CardDecks[0]->Cards = {String("Pet.A"), String()};
    auto equip = std::make_shared<PetEquipNotify>();
    equip->Key = String("Pet.A");
    equip->CardDeck = Model::CardDeckTypes::AttackA;
    equip->Index = 1;
    Push(equip);
    EXPECT_TRUE(device->HasTextContaining("PetPositionInvalid"));
    // The cache and the connection still work.
    auto currency = std::make_shared<CurrencyUpdateNotify>();
    currency->CurrencyType = Model::CurrencyTypes::Gold;
    currency->Value = 5;
    Push(currency);
    EXPECT_EQ(Cache().Data()->Gold, 5);
    // The currency push has shown that pushes still arrive; this shows that a request can still go
    // out and be answered after the refusal.
    bool answered = false;
    Sender().SendHeartBeat(std::make_shared<HeartBeat>())->OnResult([&](const std::shared_ptr<HeartBeatResult>&) { answered = true; });
    Reply(std::make_shared<HeartBeatResult>(), 3);
    EXPECT_TRUE(answered);
}
