// The script command table: which calls it takes (the checks a script's call
// and a game file's both pass), and what its commands do to a board: random
// replacements and lights drawn from the board's generator, pieces placed
// from a base, frozen foods, and the switches the rules read.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/board/ScriptCommands.h"
#include "game/board/tests/QuietEnvironment.h"
#include "game/board/tests/board_model_fixture.h"
#include "game/pieces/PieceAction.h"

namespace VarnikBoardTest {
namespace {

using Varnik::Infos::PieceWrapType;
using Varnik::Model::PieceFindOptions;

// The C++ type of each literal decides the kind of its argument: false, 1 and 0.1f make three
// different kinds. The fault tables and the commands depend on that, so a literal must not be
// swapped for one of another type, such as 1 for true.
ScriptCall Call(std::string function, std::vector<ScriptArgument> arguments = {}) {
    return ScriptCall{std::move(function), std::move(arguments)};
}

// Runs only the check, with no board, so each row shows what a call is refused for before anything
// could be changed. The rows cover the name, the number of arguments, the kind of each one, and
// then limits on the values.
TEST(ScriptCallCheck, ACallMustNameACommandAndMatchItsParameters) {
    // One cell past the limit of 64. Each cell lies on the board, so the count is the only thing
    // wrong. The passing row of 64 equal cells shows that the limit itself is allowed and that
    // repeated cells are no fault.
    std::vector<Int2> many(65, Int2(1, 1));
    struct Case {
        ScriptCall Call;
        std::string Fault;  // a part of the fault; empty: the call is fine
    };
    // Faults count arguments from 1: in the ReplaceRandomPiece row the bool stands fifth and is
    // reported as argument 5. Kinds are strict both ways, as a whole number is refused for a
    // switch and a bool for a whole number.
    const Case cases[] = {
        {Call("SetCanClearLevel", {false}), ""},
        {Call("HighlightPieces", {std::vector<Int2>{Int2(0, 0), Int2(7, 7)}, 1}), ""},
        {Call("HighlightPieces", {std::vector<Int2>(64, Int2(3, 3)), 1}), ""},
        {Call("TutorialHoldOn", {0.1f}), ""},
        {Call("NoSuchThing"), "unknown script command \"NoSuchThing\""},
        {Call("SetCanClearLevel"), "takes 1 arguments, not 0"},
        {Call("SetCanClearLevel", {1}), "argument 1 must be true or false"},
        {Call("ReplaceRandomPiece", {std::string("Piece_A"), 2, 0, 0, true}), "argument 5 must be a whole number"},
        {Call("HighlightPieces", {many, 1}), "more than 64 cells"},
        {Call("HighlightPieces", {std::vector<Int2>{Int2(8, 0)}, 1}), "(8,0) is off the board"},
        {Call("HighlightPieceDrag", {Int2(0, 0), Int2(0, -1), 1}), "off the board"},
        {Call("TutorialHoldOn", {-1.0f}), "0 to 3600"},
        {Call("TutorialHoldOn", {std::numeric_limits<float>::quiet_NaN()}), "0 to 3600"},
        {Call("CreatePieceMainLayer", {0, 0, std::string(300, 'x')}), "longer than 256 bytes"},
        {Call("SetTutorialSwitch", {std::string("TutorialPopButtonDisabled"), true}), ""},
        {Call("SetTutorialSwitch", {std::string("SomethingElse"), true}), "names no tutorial switch"},
        {Call("AddGamePet", {0, std::string("Pet.Hawk"), 1, true}), ""},
        {Call("AddGamePet", {0, std::string("Pet.Hawk"), true, 1}), "argument 3 must be a whole number"},
        {Call("UseMyGamePet", {std::string(300, 'p')}), "longer than 256 bytes"},
        {Call("SetSkillEnergy", {1, 0}), "takes 3 arguments, not 2"},
        {Call("LockDishPosition", {Int2(2, 3)}), ""},
        {Call("LockDishPosition", {Int2(8, 3)}), "off the board"},
        {Call("SetStickPopCountMin", {-4}), ""},
        {Call("SetupStick", {std::string("Stick.Branch"), 1}), "argument 2 must be true or false"},
    };
    for (const Case& c : cases) {
        const std::string fault = ScriptCallFault(c.Call);
        // An empty expectation needs its own equality check, because searching for an empty string
        // succeeds in any text and the row would then pass whatever the fault said.
        if (c.Fault.empty()) EXPECT_EQ(fault, "") << c.Call.Function;
        else EXPECT_NE(fault.find(c.Fault), std::string::npos) << c.Call.Function << ": " << fault;
    }
    // A name outside the table gives a null pointer, which callers must test for before using the
    // command.
    EXPECT_EQ(FindScriptCommand("Nope"), nullptr);
    ASSERT_NE(FindScriptCommand("MakeLightFoods"), nullptr);
}

// Keeps what the commands write to the environment, by switch name, so that a test can read it
// back. The rest of the environment's behaviour comes from QuietEnvironment.
class SwitchLog final : public QuietEnvironment {
public:
    std::map<std::string, bool> Switches;
    // Looks the name up without adding it: a switch nobody has set reads as off and leaves no
    // entry, so the map holds just the names that were really written.
    bool GetTutorialSwitch(const Tessil::String& name) const override {
        auto it = Switches.find(name.str());
        return it != Switches.end() && it->second;
    }
    void SetTutorialSwitch(const Tessil::String& name, bool on) override { Switches[name.str()] = on; }
};

class ScriptCommandsTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        AddStandardPieces();
        SetSpawn({"Piece_A", "Piece_B", "Piece_C"});
        // Set here so that the log is in place before any test body starts a board. Env points
        // into the fixture itself and owns nothing.
        Env = &Log;
    }
    // False means that the call was refused. True does not mean that the board changed: a well
    // formed call with an unknown piece type or a count of 0 also returns true, so tests must look
    // at the board as well.
    bool Apply(ScriptCall call) { return ApplyScriptCall(*Board, call); }
    // A board started and filled with the three foods in turn.
    TazenBoard& Filled() {
        TazenBoard& b = Start();
        const char* foods[] = {"Piece_A", "Piece_B", "Piece_C"};
        // Stepping the kind with u + v makes neighbours in a row or column differ, so no line of
        // equal foods stands. Row 0 reads A, B, C, A, B, C, A, B and row 1 starts at B. The 64
        // cells hold 21 of Piece_A, 22 of Piece_B and 21 of Piece_C.
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v) Put(LayerId::Main, u, v, foods[(u + v) % 3]);
        return b;
    }
    // The cells of the main layer holding `key`, in the layer's order.
    std::vector<Int2> CellsOf(const std::string& key) {
        std::vector<Int2> cells;
        for (TazenPiece* p : Board->LayerMain().FindPiecesToArray([&](TazenPiece& x) { return x.TypeId().str() == key; }))
            cells.emplace_back(p->U(), p->V());
        return cells;
    }
    // Counts foods alone. A wrapped rock would not show up here, so a test that cares about other
    // pieces has to look at them directly.
    int32_t WrappedFoods(PieceWrapType wrap) {
        int32_t n = 0;
        for (TazenPiece* p : Board->LayerMain().FindPiecesToArray([](TazenPiece& x) { return x.IsFood(); }))
            n += p->WrapType == wrap ? 1 : 0;
        return n;
    }
    int32_t Foods() {
        return static_cast<int32_t>(Board->LayerMain().FindPiecesToArray([](TazenPiece& x) { return x.IsFood(); }).size());
    }

    SwitchLog Log;
};

