/*
 * Covers PieceMatchCollection and PieceMatch below the level of a whole pop: which lines Calculate
 * finds and in what order, which cell of a line receives a reward, how dishes and rainbows are
 * made there, and how matched pieces are replaced. The tests lay a small pattern of letters, run
 * Calculate, and then call one step directly. A line remembers its end cells and its pieces, while
 * the reward steps look at what stands on the board now. Tests use this by changing cells after
 * Calculate.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "game/pieces/LineMatcher.h"
#include "game/pieces/tests/MatchTestSupport.h"

using namespace Varnik::Game;
using VarnikMatchTest::MatchTest;

namespace {

// An expected line. Both ends are inclusive, and TypeId is the full piece key, not the letter used
// in the rows.
struct Line {
    MatchDirection Direction;
    int32_t U1, V1, U2, V2;
    std::string TypeId;  // "" for none
};

// Rows may be shorter than the board; the cells not mentioned stay empty. Lines are compared in
// sequence, so their order is part of the expectation.
struct FindCase {
    const char* Name;
    std::vector<std::string> Rows;
    std::vector<Line> Lines;  // in discovery order
};

// Lines are compared as text so that a failure prints readable coordinates. Both overloads must
// build exactly the same format.
std::string Describe(const PieceMatch& m) {
    return std::string(m.Direction == MatchDirection::Horizontal ? "H" : "V") + " (" + std::to_string(m.U1) + "," +
           std::to_string(m.V1) + ")-(" + std::to_string(m.U2) + "," + std::to_string(m.V2) + ") " +
           (m.TypeId.IsNullOrEmpty() ? std::string("none") : m.TypeId.str());
}

std::string Describe(const Line& l) {
    return std::string(l.Direction == MatchDirection::Horizontal ? "H" : "V") + " (" + std::to_string(l.U1) + "," +
           std::to_string(l.V1) + ")-(" + std::to_string(l.U2) + "," + std::to_string(l.V2) + ") " +
           (l.TypeId.empty() ? std::string("none") : l.TypeId);
}

constexpr auto H = MatchDirection::Horizontal;
constexpr auto V = MatchDirection::Vertical;

// A line needs at least three cells. In RAB the rainbow takes the kind of A, which makes a run of
// two, and B ends it. A leading universal piece differs from a leading rainbow: UAAB is reported
// under Piece_U, RAAB under Piece_A.
const FindCase kFindCases[] = {
    {"run of four from column 0", {"AAAAB"}, {{H, 0, 0, 3, 0, "Piece_A"}}},
    {"two in a row make nothing", {"AABAA"}, {}},
    {"a run ends at the board's edge", {"BCDEAAAA"}, {{H, 4, 0, 7, 0, "Piece_A"}}},
    {"a column at the bottom", {".", ".", ".", ".", ".", "B", "B", "B"}, {{V, 0, 5, 0, 7, "Piece_B"}}},
    {"a corner is two lines through one piece", {"AAA", "A..", "A.."},
     {{H, 0, 0, 2, 0, "Piece_A"}, {V, 0, 0, 0, 2, "Piece_A"}}},
    // Reading order: the column starting in row 0 comes before the row in row 1.
    {"found row by row, not column by column", {".....C", "BBB..C", ".....C"},
     {{V, 5, 0, 5, 2, "Piece_C"}, {H, 0, 1, 2, 1, "Piece_B"}}},
    {"a leading rainbow takes the first food's kind", {"RAAB"}, {{H, 0, 0, 2, 0, "Piece_A"}}},
    {"rainbows inside a run keep its kind", {"ARRAB"}, {{H, 0, 0, 3, 0, "Piece_A"}}},
    {"a rainbow before two kinds joins the first", {"RAB"}, {}},
    {"rainbows only have no kind", {"RRR"}, {{H, 0, 0, 2, 0, ""}}},
    {"a universal piece takes the next kind", {"UAAB"}, {{H, 0, 0, 2, 0, "Piece_U"}}},
    {"a piece that cannot match ends a run", {"AASAAA"}, {{H, 3, 0, 5, 0, "Piece_A"}}},
    {"an empty cell ends a run", {"AA.AAA"}, {{H, 3, 0, 5, 0, "Piece_A"}}},
};

class LineFindTest : public MatchTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(LineFindTest, FindsEachLineOnceFromItsFirstCell) {
    const FindCase& c = GetParam();
    Lay(Board->LayerMain(), c.Rows);
    PieceMatchCollection matches;
    matches.Calculate(Board->LayerMain());
    std::vector<std::string> got, want;
    for (PieceMatch* m : matches.GetMatches()) got.push_back(Describe(*m));
    for (const Line& l : c.Lines) want.push_back(Describe(l));
    EXPECT_EQ(got, want);
    EXPECT_EQ(matches.MatchCount(), static_cast<int32_t>(c.Lines.size()));
    EXPECT_EQ(matches.HasPop(), !c.Lines.empty());
    // Each piece points at the lines holding it, and at nothing else.
    BoardLayer& main = Board->LayerMain();
    // Walks the whole board, so that pieces outside every line are checked for stray links too.
    for (int32_t v = 0; v < 8; ++v)
        for (int32_t u = 0; u < 8; ++u) {
            TazenPiece* p = main.GetPiece(u, v);
            if (!p) continue;
            for (PieceMatch* m : matches.GetMatches()) {
                // A piece has one link per direction, UMatch for a row and VMatch for a column,
                // which is how a corner can belong to two lines at once.
                PieceMatch* slot = m->Direction == H ? p->UMatch : p->VMatch;
                // Tests both directions of the relation: a line that holds the piece must be the
                // one linked, and a linked line must hold the piece.
                EXPECT_EQ(m->Contains(p), slot == m) << p->ToString();
            }
            EXPECT_EQ(matches.Contains(p), p->UMatch || p->VMatch) << p->ToString();
        }
}

INSTANTIATE_TEST_SUITE_P(Rows, LineFindTest, ::testing::ValuesIn(kFindCases),
                         [](const ::testing::TestParamInfo<FindCase>& i) {
                             std::string n;
                             // Test names may contain only letters, digits and underscores, so
                             // every other character becomes an underscore. Two case names that
                             // differ only in punctuation would collide.
                             for (const char* p = i.param.Name; *p; ++p) n += std::isalnum(*p) ? *p : '_';
                             return n;
                         });

TEST_F(MatchTest, PiecesOfALineAreInOrderFromTheLeftOrTheTop) {
    // Column 1 is the line of four. The extra piece in row 2 makes a row of only two and must not
    // add a line.
    Lay(Board->LayerMain(), {".A", ".A", "AA", ".A"});
    PieceMatchCollection matches;
    matches.Calculate(Board->LayerMain());
    ASSERT_EQ(matches.MatchCount(), 1);
    PieceMatch& m = *matches.GetMatches()[0];
    ASSERT_EQ(m.MatchedPieces.size(), 4u);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(m.MatchedPieces[static_cast<std::size_t>(i)], Board->LayerMain().GetPiece(1, i));
    // PopNum stays 0 until the line is popped, while MatchLineNum already counts the line itself.
    EXPECT_EQ(m.PopNum, 0);
    EXPECT_EQ(m.MatchLineNum, 1);
    EXPECT_FALSE(m.Popped);
}

TEST_F(MatchTest, ANewCalculationForgetsTheLinesOfTheLastOne) {
    BoardLayer& main = Board->LayerMain();
    Lay(main, {"AAA"});
    PieceMatchCollection matches;
    matches.Calculate(main);
    ASSERT_EQ(matches.MatchCount(), 1);
    // This piece survives the change below, so its link shows whether Calculate also clears what
    // the last run wrote into pieces.
    TazenPiece* left = main.GetPiece(0, 0);
    // Replacing the third A leaves a run of two, too short for a line.
    main.CreatePiece(2, 0, Key('B'), false);
    matches.Calculate(main);
    EXPECT_EQ(matches.MatchCount(), 0);
    EXPECT_FALSE(matches.HasPop());
    EXPECT_EQ(left->UMatch, nullptr);
    // Asking for the line of no piece at all is allowed and gives none.
    EXPECT_EQ(matches.GetMatchHori(main, nullptr), nullptr);
}

TEST_F(MatchTest, PoppingAnEmptyOrFinishedListAnswersNone) {
    // Nothing is laid, so the list is empty from the start; the call must neither pop nor count.
    PieceMatchCollection matches;
    matches.Calculate(Board->LayerMain());
    EXPECT_EQ(matches.PopOneStep(*Board), nullptr);
    EXPECT_EQ(Board->StatsLevel().BoardMatchPopTimes, 0);
}

// ---------------------------------------------------------------- the reward cell

TEST_F(MatchTest, TheRewardCellIsTheMiddleOrTheFirstCellFromTheStartHoldingNoEnergyPiece) {
    struct Case {
        const char* Name;
        std::vector<std::string> Rows;  // the line is laid first, then the energy pieces over it
        std::vector<Int2> Energy;
        std::optional<Int2> Cell;
    };
    // The middle is the mean of both ends, rounded down: 4 / 2 = 2 for five cells, 3 / 2 = 1 for
    // four. If it is taken, the search starts over at the first cell. In the column the middle is
    // row 1, which is taken, so row 0 is chosen.
    const Case cases[] = {
        {"middle of five", {"AAAAA"}, {}, Int2(2, 0)},
        {"middle of four, remainder dropped", {"AAAA"}, {}, Int2(1, 0)},
        {"middle taken: first from the start", {"AAAAA"}, {{2, 0}}, Int2(0, 0)},
        {"middle and start taken", {"AAAAA"}, {{2, 0}, {0, 0}}, Int2(1, 0)},
        {"all taken: none", {"AAA"}, {{0, 0}, {1, 0}, {2, 0}}, std::nullopt},
        {"a column", {"A", "A", "A", "A"}, {{0, 1}}, Int2(0, 0)},
    };
    for (const Case& c : cases) {
        RemakeBoard(1);
        BoardLayer& main = Board->LayerMain();
        Lay(main, c.Rows);
        PieceMatchCollection matches;
        matches.Calculate(main);
        ASSERT_EQ(matches.MatchCount(), 1) << c.Name;
        // Placed after Calculate, so the line found is the plain one and only the content of its
        // cells has changed.
        for (Int2 e : c.Energy) main.CreatePiece(e.U, e.V, Key('R'), false);
        EXPECT_EQ(matches.GetMatches()[0]->GetEnergyPiecePosition(*Board), c.Cell) << c.Name;
    }
}

TEST_F(MatchTest, AnEmptyCellOfTheLineCanTakeTheReward) {
    BoardLayer& main = Board->LayerMain();
    Lay(main, {"AAAAA"});
    PieceMatchCollection matches;
    matches.Calculate(main);
    // Blocks the middle, so the search goes back to the start, where the cell has just been
    // emptied.
    main.CreatePiece(2, 0, Key('R'), false);
    main.DestroyPiece(0, 0);
    EXPECT_FALSE(PieceMatch::IsEnergyPiece(*Board, 0, 0));
    EXPECT_TRUE(PieceMatch::IsEnergyPiece(*Board, 2, 0));
    EXPECT_EQ(matches.GetMatches()[0]->GetEnergyPiecePosition(*Board), Int2(0, 0));
}

// ---------------------------------------------------------------- rewards

TEST_F(MatchTest, ACrossDishIsMadeOfTheLinesKindAndEachFurtherOneOnTheNextFreeCell) {
    BoardLayer& main = Board->LayerMain();
    Lay(main, {"AAAA"});
    PieceMatchCollection matches;
    matches.Calculate(main);
    PieceMatch& m = *matches.GetMatches()[0];

    matches.MakeCrossDish(m, *Board);
    TazenPiece* first = main.GetPiece(1, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->TypeId(), Key('A'));
    EXPECT_EQ(first->CompondDishType(), DishTypes::Cross);
    EXPECT_FALSE(m.Contains(first));  // a new piece, not the matched one

    // The first dish now counts as an energy piece and blocks the middle, so the second goes to
    // column 0. The first one must be left untouched.
    matches.MakeCrossDish(m, *Board);
    ASSERT_NE(main.GetPiece(0, 0), nullptr);
    EXPECT_EQ(main.GetPiece(0, 0)->CompondDishType(), DishTypes::Cross);
    EXPECT_EQ(main.GetPiece(1, 0), first);
    EXPECT_EQ(main.GetPiece(2, 0)->CompondDishType(), DishTypes::None);

    // Each dish is counted on its own, in the round as well as in the level, and each brings its
    // own action, sound and effect.
    EXPECT_EQ(Board->StatsRound().CrossDishMade, 2);
    EXPECT_EQ(Board->StatsLevel().CrossDishMade, 2);
    EXPECT_EQ(CountLines("DoControllerAction(\"GuiTypes.ktype|DishMadeInBoard\""), 2);
    EXPECT_EQ(CountLines("PlaySound(\"Game_DishMake2\")"), 2);
    EXPECT_EQ(CountLines("StartEffectActor(\"EffectActor.CombineDishCross\")"), 2);
}

TEST_F(MatchTest, ACrossDishOfRainbowsOnlyTakesTheRainbowKey) {
    BoardLayer& main = Board->LayerMain();
    Lay(main, {"RRRR"});
    PieceMatchCollection matches;
    matches.Calculate(main);
    // A rainbow is an energy piece, so without this all four cells would be taken and there would
    // be no place for the dish.
    main.DestroyPiece(1, 0);  // the rainbow there is gone, so the middle is free
    matches.MakeCrossDish(*matches.GetMatches()[0], *Board);
    ASSERT_NE(main.GetPiece(1, 0), nullptr);
    // The line has no kind of its own to pass on, so the dish falls back to the rainbow key.
    EXPECT_EQ(main.GetPiece(1, 0)->TypeId(), Key('R'));
    EXPECT_EQ(main.GetPiece(1, 0)->CompondDishType(), DishTypes::Cross);
    // Not food: made, but not counted as a dish.
    EXPECT_EQ(Board->StatsLevel().CrossDishMade, 0);
    EXPECT_EQ(CountLines("DishMadeInBoard"), 0);
}

TEST_F(MatchTest, TheDefendersStoneAbilityTurnsTheDishIntoTheFirstStone) {
    BoardLayer& main = Board->LayerMain();
    Lay(main, {"AAAA"});
    PieceMatchCollection matches;
    matches.Calculate(main);
    // Switched on after the line was found: the ability changes what is made of the line, not
    // which lines exist.
    GamePlays::Ability()->Defend_DishFoodToStone = true;
    matches.MakeCrossDish(*matches.GetMatches()[0], *Board);
    ASSERT_NE(main.GetPiece(1, 0), nullptr);
    EXPECT_EQ(main.GetPiece(1, 0)->TypeId(), Tessil::String("Piece_Stone"));
    // The stone is not counted as a cross dish, just like the dish made of rainbows.
    EXPECT_EQ(Board->StatsLevel().CrossDishMade, 0);
}

TEST_F(MatchTest, ADishKindThatCannotBeMadeLeavesTheCellAsItWas) {
    // With the ability on but no stones to choose from, there is no kind to make the piece of.
    SetRules("<RainbowPiece>Piece_R</RainbowPiece>");  // no stone group
    BoardLayer& main = Board->LayerMain();
    Lay(main, {"AAAA"});
    PieceMatchCollection matches;
    matches.Calculate(main);
    TazenPiece* middle = main.GetPiece(1, 0);
    GamePlays::Ability()->Defend_DishFoodToStone = true;
    matches.MakeCrossDish(*matches.GetMatches()[0], *Board);
    // Comparing the pointer shows that the old piece was never removed, not merely replaced by one
    // like it. Nothing is counted, announced or played either.
    EXPECT_EQ(main.GetPiece(1, 0), middle);
    EXPECT_EQ(middle->CompondDishType(), DishTypes::None);
    EXPECT_EQ(Board->StatsLevel().CrossDishMade, 0);
    EXPECT_EQ(CountLines("DishMadeInBoard"), 0);
    EXPECT_EQ(CountLines("PlaySound"), 0);
}

TEST_F(MatchTest, ARainbowIsMadeInTheMiddlePulsesAndIsCounted) {
    BoardLayer& main = Board->LayerMain();
    Lay(main, {"AAAAA"});
    PieceMatchCollection matches;
    matches.Calculate(main);
    matches.MakeRainbow(*matches.GetMatches()[0], *Board);
    TazenPiece* rainbow = main.GetPiece(2, 0);
    ASSERT_NE(rainbow, nullptr);
    EXPECT_TRUE(rainbow->IsRainbow());
    EXPECT_EQ(CountLines("ScaleUpDownEffect(2, 0.3, 2, 0)"), 1);
    EXPECT_EQ(CountLines("StartEffectActor(\"EffectActor.CombineRainbow\")"), 1);
    EXPECT_EQ(Board->StatsRound().RainbowMade, 1);
    EXPECT_EQ(Board->StatsLevel().RainbowMade, 1);
    // The announcement carries the text of the new rainbow, so it must be sent after the piece has
    // been created.
    EXPECT_EQ(CountLines("DoControllerAction(\"GuiTypes.ktype|RainbowMadeInBoard\", \"" + rainbow->ToString() + "\")"), 1);
    EXPECT_EQ(CountLines("PlaySound(\"Game_DishMake2\")"), 1);

    // A second one goes to the first free cell from the start.
    matches.MakeRainbow(*matches.GetMatches()[0], *Board);
    // The first rainbow holds the middle, column 2, and counts as an energy piece there.
    EXPECT_TRUE(main.GetPiece(0, 0)->IsRainbow());
}

TEST_F(MatchTest, WithoutARainbowDefinitionNoRainbowIsMadeOrCounted) {
    // Clears the rules, so no piece is named as the rainbow; the middle piece must then stay.
    SetRules("");
    BoardLayer& main = Board->LayerMain();
    Lay(main, {"AAAAA"});
    PieceMatchCollection matches;
    matches.Calculate(main);
    TazenPiece* middle = main.GetPiece(2, 0);
    matches.MakeRainbow(*matches.GetMatches()[0], *Board);
    EXPECT_EQ(main.GetPiece(2, 0), middle);
    EXPECT_EQ(Board->StatsLevel().RainbowMade, 0);
    EXPECT_EQ(CountLines("RainbowMadeInBoard"), 0);
}

// ---------------------------------------------------------------- regeneration

TEST_F(MatchTest, RegenerationReplacesEachMatchedPieceOnceWithADrawnOne) {
    BoardLayer& main = Board->LayerMain();
    // The row and the column share the corner (0,0), so there are two lines but 3 + 3 - 1 = 5
    // pieces to replace.
    Lay(main, {"AAAB", "ACD.", "AEB."});
    PieceMatchCollection matches;
    matches.Calculate(main);
    ASSERT_EQ(matches.MatchCount(), 2);
    std::vector<TazenPiece*> old;
    for (Int2 c : {Int2(0, 0), Int2(1, 0), Int2(2, 0), Int2(0, 1), Int2(0, 2)}) old.push_back(main.GetPiece(c.U, c.V));
    TazenPiece* untouched = main.GetPiece(3, 0);

    // A list of one entry: each new piece costs exactly one number.
    SetSpawns({"Piece_B"});
    Draws.Reset();
    matches.DestroyAndReGen(*Board, true);
    // Five distinct pieces, the corner counted once.
    EXPECT_EQ(Draws.Count("TazenBoard.CreateRandomPiece"), 5);
    EXPECT_EQ(Draws.Total(), 5);
    // Reads the old pieces after their removal, so they must outlive their place on the board.
    for (TazenPiece* p : old) EXPECT_FALSE(p->IsInBoard());
    // Row 0 becomes BBBB because the B at (3,0) was already there. Regeneration does not avoid
    // forming new lines.
    EXPECT_EQ(Rows(3), (std::vector<std::string>{"BBBB....", "BCD.....", "BEB....."}));
    EXPECT_EQ(main.GetPiece(3, 0), untouched);
}

TEST_F(MatchTest, RegenerationForFoodOnlySkipsDrawsThatAreNoFood) {
    BoardLayer& main = Board->LayerMain();
    Lay(main, {"AAA"});
    PieceMatchCollection matches;
    matches.Calculate(main);
    // Piece_Rock is no food, which leaves Piece_C as the only possible result, whatever numbers
    // are drawn.
    SetSpawns({"Piece_Rock", "Piece_C"});
    matches.DestroyAndReGen(*Board, true);
    EXPECT_EQ(Rows(1), (std::vector<std::string>{"CCC....."}));
}

TEST_F(MatchTest, ARandomFillOfFiveKindsLeavesNoLine) {
    for (int32_t seed : {1, 2, 3, 99, 12345}) {
        RemakeBoard(seed);
        Board->LayerMain().FillRandomAll(true, false);
        PieceMatchCollection matches;
        matches.Calculate(Board->LayerMain());
        EXPECT_EQ(matches.MatchCount(), 0) << "seed " << seed;
        // Checks that every cell is filled; an empty board would also have no lines and pass the
        // check above.
        for (const auto& row : Rows()) EXPECT_EQ(row.find('.'), std::string::npos) << "seed " << seed;
    }
}

TEST_F(MatchTest, FindingLinesDrawsNothing) {
    Board->LayerMain().FillRandomAll(true, false);
    // The fill draws numbers itself, so the count is reset after it. Finding lines must use none,
    // or every later random choice from the same seed would shift.
    Draws.Reset();
    PieceMatchCollection matches;
    matches.Calculate(Board->LayerMain());
    EXPECT_EQ(Draws.Total(), 0);
}

}  // namespace
