// The controller module in the boot world's controller slot, over the sample
// content packed as the resource server holds it (its global controller
// script in the data bundle): the boot's game login reaches the sample
// script, a named button reaches it as its id, its trigger switches travel to
// the game server and back, and the heartbeat keeps its period.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/testing/BootWorld.h"
#include "app/testing/ContentPack.h"
#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/net/NetworkClient.h"
#include "framework/reactive/Trigger.h"
#include "gui/shell/ControllerSubSystem.h"
#include "model/player/GameData.h"
#include "protocol/CustomDataMessages.h"
#include "registry/Rexes.h"

namespace {

using Tessil::String;
using Varnik::App::Testing::BootLoginServer;
using Varnik::App::Testing::BootWorld;
using Varnik::Client::Rexes;
using VarnikScripts::GuiComponent::ControllerSubSystem;

constexpr const char* Welcome = "MainUIWelcome";

class ControllerBoot : public ::testing::Test, protected BootWorld {
protected:
    void SetUp() override {
        // The sample as it is: its own global controller in the data bundle.
        Varnik::App::ContentPack::Pack(Varnik::App::Testing::SampleContent(), served);
        controllerModule = [this](Varnik::App::Host& h) { module = h.Add<ControllerSubSystem>(); };
        auto player = std::make_shared<Varnik::Model::GameData>();
        player->Id = BootLoginServer::PlayerId;
        player->CharacterLevel = 1;
        player->PlayerName = String("小明");
        gameServer.Record(player);
        gameServer.Reply<Varnik::Protocol::SetClientGlobalTrigger, Varnik::Protocol::SetClientGlobalTriggerResult>(
            std::make_shared<Varnik::Protocol::SetClientGlobalTriggerResult>());
        Start();
        StartBoot();
        ASSERT_TRUE(WaitFor([&] { return LoggedIn() && module->GlobalController() != nullptr; }))
            << "the boot did not reach the game login";
    }
    int Heard(const std::string& line) {
        return LinesContaining(Platform::LogType::Log, "ClientGlobalController " + line);
    }
    bool WelcomeOn() { return module->GlobalController()->GetTriggerEnabled(String(Welcome)); }

    std::shared_ptr<ControllerSubSystem> module;
};

TEST_F(ControllerBoot, TheGameLoginReachesTheSampleScriptWhichOpensTheMainUIForANamedPlayer) {
    ASSERT_TRUE(WaitFor([&] { return Count("LoadMainUI") == 1; }));
    EXPECT_EQ(Heard("GuiTypes.ktype|OnPlayerLogin"), 1);
}

TEST_F(ControllerBoot, ANamedButtonReachesTheScriptAsItsId) {
    auto check = engine->Templates().Instantiate("Test/LayoutCheck");
    ASSERT_NE(check, nullptr);
    Step();
    ASSERT_TRUE(Press("LayoutCheck/Panel/OkButton"));
    EXPECT_EQ(Heard("GuiTypes.ktype|ButtonPressed DezId.LayoutCheck.Ok"), 1);
}

TEST_F(ControllerBoot, ATriggerSwitchedOffTellsTheServerOnceAndItsPushSwitchesItBack) {
    ASSERT_TRUE(WelcomeOn());
    Rexes::SetGlobalTriggerEnabled().Invoke(String(Welcome), false);
    Rexes::SetGlobalTriggerEnabled().Invoke(String(Welcome), false);
    EXPECT_FALSE(WelcomeOn());
    ASSERT_TRUE(WaitFor([&] { return LinesContaining(Platform::LogType::Log, "ClientGlobalTrigger MainUIWelcome = False") == 1; }));
    EXPECT_EQ(gameServer.Count("SetClientGlobalTrigger on channel 2"), 1);

    // The server keeps the switch and tells the client, then switches it back.
    const auto push = [this](bool enabled) {
        auto notify = std::make_shared<Varnik::Protocol::ClientGlobalTriggerNotify>();
        notify->Key = String(Welcome);
        notify->Enabled = enabled;
        gameServer.Server().PushAll(Tessil::Value(notify), Tessil::Networking::NetworkDeliveryMethods::ReliableUnordered, 0);
    };
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    push(false);
    ASSERT_TRUE(WaitFor([&] { return !cache->GetClientGlobalTriggerEnabled(String(Welcome)); }));
    EXPECT_FALSE(WelcomeOn());
    push(true);
    ASSERT_TRUE(WaitFor([&] { return WelcomeOn(); }));
    EXPECT_FALSE(HappensSoon([&] { return gameServer.Count("SetClientGlobalTrigger on channel 2") > 1; }))
        << "a push sends no request";
}

TEST_F(ControllerBoot, ThirtyFiveSecondsOfFixedStepsBringThreeHeartbeats) {
    const int before = gameServer.Count("HeartBeat on channel 3");
    const auto& client = Varnik::Client::VarnikClientGlobal::GameClient();
    const int frames = static_cast<int>(35.0 / engine->FixedDeltaTime() + 0.5);
    for (int i = 0; i < frames; ++i) {
        Step();
        // Answers come over the socket and are taken in at the frames: a
        // millisecond of real time a frame lets them arrive, as a game's
        // frames do, before game time runs past a request and times it out.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The last one may still be on its way to the server: waited for in real
    // time, without frames, which would send more.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (gameServer.Count("HeartBeat on channel 3") - before < 3 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(gameServer.Count("HeartBeat on channel 3") - before, 3) << ::testing::PrintToString(gameServer.Log());
    EXPECT_TRUE(client->IsConnected());
}

}  // namespace
