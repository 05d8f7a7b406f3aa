// The layer's refill passes, winds, rotations, direction chains and shuffle on
// a board of letters: cell orders, draws and the cells that stay empty.
#include <gtest/gtest.h>

#include "game/board/tests/board_model_fixture.h"

namespace VarnikBoardTest {
namespace {

class BoardRefillTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        AddStandardPieces();
        SetSpawn({"Piece_B"});
        Level->FillOption = Varnik::Infos::BoardFillOption::SlideDown;
    }
    // Every main cell filled with A, except the cells given.
    void FillMainExcept(std::vector<Int2> holes) {
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v)
                if (std::find(holes.begin(), holes.end(), Int2(u, v)) == holes.end()) Put(LayerId::Main, u, v, "Piece_A");
    }
};

TEST_F(BoardRefillTest, AStraightPassMovesTheColumnDownAndSpawnsOnTopThenTheRefillSettles) {
    TazenBoard& b = Start();
    FillMainExcept({Int2(3, 7)});
    std::vector<TazenPiece*> column;
    for (int32_t v = 0; v < 7; ++v) column.push_back(b.LayerMain().GetPiece(3, v));

    EXPECT_FALSE(b.LayerMain().FillRow());
    for (int32_t v = 1; v < 8; ++v) EXPECT_EQ(b.LayerMain().GetPiece(3, v), column[static_cast<size_t>(v - 1)]) << v;
    EXPECT_EQ(KeyAt(b.LayerMain(), 3, 0), "Piece_B");
    EXPECT_GE(Ledger.Total(), 1);

    const int64_t draws = Ledger.Total();
    EXPECT_TRUE(b.LayerMain().FillRow());
    EXPECT_EQ(Ledger.Total(), draws);
    EXPECT_FALSE(b.LayerMain().NeedFillRow());
}

// A piece that slid squeezes once its move has taken its time; one destroyed
// on the way is not shown again.
TEST_F(BoardRefillTest, ASlidPieceSqueezesWhenItLandsUnlessItWasDestroyedOnTheWay) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed);
        TazenBoard& b = Start();
        FillMainExcept({Int2(3, 7)});
        TazenPiece* lowest = b.LayerMain().GetPiece(3, 6);
        EXPECT_FALSE(b.LayerMain().FillRow_SlideDown(true));
        ASSERT_EQ(b.LayerMain().GetPiece(3, 7), lowest);
        if (destroyed) lowest->Destroy(b);
        Lines.clear();
        Time.Advance(0.125f);
        Scheduler.RunFrame(0.125f);
        EXPECT_TRUE(Calls("ScaleSqueeze").empty()) << "the move takes 0.2 s";
        for (int i = 0; i < 4; ++i) {
            Time.Advance(0.125f);
            Scheduler.RunFrame(0.125f);
        }
        // The whole column moved down one cell; the new top piece only appeared.
        EXPECT_EQ(Calls("ScaleSqueeze").size(), destroyed ? 6u : 7u);
    }
}

TEST_F(BoardRefillTest, AHoleUnderABlockerFillsDiagonallyFromTheSideTheFlagChooses) {
    TazenBoard& b = Start();
    FillMainExcept({Int2(3, 6), Int2(3, 7)});
    Put(LayerId::Down, 3, 6, "Piece_Block");
    TazenPiece* left = b.LayerMain().GetPiece(2, 6);
    // Straight: the one empty cell examined reads false and turns the flag;
    // the diagonal pass then reads true and takes from the left first.
    EXPECT_TRUE(b.LayerMain().FillRow_SlideDown(true));
    EXPECT_FALSE(b.LayerMain().FillRow_SlideDown(false));
    EXPECT_EQ(b.LayerMain().GetPiece(3, 7), left);
    EXPECT_EQ(b.LayerMain().GetPiece(2, 6), nullptr);
    EXPECT_EQ(b.LayerMain().GetPiece(3, 6), nullptr);
}

TEST_F(BoardRefillTest, ACellNoListCanSpawnIntoLeavesTheRefillSettledAndTheCellEmpty) {
    SetSpawn({});
    TazenBoard& b = Start();
    FillMainExcept({Int2(5, 0)});
    EXPECT_TRUE(b.LayerMain().FillRow());
    EXPECT_TRUE(b.LayerMain().FillRow());
    EXPECT_EQ(b.LayerMain().GetPiece(5, 0), nullptr);
    EXPECT_EQ(Ledger.Total(), 0);
}

