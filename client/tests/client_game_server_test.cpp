// The client set up as the game network module sets it up, against a real
// game server on 127.0.0.1: BSON with LZ4 framing, replies and pushes through
// the main-thread queue, every wait bounded.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/ProtocolUpdaters.h"
#include "client/VarnikClientGlobal.h"
#include "client/tests/ClientTestSupport.h"
#include "client/testing/LoopbackGameServer.h"
#include "framework/core/base/Clock.h"
#include "framework/net/CredentialMask.h"
#include "framework/net/TcpNetworkClient.h"
#include "model/definitions/PlayerConfig.h"

using namespace Tessil;
using namespace Tessil::Networking;
using namespace Tessil::Networking::Client;
using namespace Tessil::Networking::Testing;
using namespace Varnik::Protocol;
using namespace VarnikClientTest;
using Varnik::Client::VarnikClientGlobal;
namespace Model = Varnik::Model;

namespace {

// Deliberately months away from the client's manual clock, so a server time that matches this
// value must have come from the server and not from local time.
const DateTime ServerStart(2024, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
// The server is built with this value and the login request carries it. The log checks then search
// for the same text.
const char* Token = "tok-5ecret-77";

// Client, server and clock are created anew for each test, while the client globals, the player
// configuration and the clock override are process-wide and must be restored in TearDown.
class GameServerEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        InitializeFamilies();
        // Clears whatever an earlier test left in the globals before the new client is installed.
        VarnikClientGlobal::ResetForTests();
        // From here on, the reconnect delay and the server clock move only when a test advances
        // this clock, so no test has to sleep for seconds.
        Clock::SetForTests(clock);
        auto player = std::make_shared<Model::PlayerConfig>();
        player->MaxCardCeckCount = 2;
        Model::PlayerConfig::Default(player);
        server.ServerTicks.store(ServerStart.Ticks());
        client = std::make_shared<LongTermTcpNetworkClient>(PacketFormats::Bson, true, true, true);
        client->SetName(String("GameClient"));
        // With an argument this call sets the flag; without one, as in the kick test, it reads it.
        client->TryReconnect(true);
        VarnikClientGlobal::InitializeClient(client);
    }
    void TearDown() override {
        // The globals were set up around this client, so they are reset before the fixture gives
        // up its own reference.
        VarnikClientGlobal::ResetForTests();
        client.reset();
        Model::PlayerConfig::Default(nullptr);
        Clock::ResetForTests();
    }
    // Dereferences without a check, so it may be used only after SetUp has initialised the
    // globals.
    ProtocolSender& Sender() { return *VarnikClientGlobal::Sender(); }
    Varnik::Client::ClientGameDataCache& Cache() { return *VarnikClientGlobal::DataCache(); }
    bool Connect() {
        client->Connect("127.0.0.1", server.Port());
        // Both ends are awaited because the client can be connected before the server has
        // registered the session, and the tests act on the server's side right afterwards.
        return device->WaitUntil([&] { return client->IsConnected() && server.Server().SessionCount() > 0; });
    }
    // Call this before the next request on the same channel: a request on a channel still waiting
    // for its reply fails with ChannelNotIdle.
    bool WaitIdle(int32_t channel) { return device->WaitUntil([&] { return !client->IsChannelBusy(channel); }); }
    std::shared_ptr<GameLogin> LoginRequest() {
        auto login = std::make_shared<GameLogin>();
        login->PlayerId = 42;
        login->Time = ServerStart;
        login->MD5 = String(Token);
        return login;
    }
    // Logs in and checks what the result callback finds.
    void LogIn() {
        bool seen = false;
        Sender().SendGameLogin(LoginRequest())->OnResult([&](const std::shared_ptr<GameLoginResult>& r) {
            // Set before the assertions, because a failed ASSERT leaves only this callback. The
            // wait below then still ends and the real failure is reported, not a timeout.
            seen = true;
            // The cache is read inside the result callback on purpose: it must already hold the
            // login data when the caller is told of success.
            ASSERT_NE(Cache().Data(), nullptr);
            EXPECT_EQ(Cache().Data()->Id, 42);
            ASSERT_NE(Cache().ServerTime(), nullptr);
            // Exact equality works because the manual clock stands still between the reply and
            // this check.
            EXPECT_EQ(Cache().ServerTime()->ServerNow(), ServerStart);
            // The notices, oldest first, each naming both sides of its battle.
            const auto& notices = Cache().BattleNotifyItemList();
            ASSERT_EQ(notices.size(), 2u);
            EXPECT_LT(notices[0]->Time, notices[1]->Time);
            for (const auto& n : notices) {
                EXPECT_EQ(n->Level, LoopbackGameServer::NoticeLevel);
                ASSERT_TRUE(n->Replay);
            }
            // The older notice is an attack by the rival on player 42, so the player is the
            // defender. In the newer one the player attacks and the defender's id is 0.
            EXPECT_EQ(notices[0]->BattleType, Varnik::Model::BattleNotifyTypes::Defend);
            EXPECT_EQ(notices[0]->Replay->GetPlayerDisplayName(), LoopbackGameServer::RivalName);
            EXPECT_EQ(notices[0]->Replay->DefenderId, 42);
            EXPECT_EQ(notices[1]->BattleType, Varnik::Model::BattleNotifyTypes::Attack);
            EXPECT_EQ(notices[1]->Replay->PlayerId, 42);
            EXPECT_EQ(notices[1]->Replay->DefenderId, 0);
            EXPECT_NE(Cache().GetMainLevelAt(0), nullptr);
            EXPECT_EQ(Cache().NoticeMessage(), "welcome");
            EXPECT_EQ(r->PubId, Cache().PlayerPubId());
        });
        ASSERT_TRUE(device->WaitUntil([&] { return seen; }));
    }
    void Beat() { Sender().SendHeartBeat(std::make_shared<HeartBeat>()); }

