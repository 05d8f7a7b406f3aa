// Stick hints: the food run search, its score and shrink, the touch hints
// up each column and the search mask.
#include "game/board/tests/board_pops_fixture.h"

#include "game/board/StickHint.h"

namespace VarnikPopTest {
namespace {

class StickHintTest : public PopTest {
protected:
    void SetUp() override {
        PopTest::SetUp();
        AddPieces(
            "<P><Key>Piece_A</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop>"
            "<CanPutInStick>true</CanPutInStick><CanMatch>true</CanMatch></P>"
            "<P><Key>Piece_B</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop>"
            "<CanPutInStick>true</CanPutInStick><CanMatch>true</CanMatch></P>"
            "<P><Key>Piece_Rock</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanPop>true</CanPop>"
            "<StickTouchPop>true</StickTouchPop></P>");
        SetRules(SampleScoreRules);
        for (const char* key : {"Piece_A", "Piece_B"}) {
            auto setup = std::make_shared<Varnik::Infos::PieceSetup>();
            setup->Piece = Tessil::String(key);
            Level().Pieces.push_back(setup);
        }
    }
    StickHintCollection& Hints() { return *Collection; }
    // The order matters: Start makes the board and its stick, the stick is filled, and only then
    // is the collection built on that board.
    void Begin(int32_t stickSize, const std::vector<const char*>& stickTopFirst) {
        Start(stickSize, 1);
        // Inserted bottom first, so the first key ends on top.
        for (auto it = stickTopFirst.rbegin(); it != stickTopFirst.rend(); ++it)
            Stick->InternalInsert(Board->CreatePiece(Tessil::String(*it)), false);
        Collection = std::make_unique<StickHintCollection>(Board.get());
    }
    void TearDown() override {
        // The collection was given a plain pointer to the board, so it goes before the base class
        // takes the board down.
        Collection.reset();
        PopTest::TearDown();
    }
    std::unique_ptr<StickHintCollection> Collection;
};

TEST_F(StickHintTest, OneReachablePieceCompletesTheRunOnTheStick) {
    Begin(5, {"Piece_A", "Piece_A"});
    // V grows downwards and 7 is the bottom row, so this piece is the first one the stick meets in
    // column 2.
    Put(LayerId::Main, 2, 7, "Piece_A");
    Put(LayerId::Main, 2, 6, "Piece_B");
    Hints().CalculateFood(true);
    const StickFoodHint* best = Hints().GetBestFoodHint();
    ASSERT_NE(best, nullptr);
    ASSERT_EQ(best->Positions.size(), 1u);
    EXPECT_EQ(best->Positions[0].U, 2);
    EXPECT_EQ(best->Positions[0].V, 7);
    EXPECT_FALSE(best->Positions[0].Click);
    // Two pieces on the stick and the one taken make a run of 3. The two already there are the
    // relieved ones, and nothing is left over as redundant.
    EXPECT_EQ(best->PopCount, 3);
    EXPECT_EQ(best->RelievePieceCount, 2);
    EXPECT_EQ(best->RedundantCount, 0);
    EXPECT_FLOAT_EQ(best->Score, 10.0f);
    EXPECT_TRUE(best->MatchedKeys.empty());
}

TEST_F(StickHintTest, EverySearchReadsTheBoardAsItIsThen) {
    Begin(5, {"Piece_A", "Piece_A"});
    Put(LayerId::Main, 2, 7, "Piece_A");
    Hints().CalculateFood(true);
    ASSERT_NE(Hints().GetBestFoodHint(), nullptr);
    EXPECT_EQ(Hints().GetBestFoodHint()->Positions.at(0).U, 2);

    // The column found before is blocked now and another one holds the kind.
    Put(LayerId::Main, 2, 7, "Piece_Rock");
    Put(LayerId::Main, 5, 7, "Piece_A");
    Hints().CalculateFood(true);
    const StickFoodHint* best = Hints().GetBestFoodHint();
    ASSERT_NE(best, nullptr);
    ASSERT_EQ(best->Positions.size(), 1u);
    EXPECT_EQ(best->Positions[0].U, 5);
    EXPECT_EQ(best->Positions[0].V, 7);

    // A step asked for on its own reads the board too.
    StickFoodHint hint;
    hint.MockStickPieces = {Tessil::String("Piece_A"), Tessil::String("Piece_A")};
    hint.StickSize = 5;
    Put(LayerId::Main, 5, 7, "Piece_B");
    // The step is called without CalculateFood around it, so marks from the search above are
    // cleared by hand. With column 5 now showing a Piece_B, no Piece_A is in reach: the step
    // reports false and adds no position.
    Hints().ClearMask();
    EXPECT_FALSE(Hints().CalculateStickOneStep(hint, Hints().FoodTypes().at(0), true));
    EXPECT_TRUE(hint.Positions.empty());
}

TEST_F(StickHintTest, AClimbUpOneColumnKeepsOnlyItsHighestCell) {
    Begin(5, {"Piece_A"});
    Put(LayerId::Main, 3, 7, "Piece_A");
    Put(LayerId::Main, 3, 6, "Piece_A");
    Hints().CalculateFood(true);
    const StickFoodHint* best = Hints().GetBestFoodHint();
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->PopCount, 3);
    // One piece on the stick and two from the column make 3. Going up to V 6 passes V 7 on the
    // way, so the lower cell is dropped from the hint.
    ASSERT_EQ(best->Positions.size(), 1u);
    EXPECT_EQ(best->Positions[0].V, 6);
}

TEST_F(StickHintTest, ATouchPieceScoresByKindAndRow) {
    Begin(5, {});
    Put(LayerId::Main, 4, 7, "Piece_Rock");
    Put(LayerId::Main, 6, 6, "Piece_Rock");  // above an empty bottom cell
    Hints().CalculateTouch(0);
    ASSERT_EQ(Hints().TouchHints.size(), 2u);
    const StickTouchHint& best = *Hints().GetBestTouchHint();
    EXPECT_EQ(best.Position, (Int2{4, 7}));
    EXPECT_EQ(best.Redundent, 0);
    EXPECT_FLOAT_EQ(best.Score, 4.5f);
    // Both rocks are of the same kind, so the half point between 4.5 and 4.0 comes from the row:
    // the lower one wins.
    EXPECT_FLOAT_EQ(Hints().TouchHints[1].Score, 4.0f);
}

TEST_F(StickHintTest, APieceAboveABlockerIsOutOfReachAndAFullStickGetsNoTouchHint) {
    // A stick with room for a single piece, so that one food taken on the way already fills it.
    Begin(1, {});
    Put(LayerId::Main, 0, 7, "Piece_A");  // the stick would have to take it first
    Put(LayerId::Main, 0, 6, "Piece_Rock");
    Hints().CalculateTouch(0);
    EXPECT_TRUE(Hints().TouchHints.empty());
    Hints().CalculateTouch(1);
    EXPECT_TRUE(Hints().TouchHints.empty()) << "taking the food would fill the one free place";

    // The stick is now full. The rock in column 1 has nothing below it, yet it gets no hint
    // either.
    Stick->InternalInsert(Board->CreatePiece(Tessil::String("Piece_B")), false);
    Put(LayerId::Main, 1, 7, "Piece_Rock");
    Hints().CalculateTouch(0);
    EXPECT_TRUE(Hints().TouchHints.empty());
}

TEST_F(StickHintTest, TheMaskMarksOneCellAndTreatsCellsOutsideAsMarked) {
    Begin(5, {});
    Hints().MarkPosition(2, 5, true);
    EXPECT_TRUE(Hints().GetIsMarked(2, 5));
    // The mirrored cell stays unmarked, which shows that U and V are not mixed up in the mask.
    EXPECT_FALSE(Hints().GetIsMarked(5, 2));
    for (Int2 outside : {Int2{-1, 0}, Int2{8, 0}, Int2{0, 8}, Int2{0, -1}}) {
        // Trying to unmark a cell outside has no effect. The four cells step over each edge of the
        // board once.
        Hints().MarkPosition(outside.U, outside.V, false);
        EXPECT_TRUE(Hints().GetIsMarked(outside.U, outside.V));
    }
    Hints().ClearMask();
    EXPECT_FALSE(Hints().GetIsMarked(2, 5));
}

TEST_F(StickHintTest, ScoringAddsMatchLengthEnergyAndRunsAndShrinksOnlyPlainClimbs) {
    StickFoodHint hint;
    hint.RelievePieceCount = 1;
    hint.RedundantCount = 1;
    hint.MaxMatchCount = 5;
    hint.MatchedKeys = {Tessil::String("a"), Tessil::String("b"), Tessil::String("c")};
    hint.EnergyForMe = 3;
    hint.EnergyForDefender = 2;
    hint.Positions = {{1, 7, false}, {1, 6, false}, {1, 5, true}, {1, 4, false}, {2, 3, false}};
    hint.CalculateScoreAndShrink();
    // The terms add up to 22. The first one fits the earlier test, where two relieved pieces and
    // nothing redundant score 10, or 5 for each piece.
    EXPECT_FLOAT_EQ(hint.Score, 5.0f - 5.0f + 10.0f + 4.0f + 6.0f + 2.0f);
    // Only (1,7) goes, because the next position is a plain step higher in the same column. (1,6)
    // stays as a click follows it, the click itself stays, and (1,4) stays as the next position is
    // in column 2.
    ASSERT_EQ(hint.Positions.size(), 4u);
    EXPECT_EQ(hint.Positions[0].V, 6);
    EXPECT_TRUE(hint.Positions[1].Click);
}

TEST_F(StickHintTest, TheMockCountsRunsFromTheSkippedFront) {
    StickFoodHint hint;
    // The front of the list is the top of the stick, so Piece_B lies on top here and a count of
    // Piece_A from place 0 is 0.
    hint.MockStickPieces = {Tessil::String("Piece_B"), Tessil::String("Piece_A"), Tessil::String("Piece_A"),
                            Tessil::String("Piece_B")};
    EXPECT_EQ(hint.GetPieceCountInARowFromTop(Tessil::String("Piece_A"), 0), 0);
    EXPECT_EQ(hint.GetPieceCountInARowFromTop(Tessil::String("Piece_A"), 1), 2);
    // A skip of -1 means that the hint's own PieceSkip is used: counting starts at place 1, finds
    // two of Piece_A and stops at the last Piece_B.
    hint.PieceSkip = 1;
    EXPECT_EQ(hint.GetPieceCountInARowFromTop(Tessil::String("Piece_A"), -1), 2);
    EXPECT_EQ(hint.GetPieceTypeIdFromTop(-1), Tessil::String("Piece_A"));
    // Place 9 is past the four pieces. It gives an empty type and a run of 0, not an error.
    EXPECT_TRUE(hint.GetPieceTypeIdFromTop(9).IsNullOrEmpty());
    EXPECT_EQ(hint.GetPieceCountInARowFromTop(Tessil::String("Piece_A"), 9), 0);
}

}  // namespace
}  // namespace VarnikPopTest
