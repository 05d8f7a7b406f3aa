// The run options the scenario runner and the client's headless scene share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/headless/RunOptions.h"
#include "game/headless/ViewTrace.h"

using namespace Varnik::Game;

// The values are chosen so that a mix-up shows: no two options share one. The seed also proves
// that a value beginning with a minus sign is taken as a value and not as another flag.
TEST(RunOptionsTest, EachSharedOptionLandsInItsValue) {
    RunOptionValues o;
    const std::vector<std::pair<std::string, std::string>> given = {
        {"--level", "Level_1_2"}, {"--inputs", "in.json"},  {"--replay", "r.game.json"}, {"--record", "out.game.json"},
        {"--seed", "-7"},         {"--dt", "0.5"},          {"--fixed-step", "0.25"},    {"--max-time", "30"},
    };
    for (const auto& [flag, value] : given) EXPECT_TRUE(ReadRunOption(flag, value, o)) << flag;
    EXPECT_EQ(o.Level, "Level_1_2");
    EXPECT_EQ(o.Inputs, "in.json");
    EXPECT_EQ(o.Replay, "r.game.json");
    EXPECT_EQ(o.Record, "out.game.json");
    EXPECT_EQ(o.Seed, -7);
    EXPECT_TRUE(o.HasSeed);
    // 0.5 and 0.25 are exact in binary, so the floats can be compared without a tolerance.
    EXPECT_EQ(o.Dt, 0.5f);
    EXPECT_EQ(o.FixedStep, 0.25f);
    EXPECT_EQ(o.MaxTime, 30.0);
    EXPECT_TRUE(ReadRunOption("--trace", "all", o));
    EXPECT_EQ(o.Trace, TraceAll);
    // A program's own option is left to it, untouched.
    RunOptionValues untouched;
    // False means that the option is not a shared one, which is different from a bad value: that
    // throws RunOptionError.
    EXPECT_FALSE(ReadRunOption("--content", "x", untouched));
    EXPECT_FALSE(ReadRunOption("--scene", "Varnik", untouched));
    EXPECT_TRUE(untouched.Level.empty());
}

TEST(RunOptionsTest, ABadValueIsRefusedNamingTheOption) {
    struct Case {
        const char* Flag;
        const char* Value;
        const char* Named;
    };
    // The seed fails in three ways: a fraction, a number past the range (4294967296 is 2 to the
    // 32nd) and trailing text after the digits. Zero is refused for --dt, whose least value is
    // 0.0001, while the range of --max-time starts at 0 and so refuses -1.
    const std::vector<Case> cases = {
        {"--seed", "2.5", "--seed: \"2.5\" is not a whole number"},
        {"--seed", "4294967296", "--seed: \"4294967296\" is not a number from"},
        {"--seed", "1x", "--seed: \"1x\" is not a number"},
        {"--dt", "0", "--dt: \"0\" is not a number from 0.0001 to 1"},
        {"--fixed-step", "nan", "--fixed-step: \"nan\" is not a number"},
        {"--max-time", "-1", "--max-time: \"-1\" is not a number from 0 to"},
        {"--trace", "nonsense", "--trace: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Flag) + " " + c.Value);
        RunOptionValues o;
        try {
            ReadRunOption(c.Flag, c.Value, o);
            ADD_FAILURE() << "accepted";
        } catch (const RunOptionError& e) {
            // rfind with position 0 tests for a prefix, so the rows that stop at "from" leave the
            // bounds after it open.
            EXPECT_EQ(std::string(e.what()).rfind(c.Named, 0), 0u) << e.what();
        }
        // For the seed rows this shows that the flag is not raised before the value has passed its
        // checks.
        EXPECT_FALSE(o.HasSeed);
    }
}

// The whole ending ".game.json" decides: a bare ".game.json" counts, while a plain ".json" or
// anything after the ending does not.
TEST(RunOptionsTest, ARecordedGameIsKnownByItsName) {
    EXPECT_TRUE(IsGameFilePath("replays/win.game.json"));
    EXPECT_TRUE(IsGameFilePath(".game.json"));
    EXPECT_FALSE(IsGameFilePath("scenario.json"));
    EXPECT_FALSE(IsGameFilePath("win.game.json.bak"));
    EXPECT_FALSE(IsGameFilePath(""));
}
