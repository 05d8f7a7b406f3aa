// The whole road from the login server to the game server, both real servers
// on 127.0.0.1 (BSON with LZ4 framing), every wait bounded: the version check,
// the machine-code login, the game login with the login result's three values
// at the address the result names, then the game binding's scenario; and a
// password login whose password shows in no log or report.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientGameDataCache.h"
#include "client/LoginModelFormatter.h"
#include "client/LoginModelSender.h"
#include "client/ProtocolSender.h"
#include "client/ProtocolUpdaters.h"
#include "client/VarnikClientGlobal.h"
#include "client/tests/ClientTestSupport.h"
#include "client/testing/LoopbackGameServer.h"
#include "client/testing/LoopbackLoginServer.h"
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
using Varnik::Model::AccountStatusCode;
namespace Login = Varnik::LoginModel;
namespace Model = Varnik::Model;

namespace {

const DateTime ServerStart(2024, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
// Taken from the login server so that the test can check that the time passes through the login
// result unchanged.
const DateTime LoginTime = LoopbackLoginServer::LoginTime();
// Both servers share this value: the login server hands it out and the game server is built to
// accept it. This lets the two logins be chained without copying constants.
const char* Token = LoopbackLoginServer::Token;
const char* Password = "hunter2";

// Two clients live side by side, one for each server. They have separate channels, so channel 1 of
// one can be busy while channel 1 of the other is free.
class LoginToGameServer : public ::testing::Test {
protected:
    void SetUp() override {
        InitializeFamilies();
        Login::LoginModelFormatter::Initialize();
        VarnikClientGlobal::ResetForTests();
        // The reconnect delay is measured on this manual clock, so the test decides when a retry
        // becomes due.
        Clock::SetForTests(clock);
        auto player = std::make_shared<Model::PlayerConfig>();
        player->MaxCardCeckCount = 2;
        Model::PlayerConfig::Default(player);
        gameServer.ServerTicks.store(ServerStart.Ticks());
        // The login-server client never reconnects; the game client does.
        account = std::make_shared<TcpNetworkClient>(PacketFormats::Bson, true, true, true);
        account->SetName(String("AccountClient"));
        // The sender receives a raw pointer and does not keep the client alive; TearDown clears it
        // before the client is released.
        sender.SetRequester(account.get());
        game = std::make_shared<LongTermTcpNetworkClient>(PacketFormats::Bson, true, true, true);
        game->SetName(String("GameClient"));
        game->TryReconnect(true);
        VarnikClientGlobal::InitializeClient(game);
    }
    // The order matters: the sender is detached first, then the account client is closed while it
    // still exists, and the globals are reset before the game client is released.
    void TearDown() override {
        sender.SetRequester(nullptr);
        account->Close(String("bye"));
        VarnikClientGlobal::ResetForTests();
        game.reset();
        account.reset();
        Model::PlayerConfig::Default(nullptr);
        Clock::ResetForTests();
    }
    ProtocolSender& Game() { return *VarnikClientGlobal::Sender(); }
    Varnik::Client::ClientGameDataCache& Cache() { return *VarnikClientGlobal::DataCache(); }
    // Takes the client as a parameter because a channel number alone does not say which of the two
    // connections is meant.
    bool WaitIdle(NetworkClient& client, int32_t channel) {
        return device->WaitUntil([&] { return !client.IsChannelBusy(channel); });
    }
    // Returns null if no result arrives in time: a function with a return value cannot use ASSERT,
    // so the failure is only recorded and the caller must check the pointer.
    std::shared_ptr<Login::UserLoginResultV2> MachineLogin(const char* deviceId) {
        auto request = std::make_shared<Login::AndroidMachineCodeLoginV2>();
        request->UserId = String(deviceId);
        request->AppVersion = String("0.869");
        request->Operator = String("zu");
        // The server stores the platform it receives, and the test compares it with this number to
        // show that the field arrives intact.
        request->Platform = 11;
        request->MachineId = String("Pixel");
        request->OsVersion = String("Android 14");
        request->SkipResCheck = false;
        // The callback writes to this local by reference, and the wait below keeps the function
        // from returning normally before the result is there.
        std::shared_ptr<Login::UserLoginResultV2> result;
        sender.SendAndroidMachineCodeLoginV2(request, NetworkDeliveryMethods::Default, 1)
            ->OnResult([&](const std::shared_ptr<Login::UserLoginResultV2>& r) { result = r; });
        EXPECT_TRUE(device->WaitUntil([&] { return result != nullptr; }));
        return result;
    }

    ScopedDevice device;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    LoopbackGameServer gameServer{42, String(Token)};
    // Needs the game server's port, so the game server must be declared before it. Swapping the
    // two members would read the port of an object not yet constructed.
    LoopbackLoginServer loginServer{gameServer.Port()};
    Login::LoginModelSender sender;
    std::shared_ptr<TcpNetworkClient> account;
    std::shared_ptr<LongTermTcpNetworkClient> game;
};

}  // namespace

// Follows one player through both servers in a single session. Later parts use the results and
// connections of earlier ones, so their order cannot be changed freely.
TEST_F(LoginToGameServer, VersionCheckLoginsAndTheGameServerRoad) {
    account->Connect("127.0.0.1", loginServer.Port());
    ASSERT_TRUE(device->WaitUntil([&] { return account->IsConnected(); }));

    // The version check.
    auto check = std::make_shared<Login::CheckVersionV2>();
    check->AppVersion = String("0.869");
    check->Operator = String("zu");
    check->SkipResCheck = false;
    std::shared_ptr<Login::CheckVersionResultV2> version;
    // All account requests here use channel 1, so each has to be answered before the next may go
    // out.
    sender.SendCheckVersionV2(check, NetworkDeliveryMethods::Default, 1)
        ->OnResult([&](const std::shared_ptr<Login::CheckVersionResultV2>& r) { version = r; });
    ASSERT_TRUE(device->WaitUntil([&] { return version != nullptr; }));
    EXPECT_EQ(version->Result, AccountStatusCode::Successful);
    EXPECT_EQ(version->GameResVersion, "res-1");

    // The machine-code login sends the client to the game server.
    auto login = MachineLogin("device-1");
    // Stops the test if the login timed out; the lines below dereference the result.
    ASSERT_TRUE(login);
    EXPECT_EQ(loginServer.Platform.load(), 11);
    EXPECT_EQ(login->Result, AccountStatusCode::Successful);
    EXPECT_EQ(login->PlayerId, 42);
    EXPECT_EQ(login->Time, LoginTime);
    EXPECT_EQ(login->MD5, Token);
    EXPECT_EQ(login->GameSeverIP, "127.0.0.1");
    // The port was passed to the login server at construction and comes back in the result, which
    // closes the loop between the two servers.
    EXPECT_EQ(login->GameServerPort, gameServer.Port());
    // Having the result does not yet guarantee a free channel, so this wait comes before the
    // password login on the same channel.
    ASSERT_TRUE(WaitIdle(*account, 1));

    // A password login in the same run: the server gets the password, the logs do not.
    auto byPassword = std::make_shared<Login::PasswordLoginV2>();
    byPassword->UserId = String("bob");
    byPassword->Password = String(Password);
    byPassword->AppVersion = String("0.869");
    std::shared_ptr<Login::UserLoginResultV2> refused;
    sender.SendPasswordLoginV2(byPassword, NetworkDeliveryMethods::Default, 1)
        ->OnResult([&](const std::shared_ptr<Login::UserLoginResultV2>& r) { refused = r; });
    // A wrong password comes through the result callback with a status code. The error callback is
    // for requests that fail as such, like the one on a busy channel below.
    ASSERT_TRUE(device->WaitUntil([&] { return refused != nullptr; }));
    // Confirms that masking affects only what is logged: the server still receives the real
    // password.
    EXPECT_TRUE(loginServer.PasswordReceived.load());
    EXPECT_EQ(refused->Result, AccountStatusCode::PasswordIncorrect);
    EXPECT_EQ(refused->Notice, "密码错误");
    // A second request while one is pending fails at once, naming only the type.
    loginServer.Server().HoldReplies(true);
    sender.SendPasswordLoginV2(byPassword, NetworkDeliveryMethods::Default, 1);
    // Waits until the held request occupies the channel, so that the next one is certain to meet a
    // busy channel.
    ASSERT_TRUE(device->WaitUntil([&] { return account->IsChannelBusy(1); }));
    std::string busy;
    sender.SendPasswordLoginV2(byPassword, NetworkDeliveryMethods::Default, 1)
        ->OnError([&](const std::shared_ptr<ErrorResult>& e) { busy = e->StatusCode.str(); });
    // No wait stands before this check, so the refusal must come from the client itself and not
    // from a reply, which the server is holding back anyway.
    EXPECT_EQ(busy, "ChannelNotIdle");
    loginServer.Server().HoldReplies(false);
    // Holding is switched off first, then the reply kept so far is let go. The channel becomes
    // idle again only when that reply arrives.
    loginServer.Server().ReleaseReplies();
    ASSERT_TRUE(WaitIdle(*account, 1));

    // The game login at the address the result names, with its three values unchanged.
    game->Connect(login->GameSeverIP.str(), login->GameServerPort);
    ASSERT_TRUE(device->WaitUntil([&] { return game->IsConnected() && gameServer.Server().SessionCount() > 0; }));
    auto gameLogin = std::make_shared<GameLogin>();
    // Player id, time and token are copied as they came. The game server compares against the
    // values it was built with, so a change on the way would be refused.
    gameLogin->PlayerId = login->PlayerId;
    gameLogin->Time = login->Time;
    gameLogin->MD5 = login->MD5;
    bool loggedIn = false;
    Game().SendGameLogin(gameLogin)->OnResult([&](const std::shared_ptr<GameLoginResult>&) { loggedIn = true; });
    ASSERT_TRUE(device->WaitUntil([&] { return loggedIn; }));
    // Exactly one login was counted by the server, and the cache below belongs to that player.
    EXPECT_EQ(gameServer.Logins.load(), 1);
    ASSERT_NE(Cache().Data(), nullptr);
    EXPECT_EQ(Cache().Data()->Id, 42);
    ASSERT_TRUE(WaitIdle(*game, 1));

    // A push ahead of its reply: the callback already sees it, the event comes last.
    std::vector<std::string> order;
    auto gold = std::make_shared<CurrencyUpdateNotify>();
    gold->CurrencyType = Model::CurrencyTypes::Gold;
    gold->Value = 350;
    // The push is only prepared here; it goes out together with the next reply, just ahead of it.
    gameServer.PushBeforeNextReply(Value(gold));
    Game().OpenChestResultNotify.Subscribe(ProtocolEvent<OpenChestResult>::Handler(
        [&](const std::shared_ptr<OpenChestResult>&) { order.push_back("event"); }));
    Game().SendOpenChest(std::make_shared<OpenChest>())->OnResult([&](const std::shared_ptr<OpenChestResult>&) {
        order.push_back("result gold " + std::to_string(Cache().Data()->Gold));
    });
    // Waits for both entries, so the comparison also fixes their order: first the callback with
    // the new gold, then the event.
    ASSERT_TRUE(device->WaitUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"result gold 350", "event"}));

    // A refusal reaches only the error callback.
    order.clear();
    // Applies to the next chest request. The event subscription from above is still active, so the
    // comparison also shows that no event was raised.
    gameServer.RefuseNextChest.store(true);
    Game()
        .SendOpenChest(std::make_shared<OpenChest>())
        ->OnResult([&](const std::shared_ptr<OpenChestResult>&) { order.push_back("result"); })
        .OnError([&](const std::shared_ptr<ErrorResult>& e) { order.push_back("error " + e->StatusCode.str()); });
    ASSERT_TRUE(device->WaitUntil([&] { return !order.empty(); }));
    ASSERT_TRUE(WaitIdle(*game, 1));
    EXPECT_EQ(order, (std::vector<std::string>{"error NotEnoughDiamond"}));

    // A held reply: the second request on channel 1 fails at once.
    gameServer.Server().HoldReplies(true);
    Game().SendOpenChest(std::make_shared<OpenChest>());
    ASSERT_TRUE(device->WaitUntil([&] { return game->IsChannelBusy(1); }));
    // The variable still holds the same code from the account client's busy check. Without
    // clearing it, the check below would pass even if this request were never refused.
    busy.clear();
    Game().SendOpenChest(std::make_shared<OpenChest>())->OnError([&](const std::shared_ptr<ErrorResult>& e) {
        busy = e->StatusCode.str();
    });
    EXPECT_EQ(busy, "ChannelNotIdle");
    gameServer.Server().HoldReplies(false);
    gameServer.Server().ReleaseReplies();
    ASSERT_TRUE(WaitIdle(*game, 1));

    // A dropped connection is retried five seconds later, followed by the re-login.
    std::atomic<int> reconnected{0};
    // The handler logs in again on every reconnect, and the server's counter shows that the
    // re-login really arrived.
    game->Reconnected.Add([&](Object*, const EventArgsBase&) {
        reconnected.fetch_add(1);
        Game().SendReLogin(std::make_shared<ReLogin>());
    });
    // Read before the drop, so that the difference counts only the connections made by retrying.
    const uint64_t accepted = gameServer.Server().AcceptedCount();
    gameServer.Drop();
    ASSERT_TRUE(device->WaitUntil([&] { return !game->IsConnected(); }));
    // This step lets the client notice the loss at the current time. The five seconds are then
    // added in one go, and the second step makes the attempt.
    game->Update();
    clock->Advance(TimeSpan::FromSeconds(5));
    game->Update();
    ASSERT_TRUE(device->WaitUntil([&] { return reconnected.load() == 1 && gameServer.ReLogins.load() == 1; }));
    // The re-login must be answered before the kick, so that the two do not overlap.
    ASSERT_TRUE(WaitIdle(*game, 1));
    EXPECT_EQ(gameServer.Server().AcceptedCount(), accepted + 1);

    // A kick ends the retrying.
    gameServer.Kick(Model::KickedReasons::LoginInAnotherPlace);
    // Reads the flag: once it is false, the client no longer retries by itself.
    ASSERT_TRUE(device->WaitUntil([&] { return !game->TryReconnect(); }));

    // Neither the password nor the token shows in a console line, a network-log
    // rendering or an error that the device captured.
    bool passwordMasked = false;
    // Goes through every captured line of both clients at the end of the session, so the password
    // login, the game login and the re-login are all covered.
    for (const auto& log : device->Logs()) {
        std::string seen = log.Text;
        // Data is rendered for network entries and for other entries that carry data, because a
        // secret could sit in the object while the text looks harmless.
        if (log.Network || !log.Data.IsNone()) seen += " " + CredentialMask::Render(log.Data);
        EXPECT_EQ(seen.find(Password), std::string::npos) << seen;
        EXPECT_EQ(seen.find(Token), std::string::npos) << seen;
        // At least one password login must appear in masked form; otherwise an empty log would
        // pass the search as well.
        if (log.Data.ObjectAs<Login::PasswordLoginV2>() && seen.find("Password: ******") != std::string::npos)
            passwordMasked = true;
    }
    EXPECT_TRUE(passwordMasked);
    for (const auto& op : device->OperationLogs()) {
        // Operation reports keep their data apart from the log lines, so they need a search of
        // their own.
        const std::string rendered = CredentialMask::Render(op.Data);
        EXPECT_EQ(rendered.find(Password), std::string::npos) << rendered;
    }
}

