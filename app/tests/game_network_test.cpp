// The game-server module against the loopback game server: the game login
// and what it publishes, refusals and unusable addresses, the re-login after
// a drop, the forced reboot, the loading-screen lock and the debug login.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/tests/NetworkModuleFixture.h"
#include "client/ProtocolSender.h"
#include "protocol/ProtocolCatalog.h"

using namespace VarnikAppTest;
using Tessil::Networking::NetworkDeliveryMethods;
namespace Protocol = Varnik::Protocol;

namespace {

// Starts the modules before each test. A test then calls Target to set the address and GameLogin
// to log in, or LoggedIn for both when the login itself is not its subject.
class GameModule : public NetworkModules {
protected:
    void SetUp() override { Start(); }
    // What the login server's answer would hold.
    void Target(String ip, int32_t port, String token = String(Token)) {
        auto result = std::make_shared<Varnik::LoginModel::UserLoginResultV2>();
        result->Result = AccountStatusCode::Successful;
        result->PlayerId = PlayerId;
        result->Time = VarnikClientTest::LoopbackLoginServer::LoginTime();
        result->MD5 = token;
        result->GameSeverIP = std::move(ip);
        result->GameServerPort = port;
        // The game login takes its address and token from this value, so Target has to run before
        // GameLogin.
        Rexes::TargetGameServerConfig().Value(result);
    }
    void LoggedIn() {
        Target(String("127.0.0.1"), gameServer.Port());
        GameLogin();
        ASSERT_TRUE(Rexes::GameLoginSuccessful().Value());
        // Waits for the login's channel to be idle and then drains the queue, so leftovers of the
        // login can't mix with what the test does next.
        ASSERT_TRUE(WaitFor([&] { return !GameClient().IsChannelBusy(1); }));
        Drain();
    }
    // The client's own reconnect, beaten once a second.
    void DropAndReconnect() {
        gameServer.Drop();
        // The client has to notice the drop first; otherwise the seconds could pass while it still
        // believes it is connected.
        ASSERT_TRUE(WaitFor([&] { return !GameClient().IsConnected(); }));
        Seconds(6);
    }
};

}  // namespace

TEST_F(GameModule, AGameLoginBeforeAnyAccountLoginSendsNothing) {
    // Set to true beforehand so that the false checked below proves that the login attempt resets
    // it.
    Rexes::GameLoginSuccessful().Value(true);
    Rexes::GameLogin().Invoke();
    EXPECT_FALSE(Rexes::GameLoginSuccessful().Value());
    EXPECT_EQ(networkErrors, 0);  // through the queue
    Drain();
    EXPECT_EQ(networkErrors, 1);
    EXPECT_FALSE(HappensSoon([&] { return gameServer.Server().AcceptedCount() > 0; }));
}

TEST_F(GameModule, ALoginPublishesThePlayerAndFinishesOnTheNextDrain) {
    struct Case {
        bool Developer;
        int64_t ProtectAfterServerStart;  // seconds; 0: no protection
        bool Protected;
    };
    // The protection end is counted from the server's start: 3600 seconds later is still ahead, 60
    // seconds earlier has passed, and 0 sends no end time at all.
    const Case cases[] = {{false, 0, false}, {true, 3600, true}, {false, -60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ProtectAfterServerStart);
        gameServer.GrantModifyCurrency.store(c.Developer);
        gameServer.ProtectEndTicks.store(
            c.ProtectAfterServerStart
                ? (ServerStart() + Tessil::TimeSpan::FromSeconds(static_cast<double>(c.ProtectAfterServerStart))).Ticks()
                : 0);
        fired.clear();
        controllerEvents.clear();
        // The value is still true from the round before and would end the wait below at once,
        // before the new login is answered.
        Rexes::GameLoginSuccessful().Value(false);
        Target(String("127.0.0.1"), gameServer.Port());
        Rexes::GameLogin().Invoke();
        // The login handler runs in one drain; what it queues runs in the next.
        ASSERT_TRUE(WaitFor([&] { return Rexes::GameLoginSuccessful().Value() || !gameFailures.empty(); }));
        // The wait also ends on a refusal, so a failed login is reported here without running into
        // the timeout.
        ASSERT_TRUE(Rexes::GameLoginSuccessful().Value());
        EXPECT_EQ(fired, std::vector<std::string>{"GameServerLoggedIn"});
        Drain();
        EXPECT_EQ(fired, (std::vector<std::string>{"GameServerLoggedIn", "OnLoginGameFinished"}));
        EXPECT_EQ(controllerEvents, std::vector<std::string>{"GuiTypes.ktype|OnPlayerLogin"});
        EXPECT_EQ(Rexes::DebugConsoleVisible().Value(), c.Developer);
        EXPECT_EQ(Rexes::IsInProtectTime().Value(), c.Protected);
        ASSERT_TRUE(Rexes::GameData().Value());
        EXPECT_EQ(Rexes::GameData().Value()->Id, PlayerId);
        EXPECT_TRUE(GameClient().TryReconnect());
    }
    // The server counts across all rounds, so at least one login for each of the three cases must
    // have reached it.
    EXPECT_GE(gameServer.Logins.load(), 3);
}

