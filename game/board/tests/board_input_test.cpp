// The player's input as board moves: drags record their start and every cell
// they reach and hand swaps to the board's states, a release ends a carried
// drag, taps send the stick up unless the tutorial points elsewhere, and the
// undo button asks for the undo.
#include <string>
#include <vector>

#include "game/board/BoardInput.h"
#include "game/board/GameResults.h"
#include "game/board/tests/board_pops_fixture.h"

namespace VarnikPopTest {
namespace {

using Varnik::Model::ReplayActionType;

// Each test calls Idle() first, lays pieces, feeds moves through Input and compares Recorded()
// with the expected Step() texts. Input is null until Idle() builds it.
class BoardInputTest : public PopTest {
protected:
    void SetUp() override {
        PopTest::SetUp();
        // Both foods can be dragged, matched and put on the stick, so a refused move in a test
        // comes from the cell or the board's state, not from the piece. The swap and drag pieces
        // go on the Area layer and can share a cell with a food.
        AddPieces(
            "<P><Key>Piece_A</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop><CanDrag>true</CanDrag>"
            "<CanMatch>true</CanMatch><CanPutInStick>true</CanPutInStick></P>"
            "<P><Key>Piece_B</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop><CanDrag>true</CanDrag>"
            "<CanMatch>true</CanMatch><CanPutInStick>true</CanPutInStick></P>"
            "<P><Key>Piece_Swap</Key><Layer>Area</Layer><SpecialType>SwapArea</SpecialType></P>"
            "<P><Key>Piece_Drag</Key><Layer>Area</Layer><SpecialType>DragArea</SpecialType></P>");
        SetRules(SampleScoreRules);
    }
    void TearDown() override {
        // Input works on the board and the view points at it without owning it, so both let go
        // before the base class tears the rest down.
        Input.reset();
        View->SetBoardMain(nullptr);
        PopTest::TearDown();
    }
    TazenBoard& Idle() {
        // A stick left from an earlier start would be refitted by the set-up.
        View->HeadlessStick().SetStickMain(nullptr);
        Start();
        // The view holds the board without owning it, as the stick looks for it there.
        View->SetBoardMain(std::shared_ptr<TazenBoard>(Board.get(), [](TazenBoard*) {}));
        Board->GotoState(BoardActionStates::Idle, 0.0f);
        // Built anew on every call, so a test that loops over cases gets an input bound to the
        // board just started.
        Input = std::make_unique<BoardInput>(*Board);
        return *Board;
    }
    // Reads the row left to right from column u0. A dot skips its cell and any letter but A
    // becomes Piece_B, so Lay(2, "ABB", "Piece_Drag", 2) puts A at (2,2) and B at (3,2) and (4,2),
    // each with a drag area. A null areaKey adds no area pieces.
    void Lay(int32_t v, const std::string& row, const char* areaKey, int32_t u0 = 0) {
        for (int32_t i = 0; i < static_cast<int32_t>(row.size()); ++i) {
            const char c = row[static_cast<std::size_t>(i)];
            if (c == '.') continue;
            Put(LayerId::Main, u0 + i, v, c == 'A' ? "Piece_A" : "Piece_B");
            if (areaKey) Put(LayerId::Area, u0 + i, v, areaKey);
        }
    }
    // The reverse of Lay() for n cells from u0. Any piece that is not Piece_A reads as B.
    std::string RowText(int32_t v, int32_t u0, int32_t n) {
        std::string s;
        for (int32_t u = u0; u < u0 + n; ++u) {
            const std::string k = KeyAt(LayerId::Main, u, v);
            s += k.empty() ? '.' : k == "Piece_A" ? 'A' : 'B';
        }
        return s;
    }
    // Gives each recorded step as action@u,v, in recorded order. A board without a record and a
    // record without steps both give an empty list.
    std::vector<std::string> Recorded() const {
        std::vector<std::string> out;
        auto info = Board->GetRecordInfo();
        if (!info) return out;
        for (const auto& s : info->Steps)
            out.push_back(std::to_string(s->Action) + "@" + std::to_string(s->U) + "," + std::to_string(s->V));
        return out;
    }
    // Must keep the same format as Recorded(); the enum is cast because the record is printed with
    // the action's number.
    static std::string Step(ReplayActionType a, int32_t u, int32_t v) {
        return std::to_string(static_cast<int>(a)) + "@" + std::to_string(u) + "," + std::to_string(v);
    }
    // The clock moves first so that the board, and then the stick, update at the new time.
    void Frame(float dt) {
        Time.Advance(dt);
        Board->Update();
        Stick->UpdateStickAutomation();
    }
    // Runs no frame if the board is already idle. It gives up silently after limit frames, 500 *
    // 0.02 = 10 seconds by default, so a test that relies on the state asserts it afterwards.
    void FramesUntilIdle(int limit = 500) {
        for (int i = 0; i < limit && !(Board->ActionState() == BoardActionStates::Idle); ++i) Frame(0.02f);
    }

