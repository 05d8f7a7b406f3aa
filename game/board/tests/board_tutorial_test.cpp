// Tutorial hooks (highlighted cells and the click restriction, rule switches)
// and the debug hooks (pieces, areas, wraps and locks under the pointer,
// forced win and bonus).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/board/tests/QuietEnvironment.h"
#include "game/board/tests/board_model_fixture.h"

namespace VarnikBoardTest {
namespace {

using S = BoardActionStates;

// The tutorial switches as the rules read them back, each setting logged.
class ActionLog final : public VarnikBoardTest::QuietEnvironment {
public:
    std::vector<std::string> Actions;
    std::map<std::string, bool> Switches;
    // Writes the setting to the log and also keeps it, so a rule that reads the switch back sees
    // what was set last.
    void SetTutorialSwitch(const Tessil::String& name, bool on) override {
        Actions.push_back(name.str() + (on ? " True" : " False"));
        Switches[name.str()] = on;
    }
    bool GetTutorialSwitch(const Tessil::String& name) const override {
        // A lookup with find keeps the method const. A switch that was not set reads as off.
        auto it = Switches.find(name.str());
        return it != Switches.end() && it->second;
    }
};

class TutorialHooksTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        AddStandardPieces();
        SetSpawn({"Piece_A", "Piece_B", "Piece_C"});
        // The board reaches the log through this pointer, so it is set before Ready starts a
        // board.
        Env = &Log;
    }
    TazenBoard& Ready() {
        TazenBoard& b = Start();
        // Starting the board may already log and draw. Both lists are cleared after it, so the
        // tests count just what the hooks do.
        Log.Actions.clear();
        Lines.clear();
        return b;
    }
    std::string LastMoveDisabled() const {
        std::string last;
        for (const auto& a : Log.Actions)
            if (a.rfind("TutorialPieceMoveDisabled ", 0) == 0) last = a.substr(26);
        return last;
    }

    ActionLog Log;
};

TEST_F(TutorialHooksTest, HighlightedCellsRestrictClicksUntilCancelled) {
    TazenBoard& b = Ready();
    // With no highlight there is no restriction, so a cell that was not named can be clicked.
    EXPECT_TRUE(b.CanTutorialClickAt(5, 5));
    b.HighlightPieces({Int2(1, 2), Int2(3, 4)}, LayerId::Main, true);
    EXPECT_EQ(LastMoveDisabled(), "True");
    EXPECT_EQ(Calls("TutorialHighLightPieces").size(), 1u);
    EXPECT_TRUE(b.CanTutorialClickAt(1, 2));
    EXPECT_TRUE(b.CanTutorialClickAt(3, 4));
    // This is (1, 2) with its coordinates swapped, so mixing up u and v would be caught.
    EXPECT_FALSE(b.CanTutorialClickAt(2, 1));
    EXPECT_FALSE(b.CanTutorialClickAt(5, 5));

    // A new highlight replaces the cells rather than adding to them.
    b.HighlightPieces({Int2(6, 6)}, LayerId::Up, false);
    EXPECT_FALSE(b.CanTutorialClickAt(1, 2));
    EXPECT_TRUE(b.CanTutorialClickAt(6, 6));

    // The last highlight was on the Up layer and the cancel names Main, yet the click restriction
    // goes. It belongs to the board and not to one layer.
    b.CancelHighlightPieces(LayerId::Main);
    EXPECT_EQ(LastMoveDisabled(), "False");
    EXPECT_EQ(Calls("TutorialCancelHighlight").size(), 1u);
    for (Int2 c : {Int2(1, 2), Int2(6, 6), Int2(0, 7)}) EXPECT_TRUE(b.CanTutorialClickAt(c.U, c.V)) << c.ToString();
}