TEST_F(ScriptCommandsTest, ReplaceRandomPieceTakesOnlyWhatQualifiesAndSetsHpAndAttack) {
    Start();
    // Rocks everywhere but three foods, one of them frozen: two qualify.
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v) Put(LayerId::Main, u, v, "Piece_Rock");
    Put(LayerId::Main, 1, 1, "Piece_A");
    Put(LayerId::Main, 4, 2, "Piece_A");
    // The ice takes this food out of the choice, so a command asking for 10 pieces finds just the
    // two at (1,1) and (4,2).
    Put(LayerId::Main, 6, 6, "Piece_A")->SetWrap(PieceWrapType::Ice);

    // The arguments are the new type, the count, the find option, and then the hp and attack given
    // to each new piece. A count above what qualifies is no error.
    EXPECT_TRUE(Apply(Call("ReplaceRandomPiece", {std::string("Piece_C"), 10, static_cast<int32_t>(PieceFindOptions::FoodAll), 5, 3})));
    const auto replaced = CellsOf("Piece_C");
    ASSERT_EQ(replaced.size(), 2u);
    EXPECT_EQ(replaced[0], Int2(1, 1));
    EXPECT_EQ(replaced[1], Int2(4, 2));
    for (Int2 c : replaced) {
        EXPECT_EQ(Board->LayerMain().GetPiece(c.U, c.V)->Hp, 5);
        EXPECT_EQ(Board->LayerMain().GetPiece(c.U, c.V)->Attack, 3);
    }
    EXPECT_EQ(CellsOf("Piece_A"), std::vector<Int2>{Int2(6, 6)});
    // 64 cells less the three foods: no rock was taken to make up the missing eight.
    EXPECT_EQ(CellsOf("Piece_Rock").size(), 61u);
}

