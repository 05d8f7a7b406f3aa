// Finger moves over move areas: the drag that carries one piece along, the
// line that rotates like a ring and turns back when released, the swap that
// hands over to the board's states, and the diagonal step.
#include <string>

#include "game/board/tests/board_pops_fixture.h"

#include "game/board/GameResults.h"

namespace VarnikPopTest {
namespace {

// Rows are laid and read back as letters, so a test can show a move as a change from one short
// text to another. The area piece under a cell decides which kind of move it allows.
class AreaMoveTest : public PopTest {
protected:
    void SetUp() override {
        PopTest::SetUp();
        AddPieces(
            "<P><Key>Piece_A</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop><CanDrag>true</CanDrag>"
            "<CanMatch>true</CanMatch></P>"
            "<P><Key>Piece_B</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop><CanDrag>true</CanDrag>"
            "<CanMatch>true</CanMatch></P>"
            "<P><Key>Piece_Swap</Key><Layer>Area</Layer><SpecialType>SwapArea</SpecialType></P>"
            "<P><Key>Piece_Drag</Key><Layer>Area</Layer><SpecialType>DragArea</SpecialType></P>"
            "<P><Key>Piece_Line</Key><Layer>Area</Layer><SpecialType>LineArea</SpecialType></P>"
            "<P><Key>Piece_Lock</Key><Layer>Up</Layer><IsLock>true</IsLock></P>");
        SetRules(SampleScoreRules);
    }
    // Start alone is not enough: moves are taken only in the Idle state, so the board is put there
    // before a test moves anything.
    TazenBoard& Idle() {
        Start();
        Board->GotoState(BoardActionStates::Idle, 0.0f);
        return *Board;
    }
    // A dot leaves out both the piece and its area, so it also breaks a line in two. A null
    // areaKey lays pieces that stand on no move area, and u0 shifts the text to the right.
    void Lay(int32_t v, const std::string& row, const char* areaKey, int32_t u0 = 0) {
        for (int32_t i = 0; i < static_cast<int32_t>(row.size()); ++i) {
            const char c = row[static_cast<std::size_t>(i)];
            if (c == '.') continue;
            Put(LayerId::Main, u0 + i, v, c == 'A' ? "Piece_A" : "Piece_B");
            if (areaKey) Put(LayerId::Area, u0 + i, v, areaKey);
        }
    }
    std::string RowText(int32_t v, int32_t u0, int32_t n) {
        std::string s;
        for (int32_t u = u0; u < u0 + n; ++u) {
            const std::string k = KeyAt(LayerId::Main, u, v);
            // Whatever is neither empty nor Piece_A reads as B, which is enough for the two foods
            // used here.
            s += k.empty() ? '.' : k == "Piece_A" ? 'A' : 'B';
        }
        return s;
    }
};

TEST_F(AreaMoveTest, ADragCarriesOnePieceAlongAndTheNextStepStartsWhereItIs) {
    Idle();
    Lay(2, "ABB", "Piece_Drag", 2);
    ASSERT_TRUE(Board->DoPieceMove(2, 2, 3, 2));
    // A trades places with the B on its right: ABB becomes BAB, and one more step gives BBA.
    EXPECT_EQ(RowText(2, 2, 3), "BAB");
    EXPECT_TRUE(Board->IsAreaPieceMoving());
    EXPECT_EQ(Board->StatsRound().PieceDragged, 1);
    EXPECT_EQ(Board->StatsLevel().PieceDragged, 1);

    EXPECT_FALSE(Board->DoPieceMove(2, 2, 3, 2)) << "the drag is now at (3, 2)";
    ASSERT_TRUE(Board->DoPieceMove(3, 2, 4, 2));
    EXPECT_EQ(RowText(2, 2, 3), "BBA");
    EXPECT_FALSE(Board->DoPieceMove(4, 2, 5, 2)) << "no drag area there";
    // Two steps were accepted and two refused; only the accepted ones count.
    EXPECT_EQ(Board->StatsLevel().PieceDragged, 2);
}

TEST_F(AreaMoveTest, ADiagonalDragStepIsVerticalThenHorizontal) {
    Idle();
    Lay(1, "AB", "Piece_Drag", 1);
    Lay(2, "BB", "Piece_Drag", 1);
    ASSERT_TRUE(Board->DoPieceMove(1, 1, 2, 2));
    // A went down to (1, 2), then right to (2, 2).
    EXPECT_EQ(KeyAt(LayerId::Main, 2, 2), "Piece_A");
    // The B from (1, 2) moved up to (1, 1) as A came down, so the upper row holds two B.
    EXPECT_EQ(RowText(1, 1, 2), "BB");
    // One diagonal call counts as two drags, one for each of its parts.
    EXPECT_EQ(Board->StatsLevel().PieceDragged, 2);
}

TEST_F(AreaMoveTest, ALineRotatesOneCellPerStepAndTurnsBackWhenReleasedWithoutAMatch) {
    Idle();
    // No position of this ring puts three equal pieces side by side, so the release finds no
    // match.
    Lay(4, "ABABA", "Piece_Line");
    ASSERT_TRUE(Board->DoPieceMove(0, 4, 1, 4));
    // Moving right sends the last piece round to the front: ABABA becomes AABAB, then BAABA.
    EXPECT_EQ(RowText(4, 0, 5), "AABAB");
    ASSERT_TRUE(Board->DoPieceMove(1, 4, 2, 4));
    EXPECT_EQ(RowText(4, 0, 5), "BAABA");
    EXPECT_FALSE(Board->DoPieceMove(2, 4, 2, 5)) << "across the line";
    EXPECT_FALSE(Board->DoPieceMove(2, 4, 4, 4)) << "two cells at once";
    ASSERT_TRUE(Board->DoPieceMove(2, 4, 1, 4));
    EXPECT_EQ(RowText(4, 0, 5), "AABAB");
    // Three accepted steps count, the one backwards included; the two refused ones do not.
    EXPECT_EQ(Board->StatsLevel().PieceDragged, 3);

    // Two steps right and one left leave the line one cell off, and releasing it undoes that last
    // cell.
    Board->FinishPieceMove();
    EXPECT_EQ(RowText(4, 0, 5), "ABABA");
    EXPECT_FALSE(Board->IsAreaPieceMoving());
    // A new line move starts afresh.
    ASSERT_TRUE(Board->DoPieceMove(4, 4, 3, 4));
    // Moving left sends the first piece to the end, so ABABA becomes BABAA.
    EXPECT_EQ(RowText(4, 0, 5), "BABAA");
}

TEST_F(AreaMoveTest, ALineOfOneCellOrWithABlockerDoesNotMove) {
    Idle();
    Lay(4, "A.B", "Piece_Line");
    EXPECT_FALSE(Board->DoPieceMove(0, 4, 1, 4)) << "(1, 4) holds no line area, so the span is one cell";
    EXPECT_EQ(Board->StatsLevel().PieceDragged, 0);
}

TEST_F(AreaMoveTest, RefusedWhenNotIdleOrLockedOrOutsideTheMoveAreas) {
    Idle();
    Lay(3, "AB", "Piece_Swap");
    Lay(5, "AB", nullptr);
    // The lock is on the cell the move goes to, not on the one it starts from.
    Put(LayerId::Up, 1, 3, "Piece_Lock");
    EXPECT_FALSE(Board->DoPieceMove(0, 3, 1, 3)) << "a locked cell";
    EXPECT_FALSE(Board->DoPieceMove(0, 5, 1, 5)) << "no move area, no option";
    Board->GotoState(BoardActionStates::MatchPop, 0.0f);
    EXPECT_FALSE(Board->DoPieceMove(0, 5, 1, 5));
    EXPECT_EQ(Board->StatsLevel().PieceDragged, 0);
    EXPECT_FALSE(Board->IsAreaPieceMoving());
}

TEST_F(AreaMoveTest, ASwapHandsOverToTheBoardsStatesAndADiagonalIntoItStillCounts) {
    Idle();
    Lay(1, "A", "Piece_Swap", 1);
    Lay(2, "BA", "Piece_Swap", 1);
    // The vertical part from (1, 1) to (1, 2) starts the swap and the board leaves Idle, so the
    // horizontal part can't follow. The call still answers true because its first part was taken.
    ASSERT_TRUE(Board->DoPieceMove(1, 1, 2, 2)) << "the vertical step started a swap";
    EXPECT_EQ(Board->ActionState(), BoardActionStates::SwapBegin);
    EXPECT_EQ(Board->ActionPhase(), BoardActionPhase::FirstStep);
    // Only the vertical part was counted, unlike the diagonal drag, which counts two.
    EXPECT_EQ(Board->StatsLevel().PieceDragged, 1);
    EXPECT_EQ(KeyAt(LayerId::Main, 1, 1), "Piece_A") << "the swap itself runs in the states";
    EXPECT_FALSE(Board->DoPieceMove(1, 2, 2, 2)) << "not idle while the swap runs";
}

}  // namespace
}  // namespace VarnikPopTest
