// Scores: the amounts of the handlers, their counters, the phase factor, the
// uncapped stick product and the shown whole numbers.
#include "game/board/tests/board_pops_fixture.h"

#include <limits>

namespace VarnikPopTest {
namespace {

class ScoreTest : public PopTest {
protected:
    void SetUp() override {
        PopTest::SetUp();
        SetRules(std::string(SampleScoreRules) +
                 "<BoardPopTimes>0.5</BoardPopTimes><BoardLineDishTimes>1</BoardLineDishTimes>"
                 "<BoardCrossDishTimes>2</BoardCrossDishTimes><BoardRainbowTimes>3</BoardRainbowTimes>"
                 "<CloseAreaTimes>1.5</CloseAreaTimes><PowerTimes>0.25</PowerTimes><RainbowTimes>1</RainbowTimes>");
        Start();
    }
};

TEST_F(ScoreTest, TwoStickRunsOfThreeInOneStepScoreTenThenTwelvePointOne) {
    Board->HandleStickPopScore(3, 0, 0);
    EXPECT_FLOAT_EQ(Board->Score(), 10.0f);
    Board->HandleStickPopScore(3, 0, 0);
    // (0.1 x 1 + 1) x 10 x (0.1 x 1 + 1), rounded once per operation.
    const float second = ((0.1f * 1.0f + 1.0f) * 10.0f) * (0.1f * 1.0f + 1.0f);
    EXPECT_EQ(Board->Score(), 10.0f + second);
    EXPECT_EQ(Board->TotalCombo(), 2);
    EXPECT_EQ(Board->StatsRound().StickPopTimes, 2);
    EXPECT_EQ(Board->StatsLevel().StickPopTimes, 2);
    EXPECT_EQ(Board->StatsRound().Combo, 2);
    EXPECT_EQ(Board->MaxTotalCombo(), 2);
    EXPECT_EQ(Count("CreatePopScore"), 2);
    EXPECT_EQ(Count(", 12)"), 1) << "the 12.1 is shown as 12";
}

TEST_F(ScoreTest, StickRunFactorsByLengthPowerAndRainbowAndIsNotCappedByTheComboLimit) {
    struct Case {
        int32_t pop, power, rainbow, combo;
        float expected;
    } cases[] = {
        {3, 0, 0, 0, 10.0f},
        {5, 0, 0, 0, 10.0f * (1.0f + 2.0f * 0.5f)},
        {4, 2, 1, 0, 10.0f * 1.5f * 1.5f * 2.0f},
        // 0.1 x 200 + 1 = 21 lies beyond the combo limit of 10 and still counts.
        {3, 0, 0, 200, 210.0f},
    };
    for (const Case& c : cases) {
        Board->SetScore(0);
        Board->StatsRound().StickPopTimes = 0;
        Board->SetTotalCombo(c.combo);
        Board->HandleStickPopScore(c.pop, c.power, c.rainbow);
        EXPECT_FLOAT_EQ(Board->Score(), c.expected) << c.pop << "/" << c.power << "/" << c.rainbow << "/" << c.combo;
    }
}

TEST_F(ScoreTest, ThePhaseDecidesTheFinalFactor) {
    Ability().ScoreMultiplier = 3.0f;
    Ability().Attack_ScoreRate = 0.5f;
    struct Case {
        GameResults result;
        float expected;
    } cases[] = {
        {GameResults::None, 10.0f * 0.5f * 3.0f},
        {GameResults::LevelClear, 10.0f * 0.5f * 2.0f},
        {GameResults::Win, 5.0f},
        {GameResults::Lose, 5.0f},
    };
    for (const Case& c : cases) {
        Board->SetScore(0);
        Board->SetGameResultForTests(c.result);
        Board->HandleSimplePopScore(1, 2, 3);
        EXPECT_FLOAT_EQ(Board->Score(), c.expected) << static_cast<int>(c.result);
    }
}

TEST_F(ScoreTest, AZeroScoreRateAddsNothingButStillShowsAndCounts) {
    Ability().Attack_ScoreRate = 0.0f;
    Board->HandleSimplePopScore(1, 1, 1);
    Board->HandleStickPopScore(3, 0, 0);
    Board->HandleRainbowBlastScore(5, 2, 2);
    Board->HandleDishBlastScore(DishTypes::Horizontal, 5, 3, 3);
    Board->HandleCloseAreaScore(4, 4);
    EXPECT_EQ(Board->Score(), 0.0f);
    EXPECT_EQ(Board->StatsRound().StickPopTimes, 1);
    EXPECT_EQ(Board->TotalCombo(), 1);
    EXPECT_EQ(Board->StatsRound().BoardPopTimes, 2);
    EXPECT_EQ(Count("CreateAdditionalPopScore(1, 1, 0)"), 1);
    EXPECT_EQ(Count("CreatePopScore(2, 2, 0)"), 1);
    EXPECT_EQ(Count("CreatePopScore(3, 3, 0)"), 1);
    EXPECT_EQ(Count("CreateAdditionalPopScore(4, 4, 0)"), 1);
}

TEST_F(ScoreTest, BoardBlastsRaiseTheirCounterBeforeReadingItAndDishesCountInTheStepOnly) {
    Board->HandleRainbowBlastScore(1, 0, 0);
    // The first blast of a step already counts 1: (3 x 1 + 1) x 10.
    EXPECT_FLOAT_EQ(Board->Score(), 40.0f);
    EXPECT_EQ(Board->StatsRound().BoardPopTimes, 1);
    EXPECT_EQ(Board->StatsLevel().BoardPopTimes, 1);

    Board->HandleDishBlastScore(DishTypes::Cross, 9, 0, 0);
    EXPECT_FLOAT_EQ(Board->Score(), 40.0f + 50.0f);  // 2 x 2 + 1, times 10
    Board->HandleDishBlastScore(DishTypes::Vertical, 9, 0, 0);
    EXPECT_FLOAT_EQ(Board->Score(), 90.0f + 40.0f);  // 1 x 3 + 1
    EXPECT_EQ(Board->StatsRound().BoardPopTimes, 3);
    EXPECT_EQ(Board->StatsLevel().BoardPopTimes, 1);

    // The combo factor stops at the limit of 10.
    Board->StatsRound().BoardPopTimes = 50;
    Board->SetScore(0);
    Board->HandleRainbowBlastScore(1, 0, 0);
    EXPECT_FLOAT_EQ(Board->Score(), 100.0f);
}

TEST_F(ScoreTest, SimplePopsNeedAPopAndScaleWithTheStepCombo) {
    Board->HandleSimplePopScore(0, 1, 1);
    Board->HandleSkillPopScoreOnStick(0);
    EXPECT_EQ(Board->Score(), 0.0f);
    EXPECT_EQ(Count("PopScore"), 0);

    Board->IncreaseCombo();
    Board->IncreaseCombo();
    Board->HandleSimplePopScore(7, 1, 1);  // the count is no factor
    EXPECT_FLOAT_EQ(Board->Score(), 12.0f);
    EXPECT_EQ(Board->StatsLevel().Combo, 2);
}

TEST_F(ScoreTest, ReducingStopsAtZeroAndShowsTheNegativeAmount) {
    Board->AddScore(15.0f);
    Board->HandleStickReduceScore(40);
    EXPECT_EQ(Board->Score(), 0.0f);
    EXPECT_EQ(Count("CreateTargetPopScore"), 1);
    EXPECT_EQ(Count("-40)"), 1);
    Board->ReduceScore(-5.0f);
    EXPECT_EQ(Board->Score(), 5.0f);
}

TEST_F(ScoreTest, FinalAndDefenderScoresAreNotRatedAndIgnoreNothingToAdd) {
    Ability().Attack_ScoreRate = 0.0f;
    Board->HandleFinalPopScore(0.0f, 1, 1);
    Board->HandleDefenderPopScore(-3.0f, 1, 1);
    Board->HandleFinalPopScore(std::numeric_limits<float>::quiet_NaN(), 1, 1);
    EXPECT_EQ(Count("PopScore"), 0);

    Board->HandleFinalPopScore(7.9f, 1, 1);
    Board->HandleDefenderPopScore(3e12f, 2, 2);
    EXPECT_FLOAT_EQ(Board->Score(), 7.9f);
    EXPECT_FLOAT_EQ(Board->ScoreFromDefender(), 3e12f);
    EXPECT_EQ(Count("CreatePopScore(1, 1, 7)"), 1);
    // Shown amounts saturate instead of overflowing.
    EXPECT_EQ(Count("CreatePopScore(2, 2, 2147483647)"), 1);
}

TEST_F(ScoreTest, ExtraScoreOfAPieceIsRatedAndShownAtItsCellOrAtTheStick) {
    AddPieces("<P><Key>Piece_Gold</Key><Layer>Main</Layer><CanPop>true</CanPop></P>");
    TazenPiece* onBoard = Put(LayerId::Main, 2, 5, "Piece_Gold");
    onBoard->ExtraScore = 30;
    Ability().ScoreMultiplier = 2.0f;
    Board->HandlePieceExtraPopScore(onBoard);
    EXPECT_FLOAT_EQ(Board->Score(), 60.0f);
    onBoard->ExtraScore = 0;
    Board->HandlePieceExtraPopScore(onBoard);
    EXPECT_FLOAT_EQ(Board->Score(), 60.0f);
    EXPECT_EQ(Count("CreateTargetPopScore"), 1);
}

}  // namespace
}  // namespace VarnikPopTest
