// The client program's headless scene mode refuses what it cannot play before
// the scene starts, naming it, with the scenario runner's bad-input code.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Host.h"
#include "app/SceneMode.h"
#include "registry/Rexes.h"

namespace {

// VARNIK_SOURCE_DIR has to be a macro that expands to a string literal, since it is joined to the
// path by literal concatenation. The tests pass this path as the first argument, ahead of the
// flags.
const std::string Sample = VARNIK_SOURCE_DIR "/content/sample";

// A scenario file of the test's own, removed with the test.
struct TempScenario {
    // The process id keeps test processes that run side by side from writing the same file:
    // "scene_late_tap" in process 4211 becomes "scene_late_tap_4211.json". Within one process the
    // names must differ.
    explicit TempScenario(const std::string& name, const std::string& text)
        : Path(testing::TempDir() + name + "_" + std::to_string(getpid()) + ".json") {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a run opens the file.
        std::ofstream(Path, std::ios::binary) << text;
    }
    ~TempScenario() { std::remove(Path.c_str()); }
    std::string Path;
};

struct SceneRun {
    // Starts at -1, which is none of the exit codes these tests expect from a run (0, 2 or 3).
    int Code = -1;
    std::string Out, Err;
};

// Plays in a host of its own, as a process started directly (no boot ran).
SceneRun PlayScene(const std::vector<std::string>& flags) {
    Varnik::App::Host host;
    // The flag outlives a single test, so a value left by an earlier one in this process is
    // cleared before the run.
    Varnik::Client::Rexes::ApplicationStarted().Value(false);
    std::vector<std::string> args = {Sample, "--headless"};
    args.insert(args.end(), flags.begin(), flags.end());
    std::ostringstream out, err;
    SceneRun r;
    r.Code = Varnik::App::RunSceneMode(args, out, err);
    // The text is copied out because both streams end with this call.
    r.Out = out.str();
    r.Err = err.str();
    return r;
}

struct BadRun {
    const char* name;
    std::vector<std::string> args;
    const char* named;  // what the message must name
};

TEST(SceneModeTest, BadInputExitsTwoNamingIt) {
    // Each row is a complete set of flags with one fault in it, so the exit code cannot come from
    // a second mistake.
    const std::vector<BadRun> cases = {
        // The level test's own default is not in the sample content.
        {"unknown level", {"--headless", "--level", "SideLevel.S_001_01", "--seed", "1"}, "SideLevel.S_001_01"},
        {"window option", {"--headless", "--level", "Level_1_1", "--seed", "1", "--offscreen"}, "--offscreen"},
        {"window option with a value",
         {"--headless", "--level", "Level_1_1", "--seed", "1", "--screenshot-frames", "idle"},
         "--screenshot-frames"},
        {"unknown scene", {"--headless", "--scene", "Other", "--level", "Level_1_1", "--seed", "1"}, "Other"},
        {"no seed", {"--headless", "--level", "Level_1_1"}, "--seed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {Sample};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::ostringstream out, err;
        EXPECT_EQ(Varnik::App::RunSceneMode(args, out, err), 2);
        EXPECT_NE(err.str().find(c.named), std::string::npos) << err.str();
        // This text opens the result line; finding it would mean that a game was played and
        // reported.
        EXPECT_EQ(out.str().find("{\"result\""), std::string::npos);
        // Clears the shared reactive values so that the next row does not inherit them. The checks
        // above are EXPECTs, so this runs even when one of them fails.
        Varnik::Client::Rexes::ResetForTests();
    }
}

// The flags here leave out --headless because PlayScene adds it. A file error must name the file
// and the position in it.
TEST(SceneModeTest, AnInputsFileErrorOrAnEmptyLevelExitsTwoNamingWhere) {
    // The first input is valid and the second is not, so the message has to say inputs[1]:
    // positions count from zero.
    const TempScenario unknownKind("scene_unknown_kind",
                                   R"({"mode":"board","inputs":[{"kind":"tap","u":0,"v":7},{"kind":"jump"}]})");
    const TempScenario missingCell("scene_missing_cell", R"({"mode":"board","inputs":[{"kind":"tap","u":0}]})");
    const TempScenario badDebugPiece("scene_bad_debug_piece",
                                     R"({"mode":"board","inputs":[{"kind":"debugPiece","u":1,"v":1,"index":6}]})");
    struct Case {
        const char* Name;
        std::vector<std::string> Flags;
        // Every one of these texts must occur in the error output, in any order.
        std::vector<std::string> Named;
    };
    const std::vector<Case> cases = {
        {"unknown input kind",
         {"--level", "Level_1_1", "--seed", "1", "--inputs", unknownKind.Path},
         {unknownKind.Path, "inputs[1].kind", "jump"}},
        {"missing cell field",
         {"--level", "Level_1_1", "--seed", "1", "--inputs", missingCell.Path},
         {missingCell.Path, "inputs[0].v", "missing"}},
        {"debug piece outside the spawn kinds",
         {"--level", "Level_1_1", "--seed", "1", "--inputs", badDebugPiece.Path},
         {badDebugPiece.Path, "inputs[0]", "debugPiece"}},
        {"empty level", {"--level", "", "--seed", "1"}, {"DebugLevel", "empty"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const SceneRun r = PlayScene(c.Flags);
        EXPECT_EQ(r.Code, 2);
        for (const auto& named : c.Named) EXPECT_NE(r.Err.find(named), std::string::npos) << named << ": " << r.Err;
        EXPECT_EQ(r.Out.find("{\"result\""), std::string::npos) << r.Out;
    }
}

// The tap is due at 3 s and the bound is 1 s, so the run stops while it still waits. Unlike
// refused input, this ends with code 3 and still writes a result to the output.
TEST(SceneModeTest, AGameStillPlayingAtTheTimeBoundExitsThreeWithItsResultLine) {
    // The tap is due long after the bound, so the inputs are never used up.
    const TempScenario late("scene_late_tap", R"({"mode":"board","inputs":[{"kind":"tap","at":3,"u":0,"v":7}]})");
    const SceneRun r = PlayScene({"--level", "Level_1_1", "--seed", "1", "--inputs", late.Path, "--max-time", "1"});
    EXPECT_EQ(r.Code, 3);
    EXPECT_NE(r.Err.find("the time bound of 1 s"), std::string::npos) << r.Err;
    EXPECT_NE(r.Out.find("time-bound"), std::string::npos) << r.Out;

    // The same game with room for its tap plays out.
    const SceneRun played =
        PlayScene({"--level", "Level_1_1", "--seed", "1", "--inputs", late.Path, "--max-time", "30"});
    // With a bound of 30 s the tap at 3 s fits and the run ends with 0, which shows that the 3
    // above came from the bound and not from the scenario.
    EXPECT_EQ(played.Code, 0) << played.Err;
}

// PrepareScene returns -1 when the scene may go on and an exit code when it may not. The ASSERT
// stops the test on a refusal, since the setup read below would not be filled as expected.
TEST(SceneModeTest, TheWindowsDefaultsAreTheSamplesFirstLevel) {
    Varnik::App::SceneSetup setup;
    std::ostringstream out, err;
    ASSERT_EQ(Varnik::App::PrepareScene({Sample, "--fixed-dt", "0.02", "--mute"}, true, setup, out, err), -1)
        << err.str();
    EXPECT_EQ(setup.Options.Level, "Level_1_1");
    EXPECT_EQ(setup.Options.Seed, 1);
    // Window options are handed on in the order given, each value right after its option.
    EXPECT_EQ(setup.Args.WindowArgs, (std::vector<std::string>{"--fixed-dt", "0.02", "--mute"}));
    // The same call with --headless is refused with 2, because the window was asked for.
    EXPECT_EQ(Varnik::App::PrepareScene({Sample, "--headless"}, true, setup, out, err), 2);
}

}  // namespace
