// The board view's marks over the golden replays played in the game scene:
// marks are shown while a game is played, none is left once the game has its
// result, the backgrounds end by themselves, and the row winds go with the
// match, so the scene is left with only its own objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/DataStage.h"
#include "game/board/MatchContext.h"
#include "game/board/TazenBoard.h"
#include "game/headless/ReplayVerifier.h"
#include "game/views/indicator/GoalBars.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/GameSceneRunner.h"
#include "platform/engine/Engine.h"
#include "registry/Rexes.h"

namespace {
using namespace Varnik;

const std::string Content = VARNIK_SAMPLE_CONTENT;
const std::set<std::string> MarkNames = {"StickTouch", "SkillAim", "PieceBorder", "TargetHighLight", "BlastBG",
                                         "RowWind"};

int CountNamed(const Platform::SceneObject& obj, const std::set<std::string>& names) {
    int n = names.count(obj.NameText()) ? 1 : 0;
    for (const auto& c : obj.Children())
        if (c && c->IsAlive()) n += CountNamed(*c, names);
    return n;
}

int CountNamed(const Platform::Engine& engine, const std::set<std::string>& names) {
    int n = 0;
    for (const auto& r : engine.RootObjects())
        if (r && r->IsAlive()) n += CountNamed(*r, names);
    return n;
}

struct SceneMarks : ::testing::Test {
    static void SetUpTestSuite() { App::DataStage::Load(Content); }
    void TearDown() override { Game::ReplayVerifier::ResetGameGlobals(false); }
};

TEST_F(SceneMarks, NoMarkOutlivesAGoldenReplaysResultAndTheSceneKeepsOnlyItsOwnObjects) {
    int games = 0, gamesWithMarks = 0, gamesEnded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Content + "/replays")) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 10 || name.substr(name.size() - 10) != ".game.json") continue;
        const Game::GameFile file = Game::ReadGameFilePath(entry.path().string());
        Views::SceneRunOptions o;
        o.Level = file.Level;
        o.Seed = file.Seed;
        o.Dt = file.Dt;
        o.Developer = true;
        o.Setup = Views::MakeSceneScenarioReader().ReadText(file.Scenario, "scenario");
        Client::Rexes::ResetForTests();
        Platform::Engine engine;
        {
            Views::GameSceneRunner runner(engine);
            runner.Start(o);
            int most = 0;
            bool leftAfterResult = false;
            while (!runner.Finished()) {
                runner.Step(o.Dt);
                Views::BoardComponent* board = runner.Board();
                if (!board || !board->BoardMain()) continue;
                most = std::max(most, CountNamed(engine, MarkNames));
                if (board->BoardMain()->GameResult() != Game::GameResults::None && board->Marks().Count() > 0)
                    leftAfterResult = true;
            }
            ++games;
            if (most > 0) ++gamesWithMarks;
            EXPECT_FALSE(leftAfterResult) << name;
            // A game with its result keeps no mark; the backgrounds fade out by themselves.
            for (int i = 0; i < 200; ++i) engine.Step(o.Dt);
            Views::BoardComponent* board = runner.Board();
            const bool ended = board && board->BoardMain() &&
                               board->BoardMain()->GameResult() != Game::GameResults::None;
            if (ended) {
                ++gamesEnded;
                EXPECT_EQ(CountNamed(engine, {"StickTouch", "SkillAim", "PieceBorder", "TargetHighLight", "BlastBG"}),
                          0)
                    << name;
            }
            if (board) board->CloseMatch();
            engine.Step(o.Dt);
            EXPECT_EQ(CountNamed(engine, MarkNames), 0) << name;
        }
    }
    EXPECT_GT(games, 12);
    EXPECT_GT(gamesWithMarks, 0);
    EXPECT_GT(gamesEnded, 0);
}

// The score bar follows the board's score: at every frame of a won level its
// stars are lit exactly where the score has reached their thresholds.
TEST_F(SceneMarks, TheGoalBarsStarsFollowTheBoardsScoreThroughAWonLevel) {
    const Game::GameFile file = Game::ReadGameFilePath(Content + "/replays/win_Level_1_2.game.json");
    Views::SceneRunOptions o;
    o.Level = file.Level;
    o.Seed = file.Seed;
    o.Dt = file.Dt;
    o.Setup = Views::MakeSceneScenarioReader().ReadText(file.Scenario, "scenario");
    Client::Rexes::ResetForTests();
    Platform::Engine engine;
    Views::GameSceneRunner runner(engine);
    runner.Start(o);
    int lit = 0, frames = 0;
    while (!runner.Finished()) {
        runner.Step(o.Dt);
        Views::BoardComponent* board = runner.Board();
        auto mode = Game::CurrentMatch::Mode();
        auto bar = board ? board->GoalBar.lock() : nullptr;
        if (!board || !board->BoardMain() || !mode || !bar) continue;
        ++frames;
        const float total = board->BoardMain()->Score() + board->BoardMain()->ScoreFromDefender();
        if (total <= 0) continue;  // the bar is first drawn when a score comes
        const int32_t s3 = mode->GetStarScore(3);
        const float top = s3 < 2 ? 1.0f : static_cast<float>(s3);
        const bool want[3] = {total >= static_cast<float>(mode->GetStarScore(1)),
                              total >= static_cast<float>(mode->GetStarScore(2)), total >= top};
        for (int32_t star = 1; star <= 3; ++star) {
            ASSERT_EQ(bar->IsStarHighlighted(star), want[star - 1]) << "star " << star << " at " << total;
            lit += want[star - 1] ? 1 : 0;
        }
    }
    EXPECT_GT(frames, 0);
    EXPECT_GT(lit, 0) << "the won level reaches a star";
}

}  // namespace