TEST_F(TutorialHooksTest, HighlightOfNoLayerChangesNothing) {
    TazenBoard& b = Ready();
    // A valid highlight comes first, so the test can tell "changes nothing" from "clears
    // everything": (1, 1) must still be the one allowed cell after the two bad calls.
    b.HighlightPieces({Int2(1, 1)}, LayerId::Main, false);
    b.HighlightPieces({Int2(2, 2)}, LayerId::None, false);
    b.HighlightPieces({Int2(2, 2)}, static_cast<LayerId>(9), false);
    EXPECT_TRUE(b.CanTutorialClickAt(1, 1));
    EXPECT_FALSE(b.CanTutorialClickAt(2, 2));
    EXPECT_EQ(Calls("TutorialHighLightPieces").size(), 1u);
}

TEST_F(TutorialHooksTest, DragHighlightNeedsBothPiecesOnItsLayer) {
    TazenBoard& b = Ready();
    Put(LayerId::Main, 2, 3, "Piece_A");
    Put(LayerId::Main, 3, 3, "Piece_B");
    Lines.clear();

    b.HighlightPieceDrag(Int2(2, 3), Int2(3, 3), LayerId::Main);
    EXPECT_EQ(Calls("TutorialShowPieceDrag").size(), 1u);
    // A drag allows clicks on its two end cells, kept in the order from and to.
    EXPECT_EQ(b.TutorialPositions(), (std::vector<Int2>{Int2(2, 3), Int2(3, 3)}));
    EXPECT_FALSE(b.CanTutorialClickAt(4, 3));

    struct Case {
        const char* name;
        Int2 from, to;
        LayerId layer;
    };
    const Case cases[] = {
        {"empty from cell", Int2(0, 0), Int2(3, 3), LayerId::Main},
        {"empty to cell", Int2(2, 3), Int2(7, 7), LayerId::Main},
        {"other layer", Int2(2, 3), Int2(3, 3), LayerId::Up},
        {"no layer", Int2(2, 3), Int2(3, 3), LayerId::None},
        {"unknown layer id", Int2(2, 3), Int2(3, 3), static_cast<LayerId>(6)},
    };
    for (const Case& c : cases) {
        // Each case starts with a highlight on (5, 5). The empty positions below then show that a
        // failed drag drops the old cells, unlike a plain highlight of no layer, which keeps them.
        b.HighlightPieces({Int2(5, 5)}, LayerId::Main, false);
        Lines.clear();
        // Cleared after the highlight, so the empty string expected below means that the failed
        // drag did not touch the move switch at all.
        Log.Actions.clear();
        b.HighlightPieceDrag(c.from, c.to, c.layer);
        EXPECT_TRUE(b.TutorialPositions().empty()) << c.name;
        EXPECT_TRUE(Calls("TutorialShowPieceDrag").empty()) << c.name;
        EXPECT_EQ(LastMoveDisabled(), "") << c.name;
    }
}

TEST_F(TutorialHooksTest, HighlightByTypeLeavesClicksFree) {
    TazenBoard& b = Ready();
    // Restricts the clicks to (1, 1) first, so that a free (6, 0) proves that the highlight by
    // type lifted the restriction.
    b.HighlightPieces({Int2(1, 1)}, LayerId::Main, false);
    b.HighlightPiecesByTypeId(Tessil::String("Piece_A"), LayerId::Main, FingerDir::Left);
    EXPECT_TRUE(b.CanTutorialClickAt(6, 0));
    // Clicks are free, but the switch that disables piece moves is on: the two are separate.
    EXPECT_EQ(LastMoveDisabled(), "True");
    // The call name has to be spelled as the view line has it, or the list is empty and the test
    // stops at the ASSERT.
    const auto shown = Calls("TutortialShowPiecesByTypeId");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Piece_A"), std::string::npos) << shown[0];
}

