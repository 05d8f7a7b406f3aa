// The server clock, and the client's data cache: TV replays, the protection
// cat, the play time left, and other players' public info from a real
// loopback server.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "client/ClientGameDataCache.h"
#include "client/ServerDateTime.h"
#include "client/tests/ClientTestSupport.h"
#include "framework/core/base/Clock.h"
#include "framework/net/TcpNetworkClient.h"
#include "framework/net/testing/LoopbackServer.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/TazenGameConfig.h"

using namespace Tessil;
using namespace Tessil::Networking;
using namespace Tessil::Networking::Client;
using namespace Tessil::Networking::Testing;
using namespace Varnik::Protocol;
using namespace VarnikClientTest;
using Varnik::Client::ClientGameDataCache;
using Varnik::Client::ServerDateTime;
using Varnik::Model::BattleNotifyItem;
using Varnik::Model::GameData;
using Varnik::Model::PlayerPublicInfo;

namespace {

// The device time at which each manual clock starts. The expected times below are worked out from
// it.
const DateTime Start(2024, 5, 1, 8, 0, 0, 0, DateTimeKind::Utc);

// Replaces the process-wide clock and the default configurations for one test. Time then moves
// only through Advance, so the tests can compare exact times without tolerances.
class OnManualClock : public ::testing::Test {
protected:
    void SetUp() override {
        InitializeFamilies();
        Clock::SetForTests(clock);
        config = std::make_shared<Varnik::Model::TazenGameConfig>();
        // Small enough that a third replay already forces a trim. Tests change this same object
        // later, and the cache follows because the default is shared and not copied.
        config->TVItemMax = 2;
        config->TVRefreshTimeSpan = 60;
        Varnik::Model::TazenGameConfig::Default(config);
        auto player = std::make_shared<Varnik::Model::PlayerConfig>();
        player->MaxCardCeckCount = 2;
        Varnik::Model::PlayerConfig::Default(player);
    }
    // The defaults and the clock are global, so leaving them set would leak this test's limits and
    // frozen time into the next one.
    void TearDown() override {
        Varnik::Model::TazenGameConfig::Default(nullptr);
        Varnik::Model::PlayerConfig::Default(nullptr);
        Clock::ResetForTests();
    }
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(Start);
    std::shared_ptr<Varnik::Model::TazenGameConfig> config;
};

// The level serves as a label by which the tests recognise a replay.
std::shared_ptr<BattleNotifyItem> Replay(const char* level) {
    auto r = std::make_shared<BattleNotifyItem>();
    r->Level = String(level);
    return r;
}

// Keeps order and duplicates, so one comparison checks the contents, the order and the trimming
// together.
std::vector<std::string> Levels(const std::vector<std::shared_ptr<BattleNotifyItem>>& list) {
    std::vector<std::string> levels;
    for (const auto& r : list) levels.push_back(r->Level.str());
    return levels;
}

}  // namespace

// ---- the server clock ----

