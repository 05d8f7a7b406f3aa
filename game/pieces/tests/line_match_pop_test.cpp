/*
 * Pops found lines one step at a time and checks what a step leaves behind: the pop records, the
 * round and level statistics, and the dish or rainbow made as a reward. Each test lays rows and
 * finds their lines through Find, then calls PopOneStep, which takes one line together with the
 * lines crossing it and returns null once none is left. The order matters, since the lines refer
 * to the pieces that were on the board when they were found.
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

class MatchPopTest : public MatchTest {
protected:
    // Finds the lines of the laid main layer.
    void Find(const std::vector<std::string>& rows) {
        Lay(Board->LayerMain(), rows);
        Matches.Calculate(Board->LayerMain());
    }
    // An empty cell and a plain piece both read as None, so None alone does not prove that a piece
    // is there.
    DishTypes DishAt(int32_t u, int32_t v) const {
        const TazenPiece* p = Board->LayerMain().GetPiece(u, v);
        return p ? p->CompondDishType() : DishTypes::None;
    }
    // Counts only pops made by a match on the board, in this round. A kind without a record counts
    // as 0.
    int32_t MatchPops(const char* key) {
        PieceRecordItem* r = Board->GetRoundPiecePopRecord(Tessil::String(key));
        return r ? r->PopCounts[static_cast<std::size_t>(PopIntent::MatchInBoard)] : 0;
    }
    PieceMatchCollection Matches;
};

TEST_F(MatchPopTest, AStraightLineOfFourGivesACrossDishAtItsSecondCell) {
    Find({"AAAAB"});
    PieceMatch* m = Matches.PopOneStep(*Board);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->Popped);
    EXPECT_EQ(m->PopNum, 4);
    EXPECT_EQ(m->MatchLineNum, 1);
    EXPECT_EQ(MatchPops("Piece_A"), 4);
    EXPECT_EQ(Board->StatsRound().BoardMatchPopTimes, 1);
    EXPECT_EQ(Board->StatsLevel().BoardMatchPopTimes, 1);
    // The reward goes to the middle of the line with the remainder dropped: columns 0 to 3 give 3
    // / 2 = 1.
    EXPECT_EQ(DishAt(1, 0), DishTypes::Cross);
    EXPECT_EQ(Board->StatsLevel().CrossDishMade, 1);
    EXPECT_FALSE(Matches.HasPop());
    // A further call finds nothing to pop and must not raise the match count again.
    EXPECT_EQ(Matches.PopOneStep(*Board), nullptr);
    EXPECT_EQ(Board->StatsLevel().BoardMatchPopTimes, 1);
}

TEST_F(MatchPopTest, WithTheTutorialsNoDishSwitchALineOfFourMakesNoDishButStillCounts) {
    // The switch suppresses only the reward; pops and match times are counted as before.
    Board->SetCanMakeDish(false);
    Find({"AAAAB"});
    PieceMatch* m = Matches.PopOneStep(*Board);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->PopNum, 4);
    EXPECT_EQ(DishAt(1, 0), DishTypes::None);
    EXPECT_EQ(Board->StatsLevel().CrossDishMade, 0);
    EXPECT_EQ(Board->StatsLevel().BoardMatchPopTimes, 1);
    EXPECT_EQ(MatchPops("Piece_A"), 4);
}

TEST_F(MatchPopTest, TwoLinesOfThreeThroughOneCornerPopOnceAsFivePiecesOfTwoLines) {
    Find({"AAA", "A..", "A.."});
    ASSERT_EQ(Matches.MatchCount(), 2);
    PieceMatch* m = Matches.PopOneStep(*Board);
    // The step returns the line found first, the row, and the column is merged into it. The shared
    // corner counts once: 3 + 3 - 1 = 5.
    ASSERT_EQ(m, Matches.GetMatches()[0]);
    EXPECT_EQ(m->PopNum, 5);
    EXPECT_EQ(m->MatchLineNum, 2);
    EXPECT_TRUE(Matches.GetMatches()[1]->Popped);
    EXPECT_EQ(MatchPops("Piece_A"), 5);
    // Five pieces from two lines of three earn a cross dish. Five in one straight line earn a
    // rainbow, as the next test shows, so the piece count alone does not decide.
    EXPECT_EQ(Board->StatsLevel().CrossDishMade, 1);
    EXPECT_EQ(Board->StatsLevel().RainbowMade, 0);
    // The crossing line went with the first one.
    EXPECT_FALSE(Matches.HasPop());
    EXPECT_EQ(Matches.PopOneStep(*Board), nullptr);
    EXPECT_EQ(Board->StatsLevel().BoardMatchPopTimes, 1);
}

TEST_F(MatchPopTest, LargerMergesGiveARainbow) {
    struct Case {
        const char* Name;
        std::vector<std::string> Rows;
        int32_t PopNum, Lines;
        Int2 Cell;
    };
    // In the second case the crossing piece counts once, 4 + 3 - 1 = 6, and the rainbow lands in
    // the middle of the row of four, column 3 / 2 = 1.
    const Case cases[] = {
        {"a line of five", {"AAAAA"}, 5, 1, {2, 0}},
        {"four crossing three", {"AAAA", ".A..", ".A.."}, 6, 2, {1, 0}},
    };
    for (const Case& c : cases) {
        // The counts of exactly one below need fresh statistics and a fresh log for each case.
        RemakeBoard(1);
        Find(c.Rows);
        PieceMatch* m = Matches.PopOneStep(*Board);
        ASSERT_NE(m, nullptr) << c.Name;
        EXPECT_EQ(m->PopNum, c.PopNum) << c.Name;
        EXPECT_EQ(m->MatchLineNum, c.Lines) << c.Name;
        const TazenPiece* made = Board->LayerMain().GetPiece(c.Cell.U, c.Cell.V);
        ASSERT_NE(made, nullptr) << c.Name;
        EXPECT_TRUE(made->IsRainbow()) << c.Name;
        EXPECT_EQ(Board->StatsRound().RainbowMade, 1) << c.Name;
        EXPECT_EQ(Board->StatsLevel().CrossDishMade, 0) << c.Name;
        EXPECT_EQ(CountLines("GuiTypes.ktype|RainbowMadeInBoard"), 1) << c.Name;
    }
}

TEST_F(MatchPopTest, AnAdditionalDishAbilityMakesThatManyMoreOnOtherCells) {
    // One additional dish means two in all: the usual one in the middle, column 1, then one on the
    // first free cell from the start, column 0.
    GamePlays::Ability()->Attack_CreateAdditionalDish = 1;
    Find({"AAAA"});
    Matches.PopOneStep(*Board);
    EXPECT_EQ(DishAt(1, 0), DishTypes::Cross);
    EXPECT_EQ(DishAt(0, 0), DishTypes::Cross);
    EXPECT_EQ(DishAt(2, 0), DishTypes::None);
    EXPECT_EQ(Board->StatsLevel().CrossDishMade, 2);
}

TEST_F(MatchPopTest, ARunLedByARainbowQueuesItAsABlastOfTheFoodAndPopsTheRest) {
    Find({"RAAB"});
    // Fetched before the pop, so that the state of this very piece can be checked afterwards.
    TazenPiece* rainbow = Board->LayerMain().GetPiece(0, 0);
    Draws.Reset();
    PieceMatch* m = Matches.PopOneStep(*Board);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->TypeId, Tessil::String("Piece_A"));
    // The line covers three cells, but the rainbow is queued and not popped by the match, so only
    // the two foods are recorded.
    EXPECT_EQ(MatchPops("Piece_A"), 2);
    EXPECT_EQ(MatchPops("Piece_R"), 0);
    EXPECT_TRUE(rainbow->IsOperating);
    EXPECT_EQ(CountLines("ReadyBlastEffect"), 1);
    // The blast was given the food's kind, so the queue drew no kind of its own.
    EXPECT_EQ(Draws.Count("TazenBoard.QueueRainbow"), 0);
}

}  // namespace