    // Members are destroyed in reverse order, so the client and the server go before the clock and
    // the device they were used with.
    ScopedDevice device;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    LoopbackGameServer server{42, String(Token)};
    std::shared_ptr<LongTermTcpNetworkClient> client;
};

}  // namespace

// One long session whose parts build on each other: each part leaves its channel idle, so the next
// can send without being refused.
TEST_F(GameServerEndToEnd, LoginRequestsPushesHeartbeatAndReconnect) {
    ASSERT_TRUE(Connect());
    LogIn();
    ASSERT_TRUE(WaitIdle(1));

    // A push ahead of the reply: the callback sees the new gold, then the event runs.
    std::vector<std::string> order;
    auto gold = std::make_shared<CurrencyUpdateNotify>();
    gold->CurrencyType = Model::CurrencyTypes::Gold;
    gold->Value = 350;
    server.PushBeforeNextReply(Value(gold));
    // This subscription stays active for the rest of the test, so the refusal case below would
    // also record an event raised by mistake.
    Sender().OpenChestResultNotify.Subscribe(ProtocolEvent<OpenChestResult>::Handler(
        [&](const std::shared_ptr<OpenChestResult>&) { order.push_back("event"); }));
    Sender().SendOpenChest(std::make_shared<OpenChest>())->OnResult([&](const std::shared_ptr<OpenChestResult>& r) {
        // The text is built inside the callback and so fixes the gold amount at that moment.
        // Seeing 350 proves that the push was applied before the reply was delivered.
        order.push_back("result gold " + std::to_string(Cache().Data()->Gold) + (r->IsSuccess ? " ok" : ""));
    });
    ASSERT_TRUE(device->WaitUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"result gold 350 ok", "event"}));

    // A refusal reaches only the error callback: no updater, no event.
    const auto updater = client->GetUpdater(String("Protocol.ktype|OpenChestResult"));
    // Remembering the counter makes the later check independent of how many results were processed
    // before.
    const int32_t updated = updater->Counter();
    order.clear();
    server.RefuseNextChest.store(true);
    Sender()
        .SendOpenChest(std::make_shared<OpenChest>())
        ->OnResult([&](const std::shared_ptr<OpenChestResult>&) { order.push_back("result"); })
        .OnError([&](const std::shared_ptr<ErrorResult>& e) { order.push_back("error " + e->StatusCode.str()); });
    ASSERT_TRUE(device->WaitUntil([&] { return !order.empty(); }));
    ASSERT_TRUE(WaitIdle(1));
    EXPECT_EQ(order, (std::vector<std::string>{"error NotEnoughDiamond"}));
    EXPECT_EQ(updater->Counter(), updated);

    // A held reply: a second request on channel 1 fails at once.
    server.Server().HoldReplies(true);
    Sender().SendOpenChest(std::make_shared<OpenChest>());
    // The second request may go only once the first has occupied the channel; otherwise it could
    // be accepted and the test would prove nothing.
    ASSERT_TRUE(device->WaitUntil([&] { return client->IsChannelBusy(1); }));
    std::string busy;
    Sender().SendOpenChest(std::make_shared<OpenChest>())->OnError([&](const std::shared_ptr<ErrorResult>& e) {
        busy = e->StatusCode.str();
    });
    // Checked without any wait: the failure must have reached the handler by now, although the
    // handler was attached after the send had returned.
    EXPECT_EQ(busy, "ChannelNotIdle");
    server.Server().HoldReplies(false);
    server.Server().ReleaseReplies();
    ASSERT_TRUE(WaitIdle(1));

    // The heartbeat on channel 3 re-synchronises the clock, also backwards.
    clock->Advance(TimeSpan::FromSeconds(20));
    // After 20 local seconds the client would reckon 12:00:20, but the server says 12:00:05. The
    // heartbeat must adopt the server's value, moving the clock back by 15 seconds.
    server.ServerTicks.store((ServerStart + TimeSpan::FromSeconds(5)).Ticks());
    Beat();
    ASSERT_TRUE(WaitIdle(3));
    EXPECT_EQ(Cache().ServerTime()->ServerNow(), ServerStart + TimeSpan::FromSeconds(5));

    // The server drops the connection: no Closed; five seconds later Update
    // reconnects and the re-login replaces the clock.
    std::atomic<int> closed{0}, reconnected{0};
    client->Closed.Add([&](Object*, const EventArgsBase&) { closed.fetch_add(1); });
    // A new connection does not carry the login over by itself in this setup; the handler sends
    // the re-login as soon as the connection is back.
    client->Reconnected.Add([&](Object*, const EventArgsBase&) {
        reconnected.fetch_add(1);
        Sender().SendReLogin(std::make_shared<ReLogin>());
    });
    // The clock object itself is remembered, to tell a replacement by the re-login from a mere
    // adjustment of the old one.
    const auto clockBefore = Cache().ServerTime();
    const uint64_t accepted = server.Server().AcceptedCount();
    clock->Advance(TimeSpan::FromSeconds(5));
    client->Update();  // connected: only its timer restarts
    server.Drop();
    ASSERT_TRUE(device->WaitUntil([&] { return !client->IsConnected(); }));
    // This first step after the drop takes place with no time passed since the last one. Four
    // seconds later nothing may be tried yet, and the fifth second makes the attempt due.
    client->Update();
    clock->Advance(TimeSpan::FromSeconds(4));
    client->Update();
    EXPECT_FALSE(device->HasTextContaining("Try reconnecting"));
    clock->Advance(TimeSpan::FromSeconds(1));
    // Set before the step that reconnects, so that the re-login reply already carries the new
    // time, 13:00.
    server.ServerTicks.store((ServerStart + TimeSpan::FromHours(1)).Ticks());
    client->Update();
    ASSERT_TRUE(device->WaitUntil([&] { return reconnected.load() == 1 && server.ReLogins.load() == 1; }));
    ASSERT_TRUE(WaitIdle(1));
    // The channel is free once the reply is in; its record reaches the cache
    // right after, which a slow run can still be waiting for here.
    ASSERT_TRUE(device->WaitUntil([&] { return Cache().ServerTime() != clockBefore; }));
    EXPECT_EQ(closed.load(), 0);
    // Exactly one more accepted connection: the retry succeeded at the first attempt and was not
    // doubled.
    EXPECT_EQ(server.Server().AcceptedCount(), accepted + 1);
    EXPECT_NE(Cache().ServerTime(), clockBefore);
    EXPECT_EQ(Cache().ServerTime()->ServerNow(), ServerStart + TimeSpan::FromHours(1));

    // The token shows nowhere in the console and only masked in the network log.
    for (const auto& log : device->PlainLogs()) EXPECT_EQ(log.Text.find(Token), std::string::npos) << log.Text;
    bool masked = false;
    for (const auto& log : device->NetworkLogs()) {
        // Text and attached data are searched together, since the token could appear in either.
        const std::string rendered = log.Text + " " + CredentialMask::Render(log.Data);
        EXPECT_EQ(rendered.find(Token), std::string::npos) << rendered;
        // Requires at least one masked login in the log. Without this, the search above would also
        // pass if the login had never been logged.
        if (log.Data.ObjectAs<GameLogin>() && rendered.find("MD5: ******") != std::string::npos) masked = true;
    }
    EXPECT_TRUE(masked);
}