TEST_F(OnManualClock, TheServerClockFollowsTheDeviceUnclamped) {
    const DateTime server(2024, 5, 1, 9, 30, 0, 0, DateTimeKind::Utc);
    // Given the server time alone, the object takes the device's current time as its local start,
    // here 8:00 against 9:30 on the server.
    ServerDateTime time(server);
    EXPECT_EQ(time.ServerBegin(), server);
    EXPECT_EQ(time.LocalBegin(), Start);
    clock->Advance(TimeSpan::FromSeconds(5));
    EXPECT_EQ(time.ServerNow(), server + TimeSpan::FromSeconds(5));

    // 30 s earlier than the estimate moves it back at once.
    time.UpdateServerNow(time.ServerNow() - TimeSpan::FromSeconds(30));
    // The estimate was 9:30:05, so 30 s less gives 9:29:35, which is 25 s before the first server
    // time.
    EXPECT_EQ(time.ServerNow(), server - TimeSpan::FromSeconds(25));

    const DateTime finish = time.ServerNow() - TimeSpan::FromMinutes(1);
    // A finish time already past gives a negative rest and not zero, so callers must expect values
    // below zero.
    EXPECT_EQ(time.GetRestTimeSpan(finish), TimeSpan::FromMinutes(-1));
    EXPECT_EQ(time.GetRestTimeSpan(finish, 0), time.GetRestTimeSpan(finish));
    // The second argument is added to the rest, as a TimeSpan or as whole seconds: -1 min + 3 min
    // = 2 min, and below -60 s + 90 s = 30 s.
    EXPECT_EQ(time.GetRestTimeSpan(finish, TimeSpan::FromMinutes(3)), TimeSpan::FromMinutes(2));
    EXPECT_EQ(time.GetRestTimeSpan(finish, 90), TimeSpan::FromSeconds(30));
    EXPECT_EQ(time.GetServerFuture(0), time.ServerNow());
    EXPECT_EQ(time.GetServerFuture(-10), time.ServerNow() - TimeSpan::FromSeconds(10));

    // The conversion there and back must be exact to the tick, hence the case one tick after the
    // start and the one years away.
    for (const DateTime local : {Start, Start + TimeSpan(1), DateTime(2030, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)})
        EXPECT_EQ(time.GetLocalTime(time.GetServerTime(local)).Ticks(), local.Ticks());

    // The device set an hour ahead: the estimate jumps with it until the next synchronisation.
    const DateTime before = time.ServerNow();
    // The estimate is the last server time plus what the device clock has moved since, so 9:29:35
    // becomes 10:29:35 although no server said so.
    clock->Advance(TimeSpan::FromHours(1));
    EXPECT_EQ(time.ServerNow(), before + TimeSpan::FromHours(1));
    time.UpdateServerNow(before);
    EXPECT_EQ(time.ServerNow(), before);

    // With both times given, the device clock is not used: it reads 9:00:05 by now, while the
    // local start stays at the given 10:00.
    const ServerDateTime given(server, Start + TimeSpan::FromHours(2));
    EXPECT_EQ(given.ServerBegin(), server);
    EXPECT_EQ(given.LocalBegin(), Start + TimeSpan::FromHours(2));
}

// ---- TV replays, cats and play time ----

