// Popping: the order of the pop routine's rules, shown on small boards.
#include "game/board/tests/board_pops_fixture.h"

#include "game/board/GameResults.h"

namespace VarnikPopTest {
namespace {

// Piece kinds chosen so that each rule of the pop routine has one that triggers it.
// CanPopByNeignbor marks the kinds that a neighbour's pop may reach; Piece_A lacks it.
class PopsTest : public PopTest {
protected:
    void SetUp() override {
        PopTest::SetUp();
        AddPieces(
            "<P><Key>Piece_A</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop>"
            "<CanPutInStick>true</CanPutInStick><CanMatch>true</CanMatch></P>"
            "<P><Key>Piece_Tough</Key><Layer>Main</Layer><CanPop>true</CanPop><HpMax>3</HpMax>"
            "<CanPopByNeignbor>true</CanPopByNeignbor></P>"
            "<P><Key>Piece_Stone</Key><Layer>Main</Layer><CanPop>true</CanPop><IsObstacle>true</IsObstacle>"
            "<CanPopByNeignbor>true</CanPopByNeignbor></P>"
            "<P><Key>Piece_Rock2</Key><Layer>Main</Layer><CanPop>true</CanPop><IsObstacle>true</IsObstacle>"
            "<CanPopByNeignbor>true</CanPopByNeignbor></P>"
            "<P><Key>Piece_Rock1</Key><Layer>Main</Layer><CanPop>true</CanPop><IsObstacle>true</IsObstacle>"
            "<CanPopByNeignbor>true</CanPopByNeignbor></P>"
            "<P><Key>Piece_Bomb</Key><Layer>Main</Layer><CanPop>true</CanPop><BombType>Bomb</BombType></P>"
            "<P><Key>Piece_DishH</Key><Layer>Main</Layer><CanPop>true</CanPop><DishType>Horizontal</DishType></P>"
            "<P><Key>Piece_Rainbow</Key><Layer>Main</Layer><CanPop>true</CanPop><SpecialType>RainBow</SpecialType>"
            "<CanMatchAll>true</CanMatchAll></P>"
            "<P><Key>Piece_Target</Key><Layer>Main</Layer><CanPop>true</CanPop></P>"
            "<P><Key>Piece_Attack</Key><Layer>Area</Layer></P>");
        AddGroup("Group_Stone", {"Piece_Stone"});
        // The group lists its levels from the lowest up: popping Piece_Rock2 leaves Piece_Rock1,
        // and popping that leaves nothing.
        AddGroup("Group_Rock", {"Piece_Rock1", "Piece_Rock2"});
        Rules("");
    }
    // Builds the full rule set again with `more` added at the end, so a test that needs an option
    // calls it before Start() and keeps the group and dish keys.
    void Rules(const std::string& more) {
        SetRules(std::string(SampleScoreRules) +
                 "<StonePieces>Group_Stone</StonePieces><DishHori>Piece_DishH</DishHori>"
                 "<AttackAreaPiece>Piece_Attack</AttackAreaPiece>" + more);
    }
    // Calls the board's pop directly with a piece pointer. The defaults stand for a plain hit:
    // normal intent, defence respected, no spreading to neighbours.
    PopState Pop(TazenPiece* p, PopIntent intent = PopIntent::Normal, bool skipDefend = false,
                 PopSiblingMode mode = PopSiblingMode::None) {
        return Board->PopPiece(p, intent, mode, {.SkipDefend = skipDefend});
    }
};

// Three hit points take three pops: 3 to 2, 2 to 1, then the piece goes. Success means that it
// went, while PieceHit() also covers the two pops that only lowered the points.
TEST_F(PopsTest, HitPointsTakeOnePerPopAndEveryAttemptIsRecorded) {
    Start();
    TazenPiece* tough = Put(LayerId::Main, 3, 3, "Piece_Tough");
    ASSERT_EQ(tough->Hp, 3);
    for (int i = 0; i < 2; ++i) {
        const PopState s = Pop(tough);
        EXPECT_FALSE(s.Success);
        EXPECT_EQ(s.Result, PopResult::ReduceHp);
        EXPECT_TRUE(s.PieceHit()) << "a hit that only lowers hit points still counts";
        EXPECT_EQ(KeyAt(LayerId::Main, 3, 3), "Piece_Tough");
    }
    const PopState last = Pop(tough);
    EXPECT_TRUE(last.Success);
    EXPECT_EQ(last.Result, PopResult::Pop);
    EXPECT_EQ(KeyAt(LayerId::Main, 3, 3), "");
    // The pointer is still read after the piece has left its layer; the Popped flag is what makes
    // the later pop of it a miss.
    EXPECT_TRUE(tough->Popped);
    EXPECT_EQ(Count("DoControllerAction(\"GuiTypes.ktype|PiecePopNormal\""), 3);
    // The round and level records are separate, and each has to count all three attempts, not just
    // the last.
    for (auto* record : {Board->GetRoundPiecePopRecord(Tessil::String("Piece_Tough")),
                         Board->GetLevelPiecePopRecord(Tessil::String("Piece_Tough"))}) {
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->TotalPopCount, 3);
        EXPECT_EQ(record->PopCounts[static_cast<std::size_t>(PopIntent::Normal)], 3);
    }
    // A popped piece is no longer poppable and leaves the records alone.
    EXPECT_FALSE(Pop(tough).PieceHit());
    EXPECT_EQ(Board->GetLevelPiecePopRecord(Tessil::String("Piece_Tough"))->TotalPopCount, 3);
}

// Ice takes up a normal pop whole: the wrap goes, the food stays and needs another pop. The
// Replace intent goes through ice and removes the food at once.
TEST_F(PopsTest, IceGoesAloneUnlessThePieceIsReplaced) {
    Start();
    TazenPiece* iced = Put(LayerId::Main, 1, 1, "Piece_A");
    iced->SetWrap(PieceWrapType::Ice);
    const PopState s = Pop(iced);
    EXPECT_EQ(s.Result, PopResult::Unwrap);
    EXPECT_TRUE(s.PieceHit());
    EXPECT_EQ(iced->WrapType, PieceWrapType::None);
    EXPECT_EQ(KeyAt(LayerId::Main, 1, 1), "Piece_A");

    TazenPiece* replaced = Put(LayerId::Main, 2, 1, "Piece_A");
    replaced->SetWrap(PieceWrapType::Ice);
    EXPECT_EQ(Pop(replaced, PopIntent::Replace).Result, PopResult::Pop);
    EXPECT_EQ(KeyAt(LayerId::Main, 2, 1), "");
    // The unwrapping counts as a food pop as well, so one normal and one Replace attempt add up to
    // 2.
    EXPECT_EQ(Board->LevelFoodPopRecord().TotalPopCount, 2);
    EXPECT_EQ(Board->LevelFoodPopRecord().PopCounts[static_cast<std::size_t>(PopIntent::Replace)], 1);
}

// Rows run from 0 to 7 and 7 is the bottom. The stone at (2, 7) leaves an empty cell, while the
// one at (4, 6) turns into the dish with the stone as its picked content.
TEST_F(PopsTest, ACompoundStoneKeepsItsDishInTheBottomRowOnly) {
    Start();
    TazenPiece* bottom = Put(LayerId::Main, 2, 7, "Piece_Stone");
    bottom->MakeCompondDish(*Board, DishTypes::Horizontal, false);
    TazenPiece* higher = Put(LayerId::Main, 4, 6, "Piece_Stone");
    higher->MakeCompondDish(*Board, DishTypes::Horizontal, false);
    ASSERT_TRUE(bottom->IsStone());

    EXPECT_TRUE(Pop(bottom).Success);
    EXPECT_EQ(KeyAt(LayerId::Main, 2, 7), "");
    EXPECT_TRUE(Pop(higher).Success);
    EXPECT_EQ(KeyAt(LayerId::Main, 4, 6), "Piece_DishH");
    EXPECT_EQ(Board->LayerMain().GetPiece(4, 6)->PickedDishContentId, Tessil::String("Piece_Stone"));
    // Both stones count as popped obstacles, though one cell is still occupied afterwards.
    EXPECT_EQ(Board->StatsLevel().ObstaclePopTimes, 2);
    EXPECT_EQ(Board->StatsRound().ObstaclePopTimes, 2);
}

// A normal pop one row above the bottom would leave the dish in the cell, as the stone test above
// shows. Here, at row 4, the Attack intent clears the cell completely.
TEST_F(PopsTest, AnAttackOnACompoundPieceReleasesNoDish) {
    Start();
    TazenPiece* food = Put(LayerId::Main, 4, 4, "Piece_A");
    food->MakeCompondDish(*Board, DishTypes::Horizontal, false);
    EXPECT_TRUE(Pop(food, PopIntent::Attack).Success);
    EXPECT_EQ(KeyAt(LayerId::Main, 4, 4), "");
    EXPECT_EQ(Count("PlaySound(\"Game_Attack_Mid\")"), 1);
}

TEST_F(PopsTest, AProtectedTargetInTheDefendAreaResistsAllButPopsThatSkipTheDefence) {
    Rules("<OptionProtectTargetFromDefendArea>true</OptionProtectTargetFromDefendArea>");
    // Takes stays false, so the goal only marks the piece as a target and does not collect it.
    // That leaves the defence as the one thing that decides.
    Goals.TargetKey = Tessil::String("Piece_Target");
    Start();
    // An empty area layer is defend area everywhere.
    TazenPiece* target = Put(LayerId::Main, 5, 2, "Piece_Target");
    EXPECT_EQ(Pop(target).Result, PopResult::DefendArea);
    EXPECT_EQ(KeyAt(LayerId::Main, 5, 2), "Piece_Target");
    // The same piece in the same cell now goes, since SkipDefend passes over the area check.
    EXPECT_TRUE(Pop(target, PopIntent::StickTouch, true).Success);

    TazenPiece* opened = Put(LayerId::Main, 6, 2, "Piece_Target");
    Put(LayerId::Area, 6, 2, "Piece_Attack");
    EXPECT_TRUE(Pop(opened).Success) << "attack area is not defended";
}

TEST_F(PopsTest, BombsStrikeEachCellAttackTimes) {
    Start();
    // Beside a piece of 2 hit points: the first strike only lowers them and is not counted.
    TazenPiece* bomb = Put(LayerId::Main, 3, 3, "Piece_Bomb");
    bomb->Attack = 2;
    TazenPiece* tough = Put(LayerId::Main, 4, 3, "Piece_Tough");
    tough->SetHp(2);
    // Beside a stacked rock: both strikes pop, the rock then its lower level.
    Put(LayerId::Main, 3, 4, "Piece_Rock2");
    EXPECT_TRUE(Pop(bomb).Success);
    EXPECT_EQ(KeyAt(LayerId::Main, 4, 3), "");
    EXPECT_EQ(KeyAt(LayerId::Main, 3, 4), "");
    // The rock's cell had two successful strikes and is shown with 2. The tough piece had only one
    // and is not shown at all.
    EXPECT_EQ(Count("CreateReduceHpPop(4, 3"), 0);
    EXPECT_EQ(Count("CreateReduceHpPop(3, 4, 2)"), 1);
    // The effect and the sound belong to the explosion, so they come once however often the cells
    // are struck.
    EXPECT_EQ(Count("StartEffectActorUV(3, 3, \"EffectActor.Bomb\")"), 1);
    EXPECT_EQ(Count("PlaySound(\"Game_Bomb\")"), 1);
    // One simple pop score per successful strike: the tough piece once, the rock twice.
    EXPECT_EQ(Count("CreateAdditionalPopScore"), 3);
    EXPECT_EQ(Board->PiecePoppers().size(), 1u) << "the bomb's short timer";
}

// The stones at (2, 1) and (3, 2) touch the dish, and only the sibling mode reaches them. Success
// stays false even then, because it speaks of the dish itself, so a caller cannot tell from it
// that neighbours popped.
TEST_F(PopsTest, ADishNeverPopsButASiblingPopOfItSpreadsToItsNeighbours) {
    Start();
    TazenPiece* dish = Put(LayerId::Main, 2, 2, "Piece_DishH");
    Put(LayerId::Main, 2, 1, "Piece_Stone");
    Put(LayerId::Main, 3, 2, "Piece_Stone");
    Put(LayerId::Main, 1, 2, "Piece_A");  // food does not pop by a neighbour
    EXPECT_EQ(Pop(dish).Result, PopResult::None);
    EXPECT_EQ(KeyAt(LayerId::Main, 2, 1), "Piece_Stone");

    const PopState s = Pop(dish, PopIntent::Sibling, false, PopSiblingMode::Sibling);
    EXPECT_FALSE(s.Success);
    EXPECT_EQ(KeyAt(LayerId::Main, 2, 2), "Piece_DishH");
    EXPECT_EQ(KeyAt(LayerId::Main, 2, 1), "");
    EXPECT_EQ(KeyAt(LayerId::Main, 3, 2), "");
    EXPECT_EQ(KeyAt(LayerId::Main, 1, 2), "Piece_A");
}

// Success does not mean that the cell is free: a queued rainbow reports success but stays in
// place, marked as operating, until its blast. Code that needs an empty cell has to look at
// Result.
TEST_F(PopsTest, RainbowsAreDestroyedByAttacksAndQueuedByOtherHits) {
    // One entry in the level's list leaves Piece_A as the only kind that can be picked from it.
    Level().Pieces.clear();
    auto setup = std::make_shared<Varnik::Infos::PieceSetup>();
    setup->Piece = Tessil::String("Piece_A");
    Level().Pieces.push_back(setup);
    Start();
    TazenPiece* attacked = Put(LayerId::Main, 0, 0, "Piece_Rainbow");
    EXPECT_EQ(Pop(attacked, PopIntent::Attack).Result, PopResult::Pop);
    EXPECT_EQ(KeyAt(LayerId::Main, 0, 0), "");
    EXPECT_EQ(Count("ReadyBlastEffect"), 0);

    Put(LayerId::Main, 1, 0, "Piece_Rainbow");
    const PopState s = Board->PopPosition(1, 0, PopIntent::Normal, PopSiblingMode::None);
    EXPECT_TRUE(s.Success);
    EXPECT_EQ(s.Result, PopResult::QueueRainbow);
    EXPECT_EQ(KeyAt(LayerId::Main, 1, 0), "Piece_Rainbow");
    EXPECT_TRUE(s.Piece->IsOperating);
    EXPECT_EQ(Count("ReadyBlastEffect"), 1);

    TazenPiece* food = Put(LayerId::Main, 2, 0, "Piece_A");
    // Queuing is for rainbows only, and any food passed in is refused with an exception.
    EXPECT_THROW(Board->QueueRainbow(food, Tessil::String(), BlastOptions::None), Tessil::InvalidOperationException);
}

TEST_F(PopsTest, ACollectedTargetCountsAndItsWinCallActsOnlyOnAnIdleBoardWithoutResult) {
    Goals.TargetKey = Tessil::String("Piece_Target");
    Goals.Takes = true;
    Start();
    // The first target reaches the goal through a pop, the second through CollectPiece directly.
    // Both have to land in the same counters, which makes 2 and the one ShowCombo(2).
    EXPECT_TRUE(Pop(Put(LayerId::Main, 1, 1, "Piece_Target"), PopIntent::Normal, true).Success);
    EXPECT_TRUE(Board->CollectPiece(Put(LayerId::Main, 2, 1, "Piece_Target")));
    EXPECT_FALSE(Board->CollectPiece(Put(LayerId::Main, 3, 1, "Piece_A")));
    EXPECT_EQ(Board->StatsRound().TargetCollected, 2);
    EXPECT_EQ(Board->StatsLevel().TargetCollected, 2);
    EXPECT_EQ(Count("ShowCombo(2)"), 1);
    ASSERT_EQ(Goals.WinCalls.size(), 2u);

    // Not idle: nothing.
    Board->GotoState(BoardActionStates::MoveDown, 0.0f);
    Goals.WinCalls[0]();
    EXPECT_EQ(Board->ActionState(), BoardActionStates::MoveDown);
    // Idle but the game already ended: nothing either.
    Board->GotoState(BoardActionStates::Idle, 0.0f);
    Board->SetGameResultForTests(GameResults::Win);
    Goals.WinCalls[1]();
    EXPECT_EQ(Board->ActionState(), BoardActionStates::Idle);
    // Idle and running: to the result check after 1.5 s.
    Board->SetGameResultForTests(GameResults::None);
    // This callback was already called once while the board was moving. Being turned down then
    // does not use it up.
    Goals.WinCalls[0]();
    EXPECT_EQ(Board->ActionState(), BoardActionStates::GameResult);
    EXPECT_FLOAT_EQ(Board->ActionStateTimer(), 1.5f);
}

// Each level is a new piece, so the 40 has to be copied from Rock2 to Rock1 or it would be lost
// with the upper level. The score moves from 0 to 40 only when Rock1 pops and nothing is left
// below.
TEST_F(PopsTest, AStackedPieceBecomesItsLowerLevelAndPassesItsExtraScoreOn) {
    Start();
    TazenPiece* rock = Put(LayerId::Main, 5, 5, "Piece_Rock2");
    rock->ExtraScore = 40;
    EXPECT_TRUE(Pop(rock).Success);
    TazenPiece* lower = Board->LayerMain().GetPiece(5, 5);
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->TypeId(), Tessil::String("Piece_Rock1"));
    EXPECT_EQ(lower->ExtraScore, 40);
    EXPECT_EQ(Board->Score(), 0.0f) << "the extra score waits for the last level";
    EXPECT_TRUE(Pop(lower).Success);
    EXPECT_FLOAT_EQ(Board->Score(), 40.0f);
}

}  // namespace
}  // namespace VarnikPopTest
