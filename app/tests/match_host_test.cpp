// The client's match host over the game scene's match, as the screens see
// it: a main-line level chosen through the host and won there. The finish is
// heard once, after the step that gave the board its result; once the board
// view has gone and the match closed, the host still answers with that
// outcome and takes no more commands.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "app/testing/MatchProbe.h"
#include "app/tests/ScenePlay.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchCommands.h"
#include "game/headless/ScenarioBoard.h"
#include "game/views/scene/GameSceneRunner.h"
#include "game/views/scene/SceneSupport.h"
#include "gui/shell/MatchHostAccess.h"
#include "model/player/GameData.h"
#include "protocol/LevelMessages.h"
#include "registry/Rexes.h"

namespace {

using Varnik::App::MatchOutcome;
using Varnik::Client::Rexes;
namespace P = Varnik::Protocol;
namespace Probe = Varnik::App::Testing;

const std::string WinScenario = std::string(VARNIK_SOURCE_DIR) + "/content/sample/scenarios/board_win_Level_1_1.json";

class MatchHostOfTheGameScene : public ::testing::Test {
protected:
    ~MatchHostOfTheGameScene() override {
        Varnik::Views::LevelTestComponent::PinSeed(0);
        Varnik::Game::GamePlays::UnsetLevel();
        Rexes::LocalLevelRequest().Value(Tessil::Value());
        Rexes::ResetForTests();
    }
    void SetUp() override {
        auto player = std::make_shared<Varnik::Model::GameData>();
        player->Vitality = 100;
        VarnikAppTest::GiveDefaultStick(*player);
        VarnikAppTest::LogInOnTheMainUI(world, player, "Level_1_1");
        ASSERT_FALSE(HasFatalFailure());
        world.gameServer.Reply<P::StartLevel, P::StartLevelResult>(std::make_shared<P::StartLevelResult>());
        world.gameServer.Reply<P::FinishLevel, P::FinishLevelResult>(std::make_shared<P::FinishLevelResult>());
    }

    Varnik::App::Testing::LoggedInWorld world;
};

TEST_F(MatchHostOfTheGameScene, TheFinishIsHeardOnceAndItsOutcomeStandsAfterTheMatchCloses) {
    auto host = Varnik::Functions::MatchHost();
    ASSERT_TRUE(host);
    EXPECT_FALSE(host->IsMatchOpen());
    EXPECT_FALSE(host->Post(Varnik::Game::MatchCommand{"undo", {}})) << "no match to post to";
    std::vector<MatchOutcome> heard;
    auto listener = host->Finished().Subscribe([&](const MatchOutcome& o) { heard.push_back(o); });

    // The level chosen through the host, under the winning scenario's seed.
    Varnik::Views::LevelTestComponent::PinSeed(1);
    host->Play(Varnik::App::PlayMainLine{Tessil::String("Level_1_1"), 1});
    Rexes::CloseDoorToGameScene().Invoke();
    ASSERT_TRUE(world.WaitFor([&] { return Probe::OpenSession() && Varnik::Game::MatchIsIdle(*Probe::OpenSession()); },
                              std::chrono::seconds(30)));
    EXPECT_TRUE(host->IsMatchOpen());
    {
        // The game the host was asked for is the one the rules play.
        Varnik::Game::MatchScope scope(Probe::OpenSession()->Context());
        const auto mode = Varnik::Game::CurrentMatch::Mode();
        ASSERT_TRUE(mode && mode->PlayingLevel());
        EXPECT_EQ(mode->PlayingLevel()->Key.str(), "Level_1_1");
        EXPECT_EQ(mode->LevelNumber(), 1);
        EXPECT_FALSE(mode->IsDebuging());
    }
    Varnik::Views::ScenarioGestures gestures(Varnik::Views::MakeSceneScenarioReader().ReadFile(WinScenario).Inputs);
    ASSERT_TRUE(VarnikAppTest::PlayOut(world, gestures, std::chrono::seconds(60)));
    ASSERT_TRUE(world.WaitFor([&] { return !heard.empty(); }, std::chrono::seconds(60))) << "no finish heard";
    ASSERT_EQ(heard.size(), 1u);
    Varnik::Game::TazenBoard* board = Probe::OpenBoard();
    ASSERT_TRUE(board);
    // Heard at the first result the board gave: the level cleared.
    EXPECT_EQ(heard[0].Result, Varnik::Game::GameResults::LevelClear);
    EXPECT_TRUE(heard[0].LevelCleared);
    EXPECT_EQ(heard[0].LevelKey.str(), "Level_1_1");
    world.Step(30);
    EXPECT_EQ(heard.size(), 1u) << "one finish per match";

    const Varnik::Game::GameResults result = board->GameResult();
    EXPECT_NE(result, Varnik::Game::GameResults::None);
    const int32_t stepRest = board->StepRest();
    const float score = board->Score();
    Varnik::Views::BoardComponent* view = Probe::MatchView();
    ASSERT_TRUE(view && view->Owner());
    world.engine->DestroyImmediate(view->Owner());
    EXPECT_FALSE(host->IsMatchOpen());
    EXPECT_FALSE(Probe::OpenSession());
    const auto kept = host->Outcome();
    ASSERT_TRUE(kept) << "the closed match's outcome stands";
    EXPECT_EQ(kept->Result, result) << "as the board stood when the match closed";
    EXPECT_EQ(kept->LevelKey.str(), "Level_1_1");
    EXPECT_EQ(kept->Tally.StepRest, stepRest);
    EXPECT_EQ(kept->Tally.Score, score);
    EXPECT_EQ(kept->Mode, heard[0].Mode);
    EXPECT_FALSE(host->Post(Varnik::Game::MatchCommand{"undo", {}})) << "the closed match takes no commands";
    EXPECT_FALSE(host->BoardReads());
    EXPECT_EQ(heard.size(), 1u) << "closing is no second finish";
}

}  // namespace