// The login result is built by hand here and no login server is asked: the only subject is what
// the game client does with a bad address.
TEST_F(LoginToGameServer, AnUnusableGameServerAddressFailsTheConnectAndGoesNowhere) {
    struct Case {
        const char* Ip;
        int32_t Port;
        bool Format;  // FormatException, else ArgumentOutOfRangeException
    };
    // The first two rows fail on the address although the port is valid. The last two have a valid
    // address and a port just outside the range 0 to 65535, one on each side.
    const Case cases[] = {{"game.example", 4000, true}, {"", 4000, true}, {"127.0.0.1", 65536, false},
                          {"127.0.0.1", -1, false}};
    for (const Case& c : cases) {
        // Names the row in any failure message, since the same two checks serve all of them.
        SCOPED_TRACE(std::string(c.Ip) + ":" + std::to_string(c.Port));
        auto result = std::make_shared<Login::UserLoginResultV2>();
        result->Result = AccountStatusCode::Successful;
        result->GameSeverIP = String(c.Ip);
        result->GameServerPort = c.Port;
        // The exceptions must come out of the call itself, so the caller learns of the bad address
        // at once and not through a later event.
        if (c.Format)
            EXPECT_THROW(game->Connect(result->GameSeverIP.str(), result->GameServerPort), FormatException);
        else
            EXPECT_THROW(game->Connect(result->GameSeverIP.str(), result->GameServerPort), ArgumentOutOfRangeException);
    }
    // Here success means that the wait runs out. The real game server is listening meanwhile and
    // must not see a connection from any of the four attempts.
    EXPECT_FALSE(device->WaitUntil([&] { return gameServer.Server().AcceptedCount() > 0; }, std::chrono::milliseconds(200)));
    EXPECT_FALSE(game->IsConnected());
}
