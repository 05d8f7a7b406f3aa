// The client from its start-up to the main scene in the boot world, as the
// program goes: the start-up component makes every module, the boot scene's
// logo plays three seconds and starts the boot through the loading screen,
// and after the game login the sample's global controller script opens the
// main UI through the doors - at once for a named player, after the name
// window for a new one.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/testing/BootWorld.h"
#include "model/player/GameData.h"
#include "platform/engine/Widgets.h"
#include "protocol/SessionMessages.h"
#include "registry/Rexes.h"

namespace {

using Tessil::String;
using Varnik::App::Testing::BootWorld;

constexpr const char* NameWindow = "GameBegin/Canvas/LoginWindows/UserNameWindow";

class BootRoad : public ::testing::Test, protected BootWorld {
protected:
    void StartInTheBootScene() {
        Start();
        engine->Scenes().LoadScene("GameBegin");
        Step(3);
    }
    bool NameWindowShown() {
        auto window = engine->Find(NameWindow);
        return window && window->ActiveInHierarchy();
    }
};

TEST_F(BootRoad, TheLogoStartsTheBootAndTheLoginOpensTheMainUIThroughTheDoors) {
    StartInTheBootScene();
    RunFor(2.5);
    EXPECT_EQ(Count("StartBoot"), 0u) << "the logo plays its three seconds first";
    ASSERT_TRUE(WaitFor([&] { return Count("StartBoot") == 1; }));
    ASSERT_TRUE(WaitFor([&] { return Count("LoadMainUI") == 1; })) << "the global controller did not open the main UI";
    EXPECT_EQ(Heard("OnPlayerLogin"), 1);
    // The doors close, then the main scene loads.
    ASSERT_TRUE(WaitFor([&] { return InScene("MainUI"); }));
    EXPECT_EQ(Count("LoadScene MainUI"), 0u) << "the loading screen loads the scene itself, not through the boot";
    EXPECT_FALSE(NameWindowShown());
    std::lock_guard<std::mutex> g(errorsLock);
    for (const auto& e : errors) EXPECT_EQ(e.find("Global controller"), std::string::npos) << e;
}

TEST_F(BootRoad, ANewPlayerIsAskedForANameAndTheMainUIOpensOnceTheServerTookIt) {
    auto player = gameServer.NewRecord();
    player->PlayerName = String();
    gameServer.Record(player);
    std::mutex namesLock;
    std::vector<std::string> names;
    gameServer.Reply<Varnik::Protocol::SetPlayerName, Varnik::Protocol::SetPlayerNameResult>(
        [&](const Varnik::Protocol::SetPlayerName& request) {
            {
                std::lock_guard<std::mutex> g(namesLock);
                names.push_back(request.Name.str());
            }
            auto result = std::make_shared<Varnik::Protocol::SetPlayerNameResult>();
            result->IsSuccessed = true;
            return result;
        });
    StartInTheBootScene();
    ASSERT_TRUE(WaitFor([&] { return LoggedIn() && NameWindowShown(); })) << "no name window after the login";
    EXPECT_EQ(Heard("OnPlayerLogin"), 1);
    EXPECT_EQ(Count("LoadMainUI"), 0u);

    ASSERT_TRUE(Type(std::string(NameWindow) + "/UserName", "小明"));
    ASSERT_TRUE(Press(std::string(NameWindow) + "/SubmitBtn"));
    ASSERT_TRUE(WaitFor([&] { return Count("LoadMainUI") == 1; }));
    EXPECT_EQ(Heard("SetUsername"), 1);
    EXPECT_EQ(gameServer.ChannelsOf("SetPlayerName"), std::vector<int32_t>{1});
    {
        std::lock_guard<std::mutex> g(namesLock);
        EXPECT_EQ(names, std::vector<std::string>{"小明"});
    }
    ASSERT_TRUE(WaitFor([&] { return InScene("MainUI"); }));
}

}  // namespace
