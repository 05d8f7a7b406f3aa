/*
 * Checks what placer actions do between Start and landing: which cell they choose, when they mark
 * it as operating, what happens to the piece already there, and which effects, events, counters
 * and replay records follow. A typical test puts pieces on the board, creates a placer through
 * PlacerExtensions or directly with a request, starts it and steps frames until it finishes.
 * Results are read from the cells and from the order of the trace lines. Tests that need a clean
 * trace or another seed clear Lines or rebuild the board between cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/pieces/tests/placer_fixture.h"

using namespace VarnikPieceTest;
using Varnik::Model::AreaModes;
using Varnik::Model::PieceFindOptions;

namespace {

constexpr auto Stick = OriginPositionTypes::Stick;
constexpr auto Me = PlayerSides::MySide;

class PlacerLandingTest : public PlacerTest {};

// ---------------------------------------------------------------- landings

TEST_F(PlacerLandingTest, AnObstacleLandsInTheStatedOrderAndPostsItsEvent) {
    // The only food on the board, so the search has a single candidate and the landing cell is
    // known in advance.
    TazenPiece* food = Put(3, 2, "Food_A");
    auto placer = PlacerExtensions::CreatePlacerGarbage(*Board, Stick, Me, AreaModes::All, SkillOpenAreaMode::One,
                                                        PieceFindOptions::FoodUp7, 1, 0.0f);
    ASSERT_NE(placer, nullptr);
    EXPECT_FALSE(placer->IsStarted());
    // Start chooses and marks the target at once, without a frame; the piece in the cell changes
    // only when the flight lands.
    placer->Start();
    EXPECT_TRUE(food->IsOperating);  // no finder takes the target meanwhile
    EXPECT_FALSE(placer->IsFinished);
    Run(*placer);
    ASSERT_TRUE(placer->IsFinished);
    EXPECT_EQ(KeyAt(3, 2), "Garbage1");
    EXPECT_EQ(Board->LastPlacedPiece(), Board->GetLayer(LayerId::Main)->GetPiece(3, 2));

    // Each search begins at the previous hit, so the indices prove the order and not just the
    // presence of the lines: sound, flight, impact, removal of the old piece, dust, the new piece
    // entering its layer, its pulse, and the event last.
    const int sound = Find("Game_Garbage");
    const int flight = Find("MoveTo", sound);
    const int impact = Find("Impact", flight);
    const int removal = Find("GravityPop", impact);
    const int dust = Find("EffectActor.PlacementDust", removal);
    const int set = Find("SetParentLayer", dust);
    const int pulse = Find("ScaleUpDownEffect", set);
    const int event = Find("GuiTypes.ktype|GarbageBlaced", pulse);
    // All eight are checked because a miss yields -1 and the next search would start from the top
    // of the trace, where it could still succeed out of order.
    for (int at : {sound, flight, impact, removal, dust, set, pulse, event}) EXPECT_GE(at, 0);
    // The food under it dropped off the board without a pop record.
    EXPECT_EQ(Board->GetRoundPiecePopRecord(Tessil::String("Food_A")), nullptr);
}

// Food_B ends up in the cell in both cases, so the cell alone can't tell them apart. Food_A must
// leave a GravityPop line and no pop record; Target must leave a pop record and no GravityPop
// line.
TEST_F(PlacerLandingTest, FoodUnderALandingDropsOffAnythingElseIsPopped) {
    struct Case {
        const char* Occupant;
        bool Dropped;
    };
    for (const Case& c : {Case{"Food_A", true}, Case{"Target", false}}) {
        SCOPED_TRACE(c.Occupant);
        // Find searches from index 0, so a GravityPop left by the Food_A case would otherwise
        // count for Target.
        Lines.clear();
        Put(1, 1, c.Occupant);
        auto r = std::make_shared<PieceActionRequest>();
        r->FindOption = PieceFindOptions::FixedPosition;
        r->FixedPosition = Int2(1, 1);
        r->TypeHint = Tessil::String("Food_B");
        auto placer = PlacerExtensions::CreatePiecePlacer(*Board, r);
        placer->Start();
        Run(*placer);
        EXPECT_EQ(KeyAt(1, 1), "Food_B");
        EXPECT_EQ(Find("GravityPop") >= 0, c.Dropped);
        EXPECT_EQ(Board->GetRoundPiecePopRecord(Tessil::String(c.Occupant)) != nullptr, !c.Dropped);
    }
}

TEST_F(PlacerLandingTest, APiecePlacerWithPresetCellsPlacesOneAtTheFirstAndOffBoardCellsGiveNone) {
    auto r = std::make_shared<PieceActionRequest>();
    r->TypeHint = Tessil::String("Food_B");
    auto placer = std::make_shared<PiecePlacer>(Board.get(), r);
    // Three cells are offered but a piece placer uses one: (2,5) gets the piece, while (3,5) and
    // (4,5) stay empty.
    placer->MultipleRequest = std::make_shared<MultiplePieceActionRequest>();
    placer->MultipleRequest->Positions = std::vector<Int2>{{2, 5}, {3, 5}, {4, 5}};
    // Passing true makes the board start the placer, so no Start call follows.
    Board->AddPlacer(placer, true);
    Run(*placer);
    EXPECT_EQ(KeyAt(2, 5), "Food_B");
    EXPECT_EQ(KeyAt(3, 5), "");
    EXPECT_EQ(KeyAt(4, 5), "");

    // The request is the same as above; only the preset cells differ. (9,-1) lies outside the 8 by
    // 8 board, which leaves no target, so the action finishes inside Start without any frame.
    auto off = std::make_shared<PiecePlacer>(Board.get(), r);
    off->MultipleRequest = std::make_shared<MultiplePieceActionRequest>();
    off->MultipleRequest->Positions = std::vector<Int2>{{9, -1}};
    off->Start();
    EXPECT_TRUE(off->IsFinished);
}

TEST_F(PlacerLandingTest, ATargetPoppedInFlightPlacesNothing) {
    TazenPiece* food = Put(0, 0, "Food_A");
    auto placer = PlacerExtensions::CreatePlacerStone(*Board, Stick, Me, AreaModes::All, SkillOpenAreaMode::One,
                                                      PieceFindOptions::FoodAll, 1, 0.0f);
    placer->Start();
    // The order matters: Start has already chosen this food, so taking it now leaves the flight
    // without its target. The landing must then finish the action without placing a stone or
    // raising StonePlaced.
    Board->GetLayer(LayerId::Main)->PickPiece(0, 0);  // taken by something else meanwhile
    ASSERT_FALSE(food->IsInBoard());
    Run(*placer);
    EXPECT_TRUE(placer->IsFinished);
    EXPECT_EQ(KeyAt(0, 0), "");
    EXPECT_EQ(Find("GuiTypes.ktype|StonePlaced"), -1);
}

TEST_F(PlacerLandingTest, FloatingFirstCostsNoDrawWhenNoFoodFloats) {
    Rules(true);
    FillMain("Food_A");
    // Steps counts the draws taken from the board's random source. Replays depend on that count,
    // so a preference that finds nothing must not add to it.
    const uint64_t before = Board->Random().Steps();
    auto placer = PlacerExtensions::CreatePlacerStone(*Board, Stick, Me, AreaModes::All, SkillOpenAreaMode::One,
                                                      PieceFindOptions::FoodAll, 1, 0.0f);
    placer->Start();
    // The board is full, so no food floats and the preference has no candidates. One draw is left,
    // the one that picks the target among all foods.
    EXPECT_EQ(Board->Random().Steps(), before + 1);
    Run(*placer);
    int stones = 0;
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v) stones += KeyAt(u, v) == "Stone1";
    EXPECT_EQ(stones, 1);
}

TEST_F(PlacerLandingTest, EggsOnlyInTheUpperFiveRowsAndHotStonesCarryTheirPowerBeforeLanding) {
    // Food fills the board and the request says FoodUp7, so a single seed could land in the upper
    // rows by chance. Five seeds make it likelier that a wrong row range shows; rows 0 to 4 are
    // the allowed ones.
    for (int32_t seed : {1, 2, 3, 4, 5}) {
        MakeFullBoard(seed);
        FillMain("Food_A");
        auto egg = PlacerExtensions::CreatePlacerEgg(*Board, Stick, Me, AreaModes::All, SkillOpenAreaMode::One,
                                                     PieceFindOptions::FoodUp7, false, 0.0f);
        egg->Start();
        Run(*egg);
        auto eggs = Board->FindMainPieces([](TazenPiece& p) { return p.TypeId() == Tessil::String("EggClosed"); },
                                          AreaModes::All);
        ASSERT_EQ(eggs.size(), 1u);
        EXPECT_LE(eggs[0]->V(), 4) << seed;
        Settle();  // the dropped food's fall ends before the board goes
    }
    auto hot = std::make_shared<StoneHotPlacer>(Board.get(), std::make_shared<PieceActionRequest>());
    hot->Request().FindOption = PieceFindOptions::FoodAll;
    // Set before the start, because the stone is made at the start and already has 3 Hp while it
    // flies.
    hot->Request().Power = 3;
    Put(0, 0, "Food_B");
    Board->AddPlacer(hot, true);
    // The flying hot stone is the one made but not yet in a cell.
    TazenPiece* flying = nullptr;
    // Walks the piece ids, since a stone in flight is in no cell and a board search would miss it.
    // Find may return null for an id and a piece may have no info, so both are checked before
    // TypeId is read.
    for (int32_t id = 0; id <= Board->Pieces().Count() + 1; ++id)
        if (TazenPiece* p = Board->Pieces().Find(id); p && p->Info() && p->TypeId() == Tessil::String("StoneHot"))
            flying = p;
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->Hp, 3);
    EXPECT_FALSE(flying->IsInBoard());
    EXPECT_FALSE(hot->IsFinished);
    Run(*hot);
    auto stones = Board->FindMainPieces([](TazenPiece& p) { return p.TypeId() == Tessil::String("StoneHot"); },
                                        AreaModes::All);
    ASSERT_EQ(stones.size(), 1u);
    // The same 3 Hp as in flight: landing does not reset the power.
    EXPECT_EQ(stones[0]->Hp, 3);
}

TEST_F(PlacerLandingTest, ABombPlacerOfThreeOverTwoUpperFoodsReplacesTwo) {
    Put(0, 1, "Food_A");
    Put(5, 3, "Food_B");
    Put(2, 6, "Food_A");  // below the upper rows
    // Three bombs are asked for, but only (0,1) and (5,3) lie in rows 0 to 4. The food in row 6 is
    // no substitute, so two bombs land and two events are raised instead of the action failing.
    auto bomb = PlacerExtensions::CreatePlacerBomb(*Board, Stick, Me, AreaModes::All, SkillOpenAreaMode::One, 3, {});
    ASSERT_NE(bomb, nullptr);
    bomb->Start();
    Settle();
    EXPECT_EQ(KeyAt(0, 1), "Bomb");
    EXPECT_EQ(KeyAt(5, 3), "Bomb");
    EXPECT_EQ(KeyAt(2, 6), "Food_A");
    EXPECT_EQ(CountLines("GuiTypes.ktype|BombPlaced"), 2);
}

// At a time scale of 2 a replacement's delay of 0.5 s takes four frames of
// 0.125 real seconds: the flight, which marks its target, starts in the fourth.
TEST_F(PlacerLandingTest, AReplacementDelayIsRealTime) {
    TazenPiece* food = Put(0, 1, "Food_A");
    auto bomb = PlacerExtensions::CreatePlacerBomb(*Board, Stick, Me, AreaModes::All, SkillOpenAreaMode::One, 1, {});
    bomb->Request().Delay = 0.5f;
    bomb->Start();
    // Three frames make 0.375 real seconds, still below the 0.5 of the delay, although 0.75 game
    // seconds have gone by. A delay counted in game time would have ended in the second frame.
    for (int i = 0; i < 3; ++i) ScaledFrame(0.25f, 0.125f);
    EXPECT_FALSE(food->IsOperating);
    ScaledFrame(0.25f, 0.125f);
    EXPECT_TRUE(food->IsOperating);
    Run(*bomb);
    EXPECT_EQ(KeyAt(0, 1), "Bomb");
}

TEST_F(PlacerLandingTest, AnUnknownKeyFinishesTheActionWithALogLine) {
    SetRules("<AttackAreaPiece>Area_Attack</AttackAreaPiece>");  // no garbage group: no key
    Put(0, 0, "Food_A");
    auto placer = PlacerExtensions::CreatePlacerGarbage(*Board, Stick, Me, AreaModes::All, SkillOpenAreaMode::One,
                                                        PieceFindOptions::FoodAll, 1, 0.0f);
    // Empties the log so that logs[0] is the first line written by Start.
    Device->ClearLogs();
    placer->Start();
    EXPECT_TRUE(placer->IsFinished);
    const auto logs = Device->PlainLogs();
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs[0].Text.find("key"), std::string::npos);
    // The food must not stay marked: no flight will come to clear the mark, and a marked piece is
    // passed over by the finders.
    EXPECT_FALSE(Board->GetLayer(LayerId::Main)->GetPiece(0, 0)->IsOperating);
}

TEST_F(PlacerLandingTest, LandingsAfterTheBoardIsGoneDoNothing) {
    FillMain("Food_A");
    auto placer = PlacerExtensions::CreatePlacerGarbage(*Board, Stick, Me, AreaModes::All, SkillOpenAreaMode::One,
                                                        PieceFindOptions::FoodAll, 1, 0.5f);
    placer->Start();
    // The 0.5 s delay is still pending here. The test keeps the placer alive through its shared
    // pointer, so the frames below run its pending steps with no board behind them; they must
    // neither touch the board nor finish the action.
    Board.reset();
    Settle();
    EXPECT_FALSE(placer->IsFinished);
}

TEST_F(PlacerLandingTest, ThreeDelayedGarbagePlacersLandInOrderAndRepeatForTheSameSeed) {
    // Plays one whole round on a new board and returns the garbage cells with a reduced trace, so
    // that two rounds with the same seed can be compared by value.
    auto play = [this](int32_t seed) {
        // Lets the actions of the round before end while their board still exists, since
        // MakeFullBoard destroys it.
        Settle();
        MakeFullBoard(seed);
        // Fills all 64 cells in a checkerboard, (0,0) with Food_B and (0,1) with Food_A, so the
        // placers have many cells to choose from and the choice depends on the seed.
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v) Put(u, v, (u + v) % 2 ? "Food_A" : "Food_B");
        Lines.clear();
        std::vector<std::shared_ptr<PieceAction>> placers;
        for (int i = 0; i < 3; ++i) {
            // The delays are 0, 0.1 and 0.2 s, all shorter than one frame of 0.25 s, so the order
            // of the three can't come from frame boundaries alone.
            placers.push_back(PlacerExtensions::CreatePlacerGarbage(*Board, Stick, Me, AreaModes::All,
                                                                    SkillOpenAreaMode::Sibling4,
                                                                    PieceFindOptions::FoodUp7, 1, 0.1f * i));
            placers.back()->Start();
        }
        Settle();
        for (const auto& p : placers) EXPECT_TRUE(p->IsFinished);
        std::vector<Int2> garbage;
        // The fixed scan order, column by column, makes the two lists comparable with a plain
        // equality check.
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v)
                if (KeyAt(u, v) == "Garbage1") garbage.emplace_back(u, v);
        // Sounds, events and flight goals in order; clock and object numbers go on across boards.
        std::vector<std::string> trace;
        for (const auto& l : Lines) {
            // Cuts off the prefix up to the space after the frame field: from a line containing \"
            // f=12 env X\" the part \"env X\" is left.
            const std::string t = l.substr(l.find(' ', l.find(" f=") + 1) + 1);
            if (t.rfind("env ", 0) == 0) trace.push_back(t);
            // Keeps the text from MoveTo on, which drops the object number in front of it and
            // leaves the flight goal.
            if (const auto m = t.find("MoveTo("); m != std::string::npos) trace.push_back(t.substr(m));
        }
        return std::make_pair(garbage, trace);
    };
    const auto [cells, trace] = play(777);
    // Three separate cells also prove that no placer chose a cell another one had already taken.
    ASSERT_EQ(cells.size(), 3u);
    for (Int2 c : cells) EXPECT_LE(c.V, 6);
    // Counted before the second round, because play clears Lines.
    EXPECT_EQ(CountLines("GuiTypes.ktype|GarbageBlaced"), 3);
    const auto [again, traceAgain] = play(777);
    EXPECT_EQ(again, cells);
    EXPECT_EQ(traceAgain, trace);
}

// ---------------------------------------------------------------- power, lock, light, rainbow

TEST_F(PlacerLandingTest, PowerPrefersTheHighestLevelAndClearsItsMark) {
    TazenPiece* two = Put(1, 1, "Level2");
    TazenPiece* three = Put(6, 6, "Level3");
    auto power = PlacerExtensions::CreatePlacerPowerPiece(*Board, Stick, Me, AreaModes::All, SkillOpenAreaMode::One, {});
    power->Start();
    // Level3 wins over Level2 wherever they stand, and only the chosen piece is marked.
    EXPECT_TRUE(three->IsOperating);
    EXPECT_FALSE(two->IsOperating);
    Run(*power);
    // Not food: popped and replaced by a random food (none in this level's list), mark cleared.
    EXPECT_FALSE(three->IsOperating);

    TazenPiece* food = Put(2, 2, "Food_A");
    // Empties both level cells so that the food is the only candidate left for the second power.
    Board->GetLayer(LayerId::Main)->PickPiece(1, 1);
    Board->GetLayer(LayerId::Main)->PickPiece(6, 6);
    auto again = PlacerExtensions::CreatePlacerPowerPiece(*Board, Stick, Me, AreaModes::All, SkillOpenAreaMode::One, {});
    again->Start();
    Run(*again);
    // Food keeps its cell and takes the power itself, unlike the level piece above, which was
    // popped.
    EXPECT_TRUE(food->IsPowerPiece);
    EXPECT_FALSE(food->IsOperating);  // it can go on the stick again
}

TEST_F(PlacerLandingTest, ALockDropsOntoAStrongerLockAndReplacesAnEqualOne) {
    struct Case {
        const char* There;
        std::string After;
    };
    for (const Case& c : {Case{"Lock2", "Lock2"}, Case{"Lock1", "Lock1"}}) {
        SCOPED_TRACE(c.There);
        Board->GetLayer(LayerId::Up)->Clear();
        // Kept for the pointer comparison below: with Lock1 onto Lock1 the key is the same before
        // and after, so only the object shows whether the lock was replaced.
        TazenPiece* old = Put(4, 4, c.There, LayerId::Up);
        auto lock = std::make_shared<LockPlacer>(Board.get(), std::make_shared<PieceActionRequest>());
        lock->Request().FindOption = PieceFindOptions::FixedPosition;
        lock->Request().FixedPosition = Int2(4, 4);
        lock->Request().Power = 1;
        lock->Start();
        Run(*lock);
        EXPECT_TRUE(lock->IsFinished);
        TazenPiece* now = Board->GetLayer(LayerId::Up)->GetPiece(4, 4);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->TypeId().str(), c.After);
        // Level 1 onto level 2 keeps the old lock; onto level 1 the new one takes the cell.
        EXPECT_EQ(now == old, std::string(c.There) == "Lock2");
    }
}

TEST_F(PlacerLandingTest, ALightAbsorbingTargetIsPoppedYetNamedLastPlaced) {
    // Being food, the absorber is accepted as a target for the light. Its AbsorbLightSource flag
    // then makes the landing pop it instead of wrapping it, so its WrapType must not become Light.
    TazenPiece* absorber = Put(3, 3, "Absorber");
    auto light = PlacerExtensions::CreatePlacerLightSource(*Board, Stick, Me, AreaModes::All, SkillOpenAreaMode::One,
                                                           {}, 0);
    light->Start();
    Run(*light);
    EXPECT_TRUE(light->IsFinished);
    EXPECT_EQ(Board->LastPlacedPiece(), absorber);
    EXPECT_NE(Board->GetRoundPiecePopRecord(Tessil::String("Absorber")), nullptr);
    EXPECT_NE(absorber->WrapType, PieceWrapType::Light);
}

TEST_F(PlacerLandingTest, WhileTheTutorialForbidsDishesDishAndBombPlacersAreRefusedRainbowsBuilt) {
    Put(0, 0, "Food_A");
    Board->SetCanMakeDish(false);
    // The same call is made before and after the flag changes, so the flag alone explains the null
    // and the later success.
    auto dish = [this] {
        return PlacerExtensions::CreatePlacerDish(*Board, Stick, Me, AreaModes::All, DishTypes::Line, {}, {}, 0);
    };
    EXPECT_EQ(dish(), nullptr);
    EXPECT_EQ(PlacerExtensions::CreatePlacerBomb(*Board, Stick, Me, AreaModes::All, SkillOpenAreaMode::One, 1, {}),
              nullptr);
    EXPECT_NE(PlacerExtensions::CreatePlacerRainbow(*Board, Stick, Me, AreaModes::All, 1, {}), nullptr);
    Board->SetCanMakeDish(true);
    EXPECT_NE(dish(), nullptr);
    Settle();
}

TEST_F(PlacerLandingTest, RainbowsAreCountedAtStart) {
    TazenPiece* food = Put(0, 0, "Food_A");
    auto rainbow = PlacerExtensions::CreatePlacerRainbow(*Board, Stick, Me, AreaModes::All, 1, {});
    rainbow->Start();
    // Read straight after Start, before any frame: the counters for the round and the level and
    // the event all belong to the start, not to the landing.
    EXPECT_EQ(Board->StatsRound().RainbowMade, 1);
    EXPECT_EQ(Board->StatsLevel().RainbowMade, 1);
    EXPECT_EQ(CountLines("GuiTypes.ktype|RainbowMadeInStick"), 1);
    Board->GetLayer(LayerId::Main)->PickPiece(food->U(), food->V());
    Settle();
    EXPECT_EQ(Board->StatsRound().RainbowMade, 1);  // gone before it landed, still counted
    EXPECT_TRUE(rainbow->IsFinished);
}

// ---------------------------------------------------------------- dishes

TEST_F(PlacerLandingTest, DishEffectsByChangeTypeAndTheThirdCellOfTwoTypesGetsNone) {
    struct Case {
        const char* Change;
        const char* Effect;
    };
    for (const Case& c : {Case{"BossA", "EffectActor.DishBoss"}, Case{"", "EffectActor.DishGarbage"}}) {
        Lines.clear();
        Put(0, 0, "Food_A");
        // The projectile also depends on the side: from DefenderSide an empty change type flies as
        // DishGarbage, while the record test further down expects DishBonusLine for a line dish
        // from MySide.
        auto dish = PlacerExtensions::CreatePlacerDish(*Board, Stick, PlayerSides::DefenderSide, AreaModes::All,
                                                       DishTypes::Line, {}, Tessil::String(c.Change), 0);
        dish->Start();
        EXPECT_GE(Find(c.Effect), 0) << c.Change;
        Run(*dish);
        EXPECT_TRUE(dish->IsFinished);
    }

    Board->GetLayer(LayerId::Main)->Clear();
    TazenPiece* a = Put(0, 7, "Food_A");
    TazenPiece* b = Put(1, 7, "Food_A");
    TazenPiece* c = Put(2, 7, "Food_A");
    auto dish = std::make_shared<DishPlacer>(Board.get(), std::make_shared<PieceActionRequest>(), Tessil::String());
    dish->MultipleRequest = std::make_shared<MultiplePieceActionRequest>();
    dish->MultipleRequest->Positions = std::vector<Int2>{{0, 7}, {1, 7}, {2, 7}};
    // Types are matched to positions by index: (0,7) gets Cross, (1,7) gets Horizontal, and (2,7)
    // has no entry and stays without a dish. The action must still finish with that third flight.
    dish->MultipleRequest->DishTypes = {DishTypes::Cross, DishTypes::Horizontal};
    dish->Start();
    Run(*dish);
    EXPECT_EQ(a->CompondDishType(), DishTypes::Cross);
    EXPECT_EQ(b->CompondDishType(), DishTypes::Horizontal);
    EXPECT_EQ(c->CompondDishType(), DishTypes::None);
    EXPECT_FALSE(a->IsOperating);
    EXPECT_EQ(Board->StatsRound().CrossDishMade, 1);
}

TEST_F(PlacerLandingTest, DishLandingsOnStonesEggsAndCancelledTargets) {
    // With the stone ability every remaining target becomes a stone that carries the dish.
    GamePlays::Ability()->Defend_DishFoodToStone = true;
    Put(0, 0, "Food_A");
    auto stone = PlacerExtensions::CreatePlacerDish(*Board, Stick, Me, AreaModes::All, DishTypes::Vertical, {}, {}, 0);
    stone->Start();
    Run(*stone);
    ASSERT_EQ(KeyAt(0, 0), "Stone1");
    EXPECT_EQ(Board->GetLayer(LayerId::Main)->GetPiece(0, 0)->CompondDishType(), DishTypes::Vertical);
    // Turned off again so that the egg and the cancelled dish below take their own branches.
    GamePlays::Ability()->Defend_DishFoodToStone = false;

    // A closed egg opens; an opened egg is food here, so it carries the dish.
    Board->GetLayer(LayerId::Main)->Clear();
    Put(5, 5, "EggClosed");
    auto egg = std::make_shared<DishPlacer>(Board.get(), std::make_shared<PieceActionRequest>(), Tessil::String());
    egg->Request().FindOption = PieceFindOptions::FixedPosition;
    egg->Request().FixedPosition = Int2(5, 5);
    egg->Request().DishType = DishTypes::Line;
    egg->Start();
    Run(*egg);
    ASSERT_EQ(KeyAt(5, 5), "EggOpened");
    EXPECT_TRUE(Board->GetLayer(LayerId::Main)->GetPiece(5, 5)->IsCompondDish());

    // A target popped in flight counts no dish but counts the flight down.
    TazenPiece* gone = Put(6, 6, "Food_A");
    // The egg's line dish may already be in this counter, so the check compares with the value
    // before the flight and not with zero.
    const int32_t made = Board->StatsRound().LineDishMade;
    auto cancel = std::make_shared<DishPlacer>(Board.get(), std::make_shared<PieceActionRequest>(), Tessil::String());
    cancel->Request().FindOption = PieceFindOptions::FixedPosition;
    cancel->Request().FixedPosition = Int2(6, 6);
    cancel->Start();
    // Taken after Start, so the flight is already under way; its landing must still be counted
    // down or the action would never finish.
    Board->GetLayer(LayerId::Main)->PickPiece(gone->U(), gone->V());
    Run(*cancel);
    EXPECT_TRUE(cancel->IsFinished);
    EXPECT_EQ(Board->StatsRound().LineDishMade, made);
}

// Each dish landing branch: the order of its effects and sounds, and the
// replay's check records it leaves, its own last.
TEST_F(PlacerLandingTest, EachDishLandingBranchLeavesItsRecordsInOrder) {
    // The records hold the dish type as a number, so the expected texts are built from the enum
    // value.
    const std::string line = std::to_string(static_cast<int>(DishTypes::Line));
    struct Case {
        const char* Name;
        const char* Target;
        const char* Change;
        bool Stone;
        bool Cancel;
        std::vector<std::string> Records;
        std::vector<std::string> Order;  // trace texts from the landing on
    };
    // Change, Stone and Cancel select the branch together with the target. A plain food keeps its
    // cell and leaves one record. Where the piece is replaced, the records of making and setting
    // the new piece come first and the branch's own record closes the list; Level3, which is not
    // food, leaves three that way.
    const Case cases[] = {
        {"food", "Food_A", "", false, false, {"DishFood [4,4] " + line + " Food_A"},
         {"Game_PieceReplace", "GuiTypes.ktype|DishMadeInStick"}},
        {"change type", "Food_A", "Stone1", false, false,
         {"SetPiece [4,4] 1 Stone1", "DishChangeType [4,4] " + line + " Food_A"},
         {"Game_PieceReplace", "DetachFromParent", "SetParentLayer", "ScaleUpDownEffect"}},
        {"food to stone", "Food_A", "", true, false,
         {"SetPiece [4,4] 1 Stone1", "DishFoodToStone [4,4] " + line + " "},
         {"Game_PieceReplace", "DetachFromParent", "SetParentLayer", "ScaleUpDownEffect"}},
        {"other", "Level3", "", false, false,
         {"CreateRandomPiece [0,0] 0 Food_B", "SetPiece [4,4] 1 Food_B",
          "DishOther [4,4] " + line + " Food_B"},
         {"Game_PieceReplace", "DetachFromParent", "SetParentLayer", "ScaleUpDownEffect", "GuiTypes.ktype|DishMadeInStick"}},
        {"cancelled", "Food_A", "", false, true, {"DishCancel [0,0] 0 "}, {"Destroy()"}},
    };
    // The flag is static and outlives the board, so it is switched off again after the last case.
    TazenBoard::RecorderExInfoEnabled = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeFullBoard();
        auto& pieces = Board->PlayingLevel()->Pieces;
        // With Food_B as the only entry, the random piece of the \"other\" case is known in
        // advance and its record can be compared as text.
        pieces.clear();
        pieces.push_back(std::make_shared<Varnik::Infos::PieceSetup>());
        pieces.back()->Piece = Tessil::String("Food_B");
        GamePlays::Ability()->Defend_DishFoodToStone = c.Stone;
        // Records are attached to the latest step, so one has to exist before the dish starts.
        Board->RecordStep(ReplayActionType::Click, 0, 0);
        TazenPiece* target = Put(4, 4, c.Target);
        auto dish = PlacerExtensions::CreatePlacerDish(*Board, Stick, Me, AreaModes::All, DishTypes::Line, {},
                                                       Tessil::String(c.Change), 0);
        ASSERT_NE(dish, nullptr);
        auto& records = Board->Record()->Info()->Steps.back()->ExInfos;
        // Discards whatever the preparation recorded, so the list holds only what the dish leaves.
        records.clear();
        dish->Start();
        EXPECT_TRUE(records.empty()) << "nothing is recorded before the landing";
        if (c.Cancel) Board->GetLayer(LayerId::Main)->PickPiece(target->U(), target->V());
        Run(*dish);
        EXPECT_TRUE(dish->IsFinished);
        std::vector<std::string> got;
        for (const auto& r : records) got.push_back(r->ToString());
        EXPECT_EQ(got, c.Records);

        // The flight is the same in all five cases. The index runs on into the loop after it, so
        // the landing lines must come after the projectile is gone.
        int at = Find("Game_PieceFly");
        for (const char* text : {"CreateProjectile(\"EffectActor.DishBonusLine\"", "MoveTo", "Impact", "DestroyShape"}) {
            at = Find(text, at);
            EXPECT_GE(at, 0) << text;
        }
        for (const std::string& text : c.Order) {
            at = Find(text, at);
            EXPECT_GE(at, 0) << text;
        }
        // The replace sound belongs to landings that reach a target; a cancelled one must stay
        // without it.
        if (c.Cancel) {
            EXPECT_EQ(Find("Game_PieceReplace"), -1);
        }
        GamePlays::Ability()->Defend_DishFoodToStone = false;
        Settle();
    }
    TazenBoard::RecorderExInfoEnabled = false;
}

// The power and lock landings, in the order the effects show them.
TEST_F(PlacerLandingTest, PowerAndLockLandingsRunInTheirOrder) {
    struct Case {
        const char* Name;
        // Prepare and Make are functions because each case gets a new board: pieces and actions
        // built with the table would belong to the board that is replaced.
        std::function<void()> Prepare;
        std::function<std::shared_ptr<PieceAction>()> Make;
        std::vector<std::string> Order;
        const char* Never = nullptr;  // a trace text the landing must not show
    };
    auto fixedLock = [this] {
        auto lock = std::make_shared<LockPlacer>(Board.get(), std::make_shared<PieceActionRequest>());
        lock->Request().FindOption = PieceFindOptions::FixedPosition;
        lock->Request().FixedPosition = Int2(5, 5);
        lock->Request().Power = 1;
        return std::shared_ptr<PieceAction>(lock);
    };
    auto power = [this] {
        return PlacerExtensions::CreatePlacerPowerPiece(*Board, Stick, Me, AreaModes::All, SkillOpenAreaMode::One, {});
    };
    const Case cases[] = {
        // Food takes the power where it stands: nothing is popped or set.
        {"power onto food", [this] { Put(2, 2, "Food_A"); }, power,
         {"Game_PieceFly", "MoveTo", "Destroy()", "Game_PieceReplace"}},
        // Anything else is popped and its cell gets a new food that pulses.
        {"power onto a level piece",
         [this] {
             // A list with one entry makes the random replacement food predictable.
             auto& pieces = Board->PlayingLevel()->Pieces;
             pieces.clear();
             pieces.push_back(std::make_shared<Varnik::Infos::PieceSetup>());
             pieces.back()->Piece = Tessil::String("Food_B");
             Put(2, 2, "Level3");
         },
         power,
         {"Game_PieceFly", "MoveTo", "Destroy()", "Game_PieceReplace", "DetachFromParent", "SetParentLayer",
          "ScaleUpDownEffect"}},
        {"lock onto an equal lock", [this] { Put(5, 5, "Lock1", LayerId::Up); }, fixedLock,
         {"Game_Garbage", "MoveTo", "GravityPop", "SetParentLayer", "ScaleUpDownEffect", "SetRenderOrder(0)",
          "GuiTypes.ktype|LockPlaced"}},
        {"lock onto an empty cell", [] {}, fixedLock,
         {"Game_Garbage", "MoveTo", "SetParentLayer", "ScaleUpDownEffect", "SetRenderOrder(0)",
          "GuiTypes.ktype|LockPlaced"}},
        // A closed cell takes no lock: its view goes and nothing is raised.
        {"lock onto a closed cell", [this] { Put(5, 5, "Closed", LayerId::Down); }, fixedLock,
         {"Game_Garbage", "MoveTo", "Destroy()"}, "LockPlaced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeFullBoard();
        c.Prepare();
        // Cleared after Prepare, so lines from putting pieces down can't be taken for part of the
        // landing.
        Lines.clear();
        auto action = c.Make();
        ASSERT_NE(action, nullptr);
        action->Start();
        Run(*action);
        EXPECT_TRUE(action->IsFinished);
        int at = 0;
        for (const std::string& text : c.Order) {
            at = Find(text, at);
            EXPECT_GE(at, 0) << text;
        }
        // Searched over the whole trace, unlike the ordered texts, because the event must be
        // absent at any point of the flight or landing.
        if (c.Never) {
            EXPECT_EQ(Find(c.Never), -1);
        }
        Settle();
    }
}

TEST_F(PlacerLandingTest, AChangeTypeThatMakesNoPieceLeavesTheContent) {
    TazenPiece* food = Put(2, 2, "Food_A");
    // No registered piece has this key, so the replacement can't be made. The landing must then
    // keep the same food object in the cell, clear its mark so it can be chosen again, and still
    // finish.
    auto dish = PlacerExtensions::CreatePlacerDish(*Board, Stick, Me, AreaModes::All, DishTypes::Line, {},
                                                   Tessil::String("NoSuchPiece"), 0);
    dish->Start();
    Run(*dish);
    EXPECT_TRUE(dish->IsFinished);
    EXPECT_EQ(Board->GetLayer(LayerId::Main)->GetPiece(2, 2), food);
    EXPECT_FALSE(food->IsOperating);
}

}  // namespace
