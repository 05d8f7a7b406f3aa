// The client's own game scene in the screen test kit's logged-in world: a
// level card of the main UI's list starts its level, the doors close, and
// the scene "Varnik" plays the main-line level GamePlays names, with the
// match windows in it; its win sends the finish report. (The main line draws
// its level's seed, so the win is the developer's key, not a scenario's.)
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "app/testing/MatchProbe.h"
#include "app/tests/ScenePlay.h"
#include "client/ClientGameDataCache.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchCommands.h"
#include "gui/levels/WinWindowComponent.h"
#include "model/player/GameData.h"
#include "protocol/LevelMessages.h"
#include "registry/Rexes.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using namespace Varnik::Model;
namespace P = Varnik::Protocol;

class ClientGameScene : public ::testing::Test {
protected:
    ~ClientGameScene() override {
        Varnik::Game::GamePlays::UnsetLevel();
        Rexes::LocalLevelRequest().Value(Tessil::Value());
        Rexes::ResetForTests();
    }

    void SetUp() override {
        auto player = std::make_shared<GameData>();
        player->Vitality = 100;
        VarnikAppTest::LogInOnTheMainUI(world, player, "Level_1_1");
        ASSERT_FALSE(HasFatalFailure());
        world.gameServer.Reply<P::StartLevel, P::StartLevelResult>(std::make_shared<P::StartLevelResult>());
        world.gameServer.Reply<P::FinishLevel, P::FinishLevelResult>(std::make_shared<P::FinishLevelResult>());
    }

    template <class T>
    std::shared_ptr<T> InScene() const {
        for (const auto& root : world.engine->RootObjects())
            if (root && root->IsAlive())
                if (auto w = root->GetComponentInChildren<T>(true)) return w;
        return nullptr;
    }

    // The reports the server took, as "<level>" or "<level> cleared".
    std::vector<std::string> Reported() const {
        std::vector<std::string> reported;
        for (const auto& r : world.gameServer.Taken<P::FinishLevel>())
            if (r.Info) reported.push_back(r.Info->LevelKey.str() + (r.Info->TargetCleared ? " cleared" : ""));
        return reported;
    }

    LoggedInWorld world;
};

TEST_F(ClientGameScene, TheLevelCardLeadsThroughTheDoorsIntoTheGameSceneWhoseWinIsReported) {
    VarnikAppTest::PressListCard(world, "Level_1_1");
    ASSERT_FALSE(HasFatalFailure());

    // The start's reply names the main-line level; the doors close and the
    // game scene is loaded.
    ASSERT_TRUE(world.WaitFor([&] { return Varnik::App::Testing::OpenSession() != nullptr; }, std::chrono::seconds(20)))
        << "the game scene did not start its match";
    EXPECT_EQ(world.gameServer.ChannelsOf("StartLevel"), std::vector<int32_t>{1});
    Varnik::Game::GameSession* session = Varnik::App::Testing::OpenSession();
    ASSERT_TRUE(session);
    {
        Varnik::Game::MatchScope scope(session->Context());
        const auto mode = Varnik::Game::CurrentMatch::Mode();
        ASSERT_TRUE(mode && mode->PlayingLevel());
        EXPECT_EQ(mode->PlayingLevel()->Key.str(), "Level_1_1");
        EXPECT_FALSE(mode->IsDebuging()) << "the player's main-line game";
    }
    EXPECT_TRUE(InScene<WinWindowComponent>()) << "the match windows are in the scene";
    EXPECT_TRUE(world.engine->Find("ChestWindowCanvas")) << "the win's rewards open in the scene's chest window";
    world.Step(60);
    EXPECT_NE(session->Board().ActionState(), Varnik::Game::BoardActionStates::None);

    // A win (the developer's key) opens the win window, which reports it.
    Varnik::Game::MatchCommand win;
    win.Kind = "debugWin";
    session->Post(win);
    ASSERT_TRUE(world.WaitFor(
        [&] { return world.gameServer.Count("FinishLevel on channel 1") == 1 && !Reported().empty(); },
        std::chrono::seconds(30)));
    EXPECT_EQ(Reported(), std::vector<std::string>{"Level_1_1 cleared"});
}

}  // namespace
