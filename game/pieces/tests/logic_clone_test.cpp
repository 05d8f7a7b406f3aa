// Cloning pieces: the modes, the cell tests, the refusals and the boss's
// random bursts, with their draws.
#include "game/pieces/tests/logic_fixture.h"

namespace VarnikPieceTest {
namespace {

using namespace Varnik::Game::PieceLogic;

// Registers the kinds whose clone settings are under test and rebuilds the board, so a test just
// places pieces, sends Send_OnPieceAction and checks the cells and the draw count.
class CloneLogic : public LogicTest {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        AddPieces(
            "<P><Key>Slime</Key><Layer>Main</Layer><CloneMode>EmptyNeignborOne</CloneMode>"
            "<CloneTarget>Goo</CloneTarget></P>"
            "<P><Key>Goo</Key><Layer>Main</Layer><IsFood>true</IsFood></P>"
            "<P><Key>Spreader</Key><Layer>Main</Layer><CloneMode>EmptyAll4</CloneMode>"
            "<CloneTarget>Spreader</CloneTarget></P>"
            "<P><Key>Moss</Key><Layer>Main</Layer><CloneMode>EmptyNeignbor</CloneMode><CloneTarget>Goo</CloneTarget>"
            "<CloneSource>Target</CloneSource></P>"
            "<P><Key>Popper</Key><Layer>Main</Layer><CloneMode>EmptyNeignbor</CloneMode><CloneTarget>Goo</CloneTarget>"
            "<CloneSource>Bubble</CloneSource><ClonePop>Bubble</ClonePop></P>"
            "<P><Key>Bubble</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop></P>"
            "<P><Key>Guard</Key><Layer>Main</Layer><CloneMode>FoodNeignbor</CloneMode><CloneTarget>Goo</CloneTarget>"
            "<CloneInDefenseArea>true</CloneInDefenseArea></P>"
            "");
        MakeBoard(false);
        // The base SetUp attached the ledger to the generator of the board it made, so a new board
        // needs a new Attach or its draws go uncounted.
        Ledger.Attach(Board->Random(), "board");
    }
    // A boss of random mode with the given burst settings.
    TazenPiece* Boss(int32_t u, int32_t v, int32_t around, int32_t num) {
        const std::string key = "TianGou_" + std::to_string(around) + "_" + std::to_string(num);
        AddPieces("<P><Key>" + key + "</Key><Layer>Main</Layer><CloneMode>Random</CloneMode>"
                  "<CloneTarget>Goo</CloneTarget><CloneAutoAround>" + std::to_string(around) +
                  "</CloneAutoAround><CloneAutoNum>" + std::to_string(num) + "</CloneAutoNum></P>");
        return Put(u, v, key.c_str());
    }
    int Count(const char* key) {
        int n = 0;
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v) n += KeyAt(u, v) == key;
        return n;
    }
};

TEST_F(CloneLogic, OneNeighbourModeDrawsOnceEvenForOneCandidateAndNeverUnderALock) {
    // In the corner, up and left are off the board and the stone takes the right, which leaves (0,
    // 1) as the one candidate.
    TazenPiece* slime = Put(0, 0, "Slime");
    Put(1, 0, "Stone");
    Ledger.Reset();
    slime->Send_OnPieceAction(*Board);
    EXPECT_EQ(Ledger.Total(), 1);
    EXPECT_EQ(KeyAt(0, 1), "Goo");

    // Now (0, 1) already holds the target: no candidate, no draw.
    slime->Send_OnPieceAction(*Board);
    EXPECT_EQ(Ledger.Total(), 1);

    TazenPiece* locked = Put(5, 5, "Slime");
    // The lock lies on the Up layer of the slime's own cell. All four neighbours are empty, so the
    // unchanged count of one Goo shows that the lock alone stopped the clone.
    Put(5, 5, "Lock1", LayerId::Up);
    locked->Send_OnPieceAction(*Board);
    EXPECT_EQ(Ledger.Total(), 1);
    EXPECT_EQ(Count("Goo"), 1);
}

TEST_F(CloneLogic, NonFoodPowerPiecesBossesAndLevelTargetsAreNeverReplaced) {
    TazenPiece* moss = Put(3, 3, "Moss");
    Put(3, 2, "Target");  // the level's target: refused
    Put(4, 3, "Food_A");  // not the source
    moss->Send_OnPieceAction(*Board);
    EXPECT_EQ(KeyAt(3, 2), "Target");
    EXPECT_EQ(KeyAt(4, 3), "Food_A");

    TazenPiece* slime = Put(6, 6, "Slime");
    Put(6, 5, "Stone");
    Put(7, 6, "Boss");
    TazenPiece* power = Put(6, 7, "Food_A");
    power->IsPowerPiece = true;
    Put(5, 6, "Stone");
    Ledger.Reset();
    slime->Send_OnPieceAction(*Board);
    // Only the power food passes the cell test; the clone itself refuses it.
    EXPECT_EQ(Ledger.Total(), 1);
    EXPECT_EQ(KeyAt(6, 7), "Food_A");
    EXPECT_EQ(KeyAt(7, 6), "Boss");
}

TEST_F(CloneLogic, ClonePopPopsTheSourceInsteadOfDestroyingIt) {
    TazenPiece* popper = Put(2, 2, "Popper");
    TazenPiece* bubble = Put(2, 1, "Bubble");
    popper->Send_OnPieceAction(*Board);
    EXPECT_EQ(KeyAt(2, 1), "Goo");
    EXPECT_TRUE(bubble->Popped);
    EXPECT_NE(Board->GetRoundPiecePopRecord(Tessil::String("Bubble")), nullptr);
}

