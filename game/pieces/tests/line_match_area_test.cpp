// A board line that touches the attack area spreads it over every cell of
// the line as it pops; far from the area only the far-reaching rule does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/pieces/LineMatcher.h"
#include "game/pieces/tests/MatchTestSupport.h"

using namespace Varnik::Game;
using VarnikMatchTest::MatchTest;

namespace {

class MatchAreaTest : public MatchTest {
protected:
    // Must run before the board is laid and popped. Without far the CreateAttackAreaFar entry is
    // left out altogether, so that case also covers its default.
    void Rules(bool far) {
        SetRules(std::string("<RainbowPiece>Piece_R</RainbowPiece><AttackAreaPiece>Piece_Attack</AttackAreaPiece>"
                             "<ClosedAreaPiece>Piece_Closed</ClosedAreaPiece><StonePieces>Stones</StonePieces>"
                             "<OptionCanCreateAttackArea>true</OptionCanCreateAttackArea>") +
                 (far ? "<CreateAttackAreaFar>true</CreateAttackAreaFar>" : ""));
    }
    // Draws the first n cells of row v, K for a cell in the attack area.
    std::string AreaRow(int32_t v, int32_t n) const {
        std::string s;
        for (int32_t u = 0; u < n; ++u) s += Board->GetIsInAttackArea(u, v) ? 'K' : '.';
        return s;
    }
};

TEST_F(MatchAreaTest, ALineTouchingTheAttackAreaSpreadsItOverTheLine) {
    // AAABC has its line in columns 0 to 2. Area at column 1 lies under it and spreads; area at
    // column 4 is separated from it by column 3 and stays alone.
    struct Case {
        bool Far;
        std::vector<std::string> Area;
        std::string After;
    } cases[] = {
        {false, {".K..."}, "KKK.."},
        {false, {"....K"}, "....K"},
        {true, {"....."}, "KKK.."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.After);
        Rules(c.Far);
        // A new board for each case, otherwise the area spread by one case would still be there in
        // the next.
        RemakeBoard(12345);
        Lay(Board->LayerArea(), c.Area);
        Lay(Board->LayerMain(), {"AAABC"});
        PieceMatchCollection matches;
        matches.Calculate(Board->LayerMain());
        ASSERT_NE(matches.PopOneStep(*Board), nullptr);
        EXPECT_EQ(AreaRow(0, 5), c.After);
    }
}

}  // namespace
