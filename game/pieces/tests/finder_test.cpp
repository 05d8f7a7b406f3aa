#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/helpers/SeededRandom.h"
#include "game/pieces/PieceFinders.h"
#include "game/pieces/tests/ActionTestSupport.h"

using namespace VarnikPieceTest;
using Tessil::Helpers::SeededRandom;
using Varnik::Model::AreaModes;

namespace {

class FinderTest : public ActionTest {};



}  // namespace

// ---------------------------------------------------------------- general finders

// Food_A lists as (0,1) (2,0) (2,5), Food_B as (1,1) (3,3) (4,0) (7,7): column
// by column. Seed 2024 draws 2 2 0 | 1 0 0 3, seed 7 draws 0 0 0 | 1 2 1 1;
// the swaps i <-> j, worked by hand, give the two sequences below.
TEST_F(FinderTest, FindPositionsShufflesEachLayerOfTheColumnByColumnListing) {
    for (Int2 c : V({{2, 5}, {0, 1}, {2, 0}})) Put(c.U, c.V, "Food_A");
    for (Int2 c : V({{7, 7}, {3, 3}, {1, 1}, {4, 0}})) Put(c.U, c.V, "Food_B");
    struct Case {
        int32_t Seed;
        std::vector<Int2> Expected;
    };
    const Case cases[] = {
        {2024, {{2, 0}, {0, 1}, {2, 5}, {4, 0}, {3, 3}}},
        {7, {{2, 5}, {0, 1}, {2, 0}, {3, 3}, {7, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Seed);
        SeededRandom rnd(c.Seed);
        auto got = PieceFinderExtensions::FindPositions(*Board, 5, rnd, AreaModes::All, Holds(*Board, "Food_A"),
                                                        Holds(*Board, "Food_B"));
        EXPECT_EQ(got, c.Expected);
        EXPECT_EQ(rnd.Steps(), 7u);
    }
}

TEST_F(FinderTest, NoCountOrAnUnknownAreaModeFindsNothingAndDrawsNothing) {
    FillMain("Food_A");
    SeededRandom rnd(3);
    auto food = [](TazenPiece& p) { return p.IsFood(); };
    EXPECT_TRUE(PieceFinderExtensions::FindPositions(*Board, 0, rnd, Holds(*Board, "Food_A"), AreaModes::All).empty());
    EXPECT_TRUE(PieceFinderExtensions::FindMainPieces(*Board, -1, rnd, AreaModes::All, food).empty());
    EXPECT_TRUE(
        PieceFinderExtensions::FindMainPieces(*Board, 3, rnd, static_cast<AreaModes>(7), food, food).empty());
    EXPECT_TRUE(PieceFinderExtensions::FindPiecesToReplaceEnergy(*Board, rnd, 0, AreaModes::All, {}).empty());
    EXPECT_TRUE(PieceFinderExtensions::FindPiecesToReplaceEnergyDefend(*Board, rnd, 0, AreaModes::All, {}).empty());
    EXPECT_EQ(rnd.Steps(), 0u);
}

TEST_F(FinderTest, AreaModesFallBackPerCondition) {
    FillMain("Food_A");
    auto all = [](Int2) { return true; };
    auto rows = [](std::vector<Int2> cells) {
        std::vector<int32_t> out;
        for (Int2 c : cells) out.push_back(c.V);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    };
    SeededRandom rnd(5);
    // Without an attack area: AttackThenTop takes the top row only.
    auto top = PieceFinderExtensions::FindPositions(*Board, 64, rnd, all, AreaModes::AttackThenTop);
    EXPECT_EQ(top.size(), 8u);
    EXPECT_EQ(rows(top), std::vector<int32_t>{0});

    Attack({{0, 7}, {1, 7}});
    // DefendThenTop is Defend, with the same draws.
    SeededRandom a(9), b(9);
    EXPECT_EQ(PieceFinderExtensions::FindPositions(*Board, 5, a, all, AreaModes::DefendThenTop),
              PieceFinderExtensions::FindPositions(*Board, 5, b, all, AreaModes::Defend));
    // AttackThenDefend: layer 1 has attack cells, layer 2 (row 3 only) has none there and falls back.
    auto row3 = [](Int2 p) { return p.V == 3; };
    auto mixed = PieceFinderExtensions::FindPositions(*Board, 64, rnd, AreaModes::AttackThenDefend, all, row3);
    ASSERT_EQ(mixed.size(), 10u);
    EXPECT_EQ(rows(std::vector<Int2>(mixed.begin(), mixed.begin() + 2)), std::vector<int32_t>{7});
    EXPECT_EQ(rows(std::vector<Int2>(mixed.begin() + 2, mixed.end())), std::vector<int32_t>{3});
}

// ---------------------------------------------------------------- energy finders

TEST_F(FinderTest, EnergyFindersPreferHigherLevelsThenTheHintThenFoodAndSkipOperatingPieces) {
    Put(0, 0, "Level1");
    Put(1, 0, "Level2");
    TazenPiece* busy = Put(2, 0, "Level3");
    busy->IsOperating = true;
    Put(3, 0, "Level3");
    Put(4, 0, "Stone");
    Put(5, 0, "Food_B");
    TazenPiece* dish = Put(6, 0, "Food_A");
    dish->MakeCompondDish(*Board, DishTypes::Cross, false);
    Put(7, 0, "Food_A");
    SeededRandom rnd(1);
    auto got = Cells(PieceFinderExtensions::FindPiecesToReplaceEnergy(*Board, rnd, 5, AreaModes::All,
                                                                       Tessil::String("Stone")));
    // Level 3, 2, 1, the hinted stone, then one of the two plain foods; never the
    // operating piece nor the dish.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(std::vector<Int2>(got.begin(), got.begin() + 4), V({{3, 0}, {1, 0}, {0, 0}, {4, 0}}));
    EXPECT_TRUE(got[4] == Int2(5, 0) || got[4] == Int2(7, 0));

    // The defending side knows no levels: the hint, then food.
    SeededRandom d(1);
    auto defend = Cells(PieceFinderExtensions::FindPiecesToReplaceEnergyDefend(*Board, d, 3, AreaModes::All,
                                                                               Tessil::String("Level1")));
    ASSERT_EQ(defend.size(), 3u);
    EXPECT_EQ(defend[0], Int2(0, 0));
    SeededRandom e(1);
    auto empty = Cells(
        PieceFinderExtensions::FindPiecesToReplaceEnergyDefend(*Board, e, 8, AreaModes::All, Tessil::String("")));
    std::sort(empty.begin(), empty.end(), [](Int2 a, Int2 b) { return a.U < b.U; });
    EXPECT_EQ(empty, V({{5, 0}, {7, 0}}));  // an empty hint finds food only
}

TEST_F(FinderTest, AnOuterConditionThatFillsTheCountKeepsTheNextOneUnlisted) {
    for (int32_t u = 0; u < 4; ++u) Put(u, 2, "Level3");
    FillMain("Food_A");
    int secondCalls = 0;
    auto row2 = [](TazenPiece& p) { return p.V() == 2; };
    auto counted = [&secondCalls](TazenPiece&) {
        ++secondCalls;
        return true;
    };
    DrawLedger ledger;
    ledger.Attach(Board->Random(), "board");
    Board->Ledger = &ledger;
    auto got = PieceFinderExtensions::FindPiecesToReplaceEnergy(*Board, Board->Random(), 3, AreaModes::All, row2,
                                                                counted, Tessil::String());
    EXPECT_EQ(got.size(), 3u);
    EXPECT_EQ(secondCalls, 0);
    // The inner pick shuffles its first layer's four level-3 pieces, then the outer filter the three it kept.
    EXPECT_EQ(ledger.Count("PieceFinderExtensions.FindMainPieces"), 4);
    EXPECT_EQ(ledger.Count("PieceFinderExtensions.FindPiecesToReplaceEnergy"), 3);
    EXPECT_EQ(ledger.Total(), 7);
    Board->Ledger = nullptr;
    ledger.Detach(Board->Random());
}

// ---------------------------------------------------------------- target and area finders

TEST_F(FinderTest, TargetFindersListBossesThenTargetsBottomFirst) {
    Put(1, 1, "Target");
    Put(2, 6, "Target");
    Put(3, 4, "Boss");
    SeededRandom rnd(8);
    EXPECT_EQ(PieceFinderExtensions::FindTargetPositions(*Board, rnd), V({{3, 4}, {2, 6}, {1, 1}}));
    EXPECT_EQ(PieceFinderExtensions::FindTargetPositionsFar(*Board, rnd), V({{3, 4}, {1, 1}, {2, 6}}));
}

TEST_F(FinderTest, ABoardWithoutTargetsGivesNoTargetsAndDrawsNothing) {
    FillMain("Food_A");
    SeededRandom rnd(8);
    EXPECT_TRUE(PieceFinderExtensions::FindTargetPositions(*Board, rnd).empty());
    EXPECT_TRUE(PieceFinderExtensions::FindTargetPositionsForLock(*Board, rnd, 2).empty());
    EXPECT_EQ(rnd.Steps(), 0u);
}

TEST_F(FinderTest, LockFindersTakeUnlockedTargetsFirstAndAPowerBelowOneAsOne) {
    Put(0, 5, "Target");
    Put(4, 3, "Target");
    Put(6, 1, "Target");
    Put(6, 1, "Lock2", LayerId::Up);
    Put(2, 0, "Target");
    Put(2, 0, "Lock1", LayerId::Up);

    SeededRandom rnd(2);
    // Power 0 counts as 1: list 2 holds the unlocked targets again.
    EXPECT_EQ(PieceFinderExtensions::FindTargetPositionsForLock(*Board, rnd, 0),
              V({{0, 5}, {4, 3}, {0, 5}, {4, 3}}));
    // Power 3: the weaker locks join list 2 only.
    SeededRandom a(2), b(2);
    const auto near = PieceFinderExtensions::FindTargetPositionsForLock(*Board, a, 3);
    EXPECT_EQ(near, V({{0, 5}, {4, 3}, {0, 5}, {4, 3}, {6, 1}, {2, 0}}));
    EXPECT_EQ(PieceFinderExtensions::FindTargetPositionsForLockFar(*Board, b, 3), near);
}

TEST_F(FinderTest, AreaFindersDrawForTheirFullListsEvenWhenNothingIsWanted) {
    FillMain("Food_A");
    Attack({{0, 7}, {1, 7}, {0, 6}});
    struct Case {
        const char* Name;
        std::vector<Int2> (*Find)(IBoardCells&, SeededRandom&, int32_t);
        uint64_t Draws;  // one per candidate of the full lists (all food here)
    };
    // Beside the attack area: (2,7) (1,6) (0,5). Not in or near it: 64 - 3 - 5 cells.
    // Defend area: 61 cells.
    const Case cases[] = {
        {"expand", &PieceFinderExtensions::FindToExpandArea, 3},
        {"from top", &PieceFinderExtensions::FindAreaFromTop, 61},
        {"far", &PieceFinderExtensions::FindAreaFar, 61},
        {"across", &PieceFinderExtensions::FindAreaAcross, 56 + 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SeededRandom rnd(6);
        EXPECT_TRUE(c.Find(*Board, rnd, 0).empty());
        EXPECT_EQ(rnd.Steps(), c.Draws);
    }
}

TEST_F(FinderTest, FindAreaAcrossTakesFarCellsBottomRowFirstThenTheDefendArea) {
    FillMain("Food_A");
    Attack({{0, 7}, {1, 7}, {0, 6}});
    SeededRandom rnd(6);
    auto got = PieceFinderExtensions::FindAreaAcross(*Board, rnd, 70);
    ASSERT_EQ(got.size(), 70u);
    // List 1: 56 far cells, bottom row first; row 7 holds five of them ((0..2,7) are in or near the area).
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(got[i].V, 7) << i;
    EXPECT_EQ(got[5].V, 6);
    EXPECT_TRUE(std::is_sorted(got.begin(), got.begin() + 56, [](Int2 a, Int2 b) { return a.V > b.V; }));
    // List 2 starts again at the bottom with the defend cells, those beside the area included.
    EXPECT_EQ(got[56].V, 7);
}