TEST_F(ScriptCommandsTest, ReplaceRandomPieceWithAnUnknownTypeOrNoCountTakesNothing) {
    Filled();
    const auto before = CellsOf("Piece_A");
    ASSERT_FALSE(before.empty());
    // The call passes the check, since its argument is a string of allowed length. Whether the
    // type exists matters only when the command runs, and there it leaves the board alone.
    EXPECT_TRUE(Apply(Call("ReplaceRandomPiece", {std::string("Piece_Nope"), 5, 0, 0, 0})));
    EXPECT_TRUE(Apply(Call("ReplaceRandomPiece", {std::string("Piece_Num9"), 0, 0, 0, 0})));
    EXPECT_TRUE(Apply(Call("ReplaceRandomPiece", {std::string("Piece_Num9"), -3, 0, 0, 0})));
    EXPECT_EQ(CellsOf("Piece_A"), before);
    EXPECT_TRUE(CellsOf("Piece_Num9").empty());
    // A count far past the board's cells takes every piece once.
    EXPECT_TRUE(Apply(Call("ReplaceRandomPiece", {std::string("Piece_Num9"), 2000000000, 0, 0, 0})));
    EXPECT_EQ(CellsOf("Piece_Num9").size(), 64u);
}

TEST_F(ScriptCommandsTest, ReplaceRandomPieceTakesEveryFindOptionAndNumbersPastThem) {
    // Starts below zero and ends one past FixedPosition, because a script can pass any whole
    // number as the option. Such numbers must neither throw nor lift the limit of three pieces.
    for (int32_t option = -1; option <= static_cast<int32_t>(PieceFindOptions::FixedPosition) + 1; ++option) {
        // The board is filled anew for each option, or the Piece_Num9 left by earlier rounds would
        // count against the limit of three.
        Filled();
        EXPECT_NO_THROW(Apply(Call("ReplaceRandomPiece", {std::string("Piece_Num9"), 3, option, 0, 0}))) << option;
        EXPECT_LE(CellsOf("Piece_Num9").size(), 3u) << option;
    }
}