TEST_F(BoardRefillTest, WithoutTopFillHolesStayOnceNothingCanSlide) {
    Level->AutoFillOnTop = false;
    TazenBoard& b = Start();
    FillMainExcept({Int2(0, 0), Int2(0, 1)});
    // Diagonal moves take pieces from the next columns until the holes reach the top row.
    int passes = 0;
    while (!b.LayerMain().FillRow() && passes < 20) ++passes;
    EXPECT_LT(passes, 20);
    EXPECT_TRUE(b.LayerMain().FillRow());
    EXPECT_EQ(PieceCount(b.LayerMain()), 62);
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 1; v < 8; ++v) EXPECT_NE(b.LayerMain().GetPiece(u, v), nullptr) << u << "," << v;
    EXPECT_EQ(Ledger.Total(), 0);
}

TEST_F(BoardRefillTest, WindRightMovesARunOneCellTowardTheHole) {
    Level->Row3 = Varnik::Infos::RowLogicTypes::WindRight;
    TazenBoard& b = Start();
    TazenPiece* p0 = Put(LayerId::Main, 0, 2, "Piece_A");
    TazenPiece* p1 = Put(LayerId::Main, 1, 2, "Piece_B");
    TazenPiece* p2 = Put(LayerId::Main, 2, 2, "Piece_C");
    for (int32_t u = 4; u < 8; ++u) Put(LayerId::Main, u, 2, "Piece_A");
    EXPECT_FALSE(b.LayerMain().FillRow_Wind());
    EXPECT_EQ(b.LayerMain().GetPiece(1, 2), p0);
    EXPECT_EQ(b.LayerMain().GetPiece(2, 2), p1);
    EXPECT_EQ(b.LayerMain().GetPiece(3, 2), p2);
    EXPECT_EQ(b.LayerMain().GetPiece(0, 2), nullptr);
}

TEST_F(BoardRefillTest, FillAllClosesOneHolePerColumnPerCall) {
    Level->FillOption = Varnik::Infos::BoardFillOption::FillAll;
    TazenBoard& b = Start();
    FillMainExcept({Int2(2, 3), Int2(2, 6)});
    EXPECT_TRUE(b.LayerMain().NeedFillRow());
    EXPECT_FALSE(b.LayerMain().FillRow());
    EXPECT_EQ(b.LayerMain().GetBottomEmptyCount(2), 0);
    EXPECT_TRUE(b.LayerMain().FillRow());
    EXPECT_FALSE(b.LayerMain().NeedFillRow());
    EXPECT_EQ(Ledger.Total(), 2);
}

TEST_F(BoardRefillTest, PushDownNeedsOnlyAnEmptyBottomRowAndPushesOneRowIn) {
    Level->FillOption = Varnik::Infos::BoardFillOption::PushDown;
    TazenBoard& b = Start();
    FillMainExcept({Int2(4, 3)});
    EXPECT_FALSE(b.LayerMain().NeedFillRow());

    for (int32_t u = 0; u < 8; ++u) b.LayerMain().DestroyPiece(u, 7);
    TazenPiece* above = b.LayerMain().GetPiece(0, 6);
    EXPECT_TRUE(b.LayerMain().NeedFillRow());
    EXPECT_TRUE(b.LayerMain().FillRow());
    EXPECT_EQ(b.LayerMain().GetPiece(0, 7), above);
    for (int32_t u = 0; u < 8; ++u) EXPECT_EQ(KeyAt(b.LayerMain(), u, 0), "Piece_B") << u;
}

TEST_F(BoardRefillTest, RotationsMoveEveryPieceByTheirRule) {
    TazenBoard& b = Start();
    struct Case {
        RotationModes Mode;
        Int2 From, To;
    } cases[] = {
        {RotationModes::Clockwise, Int2(0, 0), Int2(7, 0)},
        {RotationModes::Clockwise, Int2(7, 0), Int2(7, 7)},
        {RotationModes::CounterClockwise, Int2(7, 0), Int2(0, 0)},
        {RotationModes::UpDown4, Int2(2, 1), Int2(2, 5)},
        {RotationModes::UpDown4, Int2(2, 5), Int2(2, 1)},
        {RotationModes::UpDown, Int2(2, 1), Int2(2, 6)},
        {RotationModes::Clockwise4x4, Int2(1, 1), Int2(5, 1)},
        {RotationModes::CounterClockwise4x4, Int2(1, 1), Int2(1, 5)},
        // The centre turns one way, the border the other.
        {RotationModes::InCCOutC, Int2(3, 3), Int2(3, 4)},
        {RotationModes::InCCOutC, Int2(0, 0), Int2(7, 0)},
    };
    for (const Case& c : cases) {
        b.LayerMain().Clear();
        TazenPiece* p = Put(LayerId::Main, c.From.U, c.From.V, "Piece_A");
        b.LayerMain().DoRotation(c.Mode);
        EXPECT_EQ(b.LayerMain().GetPiece(c.To.U, c.To.V), p) << static_cast<int>(c.Mode) << " " << c.From.U << ","
                                                             << c.From.V;
        EXPECT_EQ(PieceCount(b.LayerMain()), 1);
    }
    b.LayerMain().Clear();
    TazenPiece* p = Put(LayerId::Main, 1, 2, "Piece_A");
    b.LayerMain().DoRotation(static_cast<RotationModes>(15));
    EXPECT_EQ(b.LayerMain().GetPiece(1, 2), p);
}

