// The stick's overflow and the kind an unkinded run takes: what is dropped,
// what the defender's rule sends back, and which draws the run's kind costs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/pieces/Placers.h"
#include "game/pieces/tests/stick_fixture.h"

using namespace VarnikStickTest;
using Kinds = std::vector<std::string>;

namespace {

class StickOverflow : public StickFixture {};

TEST_F(StickOverflow, SixPiecesDropTheFourOldestAndTheRuleSendsThreeGarbagesApart) {
    Load({"A", "B", "C", "D", "E", "F"});
    Ability().Defend_StickOverflowGarbage = true;
    Stick->HandleStickOverflow();
    EXPECT_EQ(OnStick(), (Kinds{"A", "B"})) << "the newest stay on top";
    const auto& placers = Board->PiecePlacers();
    ASSERT_EQ(placers.size(), 3u);
    const float delays[] = {0.0f, 0.1f, 0.2f};
    for (std::size_t i = 0; i < placers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(placers[i]->Request().Delay, delays[i]);
        EXPECT_EQ(placers[i]->Request().Side, PlayerSides::MySide);
        EXPECT_EQ(placers[i]->Request().OriginPosition, OriginPositionTypes::Stick);
        EXPECT_FALSE(placers[i]->IsStarted());
    }
}

TEST_F(StickOverflow, AShortStickDropsWhatItHoldsAndWithoutTheRuleNothingIsSent) {
    struct Case {
        Kinds Loaded;
        Kinds Left;
    } cases[] = {
        {{"A", "B", "C"}, {}},
        {{"A", "B", "C", "D", "E"}, {"A"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Loaded.size());
        Rebuild({});
        Load(c.Loaded);
        Stick->HandleStickOverflow();
        EXPECT_EQ(OnStick(), c.Left);
        EXPECT_TRUE(Board->PiecePlacers().empty());
    }
}

TEST_F(StickOverflow, AnUnkindedRunDrawsOnceAmongTheBoardsFoodKinds) {
    // Two kinds on the board: one Range(0, 2), and the run pops.
    Board->LayerMain().SetPiece(0, 7, &Piece("A"), false);
    Board->LayerMain().SetPiece(1, 7, &Piece("B"), false);
    Load({"U", "U", "U"});
    Ledger.Reset();
    EXPECT_TRUE(Stick->Match(true));
    EXPECT_EQ(PieceCount(), 0);
    EXPECT_EQ(Ledger.Count("TazenStick.HandlePop_Range"), 1);
}

TEST_F(StickOverflow, AnUnkindedRunWithNoKindAnywhereKeepsItsPiecesAndDrawsNothing) {
    // No food on the board and none in the level: nothing to pop, and
    // popping until stable ends instead of trying for ever.
    Load({"U", "U", "U"});
    Ledger.Reset();
    EXPECT_TRUE(Stick->Match(true)) << "the run is there";
    EXPECT_EQ(PieceCount(), 3);
    EXPECT_EQ(Ledger.Total(), 0);
    Stick->HandleAutoMatchPop();
    EXPECT_EQ(PieceCount(), 3);
}

}  // namespace
