/*
 * Builds poppers and upgraders on a small test board and checks how many actions appear, when they
 * finish and what they leave in the layers. A test places pieces, fires a factory call or starts
 * an action by hand, and then lets Run or Settle carry it to its end. Results are read from the
 * action's flags, from the pieces still on the board and from the logged calls that Find searches.
 * Factory results are also counted by the growth of the board's PiecePoppers list, so its size is
 * taken just before the call. Loops over cases share one board and must reset the pieces between
 * rounds.
 */
#include <gtest/gtest.h>

#include "game/pieces/tests/placer_fixture.h"

using namespace VarnikPieceTest;
using Varnik::Model::AreaModes;

namespace {

constexpr auto Stick = OriginPositionTypes::Stick;
constexpr auto Me = PlayerSides::MySide;

class PopperShotTest : public PlacerTest {
protected:
    // The returned shot has already been started by the factory, so callers go straight to Run and
    // must not call Start themselves.
    std::shared_ptr<PieceAction> PopAt(Int2 cell, int32_t power) {
        return PopperExtension::CreatePopperPosition(*Board, Stick, Me, cell, power, PopSiblingMode::None, {},
                                                     Tessil::String("Shot"));
    }
};

TEST_F(PopperShotTest, APositionPopperPopsAtLeastOnceAndShowsOnlyTwoOrMoreHits) {
    struct Case {
        int32_t Power;
        bool Lock;          // a lock over the target
        std::string Popup;  // the pop-up shown, empty for none (one hit, then an empty cell)
    };
    const Case cases[] = {{0, false, ""}, {1, false, ""}, {3, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Power);
        // Both layers are emptied so that a piece left by the previous case cannot take this
        // shot's hits.
        Board->GetLayer(LayerId::Main)->Clear();
        Board->GetLayer(LayerId::Up)->Clear();
        Put(2, 3, "Target");
        if (c.Lock) Put(2, 3, "Lock1", LayerId::Up);
        // Cleared in each round, or a sound logged by an earlier case could satisfy the Find
        // checks below.
        Lines.clear();
        auto shot = PopAt(Int2(2, 3), c.Power);
        // Power has a floor of one: 0 becomes 1, while 1 and 3 stay as they are.
        EXPECT_EQ(shot->Request().Power, std::max(c.Power, 1));
        EXPECT_TRUE(shot->IsStarted());
        EXPECT_FALSE(shot->IsFinished);  // never lands inside the call that starts it
        Run(*shot);
        EXPECT_TRUE(shot->IsFinished);
        EXPECT_EQ(KeyAt(2, 3), "");  // power 0 still popped once
        EXPECT_GE(Find("PlaySound_Compo"), 0);
        const int popup = Find("CreateReduceHpPop");
        EXPECT_EQ(popup >= 0, !c.Popup.empty());
    }
}

// Nothing is placed on the board, so all three requested pops miss. The end of the action
// therefore cannot depend on a hit, and the sound is tied to finishing.
TEST_F(PopperShotTest, PopsThatAllFailShowNothingYetFinishWithTheComboSound) {
    auto shot = PopAt(Int2(6, 6), 3);  // an empty cell
    Run(*shot);
    EXPECT_TRUE(shot->IsFinished);
    // Find gives -1 for a call that was not logged.
    EXPECT_EQ(Find("CreateReduceHpPop"), -1);
    EXPECT_GE(Find("PlaySound_Compo"), 0);
}

TEST_F(PopperShotTest, AnUpgraderTakesTheUpPieceFirstAndFinishesAtOnceOnAnEmptyCell) {
    // This action is constructed directly rather than by the factory, so the test has to call
    // Start itself.
    auto empty = std::make_shared<PositionUpgrader>(Board.get(), std::make_shared<PieceActionRequest>(), 0, 0);
    // Taken after construction and before Start, so the later comparison covers just what Start
    // creates.
    const int before = Effects->Created();
    empty->Start();
    EXPECT_TRUE(empty->IsFinished);
    EXPECT_EQ(Effects->Created(), before);  // no shot

    TazenPiece* up = Put(1, 1, "Lock1", LayerId::Up);
    TazenPiece* main = Put(1, 1, "Target");
    auto upgrader = std::make_shared<PositionUpgrader>(Board.get(), std::make_shared<PieceActionRequest>(), 1, 1);
    upgrader->Start();
    // The target is chosen and marked as operating inside Start, before any time passes. The Main
    // piece in the same cell stays free.
    EXPECT_TRUE(up->IsOperating);
    EXPECT_FALSE(main->IsOperating);
    Run(*upgrader);
    EXPECT_TRUE(upgrader->IsFinished);
    EXPECT_GE(Find("Game_Garbage"), 0);
    // The cell is read again instead of using `up`, so the check holds whether the upgrade changes
    // the piece or puts a new one in its place.
    TazenPiece* nowUp = Board->GetLayer(LayerId::Up)->GetPiece(1, 1);
    ASSERT_NE(nowUp, nullptr);
    EXPECT_EQ(nowUp->TypeId().str(), "Lock2");
    // Comparing pointers shows that the very same Main piece is still there, not just one of the
    // same type.
    EXPECT_EQ(Board->GetLayer(LayerId::Main)->GetPiece(1, 1), main);
}

TEST_F(PopperShotTest, APiecePopperPopsItsPieceAndACellActionHandsOverItsCell) {
    TazenPiece* food = Put(4, 4, "Target");
    auto popper = PopperExtension::CreatePopperFood(*Board, Stick, Me, AreaModes::All, food, PopSiblingMode::None,
                                                    {.DoCollect = false});
    // The piece is claimed as soon as the popper is created, which keeps other poppers off it
    // until the pop lands.
    EXPECT_TRUE(food->IsOperating);
    Run(*popper);
    EXPECT_TRUE(popper->IsFinished);
    // The pointer is read after the piece has left the board, so this relies on the object
    // outliving its place in the layer.
    EXPECT_FALSE(food->IsInBoard());

    Put(5, 5, "Food_B");
    // The callback below captures this list by reference, so it must stay alive until Settle has
    // run the action.
    std::vector<Int2> handed;
    PopperExtension::CreatePopperPieceAction(*Board, Stick, Me, AreaModes::All,
                                             [](TazenPiece& p) { return p.TypeId() == Tessil::String("Food_B"); }, 0,
                                             [&](Int2 c) { handed.push_back(c); });
    Settle();
    // Exactly one cell is expected, which also rules out the callback running twice for the same
    // piece.
    EXPECT_EQ(handed, std::vector<Int2>({{5, 5}}));
}

TEST_F(PopperShotTest, FoodLayersByTheBuffAttackLevel) {
    // The fourth layer is food beside a target at the all-targets level and
    // food beside a tower at the others, never both.
    AddPieces("<P><Key>Tower</Key><Layer>Main</Layer><IsBattleTower>true</IsBattleTower></P>");
    struct Case {
        const char* Level;
        const char* Beside;
        std::size_t Built;
    };
    // Each level is paired with both neighbours. A selection that accepted either neighbour would
    // build 1 in a row that expects 0, so the six rows pin the choice down from both sides.
    for (const Case& c : {Case{"None", "Target", 0}, Case{"AllTargets", "Target", 1}, Case{"AllTargets", "Tower", 0},
                          Case{"None", "Tower", 1}, Case{"Tower", "Tower", 1}, Case{"Tower", "Target", 0}}) {
        SCOPED_TRACE(std::string(c.Level) + " beside " + c.Beside);
        SetRules(std::string("<AttackAreaPiece>Area_Attack</AttackAreaPiece><BuffAttackLevel>") + c.Level +
                 "</BuffAttackLevel>");
        Board->GetLayer(LayerId::Main)->Clear();
        Put(3, 3, c.Beside);
        Put(3, 4, "Food_A");
        const std::size_t before = Board->PiecePoppers().size();
        // Three foods are asked for but just one is on the board, so the result is 0 or 1 and
        // depends on the layer rule, not on the count.
        PopperExtension::CreatePopperFood(*Board, Stick, Me, AreaModes::All, 3, 1, PopSiblingMode::None, {}, {});
        // The sizes are unsigned, so the difference is meaningful only while the call adds to the
        // list and removes nothing.
        EXPECT_EQ(Board->PiecePoppers().size() - before, c.Built);
        Settle();
    }
}

// How many actions each factory operation builds for a count: the positions
// list takes its first `count` cells (all for 0); the finder-based operations
// build nothing for 0, while the shuffling selections take every candidate.
TEST_F(PopperShotTest, FactoryCountsTakeTheFirstCellsOrAllForTheShufflingOnes) {
    for (int32_t u = 0; u < 5; ++u) Put(u, 2, "Food_A");
    Put(6, 6, "Target");
    // These are the same five cells that hold food, so each position has something to pop.
    const std::vector<Int2> five{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}};
    struct Case {
        const char* Name;
        std::function<void(TazenBoard&)> Build;
        std::size_t Built;
    };
    const auto isFood = [](TazenPiece& p) { return p.IsFood(); };
    const Case cases[] = {
        {"positions, count 2",
         [&](TazenBoard& b) {
             // Five cells with a count of 2 use (0, 2) and (1, 2) and leave the other three alone.
             PopperExtension::CreatePopper(b, Stick, Me, AreaModes::All, five, 2, 1, PopSiblingMode::None,
                                           {.DoCollect = false}, {});
         },
         2},
        {"positions, count 0",
         [&](TazenBoard& b) {
             PopperExtension::CreatePopper(b, Stick, Me, AreaModes::All, five, 0, 1, PopSiblingMode::None,
                                           {.DoCollect = false}, {});
         },
         5},
        {"condition, count 0",
         [&](TazenBoard& b) {
             // Wrapping the lambda in PieceCondition selects the overload that searches the board.
             // Five foods match, so the expected 0 comes from the count and not from a lack of
             // candidates.
             PopperExtension::CreatePopper(b, Stick, Me, AreaModes::All, PieceCondition(isFood), 0, 1,
                                           PopSiblingMode::None, {.DoCollect = false}, {});
         },
         0},
        {"target, count 0",
         [](TazenBoard& b) {
             PopperExtension::CreatePopperTarget(b, Stick, Me, AreaModes::All, 0, 1, PopSiblingMode::None,
                                                 {.DoCollect = false}, {});
         },
         0},
        {"food, count 0",
         [](TazenBoard& b) {
             PopperExtension::CreatePopperFood(b, Stick, Me, AreaModes::All, 0, 1, PopSiblingMode::None,
                                               {.DoCollect = false}, {});
         },
         0},
        {"floater, count 0",
         [](TazenBoard& b) { PopperExtension::CreatePopperFoodFloat(b, Stick, Me, AreaModes::All, 0, {}); }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::size_t before = Board->PiecePoppers().size();
        c.Build(*Board);
        EXPECT_EQ(Board->PiecePoppers().size() - before, c.Built);
        // Starts at the old size to look at the new actions alone, which assumes they are appended
        // at the end.
        for (std::size_t i = before; i < Board->PiecePoppers().size(); ++i)
            EXPECT_TRUE(Board->PiecePoppers()[i]->IsStarted());
        // Running actions must end before the layer is cleared, since they still work on pieces in
        // it.
        Settle();
        Board->GetLayer(LayerId::Main)->Clear();
        for (int32_t u = 0; u < 5; ++u) Put(u, 2, "Food_A");
        Put(6, 6, "Target");
    }
}

TEST_F(PopperShotTest, DishPoppersSkipOperatingPiecesAndCountWhatTheyBuilt) {
    TazenPiece* busy = Put(0, 0, "Food_A");
    // Set by hand to imitate a piece that another action has claimed.
    busy->IsOperating = true;
    Put(1, 0, "Food_A");
    Put(2, 0, "Food_A");
    const int32_t built = PopperExtension::CreatePopperDish(*Board, Stick, Me, AreaModes::All, DishTypes::Horizontal,
                                                            [](TazenPiece& p) { return p.IsFood(); }, 0, {}, {});
    // Three foods match the condition and one is busy, so 3 - 1 = 2 are built.
    EXPECT_EQ(built, 2);
    // No action owns this flag, so the test has to take it back itself.
    busy->IsOperating = false;
    Settle();
    // Busy pieces are passed over when the poppers are created. Freeing the piece afterwards does
    // not bring it back into the selection.
    EXPECT_FALSE(busy->IsCompondDish());
    EXPECT_TRUE(Board->GetLayer(LayerId::Main)->GetPiece(1, 0)->IsCompondDish());
    EXPECT_TRUE(Board->GetLayer(LayerId::Main)->GetPiece(2, 0)->IsCompondDish());
}

}  // namespace