    std::unique_ptr<BoardInput> Input;
};

TEST_F(BoardInputTest, ASwapThatMatchesRecordsItsDragAndPopsAtOnce) {
    Idle();
    // Swapping the first two cells turns ABAA into BAAA, which lines up three A in columns 1 to 3.
    Lay(2, "ABAA", "Piece_Swap");
    Input->Drag(Int2(0, 2), Int2(1, 2));
    // No frame has run yet: the drag is recorded within the call itself.
    EXPECT_EQ(Recorded(), (std::vector<std::string>{Step(ReplayActionType::DragStart, 0, 2),
                                                     Step(ReplayActionType::DragMove, 1, 2)}));
    EXPECT_EQ(Board->ActionState(), BoardActionStates::SwapBegin);
    FramesUntilIdle();
    ASSERT_EQ(Board->ActionState(), BoardActionStates::Idle);
    EXPECT_EQ(KeyAt(LayerId::Main, 0, 2), "Piece_B");
    EXPECT_EQ(RowText(2, 1, 3), "...") << "the line popped";
}

TEST_F(BoardInputTest, ABarrenSwapGoesBackAndInputWaits) {
    Idle();
    // Swapped, this row is BA, which makes no line.
    Lay(2, "AB", "Piece_Swap");
    Input->Drag(Int2(0, 2), Int2(1, 2));
    ASSERT_EQ(Board->ActionState(), BoardActionStates::SwapBegin);
    FramesUntilIdle();
    ASSERT_EQ(Board->ActionState(), BoardActionStates::Idle);
    // The board returns to idle with the swap-back time still on its timer, and the player cannot
    // move yet. The tolerance covers one frame of 0.02.
    EXPECT_NEAR(Board->ActionStateTimer(), TazenBoard::Duration_SwapBack, 0.021f);
    EXPECT_FALSE(Board->CanUserMove());
    EXPECT_EQ(RowText(2, 0, 2), "AB");
    // The drag stays recorded: a replay makes the same barren swap.
    EXPECT_EQ(Recorded(), (std::vector<std::string>{Step(ReplayActionType::DragStart, 0, 2),
                                                     Step(ReplayActionType::DragMove, 1, 2)}));
}

TEST_F(BoardInputTest, ACarriedDragRecordsEachStepAndItsRelease) {
    Idle();
    Lay(2, "ABB", "Piece_Drag", 2);
    Input->PressCell(2, 2);
    Input->DragTo(3, 2);
    Input->DragTo(3, 2);  // the same cell again moves nothing
    Input->DragTo(4, 2);
    // A is carried over one B at a time: ABB, BAB, BBA.
    EXPECT_EQ(RowText(2, 2, 3), "BBA");
    EXPECT_TRUE(Board->IsAreaPieceMoving());
    Input->Release(false);
    EXPECT_EQ(Board->ActionState(), BoardActionStates::InNextStep) << "the carried drag was the step's move";
    // Each cell reached adds a start at the cell just left and a move to the new one. Two cells
    // give four steps, the repeated cell adds none, and the release adds a finish at 0,0.
    EXPECT_EQ(Recorded(), (std::vector<std::string>{
                              Step(ReplayActionType::DragStart, 2, 2), Step(ReplayActionType::DragMove, 3, 2),
                              Step(ReplayActionType::DragStart, 3, 2), Step(ReplayActionType::DragMove, 4, 2),
                              Step(ReplayActionType::DragFinish, 0, 0)}));
}

TEST_F(BoardInputTest, ARefusedDragRecordsNothing) {
    Idle();
    // The pieces themselves allow dragging, but no area piece lies under them, so the drag is
    // refused.
    Lay(2, "AB", nullptr);
    Input->Drag(Int2(0, 2), Int2(1, 2));
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(RowText(2, 0, 2), "AB");
}

TEST_F(BoardInputTest, AHighlightedBoardTakesNoMoveUntilItsHighlightGoes) {
    Idle();
    Lay(2, "ABAA", "Piece_Swap");
    // The switch lives where the rules read it (a headless run's environment).
    Board->HighlightPieces({Int2(0, 2)}, LayerId::Main, false);
    EXPECT_TRUE(Env->GetTutorialSwitch(Tessil::String("TutorialPieceMoveDisabled")));
    // This swap would make a line, so only the highlight can hold it back; the same drag goes
    // through below once the highlight is cancelled.
    Input->Drag(Int2(0, 2), Int2(1, 2));
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(RowText(2, 0, 4), "ABAA");
    EXPECT_EQ(Board->ActionState(), BoardActionStates::Idle);

    Board->CancelHighlightPieces(LayerId::Main);
    EXPECT_FALSE(Env->GetTutorialSwitch(Tessil::String("TutorialPieceMoveDisabled")));
    Input->Drag(Int2(0, 2), Int2(1, 2));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{Step(ReplayActionType::DragStart, 0, 2),
                                                     Step(ReplayActionType::DragMove, 1, 2)}));
    EXPECT_EQ(Board->ActionState(), BoardActionStates::SwapBegin);
}

