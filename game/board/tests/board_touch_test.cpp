// Stick touches: strikes, refusals, the power read per strike and the ways a
// touch ends. The step end itself belongs to the step cycle, so these cases
// end on the abilities that keep the step going.
#include "game/board/tests/board_pops_fixture.h"

namespace VarnikPopTest {
namespace {

class TouchTest : public PopTest {
protected:
    void SetUp() override {
        PopTest::SetUp();
        // One piece for each way of being struck: the rope and the rock pop from any touch, the
        // tile from an exact one, and the food has no touch flag of its own.
        AddPieces(
            "<P><Key>Piece_A</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop>"
            "<CanPutInStick>true</CanPutInStick></P>"
            "<P><Key>Piece_Rope</Key><Layer>Up</Layer><IsLock>true</IsLock><CanPop>true</CanPop>"
            "<StickTouchPop>true</StickTouchPop></P>"
            "<P><Key>Piece_Rock</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanPop>true</CanPop>"
            "<StickTouchPop>true</StickTouchPop></P>"
            "<P><Key>Piece_Tile</Key><Layer>Down</Layer><CanPop>true</CanPop>"
            "<StickTouchPopExactly>true</StickTouchPopExactly></P>");
        SetRules(SampleScoreRules);
    }
    // Keeps the step going after a touch, so no step end is needed.
    void KeepStep() { Ability().Attack_StickAttackTwice = true; }
};

TEST_F(TouchTest, AStrikeAfterAHitPopsTheMainPieceWhateverItsType) {
    Start(8, 2);
    KeepStep();
    Put(LayerId::Up, 3, 7, "Piece_Rope");
    Put(LayerId::Main, 3, 7, "Piece_A");
    // The first strike takes the rope and counts as a hit. That hit opens the cell for the second
    // strike, which pops a food that a first strike would have passed by.
    EXPECT_EQ(Board->StickTouch(3, 7, false), StickTouchState::TouchOnly);
    EXPECT_EQ(KeyAt(LayerId::Up, 3, 7), "");
    EXPECT_EQ(KeyAt(LayerId::Main, 3, 7), "") << "the second strike pops the plain food";
    EXPECT_EQ(Count("CreateReduceHpPop(3, 7, 2)"), 1);
    EXPECT_EQ(Count("MakeBlastingBG(3, 7, 1, False)"), 1);
    EXPECT_EQ(Count("MakeHitEffectUV(3, 7, 2)"), 1);
    // One sound for each strike that popped something: the rope and then the food.
    EXPECT_EQ(Count("PiecePopStickTouch"), 2);
    EXPECT_TRUE(Board->MyStickAttackTwiceFlag());
    EXPECT_EQ(Count("ShowNotifyText"), 1);
}

TEST_F(TouchTest, NothingToStrikeIsNoTouch) {
    Start(8, 3);
    KeepStep();
    Put(LayerId::Main, 1, 7, "Piece_A");
    // The same food as in the test above, but with no hit before it: there are strikes left and
    // nothing they may pop.
    EXPECT_EQ(Board->StickTouch(1, 7, false), StickTouchState::None);
    EXPECT_EQ(Board->StickTouch(2, 7, true), StickTouchState::None) << "an empty cell";
    EXPECT_EQ(KeyAt(LayerId::Main, 1, 7), "Piece_A");
    // Set after Start, so the touch must read the power when it strikes and not keep the value
    // from the setup.
    Stick->StickAttackPower = 0;
    Put(LayerId::Main, 4, 7, "Piece_Rock");
    EXPECT_EQ(Board->StickTouch(4, 7, false), StickTouchState::None) << "no power, no strike";
    EXPECT_EQ(KeyAt(LayerId::Main, 4, 7), "Piece_Rock");
    // Refused touches must not use up the second attack, so after all three the flag is still
    // unset.
    EXPECT_FALSE(Board->MyStickAttackTwiceFlag());
}

TEST_F(TouchTest, WithoutTheTouchAbilityAStrikeIsRefusedButStillCountsAsAHit) {
    Mode->SetAbility(Varnik::Model::CharacterAbilities::StickTouch, false);
    Start(8, 1);
    Put(LayerId::Main, 4, 7, "Piece_Rock");
    // The result says touched although the rock stays. A caller cannot take TouchOnly as proof
    // that something popped.
    EXPECT_EQ(Board->StickTouch(4, 7, false), StickTouchState::TouchOnly);
    EXPECT_EQ(KeyAt(LayerId::Main, 4, 7), "Piece_Rock");
    EXPECT_EQ(Count("WrongEffect(0.2, 0.5)"), 1);
    EXPECT_EQ(Board->Score(), 0.0f);
}

TEST_F(TouchTest, IceComesOffAsAnObstacleHitAndTheCarryingBuffKeepsTheStepGoing) {
    Start(8, 1);
    Ability().Attack_StickTouchObstacleByHp = true;
    TazenPiece* iced = Put(LayerId::Main, 2, 6, "Piece_A");
    iced->SetWrap(PieceWrapType::Ice);
    EXPECT_EQ(Board->StickTouch(2, 6, false), StickTouchState::TouchOnly);
    // The strike is spent on the ice: the wrap goes and the food under it stays in its cell.
    EXPECT_EQ(iced->WrapType, PieceWrapType::None);
    EXPECT_EQ(KeyAt(LayerId::Main, 2, 6), "Piece_A");
    // This test does not call KeepStep. The step goes on through the obstacle ability alone, so
    // the flag of the other ability must stay unset.
    EXPECT_FALSE(Board->MyStickAttackTwiceFlag());
    EXPECT_FLOAT_EQ(Board->Score(), 10.0f) << "one simple pop score for the touch";
}

TEST_F(TouchTest, ADownPieceNeedsAnExactTouchOrAnEarlierHit) {
    Start(8, 1);
    KeepStep();
    Put(LayerId::Down, 5, 7, "Piece_Tile");
    // Same cell and same power as the exact touch below, so the exact argument alone decides
    // whether the tile pops.
    EXPECT_EQ(Board->StickTouch(5, 7, false), StickTouchState::None);
    EXPECT_EQ(KeyAt(LayerId::Down, 5, 7), "Piece_Tile");
    EXPECT_EQ(Board->StickTouch(5, 7, true), StickTouchState::TouchOnly);
    EXPECT_EQ(KeyAt(LayerId::Down, 5, 7), "");
}

TEST_F(TouchTest, SkippingObstaclesPassesThroughAnInexactMove) {
    Start(8, 1);
    KeepStep();
    Ability().Attack_SkipObstacle = true;
    Put(LayerId::Main, 0, 7, "Piece_Rock");
    // The rock would pop from any touch, so None here comes from the skipping ability. An exact
    // touch on the same cell still strikes it.
    EXPECT_EQ(Board->StickTouch(0, 7, false), StickTouchState::None);
    EXPECT_EQ(KeyAt(LayerId::Main, 0, 7), "Piece_Rock");
    EXPECT_EQ(Board->StickTouch(0, 7, true), StickTouchState::TouchOnly);
    EXPECT_EQ(KeyAt(LayerId::Main, 0, 7), "");
}

TEST_F(TouchTest, TheTutorialSwitchRefusesEveryTouch) {
    Answers.TutorialSwitches["TutorialStickTouchDisabled"] = true;
    Start(8, 1);
    KeepStep();
    Put(LayerId::Main, 0, 7, "Piece_Rock");
    // An exact touch on a rock with power left, which pops it in the test above. Here the switch
    // alone refuses it.
    EXPECT_EQ(Board->StickTouch(0, 7, true), StickTouchState::None);
    EXPECT_EQ(KeyAt(LayerId::Main, 0, 7), "Piece_Rock");
}

}  // namespace
}  // namespace VarnikPopTest
