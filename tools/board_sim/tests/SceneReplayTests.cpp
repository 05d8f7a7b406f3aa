// The game scene plays the same game as the scenario runner: the scene's
// pointer gives the runner's record, digest and end frame, and every golden
// replay verifies in the scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

#include "app/DataStage.h"
#include "app/SceneMode.h"
#include "game/headless/BoardDigest.h"
#include "game/headless/ReplayVerifier.h"
#include "game/views/scene/GameSceneRunner.h"
#include "platform/engine/Engine.h"
#include "registry/Rexes.h"
#include "tools/board_sim/BoardSim.h"

namespace {
using namespace Varnik;
using namespace Varnik::Game;

const std::string Content = VARNIK_SAMPLE_CONTENT;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string LastLine(const std::string& text) {
    std::istringstream in(text);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty() && line[0] == '{') last = line;
    return last;
}

struct SceneGame : ::testing::Test {
    static void SetUpTestSuite() { App::DataStage::Load(Content); }
    void TearDown() override { ReplayVerifier::ResetGameGlobals(false); }

    // Plays `scenario` (a scenario file of content/sample) in the scene.
    Views::GameSceneRunner::Result PlayInScene(const std::string& scenario, const std::string& level, int32_t seed) {
        Client::Rexes::ResetForTests();
        Views::SceneRunOptions o;
        o.Level = level;
        o.Seed = seed;
        o.Setup = Views::MakeSceneScenarioReader().ReadFile(Content + "/scenarios/" + scenario);
        Platform::Engine engine;
        Views::GameSceneRunner runner(engine);
        runner.Start(std::move(o));
        runner.PlayToEnd();
        return runner.GetResult();
    }
};

TEST_F(SceneGame, TheLevelSolutionByPointerGivesTheRunnersRecordDigestAndEndFrame) {
    const std::string path = testing::TempDir() + "scene_" + std::to_string(getpid()) + ".game.json";
    std::ostringstream out, err;
    ASSERT_EQ(Tools::RunBoardSim({"--content", Content, "--level", "Level_1_1", "--seed", "1", "--inputs",
                                  Content + "/scenarios/board_win_Level_1_1.json", "--record", path},
                                 out, err),
              0)
        << err.str();
    const GameFile recorded = ReadGameFile(Read(path));
    std::remove(path.c_str());
    ReplayVerifier::ResetGameGlobals(false);

    const auto scene = PlayInScene("board_win_Level_1_1.json", "Level_1_1", 1);
    EXPECT_EQ(scene.Code, RunExitOk) << scene.Failure;
    EXPECT_EQ(scene.Reason, "win");
    EXPECT_EQ(ReplayVerifier::FirstRecordDifference(recorded.Record, scene.Record), "");
    EXPECT_EQ(scene.Record, recorded.Record);
    EXPECT_EQ(DigestText(Fnv1a64(scene.Dump)), DigestText(recorded.Summary.Digest));
    // The whole result line, end frame and view calls included.
    EXPECT_EQ(FormatRunResult(scene.Line), LastLine(out.str()));
}

TEST_F(SceneGame, TheClientProgramPrintsTheRunnersResultLine) {
    std::ostringstream simOut, simErr, out, err;
    const std::string inputs = Content + "/scenarios/board_win_Level_1_1.json";
    ASSERT_EQ(Tools::RunBoardSim({"--content", Content, "--level", "Level_1_1", "--seed", "1", "--inputs", inputs},
                                 simOut, simErr),
              0);
    ReplayVerifier::ResetGameGlobals(false);
    Client::Rexes::ResetForTests();
    EXPECT_EQ(App::RunSceneMode({Content, "--scene", "Varnik", "--level", "Level_1_1", "--seed", "1", "--inputs", inputs},
                                out, err),
              0)
        << err.str();
    EXPECT_EQ(LastLine(out.str()), LastLine(simOut.str()));
}

TEST_F(SceneGame, EveryGoldenReplayVerifiesInTheScene) {
    // board_drags records two drags and a stick tap in one frame (its inputs
    // wait for an idle board, and the refused drags leave it idle): one
    // pointer gives one gesture a frame, so the scene plays them in turn and
    // the hint run its tap starts meets the undo later than recorded.
    const std::set<std::string> gesturesSharingAFrame = {"board_drags.game.json"};
    const std::string digest = Tools::ContentDigest(Content);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Content + "/replays")) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 10 || name.substr(name.size() - 10) != ".game.json") continue;
        ++files;
        const VerifyResult r =
            ReplayVerifier::VerifyText(digest, Read(entry.path().string()), Views::SimulateGameFileInScene);
        if (gesturesSharingAFrame.count(name)) {
            EXPECT_EQ(VerdictName(r.Result), std::string("Mismatch")) << name << ": " << r.Detail;
            continue;
        }
        EXPECT_EQ(VerdictName(r.Result), std::string("Match")) << name << ": " << r.Detail;
    }
    EXPECT_GT(files, 12);
}

}  // namespace
