// The stick's automation: rises up a column to its target skewering what it
// passes, stops below a blocker, returns (at once when more targets wait),
// the queue's rules for pops, full sticks and a board that is not idle, the
// speeds of hint and replayed rises, and what reaching the top pops.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/pieces/StickAutomation.h"
#include "game/pieces/tests/stick_fixture.h"
#include "game/board/tests/TestGameMode.h"

namespace VarnikStickTest {
namespace {

using Kinds = std::vector<std::string>;
using Varnik::Model::ReplayActionType;

class StickAutomationTest : public StickFixture {
protected:
    void SetUp() override {
        StickFixture::SetUp();
        // The automation drops its queue on a board that is not idle, so a test that calls Rebuild
        // has to set this state again.
        Board->GotoState(BoardActionStates::Idle, 0.0f);
    }
    // Looked up through Stick on each call, so no reference is kept across a Rebuild.
    StickAutomation& Auto() { return Stick->Automation(); }
    // A column of foods from the bottom row up, one kind per letter.
    void Column(int32_t u, const std::string& bottomUp) {
        // Letter 0 lands in row 7, the bottom, and each later letter one row higher. A dot leaves
        // its row untouched, so "....B" puts a B in row 3 and can be laid over an earlier column.
        // More than eight letters would give negative rows.
        for (std::size_t i = 0; i < bottomUp.size(); ++i)
            if (bottomUp[i] != '.')
                Board->LayerMain().SetPiece(u, 7 - static_cast<int32_t>(i), &Piece(std::string(1, bottomUp[i])), false);
    }
    // One frame of the stick view: the automation steps while it works.
    void Frame(float dt) {
        // The clock has to move first, because the update that follows works with the new frame
        // time.
        Time.Advance(dt);
        Stick->UpdateStickAutomation();
        MaxY = std::max(MaxY, Auto().StickY());
    }
    // Frames until the automation rests; false when it never does.
    bool RunToRest(float dt, int limit = 2000) {
        // The limit turns an automation that never rests into a failed assertion instead of an
        // endless loop.
        for (int i = 0; i < limit; ++i) {
            if (!Stick->IsAutomationWorking()) return true;
            Frame(dt);
        }
        // Asked once more because the last permitted frame may be the one that brought it to rest.
        return !Stick->IsAutomationWorking();
    }
    std::vector<std::string> PierceSteps() const {
        std::vector<std::string> out;
        // Steps store their action as a raw byte, hence the cast. Each pierce becomes "u,v" in
        // recorded order, so tests can compare whole lists.
        for (const auto& s : Steps())
            if (s->Action == static_cast<uint8_t>(ReplayActionType::StickPierce))
                out.push_back(std::to_string(s->U) + "," + std::to_string(s->V));
        return out;
    }
    float InitY() { return Stick->GetStickInitialY(); }
    // The lowest stick height at which the rise reaches row `v` (the board's units).
    float RowEntryY(int32_t v) const {
        // Rows are numbered downwards while height grows upwards, so the entry height of row 4 is
        // one CellHeight above that of row 5.
        const BoardUnits& units = Board->Units();
        return units.OffsetY - static_cast<float>(v) * units.CellHeight;
    }