TEST_F(ScriptCommandsTest, TheSameSeedAndCallsPickTheSameCellsAndMoveTheBoardsGenerator) {
    auto play = [&](bool replace) {
        Filled();
        if (replace) {
            Apply(Call("ReplaceRandomPiece", {std::string("Piece_Num9"), 5, 0, 0, 0}));
            Apply(Call("MakeLightFoods", {4}));
        }
        std::vector<int32_t> next;
        // The numbers drawn next show where the generator stands after the commands. If the
        // commands drew from some other source, these would equal the run without them, and the
        // last check of this test would fail.
        for (int i = 0; i < 4; ++i) next.push_back(Board->Random().Range(0, 1000000));
        return std::make_pair(CellsOf("Piece_Num9"), next);
    };
    const auto first = play(true);
    const auto second = play(true);
    const auto without = play(false);
    EXPECT_EQ(first.first.size(), 5u);
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    EXPECT_NE(first.second, without.second);
}

TEST_F(ScriptCommandsTest, MakeLightFoodsLightsTheCountOrEveryFood) {
    struct Case {
        int32_t Count;
        bool All;
    };
    // A count of 0 lights nothing and is not read as a request for all; 1000 is more than the
    // foods there are and lights every one.
    for (const Case c : {Case{3, false}, Case{0, false}, Case{1000, true}}) {
        Filled();
        // With no more than three foods, the case of 3 could not tell lighting the count from
        // lighting them all.
        ASSERT_GT(Foods(), 3);
        EXPECT_TRUE(Apply(Call("MakeLightFoods", {c.Count})));
        EXPECT_EQ(WrappedFoods(PieceWrapType::Light), c.All ? Foods() : c.Count) << c.Count;
    }
}

TEST_F(ScriptCommandsTest, FreezeAllFoodsFreezesFoodsOnly) {
    Filled();
    // The rock takes a food's cell, which leaves 63 foods. Its own wrap is checked at the end
    // because the food counters pass over it.
    Put(LayerId::Main, 0, 0, "Piece_Rock");
    ASSERT_EQ(Foods(), 63);
    EXPECT_TRUE(Apply(Call("FreezeAllFoods")));
    EXPECT_EQ(WrappedFoods(PieceWrapType::Ice), Foods());
    EXPECT_EQ(Board->LayerMain().GetPiece(0, 0)->WrapType, PieceWrapType::None);
}

TEST_F(ScriptCommandsTest, APieceFromTheDefendersBaseFliesFromTheTowerWithTheGarbageSound) {
    struct Case {
        int32_t Side;
        OriginPositionTypes Origin;
        const char* Sound;
    };
    // Side 1 is the defender's and side 0 the player's. The side alone picks the origin and the
    // sound, as piece and target cell are the same in both cases.
    for (const Case c : {Case{1, OriginPositionTypes::Tower, "Game_Garbage"}, Case{0, OriginPositionTypes::Step, "Game_PieceFly"}}) {
        Start();
        const size_t before = Board->PiecePlacers().size();
        EXPECT_TRUE(Apply(Call("PlacePieceFromBase", {std::string("Piece_B"), 2, 3, c.Side})));
        // One more placer than before means that the last one belongs to this call, so its request
        // can be read below. The target travels as a fixed position, not as a search.
        ASSERT_EQ(Board->PiecePlacers().size(), before + 1);
        const PieceActionRequest& r = Board->PiecePlacers().back()->Request();
        EXPECT_EQ(r.OriginPosition, c.Origin);
        EXPECT_EQ(r.Sound.str(), c.Sound);
        EXPECT_EQ(r.Side, c.Side == 0 ? PlayerSides::MySide : PlayerSides::DefenderSide);
        EXPECT_EQ(r.FindOption, PieceFindOptions::FixedPosition);
        EXPECT_EQ(r.FixedPosition, Int2(2, 3));
        EXPECT_EQ(r.TypeHint.str(), "Piece_B");
    }
    // An unknown type places nothing.
    const size_t before = Board->PiecePlacers().size();
    EXPECT_TRUE(Apply(Call("PlacePieceFromBase", {std::string("Piece_Nope"), 2, 3, 0})));
    EXPECT_EQ(Board->PiecePlacers().size(), before);
}