TEST_F(CloneLogic, ADefendAreaCloneNeverEntersTheAttackArea) {
    TazenPiece* guard = Put(4, 4, "Guard");
    Put(4, 3, "Food_A");
    Put(5, 4, "Food_B");
    // Both foods are neighbours of the guard and differ for this check in the area piece alone,
    // which sits on its own layer and leaves the food in place.
    Put(4, 3, "Area_Attack", LayerId::Area);
    guard->Send_OnPieceAction(*Board);
    EXPECT_EQ(KeyAt(4, 3), "Food_A");
    EXPECT_EQ(KeyAt(5, 4), "Goo");
}

TEST_F(CloneLogic, AnAll4SpreaderFillsItsConnectedRegionInOneStep) {
    // A pocket of five empty cells walled in by stones.
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v) Put(u, v, "Stone");
    for (Int2 c : {Int2(1, 1), Int2(2, 1), Int2(3, 1), Int2(3, 2), Int2(3, 3)}) Board->LayerMain().DestroyPiece(c.U, c.V);
    // The spreader needs its own cell cleared too, next to (1, 1) at the open end of the pocket.
    // The furthest cell, (3, 3), is five moves away, so a spread of one ring would not reach it.
    Board->LayerMain().DestroyPiece(0, 1);
    TazenPiece* spreader = Put(0, 1, "Spreader");
    Ledger.Reset();
    spreader->Send_OnPieceAction(*Board);
    EXPECT_EQ(Count("Spreader"), 6);
    EXPECT_EQ(Ledger.Total(), 0);
}

TEST_F(CloneLogic, ABossCountsItsStepsThenBurstsWithItsAnimation) {
    TazenPiece* boss = Boss(4, 4, 2, 1);
    Put(1, 1, "Food_A");
    std::vector<int> animations;
    for (int step = 1; step <= 4; ++step) {
        Lines.clear();
        boss->Send_OnPieceAction(*Board);
        animations.push_back(CountLines("BossTianGouSkill"));
    }
    // With a wait of two, calls 1 and 2 count, call 3 bursts and starts the count afresh, and call
    // 4 leaves it at 1.
    EXPECT_EQ(animations, (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(KeyAt(1, 1), "Goo");
    EXPECT_EQ(boss->GetLogic<PieceLogic_Clone>()->StepsCounted(), 1);
}

TEST_F(CloneLogic, ABurstDrawsTwoPerTryUntilAHitAndNothingWithoutAnyPieceToHit) {
    struct Case {
        // The value for CloneAutoNum: 0 still gives one burst, while a negative number gives none.
        int32_t num;
        int bursts;
    };
    // Every piece outside the boss's reference column and row is a hit.
    for (Case c : {Case{0, 1}, Case{-1, 0}, Case{3, 3}}) {
        MakeBoard(false);
        Ledger.Attach(Board->Random(), "board");
        TazenPiece* boss = Boss(4, 4, 0, c.num);
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v)
                if (u != 3 && v != 4 && !(u == 4 && v == 4)) Put(u, v, "Food_A");
        std::vector<int32_t> draws;
        Ledger.SetSink([&](const Varnik::Game::DrawLedger::Draw& d) { draws.push_back(static_cast<int32_t>(d.Value)); });
        boss->Send_OnPieceAction(*Board);
        // The sink holds draws by reference, so it is removed before the vector goes out of scope.
        Ledger.SetSink({});
        // Column then row; a try on the reference column (3) or row (4) misses
        // and the burst draws again; the try that hits ends the burst.
        ASSERT_EQ(draws.size() % 2, 0u) << c.num;
        int hits = 0;
        // Draws of 3, 0, 5, 4, 1, 2 would read as a miss on the column, a miss on the row and a
        // hit: one burst in three tries. With no draws the loop is skipped and hits stays 0.
        for (size_t i = 0; i < draws.size(); i += 2) {
            const bool hit = draws[i] != 3 && draws[i + 1] != 4;
            hits += hit;
            if (i + 2 == draws.size()) { EXPECT_TRUE(hit); }
        }
        EXPECT_EQ(hits, c.bursts) << c.num;
        EXPECT_EQ(Count("Goo") > 0, c.bursts > 0) << c.num;
        Ledger.Detach(Board->Random());
    }

    // Only the boss's own reference row and column hold pieces: nothing to hit.
    MakeBoard(false);
    Ledger.Attach(Board->Random(), "board");
    TazenPiece* boss = Boss(4, 4, 0, 5);
    Put(3, 0, "Food_A");
    Put(0, 4, "Food_A");
    Ledger.Reset();
    boss->Send_OnPieceAction(*Board);
    // Five bursts are asked for, yet the check for a piece to hit comes before the first draw.
    EXPECT_EQ(Ledger.Total(), 0);
    EXPECT_EQ(Count("Goo"), 0);
}

TEST_F(CloneLogic, AHugeBurstCountIsCappedAtTheBoardsCells) {
    TazenPiece* boss = Boss(4, 4, 0, 1000000);
    Put(0, 0, "Stone");  // a hit that never turns into a clone
    Ledger.Reset();
    boss->Send_OnPieceAction(*Board);
    // An upper bound, as the number of misses depends on the draws: two draws per try, at most
    // MaxRandomTries tries per burst and MaxAutoNum bursts, however large the setting is.
    EXPECT_LE(Ledger.Total(), 2 * PieceLogic_Clone::MaxAutoNum * PieceLogic_Clone::MaxRandomTries);
    EXPECT_EQ(KeyAt(0, 0), "Stone");
}

}  // namespace
}  // namespace VarnikPieceTest