TEST_F(GameModule, ARefusedLoginClosesUnlessAnotherPlayerIsAttacking) {
    struct Case {
        const char* Status;
        bool Kept;
    };
    // Kept means that both the connection and the automatic reconnect survive the refusal. Only
    // the attack by another player allows that; the other two statuses close with "bye".
    const Case cases[] = {{"ChallengingByAnotherPlayer", true}, {"LoginMD5NotMatch", false}, {"NotLoggedIn", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Status);
        gameFailures.clear();
        gameServer.RefuseLoginsWith(c.Status);
        Target(String("127.0.0.1"), gameServer.Port());
        GameLogin();
        ASSERT_EQ(gameFailures, std::vector<std::string>{c.Status});
        EXPECT_FALSE(Rexes::GameLoginSuccessful().Value());
        EXPECT_EQ(GameClient().TryReconnect(), c.Kept);
        EXPECT_EQ(GameClient().IsConnected(), c.Kept);
        if (!c.Kept) {
            EXPECT_EQ(game->LastCloseReason(), "bye");
        }
    }
    // No reconnect follows a closed refusal.
    const uint64_t accepted = gameServer.Server().AcceptedCount();
    // Lets more time pass than the 6 seconds that DropAndReconnect allows for a reconnect, so an
    // unchanged count means none was tried.
    Seconds(12);
    EXPECT_EQ(gameServer.Server().AcceptedCount(), accepted);
}

TEST_F(GameModule, AnUnusableAddressFailsAsAConnectFailure) {
    struct Case {
        const char* Ip;
        int32_t Port;
    };
    const int32_t port = gameServer.Port();
    // The cases are a host name where a numeric address is needed, an empty address, and ports
    // outside 1 to 65535. Each must fail before a connection is opened, as the accepted count of 0
    // shows at the end.
    const Case cases[] = {{"game.example", port}, {"", port}, {"127.0.0.1", 0}, {"127.0.0.1", 65536}, {"127.0.0.1", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Ip) + ":" + std::to_string(c.Port));
        gameFailures.clear();
        networkErrors = 0;
        Target(String(c.Ip), c.Port);
        GameLogin();
        Drain();
        EXPECT_EQ(gameFailures, std::vector<std::string>{"ClientError"});
        EXPECT_EQ(networkErrors, 1);
        EXPECT_FALSE(Rexes::GameLoginSuccessful().Value());
        EXPECT_FALSE(GameClient().TryReconnect());
    }
    Seconds(6);
    EXPECT_EQ(gameServer.Server().AcceptedCount(), 0u);
}

TEST_F(GameModule, AnUnreachableServerLeavesTheReconnectOff) {
    // Starting and stopping a server yields a port that was just in use and now has no listener.
    // The address is well formed, so this failure comes from the connection attempt, unlike the
    // cases above.
    Tessil::Networking::Testing::LoopbackServer gone(Tessil::PacketFormats::Bson, true);
    gone.Start();
    const int32_t deadPort = gone.Port();
    gone.Stop();
    Target(String("127.0.0.1"), deadPort);
    GameLogin();
    ASSERT_EQ(gameFailures.size(), 1u);
    EXPECT_FALSE(GameClient().TryReconnect());
    Drain();
    EXPECT_EQ(networkErrors, 1);
}

TEST_F(GameModule, ADropIsFollowedByTheReLoginOfThePlayer) {
    LoggedIn();
    fired.clear();
    DropAndReconnect();
    // The server counts the re-login before the client has handled the answer, so the wait needs
    // both conditions.
    ASSERT_TRUE(WaitFor([&] { return gameServer.ReLogins.load() == 1 && !fired.empty(); }));
    EXPECT_EQ(gameServer.LastReLoginPlayerId.load(), PlayerId);
    // A re-login only refreshes the display. The events of a first login must not fire again, and
    // the player stays in the current scene.
    EXPECT_EQ(fired, std::vector<std::string>{"PerformGuiDisplay"});
    EXPECT_TRUE(GameClient().TryReconnect());
    EXPECT_TRUE(scenes.empty());

    // A refused re-login goes back to the boot scene and stays closed.
    gameServer.RefuseNextReLoginWith("NotLoggedIn");
    DropAndReconnect();
    ASSERT_TRUE(WaitFor([&] { return !scenes.empty(); }));
    EXPECT_EQ(scenes, std::vector<std::string>{"GameBegin"});
    EXPECT_EQ(game->LastCloseReason(), "reconnect");
    EXPECT_FALSE(GameClient().TryReconnect());
    const uint64_t accepted = gameServer.Server().AcceptedCount();
    Seconds(11);
    EXPECT_EQ(gameServer.Server().AcceptedCount(), accepted);
}