    // Starts far below any stick height so that the first frame replaces it. Nothing resets it
    // within a test.
    float MaxY = -1e9f;
};

TEST_F(StickAutomationTest, ARiseSkewersEveryCellItEntersWhateverTheFrameLength) {
    // At 30 units a second a frame moves the stick 0.5 units in the first case and 15 in the
    // second. Rows crossed inside one long frame must be skewered like those entered one at a
    // time.
    for (const float dt : {1.0f / 60.0f, 0.5f}) {
        // Room for ten pieces keeps the stick from filling up on the eight in the column.
        Rebuild({}, 10);
        Board->GotoState(BoardActionStates::Idle, 0.0f);
        Column(3, "ABABABAB");
        Auto().AddTarget(3, 0, false);
        ASSERT_TRUE(RunToRest(dt)) << dt;
        // OnStick lists the latest piece first, so the B from row 0 leads and the A from row 7
        // comes last.
        EXPECT_EQ(OnStick(), (Kinds{"B", "A", "B", "A", "B", "A", "B", "A"})) << dt;
        for (int32_t v = 0; v < 8; ++v) EXPECT_EQ(Board->LayerMain().GetPiece(3, v), nullptr) << dt << " row " << v;
        // One step is recorded for the whole rise, naming the target cell, however many pieces
        // were taken on the way.
        EXPECT_EQ(PierceSteps(), (std::vector<std::string>{"3,0"})) << dt;
        EXPECT_EQ(Auto().State(), AutomationState::None);
        EXPECT_FLOAT_EQ(Auto().StickY(), InitY()) << dt;
    }
}

TEST_F(StickAutomationTest, ABlockedColumnStopsTheStickBelowTheBlockerAndReturns) {
    auto rock = VarnikPieceTest::Def("Piece_Rock", [](Varnik::Infos::PieceInfo& d) {
        d.Layer = Varnik::Infos::LayerId::Main;
        d.IsBlockingStickUp = true;
    });
    Column(3, "ABA");
    // The "ABA" column fills rows 7, 6 and 5, so the rock in row 4 sits directly above it and
    // below the target in row 2.
    Board->LayerMain().SetPiece(3, 4, &Make(rock), false);
    Column(3, "....B");  // above the rock
    Lines.clear();

    Auto().AddTarget(3, 2, false);
    ASSERT_TRUE(RunToRest(1.0f / 60.0f));
    EXPECT_EQ(OnStick(), (Kinds{"A", "B", "A"}));
    // The piece behind the rock must stay, which shows that the rise ended there and did not
    // merely skip the rock.
    EXPECT_NE(Board->LayerMain().GetPiece(3, 3), nullptr);
    EXPECT_NE(Board->LayerMain().GetPiece(3, 4), nullptr);
    EXPECT_EQ(Calls("WrongEffect").size(), 1u);
    // The view never entered the blocked row.
    EXPECT_LT(MaxY, RowEntryY(4));
    // The stick still has to reach row 5 to take the last A, so its highest point lies between the
    // entries of rows 5 and 4.
    EXPECT_GE(MaxY, RowEntryY(5));
    // The step keeps the requested cell (3, 2), not the row where the stick was stopped.
    EXPECT_EQ(PierceSteps(), (std::vector<std::string>{"3,2"}));
    EXPECT_FLOAT_EQ(Auto().StickY(), InitY());
}

TEST_F(StickAutomationTest, TwoQuickTargetsJumpBackToTheStartBetweenThem) {
    Column(1, "A");
    Column(5, "B");
    Auto().AddTarget(1, 7, false);
    Auto().AddTarget(5, 7, false);
    const float dt = 1.0f / 60.0f;
    int frames = 0;
    while (Auto().State() != AutomationState::Down && frames++ < 500) Frame(dt);
    // The loop also ends after 500 frames, so this tells a real arrival in Down from running out
    // of frames.
    ASSERT_EQ(Auto().State(), AutomationState::Down);
    EXPECT_EQ(OnStick(), (Kinds{"A"}));
    EXPECT_GT(Auto().StickY(), InitY());
    // With a second target waiting, a single frame puts the stick back at its start height instead
    // of sliding it down.
    Frame(dt);
    EXPECT_EQ(Auto().State(), AutomationState::Next);
    EXPECT_FLOAT_EQ(Auto().StickY(), InitY());

    ASSERT_TRUE(RunToRest(dt));
    EXPECT_EQ(OnStick(), (Kinds{"B", "A"}));
    EXPECT_EQ(PierceSteps(), (std::vector<std::string>{"1,7", "5,7"}));
}

TEST_F(StickAutomationTest, TheLastTargetSlidesBackAtItsSpeed) {
    Column(2, "A");
    Auto().AddTarget(2, 7, false);
    // A short frame keeps the slide from reaching the start within one step, so the state is still
    // Down when the distance is measured.
    const float dt = 0.01f;
    while (Auto().State() != AutomationState::Down) Frame(dt);
    // Read in the frame that switched to Down, before any downward movement, so the next frame's
    // drop can be measured from it.
    const float top = Auto().StickY();
    Frame(dt);
    EXPECT_EQ(Auto().State(), AutomationState::Down);
    EXPECT_NEAR(top - Auto().StickY(), dt * StickAutomation::DownSpeed, 1e-4f);
}

TEST_F(StickAutomationTest, HintRisesAreSlowerUnlessReplaying) {
    struct Case {
        bool hint;
        float speed;
    };
    for (const Case c : {Case{false, 30.0f}, Case{true, 18.0f}}) {
        Rebuild({});
        Board->GotoState(BoardActionStates::Idle, 0.0f);
        Auto().AddTarget(4, 0, c.hint);
        Frame(0.1f);  // takes the item
        ASSERT_EQ(Auto().State(), AutomationState::Up);
        Frame(0.1f);
        // The frame that takes the item does not move the stick, so one frame of travel is
        // measured: 0.1 * 30 = 3.0 units for a plain rise and 0.1 * 18 = 1.8 for a hint.
        EXPECT_NEAR(Auto().StickY() - InitY(), 0.1f * c.speed, 1e-3f) << c.hint;
    }
}


TEST_F(StickAutomationTest, ReplayedHintRisesMoveAtTheReplaySpeed) {
    auto mode = std::make_shared<VarnikGameTest::TestGameMode>("Level_Stick");
    mode->SeedValue = 4242;
    mode->DefaultStick = DefaultStick;
    // A record with no steps is enough to make the board report a replay. Its level and seed are
    // set to match the mode.
    mode->ReplayRecord = std::make_shared<Varnik::Model::ReplayInfo>();
    mode->ReplayRecord->Level = mode->Level->Key;
    mode->ReplayRecord->Seed = 4242;
    // The mode has to be in place before InitializeBoard, so that the board starts with its replay
    // record.
    GamePlays::SetLevel(mode);
    Board->InitializeBoard();
    ASSERT_TRUE(Board->IsReplaying());
    Board->GotoState(BoardActionStates::Idle, 0.0f);
    Auto().AddTarget(4, 0, true);
    Frame(0.1f);
    ASSERT_EQ(Auto().State(), AutomationState::Up);
    Frame(0.1f);
    // The target is flagged as a hint, yet the replay speed takes precedence over the slower hint
    // speed.
    EXPECT_NEAR(Auto().StickY() - InitY(), 0.1f * StickAutomation::UpSpeedReplay, 1e-3f);
}

TEST_F(StickAutomationTest, APopCommandBehindAHintRiseIsDropped) {
    Auto().AddTarget(2, 3, true);
    EXPECT_TRUE(Auto().IsInHintMode());
    Auto().AddPopCommand();
    // No frame is run in this test, so the queue shows exactly what was accepted: the hint rise is
    // there and the pop was not added.
    ASSERT_EQ(Auto().Queue().size(), 1u);
    EXPECT_EQ(Auto().Queue().front().Action, QueueActions::HintPierce);

    // Stop also empties the queue. Otherwise the leftover hint rise would make the size 3 below.
    Auto().Stop();
    Auto().AddTarget(2, 3, false);
    Auto().AddPopCommand();
    ASSERT_EQ(Auto().Queue().size(), 2u);
    EXPECT_EQ(Auto().Queue().back().Action, QueueActions::Pop);
    // A pop has no target cell, so its position stays at zero.
    EXPECT_EQ(Auto().Queue().back().Position, Int2(0, 0));
}

TEST_F(StickAutomationTest, AFullStickEmptiesAQueueOfTargetsButKeepsAPop) {
    struct Case {
        const char* name;
        bool popBehind;
        std::size_t left;
    };
    for (const Case c : {Case{"pierce behind", false, 0u}, Case{"pop behind", true, 1u}}) {
        // With room for two pieces, the stick takes the foods in rows 7 and 6 and is full before
        // the one in row 5.
        Rebuild({}, 2);
        Board->GotoState(BoardActionStates::Idle, 0.0f);
        Column(3, "ABA");
        Column(6, "B");
        Auto().AddTarget(3, 3, false);
        if (c.popBehind) Auto().AddPopCommand();
        else Auto().AddTarget(6, 7, false);
        // The first frame takes the rise off the queue, leaving just the item behind it for the
        // full stick to deal with.
        Frame(0.02f);
        ASSERT_EQ(Auto().State(), AutomationState::Up) << c.name;
        while (Auto().State() == AutomationState::Up) Frame(0.02f);
        EXPECT_TRUE(Stick->IsFull()) << c.name;
        EXPECT_EQ(OnStick(), (Kinds{"B", "A"})) << c.name;
        EXPECT_NE(Board->LayerMain().GetPiece(3, 5), nullptr) << c.name;
        // A waiting pierce is useless to a full stick and is dropped, leaving 0. A waiting pop can
        // empty the stick, so it is kept, leaving 1.
        ASSERT_EQ(Auto().Queue().size(), c.left) << c.name;
        if (c.left) {
            EXPECT_EQ(Auto().Queue().front().Action, QueueActions::Pop) << c.name;
        }
        ASSERT_TRUE(RunToRest(0.02f)) << c.name;
        // The dropped target leaves no step behind, so a replay would not try to pierce (6, 7).
        EXPECT_EQ(PierceSteps(), (std::vector<std::string>{"3,3"})) << c.name;
        EXPECT_NE(Board->LayerMain().GetPiece(6, 7), nullptr) << c.name;
    }
}

TEST_F(StickAutomationTest, TheQueueEmptiesWhenTheBoardIsNotIdle) {
    Column(2, "A");
    Auto().AddTarget(2, 7, false);
    Auto().AddClick(4, 4);
    Board->GotoState(BoardActionStates::MoveDown, 0.0f);
    // One frame throws away both the pierce and the click. The missing step and the untouched
    // piece show that neither began.
    Frame(0.02f);
    EXPECT_FALSE(Stick->IsAutomationWorking());
    EXPECT_TRUE(Auto().Queue().empty());
    EXPECT_TRUE(PierceSteps().empty());
    EXPECT_NE(Board->LayerMain().GetPiece(2, 7), nullptr);

    // The stick's own entry points take no target while the board is busy.
    Stick->AddAutomationTarget(2, 7);
    EXPECT_FALSE(Stick->IsAutomationWorking());
    Board->GotoState(BoardActionStates::Idle, 0.0f);
    Stick->AddAutomationTarget(2, 7);
    // The same cell is accepted once the board is idle, so the earlier refusal came from the
    // board's state.
    EXPECT_TRUE(Stick->IsAutomationWorking());
}

TEST_F(StickAutomationTest, ReachingTheTopPopsTheRunThenItsNeighboursUnlessTheTutorialForbids) {
    struct Case {
        const char* name;
        bool siblingAbility;
        bool startupStick;
        bool tutorialAllows;
        std::size_t effects;
    };
    // Neighbours pop when the tutorial allows it and either the ability is present or the stick is
    // not the start-up one. Row three has permission but meets neither of the other conditions, so
    // it expects 0. Row four passes through the fitted stick alone.
    const Case cases[] = {
        {"ability and allowed", true, true, true, 1u},
        {"tutorial forbids", true, true, false, 0u},
        {"start-up stick without the ability", false, true, true, 0u},
        {"a fitted stick pops its neighbours without the ability", false, false, true, 1u},
    };
    for (const Case& c : cases) {
        if (c.siblingAbility) Rebuild({CharacterAbilities::StickSiblingPop});
        else Rebuild({});
        Board->GotoState(BoardActionStates::Idle, 0.0f);
        // Set after Rebuild so that rebuilding cannot overwrite the value.
        Stick->StickInfo->IsStartupStick = c.startupStick;
        Board->SetCanStickSiblingPop(c.tutorialAllows);
        // Two loaded As and the one from the column make a run of three, which pops when the stick
        // reaches the top.
        Load({"A", "A"});
        Column(3, "A");
        // B and C stand on both sides of the A's cell, giving the sibling pop something to hit.
        Column(2, "B");
        Column(4, "C");
        Lines.clear();
        Auto().AddTarget(3, 7, false);
        ASSERT_TRUE(RunToRest(0.02f)) << c.name;
        // The run itself pops in every case; the conditions in the table decide just the neighbour
        // effect.
        EXPECT_EQ(PieceCount(), 0) << c.name;
        EXPECT_EQ(Calls("ShowStickSiblingPopEffect").size(), c.effects) << c.name;
        EXPECT_GE(Calls("CheckShowStickHint").size(), 1u) << c.name;
    }
}

TEST_F(StickAutomationTest, TheReplayerDrivesTheStickThroughTheBoard) {
    Column(3, "A");
    IReplayPlayback& playback = Board->Playback();
    playback.StickAddAutomationTarget(3, 7);
    EXPECT_TRUE(playback.IsStickAutomationWorking());
    ASSERT_TRUE(RunToRest(0.02f));
    EXPECT_EQ(playback.StickStepPiercedCount(), 1);

    playback.StickUndoStickActions();
    // Undo empties the stick and puts the piece back in its cell, which the second rise to (3, 7)
    // depends on.
    EXPECT_EQ(PieceCount(), 0);
    EXPECT_NE(Board->LayerMain().GetPiece(3, 7), nullptr);

    playback.StickAddAutomationTarget(3, 7);
    ASSERT_TRUE(RunToRest(0.02f));
    playback.StickMatchPop(true);
    const auto steps = Steps();
    // Stops the test here if nothing was recorded, since calling back() on an empty list is
    // undefined.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back()->Action, static_cast<uint8_t>(ReplayActionType::FireAndFinishStep));

    // Without a stick the stick's steps have nothing to drive.
    View->HeadlessStick().SetStickMain(nullptr);
    playback.StickAddAutomationTarget(3, 7);
    playback.StickMatchPop(false);
    playback.StickUndoStickActions();
    // Each call has to return quietly with no stick attached, and the query answers false.
    EXPECT_FALSE(playback.IsStickAutomationWorking());
    // Restored so that the view and the fixture refer to the same stick again when the test ends.
    View->HeadlessStick().SetStickMain(Stick);
}

TEST_F(StickAutomationTest, ANoneStickIsRefused) {
    // A try block is used instead of a plain throw check because the parameter name is examined
    // too. Another exception type would not be caught here and would fail the test.
    try {
        StickAutomation bad(nullptr);
        FAIL() << "no stick accepted";
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "stick");
    }
}

}  // namespace
}  // namespace VarnikStickTest
