#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/DataStage.h"
#include "game/board/TazenBoard.h"
#include "game/headless/ScenarioBoard.h"
#include "tools/board_sim/BoardSim.h"
#include "tools/board_sim/BoardSolver.h"

namespace {
using namespace Varnik::Game;
using namespace Varnik::Tools;
using Json = nlohmann::ordered_json;

const std::string Content = VARNIK_SAMPLE_CONTENT;
const std::string Scenarios = Content + "/scenarios/";

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A played game as the solver and the record see it.
struct Played {
    int Code = -1;
    GameOutcome Outcome = GameOutcome::Playing;
    std::string State;
    int32_t StepUsed = 0, StepRest = 0;
    // The board's record, one "Action [u,v]" a step.
    std::vector<std::string> Record;
};

Played Play(const std::string& scenarioText, const std::string& level, int32_t seed,
            std::optional<int32_t> visualSeed = std::nullopt) {
    Varnik::App::DataStage::Load(Content);
    Played p;
    p.Code = PlayScenarioQuietly(scenarioText, level, seed, visualSeed, [&](TazenBoardGame& game) {
        auto& board = game;
        p.Outcome = game.Outcome();
        p.State = game.CanonicalState();
        p.StepUsed = board.Board().StepUsed();
        p.StepRest = board.Board().StepRest();
        if (auto info = board.Board().GetRecordInfo())
            for (const auto& step : info->Steps) p.Record.push_back(step->ToString());
    });
    return p;
}

// The checked-in scripted wins: scenario name, level and board seed.
struct Win {
    const char* Name;
    const char* Level;
    int32_t Seed;
};
const Win Wins[] = {{"board_win_Level_1_1", "Level_1_1", 1},
                     {"board_win_Level_1_2", "Level_1_2", 1},
                     {"board_win_Level_1_3", "Level_1_3", 1},
                     {"board_win_Level_1_4", "Level_1_4", 1}};

// Every tap on a cell is one stick rise, recorded with its cell; every stick
// tap one pop, with or without the order to end the step; nothing else.
TEST(ScriptedWinTest, RecordHoldsExactlyTheStepsItsInputsCaused) {
    for (const Win& w : Wins) {
        SCOPED_TRACE(w.Name);
        const std::string text = Read(Scenarios + w.Name + ".json");
        const Played p = Play(text, w.Level, w.Seed);
        ASSERT_EQ(p.Code, 0);
        EXPECT_EQ(p.Outcome, GameOutcome::Win);
        const Json inputs = Json::parse(text)["inputs"];
        ASSERT_EQ(p.Record.size(), inputs.size());
        int32_t pops = 0;
        for (size_t i = 0; i < inputs.size(); ++i) {
            SCOPED_TRACE("input " + std::to_string(i));
            if (inputs[i]["kind"] == "tap") {
                EXPECT_EQ(p.Record[i], "StickPierce [" + std::to_string(inputs[i]["u"].get<int>()) + "," +
                                           std::to_string(inputs[i]["v"].get<int>()) + "]");
            } else {
                ASSERT_EQ(inputs[i]["kind"], "tapStick");
                EXPECT_TRUE(p.Record[i] == "Fire [0,0]" || p.Record[i] == "FireAndFinishStep [0,0]") << p.Record[i];
                ++pops;
            }
        }
        // Each stick tap of the script ends a step (something was pierced in it).
        EXPECT_EQ(p.StepUsed, pops);
    }
}

// The game's unseeded source moves looks and orders hints only: a script
// that starts no hint plays to the same board and record on any visual seed.
TEST(ScriptedWinTest, AnotherVisualSeedChangesNeitherResultNorRecord) {
    const Win& w = Wins[0];
    const std::string text = Read(Scenarios + w.Name + ".json");
    const Played base = Play(text, w.Level, w.Seed);
    ASSERT_EQ(base.Outcome, GameOutcome::Win);
    for (const int32_t visual : {2, 77, -5}) {
        SCOPED_TRACE(visual);
        const Played other = Play(text, w.Level, w.Seed, visual);
        EXPECT_EQ(other.Outcome, base.Outcome);
        EXPECT_EQ(other.State, base.State);
        EXPECT_EQ(other.Record, base.Record);
    }
}

// The visual seed does restart the board's unseeded source, repeatably: its
// next draw after the same game differs by visual seed alone.
TEST(ScriptedWinTest, VisualSeedRestartsTheUnseededSource) {
    Varnik::App::DataStage::Load(Content);
    const std::string text = Read(Scenarios + "board_win_Level_1_1.json");
    auto nextDraw = [&](std::optional<int32_t> visual) {
        int32_t draw = -1;
        PlayScenarioQuietly(text, "Level_1_1", 1, visual, [&](TazenBoardGame& game) {
            draw = game.Board().PlatformRandom().Next(0, 1 << 30);
        });
        return draw;
    };
    const int32_t one = nextDraw(1);
    EXPECT_EQ(nextDraw(1), one);
    EXPECT_NE(nextDraw(2), one);
    EXPECT_NE(nextDraw(std::nullopt), one);
}

TEST(BoardSolverTest, FindsAWinThatTheRunnerReplays) {
    Varnik::App::DataStage::Load(Content);
    std::ostringstream log;
    SolveBounds bounds;
    bounds.Beam = 2;
    bounds.StepBeam = 3;
    const SolveResult r = SolveLevel("Level_1_1", 1, bounds, log);
    ASSERT_TRUE(r.Won) << log.str();
    EXPECT_EQ(r.StepLimit, 20);
    EXPECT_LE(r.Games, bounds.MaxGames);
    // No stick tap on a stick without a pierce of its step: that would start a hint.
    const Played p = Play(SolutionScenario(r.Inputs, r.StepLimit), "Level_1_1", 1);
    EXPECT_EQ(p.Outcome, GameOutcome::Win);
    EXPECT_EQ(p.StepRest, r.StepsLeft);
    EXPECT_EQ(p.Record.size(), r.Inputs.size());
}

TEST(BoardSolverTest, StopsAtItsGameBoundWithTheBestFound) {
    Varnik::App::DataStage::Load(Content);
    std::ostringstream log;
    SolveBounds bounds;
    bounds.MaxGames = 30;
    const SolveResult r = SolveLevel("Level_1_1", 1, bounds, log);
    EXPECT_FALSE(r.Won);
    EXPECT_EQ(r.Games, 30);
    EXPECT_GT(r.RestTargets, 0);
    EXPECT_NE(log.str().find("not won"), std::string::npos);
}

TEST(BoardSolverTest, SolutionScenarioIsABoardScenarioTimedByIdle) {
    ScenarioInput tap;
    tap.Kind = "tap";
    tap.Values = {{"u", 3}, {"v", 7}};
    ScenarioInput stick;
    stick.Kind = "tapStick";
    const Json j = Json::parse(SolutionScenario({tap, stick}, 22));
    EXPECT_EQ(j["mode"], "board");
    EXPECT_EQ(j["options"]["stepLimit"], 22);
    EXPECT_EQ(j["inputs"].dump(),
              R"([{"kind":"tap","when":"idle","u":3,"v":7},{"kind":"tapStick","when":"idle"}])");
    EXPECT_EQ(Json::parse(SolutionScenario({}, 20))["inputs"].size(), 0u);
}

// The options that cannot go together are bad input (exit 2), named.
TEST(BoardSolverTest, ConflictingOptionsAreBadInput) {
    struct Case {
        std::vector<std::string> Args;
        const char* Says;
    };
    const Case cases[] = {
        {{"--solve", "--level", "Level_1_1", "--seed", "1", "--inputs", Scenarios + "tap_win.json"}, "--solve"},
        {{"--solve", "--level", "Level_1_1", "--seed", "1", "--policy", "3"}, "--solve"},
        {{"--solve", "--level", "Nowhere", "--seed", "1"}, "unknown level"},
        {{"--solve", "--level", "Level_1_1", "--seed", "1", "--beam", "0"}, "--beam"},
        {{"--level", "Level_1_1", "--seed", "1", "--visual-seed", "2", "--record", "x.game.json"}, "--visual-seed"},
        {{"--level", "Level_1_1", "--seed", "1", "--visual-seed", "2.5"}, "not a whole number"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        std::vector<std::string> args = {"--content", Content};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        EXPECT_EQ(RunBoardSim(args, out, err), 2) << c.Says;
        EXPECT_NE(err.str().find(c.Says), std::string::npos) << err.str();
    }
    EXPECT_FALSE(std::filesystem::exists("x.game.json"));
}

}  // namespace
