// The application module end to end: after the device and game logins on the
// loopback servers, what the engine logs reaches the game server as client
// error reports, masked; a quit closes both connections once and then ends
// the modules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "registry/AppPrefs.h"
#include "registry/Rexes.h"

using namespace Varnik::App::Testing;
using Platform::LogType;
using Tessil::String;
using Varnik::Client::AppPrefs;
using Varnik::Client::Rexes;

namespace {

// Logged in with the app module, both network modules and the hook trace.
class AppModuleRoad : public ::testing::Test, protected LoggedInWorld {
protected:
    void SetUp() override {
        withContent = false;
        traceHooks = true;
        LogIn();
    }
    int Disconnects() { return LinesContaining(LogType::Log, "TcpNetworkClient.ClientDisconnect() is invoked"); }
};

TEST_F(AppModuleRoad, TheEnginesErrorsReachTheGameServerWholeAndMasked) {
    AppPrefs::ResoureUrl(String("http://res.example/v2/"));
    const std::string trace = "at Loader.Load(String path)\nat Scene.Start()\nat Engine.Step()";
    EngineLog(LogType::Error, "Texture not found: Cards/Pet_7", trace);
    EngineLog(LogType::Exception, "InvalidOperationException: the board is gone", "at Board.Step()");
    EngineLog(LogType::Warning, "low memory");
    EngineLog(LogType::Error, "Relogin failed: MD5=abc", "at ReLogin(MD5=abc)");
    ASSERT_TRUE(WaitFor([&] { return reports.Count() == 3; }));
    EXPECT_FALSE(HappensSoon([&] { return reports.Count() > 3; }));

    EXPECT_EQ(reports.Errors(), (std::vector<std::string>{"Texture not found: Cards/Pet_7",
                                                          "InvalidOperationException: the board is gone",
                                                          "Relogin failed: MD5=******"}));
    for (std::size_t i = 0; i < 3; ++i) {
        const auto report = reports.At(i);
        EXPECT_EQ(reports.ChannelAt(i), 6);
        EXPECT_EQ(report->Operator, "zu");
        EXPECT_EQ(report->AppVersion, "0.869");
        EXPECT_EQ(report->ResUrl, "http://res.example/v2/");
    }
    EXPECT_EQ(reports.At(0)->Detial.str(), trace);
    EXPECT_EQ(reports.At(1)->Detial, "at Board.Step()");
    EXPECT_EQ(reports.At(2)->Detial, "at ReLogin(MD5=******)");
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(reports.At(i)->Error.str().find("abc"), std::string::npos);
        EXPECT_EQ(reports.At(i)->Detial.str().find("abc"), std::string::npos);
    }
}

TEST_F(AppModuleRoad, AQuitClosesBothConnectionsOnceThenEndsTheModules) {
    // A login exchange left open: the login server keeps its reply.
    loginServer.Server().WithholdReplies(true);
    Rexes::AccountAndroidMachineCodeLogin().Invoke();
    ASSERT_TRUE(WaitFor([&] { return loginServer.Server().SessionCount() == 1 && loginServer.Server().RequestCount() > 0; }));
    ASSERT_EQ(gameServer.Server().SessionCount(), 1u);
    const int before = Disconnects();

    // The back key, then the engine's quit event as the screen passes it on.
    Rexes::HandleApplicationQuit().Invoke();
    ASSERT_TRUE(engine->App().IsQuitRequested());
    EXPECT_EQ(Disconnects(), before);
    Rexes::OnApplicationQuit().Invoke();

    EXPECT_EQ(Disconnects(), before + 2);
    EXPECT_EQ(game->LastCloseReason(), "bye");
    EXPECT_FALSE(account->AccountClient()->IsConnected());
    EXPECT_FALSE(game->GameClient()->IsConnected());
    // Closed before the hooks ran, which ran in order once.
    EXPECT_EQ(trace, (std::vector<std::string>{"Stop", "Destroy"}));
    EXPECT_EQ(Tessil::LudraDez::LudraDezApplication::Instance(), nullptr);
    ASSERT_TRUE(WaitFor([&] {
        return loginServer.Server().SessionCount() == 0 && gameServer.Server().SessionCount() == 0;
    }));

    Rexes::OnApplicationQuit().Invoke();
    Rexes::HandleApplicationQuit().Invoke();
    Step(3);
    EXPECT_EQ(Disconnects(), before + 2);
    EXPECT_EQ(trace, (std::vector<std::string>{"Stop", "Destroy"}));
}

}  // namespace