TEST_F(GameServerEndToEnd, AKickedClientDoesNotReconnect) {
    ASSERT_TRUE(Connect());
    LogIn();
    ASSERT_TRUE(WaitIdle(1));
    server.Kick(Model::KickedReasons::LoginInAnotherPlace);
    // The connection is dropped only after the kick has switched the flag off; dropping it earlier
    // could start a normal reconnect.
    ASSERT_TRUE(device->WaitUntil([&] { return !client->TryReconnect(); }));
    EXPECT_TRUE(device->HasTextContaining("Kicked by server : LoginInAnotherPlace"));
    const uint64_t accepted = server.Server().AcceptedCount();
    server.Drop();
    ASSERT_TRUE(device->WaitUntil([&] { return !client->IsConnected(); }));
    // Ten seconds in steps of one is twice the five-second delay, so a retry that was still active
    // would have come due.
    for (int i = 0; i < 10; ++i) {
        clock->Advance(TimeSpan::FromSeconds(1));
        client->Update();
    }
    // Here success means that the wait runs out. The short limit gives an unwanted connection time
    // to arrive without slowing the test much.
    EXPECT_FALSE(device->WaitUntil([&] { return server.Server().AcceptedCount() > accepted; }, std::chrono::milliseconds(200)));
    EXPECT_FALSE(client->IsConnected());
}

// The right player with a wrong token: the refusal must reach the error callback, and neither the
// client's cache nor the server's login count may change.
TEST_F(GameServerEndToEnd, AWrongTokenIsRefusedAndLeavesTheCacheEmpty) {
    ASSERT_TRUE(Connect());
    auto login = LoginRequest();
    login->MD5 = String("wrong");
    std::string failure;
    Sender().SendGameLogin(login)->OnError([&](const std::shared_ptr<ErrorResult>& e) { failure = e->StatusCode.str(); });
    ASSERT_TRUE(device->WaitUntil([&] { return !failure.empty(); }));
    EXPECT_EQ(failure, "LoginFailed");
    EXPECT_EQ(Cache().Data(), nullptr);
    EXPECT_EQ(server.Logins.load(), 0);
}
