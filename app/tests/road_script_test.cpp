// The road script reader: a good road read step by step, the sample's own
// roads, and a table of bad scripts each refused naming the file and the
// JSON pointer of its fault.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <unistd.h>

#include "app/RoadScript.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/testing/GuardedFifo.h"

namespace {

using Varnik::App::RoadScript;
using Varnik::App::RoadStepKind;

// One script holds a case of each waiting, pausing, screenshot, branching, typing and pressing
// step, so a single parse covers the fields they share and those that are optional. The pinSeed
// and play kinds have their own test below. The raw string keeps the JSON quotes unescaped, and
// the second argument is the name that errors would carry.
TEST(RoadScript, ReadsEveryStepKindWithItsFields) {
    const auto road = RoadScript::Parse(R"({"steps": [
        {"step": "waitScene", "scene": "GameBegin", "timeout": 30},
        {"step": "waitObject", "object": "GameBegin/Canvas/Loading", "timeout": 2.5, "gone": true},
        {"step": "pause", "seconds": 0},
        {"step": "screenshot", "name": "loading", "objects": ["GameBegin/Canvas/Loading/Tip"]},
        {"step": "ifObject", "object": "W", "within": 20, "unlessScene": "MainUI", "then": [
            {"step": "type", "object": "W/UserName", "text": "小明", "timeout": 2},
            {"step": "press", "object": "W/Ok"}]},
        {"step": "press", "object": "B", "timeout": 1},
        {"step": "press", "object": "W/WindowMask", "at": [0.5, 1]}]})",
                                        "road.json");
    // The name passed to Parse is kept on the road itself, so later users of the road can still
    // tell which file it came from.
    EXPECT_EQ(road.File, "road.json");
    // Fatal on purpose: the lines below index up to Steps[6], which would run past the end of a
    // shorter list. The two steps inside "then" are not counted here, since they belong to the
    // branch.
    ASSERT_EQ(road.Steps.size(), 7u);
    EXPECT_EQ(road.Steps[0].Kind, RoadStepKind::WaitScene);
    EXPECT_EQ(road.Steps[0].Scene, "GameBegin");
    // Several JSON keys end up in the one Seconds field: "timeout" here, and "within" for the
    // ifObject step further down. What the number means therefore depends on Kind.
    EXPECT_EQ(road.Steps[0].Seconds, 30);
    EXPECT_EQ(road.Steps[1].Object, "GameBegin/Canvas/Loading");
    EXPECT_EQ(road.Steps[1].Seconds, 2.5);
    EXPECT_TRUE(road.Steps[1].Gone);
    // "gone" is optional; a step that leaves it out, like this waitScene, reads as false.
    EXPECT_FALSE(road.Steps[0].Gone);
    EXPECT_EQ(road.Steps[2].Kind, RoadStepKind::Pause);
    EXPECT_EQ(road.Steps[3].Name, "loading");
    EXPECT_EQ(road.Steps[3].Objects, std::vector<std::string>{"GameBegin/Canvas/Loading/Tip"});
    const auto& branch = road.Steps[4];
    EXPECT_EQ(branch.Kind, RoadStepKind::IfObject);
    // The branch's "unlessScene" is stored in Scene, the same field that holds the awaited scene
    // of a waitScene step. Code that looks at Scene has to check Kind first.
    EXPECT_EQ(branch.Scene, "MainUI");
    EXPECT_EQ(branch.Seconds, 20);
    ASSERT_EQ(branch.Then.size(), 2u);
    // Text outside ASCII comes through byte for byte. The table below shows the other side: a
    // control character placed between the same two characters is refused.
    EXPECT_EQ(branch.Then[0].Text, "小明");
    // The pointer counts from the root of the document and from zero: the fifth step is /steps/4,
    // and the first step of its branch is /steps/4/then/0. The refusals in the table name their
    // faults in the same form.
    EXPECT_EQ(branch.Then[0].Pointer, "/steps/4/then/0");
    EXPECT_EQ(branch.Then[0].Seconds, 2);
    // A press without a timeout waits the default.
    EXPECT_EQ(branch.Then[1].Seconds, RoadScript::DefaultPressTimeout);
    // A given timeout replaces the default, even a short one.
    EXPECT_EQ(road.Steps[5].Seconds, 1);
    // A press taps the object's centre unless it names a point of the screen.
    EXPECT_FALSE(road.Steps[5].At);
    // Fatal because the next line dereferences At, which holds nothing when the step has no "at".
    ASSERT_TRUE(road.Steps[6].At);
    // The whole number 1 in the JSON is read as the fraction 1.0, and it is accepted because the
    // range includes both ends; the table refuses 1.5. Both values are exact in binary, so plain
    // equality is enough.
    EXPECT_EQ(*road.Steps[6].At, std::make_pair(0.5, 1.0));
}

