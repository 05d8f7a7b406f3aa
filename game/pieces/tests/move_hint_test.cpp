/*
 * Checks the list of swaps that would complete a line of three, and the choice of one hint from
 * that list. Boards are laid out as text, one string per row v and one character per column u; the
 * collection is then calculated and its hints are turned into strings to compare. The later
 * fixture calculates one list of three hints and asks for the best under different random values,
 * goals and lost pieces. That list is a snapshot: Calculate comes before the choice, and pieces
 * destroyed afterwards are passed over while choosing, without a new calculation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/GamePlays.h"
#include "game/pieces/LineMatcher.h"
#include "game/pieces/tests/MatchTestSupport.h"

using namespace Varnik::Game;
using VarnikMatchTest::MatchTest;

namespace {

// Gives one line of text per hint, so a failed comparison shows the whole move. A hint without a
// match key prints "none" in the key's place.
std::string Describe(const PieceMoveHint& h) {
    std::string s = "(" + std::to_string(h.FromU) + "," + std::to_string(h.FromV) + ")->(" + std::to_string(h.ToU) +
                    "," + std::to_string(h.ToV) + ") joins";
    for (Int2 c : h.Matchings) s += " " + c.ToString();
    return s + " " + (h.MatchKey.IsNullOrEmpty() ? std::string("none") : h.MatchKey.str());
}

class MoveHintTest : public MatchTest {
protected:
    // Recalculates on the current board and leaves the result in Hints, so a test may read
    // Hints.Hints after the call, and must call again after changing the board.
    std::vector<std::string> List(bool mustBeMyArea = false) {
        Hints.Calculate(*Board, mustBeMyArea, false);
        std::vector<std::string> out;
        for (const auto& h : Hints.Hints) out.push_back(Describe(h));
        return out;
    }
    PieceMoveHintCollection Hints;
};

// With A at columns 0, 1 and 3, the A at 3 swaps with the B at 2 and makes 0, 1, 2 a line. The
// joined cells are the two that stay put.
TEST_F(MoveHintTest, TheFarPieceOfAPairWithAGapMovesIntoTheGap) {
    Lay(Board->LayerMain(), {"AABA"});
    EXPECT_EQ(List(), (std::vector<std::string>{"(3,0)->(2,0) joins (0,0) (1,0) Piece_A"}));
    EXPECT_EQ(Hints.Hints[0].MoveDirection, DirectionType::Dir_Left);
}

TEST_F(MoveHintTest, EachSwapShapeIsListedWithItsMove) {
    struct Case {
        const char* Name;
        std::vector<std::string> Rows;
        std::vector<std::string> Hints;
        DirectionType Direction;
    };
    // Coordinates are (column, row). In {".A", "..AA"} the lone A is at (1,0) and the pair at
    // (2,1) and (3,1), so moving it down to (1,1) completes columns 1 to 3 of row 1. The dots are
    // cells without a piece, so a gap need not hold one for the move to be listed.
    const Case cases[] = {
        {"row pair fed from two to the left", {"A.AA"}, {"(0,0)->(1,0) joins (2,0) (3,0) Piece_A"},
         DirectionType::Dir_Right},
        {"row pair fed into its left from above", {".A", "..AA"}, {"(1,0)->(1,1) joins (2,1) (3,1) Piece_A"},
         DirectionType::Dir_Down},
        {"row pair fed into its left from below", {"..AA", ".A"}, {"(1,1)->(1,0) joins (2,0) (3,0) Piece_A"},
         DirectionType::Dir_Up},
        {"row pair fed into its right from above", {"..A", "AA"}, {"(2,0)->(2,1) joins (0,1) (1,1) Piece_A"},
         DirectionType::Dir_Down},
        {"row pair fed into its right from below", {"AA", "..A"}, {"(2,1)->(2,0) joins (0,0) (1,0) Piece_A"},
         DirectionType::Dir_Up},
        {"gap in a row, fed from above", {".A", "A.A"}, {"(1,0)->(1,1) joins (0,1) (2,1) Piece_A"},
         DirectionType::Dir_Down},
        {"gap in a row, fed from below", {"A.A", ".A"}, {"(1,1)->(1,0) joins (0,0) (2,0) Piece_A"},
         DirectionType::Dir_Up},
        {"column pair fed from two below", {"A", "A", ".", "A"}, {"(0,3)->(0,2) joins (0,0) (0,1) Piece_A"},
         DirectionType::Dir_Up},
        {"column pair fed from the right below", {"A", "A", ".A"},
         {"(1,2)->(0,2) joins (0,0) (0,1) Piece_A"}, DirectionType::Dir_Left},
        {"gap in a column fed from the left", {".A", "A", ".A"}, {"(0,1)->(1,1) joins (1,0) (1,2) Piece_A"},
         DirectionType::Dir_Right},
        {"column pair fed from two above", {"A", ".", "A", "A"}, {"(0,0)->(0,1) joins (0,2) (0,3) Piece_A"},
         DirectionType::Dir_Down},
        {"column pair fed into its top from the left", {"A", ".A", ".A"}, {"(0,0)->(1,0) joins (1,1) (1,2) Piece_A"},
         DirectionType::Dir_Right},
        {"column pair fed into its top from the right", {"..A", ".A", ".A"},
         {"(2,0)->(1,0) joins (1,1) (1,2) Piece_A"}, DirectionType::Dir_Left},
        {"column pair fed into its bottom from the left", {".A", ".A", "A"},
         {"(0,2)->(1,2) joins (1,0) (1,1) Piece_A"}, DirectionType::Dir_Right},
        {"gap in a column fed from the right", {"A", ".A", "A"}, {"(1,1)->(0,1) joins (0,0) (0,2) Piece_A"},
         DirectionType::Dir_Left},
    };
    for (const Case& c : cases) {
        // A new board per case keeps the pieces of the previous shape from adding hints.
        RemakeBoard(1);
        Lay(Board->LayerMain(), c.Rows);
        EXPECT_EQ(List(), c.Hints) << c.Name;
        // A failed EXPECT_EQ does not stop the test, so an empty list must not be indexed here.
        if (!Hints.Hints.empty()) { EXPECT_EQ(Hints.Hints[0].MoveDirection, c.Direction) << c.Name; }
    }
}

TEST_F(MoveHintTest, PairsInTheLastColumnOrRowAreNeverAnchors) {
    // A pair down column 7 completed from (6,0), and a pair along row 7
    // completed from (0,6): both would be lines, neither is listed.
    Lay(Board->LayerMain(), {"......A.", ".......A", ".......A", "", "", "", "B", ".BB"});
    EXPECT_EQ(List(), std::vector<std::string>{});
}

// The R at column 0 is the first joined cell, yet the key names the food A that the line is made
// of.
TEST_F(MoveHintTest, TheKeyIsTheFoodsEvenWhenARainbowLeads) {
    Lay(Board->LayerMain(), {"RABA"});
    EXPECT_EQ(List(), (std::vector<std::string>{"(3,0)->(2,0) joins (0,0) (1,0) Piece_A"}));
}

TEST_F(MoveHintTest, ObstaclesNeverMatchAndBlockersOrLocksStopTheMove) {
    struct Case {
        const char* Name;
        LayerId Layer;
        std::vector<std::string> Extra;
        size_t Count;
    };
    // The base row AABA has one hint, from (3,0) to (2,0). A blocker or lock on either of those
    // two cells removes it, while a lock on (0,0), a joined cell that does not move, leaves it.
    const Case cases[] = {
        {"free", LayerId::Main, {}, 1},
        {"blocker under the gap", LayerId::Down, {"..W"}, 0},
        {"blocker under the moving piece", LayerId::Down, {"...W"}, 0},
        {"lock over the moving piece", LayerId::Up, {"...L"}, 0},
        {"lock over the gap", LayerId::Up, {"..L"}, 0},
        {"lock elsewhere", LayerId::Up, {"L"}, 1},
    };
    for (const Case& c : cases) {
        RemakeBoard(1);
        Lay(Board->LayerMain(), {"AABA"});
        Lay(*Board->GetLayer(c.Layer), c.Extra);
        EXPECT_EQ(List().size(), c.Count) << c.Name;
    }
    // The same shape as AABA but built of obstacles, which gives no hint.
    RemakeBoard(1);
    Lay(Board->LayerMain(), {"XXBX"});
    EXPECT_TRUE(List().empty());
}

TEST_F(MoveHintTest, MyAreaOnlyListsSwapsInsideTheSwapAreaUnlessMovesAreFree) {
    // With the area layer still empty, the restricted list has nothing while the unrestricted one
    // has the hint. Both ends of the swap must lie in the area: marking the gap at column 2 is not
    // enough, columns 2 and 3 together are.
    Lay(Board->LayerMain(), {"AABA"});
    EXPECT_TRUE(List(true).empty());
    EXPECT_EQ(List(false).size(), 1u);
    Lay(Board->LayerArea(), {"..Q"});  // the gap only
    EXPECT_TRUE(List(true).empty());
    Lay(Board->LayerArea(), {"..QQ"});
    EXPECT_EQ(List(true).size(), 1u);

    RemakeBoard(1);
    Lay(Board->LayerMain(), {"AABA"});
    GamePlays::Ability()->Attack_SwapPieceAllArea = true;
    EXPECT_EQ(List(true).size(), 1u);
    // Turned off again so that the next expectation rests on the full-move rule alone.
    GamePlays::Ability()->Attack_SwapPieceAllArea = false;
    SetRules("<OptionFullMoveMode>true</OptionFullMoveMode>");
    EXPECT_EQ(List(true).size(), 1u);
}

// ---------------------------------------------------------------- the choice

// One hint each on rows 0, 2 and 4: A, C and B.
class BestHintTest : public MoveHintTest {
protected:
    // Exactly three hints are required here because the tests index Hints.Hints up to 2; the
    // assertion ends the setup if the layout yields another number.
    void SetUp() override {
        MoveHintTest::SetUp();
        Lay(Board->LayerMain(), {"AABA", "", "CCDC", "", "BBEB"});
        Hints.Calculate(*Board, false, false);
        ASSERT_EQ(Hints.Hints.size(), 3u);
    }
    // GetBestHint returns null when no hint can be chosen, which reads as "none".
    std::string Best() {
        const PieceMoveHint* h = Hints.GetBestHint(*Board);
        return h ? Describe(*h) : "none";
    }
};

// The index is the value modulo 3, brought into 0 to 2. So 5 gives 2, -1 gives 2, and INT32_MIN,
// whose remainder is -2, gives 1. Negating the value instead would overflow for INT32_MIN.
TEST_F(BestHintTest, TheStepsValueChoosesInTheListWithANonNegativeRemainder) {
    const std::vector<std::string> all = {Describe(Hints.Hints[0]), Describe(Hints.Hints[1]), Describe(Hints.Hints[2])};
    const struct {
        int32_t Value;
        size_t Index;
    } cases[] = {{0, 0}, {1, 1}, {5, 2}, {-1, 2}, {-3, 0}, {INT32_MIN, 1}};
    // Reset after the setup, so the zero checked at the end covers the choices: asking for a hint
    // must not consume a draw, or repeated questions would change later random results.
    Draws.Reset();
    for (const auto& c : cases) {
        Board->SetLastRandomValue(c.Value);
        EXPECT_EQ(Best(), all[c.Index]) << c.Value;
        EXPECT_EQ(Best(), all[c.Index]) << "the same board and value, again: " << c.Value;
    }
    EXPECT_EQ(Draws.Total(), 0);
}

// Piece_B is the third hint, which the value 2 would choose anyway; 0, 1 and 7 would choose
// another one if the goal did not come first.
TEST_F(BestHintTest, GoalTargetsWinWhateverTheValue) {
    Goal.TargetKey = Tessil::String("Piece_B");
    for (int32_t value : {0, 1, 2, 7}) {
        Board->SetLastRandomValue(value);
        EXPECT_EQ(Best(), "(3,4)->(2,4) joins (0,4) (1,4) Piece_B") << value;
    }
}

TEST_F(BestHintTest, HintsWhosePiecesLeftTheBoardAreNotChosen) {
    // Value 0 points at the first hint. Losing a joined piece rules that hint out and the second
    // is taken; losing the moving pieces of the other two leaves nothing to choose.
    Board->SetLastRandomValue(0);
    Board->LayerMain().DestroyPiece(0, 0);  // a piece the first hint joins
    EXPECT_EQ(Best(), Describe(Hints.Hints[1]));
    Board->LayerMain().DestroyPiece(3, 2);  // the moving pieces of the other two
    Board->LayerMain().DestroyPiece(3, 4);
    EXPECT_EQ(Best(), "none");
    Hints.Clear();
    EXPECT_TRUE(Hints.Hints.empty());
    EXPECT_EQ(Best(), "none");
}

TEST_F(BestHintTest, ShowingNudgesTheMovingPieceAndItsPairTheOtherWay) {
    Board->SetLastRandomValue(0);
    Lines.clear();
    EXPECT_TRUE(Hints.ShowHints(*Board));
    // Directions trace as numbers: 3 left, 4 right.
    EXPECT_EQ(CountLines("HintEffect(3, True)"), 1);
    // The hint moves (3,0) left, so that piece is nudged left with True and the two joined pieces
    // are nudged right with False, three effects in all.
    EXPECT_EQ(CountLines("HintEffect(4, False)"), 2);
    EXPECT_EQ(CountLines("HintEffect"), 3);

    // An open skill panel suppresses the display: ShowHints returns false and no piece is nudged,
    // although the hints are still in the list.
    Board->Gates().SetSkillPanelOpened(true);
    Lines.clear();
    EXPECT_FALSE(Hints.ShowHints(*Board));
    EXPECT_EQ(CountLines("HintEffect"), 0);
}

}  // namespace