TEST_F(GameModule, TheForcedRebootClosesAHealthyConnection) {
    LoggedIn();
    Rexes::ForceReboot().Invoke();
    EXPECT_EQ(game->LastCloseReason(), "relogin");
    EXPECT_EQ(scenes, std::vector<std::string>{"GameBegin"});
    EXPECT_FALSE(GameClient().TryReconnect());
    // The close is requested at once, but the connection may go down a little later, hence the
    // wait.
    EXPECT_TRUE(WaitFor([&] { return !GameClient().IsConnected(); }));
    // The next boot logs in with the same client again.
    Rexes::GameLoginSuccessful().Value(false);
    // Target is not called again: the address from the first login still stands and is used for
    // the new one.
    GameLogin();
    EXPECT_TRUE(Rexes::GameLoginSuccessful().Value());
}

TEST_F(GameModule, OnlyChannelOneTrafficClearsTheLoadingScreenLock) {
    LoggedIn();
    auto& sender = *Varnik::Client::VarnikClientGlobal::Sender();
    Rexes::LoadingScreenLock().Value(true);
    // The server knows no such request and answers with an error, on channel 5 as well.
    sender.SendModifyQuestProgress(std::make_shared<Protocol::ModifyQuestProgress>(), NetworkDeliveryMethods::Default, 5);
    ASSERT_TRUE(WaitFor([&] { return !GameClient().IsChannelBusy(5); }));
    Drain();
    // The answer on channel 5 has been received and drained by now, so a lock that is still set
    // was left alone on purpose and not merely checked too early.
    EXPECT_TRUE(Rexes::LoadingScreenLock().Value());
    bool answered = false;
    sender.SendHeartBeat(std::make_shared<Protocol::HeartBeat>(), NetworkDeliveryMethods::Default, 1)
        ->OnResult([&](const std::shared_ptr<Protocol::HeartBeatResult>&) { answered = true; });
    ASSERT_TRUE(WaitFor([&] { return answered; }));
    // The lock is checked only after a drain, so work queued by the answer has run.
    Drain();
    EXPECT_FALSE(Rexes::LoadingScreenLock().Value());
}

namespace {

// Has no SetUp of its own because the settings must be written before Start. Each test therefore
// calls Start itself.
class DebugLogin : public NetworkModules {};

}  // namespace

TEST_F(DebugLogin, RunsOnlyWithTheDeveloperSetting) {
    settings->Set(Platform::Services::SettingKeys::DebugUserId, "42");
    Start();
    Rexes::GameDebugLogin().Invoke();
    EXPECT_TRUE(recorder->HasTextContaining("debug game login runs only with the developer setting"));
    // The log line alone would not prove that nothing was sent, so the server is also watched for
    // a connection.
    EXPECT_FALSE(HappensSoon([&] { return gameServer.Server().AcceptedCount() > 0; }));
    EXPECT_EQ(gameServer.DebugLogins.load(), 0);
}

TEST_F(DebugLogin, SendsTheDebugPlayerAndNeverMarksTheGameLogin) {
    settings->Set(Platform::Services::SettingKeys::Developer, "true");
    settings->Set(Platform::Services::SettingKeys::DebugUserId, "42");
    Start();
    Rexes::GameDebugLogin().Invoke();
    // Four events are expected. The drain after the wait gives a fifth the chance to appear, which
    // the exact comparison below would catch.
    ASSERT_TRUE(WaitFor([&] { return fired.size() >= 4; }));
    Drain();
    EXPECT_EQ(gameServer.LastDebugPlayerId.load(), 42);
    EXPECT_EQ(fired, (std::vector<std::string>{"GameServerLoggedIn", "UpdateController", "PerformGuiDisplay",
                                               "OpenDoorEnterMainUI"}));
    EXPECT_FALSE(Rexes::GameLoginSuccessful().Value());
    // The debug login skips the controller event that a normal login raises, and it leaves the
    // success value false.
    EXPECT_TRUE(controllerEvents.empty());
    ASSERT_TRUE(Rexes::GameData().Value());
    // The 42 from the settings only goes into the request. The published player is the one the
    // server answers with, so its id is PlayerId.
    EXPECT_EQ(Rexes::GameData().Value()->Id, PlayerId);
    EXPECT_TRUE(recorder->HasText("Debug logged in to game sever."));
}
