// Closing bottom rows: which rows close, what each closed cell gets and loses,
// the score once a mark has grown in, and the pieces that keep a row open.
#include <string>

#include "game/board/tests/board_pops_fixture.h"

#include "game/pieces/PieceAction.h"

namespace VarnikPopTest {
namespace {

// The pieces and rules are registered here but the board is not started, so a test calls Start
// first and then lays its rows. Lines holds the recorded calls that Count searches, and Run moves
// time on for effects that finish later.
class AreaCloseTest : public PopTest {
protected:
    void SetUp() override {
        PopTest::SetUp();
        AddPieces(
            "<P><Key>Piece_A</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop></P>"
            "<P><Key>Piece_Rainbow</Key><Layer>Main</Layer><CanPop>true</CanPop><SpecialType>RainBow</SpecialType>"
            "<CanMatchAll>true</CanMatchAll></P>"
            "<P><Key>Piece_Anchor</Key><Layer>Main</Layer><AgainstCloseArea>true</AgainstCloseArea></P>"
            "<P><Key>Piece_Swap</Key><Layer>Area</Layer><SpecialType>SwapArea</SpecialType></P>"
            "<P><Key>Piece_Mark</Key><Layer>Down</Layer></P>"
            "<P><Key>Piece_Moss</Key><Layer>Down</Layer></P>"
            "<P><Key>Piece_Grate</Key><Layer>Down</Layer><BlockPiece>true</BlockPiece></P>"
            "<P><Key>Piece_Lock</Key><Layer>Up</Layer><IsLock>true</IsLock></P>");
        // With CloseAreaTimes at 1 a closed cell scores BaseScore once, which makes the total easy
        // to work out: 16 cells give 16 * 10.
        SetRules(std::string(SampleScoreRules) + "<ClosedAreaPiece>Piece_Mark</ClosedAreaPiece>" +
                 "<CloseAreaTimes>1</CloseAreaTimes>");
    }
    // Fills all eight columns with swap area, which lets the row close, and with a Piece_A on top,
    // whose presence afterwards tells whether the row did close.
    void SwapRow(int32_t v) {
        for (int32_t u = 0; u < 8; ++u) {
            Put(LayerId::Area, u, v, "Piece_Swap");
            Put(LayerId::Main, u, v, "Piece_A");
        }
    }
    // Steps in frames of 0.05 s, so 1.5 s is about 30 frames. The clock moves before the scheduler
    // runs, so work done in a frame finds the time already advanced.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) {
            Time.Advance(0.05f);
            Scheduler.RunFrame(0.05f);
        }
    }
};

TEST_F(AreaCloseTest, ABottomRowOfSwapAreaClosesAndTheCheckGoesOnToTheRowAbove) {
    Start();
    SwapRow(7);
    // SwapRow has already put a Piece_A here, so it is taken out before the rainbow goes in.
    Board->LayerMain().DestroyPiece(2, 7);
    Put(LayerId::Main, 2, 7, "Piece_Rainbow");
    Put(LayerId::Down, 3, 7, "Piece_Moss");
    // The grate lies over swap area, so the row still qualifies; what changes is that this cell
    // keeps its own down piece instead of getting the mark.
    Put(LayerId::Down, 4, 7, "Piece_Grate");
    Put(LayerId::Up, 5, 7, "Piece_Lock");
    // Laying out the board may record calls too, so the log is emptied and the counts below cover
    // the closing alone.
    Lines.clear();

    ASSERT_TRUE(Board->CheckCloseArea());
    for (int32_t u = 0; u < 8; ++u) {
        SCOPED_TRACE(u);
        // The moss at column 3 gives way to the mark, while the blocking grate at column 4 stays.
        EXPECT_EQ(KeyAt(LayerId::Down, u, 7), u == 4 ? "Piece_Grate" : "Piece_Mark");
        // The main layer is emptied in all eight cells, the blocked one included.
        EXPECT_EQ(KeyAt(LayerId::Main, u, 7), "");
    }
    EXPECT_EQ(KeyAt(LayerId::Up, 5, 7), "") << "locks go with the row";
    EXPECT_EQ(Board->PiecePlacers().size(), 1u) << "the rainbow comes back through a placer";
    EXPECT_EQ(Count("CreateCloseAreaIndicate("), 7) << "the blocked cell gets no mark";
    // The event is sent once for the whole closing, not once a cell.
    EXPECT_EQ(Count("DoControllerEvent(\"GuiTypes.ktype|MoveAreaClosed\")"), 1);

    EXPECT_EQ(Board->Score(), 0.0f) << "a cell scores once its mark has grown in";
    Run(1.5f);
    // Seven scores match the seven marks: the blocked cell grows no mark and so scores nothing.
    EXPECT_EQ(Count("CreateAdditionalPopScore("), 7);
    EXPECT_GT(Board->Score(), 0.0f);
}

