// The operations the step passives share: food kinds on the board in scan
// order, filling empty cells, and the crystal locks that open with the last
// crystal of their colour.
#include <string>

#include "game/board/tests/board_pops_fixture.h"

namespace VarnikPopTest {
namespace {

// Crystals and locks are paired by their Crystal colour alone, across layers: crystals lie in
// Main, locks in Up. The grate lies in Down and blocks the main cell above it without occupying
// it.
class PassiveTest : public PopTest {
protected:
    void SetUp() override {
        PopTest::SetUp();
        AddPieces(
            "<P><Key>Piece_A</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop></P>"
            "<P><Key>Piece_B</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop></P>"
            "<P><Key>Piece_Rock</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle></P>"
            "<P><Key>Piece_Grate</Key><Layer>Down</Layer><BlockPiece>true</BlockPiece></P>"
            "<P><Key>Piece_RedCrystal</Key><Layer>Main</Layer><CanPop>true</CanPop><Crystal>Red</Crystal></P>"
            "<P><Key>Piece_BlueCrystal</Key><Layer>Main</Layer><CanPop>true</CanPop><Crystal>Blue</Crystal></P>"
            "<P><Key>Piece_RedLock</Key><Layer>Up</Layer><IsLock>true</IsLock><Crystal>Red</Crystal></P>"
            "<P><Key>Piece_BlueLock</Key><Layer>Up</Layer><IsLock>true</IsLock><Crystal>Blue</Crystal></P>");
        SetRules(SampleScoreRules);
    }
};

// The scan meets B at (0, 5), skips the rock at (0, 6) as it is no food, meets A at (1, 0), and
// drops the second B at (2, 2) as already listed.
TEST_F(PassiveTest, FoodKindsComeOnceEachInTheOrderTheScanMeetsThem) {
    Start();
    // Column by column: (0, 5) B comes before (1, 0) A.
    Put(LayerId::Main, 1, 0, "Piece_A");
    Put(LayerId::Main, 0, 5, "Piece_B");
    Put(LayerId::Main, 0, 6, "Piece_Rock");
    Put(LayerId::Main, 2, 2, "Piece_B");
    const auto kinds = Board->GetFoodTypesInBoard();
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0], Tessil::String("Piece_B"));
    EXPECT_EQ(kinds[1], Tessil::String("Piece_A"));

    EXPECT_TRUE(Board->ContainsPiece(1, 0));
    Put(LayerId::Down, 4, 4, "Piece_Grate");
    EXPECT_TRUE(Board->ContainsPiece(4, 4)) << "any layer counts";
    EXPECT_FALSE(Board->ContainsPiece(5, 5));
    // A position off the board is answered with false, so callers may ask about neighbours of edge
    // cells.
    EXPECT_FALSE(Board->ContainsPiece(-1, 0));
}

TEST_F(PassiveTest, FillingFoodsLeavesTakenAndBlockedCellsAlone) {
    // With Piece_A as the level's only entry, the filled cells can be counted by one key, whatever
    // the random draws are.
    Level().Pieces.clear();
    auto setup = std::make_shared<Varnik::Infos::PieceSetup>();
    setup->Piece = Tessil::String("Piece_A");
    Level().Pieces.push_back(setup);
    Start();
    Put(LayerId::Main, 0, 0, "Piece_Rock");
    Put(LayerId::Down, 1, 0, "Piece_Grate");
    Board->FillFoods();
    EXPECT_EQ(KeyAt(LayerId::Main, 0, 0), "Piece_Rock");
    EXPECT_EQ(KeyAt(LayerId::Main, 1, 0), "");
    int32_t filled = 0;
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v) filled += KeyAt(LayerId::Main, u, v) == "Piece_A" ? 1 : 0;
    // 64 cells less the rock at (0, 0) and the grated cell at (1, 0) leave 62.
    EXPECT_EQ(filled, 62);
}

// An activation opens locks only when no crystal of that colour is left in the layer, so whoever
// removes the crystal has to do so before reporting it.
TEST_F(PassiveTest, TheLastCrystalOfAColourOpensItsLocksOnce) {
    Start();
    Put(LayerId::Main, 0, 0, "Piece_RedCrystal");
    Put(LayerId::Main, 1, 0, "Piece_BlueCrystal");
    Put(LayerId::Up, 3, 3, "Piece_RedLock");
    Put(LayerId::Up, 4, 4, "Piece_RedLock");
    Put(LayerId::Up, 5, 5, "Piece_BlueLock");
    EXPECT_EQ(Board->CountCrystal(CrystalColor::Red), 1);
    EXPECT_EQ(Board->CountCrystal(CrystalColor::None), 0);

    Board->HandleCrystalActivated(CrystalColor::Red);
    EXPECT_EQ(KeyAt(LayerId::Up, 3, 3), "Piece_RedLock") << "a red crystal is still on the board";
    EXPECT_EQ(Count("RedCrystalUnlocked"), 0);

    Board->LayerMain().DestroyPiece(0, 0);
    Board->HandleCrystalActivated(CrystalColor::Red);
    EXPECT_EQ(KeyAt(LayerId::Up, 3, 3), "");
    EXPECT_EQ(KeyAt(LayerId::Up, 4, 4), "");
    EXPECT_EQ(KeyAt(LayerId::Up, 5, 5), "Piece_BlueLock");
    // Two red locks opened, yet the event is sent once for the colour and not once per lock.
    EXPECT_EQ(Count("DoControllerEvent(\"GuiTypes.ktype|RedCrystalUnlocked\")"), 1);

    // CountCrystal gives 0 for None, which looks like a colour with no crystals left. None must
    // still open nothing.
    Board->HandleCrystalActivated(CrystalColor::None);
    EXPECT_EQ(KeyAt(LayerId::Up, 5, 5), "Piece_BlueLock");
}

}  // namespace
}  // namespace VarnikPopTest