TEST_F(BoardRefillTest, ARotationMovesAllPiecesAtOnceAndLosesNone) {
    TazenBoard& b = Start();
    FillMainExcept({});
    b.LayerMain().DoRotation(RotationModes::Clockwise);
    EXPECT_EQ(PieceCount(b.LayerMain()), 64);
    EXPECT_EQ(Ledger.Total(), 0);
}

TEST_F(BoardRefillTest, AShuffleWithoutALineDrawsOneShuffle) {
    TazenBoard& b = Start();
    Put(LayerId::Main, 0, 0, "Piece_A");
    Put(LayerId::Main, 4, 4, "Piece_B");
    Put(LayerId::Main, 7, 2, "Piece_C");
    Put(LayerId::Main, 2, 6, "Piece_Rock");
    b.LayerMain().Shuffle(Ease::OutBack, 0.3f, 0.0f, false);
    EXPECT_EQ(Ledger.Count("BoardLayer.Shuffle"), 3);
    EXPECT_EQ(KeyAt(b.LayerMain(), 2, 6), "Piece_Rock");
    EXPECT_EQ(PieceCount(b.LayerMain()), 4);

    Ledger.Reset();
    b.LayerMain().Shuffle(Ease::OutBack, 0.3f, 0.0f, true);
    // Three shuffle draws, and one float per curved placement.
    EXPECT_EQ(Ledger.Total(), 6);
}

// A chain moves a piece onto a cell whose own piece no chain moves on: that
// piece would be left off the board with its view; it goes, without score.
TEST_F(BoardRefillTest, APieceADirectionMoveLeavesOffTheBoardIsDestroyedWithoutScore) {
    AddPieces("<P><Key>Piece_ArrowRight</Key><Layer>Direction</Layer><SpecialType>DirectionChain</SpecialType>"
              "<Direction>Dir_Right</Direction></P>");
    TazenBoard& b = Start();
    Put(LayerId::Direction, 2, 3, "Piece_ArrowRight");
    TazenPiece* moved = Put(LayerId::Main, 2, 3, "Piece_A");
    TazenPiece* covered = Put(LayerId::Main, 3, 3, "Piece_B");
    auto view = covered->PieceView();
    ASSERT_TRUE(view);
    const float score = b.Score();

    b.LayerMain().DoDirectionMove(false, {});

    EXPECT_EQ(b.LayerMain().GetPiece(3, 3), moved);
    EXPECT_EQ(b.LayerMain().GetPiece(2, 3), nullptr);
    EXPECT_FALSE(covered->IsInBoard());
    EXPECT_TRUE(covered->Popped);
    EXPECT_FALSE(view->IsAlive());
    EXPECT_EQ(PieceCount(b.LayerMain()), 1);
    EXPECT_FLOAT_EQ(b.Score(), score);
    EXPECT_EQ(Ledger.Total(), 0);
}

TEST_F(BoardRefillTest, PiecesActionListsThePiecesFirstAndRefusesNesting) {
    TazenBoard& b = Start();
    Put(LayerId::Main, 1, 0, "Piece_A");
    Put(LayerId::Main, 0, 3, "Piece_B");
    std::vector<std::string> seen;
    b.LayerMain().DoPiecesAction([&](TazenPiece& p) {
        seen.push_back(p.TypeId().str());
        b.LayerMain().DestroyPiece(1, 0);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"Piece_B", "Piece_A"}));
    EXPECT_THROW(b.LayerMain().DoPiecesAction(
                     [&](TazenPiece&) { b.LayerMain().DoPiecesAction([](TazenPiece&) {}); }),
                 Tessil::InvalidOperationException);
}

}  // namespace
}  // namespace VarnikBoardTest
