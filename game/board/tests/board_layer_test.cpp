/*
 * Checks the layers of an 8 by 8 board: filling them from map codes or at random, placing and
 * picking pieces, and asking about neighbours, borders, areas and connected groups. Each test
 * starts from a newly built board, changes a layer directly or through Put(), and reads the cells
 * back. Start() resets the draw ledger after the set-up, so the totals count only what the test
 * itself draws. Those totals matter because one draw more or less would shift later results of the
 * same seed.
 */
#include <gtest/gtest.h>

#include "framework/core/base/Exceptions.h"
#include "game/board/tests/board_model_fixture.h"

namespace VarnikBoardTest {
namespace {

// The piece types and the spawn list are in place before Start(), which builds and initializes the
// board over them. The spawn order matters to the tests that use Num entries.
class BoardLayerTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        AddStandardPieces();
        SetSpawn({"Piece_A", "Piece_B"});
        Start();
    }
    BoardLayer& Main() { return Board->LayerMain(); }
};

TEST_F(BoardLayerTest, MapCodeOfTheWrongLengthIsIgnoredWhole) {
    std::string code = Code("A").str();
    code = code.substr(0, code.rfind(','));  // 63 entries
    Main().FillMapCode(Tessil::String(code), false, false, {});
    EXPECT_EQ(PieceCount(Main()), 0);
    // The other value of the first flag does not let a short code through either: no cell is
    // filled and nothing is drawn.
    Main().FillMapCode(Tessil::String(code), true, false, {});
    EXPECT_EQ(PieceCount(Main()), 0);
    EXPECT_EQ(Ledger.Total(), 0);
}

TEST_F(BoardLayerTest, MapCodeEntriesAreMatchedExactly) {
    // Case and spaces count, so "a" and " A" leave the cell empty. Num entries count from 1 in the
    // spawn list: Num1 is Piece_A and Num2 is Piece_B. Num3 is past its end and names no declared
    // piece, while Num9 is also past the end but finds the declared Piece_Num9.
    struct Case {
        const char* Entry;
        const char* Key;  // "" for an empty cell
    } cases[] = {
        {"E", ""}, {"Void", ""}, {"A", "Piece_A"}, {"a", ""}, {" A", ""}, {"Num1", "Piece_A"},
        {"Num2", "Piece_B"}, {"Num3", ""}, {"Num9", "Piece_Num9"}, {"Rock", "Piece_Rock"}, {"", ""},
    };
    for (const auto& c : cases) {
        Main().Clear();
        Main().FillMapCode(Code("E", {{Int2(2, 1), c.Entry}}), false, false, {});
        EXPECT_EQ(KeyAt(Main(), 2, 1), c.Key) << "entry \"" << c.Entry << "\"";
        // The other 63 entries are E, so the count also shows that no other cell was filled.
        EXPECT_EQ(PieceCount(Main()), *c.Key ? 1 : 0) << c.Entry;
    }
}

TEST_F(BoardLayerTest, EntriesRunRowByRowAndTheExceptedKeyStaysEmpty) {
    // Code() writes a cell at v * 8 + u, so (1,0) is entry 1 and (0,1) is entry 8. Read column by
    // column, B would land at (1,0) instead. Both A entries are dropped by the excepted key, which
    // leaves one piece.
    Main().FillMapCode(Code("E", {{Int2(1, 0), "A"}, {Int2(0, 1), "B"}, {Int2(7, 7), "A"}}), false, false,
                       Tessil::String("Piece_A"));
    EXPECT_EQ(KeyAt(Main(), 0, 1), "Piece_B");
    EXPECT_EQ(KeyAt(Main(), 1, 0), "");
    EXPECT_EQ(KeyAt(Main(), 7, 7), "");
    EXPECT_EQ(PieceCount(Main()), 1);
}

TEST_F(BoardLayerTest, RandomFillSkipsVoidAndBlockedCellsAndDrawsOnlyForPlacedPieces) {
    Main().FillRandom(Code("Void"), false);
    EXPECT_EQ(PieceCount(Main()), 0);
    EXPECT_EQ(Ledger.Total(), 0);

    // A blocker on the Down layer closes the same cell of the Main layer to the fill.
    Put(LayerId::Down, 3, 3, "Piece_Block");
    Main().FillRandom(Code("E", {{Int2(0, 0), "Void"}}), false);
    EXPECT_EQ(Main().GetPiece(0, 0), nullptr);
    EXPECT_EQ(Main().GetPiece(3, 3), nullptr);
    // 64 cells less one void and one blocked.
    EXPECT_EQ(PieceCount(Main()), 62);
    EXPECT_GT(Ledger.Count("TazenBoard.CreateRandomPiece"), 0);
}

