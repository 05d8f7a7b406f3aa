// The lists the board keeps between steps: the pieces that may attack in a
// side's turn and the runs of cells a line move rotates; and the area layer's
// show and hide.
#include <string>
#include <vector>

#include "game/board/BoardLayer.h"
#include "game/board/TazenBoardTypes.h"
#include "game/board/tests/board_pops_fixture.h"

namespace VarnikPopTest {
namespace {

// The board is already started when a test body begins, so tests only place pieces and then ask
// the lists, the spans or the area layer about them.
class AreaLists : public PopTest {
protected:
    void SetUp() override {
        PopTest::SetUp();
        AddPieces(
            "<P><Key>Food_A</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop></P>"
            "<P><Key>Fighter</Key><Layer>Main</Layer><CanAttack>true</CanAttack><CanPop>true</CanPop></P>"
            "<P><Key>Area_Swap</Key><Layer>Area</Layer></P>");
        SetRules(SampleScoreRules);
        Start();
    }
    // Side and attack are set straight on the placed piece, since both decide whether it is
    // listed. The returned pointer refers to the piece on the board and lets a test change it
    // later.
    TazenPiece* Fighter(int32_t u, int32_t v, Varnik::Infos::PieceSides side, int32_t attack = 1) {
        TazenPiece* p = Put(LayerId::Main, u, v, "Fighter");
        p->PieceSide = side;
        p->Attack = attack;
        return p;
    }
    // Turns pieces into coordinates so that lists compare by position and order. A null entry
    // becomes (-1, -1), a pair no board cell has.
    static std::vector<std::pair<int, int>> Cells(const std::vector<TazenPiece*>& pieces) {
        std::vector<std::pair<int, int>> out;
        for (TazenPiece* p : pieces) out.emplace_back(p ? p->U() : -1, p ? p->V() : -1);
        return out;
    }
};

using Side = Varnik::Infos::PieceSides;
using Cell = std::pair<int, int>;

TEST_F(AreaLists, AttackersAreListedColumnByColumnAndAskedAgainEachTime) {
    // The piece in column 5 is placed first and sits higher, so neither placing order nor a row by
    // row scan would give the expected (1, 6) before (5, 2).
    TazenPiece* late = Fighter(5, 2, Side::Attacker);
    TazenPiece* early = Fighter(1, 6, Side::Attacker);
    Fighter(3, 3, Side::Defender);
    // Strong but on no side, this piece is in neither list; the attacker below with attack 0 is
    // left out as well.
    Fighter(4, 4, Side::None, 5);
    Fighter(6, 6, Side::Attacker, 0);

    TazenAttackablePieceList mine(*Board, PlayerSides::MySide);
    TazenAttackablePieceList theirs(*Board, PlayerSides::DefenderSide);
    EXPECT_FALSE(mine.ContainsAttackablePiece()) << "empty until collected";
    mine.CollectAttackablePieces();
    theirs.CollectAttackablePieces();
    EXPECT_EQ(Cells(mine.GetAttackablePieces()), (std::vector<Cell>{{1, 6}, {5, 2}}));
    EXPECT_EQ(Cells(theirs.GetAttackablePieces()), (std::vector<Cell>{{3, 3}}));

    // A piece that attacked, or left the board, stays listed but is not returned.
    early->AttackedThisTurn = true;
    // No new collecting is needed: the flag is read when the list is asked, so (1, 6) drops out at
    // once.
    EXPECT_EQ(Cells(mine.GetAttackablePieces()), (std::vector<Cell>{{5, 2}}));
    EXPECT_TRUE(mine.ContainsAttackablePiece());
    Board->LayerMain().DestroyPiece(5, 2);
    (void)late;
    // One piece has attacked and the other is gone, so nothing is returned although the list was
    // never cleared.
    EXPECT_TRUE(mine.GetAttackablePieces().empty());
    EXPECT_FALSE(mine.ContainsAttackablePiece());

    // Collecting again starts over.
    early->AttackedThisTurn = false;
    mine.CollectAttackablePieces();
    // The piece whose flag was reset is back; the one destroyed at (5, 2) is not found again.
    EXPECT_EQ(Cells(mine.GetAttackablePieces()), (std::vector<Cell>{{1, 6}}));
    mine.Clear();
    EXPECT_FALSE(mine.ContainsAttackablePiece());
}

TEST_F(AreaLists, SpansKeepAnEntryForEveryCellEmptyOrNot) {
    BoardLayer& main = Board->LayerMain();
    TazenPiece* a = Put(LayerId::Main, 1, 4, "Food_A");
    TazenPiece* b = Put(LayerId::Main, 3, 4, "Food_A");
    TazenPiece* c = Put(LayerId::Main, 4, 4, "Food_A");
    TazenPiece* d = Put(LayerId::Main, 6, 2, "Food_A");

    // Both ends of a span count, so 1 to 4 gives four entries, and the empty column 2 appears as
    // null. Keeping the gap keeps an entry's index equal to its offset from UFrom.
    AreaLineSpan row;
    row.UFrom = 1;
    row.UTo = 4;
    row.VFrom = row.VTo = 4;
    row.Direction = Varnik::Infos::UVMode::U;
    EXPECT_EQ(row.GetPieces(main), (std::vector<TazenPiece*>{a, nullptr, b, c}));

    AreaLineSpan column;
    column.UFrom = column.UTo = 6;
    column.VFrom = 1;
    column.VTo = 3;
    column.Direction = Varnik::Infos::UVMode::V;
    EXPECT_EQ(column.GetPieces(main), (std::vector<TazenPiece*>{nullptr, d, nullptr}));

    // The bounds are still those of the row, so the direction alone makes the result empty.
    AreaLineSpan none = row;
    none.Direction = Varnik::Infos::UVMode::None;
    EXPECT_TRUE(none.GetPieces(main).empty());

    // The vector starts with a piece that is not in the row, to show that old entries are dropped
    // and not kept in front.
    std::vector<TazenPiece*> taken{d};
    row.PickUpAndFillPieces(main, taken);
    EXPECT_EQ(taken, (std::vector<TazenPiece*>{a, nullptr, b, c})) << "emptied first";
    for (int32_t u = 1; u <= 4; ++u) EXPECT_EQ(main.GetPiece(u, 4), nullptr);
    // Picking up takes the pieces off the board without destroying them, so the pointers in the
    // vector can still be used to put them back.
    EXPECT_FALSE(a->IsInBoard());
    // Dropping d from the vector did not touch its cell.
    EXPECT_EQ(main.GetPiece(6, 2), d);
}

TEST_F(AreaLists, AreaPiecesShowAndHideInColumnOrder) {
    // Placed first but in column 2, this piece comes last in column order, after (0, 5) and (0,
    // 7).
    Put(LayerId::Area, 2, 0, "Area_Swap");
    Put(LayerId::Area, 0, 5, "Area_Swap");
    Put(LayerId::Area, 0, 7, "Area_Swap");
    Lines.clear();
    // Without the effect flag the pieces are switched off directly, with no scaling.
    Board->SetAreaVisible(false, false);
    EXPECT_EQ(Count("SetVisible(False)"), 3);
    EXPECT_EQ(Count("ScaleToZero"), 0);

    Lines.clear();
    Board->SetAreaVisible(true, true);
    EXPECT_EQ(Count("SetVisible(True)"), 3);
    // The k-th piece, column by column, enters after k x 0.04 s.
    EXPECT_EQ(Count("ScaleEnterEffect(0.3, 0)"), 1);
    EXPECT_EQ(Count("ScaleEnterEffect(0.3, 0.04)"), 1);
    EXPECT_EQ(Count("ScaleEnterEffect(0.3, 0.08)"), 1);

    Lines.clear();
    Board->SetAreaVisible(false, true);
    // Hiding is not staggered: all three shrink with a delay of 0.
    EXPECT_EQ(Count("ScaleToZero(0)"), 3);
    EXPECT_EQ(Count("ScaleEnterEffect"), 0);
}

}  // namespace
}  // namespace VarnikPopTest
