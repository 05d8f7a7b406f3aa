// Obstacles, special pieces and buttons reacting to taps and steps.
#include "game/pieces/tests/logic_fixture.h"

namespace VarnikPieceTest {
namespace {

using namespace Varnik::Game::PieceLogic;

// Adds obstacles, plants and buttons to the shared kinds. The tap tests compare the number of
// recorded steps before and after, as a refused tap must leave it unchanged.
class ObstacleLogic : public LogicTest {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        AddPieces(
            "<P><Key>Stake</Key><Layer>Main</Layer><SpecialType>Stake</SpecialType></P>"
            "<P><Key>DownFood</Key><Layer>Down</Layer><IsFood>true</IsFood></P>"
            "<P><Key>Bubble</Key><Layer>Main</Layer><SpecialType>Bubble</SpecialType><CanPop>true</CanPop></P>"
            "<P><Key>BombBubble</Key><Layer>Main</Layer><SpecialType>BombBubble</SpecialType><CanPop>true</CanPop></P>"
            "<P><Key>Swapper</Key><Layer>Main</Layer><DoSwapAction>true</DoSwapAction></P>"
            "<P><Key>Wall</Key><Layer>Main</Layer><BlockPiece>true</BlockPiece></P>"
            "<P><Key>Water</Key><Layer>Down</Layer><SpecialType>Water</SpecialType></P>"
            "<P><Key>Plant1</Key><Layer>Main</Layer><IsPlant>true</IsPlant></P>"
            "<P><Key>Plant2</Key><Layer>Main</Layer><IsPlant>true</IsPlant></P>"
            "<P><Key>Plant3</Key><Layer>Main</Layer><IsPlant>true</IsPlant></P>"
            "<P><Key>Spawner</Key><Layer>Down</Layer><SpawnLibrary>Default</SpawnLibrary></P>"
            "<P><Key>Blocker</Key><Layer>Down</Layer><BlockPiece>true</BlockPiece></P>"
            "<P><Key>PlaceButton</Key><Layer>Down</Layer><SpecialType>PlaceButton</SpecialType></P>"
            "<P><Key>SmallButton</Key><Layer>Main</Layer><SpecialType>SmallButton</SpecialType></P>"
            "<P><Key>RotationButton</Key><Layer>Main</Layer><SpecialType>RotationButton</SpecialType></P>"
            "<P><Key>Fan</Key><Layer>Down</Layer><RandomFan>true</RandomFan></P>"
            "<P><Key>Rainbow</Key><Layer>Main</Layer><SpecialType>RainBow</SpecialType><CanMatchAll>true</CanMatchAll></P>"
            "<P><Key>ArrowUp</Key><Layer>Direction</Layer><SpecialType>DirectionChain</SpecialType>"
            "<Direction>Dir_Up</Direction></P>");
        // The order is the order of growth: Plant1 becomes Plant2, then Plant3, which is the end.
        AddGroup("Plants", {"Plant1", "Plant2", "Plant3"});
        CacheGroup("Plants");
        MakeBoard(false);
        Ledger.Attach(Board->Random(), "board");
    }
};

TEST_F(ObstacleLogic, AStakeOverFoodIgnoresTapsAndAPressedOneRisesAtTheNewStep) {
    TazenPiece* stake = Put(2, 2, "Stake");
    // The food lies on the Down layer under the stake and is what makes the tap fail: the stake
    // stays up, keeps blocking and records no step.
    Put(2, 2, "DownFood", LayerId::Down);
    auto* logic = stake->GetLogic<PieceLogic_Stake>();
    ASSERT_NE(logic, nullptr);
    const size_t before = RecordedSteps();
    stake->Send_OnClickInteraction(*Board);
    EXPECT_FALSE(logic->IsPressed());
    EXPECT_EQ(RecordedSteps(), before);
    EXPECT_TRUE(stake->BlockPiece());

    TazenPiece* free = Put(5, 2, "Stake");
    auto* freeLogic = free->GetLogic<PieceLogic_Stake>();
    free->Send_OnClickInteraction(*Board);
    EXPECT_TRUE(freeLogic->IsPressed());
    EXPECT_FALSE(free->BlockPiece());
    EXPECT_EQ(RecordedSteps(), before + 1);
    // A second tap in the same step is ignored.
    free->Send_OnClickInteraction(*Board);
    EXPECT_EQ(RecordedSteps(), before + 1);
    free->Send_OnNewStep(*Board);
    EXPECT_FALSE(freeLogic->IsPressed());
}

TEST_F(ObstacleLogic, AWrappedBombBubbleOnlyWaves) {
    TazenPiece* bomb = Put(3, 3, "BombBubble");
    // The same bomb serves both wraps, since a refused tap leaves it on the board; the second wrap
    // replaces the first.
    for (PieceWrapType wrap : {PieceWrapType::Ice, PieceWrapType::SleepOneStep}) {
        bomb->SetWrap(wrap);
        Lines.clear();
        const size_t before = RecordedSteps();
        bomb->Send_OnClickInteraction(*Board);
        EXPECT_EQ(RecordedSteps(), before);
        EXPECT_EQ(CountLines("WrongEffect"), 1);
        EXPECT_EQ(CountLines("ShowNotifyText"), 1);
        EXPECT_EQ(KeyAt(3, 3), "BombBubble");
        EXPECT_EQ(Board->StatsRound().SkillUseTimes, 0);
    }
}

TEST_F(ObstacleLogic, WithAttackTwiceTheFirstBombBubbleKeepsTheStepOpenAndTheSecondFinishesIt) {
    GamePlays::Ability()->Attack_StickAttackTwice = true;
    TazenPiece* first = Put(1, 1, "BombBubble");
    TazenPiece* second = Put(5, 5, "BombBubble");
    const size_t before = RecordedSteps();
    first->Send_OnClickInteraction(*Board);
    EXPECT_TRUE(first->Popped);
    // The flag marks the second attack as still open, and a notice is shown, but the tap already
    // counts as one recorded step and one use of the skill in both the round and the level.
    EXPECT_TRUE(Board->MyStickAttackTwiceFlag());
    EXPECT_EQ(CountLines("ShowNotifyText"), 1);
    EXPECT_EQ(RecordedSteps(), before + 1);
    EXPECT_EQ(Board->StatsRound().SkillUseTimes, 1);
    EXPECT_EQ(Board->StatsLevel().SkillUseTimes, 1);

    Lines.clear();
    second->Send_OnClickInteraction(*Board);
    EXPECT_TRUE(second->Popped);
    EXPECT_EQ(CountLines("ShowNotifyText"), 0);
    EXPECT_EQ(RecordedSteps(), before + 2);
}

TEST_F(ObstacleLogic, ABoxedInSwapperDrawsNothingAndAFreeOneSwapsWithTheDrawnCell) {
    // Up is off the board, down a wall, left locked, right another swapper.
    TazenPiece* swapper = Put(0, 0, "Swapper");
    (void)swapper;
    // (0, 0) has board edges above and left, this wall below and the other swapper on its right,
    // so it has nowhere to go.
    Put(0, 1, "Wall");
    Put(1, 0, "Swapper");
    // Closes the right side of the second swapper, whose left side is the first one, which leaves
    // (1, 1).
    Put(2, 0, "Wall");
    Ledger.Reset();
    Board->LayerMain().GetPiece(0, 0)->Send_OnPieceAction(*Board);
    Board->LayerMain().GetPiece(1, 0)->Send_OnPieceAction(*Board);
    // The second swapper has only (1, 1) free below it: one draw of a range of one.
    EXPECT_EQ(Ledger.Total(), 1);
    EXPECT_EQ(KeyAt(0, 0), "Swapper");

    MakeBoard(false);
    Ledger.Attach(Board->Random(), "board");
    TazenPiece* s = Put(4, 4, "Swapper");
    TazenPiece* food = Put(4, 3, "Food_A");
    Put(4, 5, "Wall");
    // The cell on the left is empty on the Main layer, so it is the lock above it that rules it
    // out. Down and right are walls, and the food above is the one cell left to draw.
    Put(3, 4, "Lock1", LayerId::Up);
    Put(5, 4, "Wall");
    Ledger.Reset();
    s->Send_OnPieceAction(*Board);
    EXPECT_EQ(Ledger.Total(), 1);
    // Pointers are compared, not keys, to show that the two pieces changed places and neither was
    // made anew.
    EXPECT_EQ(Board->LayerMain().GetPiece(4, 3), s);
    EXPECT_EQ(Board->LayerMain().GetPiece(4, 4), food);
}

TEST_F(ObstacleLogic, WaterNoticesPlantsOneStepAndGrowsEachOnceTheNext) {
    TazenPiece* w1 = Put(2, 2, "Water", LayerId::Down);
    TazenPiece* w2 = Put(4, 2, "Water", LayerId::Down);
    // The plant stands between both waters, so each of them has it as a neighbour, yet a growth
    // step must raise it by one stage and not two.
    Put(3, 2, "Plant1");
    auto* l1 = w1->GetLogic<PieceLogic_Water>();
    auto newStep = [&] {
        for (Int2 c : {Int2(3, 2)})
            if (TazenPiece* p = Board->LayerMain().GetPiece(c.U, c.V)) p->Send_OnNewStep(*Board);
        w1->Send_OnNewStep(*Board);
        w2->Send_OnNewStep(*Board);
    };
    // Growth takes two steps: the first marks the plant, the second raises it. Steps 1 to 4 give
    // Plant1, Plant2, Plant2, Plant3.
    newStep();
    EXPECT_TRUE(l1->IsReadyToUpgrade());
    EXPECT_EQ(KeyAt(3, 2), "Plant1");
    newStep();
    EXPECT_FALSE(l1->IsReadyToUpgrade());
    EXPECT_EQ(KeyAt(3, 2), "Plant2");
    newStep();
    EXPECT_EQ(KeyAt(3, 2), "Plant2");
    newStep();
    EXPECT_EQ(KeyAt(3, 2), "Plant3");
    // The largest stage has nothing to grow into.
    newStep();
    newStep();
    EXPECT_EQ(KeyAt(3, 2), "Plant3");
}

TEST_F(ObstacleLogic, ASpawnPointMakesAPieceOnlyIntoAFreeUnblockedCell) {
    SetSpawns({"Food_A"});
    TazenPiece* spawn = Put(1, 1, "Spawner", LayerId::Down);
    Put(1, 1, "Stone");
    spawn->Send_OnPieceAction(*Board);
    EXPECT_EQ(KeyAt(1, 1), "Stone");
    Board->LayerMain().DestroyPiece(1, 1);
    spawn->Send_OnPieceAction(*Board);
    EXPECT_FALSE(KeyAt(1, 1).empty());
}

TEST_F(ObstacleLogic, APlaceButtonOverAnOccupiedCellOrWithoutAStickRecordsNothing) {
    TazenPiece* button = Put(2, 5, "PlaceButton", LayerId::Down);
    Put(2, 5, "Food_A");
    const size_t before = RecordedSteps();
    // Two refusals in turn: first the food covers the button, then the cell is free but there is
    // no stick to place.
    button->Send_OnClickInteraction(*Board);
    Board->LayerMain().DestroyPiece(2, 5);
    button->Send_OnClickInteraction(*Board);
    EXPECT_EQ(RecordedSteps(), before);
    EXPECT_EQ(KeyAt(2, 5), "");
}

TEST_F(ObstacleLogic, ASmallButtonShrinksTheFoodAroundItOrIgnoresTheTap) {
    TazenPiece* button = Put(3, 3, "SmallButton");
    // Neither neighbour can shrink: the stone is no food and Food_A is small already. The tap is
    // ignored and costs no step.
    Put(3, 2, "Stone");
    TazenPiece* a = Put(4, 3, "Food_A");
    a->SetSmall(true);
    const size_t before = RecordedSteps();
    button->Send_OnClickInteraction(*Board);
    EXPECT_EQ(RecordedSteps(), before);

    TazenPiece* b = Put(3, 4, "Food_B");
    // One food that can still shrink is enough to make the tap count.
    button->Send_OnClickInteraction(*Board);
    EXPECT_TRUE(b->IsSmall());
    EXPECT_EQ(RecordedSteps(), before + 1);
}

TEST_F(ObstacleLogic, ARotationButtonWithoutAModeStillRecordsAndFinishesTheStep) {
    TazenPiece* button = Put(6, 6, "RotationButton");
    const size_t before = RecordedSteps();
    button->Send_OnClickInteraction(*Board);
    // The button's kind is registered without any rotation setting, and the tap still uses up a
    // step.
    EXPECT_EQ(RecordedSteps(), before + 1);
    EXPECT_EQ(KeyAt(6, 6), "RotationButton");
}

TEST_F(ObstacleLogic, TheFanLeavesRainbowsAloneFillsAnEmptyCellAndRedrawsAnotherFood) {
    // Two kinds are needed: with one alone the redraw at the end could not give a different food.
    SetSpawns({"Food_A", "Food_B"});
    TazenPiece* fan = Put(2, 2, "Fan", LayerId::Down);
    auto* logic = fan->GetLogic<PieceLogic_RandomFan>();
    ASSERT_NE(logic, nullptr);
    Put(2, 2, "Rainbow");
    logic->RandomFanPiece(*Board);
    EXPECT_EQ(KeyAt(2, 2), "Rainbow");

    Board->LayerMain().DestroyPiece(2, 2);
    logic->RandomFanPiece(*Board);
    const std::string made = KeyAt(2, 2);
    EXPECT_TRUE(made == "Food_A" || made == "Food_B") << made;

    // The redraw has to hand the small size on to the new piece, which is why the cell is read
    // again afterwards.
    Board->LayerMain().GetPiece(2, 2)->SetSmall(true);
    logic->RandomFanPiece(*Board);
    EXPECT_NE(KeyAt(2, 2), made);
    EXPECT_TRUE(Board->LayerMain().GetPiece(2, 2)->IsSmall());
}

TEST_F(ObstacleLogic, AnArrowPointsAtItsNeighbourAndTurnsByTheTargetsDirection) {
    TazenPiece* arrow = Put(3, 3, "ArrowUp", LayerId::Direction);
    auto* logic = arrow->GetLogic<PieceLogic_Direction>();
    ASSERT_NE(logic, nullptr);
    // Up means one less in v: from (3, 3) to (3, 2).
    EXPECT_EQ(logic->GetTargetUV(), Int2(3, 2));
    struct Case {
        DirectionType target;
        // Measured from the arrow's own upward direction, with left as a positive quarter turn and
        // right as a negative one; None counts as no turn.
        float degrees;
    };
    for (Case c : {Case{DirectionType::None, 0}, Case{DirectionType::Dir_Up, 0}, Case{DirectionType::Dir_Down, 180},
                   Case{DirectionType::Dir_Left, 90}, Case{DirectionType::Dir_Right, -90}})
        EXPECT_EQ(logic->GetRotation(c.target), c.degrees) << static_cast<int>(c.target);
}

}  // namespace
}  // namespace VarnikPieceTest