TEST_F(OnManualClock, TVReplaysKeepTheNewestAndMoveTheirRefreshTime) {
    ClientGameDataCache cache;
    EXPECT_EQ(cache.NextTVReplayRefreshTime.Ticks(), 0);

    // Before the first login: appended and trimmed, the refresh time kept.
    cache.SetTVReplays({Replay("a"), Replay("b"), Replay("c")});
    EXPECT_EQ(Levels(cache.TVReplays), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(cache.NextTVReplayRefreshTime.Ticks(), 0);

    // From here the refresh time can be computed. The server runs an hour ahead of the device, so
    // a result based on device time would be an hour off.
    cache.ServerTime(std::make_shared<ServerDateTime>(Start + TimeSpan::FromHours(1)));
    config->TVItemMax = 5;
    auto same = cache.TVReplays[0];
    // Adds an object the list already holds: replays are not checked for duplicates, so it appears
    // twice.
    cache.AddTVReplays(same);
    EXPECT_EQ(Levels(cache.TVReplays), (std::vector<std::string>{"b", "c", "b"}));
    // Server time 9:00:00 plus the configured 60 s gives 9:01:00.
    EXPECT_EQ(cache.NextTVReplayRefreshTime, Start + TimeSpan::FromHours(1) + TimeSpan::FromSeconds(60));

    clock->Advance(TimeSpan::FromSeconds(10));
    // Null changes neither the list nor the time. The clock moved 10 s first, so a wrongly
    // refreshed time would show as 9:01:10.
    cache.AddTVReplays(nullptr);
    cache.SetTVReplays(nullptr);
    EXPECT_EQ(cache.TVReplays.size(), 3u);
    EXPECT_EQ(cache.NextTVReplayRefreshTime, Start + TimeSpan::FromHours(1) + TimeSpan::FromSeconds(60));
    cache.SetTVReplays(std::vector<std::shared_ptr<BattleNotifyItem>>{});  // present, empty: the time moves
    EXPECT_EQ(cache.NextTVReplayRefreshTime, Start + TimeSpan::FromHours(1) + TimeSpan::FromSeconds(70));

    config->TVItemMax = -1;  // counts as 0
    // With a limit of 0 the trim removes the new replay as well as the old ones.
    cache.AddTVReplays(Replay("d"));
    EXPECT_TRUE(cache.TVReplays.empty());
}

TEST_F(OnManualClock, TheProtectionCatAndThePlayTimeReadTheServerClock) {
    ClientGameDataCache cache;
    EXPECT_FALSE(cache.IsProtectionCatAvailable());  // no clock, no record
    EXPECT_EQ(cache.PlayingRestTime(), TimeSpan());

    // A full day ahead of the device, so a check that read the device clock by mistake would still
    // find the cat resting below.
    const DateTime server = Start + TimeSpan::FromDays(1);
    auto data = std::make_shared<GameData>();
    data->CharacterLevel = 1;
    cache.SetData(data);
    EXPECT_FALSE(cache.IsProtectionCatAvailable());  // no clock yet
    cache.ServerTime(std::make_shared<ServerDateTime>(server));
    // The cache keeps the record it was given, so changes made through data are seen without
    // another SetData.
    data->ProtectionCat->CoolDownFinishTime = server + TimeSpan::FromSeconds(1);
    EXPECT_FALSE(cache.IsProtectionCatAvailable());
    clock->Advance(TimeSpan::FromSeconds(1));
    EXPECT_TRUE(cache.IsProtectionCatAvailable());  // at exactly the end of the rest
    // A record without a cat counts as not available, even though the clock is known.
    data->ProtectionCat = nullptr;
    EXPECT_FALSE(cache.IsProtectionCatAvailable());

    data->PlayingEndTime = cache.ServerTime()->ServerNow() + TimeSpan::FromSeconds(40);
    EXPECT_EQ(cache.PlayingRestTime(), TimeSpan::FromSeconds(40));
    clock->Advance(TimeSpan::FromSeconds(40));
    EXPECT_EQ(cache.PlayingRestTime(), TimeSpan());
    // Now 40 s past the end, and the result stays at zero instead of -40 s, unlike
    // GetRestTimeSpan, which goes negative.
    clock->Advance(TimeSpan::FromSeconds(40));
    EXPECT_EQ(cache.PlayingRestTime(), TimeSpan());
}

// ---- other players' public info, through a real server ----

namespace {

// Answers with the player's info, or with none when told to.
class PublicInfoCommand final : public NetworkCommandOf<GetPlayerPublicInfo, GetPlayerPublicInfoResult> {
public:
    String FullName() const override { return String("Varnik.Player.GetPlayerPublicInfo"); }
    bool IsPublicCommand() const override { return true; }
    // Set by the test's thread and read by the server's, hence atomic, as is the call count.
    std::atomic<bool> WithoutInfo{false};
    std::atomic<int32_t> Calls{0};

protected:
    std::shared_ptr<GetPlayerPublicInfoResult> Execute(NetworkSession*, const INetworkInfo&,
                                                       const std::shared_ptr<GetPlayerPublicInfo>& request) override {
        ++Calls;
        auto reply = std::make_shared<GetPlayerPublicInfoResult>();
        if (!WithoutInfo.load()) {
            reply->Info = std::make_shared<PlayerPublicInfo>();
            reply->Info->PlayerId = request->PlayerId;
            // The id in the name shows which request a recorded answer belongs to.
            reply->Info->PlayerName = String("fresh " + std::to_string(request->PlayerId));
        }
        return reply;
    }
};

// Runs the cache against a real TCP connection, from the cache through the sender and the client
// to the command and back, and records what the callbacks hear in order.
class PublicInfoLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        InitializeFamilies();
        command = std::make_shared<PublicInfoCommand>();
        server.AddCommand(command);
        server.Start();
        client = std::make_unique<TcpNetworkClient>(PacketFormats::Bson, true, true, true);
        client->SetName(String("GameClient"));
        sender = std::make_unique<ProtocolSender>();
        sender->SetRequester(client.get());
        cache.Sender(sender.get());
        client->Connect("127.0.0.1", server.Port());
        // Waits for both ends, since the client may see itself connected before the server has
        // counted the session.
        ASSERT_TRUE(device->WaitUntil([&] { return client->IsConnected() && server.SessionCount() > 0; }));
    }
    void TearDown() override {
        // The sender was given a plain pointer to the client, so it is released first.
        sender.reset();
        client.reset();
        server.Stop();
    }
    // Asks for the player, recording what the callbacks hear as "name" or "failed:code".
    void Ask(int64_t id) {
        // The first callback may run twice for one call, with the cached entry and then with the
        // reply, so one Ask can add two entries.
        cache.GetPlayerPublicInfo(
            id, [this](const std::shared_ptr<PlayerPublicInfo>& info) { Heard(info->PlayerName.str()); },
            [this](const std::shared_ptr<ErrorResult>& error) { Heard("failed:" + error->StatusCode.str()); });
    }
    void Heard(std::string what) {
        std::lock_guard<std::mutex> g(lock);
        heard.push_back(std::move(what));
    }
    // Returns a copy, so a test compares a fixed list while callbacks may still add to the
    // original.
    std::vector<std::string> Heard() {
        std::lock_guard<std::mutex> g(lock);
        return heard;
    }
    // Channel 1 carries the public info request, so once it is idle the reply has been handled.
    // Gives false if the wait runs out, which is why callers assert on it.
    bool WaitIdle() { return device->WaitUntil([&] { return !client->IsChannelBusy(1); }); }

    // Declared first and so destroyed last, after the client and the server.
    ScopedDevice device;
    std::shared_ptr<PublicInfoCommand> command;
    LoopbackServer server{PacketFormats::Bson, true};
    std::unique_ptr<TcpNetworkClient> client;
    std::unique_ptr<ProtocolSender> sender;
    ClientGameDataCache cache;
    std::mutex lock;
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(PublicInfoLoopback, ACachedPlayerIsAnsweredAtOnceAndAgainWithTheReply) {
    // Not cached: nothing until the reply.
    server.HoldReplies(true);
    Ask(7);
    // The reply is held, so the empty list proves that nothing was cached, and not merely that the
    // reply was slow.
    EXPECT_TRUE(Heard().empty());
    // Holding ends before the release; the other way round, a reply made between the two calls
    // would stay held with nothing left to release it.
    server.HoldReplies(false);
    server.ReleaseReplies();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"fresh 7"}));

    // Cached: at once, before the call returns, and then the reply.
    server.HoldReplies(true);
    Ask(7);
    // The second entry can come only from the cache, because the server's reply is still held.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"fresh 7", "fresh 7"}));
    server.HoldReplies(false);
    server.ReleaseReplies();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"fresh 7", "fresh 7", "fresh 7"}));

    // A reply without info fails with the server's error and keeps the entry.
    command->WithoutInfo.store(true);
    Ask(7);
    ASSERT_TRUE(WaitIdle());
    // The command throws nothing here; it returns a result whose Info is null, and that alone
    // reaches the failure callback, after the cached answer.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"fresh 7", "fresh 7", "fresh 7", "fresh 7", "failed:ServerInternalError"}));
    command->WithoutInfo.store(false);
    server.HoldReplies(true);
    Ask(7);
    EXPECT_EQ(Heard().back(), "fresh 7");  // the old entry answered at once

    // A second request while channel 1 is held fails at once.
    Ask(8);
    EXPECT_EQ(Heard().back(), "failed:ChannelNotIdle");
    server.HoldReplies(false);
    server.ReleaseReplies();
    ASSERT_TRUE(WaitIdle());
    // Four requests for player 7 reached the command. The one for player 8 was refused on the
    // client and never sent.
    EXPECT_EQ(command->Calls.load(), 4);
}