TEST_F(BoardLayerTest, RandomFillOfOneSeedIsTheSameBoard) {
    auto snapshot = [&] {
        // Seeding inside the snapshot starts both fills from the same random state, and clearing
        // starts both from the same empty layer.
        Board->Random().Seed(5);
        Main().Clear();
        Main().FillRandom(false);
        std::string s;
        for (int32_t v = 0; v < 8; ++v)
            for (int32_t u = 0; u < 8; ++u) s += KeyAt(Main(), u, v) + ",";
        return s;
    };
    const std::string first = snapshot();
    EXPECT_EQ(snapshot(), first);
    // A full layer shows that the two equal snapshots were not merely both empty.
    EXPECT_EQ(PieceCount(Main()), 64);
}

TEST_F(BoardLayerTest, PieceOfAnotherLayerFailsBeforeTheOccupantGoes) {
    TazenPiece* floor = Put(LayerId::Down, 2, 2, "Piece_Floor");
    // Created without a cell, so it is on no layer until a placement succeeds.
    TazenPiece* food = Board->CreatePiece(Tessil::String("Piece_A"));
    try {
        Board->LayerDown().SetPiece(2, 2, food);
        FAIL() << "no error";
    } catch (const Tessil::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "方块放置的层不匹配:Piece_A");
    }
    // The layer is checked before the cell is touched: the floor piece keeps its place and the
    // refused food stays off the board.
    EXPECT_EQ(Board->LayerDown().GetPiece(2, 2), floor);
    EXPECT_FALSE(floor->Popped);
    EXPECT_FALSE(food->IsInBoard());
}

TEST_F(BoardLayerTest, PlacingKeepsThePieceRecordInStepWithTheMap) {
    TazenPiece* a = Put(LayerId::Main, 1, 1, "Piece_A");
    // Into its own cell: the piece stays, nothing is destroyed.
    Main().SetPiece(1, 1, a);
    EXPECT_EQ(Main().GetPiece(1, 1), a);
    EXPECT_FALSE(a->Popped);
    // Onto an occupant: the occupant is destroyed without a pop; the mover's old cell empties.
    TazenPiece* b = Put(LayerId::Main, 4, 4, "Piece_B");
    Main().SetPiece(4, 4, a);
    EXPECT_TRUE(b->Popped);
    EXPECT_FALSE(b->IsInBoard());
    EXPECT_EQ(Main().GetPiece(1, 1), nullptr);
    EXPECT_EQ(Main().GetPiece(4, 4), a);
    // The piece's own coordinates must move along with the map entry.
    EXPECT_EQ(a->U(), 4);
    EXPECT_EQ(a->V(), 4);
    // Off the layer: the parameter names the coordinate and the piece stays where it was.
    try {
        Main().SetPiece(8, 0, a);
        FAIL() << "no error";
    } catch (const Tessil::ArgumentOutOfRangeException& e) {
        // The name carries the bad value too; 8 is one past the last column.
        EXPECT_EQ(e.ParamName(), "u:8");
    }
    try {
        Main().SetPiece(0, -1, a);
        FAIL() << "no error";
    } catch (const Tessil::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "v:-1");
    }
    EXPECT_EQ(Main().GetPiece(4, 4), a);
    // Picked: out of the map, not destroyed.
    EXPECT_EQ(Main().PickPiece(4, 4), a);
    EXPECT_FALSE(a->IsInBoard());
    EXPECT_FALSE(a->Popped);
}

TEST_F(BoardLayerTest, OnlyACurvedPlacementDraws) {
    TazenPiece* a = Board->CreatePiece(Tessil::String("Piece_A"));
    Main().SetPiece(0, 0, a);
    // An animated move with an ease and a duration draws nothing as long as the curve is not asked
    // for.
    Main().SetPiece(1, 0, a, true, Ease::OutBack, 0.3f);
    EXPECT_EQ(Ledger.Total(), 0);
    bool done = false;
    // The flag after the two times asks for the curve, which costs one draw, made during the call
    // before any frame runs.
    Main().SetPiece(2, 0, a, true, Ease::OutBack, 0.3f, 0.1f, true, [&] { done = true; });
    EXPECT_EQ(Ledger.Count("BoardLayer.SetPiece"), 1);
    EXPECT_EQ(Ledger.Total(), 1);
    // 25 frames of 0.02 make 0.5 seconds, enough for the 0.3 and 0.1 passed above even one after
    // the other.
    for (int i = 0; i < 25 && !done; ++i) {
        Time.Advance(0.02f);
        Scheduler.RunFrame(0.02f);
    }
    EXPECT_TRUE(done);
}

