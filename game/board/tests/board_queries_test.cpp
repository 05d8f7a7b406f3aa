#include <gtest/gtest.h>

#include "framework/core/base/Exceptions.h"
#include "game/board/tests/board_model_fixture.h"

namespace VarnikBoardTest {
namespace {

class BoardQueriesTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        AddStandardPieces();
        AddPieces("<P><Key>Piece_Tower</Key><Layer>Main</Layer><IsBattleTower>true</IsBattleTower>"
                  "<CanPop>true</CanPop></P>");
        SetSpawn({"Piece_A"});
        Start();
        Goal.TargetKey = Tessil::String("Piece_B");
    }
    void Attack(std::initializer_list<Int2> cells) {
        for (Int2 c : cells) Board->LayerArea().CreatePiece(c.U, c.V, Tessil::String("Piece_Attack"), false);
    }
    std::vector<Int2> Find(AreaModes mode, PositionCondition condition = {}) {
        return Board->FindPositions(condition, mode);
    }
};

TEST_F(BoardQueriesTest, AreaModesAndTheirFallbacks) {
    // No attack area: the attack modes find nothing, the fallbacks decide.
    EXPECT_TRUE(Find(AreaModes::Attack).empty());
    EXPECT_EQ(Find(AreaModes::AttackThenDefend).size(), 64u);
    const auto top = Find(AreaModes::AttackThenTop);
    ASSERT_EQ(top.size(), 8u);
    EXPECT_EQ(top[0], Int2(0, 0));
    EXPECT_EQ(top[1], Int2(1, 0));
    EXPECT_TRUE(Find(static_cast<AreaModes>(7)).empty());

    Attack({Int2(2, 5), Int2(2, 6)});
    EXPECT_EQ(Find(AreaModes::Attack), (std::vector<Int2>{Int2(2, 5), Int2(2, 6)}));
    EXPECT_EQ(Find(AreaModes::AttackThenTop), (std::vector<Int2>{Int2(2, 5), Int2(2, 6)}));
    EXPECT_EQ(Find(AreaModes::AttackAndBesides).size(), 2u + 6u);
    EXPECT_EQ(Find(AreaModes::Defend).size(), 62u);
    // The fallback is per condition: no attack cell meets it, so the top row is asked.
    EXPECT_EQ(Find(AreaModes::AttackThenTop, [](Int2 p) { return p.U == 0; }), std::vector<Int2>{Int2(0, 0)});

    // A board that is all attack area has no defend area, and DefendThenTop has no top-row fallback.
    Board->LayerArea().FillAll(Stored("Piece_Attack"));
    EXPECT_TRUE(Find(AreaModes::DefendThenTop).empty());
    EXPECT_TRUE(Find(AreaModes::Defend).empty());
    EXPECT_EQ(Find(AreaModes::AttackThenDefend).size(), 64u);
}

TEST_F(BoardQueriesTest, MainPiecesAreJudgedByTheirOwnCellsAndEmptyCellsSkipped) {
    Put(LayerId::Main, 2, 5, "Piece_A");
    Put(LayerId::Main, 0, 0, "Piece_A");
    Put(LayerId::Main, 4, 4, "Piece_B");
    Attack({Int2(2, 5)});
    const auto all = Board->FindMainPieces({}, AreaModes::All);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->U(), 0);
    const auto attack = Board->FindMainPieces([](TazenPiece& p) { return p.IsFood(); }, AreaModes::Attack);
    ASSERT_EQ(attack.size(), 1u);
    EXPECT_EQ(attack[0], Board->LayerMain().GetPiece(2, 5));
}

TEST_F(BoardQueriesTest, RandomPicksDrawOnceAndOnlyWhenSomethingQualifies) {
    EXPECT_FALSE(Board->FindRandomPosition([](Int2) { return false; }, AreaModes::All).has_value());
    EXPECT_EQ(Board->FindMainPieceRandom({}, AreaModes::All), nullptr);
    EXPECT_EQ(Ledger.Total(), 0);

    Board->Random().Seed(11);
    Tessil::Helpers::SeededRandom expected(11);
    const auto cells = Find(AreaModes::Attack, {});
    EXPECT_TRUE(cells.empty());
    const auto pick = Board->FindRandomPosition([](Int2 p) { return p.V == 3; }, AreaModes::All);
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(*pick, Int2(expected.Range(0, 8), 3));
    EXPECT_EQ(Ledger.Total(), 1);

    // The second piece's test finds the outer pick's list in use.
    Put(LayerId::Main, 1, 1, "Piece_A");
    Put(LayerId::Main, 1, 2, "Piece_A");
    EXPECT_THROW(Board->FindMainPieceRandom(
                     [&](TazenPiece&) { return Board->FindMainPieceRandom({}, AreaModes::All) != nullptr; },
                     AreaModes::All),
                 Tessil::InvalidOperationException);
    EXPECT_NE(Board->FindMainPieceRandom({}, AreaModes::All), nullptr);
}

