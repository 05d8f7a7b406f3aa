// The client program's headless scene mode refuses what it cannot play before
// the scene starts, naming it, with the scenario runner's bad-input code.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/SceneMode.h"
#include "registry/Rexes.h"

namespace {

const std::string Sample = VARNIK_SOURCE_DIR "/content/sample";

struct BadRun {
    const char* name;
    std::vector<std::string> args;
    const char* named;  // what the message must name
};

TEST(SceneModeTest, BadInputExitsTwoNamingIt) {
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
        EXPECT_EQ(out.str().find("{\"result\""), std::string::npos);
        Varnik::Client::Rexes::ResetForTests();
    }
}

TEST(SceneModeTest, TheWindowsDefaultsAreTheSamplesFirstLevel) {
    Varnik::App::SceneSetup setup;
    std::ostringstream out, err;
    ASSERT_EQ(Varnik::App::PrepareScene({Sample, "--fixed-dt", "0.02", "--mute"}, true, setup, out, err), -1)
        << err.str();
    EXPECT_EQ(setup.Options.Level, "Level_1_1");
    EXPECT_EQ(setup.Options.Seed, 1);
    EXPECT_EQ(setup.Args.WindowArgs, (std::vector<std::string>{"--fixed-dt", "0.02", "--mute"}));
    EXPECT_EQ(Varnik::App::PrepareScene({Sample, "--headless"}, true, setup, out, err), 2);
}

}  // namespace