TEST_F(BoardLayerTest, RandomNeighbourDrawsOnceOverTheClockwiseCandidates) {
    // Without neighbours the answer is null and no draw is spent.
    EXPECT_EQ(Main().GetRandomNeignbor(3, 3), nullptr);
    EXPECT_EQ(Ledger.Total(), 0);

    TazenPiece* left = Put(LayerId::Main, 2, 3, "Piece_A");
    TazenPiece* up = Put(LayerId::Main, 3, 2, "Piece_B");
    TazenPiece* right = Put(LayerId::Main, 4, 3, "Piece_C");
    // The order is up, right, left, with the empty cell below left out. The pieces were placed in
    // another order, so the result cannot come from the order of placement.
    const TazenPiece* clockwise[] = {up, right, left};
    for (int32_t seed : {1, 2, 3, 4, 5, 6}) {
        Board->Random().Seed(seed);
        // A second generator with the same seed predicts the index from 0 to 2. This holds only
        // while the layer makes exactly one draw over the same range.
        Tessil::Helpers::SeededRandom expected(seed);
        Ledger.Reset();
        EXPECT_EQ(Main().GetRandomNeignbor(3, 3), clockwise[expected.Range(0, 3)]) << seed;
        EXPECT_EQ(Ledger.Total(), 1);
    }
}

TEST_F(BoardLayerTest, RandomEmptyNeighbourWithoutCandidatesDrawsNothing) {
    Main().FillAll(Stored("Piece_A"));
    EXPECT_FALSE(Main().GetRandomEmptyNeignbor(3, 3).has_value());
    EXPECT_EQ(Ledger.Total(), 0);
    // Both cells are now empty on Main, but (2,2) touches (3,3) only at a corner and gets a
    // blocker, so (3,2) is the one candidate.
    Main().DestroyPiece(3, 2);
    Main().DestroyPiece(2, 2);
    Put(LayerId::Down, 2, 2, "Piece_Block");
    EXPECT_EQ(Main().GetEmptyNeignbors(3, 3), std::vector<Int2>{Int2(3, 2)});
    EXPECT_EQ(Main().GetRandomEmptyNeignbor(3, 3), Int2(3, 2));
    // A single candidate still costs a draw; only an empty list costs none.
    EXPECT_EQ(Ledger.Total(), 1);
}

TEST_F(BoardLayerTest, ScansRunColumnByColumnOverTheLiveMap) {
    // The row changes fastest: cell (u, v) comes at u * 8 + v, so index 8 is (1,0).
    std::vector<Int2> cells = Main().FindPositions().ToVector();
    ASSERT_EQ(cells.size(), 64u);
    EXPECT_EQ(cells[0], Int2(0, 0));
    EXPECT_EQ(cells[1], Int2(0, 1));
    EXPECT_EQ(cells[7], Int2(0, 7));
    EXPECT_EQ(cells[8], Int2(1, 0));

    Put(LayerId::Main, 0, 5, "Piece_A");
    Put(LayerId::Main, 1, 0, "Piece_A");
    Put(LayerId::Main, 2, 2, "Piece_A");
    std::vector<Int2> seen;
    // The scan reads the map as it advances. A list taken beforehand would still hand out the
    // piece at (2,2) after the loop has destroyed it.
    for (TazenPiece* p : Main().FindPieces([](TazenPiece&) { return true; })) {
        seen.push_back(Int2(p->U(), p->V()));
        if (seen.size() == 1) Main().DestroyPiece(2, 2);  // read when the cursor gets there: gone
    }
    EXPECT_EQ(seen, (std::vector<Int2>{Int2(0, 5), Int2(1, 0)}));
    EXPECT_EQ(Main().FindPositionsByTypeId(Tessil::String("Piece_A")).ToVector(),
              (std::vector<Int2>{Int2(0, 5), Int2(1, 0)}));
}

TEST_F(BoardLayerTest, NestedUseOfTheScratchListsFailsAndLeavesTheLayerUsable) {
    // The second piece's test finds the outer scan's list in use.
    Put(LayerId::Main, 0, 0, "Piece_A");
    Put(LayerId::Main, 0, 1, "Piece_A");
    EXPECT_THROW(Main().FindPiecesToArray([&](TazenPiece&) {
        Main().FindPiecesToArray({});
        return true;
    }),
                 Tessil::InvalidOperationException);
    // The random pick guards its list in the same way against a pick made from inside its own
    // test.
    EXPECT_THROW(Main().GetRandomPiece([&](TazenPiece&) { return Main().GetRandomPiece({}) != nullptr; }),
                 Tessil::InvalidOperationException);
    // The neighbour queries work inside a scan.
    EXPECT_NO_THROW(Main().FindPiecesToArray([&](TazenPiece&) { return Main().GetRandomNeignbor(5, 5) == nullptr; }));
    // The failed scans must not leave their lists marked as in use. Both queries work again and
    // find 2 pieces and 64 - 2 = 62 empty cells.
    EXPECT_EQ(Main().FindPiecesToArray({}).size(), 2u);
    EXPECT_EQ(Main().FindEmptyPositions().size(), 62u);
}