TEST_F(BoardQueriesTest, TargetsUnderADeadlyLockAreNoTargets) {
    TazenPiece* b = Put(LayerId::Main, 3, 3, "Piece_B");
    Put(LayerId::Main, 3, 4, "Piece_B");
    EXPECT_TRUE(Board->GetIsTargetPiece(b));
    EXPECT_TRUE(Board->GetIsTarget(3, 3));
    EXPECT_FALSE(Board->GetIsBesideTarget(3, 3));  // its own main piece is a target
    EXPECT_TRUE(Board->GetIsBesideTarget(2, 3));
    EXPECT_EQ(Board->GetSiblingTargetCount(3, 2), 1);

    Put(LayerId::Up, 3, 3, "Piece_Chain");
    EXPECT_TRUE(Board->GetIsLockedDeadly(3, 3));
    EXPECT_FALSE(Board->GetIsTargetPiece(b));
    EXPECT_FALSE(Board->GetIsTarget(3, 3));
    EXPECT_FALSE(Board->GetIsTargetMain(3, 3));
    EXPECT_FALSE(Board->GetIsFood(3, 3));
    EXPECT_TRUE(Board->GetIsLocked(3, 3));
    EXPECT_FALSE(Board->GetCanPlaceAttackerPiece(3, 3, true, true));

    Put(LayerId::Up, 3, 4, "Piece_Rope");
    EXPECT_TRUE(Board->GetIsTarget(3, 4));
    EXPECT_TRUE(Board->GetIsBesideLockPoppable(3, 5));
}

TEST_F(BoardQueriesTest, WithoutAGoalOnlyBattleTowersAreTargets) {
    Board->SetLevelGoal(nullptr);
    TazenPiece* tower = Put(LayerId::Main, 0, 0, "Piece_Tower");
    TazenPiece* b = Put(LayerId::Main, 1, 0, "Piece_B");
    EXPECT_TRUE(Board->GetIsTargetPiece(tower));
    EXPECT_FALSE(Board->GetIsTargetPiece(b));
    EXPECT_FALSE(Board->GetIsFoodTargetPiece(b));
    EXPECT_FALSE(Board->GetIsTargetPiece(nullptr));
    EXPECT_EQ(Board->RestTargetCount(), 0);
    EXPECT_TRUE(Board->GetIsBesideBattleTower(0, 1));
    EXPECT_FALSE(Board->GetIsBesideBattleTower(0, 0));
}

TEST_F(BoardQueriesTest, StickUpIsTestedMainUpDownAndOnlyTheFirstBlockerShakes) {
    Put(LayerId::Main, 2, 2, "Piece_Rock");
    Put(LayerId::Up, 2, 2, "Piece_Chain");
    Put(LayerId::Down, 2, 2, "Piece_Floor");
    Lines.clear();
    EXPECT_FALSE(Board->TestBlockingStickUp(2, 2, true));
    EXPECT_EQ(Calls("WrongEffect").size(), 1u);
    Lines.clear();
    EXPECT_FALSE(Board->TestBlockingStickUp(2, 2, false));
    EXPECT_TRUE(Calls("WrongEffect").empty());
    EXPECT_TRUE(Board->TestBlockingStickUp(5, 5, true));

    Put(LayerId::Down, 6, 6, "Piece_Floor");
    EXPECT_FALSE(Board->TestBlockingStickUp(6, 6, false));
    EXPECT_TRUE(Board->GetInteractionBlocked(2, 2, false));
    EXPECT_FALSE(Board->GetInteractionBlocked(6, 6, false));
    EXPECT_EQ(Board->GetClickInteractionPiece(2, 2), nullptr);  // a lock on top hides the rest
}

TEST_F(BoardQueriesTest, CellsOffTheBoardAnswerEmpty) {
    for (Int2 c : {Int2(-1, 0), Int2(8, 0), Int2(0, 8), Int2(0, -1)}) {
        EXPECT_FALSE(Board->GetIsTarget(c.U, c.V));
        EXPECT_FALSE(Board->GetIsObstacle(c.U, c.V));
        EXPECT_EQ(Board->GetTotalStackCount(c.U, c.V), 0);
        EXPECT_EQ(Board->GetUpperPiece(c.U, c.V), nullptr);
        EXPECT_TRUE(Board->GetIsInDefendArea(c.U, c.V));
    }
}

}  // namespace
}  // namespace VarnikBoardTest
