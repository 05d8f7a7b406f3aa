/*
 * Exercises the stick's list of slots: pieces go on by insert or pierce, leave by removal, drop,
 * clear or match, and come back by undo. Index 0 is the top, and both Load() and OnStick() give
 * the kinds top first. What the views are told is read from recorded lines, which Calls() filters
 * by name, so a test that needs the calls of one action clears Lines just before it. The later
 * tests follow the record of the current step: pierces add to it, undo gives its pieces back and a
 * match pop empties it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "game/pieces/TazenPieceLogic.h"
#include "game/pieces/tests/stick_fixture.h"

using namespace VarnikStickTest;
using Kinds = std::vector<std::string>;

namespace {
class StickSlots : public StickFixture {};
}  // namespace

TEST_F(StickSlots, InsertingPutsTheNewestOnTopAndRemembersTheStepWhenUndoable) {
    auto& a = Piece("A");
    auto& b = Piece("B");
    a.GetLogic<PieceLogic::PieceLogic_Food>()->SetOverHot(*Board, 2);
    auto slot = Stick->InternalInsert(&a, true);
    // The flag decides whether an insert joins the step's record. A went on with true and B with
    // false, so the list holds two slots while the record counts one, and its entry 0 is A's slot.
    Stick->InternalInsert(&b, false);
    EXPECT_EQ(OnStick(), (Kinds{"B", "A"}));
    ASSERT_EQ(Stick->StepPiercedCount(), 1);
    EXPECT_EQ(Stick->StepPieces()[0], slot);
    EXPECT_EQ(slot->Power, 2);  // the slot keeps the heat, the piece loses it
    EXPECT_EQ(a.GetLogic<PieceLogic::PieceLogic_Food>()->OverHot(), 0);
    EXPECT_EQ(Calls("SetupStickPiece").size(), 2u);

    // Only food goes onto the stick.
    auto& stone = Make(VarnikPieceTest::Def("Piece_Stone"));
    EXPECT_THROW(Stick->InternalInsert(&stone, true), Tessil::ArgumentException);
    EXPECT_EQ(PieceCount(), 2);

    // At an index, clamped to the list, without undo.
    Stick->InternalInsert(&Piece("C"), 99);
    // Index 99 lies past the two slots, so C went to the bottom: B, A, C. Index 1 now pushes A and
    // C down, which gives B, D, A, C.
    Stick->InternalInsert(&Piece("D"), 1);
    EXPECT_EQ(OnStick(), (Kinds{"B", "D", "A", "C"}));
    EXPECT_EQ(Stick->StepPiercedCount(), 1);
}

TEST_F(StickSlots, AutoArrangeBringsTheSameKindToTheTop) {
    Ability().Attack_AutoArrangeSkillFood = true;
    auto pieces = Load({"A", "B", "C", "B"});  // A1, B1, C, B2
    auto& b = Piece("B");
    Stick->InternalInsert(&b, false);
    // The loaded Bs are gathered under the new one with their order turned round: B2 from index 3
    // ends above B1 from index 1. A and C keep their order behind the run.
    EXPECT_EQ(OnStick(), (Kinds{"B", "B", "B", "A", "C"}));
    EXPECT_EQ(Stick->GetPieceAt(0), &b);
    EXPECT_EQ(Stick->GetPieceAt(1), pieces[3]);  // B2
    EXPECT_EQ(Stick->GetPieceAt(2), pieces[1]);  // B1
}

TEST_F(StickSlots, InsertingTheFocusPieceClearsTheFocus) {
    auto& a = Piece("A");
    Stick->FocusPiece(&a);
    Stick->InternalInsert(&a, false);
    EXPECT_EQ(Stick->FocusPiece(), nullptr);
}

TEST_F(StickSlots, RemovalsAndQueriesAnswerNoneOffTheList) {
    auto pieces = Load({"A", "B", "C"});
    EXPECT_EQ(Stick->InternalRemoveAt(3), nullptr);
    EXPECT_EQ(Stick->InternalRemoveAt(-1), nullptr);
    EXPECT_EQ(Stick->GetPieceRefAt(3), nullptr);
    EXPECT_TRUE(Stick->GetPieceTypeIdAt(-1).IsNull());
    // The refused indexes 3 and -1 must not have shifted anything: B is still at index 1, and once
    // it leaves, A is the top and C the last slot.
    EXPECT_EQ(Stick->InternalRemoveAt(1)->Piece, pieces[1]);
    EXPECT_EQ(Stick->InternalRemoveTop()->Piece, pieces[0]);
    Stick->InternalRemove(nullptr);
    Stick->InternalRemove(Stick->GetPieceRefAt(0));
    EXPECT_EQ(PieceCount(), 0);
    EXPECT_EQ(Stick->InternalRemoveTop(), nullptr);
    EXPECT_EQ(Stick->PickOne(), nullptr);

    // Picking the top re-checks the rest for a run without popping it.
    auto more = Load({"X", "A", "A", "A"});
    EXPECT_EQ(Stick->PickOne(), more[0]);
    EXPECT_EQ(OnStick(), (Kinds{"A", "A", "A"}));
    // With X gone the three As form a run at the top; the notices number three, as the run does,
    // and the As stay on the list.
    EXPECT_EQ(Calls("ShowMatchNotice").size(), 3u);
}

TEST_F(StickSlots, DroppingTakesUpToTheCountTowardsTheBottomWithoutPopping) {
    struct Case {
        const char* name;
        int32_t index, count;
        int32_t dropped;
        Kinds left;
    };
    // The drop starts at index and runs downwards until count is met or the bottom is reached.
    // Asking for 4 from index 2 of A, B, C, D finds C and D, so 2 fall and A, B remain. A start
    // off the list drops nothing.
    const std::vector<Case> cases = {
        {"two from the bottom of four asked", 2, 4, 2, {"A", "B"}},
        {"from the top", 0, 2, 2, {"C", "D"}},
        {"none asked", 0, 0, 0, {"A", "B", "C", "D"}},
        {"above the top", -1, 2, 0, {"A", "B", "C", "D"}},
        {"below the bottom", 4, 2, 0, {"A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs a clean start, because GravityPop calls are counted in total: the cases
        // that expect 0 would fail if the calls of the first two were still recorded.
        Rebuild({});
        Load({"A", "B", "C", "D"});
        EXPECT_EQ(Stick->PopPieceFromTop(c.index, c.count, false), c.dropped);
        EXPECT_EQ(OnStick(), c.left);
        EXPECT_EQ(Calls("GravityPop").size(), static_cast<std::size_t>(c.dropped));
        EXPECT_EQ(StickPops(), 0);
    }
    Rebuild({});
    Load({"A", "B", "C"});
    EXPECT_EQ(Stick->PopPieceFromBottom(2, false), 2);
    EXPECT_EQ(OnStick(), (Kinds{"A"}));
    // One piece is left, so asking for 5 answers 1: the result is what really fell, not what was
    // asked.
    EXPECT_EQ(Stick->PopPieceFromBottom(5, false), 1);
    EXPECT_EQ(PieceCount(), 0);
}

TEST_F(StickSlots, ClearingRelaysTheStickAndRefreshesTheDisplay) {
    Load({"A", "B", "C"});
    Stick->ShowClearStickPreview(2);
    EXPECT_EQ(Calls("ShowFocus").size(), 2u);
    // The count is taken from the bottom, as A, the top piece, survives. The form without
    // arguments empties the stick.
    Stick->ClearStick(2, false);
    EXPECT_EQ(OnStick(), (Kinds{"A"}));
    EXPECT_EQ(Calls("UpdatePiecesPosition").size(), 1u);
    EXPECT_EQ(Calls("UpdateStickNumText").size(), 1u);
    Stick->ClearStick();
    EXPECT_EQ(PieceCount(), 0);
}

TEST_F(StickSlots, RefittingTheSameDefinitionKeepsTheDefaultsPiecesAndDropsAnyOthers) {
    Fit(DefaultStick);
    Load({"A", "B"});
    int called = 0;
    Stick->SetupStick(nullptr, DefaultStick, true, [&] { ++called; });
    EXPECT_EQ(PieceCount(), 2);
    // No frame is run in this test, so the callback has to come from inside SetupStick, both here
    // and for the other stick below.
    EXPECT_EQ(called, 1);

    auto other = MakeStickInfo(6);
    Fit(other);
    Stick->SetupStick(nullptr, other, true, [&] { ++called; });
    EXPECT_EQ(PieceCount(), 0);
    EXPECT_EQ(called, 2);
    EXPECT_EQ(Stick->StickInfo, other);
}

TEST_F(StickSlots, AStickOfNoPlacesRefusesAPierce) {
    Stick->StickSize = 0;
    EXPECT_EQ(Stick->DoStickPierceAction(2, 3, true, false), ActionState::None);
    EXPECT_TRUE(Calls("SetLastUV").empty());
    Stick->StickSize = 8;
    // The size is back at 8, so the enabled flag alone must refuse the pierce, with a cell given
    // and without one.
    Stick->StickEnabled = false;
    EXPECT_EQ(Stick->DoStickPierceAction(2, 3, true, false), ActionState::None);
    EXPECT_EQ(Stick->DoStickPierceAction(true, false), ActionState::None);
}

TEST_F(StickSlots, UndoWithoutAnActionOfTheStepResetsTheViewsAndAnswersZero) {
    Load({"A", "B"});
    // Loaded pieces belong to no action of the step, so they stay on the stick and the answer is
    // 0. The views are still put back, with two StopShapeEffect and two SetRenderOrder calls for
    // the two pieces.
    EXPECT_EQ(Stick->UndoStickActions(), 0);
    EXPECT_EQ(PieceCount(), 2);
    EXPECT_EQ(Calls("SetInitialPosition").size(), 1u);
    EXPECT_EQ(Calls("StopShapeEffect").size(), 2u);
    EXPECT_EQ(Calls("SetRenderOrder").size(), 2u);
    EXPECT_EQ(Calls("HideUndo").size(), 1u);
    EXPECT_EQ(Calls("HideStickIndicators").size(), 1u);  // no stick pop this step
    EXPECT_EQ(Calls("HideMatchCount").size(), 1u);

    // A disabled or empty stick does nothing at all.
    Lines.clear();
    Stick->StickEnabled = false;
    EXPECT_EQ(Stick->UndoStickActions(), 0);
    Stick->StickEnabled = true;
    Stick->ClearStick();
    // Cleared again so that nothing ClearStick() recorded can pass for a call made by the undo.
    Lines.clear();
    EXPECT_EQ(Stick->UndoStickActions(), 0);
    EXPECT_TRUE(Calls("SetInitialPosition").empty());
}

TEST_F(StickSlots, PiercedPiecesComeBackToTheirCellsOnUndoNewestFirst) {
    auto& a = Piece("A");
    auto& b = Piece("B");
    Board->LayerMain().SetPiece(2, 3, &a, false);
    Board->LayerMain().SetPiece(4, 5, &b, false);
    EXPECT_EQ(Stick->DoStickPierceAction(2, 3, true, false), ActionState::Pierce);
    EXPECT_EQ(Stick->DoStickPierceAction(4, 5, true, false), ActionState::Pierce);
    EXPECT_EQ(Stick->DoStickPierceAction(6, 6, true, false), ActionState::None);  // an empty cell
    EXPECT_EQ(OnStick(), (Kinds{"B", "A"}));
    EXPECT_EQ(Board->LayerMain().GetPiece(2, 3), nullptr);
    ASSERT_EQ(Stick->Actions().size(), 2u);

    Lines.clear();
    // The answer counts the pieces given back. A returns to (2, 3) and B to (4, 5), the cells they
    // were pierced from; the refused pierce at (6, 6) left no action and so adds nothing.
    EXPECT_EQ(Stick->UndoStickActions(), 2);
    EXPECT_EQ(PieceCount(), 0);
    EXPECT_EQ(Stick->StepPiercedCount(), 0);
    EXPECT_TRUE(Stick->Actions().empty());
    EXPECT_EQ(Board->LayerMain().GetPiece(2, 3), &a);
    EXPECT_EQ(Board->LayerMain().GetPiece(4, 5), &b);
}

TEST_F(StickSlots, ThreeEqualPiercedFoodsPopByThemselvesAndLeaveNothingToUndo) {
    std::vector<TazenPiece*> foods;
    for (int u = 0; u < 3; ++u) {
        foods.push_back(&Piece("A"));
        Board->LayerMain().SetPiece(u, 7, foods.back(), false);
        ASSERT_EQ(Stick->DoStickPierceAction(u, 7, true, false), ActionState::Pierce);
    }
    // The pierces alone pop nothing: the run of three waits on the stick until
    // HandleAutoMatchPop() looks for it.
    EXPECT_EQ(Stick->StepPiercedCount(), 3);
    EXPECT_TRUE(Stick->HandleAutoMatchPop());
    EXPECT_EQ(PieceCount(), 0);
    EXPECT_EQ(StickPops(), 3);
    for (TazenPiece* f : foods) EXPECT_TRUE(f->Popped);
    // Three pieces gone in one match count as one stick pop for the round.
    EXPECT_EQ(Board->StatsRound().StickPopTimes, 1);
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(Stick->StepPiercedCount(), 0);
    EXPECT_TRUE(Stick->Actions().empty());
    EXPECT_EQ(Stick->UndoStickActions(), 0);
}
