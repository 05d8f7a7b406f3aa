// The runner's inputs on the real board: the fields each kind takes.
#include <gtest/gtest.h>

#include <string>

#include "game/headless/ScenarioBoard.h"

using namespace Varnik::Game;

namespace {

// Wraps a comma-separated list of input objects in a minimal board scenario. The input kinds have
// to be registered before the text is read, as the reader refuses a kind it does not know.
// "s.json" is no real file, just the name that error messages begin with.
Scenario Read(const std::string& inputs) {
    ScenarioReader reader;
    RegisterScenarioGames(reader);
    return reader.ReadText("{\"mode\":\"board\",\"inputs\":[" + inputs + "]}", "s.json");
}

TEST(ScenarioBoardInputs, EachKindTakesItsCellsAndCounts) {
    const Scenario s = Read(
        "{\"kind\":\"drag\",\"fromU\":1,\"fromV\":2,\"toU\":2,\"toV\":2},{\"kind\":\"undo\"},"
        "{\"kind\":\"tapStick\",\"at\":1.5},{\"kind\":\"debugPiece\",\"u\":0,\"v\":7,\"index\":3},"
        "{\"kind\":\"debugWin\"},{\"kind\":\"tap\",\"u\":4,\"v\":4}");
    // Inputs keep the order of the text, so the indexes below follow the list above: 0 is the
    // drag, 2 the tapStick, 3 the debugPiece and 4 the debugWin.
    ASSERT_EQ(s.Inputs.size(), 6u);
    EXPECT_EQ(s.Inputs[0].Values.at("toU"), 2);
    EXPECT_EQ(s.Inputs[2].When, ScenarioInput::Timing::At);
    EXPECT_EQ(s.Inputs[3].Values.at("index"), 3);
    // A kind without fields gets an empty map, not entries filled with zeros.
    EXPECT_EQ(s.Inputs[4].Values.size(), 0u);
}

TEST(ScenarioBoardInputs, ThePointersKindsKeepCellsOffTheBoardAndTheStickPlaceBitForBit) {
    const Scenario s = Read(
        "{\"kind\":\"press\",\"u\":3,\"v\":10,\"frame\":4},{\"kind\":\"dragTo\",\"u\":-6,\"v\":10,\"frame\":5},"
        "{\"kind\":\"slideStick\",\"x\":-1082130432,\"y\":2147483647,\"frame\":5},{\"kind\":\"release\",\"frame\":6}");
    ASSERT_EQ(s.Inputs.size(), 4u);
    EXPECT_EQ(s.Inputs[0].Values.at("v"), 10);
    // A drag's cells must lie in 0-7, but a pointer may leave the board, so -6 and 10 are kept as
    // they are and not clamped.
    EXPECT_EQ(s.Inputs[1].Values.at("u"), -6);
    // The stick's place is carried as a float's 32 bits read as a signed integer: -1.0f is
    // 0xBF800000, which reads as -1082130432. Passing the number through a float on the way would
    // turn 2147483647 into 2147483648, so the second value shows that no such conversion happens.
    EXPECT_EQ(s.Inputs[2].Values.at("x"), -1082130432);  // -1.0f
    EXPECT_EQ(s.Inputs[2].Values.at("y"), 2147483647);
    // Unlike debugWin, a release gets an entry for the field it left out, so at() finds it and
    // does not throw.
    EXPECT_EQ(s.Inputs[3].Values.at("stick"), 0) << "a release off the stick by default";
    for (const auto& in : s.Inputs) EXPECT_TRUE(IsPointerCommand(in.Kind)) << in.Kind;
    EXPECT_FALSE(IsPointerCommand("tap"));
}

TEST(ScenarioBoardInputs, AMissingOrOutOfRangeCellNamesItsPlace) {
    struct Case {
        const char* input;
        const char* error;
    };
    // The bounds differ by kind. A drag to column 8 is just past 0-7, while dragTo accepts cells
    // up to a million either way and fails at 1000001. A field that is known to another kind, such
    // as "u" on an undo, is still unknown here.
    const Case cases[] = {
        {"{\"kind\":\"drag\",\"fromU\":1,\"fromV\":2,\"toU\":2}", "s.json: inputs[0].toV: missing"},
        {"{\"kind\":\"drag\",\"fromU\":1,\"fromV\":2,\"toU\":8,\"toV\":2}", "s.json: inputs[0].toU: 8 is outside 0-7"},
        {"{\"kind\":\"undo\",\"u\":1}", "s.json: inputs[0].u: unknown field \"u\""},
        {"{\"kind\":\"debugPiece\",\"u\":1,\"v\":1,\"index\":-1}", "s.json: inputs[0].index: -1 is outside 0-1000000"},
        // The pointer's cells, off the board too, within the record's bound.
        {"{\"kind\":\"press\",\"u\":1}", "s.json: inputs[0].v: missing"},
        {"{\"kind\":\"dragTo\",\"u\":1000001,\"v\":0}", "s.json: inputs[0].u: 1000001 is outside -1000000-1000000"},
        {"{\"kind\":\"release\",\"stick\":2}", "s.json: inputs[0].stick: 2 is outside 0-1"},
        {"{\"kind\":\"slideStick\",\"x\":1}", "s.json: inputs[0].y: missing"},
    };
    for (const Case& c : cases) {
        try {
            Read(c.input);
            ADD_FAILURE() << c.input << " was accepted";
        } catch (const ScenarioError& e) {
            // The whole message is compared, so the file name, the input's index and the field are
            // all part of what callers can rely on.
            EXPECT_EQ(std::string(e.what()), c.error) << c.input;
        }
    }
}

}  // namespace