TEST_F(TutorialHooksTest, RuleSwitchesAreTheNegationOfTheirArgument) {
    TazenBoard& b = Ready();
    b.SetCanMakeDish(false);
    b.SetCanMakeMoveArea(false);
    b.SetCanCloseArea(false);
    b.SetCanStickSiblingPop(false);
    EXPECT_TRUE(b.TutorialDisableMakeDish());
    EXPECT_TRUE(b.TutorialDisableMakeMoveArea());
    EXPECT_TRUE(b.TutorialDisableCloseArea());
    EXPECT_TRUE(b.TutorialDisableStickSiblingPop());
    // Two of the four are allowed again while the area switch must stay as it was, so a setter
    // that wrote to a shared flag would fail.
    b.SetCanMakeDish(true);
    b.SetCanStickSiblingPop(true);
    EXPECT_FALSE(b.TutorialDisableMakeDish());
    EXPECT_FALSE(b.TutorialDisableStickSiblingPop());
    EXPECT_TRUE(b.TutorialDisableCloseArea());
    b.LockDishPosition(4, 2);
    EXPECT_EQ(b.TutorialLockedDishPosition(), Int2(4, 2));
    b.UnlockDishPosition();
    // Unlocked means no value at all, not a cell like (0, 0), which would be a real position on
    // the board.
    EXPECT_FALSE(b.TutorialLockedDishPosition().has_value());
}

TEST_F(TutorialHooksTest, DebugWinRaisesTheScoreOnlyUpToThreeStarsAndGoesToTheFinal) {
    Mode->StarThree = 1000;
    struct Case {
        float before, after;
    };
    // The score is raised to 1001, one above the three star mark, and not lowered: 10 and 1000.5
    // both become 1001, and 5000 stays. The middle case is over the mark already and still goes
    // up.
    for (const Case c : {Case{10.0f, 1001.0f}, Case{1000.5f, 1001.0f}, Case{5000.0f, 5000.0f}}) {
        TazenBoard& b = Ready();
        b.SetScore(c.before);
        b.DebugWin();
        EXPECT_TRUE(b.IsDebugging());
        EXPECT_FLOAT_EQ(b.Score(), c.after) << c.before;
        EXPECT_EQ(b.ActionState(), S::Win_Final);
        EXPECT_EQ(b.ActionPhase(), BoardActionPhase::Win);
        // No delay is left on the timer, so the final state is due in the next frame.
        EXPECT_EQ(b.ActionStateTimer(), 0.0f);
    }
    TazenBoard& b = Ready();
    b.DebugBonus();
    EXPECT_TRUE(b.IsDebugging());
    EXPECT_EQ(b.ActionState(), S::Win_CreateBonus);
    EXPECT_EQ(b.ActionPhase(), BoardActionPhase::Win);
}

TEST_F(TutorialHooksTest, DebugPiecesReplaceTheCellUnderThePointer) {
    TazenBoard& b = Ready();
    Put(LayerId::Main, 4, 4, "Piece_A");
    b.SetPointerCell(Int2(4, 4));
    TazenPiece* byKey = b.DebugSetPieceOnMouseLocation(Tessil::String("Piece_Rock"));
    ASSERT_NE(byKey, nullptr);
    EXPECT_TRUE(b.IsDebugging());
    // The cell must hold the very piece that was returned, so the food that was there has been
    // replaced and not just covered.
    EXPECT_EQ(b.LayerMain().GetPiece(4, 4), byKey);
    EXPECT_EQ(KeyAt(b.LayerMain(), 4, 4), "Piece_Rock");
    EXPECT_EQ(b.GetPieceOnMouseLocation(LayerId::Main), byKey);

    // The index counts from 0, so 1 gives Piece_B, the second key of the spawn list. This call
    // names its cell and does not use the pointer.
    TazenPiece* byIndex = b.DebugSetPiece(0, 7, 1);
    ASSERT_NE(byIndex, nullptr);
    EXPECT_EQ(KeyAt(b.LayerMain(), 0, 7), "Piece_B");

    // Cells outside the board and keys without a piece give none and change nothing.
    const int32_t before = PieceCount(b.LayerMain());
    // The board has cells 0 to 7 in both directions, so -1 and 8 are the nearest values outside
    // it.
    EXPECT_EQ(b.DebugSetPiece(-1, 0, 0), nullptr);
    EXPECT_EQ(b.DebugSetPiece(8, 0, 0), nullptr);
    EXPECT_EQ(b.DebugSetPiece(0, 8, Tessil::String("Piece_A")), nullptr);
    // The cell holds a rock here. The key has to be looked up before the old piece is taken off,
    // or an unknown key would leave the cell empty.
    EXPECT_EQ(b.DebugSetPiece(4, 4, Tessil::String("Piece_Nothing")), nullptr);
    EXPECT_EQ(b.DebugSetPiece(4, 4, 99), nullptr);
    EXPECT_EQ(KeyAt(b.LayerMain(), 4, 4), "Piece_Rock");
    b.SetPointerCell(Int2(-1, -1));
    EXPECT_EQ(b.DebugSetPieceOnMouseLocation(0), nullptr);
    EXPECT_EQ(PieceCount(b.LayerMain()), before);
}