// Covers the two kinds that the first test leaves out. For play the timeout is required, unlike
// for press: the table refuses a play step without one.
TEST(RoadScript, ReadsTheLevelSteps) {
    const auto road = RoadScript::Parse(R"({"steps": [
        {"step": "pinSeed", "seed": 1},
        {"step": "play", "scenario": "scenarios/board_win_Level_1_1.json", "timeout": 120},
        {"step": "pinSeed", "seed": 0}]})",
                                        "road.json");
    ASSERT_EQ(road.Steps.size(), 3u);
    EXPECT_EQ(road.Steps[0].Kind, RoadStepKind::PinSeed);
    EXPECT_EQ(road.Steps[0].Seed, 1);
    EXPECT_EQ(road.Steps[1].Kind, RoadStepKind::Play);
    EXPECT_EQ(road.Steps[1].Scenario, "scenarios/board_win_Level_1_1.json");
    EXPECT_EQ(road.Steps[1].Seconds, 120);
    // 0 lets go of the pin.
    EXPECT_EQ(road.Steps[2].Seed, 0);
}

TEST(RoadScript, TheSampleRoadsRead) {
    // The path starts from a source folder fixed at compile time, so the test does not depend on
    // the directory it is run from. If the folder is missing, the directory iterator throws and
    // the test fails.
    const std::filesystem::path folder = std::filesystem::path(VARNIK_SOURCE_DIR) / "content/sample/road";
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        // A non-fatal check, so one bad road does not hide the others; the path is added to tell
        // which one failed.
        EXPECT_NO_THROW(RoadScript::Read(entry.path().string())) << entry.path();
        ++read;
    }
    // Without this count an empty folder, or one with no .json files, would pass with nothing
    // read.
    EXPECT_GT(read, 0) << "no road script in " << folder;
}

// One row of the table. Why labels the failure output and is also turned into the test's name, so
// it must stay distinct from the other rows even after punctuation and spaces become underscores.
struct BadRoad {
    const char* Why;
    std::string Text;
    std::string Message;  // what follows "bad.json: "
};

// Builds a script of n pauses of zero seconds, so the step limit can be tested without long
// literals. The opening text matters: its list bracket sits at index 10, and the table cuts there
// with substr(10) to reuse the list as a "then". Changing the prefix means changing that offset.
std::string Steps(int n) {
    std::string s = R"({"steps": [)";
    // The comma goes before each step but the first, as JSON allows no trailing comma.
    for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + R"({"step": "pause", "seconds": 0})";
    return s + "]}";
}

class BadRoads : public ::testing::TestWithParam<BadRoad> {};

// Parse has to throw: returning normally reaches FAIL, and an exception of another type escapes
// the catch and is reported by the framework as a failure.
TEST_P(BadRoads, AreRefusedNamingTheFileAndThePointer) {
    const BadRoad& bad = GetParam();
    try {
        RoadScript::Parse(bad.Text, "bad.json");
        FAIL() << bad.Why << ": read";
    } catch (const Tessil::DataException& e) {
        // The whole message is compared, so rewording an error in the reader means editing the
        // matching rows.
        EXPECT_EQ(std::string(e.what()), "bad.json: " + bad.Message) << bad.Why;
    }
}