TEST_F(ScriptCommandsTest, TheSwitchCommandsSetTheBoardsSwitchesAndTheEnvironmentsMoveSwitch) {
    TazenBoard& b = Start();
    // The commands speak of what is allowed while the board stores what is disabled, so false here
    // turns a flag on. SetMoveEnabled is turned round in the same way for the environment's
    // switch, but SetTutorialSwitch hands its value on as given.
    Apply(Call("SetCanClearLevel", {false}));
    Apply(Call("SetCanFillEnergyBall", {false}));
    Apply(Call("SetCanShowTurnDialog", {false}));
    Apply(Call("SetCanMakeMoveArea", {false}));
    Apply(Call("SetCanCloseArea", {false}));
    Apply(Call("SetCanStickSiblingPop", {false}));
    Apply(Call("SetMoveEnabled", {false}));
    Apply(Call("SetTutorialSwitch", {std::string("TutorialStickTouchDisabled"), true}));
    // Reading with at throws if the switch was never written, which keeps a missing write apart
    // from a written false.
    EXPECT_TRUE(Log.Switches.at("TutorialStickTouchDisabled"));
    EXPECT_TRUE(b.TutorialDisableLevelClear());
    EXPECT_TRUE(b.TutorialDisableEnergyBall());
    EXPECT_TRUE(b.TutorialDisableTurnDialog());
    EXPECT_TRUE(b.TutorialDisableMakeMoveArea());
    EXPECT_TRUE(b.TutorialDisableCloseArea());
    EXPECT_TRUE(b.TutorialDisableStickSiblingPop());
    EXPECT_TRUE(Log.Switches.at("TutorialPieceMoveDisabled"));
    Apply(Call("SetCanClearLevel", {true}));
    Apply(Call("SetMoveEnabled", {true}));
    EXPECT_FALSE(b.TutorialDisableLevelClear());
    EXPECT_FALSE(Log.Switches.at("TutorialPieceMoveDisabled"));
}

TEST_F(ScriptCommandsTest, HighlightsRestrictTapsOnANamedLayerOnlyAndARefusedCallChangesNothing) {
    TazenBoard& b = Start();
    // Layer number 9 names no layer. The call is still accepted, but taps stay free everywhere.
    EXPECT_TRUE(Apply(Call("HighlightPieces", {std::vector<Int2>{Int2(2, 2)}, 9})));
    EXPECT_TRUE(b.CanTutorialClickAt(5, 5));
    // Cell (2,9) is off the board, so the whole call is refused and the tap state stays as it was.
    EXPECT_FALSE(Apply(Call("HighlightPieces", {std::vector<Int2>{Int2(2, 9)}, 1})));
    EXPECT_TRUE(b.CanTutorialClickAt(5, 5));
    EXPECT_TRUE(Apply(Call("HighlightPiecesMultiple", {std::vector<Int2>{Int2(2, 2)}, 1})));
    EXPECT_TRUE(b.CanTutorialClickAt(2, 2));
    EXPECT_FALSE(b.CanTutorialClickAt(5, 5));
    EXPECT_TRUE(Apply(Call("CancelHighlightPieces", {1})));
    EXPECT_TRUE(b.CanTutorialClickAt(5, 5));
}

TEST_F(ScriptCommandsTest, APieceIsCreatedOnTheMainLayerOnlyOnTheBoardAndOfAKnownType) {
    Filled();
    // The cell held a Piece_B, since (3 + 4) % 3 is 1, and the new piece takes it over.
    EXPECT_TRUE(Apply(Call("CreatePieceMainLayer", {3, 4, std::string("Piece_Num9")})));
    EXPECT_EQ(CellsOf("Piece_Num9"), std::vector<Int2>{Int2(3, 4)});
    const auto before = CellsOf("Piece_A");
    Apply(Call("CreatePieceMainLayer", {3, 40, std::string("Piece_Num9")}));
    Apply(Call("CreatePieceMainLayer", {1, 1, std::string("Piece_Nope")}));
    EXPECT_EQ(CellsOf("Piece_Num9").size(), 1u);
    EXPECT_EQ(CellsOf("Piece_A"), before);
}

}  // namespace
}  // namespace VarnikBoardTest
