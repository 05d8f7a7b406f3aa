// The passives of both sides at the step boundaries: what they make, where
// their effects start, and which of them draw from the board's generator.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/PieceInfo.h"
#include "game/board/BoardLayer.h"
#include "game/pieces/LineMatcher.h"
#include "game/pieces/Placers.h"
#include "game/board/StickHint.h"
#include "game/pieces/TazenPiece.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/GamePlayAbility.h"
#include "game/board/tests/board_pets_fixture.h"
#include "model/definitions/StickInfo.h"

namespace VarnikSkillTest {
namespace {

class StepPassives : public PetBoardTest {};

TEST_F(StepPassives, FillEnergyFoodDrawsOnlyWhenAPetHasAFavouriteFood) {
    // Placers and Draws are per side. The pet with "Any" counts as having no favourite, so that
    // row expects the same as no pets at all.
    struct Case {
        std::vector<std::string> Pets;
        int Placers;
        int Draws;
    } cases[] = {
        {{}, 0, 0},
        {{"Ball", "Any"}, 0, 0},
        {{"Ball", "Meat"}, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Pets.size());
        // Each case needs a fresh board and an empty ledger. Tearing down first keeps the calls
        // paired with the SetUp the framework has already run and the TearDown it runs at the end.
        TearDown();
        SetUp();
        Start(c.Pets, c.Pets);
        for (int32_t u = 0; u < 8; ++u) Put(u, 7, "Food_C");
        Ability().Attack_FillEnergyFoodEachStep = 3;
        Ability().Defend_FillEnergyFoodEachStep = 3;
        Board->HandleMyPassive_NewStep(false);
        Board->HandleDefenderPassive_NewStep(false);
        EXPECT_EQ(static_cast<int>(Placers(PlayerSides::MySide).size()), c.Placers);
        EXPECT_EQ(static_cast<int>(Placers(PlayerSides::DefenderSide).size()), c.Placers);
        // Both sides ran, hence twice the draws. Three placers cost one draw per side, not one
        // each.
        EXPECT_EQ(Ledger.Count("TazenBoard.FillEnergyFood"), 2 * c.Draws);
        if (c.Placers == 0) {
            // Total covers the draws under every tag. A passive that makes nothing must leave the
            // generator alone, or all later random results of the board would shift.
            EXPECT_EQ(Ledger.Total(), 0);
        }
        for (const auto& p : Board->PiecePlacers()) EXPECT_TRUE(p->IsStarted()) << "food placers fly at once";
    }
}

TEST_F(StepPassives, StonesAndLocksForNoComboOnlyAfterARoundWithoutTargets) {
    Start({}, {});
    Ability().Defend_NoComboPopAddStone = 2;
    Ability().Defend_MakeLockIfNoMatch = 1;
    // One collected target is enough to hold back both the stones and the lock.
    Board->StatsRound().TargetCollected = 1;
    Board->HandleDefenderPassive_NewStep(false);
    EXPECT_TRUE(Board->PiecePlacers().empty());

    Board->StatsRound().TargetCollected = 0;
    Board->HandleDefenderPassive_NewStep(false);
    const auto made = Placers(PlayerSides::DefenderSide);
    // Two stones and one lock. ASSERT, because the lines below index into the list.
    ASSERT_EQ(made.size(), 3u);
    // The cast gives null for a placer that is not a LockPlacer, which tells the stones from the
    // lock without a type field.
    EXPECT_EQ(dynamic_cast<LockPlacer*>(made[0].get()), nullptr);
    EXPECT_EQ(dynamic_cast<LockPlacer*>(made[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<LockPlacer*>(made[2].get()), nullptr) << "the locks come after the stones";
    for (const auto& p : made) {
        EXPECT_EQ(p->Request().FindOption, PieceFindOptions::FoodUp7);
        EXPECT_EQ(p->Request().OriginPosition, OriginPositionTypes::Tower);
    }
}

TEST_F(StepPassives, ADefenderAbilityStartsAtThePetThatHoldsItElseAtTheTower) {
    Start({}, {"Any", "Dumper"});
    // The position is asked from the pet list rather than written down, so the test does not
    // depend on the slot the pet is put in. The ASSERT rules out that both sides agree on None.
    const OriginPositionTypes pet = Board->DefenderPetList()->FindPosition(DefendAbilities::AddGarbageEachStep);
    ASSERT_NE(pet, OriginPositionTypes::None);
    EXPECT_EQ(Board->FindOriginPosition(DefendAbilities::AddGarbageEachStep), pet);
    // Neither of the two pets holds this ability, so the search falls back to the tower.
    EXPECT_EQ(Board->FindOriginPosition(DefendAbilities::AddLockEachStep), OriginPositionTypes::Tower);

    Ability().Defend_AddGarbageEachStep = 1;
    Ability().Defend_AddLockEachStep = 1;
    Board->HandleDefenderPassive_NewStep(false);
    const auto made = Placers(PlayerSides::DefenderSide);
    // One placer per ability, the garbage before the lock, so each can be checked for its own
    // origin.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->Request().OriginPosition, pet);
    EXPECT_EQ(made[1]->Request().OriginPosition, OriginPositionTypes::Tower);
}

TEST_F(StepPassives, MoveMatchSwapsNoMorePairsThanThereAreHints) {
    Start({}, {});
    // One swap makes a line: (2, 1) up into row 0.
    Put(0, 0, "Food_A");
    Put(1, 0, "Food_A");
    Put(2, 0, "Food_B");
    Put(2, 1, "Food_A");
    PieceMoveHintCollection hints;
    hints.Calculate(*Board, false, false);
    // Guards the setup: the test below means something just when the board offers exactly one
    // move.
    ASSERT_EQ(hints.Hints.size(), 1u);

    // Three swaps are asked for and one hint exists, so the number of hints is the limit.
    Ability().Attack_MoveMatchPiece = 3;
    Board->HandleMyPassive_FinishStep();
    EXPECT_EQ(KeyAt(2, 0), "Food_A");
    EXPECT_EQ(KeyAt(2, 1), "Food_B");
    // One swapped pair makes two of these, so a second swap would show up here as more.
    EXPECT_EQ(CountLines("MakeBlastingBG"), 2);
    EXPECT_EQ(Board->PiecePoppers().size(), 1u) << "a timer the settle waits for";
    // The list is shuffled with one draw even though it holds a single hint. Skipping the draw for
    // short lists would change the random sequence.
    EXPECT_EQ(Ledger.Count("TazenBoard.MoveMatchPiece"), 1) << "the shuffle of the hint list";

    // No hint: nothing moves, nothing waits.
    TearDown();
    SetUp();
    Start({}, {});
    Put(0, 0, "Food_A");
    Ability().Attack_MoveMatchPiece = 3;
    Board->HandleMyPassive_FinishStep();
    // The view lines are checked on the newly set up board, so the two from the first half do not
    // count here.
    EXPECT_EQ(CountLines("MakeBlastingBG"), 0);
    EXPECT_TRUE(Board->PiecePoppers().empty());
}

TEST_F(StepPassives, PickedUpDishesFlyToThePetThatHoldsTheAbilityElseFallOff) {
    for (const bool picker : {false, true}) {
        SCOPED_TRACE(picker);
        TearDown();
        SetUp();
        Start({}, picker ? std::vector<std::string>{"Picker"} : std::vector<std::string>{});
        // The pointer is read again after the piece has left its cell, so the piece has to live on
        // until its flight or fall is over.
        TazenPiece* dish = Put(3, 3, "Food_A");
        dish->MakeCompondDish(*Board, DishTypes::Line, false);
        Put(4, 4, "Food_B");
        // Two dishes may be taken and there is one on the board. The plain food must not be used
        // to make up the number.
        Ability().Defend_PickupDishEachStep = 2;
        Board->HandleDefenderPassive_NewStep(false);
        EXPECT_EQ(KeyAt(3, 3), "") << "taken off at once";
        EXPECT_EQ(KeyAt(4, 4), "Food_B") << "not a dish";
        // The two effects exclude each other: a dish either falls off or flies to the pet that
        // holds the ability.
        EXPECT_EQ(CountLines("GravityPop"), picker ? 0 : 1);
        EXPECT_EQ(CountLines("CurveMoveToOriginPosition"), picker ? 1 : 0);
        // The cell is empty right after the call, while the piece itself counts as popped when its
        // effect has run out. 90 frames give it time for that.
        for (int i = 0; i < 90; ++i) Frame();
        EXPECT_TRUE(dish->Popped);
        EXPECT_FALSE(dish->IsInBoard());
    }
}

TEST_F(StepPassives, FillEmptyPlaceDrawsEveryFreeCellAtOnce) {
    Start({}, {});
    // Puts Food_B into the level's piece list, which is the food expected in the free cell. The
    // cells around it hold Food_A, so the two cannot be mixed up.
    auto setup = std::make_shared<Varnik::Infos::PieceSetup>();
    setup->Piece = Tessil::String("Food_B");
    Mode->Level->Pieces.push_back(setup);
    // Fills 63 of the 64 cells and leaves (5, 5) free, so one effect line is expected below.
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v)
            if (!(u == 5 && v == 5)) Put(u, v, "Food_A");
    Ability().Attack_FillEmptyPlace = true;
    Board->HandleMyPassive_NewStep(false);
    EXPECT_EQ(KeyAt(5, 5), "Food_B");
    EXPECT_TRUE(Board->PiecePlacers().empty()) << "made at once, not placed";
    EXPECT_EQ(CountLines("ScaleEnterEffect"), 1);
}

TEST_F(StepPassives, TheDefendersPlacersComeInTheirListsOrderAndOnlyDishesStartAtOnce) {
    Start({}, {});
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v) Put(u, v, "Food_A");
    Ability().Defend_AddGarbageEachStep = 1;
    Ability().Defend_AddBubbleEachStep = 1;
    Ability().Defend_AddStoneEachStep = 1;
    Ability().Defend_AddLockEachStep = 1;
    Ability().Defend_LockTargetEachStep = 3;
    Ability().Defend_CreateDishEachStep = 2;
    Board->StatsRound().TargetCollected = 1;
    Board->HandleDefenderPassive_NewStep(false);
    // Without a goal target the lock on a target finds no cell and makes nothing.
    const auto made = Placers(PlayerSides::DefenderSide);
    // Four placers of one each plus two dishes make six. The three locks on targets that were
    // asked for add nothing.
    ASSERT_EQ(made.size(), 6u);
    // The expected options in the order garbage, bubble, stone, lock. The bubble is the one that
    // may go to any food, so its place at index 1 also pins the order.
    const PieceFindOptions finds[] = {PieceFindOptions::FoodUp7, PieceFindOptions::FoodAll,
                                      PieceFindOptions::FoodUp7, PieceFindOptions::FoodUp7};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(made[i]->Request().FindOption, finds[i]);
        EXPECT_FALSE(made[i]->IsStarted()) << "waits for the step start";
    }
    EXPECT_EQ(made[1]->Request().OpenAreaMode, SkillOpenAreaMode::None) << "a bubble opens no area";
    EXPECT_NE(dynamic_cast<LockPlacer*>(made[3].get()), nullptr);
    for (std::size_t i = 4; i < 6; ++i) {
        EXPECT_EQ(made[i]->Request().DishType, DishTypes::Line);
        // The dishes are already running when the passive returns, unlike the four before them.
        // Code that starts waiting placers later must expect this mix in one list.
        EXPECT_TRUE(made[i]->IsStarted()) << "dishes start at once";
    }
}

TEST_F(StepPassives, MyStepStartDishesStartAtOnceAndTheStickClears) {
    Start({}, {});
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v) Put(u, v, "Food_A");
    auto stick = std::make_shared<TazenStick>(&View->HeadlessStick(), View.get());
    stick->StickSize = 5;
    stick->StickEnabled = true;
    View->HeadlessStick().SetStickMain(stick);
    // One piece is on the stick beforehand, so the count of 0 below comes from the clearing and
    // not from a stick that was empty all along.
    stick->InternalInsert(Board->CreatePiece(Tessil::String("Food_B")), false);
    Ability().Attack_StickClearEachStep = true;
    Ability().Attack_CreateDishEachStep = 2;
    Board->HandleMyPassive_NewStep(false);
    EXPECT_EQ(stick->PieceCount(), 0);
    const auto made = Placers(PlayerSides::MySide);
    ASSERT_EQ(made.size(), 2u);
    for (const auto& p : made) {
        EXPECT_EQ(p->Request().DishType, DishTypes::Line);
        EXPECT_TRUE(p->IsStarted());
        EXPECT_EQ(p->Request().OriginPosition, OriginPositionTypes::Step) << "held by nobody";
    }
    // The stick was built with raw pointers to the view and its headless stick, so it is taken out
    // before the fixture takes the view down.
    View->HeadlessStick().SetStickMain(nullptr);
}