TEST_F(BoardLayerTest, BordersOfAnIsolatedCellAreLeftRightUpDown) {
    BoardLayer& area = Board->LayerArea();
    area.CreatePiece(3, 3, Tessil::String("Piece_Attack"), false);
    std::vector<BorderInfo> borders;
    for (BorderInfo b : area.FindBorders(Tessil::String("Piece_Attack"))) borders.push_back(b);
    EXPECT_EQ(borders, (std::vector<BorderInfo>{{3, 3, DirectionType::Dir_Left}, {3, 3, DirectionType::Dir_Right},
                                                {3, 3, DirectionType::Dir_Up}, {3, 3, DirectionType::Dir_Down}}));
    area.CreatePiece(4, 3, Tessil::String("Piece_Attack"), false);
    borders.clear();
    for (BorderInfo b : area.FindBorders(Tessil::String("Piece_Attack"))) borders.push_back(b);
    // Two cells side by side have 4 + 4 sides, and the edge they share drops out on both: 6.
    EXPECT_EQ(borders.size(), 6u);
}

TEST_F(BoardLayerTest, AreaQueriesOfEmptyAndEdgeCells) {
    BoardLayer& area = Board->LayerArea();
    area.CreatePiece(3, 3, Tessil::String("Piece_Attack"), false);
    // Runs from one column before the board to one after it: cells off the layer are answered, not
    // refused with an error.
    for (int32_t u = -1; u <= 8; ++u) EXPECT_TRUE(area.GetIsBesideDefendArea(u, 0)) << u;
    // A cell without an area piece counts as defended.
    EXPECT_TRUE(area.GetIsInDefendArea(0, 5));
    EXPECT_TRUE(area.GetIsDefenseEditArea(0, 5));
    EXPECT_FALSE(area.GetIsInDefendArea(3, 3));
    EXPECT_TRUE(area.GetIsInAttackArea(3, 3));
    EXPECT_TRUE(area.GetIsBesideDefendArea(3, 3));  // an empty side neighbour
    EXPECT_TRUE(area.GetIsBesideAttackArea(3, 4));
    // The attack cell is not beside itself; it has no attack cell at its own sides.
    EXPECT_FALSE(area.GetIsBesideAttackArea(3, 3));
    // (4,4) meets (3,3) only at a corner. "Beside" needs a shared side, while "near" accepts the
    // corner as well.
    EXPECT_FALSE(area.GetIsInOrBesideAttackArea(4, 4));
    EXPECT_TRUE(area.GetIsInOrNearAttackArea(4, 4));
    EXPECT_FALSE(area.GetIsInAttackArea(-1, 3));
}

TEST_F(BoardLayerTest, ConnectedPiecesFollowThePrimaryTypeOfTheGroup) {
    AddPieces("<P><Key>Piece_Box1</Key><Layer>Main</Layer></P><P><Key>Piece_Box2</Key><Layer>Main</Layer></P>");
    AddGroup("Group_Box", {"Piece_Box1", "Piece_Box2"});
    // The group is added after the board was started, and its piece cache is built by hand here
    // before the search is made.
    Varnik::Infos::PieceGroupManager::Global().GetInfo(Tessil::String("Group_Box"), true)->CreatePieceCache();
    EXPECT_TRUE(Main().FindConnectedPieces(0, 0).empty());
    TazenPiece* a = Put(LayerId::Main, 0, 0, "Piece_Box1");
    TazenPiece* b = Put(LayerId::Main, 1, 0, "Piece_Box2");
    TazenPiece* c = Put(LayerId::Main, 0, 1, "Piece_Box1");
    // It touches the piece at (1,0) but belongs to no box group, so the search stops there.
    Put(LayerId::Main, 2, 0, "Piece_A");
    const auto found = Main().FindConnectedPieces(0, 0);
    // Box1 and Box2 connect as one kind through their group. The starting piece comes first, then
    // the one to its right, then the one below.
    EXPECT_EQ(found, (std::vector<TazenPiece*>{a, b, c}));
}

}  // namespace
}  // namespace VarnikBoardTest