TEST_F(TutorialHooksTest, PieceUnderThePointerIsFoundOnlyOnTheFiveLayers) {
    TazenBoard& b = Ready();
    // Three pieces share one cell, so the layer argument alone decides which of them comes back.
    TazenPiece* main = Put(LayerId::Main, 2, 5, "Piece_A");
    TazenPiece* down = Put(LayerId::Down, 2, 5, "Piece_Floor");
    TazenPiece* up = Put(LayerId::Up, 2, 5, "Piece_Rope");
    b.SetPointerCell(Int2(2, 5));
    EXPECT_EQ(b.GetPieceOnMouseLocation(LayerId::Main), main);
    EXPECT_EQ(b.GetPieceOnMouseLocation(LayerId::Down), down);
    EXPECT_EQ(b.GetPieceOnMouseLocation(LayerId::Up), up);
    // Neither the direction layer nor a number without a layer may fall back to one of the pieces
    // in this cell.
    EXPECT_EQ(b.GetPieceOnMouseLocation(LayerId::Direction), nullptr);
    EXPECT_EQ(b.GetPieceOnMouseLocation(LayerId::None), nullptr);
    EXPECT_EQ(b.GetPieceOnMouseLocation(static_cast<LayerId>(7)), nullptr);
}

TEST_F(TutorialHooksTest, DebugWrapSmallLockAndArea) {
    // The rule names the piece that the debug hook puts on the area layer, so it is set before the
    // board starts.
    SetRules("<AttackAreaPiece>Piece_Attack</AttackAreaPiece>");
    TazenBoard& b = Ready();
    TazenPiece* food = Put(LayerId::Main, 3, 6, "Piece_A");
    b.SetPointerCell(Int2(3, 6));
    b.DebugSetWrapOnMouseLocation(PieceWrapType::Ice);
    EXPECT_EQ(food->WrapType, PieceWrapType::Ice);
    b.DebugSetSmallOnMouseLocation();
    // The small mark is added to a food that already wears ice, so the two hooks work on the same
    // piece one after the other.
    EXPECT_TRUE(food->IsSmall());

    b.DebugSetAreaOnMouseLocation();
    EXPECT_EQ(KeyAt(b.LayerArea(), 3, 6), "Piece_Attack");
    EXPECT_TRUE(b.GetIsInAttackArea(3, 6));
    EXPECT_EQ(Calls("UpdateMyBorder").size(), 1u);
    // Already in the attack area: nothing changes, not even the border.
    TazenPiece* area = b.LayerArea().GetPiece(3, 6);
    b.DebugSetAreaOnMouseLocation();
    // Compares the pointer and not the key, since a new attack piece in place of the old one would
    // have the same key.
    EXPECT_EQ(b.LayerArea().GetPiece(3, 6), area);
    EXPECT_EQ(Calls("UpdateMyBorder").size(), 1u);

    // An empty cell and a cell off the board: no wrap, no lock, no error.
    b.SetPointerCell(Int2(0, 0));
    b.DebugSetWrapOnMouseLocation(PieceWrapType::Ice);
    b.DebugSetSmallOnMouseLocation();
    // Column 9 lies outside the board, so the hooks must check the pointer cell before they read a
    // layer.
    b.SetPointerCell(Int2(9, 0));
    b.DebugSetLockOnMouseLocation(3);
    b.DebugSetAreaOnMouseLocation();
    // No lock was put on the Up layer, either in the cell off the board or in some other cell.
    EXPECT_EQ(PieceCount(b.LayerUp()), 0);
    EXPECT_TRUE(b.IsDebugging());
}

}  // namespace
}  // namespace VarnikBoardTest
