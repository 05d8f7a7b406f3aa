// The smart shuffler: arrangements drawn from the board's generator until no
// line match stands and a move exists, with the views sent from their old
// cells; what it does with nothing to shuffle and with no way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/board/SmartPieceShuffler.h"
#include "game/pieces/LineMatcher.h"
#include "game/pieces/tests/MatchTestSupport.h"

namespace {

using namespace Varnik::Game;
using VarnikMatchTest::MatchTest;

class SmartShufflerTest : public MatchTest {
protected:
    std::map<char, int> Tally() const {
        std::map<char, int> n;
        for (const auto& row : Rows())
            for (char c : row) ++n[c];
        return n;
    }
    int32_t LineMatches() {
        auto matches = Board->LayerMain().CalculateMatches();
        return matches ? matches->MatchCount() : 0;
    }
    std::vector<std::string> HintList() {
        PieceMoveHintCollection hints;
        hints.Calculate(*Board, true, true);
        std::vector<std::string> out;
        for (const auto& h : hints.Hints) out.push_back(std::to_string(h.FromU) + "," + std::to_string(h.FromV));
        return out;
    }
    // Rows of five foods that hold lines of three in every row, and a stone
    // (not matchable, not a food) that must stay where it is; the whole board
    // is swap area, where the player's moves count.
    void LayMatchedBoard() {
        Lay(Board->LayerArea(), std::vector<std::string>(8, "QQQQQQQQ"));
        Lay(Board->LayerMain(), {"AAABBBCC", "CCDDDEEE", "AAABBBCC", "CCDDDEEE", "AAABBBCC", "CCDDDEEE",
                                 "AAABBBCC", "CCDDDEE."});
        ASSERT_NE(Board->LayerMain().CreatePiece(7, 7, Tessil::String("Piece_Stone"), false), nullptr);
    }
};

TEST_F(SmartShufflerTest, AShuffleLeavesNoLineAndAMoveAndSendsEachViewFromItsOldCell) {
    LayMatchedBoard();
    const auto before = Tally();
    ASSERT_GT(LineMatches(), 0);
    Lines.clear();
    Draws.Reset();

    SmartPieceShuffler shuffler;
    ASSERT_TRUE(shuffler.Shuffle(*Board));
    EXPECT_EQ(LineMatches(), 0);
    EXPECT_FALSE(HintList().empty());
    EXPECT_EQ(Tally(), before);
    EXPECT_EQ(Board->LayerMain().GetPiece(7, 7)->TypeId().str(), "Piece_Stone");
    EXPECT_EQ(CountLines("FakeMove"), 63);
    // One draw per taken piece for each arrangement's cell shuffle.
    EXPECT_GE(Draws.Count("SmartPieceShuffler.Shuffle"), 63);
    EXPECT_EQ(Draws.Count("SmartPieceShuffler.Shuffle") % 63, 0);
}

TEST_F(SmartShufflerTest, TheSameSeedGivesTheSameArrangement) {
    std::vector<std::vector<std::string>> results;
    for (int run = 0; run < 2; ++run) {
        RemakeBoard(99);
        LayMatchedBoard();
        SmartPieceShuffler shuffler;
        ASSERT_TRUE(shuffler.Shuffle(*Board));
        results.push_back(Rows());
    }
    EXPECT_EQ(results[0], results[1]);
    RemakeBoard(100);
    LayMatchedBoard();
    SmartPieceShuffler shuffler;
    ASSERT_TRUE(shuffler.Shuffle(*Board));
    EXPECT_NE(Rows(), results[0]);
}

TEST_F(SmartShufflerTest, NothingMatchableArrangesAtOnceAndThenDependsOnTheMoveHints) {
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v)
            ASSERT_NE(Board->LayerMain().CreatePiece(u, v, Tessil::String("Piece_Stone"), false), nullptr);
    Lines.clear();
    Draws.Reset();
    SmartPieceShuffler shuffler;
    EXPECT_FALSE(shuffler.Shuffle(*Board)) << "no move exists among stones";
    EXPECT_EQ(Draws.Total(), 0);
    EXPECT_EQ(CountLines("FakeMove"), 0);
    EXPECT_EQ(Rows(), std::vector<std::string>(8, "SSSSSSSS"));
}

TEST_F(SmartShufflerTest, AfterTwentyFailedTriesTheLastArrangementStaysInPlace) {
    Lay(Board->LayerMain(), std::vector<std::string>(8, "AAAAAAAA"));
    Lines.clear();
    SmartPieceShuffler shuffler;
    EXPECT_FALSE(shuffler.Shuffle(*Board));
    EXPECT_EQ(Rows(), std::vector<std::string>(8, "AAAAAAAA"));
    EXPECT_EQ(CountLines("FakeMove"), 0);
    // Every try shuffles the 64 cells and swaps the matched pieces 20 times.
    EXPECT_EQ(Draws.Count("SmartPieceShuffler.Shuffle"), 20 * 64);
    EXPECT_GT(Draws.Count("SmartPieceShuffler.Swap"), 0);
}

}  // namespace