// Some rows fix which fault wins when a script has several: with empty steps and "stepz", the
// unknown field is reported, not the emptiness. Steps in branches share the limit of 96: the
// ifObject counts as one, so then/94 is the 96th and then/95 is refused. An unknown kind is quoted
// up to 40 bytes without splitting a character: 39 x's and a three-byte character would make 42,
// so the quote ends after the x's. In pointers "/" becomes "~1" and "~" becomes "~0", which turns
// a/b~ into a~1b~0.
INSTANTIATE_TEST_SUITE_P(
    Table, BadRoads,
    ::testing::Values(
        BadRoad{"not JSON", R"({"steps": [)", "not valid JSON (at byte 12)"},
        BadRoad{"not an object", "[]", "a road script is a JSON object"},
        BadRoad{"no steps", "{}", "/steps: missing"},
        BadRoad{"empty road", R"({"steps": []})", "/steps: a road has at least one step"},
        BadRoad{"unknown top field", R"({"steps": [], "stepz": 1})", "/stepz: unknown field"},
        BadRoad{"unknown step", R"({"steps": [{"step": "jump"}]})", "/steps/0/step: unknown step \"jump\""},
        BadRoad{"step not text", R"({"steps": [{"step": 3}]})", "/steps/0/step: a text"},
        BadRoad{"missing field", R"({"steps": [{"step": "pause", "seconds": 1}, {"step": "waitScene", "timeout": 1}]})",
                "/steps/1/scene: missing"},
        BadRoad{"field of another step", R"({"steps": [{"step": "pause", "seconds": 1, "text": "x"}]})",
                "/steps/0/text: unknown field of a pause step"},
        BadRoad{"timeout not a number", R"({"steps": [{"step": "waitObject", "object": "A", "timeout": "5"}]})",
                "/steps/0/timeout: a number of seconds"},
        BadRoad{"negative timeout", R"({"steps": [{"step": "waitObject", "object": "A", "timeout": -1}]})",
                "/steps/0/timeout: seconds from 0 to 600"},
        BadRoad{"endless timeout", R"({"steps": [{"step": "waitObject", "object": "A", "timeout": 1e9}]})",
                "/steps/0/timeout: seconds from 0 to 600"},
        BadRoad{"gone not a flag", R"({"steps": [{"step": "waitObject", "object": "A", "timeout": 1, "gone": 1}]})",
                "/steps/0/gone: true or false"},
        BadRoad{"empty object", R"({"steps": [{"step": "press", "object": ""}]})", "/steps/0/object: empty"},
        BadRoad{"too long a text",
                R"({"steps": [{"step": "type", "object": "F", "text": ")" + std::string(65, 'a') + R"("}]})",
                "/steps/0/text: longer than 64 bytes"},
        BadRoad{"screenshot name leaves its folder", R"({"steps": [{"step": "screenshot", "name": "../x"}]})",
                "/steps/0/name: a file name of letters, digits, '_' and '-'"},
        BadRoad{"screenshot object not text", R"({"steps": [{"step": "screenshot", "name": "a", "objects": ["A", 1]}]})",
                "/steps/0/objects/1: a text"},
        BadRoad{"nested branch",
                R"({"steps": [{"step": "ifObject", "object": "A", "within": 1, "then": [
                    {"step": "ifObject", "object": "B", "within": 1, "then": []}]}]})",
                "/steps/0/then/0/step: an ifObject step inside another"},
        BadRoad{"then not a list", R"({"steps": [{"step": "ifObject", "object": "A", "within": 1, "then": {}}]})",
                "/steps/0/then: a list of steps"},
        BadRoad{"seed not a number", R"({"steps": [{"step": "pinSeed", "seed": "1"}]})",
                "/steps/0/seed: a whole number from 0 to 2147483647"},
        BadRoad{"seed not whole", R"({"steps": [{"step": "pinSeed", "seed": 1.5}]})",
                "/steps/0/seed: a whole number from 0 to 2147483647"},
        BadRoad{"negative seed", R"({"steps": [{"step": "pinSeed", "seed": -1}]})",
                "/steps/0/seed: a whole number from 0 to 2147483647"},
        BadRoad{"seed past 32 bits", R"({"steps": [{"step": "pinSeed", "seed": 2147483648}]})",
                "/steps/0/seed: a whole number from 0 to 2147483647"},
        BadRoad{"play without a timeout", R"({"steps": [{"step": "play", "scenario": "s.json"}]})",
                "/steps/0/timeout: missing"},
        BadRoad{"play of no scenario", R"({"steps": [{"step": "play", "scenario": "", "timeout": 1}]})",
                "/steps/0/scenario: empty"},
        BadRoad{"scenario not text", R"({"steps": [{"step": "play", "scenario": 1, "timeout": 1}]})",
                "/steps/0/scenario: a text"},
        BadRoad{"play with a field of another step",
                R"({"steps": [{"step": "play", "scenario": "s.json", "timeout": 1, "seed": 1}]})",
                "/steps/0/seed: unknown field of a play step"},
        BadRoad{"scenario at an absolute path", R"({"steps": [{"step": "play", "scenario": "/etc/passwd", "timeout": 1}]})",
                "/steps/0/scenario: a path inside the content folder (relative, without \"..\" or \"\\\")"},
        BadRoad{"scenario above the content",
                R"({"steps": [{"step": "play", "scenario": "scenarios/../../x.json", "timeout": 1}]})",
                "/steps/0/scenario: a path inside the content folder (relative, without \"..\" or \"\\\")"},
        BadRoad{"scenario by backslashes",
                R"({"steps": [{"step": "play", "scenario": "..\\x.json", "timeout": 1}]})",
                "/steps/0/scenario: a path inside the content folder (relative, without \"..\" or \"\\\")"},
        BadRoad{"scenario on a drive", R"({"steps": [{"step": "play", "scenario": "C:x.json", "timeout": 1}]})",
                "/steps/0/scenario: a path inside the content folder (relative, without \"..\" or \"\\\")"},
        BadRoad{"too many steps", Steps(97), "/steps/96: more than 96 steps"},
        BadRoad{"too many steps counting branches",
                R"({"steps": [{"step": "ifObject", "object": "A", "within": 1, "then": )" +
                    Steps(96).substr(10, std::string::npos) + "]}",
                "/steps/0/then/95: more than 96 steps"},
        BadRoad{"press at one number", R"({"steps": [{"step": "press", "object": "A", "at": 0.5}]})",
                "/steps/0/at: two fractions of the screen from 0 to 1"},
        BadRoad{"press at three numbers", R"({"steps": [{"step": "press", "object": "A", "at": [0, 0, 0]}]})",
                "/steps/0/at: two fractions of the screen from 0 to 1"},
        BadRoad{"press off the screen", R"({"steps": [{"step": "press", "object": "A", "at": [0.5, 1.5]}]})",
                "/steps/0/at: two fractions of the screen from 0 to 1"},
        BadRoad{"press at a text", R"({"steps": [{"step": "press", "object": "A", "at": ["0", 0]}]})",
                "/steps/0/at: two fractions of the screen from 0 to 1"},
        BadRoad{"type at a point", R"({"steps": [{"step": "type", "object": "A", "text": "x", "at": [0, 0]}]})",
                "/steps/0/at: unknown field of a type step"},
        BadRoad{"nested too deeply", R"({"steps": [[[[[[[[[]]]]]]]]]})", "nested too deeply"},
        BadRoad{"too large", std::string(RoadScript::MaxBytes + 1, ' '), "larger than 64 KiB"},
        BadRoad{"NUL in a typed text", R"({"steps": [{"step": "type", "object": "F", "text": "a\u0000b"}]})",
                "/steps/0/text: a text without control characters"},
        BadRoad{"escape in a typed text", R"({"steps": [{"step": "type", "object": "F", "text": "\u001b[2J"}]})",
                "/steps/0/text: a text without control characters"},
        BadRoad{"C1 control in a typed text", R"({"steps": [{"step": "type", "object": "F", "text": "小\u0085明"}]})",
                "/steps/0/text: a text without control characters"},
        BadRoad{"tab in an object path", R"({"steps": [{"step": "press", "object": "A\tB"}]})",
                "/steps/0/object: a text without control characters"},
        BadRoad{"control character in a step kind", R"({"steps": [{"step": "press\u0007", "object": "A"}]})",
                "/steps/0/step: a text without control characters"},
        BadRoad{"unknown step cut inside a character",
                R"({"steps": [{"step": ")" + std::string(39, 'x') + "步步" + R"("}]})",
                "/steps/0/step: unknown step \"" + std::string(39, 'x') + "…\""},
        BadRoad{"screenshot name past the file name limit",
                R"({"steps": [{"step": "screenshot", "name": ")" + std::string(RoadScript::MaxShotNameBytes + 1, 'a') +
                    R"("}]})",
                "/steps/0/name: longer than 246 bytes (the file \"" + std::string(40, 'a') +
                    "….bmp.json\" would pass the system's limit of 255)"},
        BadRoad{"steps given twice",
                R"({"steps": [{"step": "pause", "seconds": 1}], "steps": [{"step": "pause", "seconds": 2}]})",
                "/steps: given twice"},
        BadRoad{"a field given twice in a step",
                R"({"steps": [{"step": "pause", "seconds": 1}, {"step": "press", "object": "A", "object": "B"}]})",
                "/steps/1/object: given twice"},
        BadRoad{"a kind given twice in a branch",
                R"({"steps": [{"step": "ifObject", "object": "A", "within": 1, "then": [
                    {"step": "pause", "seconds": 1}, {"step": "pause", "step": "press", "seconds": 1}]}]})",
                "/steps/0/then/1/step: given twice"},
        BadRoad{"a key with a slash given twice", R"({"steps": [], "a/b~": 1, "a/b~": 2})", "/a~1b~0: given twice"}),
    [](const ::testing::TestParamInfo<BadRoad>& info) {
        std::string name;
        // Test names cannot hold spaces or punctuation, so "step not text" becomes step_not_text.
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        for (const char c : std::string(info.param.Why)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// A road file that is missing, a folder or a FIFO is refused at once, naming
// it: a FIFO without a writer is never waited on.
TEST(RoadScript, OnlyARegularFileIsRead) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("road-script-files-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left; a folder that does not exist
    // is no error.
    std::filesystem::remove_all(root);
    // Makes the root and the folder inside it in one call. It has to come before the FIFO, which
    // is placed in the same root.
    std::filesystem::create_directories(root / "folder.json");
    Tessil::Testing::GuardedFifo fifo((root / "fifo.json").string());
    // The first reason is the system's own wording for a missing file, so it depends on the
    // platform; the other two share the reader's wording for anything that exists but is not a
    // regular file.
    const std::pair<std::string, std::string> refused[] = {
        {"/nonexistent/road.json", "No such file or directory"},
        {(root / "folder.json").string(), "not a regular file"},
        {fifo.Path(), "not a regular file"},
    };
    for (const auto& [path, reason] : refused) {
        try {
            RoadScript::Read(path);
            // Non-fatal, so the remaining paths are still tried and the cleanup at the end is
            // reached.
            ADD_FAILURE() << path << ": read";
        } catch (const Tessil::DataException& e) {
            // There is no JSON pointer here, since the refusal comes before any text is parsed;
            // the message starts with the path just as it was passed in.
            EXPECT_EQ(std::string(e.what()), path + ": cannot be read (" + reason + ")");
        }
    }
    // Asked only after the loop, so that it covers the attempt to read the FIFO.
    EXPECT_FALSE(fifo.Released());
    std::filesystem::remove_all(root);
}

// The accepted side of the limit; the table refuses a name one byte longer.
TEST(RoadScript, AScreenshotNameMayFillTheFileNameLimit) {
    const std::string name(RoadScript::MaxShotNameBytes, 'a');
    const auto road = RoadScript::Parse(R"({"steps": [{"step": "screenshot", "name": ")" + name + R"("}]})", "road.json");
    EXPECT_EQ(road.Steps[0].Name, name);
    // Ties the constants together: a name of 246 bytes, 4 for ".bmp" and 5 for ".json" make 255.
    // Changing either suffix without adjusting MaxShotNameBytes fails here.
    EXPECT_EQ(name.size() + std::string(RoadScript::ShotExtension).size() + std::string(RoadScript::SidecarSuffix).size(),
              255u);
}

TEST(RoadScript, AFileIsReadWhole) {
    const auto path = std::filesystem::temp_directory_path() / ("road-script-test-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
    // the file before Read opens it. The 64 steps come to 2060 bytes, within both the step and the
    // size limit. A read that stopped early would lose the closing brackets and be refused as
    // invalid JSON.
    std::ofstream(path) << Steps(64);
    const auto road = RoadScript::Read(path.string());
    EXPECT_EQ(road.Steps.size(), 64u);
    std::filesystem::remove(path);
}

}  // namespace