TEST_F(BoardInputTest, ATapSendsTheStickUpUnlessTheTutorialPointsElsewhere) {
    struct Case {
        const char* name;
        bool highlightOther;
        bool pierceDisabled;
        bool sent;
    };
    const Case cases[] = {
        {"free", false, false, true},
        {"tutorial points elsewhere", true, false, false},
        {"pierce switched off", false, true, false},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that a switch set for one does not decide the next.
        Answers.TutorialSwitches.clear();
        if (c.pierceDisabled) Answers.TutorialSwitches["TutorialStickPierceDisabled"] = true;
        Idle();
        Lay(7, "A", nullptr, 3);
        // The highlighted cell (5,5) is not the one tapped, (3,7).
        if (c.highlightOther) Board->HighlightPieces({Int2(5, 5)}, LayerId::Main, false);
        Input->Tap(3, 7);
        EXPECT_EQ(Stick->IsAutomationWorking(), c.sent) << c.name;
        // The board and the stick finish on their own, so each is waited for. The stick's wait
        // ends at once when the tap was refused.
        FramesUntilIdle();
        for (int i = 0; i < 200 && Stick->IsAutomationWorking(); ++i) Frame(0.02f);
        EXPECT_EQ(Stick->PieceCount(), c.sent ? 1 : 0) << c.name;
        const auto steps = Recorded();
        EXPECT_EQ(steps.size(), c.sent ? 1u : 0u) << c.name;
        // The size check above does not stop the test, so an empty list must be ruled out before
        // reading its first step.
        if (c.sent && !steps.empty()) {
            EXPECT_EQ(steps[0], Step(ReplayActionType::StickPierce, 3, 7)) << c.name;
        }
    }
}

TEST_F(BoardInputTest, AShortStickTapPopsWhatThisStepPierced) {
    Idle();
    Lay(7, "B", nullptr, 3);
    Input->Tap(3, 7);
    for (int i = 0; i < 200 && Stick->IsAutomationWorking(); ++i) Frame(0.02f);
    ASSERT_EQ(Stick->PieceCount(), 1);
    // Held too long: nothing.
    Input->PressStick();
    // A press of exactly StickTapTime already counts as too long, so the release leaves only the
    // pierce in the record.
    Time.Advance(BoardInput::StickTapTime);
    Input->Release(true);
    EXPECT_EQ(Recorded().size(), 1u);
    Input->TapStick();
    const auto steps = Recorded();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1], Step(ReplayActionType::FireAndFinishStep, 0, 0)) << "nothing matched: the pop ends the step";
}

TEST_F(BoardInputTest, UndoAsksTheBoardOnlyWhileThePlayerMayMove) {
    Idle();
    Input->Undo();
    EXPECT_EQ(Board->ActionState(), BoardActionStates::Undo);
    // In this state the player may not move, so the second undo must leave the board where it is.
    Board->GotoState(BoardActionStates::MoveDown, 1.0f);
    Input->Undo();
    EXPECT_EQ(Board->ActionState(), BoardActionStates::MoveDown);
}

}  // namespace
}  // namespace VarnikPopTest
