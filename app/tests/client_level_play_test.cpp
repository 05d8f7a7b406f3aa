// A main-line level in the client's own game scene, in the screen test
// kit's logged-in world, played as the road plays it: the seed pinned, the
// main line's mode set and the doors closed on the way to the game scene,
// then a scenario's inputs as pointer input at the cells' screen points. The
// sample's winning scenario wins the level under its seed (the win window
// pops up and the finish is reported); another seed deals another board.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "app/tests/ScenePlay.h"
#include "client/ClientGameDataCache.h"
#include "game/board/GamePlays.h"
#include "game/board/GameSession.h"
#include "game/board/MatchContext.h"
#include "game/board/TazenBoard.h"
#include "game/headless/BoardDigest.h"
#include "game/headless/ScenarioBoard.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/GameSceneRunner.h"
#include "game/views/scene/ScenarioGestures.h"
#include "game/views/scene/SceneSupport.h"
#include "gui/levels/WinWindowComponent.h"
#include "gui/windows/PopUpWindows.h"
#include "model/player/CharacterAbilityInfo.h"
#include "model/player/GameData.h"
#include "protocol/LevelMessages.h"
#include "registry/Rexes.h"

namespace {

using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using Varnik::Views::BoardComponent;
using Varnik::Views::LevelTestComponent;
using Varnik::Views::ScenarioGestures;
using namespace Varnik::Model;
namespace P = Varnik::Protocol;

const std::string WinScenario = std::string(VARNIK_SOURCE_DIR) + "/content/sample/scenarios/board_win_Level_1_1.json";

class ClientLevelPlay : public ::testing::Test {
protected:
    ~ClientLevelPlay() override {
        LevelTestComponent::PinSeed(0);
        Varnik::Game::GamePlays::UnsetLevel();
        Rexes::ResetForTests();
    }

    void SetUp() override {
        auto player = std::make_shared<GameData>();
        player->Vitality = 100;
        VarnikAppTest::GiveDefaultStick(*player);
        VarnikAppTest::LogInOnTheMainUI(world, player, "Level_1_1");
        ASSERT_FALSE(HasFatalFailure());
        world.gameServer.Reply<P::FinishLevel, P::FinishLevelResult>(std::make_shared<P::FinishLevelResult>());
    }

    Varnik::Game::GameSession* Session() const { return VarnikAppTest::OpenSession(world); }

    // The level through the doors under `pin` (0: none), up to its first idle board.
    void Enter(int32_t pin) {
        LevelTestComponent::PinSeed(pin);
        Varnik::Game::GamePlays::SetLevelMainLine(String("Level_1_1"), 1);
        Rexes::CloseDoorToGameScene().Invoke();
        const auto before = Session();
        ASSERT_TRUE(world.WaitFor(
            [&] {
                auto* session = Session();
                return session && session != before && Varnik::Game::MatchIsIdle(*session);
            },
            std::chrono::seconds(30)))
            << "the game scene did not come to an idle board";
    }

    struct Dealt {
        int32_t Seed = 0;
        std::string Board;
    };
    Dealt Deal() const {
        auto* session = Session();
        Varnik::Game::MatchScope scope(session->Context());
        return {session->Board().Seed(), Varnik::Game::CanonicalDump(session->Board())};
    }

    bool PlayOut(ScenarioGestures& gestures, std::chrono::seconds limit) {
        return VarnikAppTest::PlayOut(world, gestures, limit);
    }
    bool WinShown() const { return VarnikAppTest::WinShown(world); }

    // The reports the server took, as "<level>" or "<level> cleared".
    std::vector<std::string> Reported() const {
        std::vector<std::string> reported;
        for (const auto& r : world.gameServer.Taken<P::FinishLevel>())
            if (r.Info) reported.push_back(r.Info->LevelKey.str() + (r.Info->TargetCleared ? " cleared" : ""));
        return reported;
    }

    LoggedInWorld world;
};

TEST_F(ClientLevelPlay, TheWinningScenarioWinsTheLevelUnderItsPinnedSeed) {
    Enter(1);
    ASSERT_FALSE(HasFatalFailure());
    {
        Varnik::Game::MatchScope scope(Session()->Context());
        ASSERT_TRUE(Varnik::Game::CurrentMatch::Mode());
        EXPECT_FALSE(Varnik::Game::CurrentMatch::Mode()->IsDebuging()) << "the player's main-line game";
    }
    ScenarioGestures gestures(Varnik::Views::MakeSceneScenarioReader().ReadFile(WinScenario).Inputs);
    ASSERT_EQ(gestures.Inputs().size(), 9u);
    EXPECT_FALSE(WinShown());
    ASSERT_TRUE(PlayOut(gestures, std::chrono::seconds(60)))
        << gestures.TakenCount() << " of " << gestures.Inputs().size() << " inputs taken";
    // Nine presses of the pointer became nine steps of the board.
    ASSERT_TRUE(world.WaitFor([&] { return WinShown(); }, std::chrono::seconds(60))) << "no win window";
    EXPECT_EQ(Varnik::Game::MatchOutcome(*Session()), Varnik::Game::GameOutcome::Win);
    ASSERT_TRUE(world.WaitFor(
        [&] { return world.gameServer.Count("FinishLevel on channel 1") == 1 && !Reported().empty(); },
        std::chrono::seconds(10)));
    EXPECT_EQ(Reported(), std::vector<std::string>{"Level_1_1 cleared"});
}

TEST_F(ClientLevelPlay, OnePinDealsOneBoardAndAnotherPinAnother) {
    Enter(1);
    ASSERT_FALSE(HasFatalFailure());
    const Dealt first = Deal();
    Enter(1);
    ASSERT_FALSE(HasFatalFailure());
    const Dealt again = Deal();
    Enter(2);
    ASSERT_FALSE(HasFatalFailure());
    const Dealt other = Deal();
    EXPECT_EQ(again.Seed, first.Seed);
    EXPECT_EQ(again.Board, first.Board);
    EXPECT_NE(other.Seed, first.Seed);
    EXPECT_NE(other.Board, first.Board);
}

TEST_F(ClientLevelPlay, TheWinningScenarioDoesNotWinAnotherSeedsBoard) {
    Enter(2);
    ASSERT_FALSE(HasFatalFailure());
    ScenarioGestures gestures(Varnik::Views::MakeSceneScenarioReader().ReadFile(WinScenario).Inputs);
    // Its taps may or may not all find a move on this board; either way no win.
    PlayOut(gestures, std::chrono::seconds(30));
    world.RunFor(30);
    EXPECT_FALSE(WinShown());
    EXPECT_NE(Varnik::Game::MatchOutcome(*Session()), Varnik::Game::GameOutcome::Win);
}

}  // namespace