TEST_F(AreaCloseTest, TwoRowsCloseTogether) {
    Start();
    SwapRow(7);
    SwapRow(6);
    // One call closes both rows; no second check is needed for row 6.
    ASSERT_TRUE(Board->CheckCloseArea());
    EXPECT_EQ(KeyAt(LayerId::Down, 0, 6), "Piece_Mark");
    EXPECT_EQ(KeyAt(LayerId::Down, 7, 7), "Piece_Mark");
    // Row 5 has no swap area, so the closing ends below it.
    EXPECT_EQ(KeyAt(LayerId::Down, 0, 5), "");
}

TEST_F(AreaCloseTest, APieceAgainstClosingInTheRowAboveKeepsTheBottomOpen) {
    Start();
    SwapRow(7);
    SwapRow(6);
    Board->LayerMain().DestroyPiece(6, 6);
    // The anchor stands in row 6, yet row 7, which could close by itself, has to stay open as
    // well.
    Put(LayerId::Main, 6, 6, "Piece_Anchor");
    Lines.clear();
    EXPECT_FALSE(Board->CheckCloseArea());
    EXPECT_EQ(KeyAt(LayerId::Down, 0, 7), "");
    EXPECT_EQ(KeyAt(LayerId::Main, 0, 7), "Piece_A");
    EXPECT_EQ(Count("MoveAreaClosed"), 0);
}

TEST_F(AreaCloseTest, ARowWithACellThatIsNeitherSwapAreaNorBlockedStaysOpen) {
    Start();
    SwapRow(7);
    // Only the area piece goes; the Piece_A above it stays, so the missing swap area is the one
    // reason for the refusal.
    Board->LayerArea().DestroyPiece(3, 7);
    EXPECT_FALSE(Board->CheckCloseArea());
    EXPECT_EQ(KeyAt(LayerId::Main, 0, 7), "Piece_A");
    // Blocked on the down layer counts like swap area.
    Put(LayerId::Down, 3, 7, "Piece_Grate");
    // The same row now closes, which also shows that the refused check left it ready to be checked
    // again.
    EXPECT_TRUE(Board->CheckCloseArea());
}

// In play the rows close when a new step begins, each closed cell scoring
// CloseAreaTimes × BaseScore once its mark has grown in; the tutorial switch
// keeps every row open.
class AreaCloseAtNewStepTest : public AreaCloseTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AreaCloseAtNewStepTest, ANewStepClosesTheBottomRowsUnlessTheTutorialSwitchIsOn) {
    const bool tutorial = GetParam();
    Start();
    SwapRow(7);
    SwapRow(6);
    Board->SetCanCloseArea(!tutorial);
    // A new step needs a step left to begin with, so the test stops here if the level has none.
    ASSERT_GE(Board->StepRest(), 1);
    Lines.clear();
    // The state is entered without delay and NewStep is called directly, so the closing is checked
    // before any frame has run.
    Board->GotoState(BoardActionStates::InNewStep, 0.0f);
    Board->NewStep();
    for (int32_t v : {6, 7})
        for (int32_t u = 0; u < 8; ++u) {
            SCOPED_TRACE(std::to_string(u) + "," + std::to_string(v));
            EXPECT_EQ(KeyAt(LayerId::Down, u, v), tutorial ? "" : "Piece_Mark");
            EXPECT_EQ(KeyAt(LayerId::Main, u, v), tutorial ? "Piece_A" : "");
        }
    EXPECT_EQ(KeyAt(LayerId::Down, 0, 5), "");
    EXPECT_EQ(Count("CreateCloseAreaIndicate("), tutorial ? 0 : 16);
    EXPECT_EQ(Count("MoveAreaClosed"), tutorial ? 0 : 1);
    // When rows close, the poppers are filled at once; with the tutorial switch on nothing is
    // queued and the list stays empty.
    EXPECT_EQ(Board->PiecePoppers().empty(), tutorial) << "the board waits on the closing";
    Run(1.5f);
    // The sum of sixteen tens is exact in a float, so comparing for equality works here.
    EXPECT_EQ(Board->Score(), tutorial ? 0.0f : 16 * 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Switch, AreaCloseAtNewStepTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "TutorialSwitchOn" : "InPlay"; });

}  // namespace
}  // namespace VarnikPopTest
