/*
 * Tests how the marks on a board's direction layer become ordered paths, and how pieces then move
 * along them. Collect reads the layer, links each marked piece to the one pointing at it and sorts
 * the paths into chains and sliders. DoSlide later moves the pieces of the main layer one cell
 * along the sliders and fills the heads. Collect therefore has to run after the layer is laid and
 * before the first slide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "game/pieces/DirectionGroup.h"
#include "game/pieces/tests/MatchTestSupport.h"

using namespace Varnik::Game;
using VarnikMatchTest::MatchTest;

namespace {

// Turns paths into text, so one comparison covers their number, their order and the cells of each.
std::vector<std::string> Texts(const std::vector<DirectionList>& lists) {
    std::vector<std::string> out;
    for (const auto& l : lists) out.push_back(l.ToString());
    return out;
}

// ---------------------------------------------------------------- one path

TEST(DirectionListTest, KeepsCellsInPathOrderAndRefusesPositionsOutsideIt) {
    DirectionList list;
    EXPECT_EQ(list.ToString(), "");
    list.AppendPosition(1, 2);
    list.AppendPosition(2, 2);
    list.PreppendPosition(0, 2);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ToString(), "(0,2),(1,2),(2,2)");
    EXPECT_EQ(list[0], Int2(0, 2));
    EXPECT_EQ(list.GetPosition(2), Int2(2, 2));
    EXPECT_EQ(list.GetItemSafe(1), Int2(1, 2));
    // GetItemSafe answers an index outside the path with an empty optional, while GetPosition and
    // the index operator throw for it.
    EXPECT_EQ(list.GetItemSafe(-1), std::nullopt);
    EXPECT_EQ(list.GetItemSafe(list.Count()), std::nullopt);
    EXPECT_THROW(list.GetPosition(3), Tessil::ArgumentOutOfRangeException);
    EXPECT_THROW(list[-1], Tessil::ArgumentOutOfRangeException);
}

// ---------------------------------------------------------------- chains

TEST_F(MatchTest, ALoopOfChainPiecesIsOneChainFromWhereReadingEnteredIt) {
    BoardLayer& dir = Board->LayerDirection();
    // Around a square, clockwise: entered at (2,1), the first chain cell in reading order.
    Lay(dir, {"", "..>v", "..^<"});
    DirectionGroup group;
    group.Collect(dir);
    // The path runs (2,1), (3,1), (3,2), (2,2), and the next step would be (2,1) again. That cell
    // is already taken, so the chain ends there and does not go round for ever.
    EXPECT_EQ(Texts(group.GetChains()), (std::vector<std::string>{"(2,1),(3,1),(3,2),(2,2)"}));
    EXPECT_EQ(group.ChainCount(), 1);
    EXPECT_EQ(group.GetChain(0).Count(), 4);
    EXPECT_THROW(group.GetChain(1), Tessil::ArgumentOutOfRangeException);
    // Each piece of a loop is pointed at by the one before it.
    EXPECT_EQ(dir.GetPiece(3, 1)->SourceDirection, Int2(2, 1));
    EXPECT_EQ(dir.GetPiece(2, 1)->SourceDirection, Int2(2, 2));
    EXPECT_TRUE(group.GetSliders().empty());
}

TEST_F(MatchTest, AChainAgainstReadingOrderSplitsWhereItMeetsAMarkedCell) {
    BoardLayer& dir = Board->LayerDirection();
    // Pieces travel up a column: reading meets the far end first, so each
    // later cell finds its next one taken.
    Lay(dir, {".", "^", "^", "^"});
    DirectionGroup group;
    group.Collect(dir);
    // Row 1 is read first and points at a cell without a piece, so it stands alone. Row 2 then
    // points at row 1 and row 3 at row 2, both already taken. The links between the pieces are
    // still set, as checked below.
    EXPECT_EQ(Texts(group.GetChains()), (std::vector<std::string>{"(0,1)", "(0,2)", "(0,3)"}));
    // The head is the piece nothing points at.
    EXPECT_EQ(dir.GetPiece(0, 1)->SourceDirection, Int2(0, 2));
    EXPECT_EQ(dir.GetPiece(0, 2)->SourceDirection, Int2(0, 3));
    EXPECT_EQ(dir.GetPiece(0, 3)->SourceDirection, std::nullopt);
}

TEST_F(MatchTest, PathsEndAtTheEdgeAtOtherPiecesAndAtPiecesWithoutADirection) {
    BoardLayer& dir = Board->LayerDirection();
    Lay(dir, {"......>>", ">>o>>...", "rrn....."});
    DirectionGroup group;
    group.Collect(dir);
    // The first chain ends at the board's edge, the second at the other piece in column 2, and the
    // third at an empty cell. Chains are listed in the order in which reading meets them.
    EXPECT_EQ(Texts(group.GetChains()),
              (std::vector<std::string>{"(6,0),(7,0)", "(0,1),(1,1)", "(3,1),(4,1)"}));
    EXPECT_EQ(Texts(group.GetSliders()), (std::vector<std::string>{"(0,2),(1,2)"}));
    group.Clear();
    EXPECT_EQ(group.ChainCount(), 0);
    EXPECT_TRUE(group.GetSliders().empty());
}

// ---------------------------------------------------------------- sliders

TEST_F(MatchTest, SlidersGrowForwardsByDirectionAndBackwardsAgainstTheirSource) {
    struct Case {
        const char* Name;
        std::vector<std::string> Rows;
        std::string Slider;
    };
    // Unlike chains, sliders do not depend on where reading enters them. In the row of l marks
    // reading starts at (0,0), which is the end, and the cells that lead to it are put in front,
    // so the path still begins at (2,0).
    const Case cases[] = {
        {"straight, entered at the head", {"rrr"}, "(0,0),(1,0),(2,0)"},
        {"straight, entered at the end", {"lll"}, "(2,0),(1,0),(0,0)"},
        {"a column", {"d", "d"}, "(0,0),(0,1)"},
        // Up the corner at (1,1) from the left, then right along row 0: entered at (1,0).
        {"round a corner, entered in the middle", {".kr", "ru."}, "(0,1),(1,1),(1,0),(2,0)"},
    };
    for (const Case& c : cases) {
        // A new board for each case keeps the marks of the last case from joining the new path.
        RemakeBoard(1);
        Lay(Board->LayerDirection(), c.Rows);
        DirectionGroup group;
        group.Collect(Board->LayerDirection());
        EXPECT_EQ(Texts(group.GetSliders()), (std::vector<std::string>{c.Slider})) << c.Name;
        EXPECT_EQ(group.ChainCount(), 0) << c.Name;
    }
}

class SlideTest : public MatchTest {
protected:
    // A slider along row 0 from its head at (0,0) to its end at (2,0).
    void SetUp() override {
        MatchTest::SetUp();
        Lay(Board->LayerDirection(), {"rrr"});
        // Collects into the group the board itself owns, which is the one Group returns.
        Board->DirectionLines().Collect(Board->LayerDirection());
        SetSpawns({"Piece_C"});
        // Reset comes last, so that draws made during the set-up do not count in the tests.
        Draws.Reset();
    }
    DirectionGroup& Group() { return Board->DirectionLines(); }
};

TEST_F(SlideTest, OneSlideAdvancesEveryPieceAndFillsTheHead) {
    BoardLayer& main = Board->LayerMain();
    Lay(main, {"AB"});
    // The pointers are kept to show that the same two pieces move on and are not replaced by new
    // ones.
    TazenPiece* a = main.GetPiece(0, 0);
    TazenPiece* b = main.GetPiece(1, 0);
    EXPECT_TRUE(Group().NeedFill(*Board));
    // The answer is false while something moved and true once nothing does. One call takes AB to
    // CAB: B goes to the end, A follows into its place and the head gets a new piece.
    EXPECT_FALSE(Group().DoSlide(*Board));
    EXPECT_EQ(main.GetPiece(2, 0), b);
    EXPECT_EQ(main.GetPiece(1, 0), a);
    ASSERT_NE(main.GetPiece(0, 0), nullptr);
    EXPECT_EQ(main.GetPiece(0, 0)->TypeId(), Key('C'));
    EXPECT_EQ(CountLines("ScaleEnterEffect(0.3, 0)"), 1);
    // The head's piece is the only draw.
    EXPECT_EQ(Draws.Count("TazenBoard.CreateRandomPiece"), 1);
    EXPECT_EQ(Draws.Total(), 1);
    EXPECT_FALSE(Group().NeedFill(*Board));
    EXPECT_TRUE(Group().DoSlide(*Board));
    EXPECT_EQ(Draws.Total(), 1);
}

TEST_F(SlideTest, ClosedAndHoldingCellsAreNeverFilledAndNeverFeedTheNextCell) {
    struct Case {
        const char* Name;
        LayerId Layer;
        std::vector<std::string> Stop;
        std::vector<std::string> Main;
        std::string After;
        bool Answer;
    };
    // In the first three cases the stopped cell holds back the piece before it, and the occupied
    // head needs no new one. In the last case A moves from (1,0) to (2,0), which counts as a move,
    // but the closed head neither takes a piece nor passes one on, so the middle stays empty.
    const Case cases[] = {
        {"closed end on the down layer", LayerId::Down, {"..Z"}, {"AB"}, "AB......", true},
        {"holding middle on the up layer", LayerId::Up, {".H"}, {"A"}, "A.......", true},
        {"blocking middle on the down layer", LayerId::Down, {".W"}, {"A"}, "A.......", true},
        {"closed head: the rest still slides", LayerId::Down, {"Z"}, {".A"}, "..A.....", false},
    };
    for (const Case& c : cases) {
        RemakeBoard(1);
        Lay(Board->LayerDirection(), {"rrr"});
        Group().Collect(Board->LayerDirection());
        SetSpawns({"Piece_C"});
        Lay(*Board->GetLayer(c.Layer), c.Stop);
        Lay(Board->LayerMain(), c.Main);
        EXPECT_EQ(Group().DoSlide(*Board), c.Answer) << c.Name;
        EXPECT_EQ(Rows(1)[0], c.After) << c.Name;
        // Nothing more moves on the next call.
        EXPECT_TRUE(Group().DoSlide(*Board)) << c.Name;
    }
}

TEST_F(SlideTest, AHeadThatCanMakeNoPieceIsNoMove) {
    SetSpawns({});
    EXPECT_TRUE(Group().DoSlide(*Board));
    // The head is still empty, so NeedFill stays true although DoSlide reports that nothing moved.
    // Code that repeats slides has to stop on DoSlide's answer, not on NeedFill.
    EXPECT_TRUE(Group().NeedFill(*Board));
    EXPECT_EQ(Rows(1)[0], "........");
}

TEST_F(SlideTest, TheLevelsLimitedPieceEntersAtTheHeadWithoutADraw) {
    auto level = Board->PlayingLevel();
    level->LimitedPiece = Tessil::String("Piece_E");
    level->LimitedPieceCount = 1;
    // Only the head is free, so the limited piece is the one thing this slide can add.
    Lay(Board->LayerMain(), {".AB"});
    EXPECT_FALSE(Group().DoSlide(*Board));
    EXPECT_EQ(Rows(1)[0], "EAB.....");
    // The piece is named by the level, so the random source is not asked, unlike for the piece C
    // above.
    EXPECT_EQ(Draws.Total(), 0);
    EXPECT_EQ(Board->LimitedPieceCount(), 1);
}

TEST_F(MatchTest, WithoutSlidersNothingSlidesOrNeedsFilling) {
    DirectionGroup group;
    group.Collect(Board->LayerDirection());
    // With no slider the answer is true, the same as for a slider that has come to rest.
    EXPECT_TRUE(group.DoSlide(*Board));
    EXPECT_FALSE(group.NeedFill(*Board));
    EXPECT_EQ(group.ChainCount(), 0);
}

}  // namespace
