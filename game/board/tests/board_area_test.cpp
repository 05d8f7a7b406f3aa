// Attack area: the switches that refuse an opening, the outside mark that only
// the single-cell form checks, what opening and removal do to the cell's other
// pieces, and removal that works whatever the master switch says.
#include <string>

#include "game/board/tests/board_pops_fixture.h"

#include "game/board/GameResults.h"

namespace VarnikPopTest {
namespace {

// Rules are set with the master switch on, and Start is left to the tests so that one of them can
// turn the switch off first. Results are read from the area layer, while Count tells how often
// effects and border updates were called.
class AreaTest : public PopTest {
protected:
    void SetUp() override {
        PopTest::SetUp();
        AddPieces(
            "<P><Key>Piece_A</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop></P>"
            "<P><Key>Piece_Attack</Key><Layer>Area</Layer></P>"
            "<P><Key>Piece_Defend</Key><Layer>Area</Layer><SpecialType>DefendArea</SpecialType></P>"
            "<P><Key>Piece_Swap</Key><Layer>Area</Layer><SpecialType>SwapArea</SpecialType></P>"
            "<P><Key>Piece_Closed</Key><Layer>Area</Layer></P>"
            "<P><Key>Piece_Outside</Key><Layer>Down</Layer><IsOutSide>true</IsOutSide></P>"
            "<P><Key>Piece_Seal</Key><Layer>Down</Layer><CanPop>true</CanPop>"
            "<PopOnAttackAreaOpen>true</PopOnAttackAreaOpen></P>");
        Rules(true);
    }
    // SetRules gets the whole rule text again, so calling this before Start is enough to change
    // the switch while the other rules stay the same.
    void Rules(bool canCreate) {
        SetRules(std::string(SampleScoreRules) + "<AttackAreaPiece>Piece_Attack</AttackAreaPiece>" +
                 "<ClosedAreaPiece>Piece_Closed</ClosedAreaPiece>" + "<OptionCanCreateAttackArea>" +
                 (canCreate ? "true" : "false") + "</OptionCanCreateAttackArea>");
    }
    std::string AreaAt(int32_t u, int32_t v) { return KeyAt(LayerId::Area, u, v); }
    // Scans all 64 cells, so a test also notices an attack area opened where it should not be.
    int32_t AttackCells() {
        int32_t n = 0;
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v) n += AreaAt(u, v) == "Piece_Attack" ? 1 : 0;
        return n;
    }
};

TEST_F(AreaTest, WithoutTheMasterSwitchNoOpeningChangesAnythingButRemovalStillWorks) {
    // This replaces the rules from SetUp and has to come before Start.
    Rules(false);
    Start();
    // The attack cell is placed directly, since with the switch off no opening could make one to
    // remove later.
    Put(LayerId::Area, 6, 6, "Piece_Attack");
    Lines.clear();
    EXPECT_FALSE(Board->CreateAttackArea(2, 2));
    // Forcing does not get past the master switch, in the single form or in the others.
    EXPECT_FALSE(Board->CreateAttackArea(2, 2, SkillOpenAreaMode::One, {.ForceCreate = true}));
    EXPECT_FALSE(Board->CreateAttackArea(2, 2, SkillOpenAreaMode::Sibling8, {.ForceCreate = true}));
    EXPECT_FALSE(Board->CeeateAttackAreaSibling4(2, 2, {.ForceCreate = true}));
    EXPECT_FALSE(Board->CeeateAttackAreaSibling8(2, 2, {.ForceCreate = true}));
    Board->CreateAttackAreaRow(7);
    // The one cell is the piece placed by hand; none of the six calls added to it.
    EXPECT_EQ(AttackCells(), 1);
    EXPECT_EQ(Count("UpdateMyBorder"), 0);

    EXPECT_TRUE(Board->RemoveAttackArea(6, 6));
    EXPECT_EQ(AreaAt(6, 6), "");
    // Removal shows the defend effect and updates the border even though opening is switched off.
    EXPECT_EQ(Count("CreateDefendAreaEffect(6, 6)"), 1);
    EXPECT_EQ(Count("UpdateMyBorder"), 1);
}

TEST_F(AreaTest, OnlyTheSingleCellFormRefusesAnOutsideMark) {
    Start();
    Put(LayerId::Down, 2, 2, "Piece_Outside");
    EXPECT_FALSE(Board->CreateAttackArea(2, 2));
    EXPECT_EQ(AreaAt(2, 2), "");

    EXPECT_TRUE(Board->CeeateAttackAreaSibling4(2, 2));
    EXPECT_EQ(AreaAt(2, 2), "Piece_Attack");
    // The centre and its four neighbours make 5, so the outside mark did not hold back the centre.
    EXPECT_EQ(AttackCells(), 5);

    Board->CreateAttackAreaRow(7);
    // Row 7 shares no cell with the five around (2, 2), so its eight cells bring the count to 13.
    EXPECT_EQ(AttackCells(), 13);
    Put(LayerId::Down, 0, 5, "Piece_Outside");
    Board->CreateAttackAreaRow(5);
    EXPECT_EQ(AreaAt(0, 5), "Piece_Attack") << "a row opens its outside cells too";
}

TEST_F(AreaTest, OpeningReplacesADefendMarkPopsASealAndRefusesOtherAreaPieces) {
    Start();
    Put(LayerId::Area, 1, 1, "Piece_Defend");
    Put(LayerId::Down, 1, 1, "Piece_Seal");
    Put(LayerId::Area, 3, 3, "Piece_Swap");
    Put(LayerId::Area, 4, 4, "Piece_Closed");
    Lines.clear();

    // The defend mark is no obstacle: it is replaced, and the seal on the down layer pops in the
    // same call.
    EXPECT_TRUE(Board->CreateAttackArea(1, 1));
    EXPECT_EQ(AreaAt(1, 1), "Piece_Attack");
    EXPECT_EQ(KeyAt(LayerId::Down, 1, 1), "") << "the seal pops when its cell opens";
    EXPECT_EQ(Count("CreateAttackAreaEffect(1, 1)"), 1);
    EXPECT_EQ(Count("UpdateMyBorder"), 1);

    EXPECT_TRUE(Board->CreateAttackArea(1, 1)) << "an open cell answers true";
    EXPECT_EQ(Count("CreateAttackAreaEffect(1, 1)"), 1) << "and nothing happens again";

    // ForceCreate does not replace a move area or a closed cell, and it does not help outside the
    // board either.
    EXPECT_FALSE(Board->CreateAttackArea(3, 3, {.ForceCreate = true}));
    EXPECT_EQ(AreaAt(3, 3), "Piece_Swap");
    EXPECT_FALSE(Board->CreateAttackArea(4, 4, {.ForceCreate = true}));
    EXPECT_EQ(AreaAt(4, 4), "Piece_Closed");
    EXPECT_FALSE(Board->CreateAttackArea(-1, 0, {.ForceCreate = true}));
    // A cell with an empty area layer counts as defend area, so MustNoDefendArea refuses (0, 0).
    // This is the one refusal here that ForceCreate lifts.
    EXPECT_FALSE(Board->CreateAttackArea(0, 0, {.MustNoDefendArea = true})) << "must not be defend area, and it is";
    EXPECT_TRUE(Board->CreateAttackArea(0, 0, {.MustNoDefendArea = true, .ForceCreate = true})) << "unless forced";
}

TEST_F(AreaTest, RemovalKeepsDefendKindsAndClosedCellsAndStopsOnceTheGameHasAResult) {
    Start();
    Put(LayerId::Area, 2, 2, "Piece_Swap");
    Put(LayerId::Area, 3, 2, "Piece_Defend");
    Put(LayerId::Area, 2, 1, "Piece_Closed");
    Lines.clear();
    // The answer is true although two of the neighbours keep their pieces.
    EXPECT_TRUE(Board->RemoveAttackAreaSibling4(2, 2));
    EXPECT_EQ(AreaAt(2, 2), "") << "a move area is not a defend kind, so it goes";
    EXPECT_EQ(AreaAt(3, 2), "Piece_Defend");
    EXPECT_EQ(AreaAt(2, 1), "Piece_Closed");
    // Of the five cells only the centre lost something, so there is one effect; empty neighbours
    // cause none.
    EXPECT_EQ(Count("CreateDefendAreaEffect("), 1);
    EXPECT_TRUE(Board->RemoveAttackArea(5, 5)) << "a cell without attack area counts as done";
    // A closed cell answers false, unlike an empty one, which counts as done.
    EXPECT_FALSE(Board->RemoveAttackArea(2, 1, SkillOpenAreaMode::One));
    EXPECT_FALSE(Board->RemoveAttackArea(2, 2, SkillOpenAreaMode::None));

    // The row is opened before the result is set, because afterwards opening is refused as well,
    // even when forced.
    Board->CreateAttackAreaRow(6);
    Board->SetGameResultForTests(GameResults::Win);
    EXPECT_FALSE(Board->RemoveAttackArea(0, 6));
    EXPECT_FALSE(Board->CreateAttackArea(0, 5, {.ForceCreate = true}));
    EXPECT_EQ(AreaAt(0, 6), "Piece_Attack");
    Board->SetGameResultForTests(GameResults::None);
}

TEST_F(AreaTest, RemovingAllTakesEveryAttackCellAndNothingElse) {
    Start();
    Board->CreateAttackAreaRow(7);
    Put(LayerId::Area, 0, 0, "Piece_Swap");
    Lines.clear();
    Board->RemoveAllAttackArea();
    EXPECT_EQ(AttackCells(), 0);
    EXPECT_EQ(AreaAt(0, 0), "Piece_Swap");
    // Eight cells went but the border was updated once, after the whole removal.
    EXPECT_EQ(Count("UpdateMyBorder"), 1);
    Board->RemoveAllAttackArea();
    EXPECT_EQ(Count("UpdateMyBorder"), 1) << "nothing taken, nothing redrawn";
}

TEST_F(AreaTest, AreaModesBySide) {
    Start();
    EXPECT_EQ(Board->GetAreaMode(PlayerSides::MySide, true), AreaModes::Attack);
    EXPECT_EQ(Board->GetAreaMode(PlayerSides::DefenderSide, true), AreaModes::Defend);
    // The flag decides whether a side gets a single mode or one with a second choice to fall back
    // on: true gives Attack or Defend alone, false gives the two-part modes.
    EXPECT_EQ(Board->GetAreaMode(PlayerSides::MySide, false), AreaModes::AttackThenDefend);
    EXPECT_EQ(Board->GetAreaMode(PlayerSides::DefenderSide, false), AreaModes::DefendThenTop);
}

}  // namespace
}  // namespace VarnikPopTest