// The rules refresh the board's hint lists (the settle states and the stick
// tap read them); the view only hears that they changed.
TEST_F(StepPassives, TheRulesRecalculateTheStickHintsTheViewShows) {
    Start({}, {});
    auto stick = std::make_shared<TazenStick>(&View->HeadlessStick(), View.get());
    stick->StickSize = 5;
    stick->StickEnabled = true;
    stick->StickInfo = std::make_shared<Varnik::Model::StickInfo>();
    View->HeadlessStick().SetStickMain(stick);
    // Two Food_A on the stick and one in row 7 give the food hint, and the rock in the same row
    // gives the touch hint.
    stick->InternalInsert(Board->CreatePiece(Tessil::String("Food_A")), false);
    stick->InternalInsert(Board->CreatePiece(Tessil::String("Food_A")), false);
    Put(2, 7, "Food_A");
    Put(5, 7, "Rock");
    StickHintCollection& hints = *Board->StickHints();

    // With false the lists are not recalculated, so they stay empty although the board already
    // offers hints.
    Board->CheckShowStickHint(false);
    EXPECT_TRUE(hints.FoodHints.empty()) << "shown as they are";
    Board->CheckShowStickHint(true);
    EXPECT_FALSE(hints.FoodHints.empty());
    EXPECT_FALSE(hints.TouchHints.empty());

    // Without stick touches in the mode the touch refresh only clears the marks.
    hints.TouchHints.clear();
    Lines.clear();
    Board->CheckShowTouchHint(true);
    // The list was emptied by hand just before, so a refresh that recalculated it would have
    // filled it again.
    EXPECT_TRUE(hints.TouchHints.empty());
    EXPECT_EQ(CountLines("ClearStickTouchAiming"), 1);

    // A full stick shows so and leaves the lists alone; a result clears them.
    stick->StickSize = 2;
    Lines.clear();
    // The stick still holds its two pieces and its size is now 2, so it is full.
    Board->CheckShowStickHint(true);
    EXPECT_EQ(CountLines("ShowStickFull(False)"), 1);
    EXPECT_FALSE(hints.FoodHints.empty());
    // Makes room again, or the full stick would be handled first and the lists would stay as they
    // are.
    stick->StickSize = 5;
    Board->SetGameResultForTests(GameResults::Win);
    Board->CheckShowStickHint(true);
    EXPECT_TRUE(hints.FoodHints.empty());
    EXPECT_TRUE(hints.TouchHints.empty());

    // No stick fitted: the indicators go.
    stick->StickInfo = nullptr;
    Lines.clear();
    Board->CheckShowStickHint(true);
    EXPECT_EQ(CountLines("HideStickIndicators"), 1);
}

}  // namespace
}  // namespace VarnikSkillTest
