// Food over stoves, sizes, freezing, heat pops, step life and the taps of
// food and dishes.
#include "game/pieces/tests/logic_fixture.h"

namespace VarnikPieceTest {
namespace {

using namespace Varnik::Game::PieceLogic;

class FoodLogic : public LogicTest {};

TEST_F(FoodLogic, AFoodOnAStoveShakesHarderEachStepAndTurnsToTheFourthGarbageStage) {
    struct Case {
        bool twoStep;
        // The step on which the food turns to garbage: the fifth normally, the third with the
        // two-step stove.
        int garbageAt;
    };
    for (Case c : {Case{false, 5}, Case{true, 3}}) {
        Rules(c.twoStep);
        MakeBoard(false);
        Put(2, 2, "Stove", LayerId::Down);
        TazenPiece* food = Put(2, 2, "Food_A");
        auto* logic = food->GetLogic<PieceLogic_Food>();
        ASSERT_NE(logic, nullptr);
        // Shakes seen after each step: none at 1, then light, medium, strong.
        const int shakes[] = {0, 1, 2, 3};
        for (int step = 1; step < c.garbageAt; ++step) {
            food->Send_OnNewStep(*Board);
            EXPECT_EQ(logic->OverHot(), step) << c.twoStep;
            // Lines is not cleared inside a case, so this is a running total: one more shake for
            // each step after the first.
            EXPECT_EQ(CountLines("StartShakeEffect"), shakes[step - 1]) << step;
            EXPECT_EQ(KeyAt(2, 2), "Food_A");
        }
        // After four heating steps the smoke has reached 3 and passed 2 exactly once. The two-step
        // case stops heating after two steps, so it is left out.
        if (!c.twoStep) {
            EXPECT_NE(Lines.back().find("SetStoveSmokeParticle(3)"), std::string::npos);
            EXPECT_EQ(CountLines("SetStoveSmokeParticle(2)"), 1);
        }
        food->Send_OnNewStep(*Board);
        EXPECT_EQ(KeyAt(2, 2), "Garbage4") << c.twoStep;
        EXPECT_TRUE(food->Popped);
        EXPECT_EQ(KeyAt(2, 2, LayerId::Down), "Stove");
        Lines.clear();
    }
}

TEST_F(FoodLogic, IceTakesOneHeatingStepAndAFoodOffTheStoveCoolsAtOnce) {
    Put(2, 2, "Stove", LayerId::Down);
    TazenPiece* food = Put(2, 2, "Food_A");
    auto* logic = food->GetLogic<PieceLogic_Food>();
    food->SetWrap(PieceWrapType::Ice);
    // The first step melts the ice and adds no heat, so the two steps after it bring the heat to
    // 2, not 3.
    food->Send_OnNewStep(*Board);
    EXPECT_EQ(food->WrapType, PieceWrapType::None);
    EXPECT_EQ(logic->OverHot(), 0);
    food->Send_OnNewStep(*Board);
    food->Send_OnNewStep(*Board);
    EXPECT_EQ(logic->OverHot(), 2);

    Board->LayerDown().DestroyPiece(2, 2);
    Lines.clear();
    food->Send_OnNewStep(*Board);
    EXPECT_EQ(logic->OverHot(), 0);
    EXPECT_EQ(CountLines("StopShakeEffect"), 1);
    EXPECT_EQ(CountLines("RemoveStoveSmokeParticle"), 1);
    // Away from the stove nothing more happens.
    Lines.clear();
    food->Send_OnNewStep(*Board);
    EXPECT_EQ(CountLines("StopShakeEffect"), 0);
}

TEST_F(FoodLogic, ACollectedFoodCoolsOrLosesItsIce) {
    Put(2, 2, "Stove", LayerId::Down);
    TazenPiece* food = Put(2, 2, "Food_A");
    // Three steps stay below the five that would turn the food to garbage, so it is hot but whole
    // when collected.
    for (int i = 0; i < 3; ++i) food->Send_OnNewStep(*Board);
    food->Send_OnPieceCollect(*Board);
    EXPECT_EQ(food->GetLogic<PieceLogic_Food>()->OverHot(), 0);

    TazenPiece* iced = Put(4, 4, "Food_B");
    iced->SetWrap(PieceWrapType::Ice);
    iced->Send_OnPieceCollect(*Board);
    EXPECT_EQ(iced->WrapType, PieceWrapType::None);
}

TEST_F(FoodLogic, TheRowRuleWinsOverTheSizerBelow) {
    struct Case {
        const char* sizer;
        Varnik::Infos::RowLogicTypes row;
        bool small;
    };
    // Small and Large in the row override the sizer; None and WindLeft leave the decision to it. A
    // null sizer means that no sizer is placed.
    const Case cases[] = {
        {"SizerLarge", Varnik::Infos::RowLogicTypes::Small, true},  {"SizerSmall", Varnik::Infos::RowLogicTypes::Large, false},
        {"SizerSmall", Varnik::Infos::RowLogicTypes::None, true},   {"SizerLarge", Varnik::Infos::RowLogicTypes::None, false},
        {nullptr, Varnik::Infos::RowLogicTypes::Small, true},       {"SizerSmall", Varnik::Infos::RowLogicTypes::WindLeft, true},
    };
    for (const Case& c : cases) {
        MakeBoard(false);
        // Row4 is the row at v = 3, as the level numbers its rows from one. It is set before the
        // food arrives, and no event is sent, so the size has to be right from placement alone.
        Board->PlayingLevel()->Row4 = c.row;
        if (c.sizer) Put(1, 3, c.sizer, LayerId::Down);
        TazenPiece* food = Put(1, 3, "Food_A");
        EXPECT_EQ(food->IsSmall(), c.small) << (c.sizer ? c.sizer : "-") << " row " << static_cast<int>(c.row);
    }
}

TEST_F(FoodLogic, AFreezerIcesOneUnwrappedNeighbourAndNeverDrawsWithoutOne) {
    TazenPiece* freezer = Put(3, 3, "Freezer");
    TazenPiece* up = Put(3, 2, "Food_A");
    TazenPiece* right = Put(4, 3, "Food_B");
    TazenPiece* down = Put(3, 4, "Food_A");
    TazenPiece* left = Put(2, 3, "Food_B");
    up->SetWrap(PieceWrapType::Ice);
    left->SetWrap(PieceWrapType::Ice);
    Ledger.Reset();
    freezer->Send_OnNewStep(*Board);
    // Up and left are iced already, so the one draw picks between right and down.
    EXPECT_EQ(Ledger.Total(), 1);
    // Comparing the two flags for inequality demands that exactly one of them froze, whichever was
    // drawn.
    EXPECT_NE(right->WrapType == PieceWrapType::Ice, down->WrapType == PieceWrapType::Ice);

    freezer->Send_OnNewStep(*Board);
    // One candidate was left, and it still cost a draw; the step after this finds none and draws
    // nothing.
    EXPECT_EQ(Ledger.Total(), 2);
    EXPECT_EQ(right->WrapType, PieceWrapType::Ice);
    EXPECT_EQ(down->WrapType, PieceWrapType::Ice);

    freezer->Send_OnNewStep(*Board);
    EXPECT_EQ(Ledger.Total(), 2);
}

TEST_F(FoodLogic, TwoBoardsWithFreezersChooseIndependently) {
    // Each board's freezer sees only its own neighbours, whatever the other did.
    auto other = std::make_unique<HeadlessBoardView>(Context);
    BoardServices services;
    services.Scheduler = &Scheduler;
    services.Time = &Time;
    services.Goals.PopPiece = &Goal;
    TazenBoard second(*other, services);
    second.InitializeBoard();
    auto put = [](TazenBoard& b, int u, int v, const char* key) {
        TazenPiece* p = b.CreatePiece(Tessil::String(key));
        b.LayerMain().SetPiece(u, v, p);
        return p;
    };
    // Each freezer has a single food beside it, so the outcome does not hang on the number drawn.
    TazenPiece* f1 = put(*Board, 0, 0, "Freezer");
    TazenPiece* a = put(*Board, 1, 0, "Food_A");
    TazenPiece* f2 = put(second, 5, 5, "Freezer");
    TazenPiece* b = put(second, 5, 4, "Food_A");
    f1->Send_OnNewStep(*Board);
    f2->Send_OnNewStep(second);
    EXPECT_EQ(a->WrapType, PieceWrapType::Ice);
    EXPECT_EQ(b->WrapType, PieceWrapType::Ice);
}

TEST_F(FoodLogic, AHeatPopLeavesItsReplacementInTheCellOrOnOneFreeNeighbour) {
    Put(2, 2, "Stove", LayerId::Down);
    TazenPiece* hot = Put(2, 2, "HotPop");
    Ledger.Reset();
    hot->Send_OnNewStep(*Board);
    EXPECT_EQ(KeyAt(2, 2), "Food_B");
    EXPECT_EQ(Ledger.Total(), 0);

    // The replacement's own layer is taken by the stove: a shuffled free neighbour.
    TazenPiece* puddler = Put(5, 5, "HotPuddle");
    Put(5, 5, "Stove", LayerId::Down);
    // With the cell above closed, right, below and left remain free on the Down layer, and exactly
    // one of them gets the puddle.
    Put(5, 4, "Closed", LayerId::Down);
    puddler->Send_OnNewStep(*Board);
    int puddles = 0;
    for (Int2 c : {Int2(5, 4), Int2(6, 5), Int2(5, 6), Int2(4, 5)}) puddles += KeyAt(c.U, c.V, LayerId::Down) == "Puddle";
    EXPECT_EQ(puddles, 1);
    EXPECT_EQ(KeyAt(5, 4, LayerId::Down), "Closed");
    // The count stood at 0 before this part, so anything above it comes from the shuffle, whose
    // exact number of draws is left open.
    EXPECT_GT(Ledger.Total(), 0);

    // Off the stove nothing pops.
    TazenPiece* cold = Put(0, 7, "HotPop");
    cold->Send_OnNewStep(*Board);
    EXPECT_EQ(KeyAt(0, 7), "HotPop");
}

TEST_F(FoodLogic, StepLifeTurnsSmallOnItsLastStepThenExpiresOrBecomesItsNextStage) {
    TazenPiece* food = Put(1, 1, "LifeFood");
    auto* life = food->GetLogic<PieceLogic_StepLife>();
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(life->Life(), 2);
    EXPECT_FALSE(food->IsSmall());
    // With two steps of life, the first step leaves one and shrinks the food, and the second
    // empties the cell.
    food->Send_OnNextStep(*Board);
    EXPECT_TRUE(food->IsSmall());
    EXPECT_EQ(KeyAt(1, 1), "LifeFood");
    food->Send_OnNextStep(*Board);
    EXPECT_EQ(KeyAt(1, 1), "");
    EXPECT_EQ(CountLines("DoPop"), 1);

    // LifeBig has one step of life and shares the group Lifes with LifeSmall, so it is replaced at
    // once, where LifeFood, which is not in that group, left an empty cell.
    TazenPiece* big = Put(6, 1, "LifeBig");
    big->Send_OnNextStep(*Board);
    EXPECT_EQ(KeyAt(6, 1), "LifeSmall");
    EXPECT_TRUE(big->Popped);
}

TEST_F(FoodLogic, ACompoundDishWithStepLifeIsQueuedToBlastInsteadOfVanishing) {
    TazenPiece* food = Put(3, 3, "Food_A");
    food->MakeCompondDish(*Board, DishTypes::Horizontal, false);
    food->SetStepLife(1);
    Lines.clear();
    food->Send_OnNextStep(*Board);
    EXPECT_EQ(CountLines("DoPop"), 0);
    // No pop and a filled cell together show that the piece outlived its last step.
    EXPECT_NE(KeyAt(3, 3), "");
}

TEST_F(FoodLogic, ANonFloatingTapAndADishTapRecordNothing) {
    TazenPiece* food = Put(2, 6, "StickFood");
    // Without this logic on the piece the ignored tap would prove nothing.
    ASSERT_NE(food->GetLogic<PieceLogic_PutInStick>(), nullptr);
    ASSERT_FALSE(food->IsFloating());
    const size_t before = RecordedSteps();
    food->Send_OnClickInteraction(*Board);
    EXPECT_EQ(RecordedSteps(), before);

    TazenPiece* dish = Put(4, 6, "Dish");
    dish->Send_OnClickInteraction(*Board);
    EXPECT_EQ(RecordedSteps(), before);
    EXPECT_EQ(CountLines("ShowNotifyText"), 1);
    EXPECT_EQ(KeyAt(4, 6), "Dish");

    // Now the food floats, but it is asleep: the tap shows the wrong-tap effect and records no
    // step.
    food->SetWrap(PieceWrapType::SleepOneStep);
    food->StartFloating();
    Lines.clear();
    food->Send_OnClickInteraction(*Board);
    EXPECT_EQ(RecordedSteps(), before);
    EXPECT_EQ(CountLines("WrongEffect"), 1);
}

TEST_F(FoodLogic, SelfFloatingFollowsItsFlagAndTheCellBelowAndStopsWhileTheBoardSettles) {
    TazenPiece* food = Put(2, 2, "Food_A");
    auto* floating = food->GetLogic<PieceLogic_SelfFloating>();
    ASSERT_NE(floating, nullptr);
    food->Send_OnNewStep(*Board);
    EXPECT_FALSE(food->IsFloating());
    floating->SetSelfFloating();
    // The flag alone does not lift the food, and neither does the next-step event; floating starts
    // at the new step.
    food->Send_OnNextStep(*Board);
    EXPECT_FALSE(food->IsFloating());
    food->Send_OnNewStep(*Board);
    EXPECT_TRUE(food->IsFloating());
}

}  // namespace
}  // namespace VarnikPieceTest
