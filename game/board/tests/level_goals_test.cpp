// The level goals over a set-up board and a headless goal bar: which pieces a
// pop-piece counter takes by size, counts that drop at the collect while the
// bar and the win action follow the flights, the first four conditions only,
// and the battle goal's tower levels and its queued win action.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/InfoManagers.h"
#include "framework/core/base/Exceptions.h"
#include "game/board/LevelGoals.h"
#include "game/headless/HeadlessGoalView.h"
#include "game/board/tests/board_model_fixture.h"

namespace VarnikBoardTest {
namespace {

using Varnik::Infos::PopPieceCondition;
using Varnik::Infos::SizerTypes;

// None, the default, makes a counter that takes both sizes: in the size test the Piece_C counter
// accepts a small and a large piece alike. Small and Large narrow it to one size.
std::shared_ptr<PopPieceCondition> Want(const char* key, int32_t count, SizerTypes sizer = SizerTypes::None) {
    auto c = std::make_shared<PopPieceCondition>();
    c->Piece = Tessil::String(key);
    c->Count = count;
    c->Sizer = sizer;
    return c;
}

class LevelGoalsTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        AddStandardPieces();
        // With Piece_A, Piece_B and Piece_C these allow five different conditions, one more than a
        // goal counts. In the battle goal the towers weigh 1, 2 and 3, and Piece_Tower3 lies on
        // the Down layer, so a count limited to Main would miss it.
        AddPieces("<P><Key>Piece_D</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop></P>"
                  "<P><Key>Piece_E</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop></P>"
                  "<P><Key>Piece_Tower1</Key><Layer>Main</Layer><IsBattleTower>true</IsBattleTower></P>"
                  "<P><Key>Piece_Tower2</Key><Layer>Main</Layer><IsBattleTower>true</IsBattleTower></P>"
                  "<P><Key>Piece_Tower3</Key><Layer>Down</Layer><IsBattleTower>true</IsBattleTower></P>");
        AddGroup("Group_Tower", {"Piece_Tower1", "Piece_Tower2", "Piece_Tower3"});
        Varnik::Infos::PieceGroupManager::Global().GetInfo(Tessil::String("Group_Tower"), true)->CreatePieceCache();
        SetSpawn({"Piece_A", "Piece_B", "Piece_C"});
    }
    // Pop owns the goal and the board gets a raw pointer to it, so the goal lives until the next
    // PopGoal call or the end of the test. A second call destroys the first goal and leaves
    // earlier references dangling.
    LevelGoalPopPieceComponent& PopGoal(std::vector<std::shared_ptr<PopPieceCondition>> wanted) {
        auto condition = std::make_shared<Varnik::Infos::LevelWinCondition_PopPiece>();
        condition->Pieces = std::move(wanted);
        Level->WinCondition = condition;
        TazenBoard& b = Start();
        Pop = std::make_unique<LevelGoalPopPieceComponent>(&GoalView);
        Pop->InitializeLevel(&b, Level);
        b.SetLevelGoal(Pop.get());
        return *Pop;
    }
    // The clock moves before the scheduler runs, so a callback sees the time of its own frame. At
    // 0.02 s a frame, Frames(10) is 0.2 s and Frames(80) is 1.6 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Time.Advance(0.02f);
            Scheduler.RunFrame(0.02f);
        }
    }
    TazenPiece* PutSmall(int32_t u, int32_t v, const char* key, bool small) {
        TazenPiece* p = Put(LayerId::Main, u, v, key);
        p->SetSmall(small);
        return p;
    }

    // Declared before Pop because members are destroyed in reverse order: the goal works through a
    // pointer to this view, which therefore has to outlive it.
    HeadlessGoalView GoalView{Context};
    std::unique_ptr<LevelGoalPopPieceComponent> Pop;
};

TEST_F(LevelGoalsTest, ACounterTakesPiecesOfItsSizeOnly) {
    LevelGoalPopPieceComponent& goal =
        PopGoal({Want("Piece_A", 3, SizerTypes::Small), Want("Piece_B", 3, SizerTypes::Large), Want("Piece_C", 3)});
    // Four of the seven cases count, so the total goes from 9 to 5. No counter runs out on the way
    // (A and B end at 2, C at 1), which matters because a counter at zero refuses further pieces.
    struct Case {
        const char* key;
        bool small, counts;
    } cases[] = {
        {"Piece_A", true, true},  {"Piece_A", false, false}, {"Piece_B", true, false},
        {"Piece_B", false, true}, {"Piece_C", true, true},   {"Piece_C", false, true},
        {"Piece_D", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(goal.IsTargetPieceType(Tessil::String(c.key), c.small), c.counts) << c.key << " small " << c.small;
        TazenPiece* piece = PutSmall(0, 0, c.key, c.small);
        EXPECT_EQ(goal.IsTargetPiece(piece), c.counts) << c.key;
        const int32_t before = goal.RestTargetCount();
        EXPECT_EQ(goal.HandleCollect(piece, {}), c.counts) << c.key << " small " << c.small;
        EXPECT_EQ(goal.RestTargetCount(), before - (c.counts ? 1 : 0)) << c.key;
        // HandleCollect is called directly here, so the test itself takes the piece off cell 0,0
        // before the next case uses it.
        piece->Pickup(*Board);
    }
}

// In seconds: the first piece is collected at 0 and lands at 0.2 + 1.5 = 1.7, the second is
// collected at 0.2 and lands at 1.9. The later checks fall at 1.8, between the landings, and at
// 2.04, after both.
TEST_F(LevelGoalsTest, TheCountDropsAtTheCollectWhileTheBarAndTheWinFollowTheFlights) {
    LevelGoalPopPieceComponent& goal = PopGoal({Want("Piece_A", 2)});
    int wins = 0;
    TazenPiece* first = Put(LayerId::Main, 1, 1, "Piece_A");
    TazenPiece* second = Put(LayerId::Main, 2, 1, "Piece_A");
    ASSERT_TRUE(goal.HandleCollect(first, [&] { ++wins; }));
    Frames(10);  // the second piece leaves 0.2 s later
    ASSERT_TRUE(goal.HandleCollect(second, [&] { ++wins; }));
    EXPECT_EQ(goal.GetTargetRest(Tessil::String("Piece_A")), 0);
    EXPECT_TRUE(goal.CalculateLevelClear());
    EXPECT_TRUE(goal.IsLevelCleared());
    EXPECT_FALSE(goal.IsTargetPieceType(Tessil::String("Piece_A"), false));
    EXPECT_EQ(GoalView.ShownCounterRest(0), 2);

    // The swell (0.2 s) and the 1.5 s flight of the first piece.
    Frames(80);
    EXPECT_EQ(GoalView.FlightsStarted(), 2);
    // One landing takes the bar from 2 straight to 0: it shows the rest as it stands at that
    // moment, not one less per piece. The win waits for the last flight and then comes once,
    // although both collects passed a callback.
    EXPECT_EQ(GoalView.ShownCounterRest(0), 0);
    EXPECT_EQ(wins, 0) << "the second piece is still in the air";
    Frames(12);
    EXPECT_EQ(wins, 1);
}

TEST_F(LevelGoalsTest, OnlyTheFirstFourConditionsAreShownAndCounted) {
    LevelGoalPopPieceComponent& goal = PopGoal({Want("Piece_A", 1), Want("Piece_B", 2), Want("Piece_C", 3),
                                                Want("Piece_D", 4), Want("Piece_E", 5)});
    // 1 + 2 + 3 + 4 = 10; counting the fifth condition would make it 15.
    EXPECT_EQ(goal.RestTargetCount(), 10);
    EXPECT_EQ(goal.GetTargets().size(), 4u);
    EXPECT_FALSE(goal.ContainsPieceCounter(Tessil::String("Piece_E")));
    EXPECT_FALSE(goal.IsTargetPieceType(Tessil::String("Piece_E"), false));
    for (int32_t slot = 0; slot < 4; ++slot) EXPECT_EQ(GoalView.ShownCounterRest(slot), slot + 1);
}

TEST_F(LevelGoalsTest, ALaterConditionOfAKeyTakesItsEntryAndAnEmptyListIsClearedAtOnce) {
    LevelGoalPopPieceComponent& goal = PopGoal({Want("Piece_A", 5), Want("Piece_B", 1), Want("Piece_A", 2)});
    // Lookup by key leads to the third counter, index 2, and the total is 1 + 2 = 3, not 8: the
    // first condition with its 5 has no part in it.
    EXPECT_EQ(goal.GetTargetRest(Tessil::String("Piece_A")), 2);
    EXPECT_EQ(goal.GetPieceCounter(Tessil::String("Piece_A")), &goal.Counter(2));
    EXPECT_EQ(goal.RestTargetCount(), 3);
    EXPECT_FALSE(goal.CalculateLevelClear());

    // This call replaces Pop, so the reference goal must not be used from here on.
    LevelGoalPopPieceComponent& empty = PopGoal({});
    EXPECT_TRUE(empty.CalculateLevelClear());
    EXPECT_TRUE(empty.IsLevelCleared());
    EXPECT_EQ(empty.RestTargetCount(), 0);
}

TEST_F(LevelGoalsTest, TheGoalsRefuseAConditionOfTheOtherKindAndACounterNeedsACondition) {
    LevelGoalBattleComponent battle(&GoalView);
    LevelGoalPopPieceComponent pop(&GoalView);
    EXPECT_THROW(battle.InitializeLevel(nullptr, Level), Tessil::InvalidOperationException);
    Level->WinCondition = std::make_shared<Varnik::Infos::LevelWinCondition_Battle>();
    EXPECT_THROW(pop.InitializeLevel(nullptr, Level), Tessil::InvalidOperationException);
    EXPECT_THROW(pop.InitializeLevel(nullptr, nullptr), Tessil::InvalidOperationException);
    // A plain try block, because the name of the parameter is checked as well; ADD_FAILURE covers
    // the case where nothing is thrown.
    try {
        pop.Counter(0).SetCondition(nullptr, SizerTypes::None);
        ADD_FAILURE() << "no error";
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "condition");
    }
    // Without a board nothing is collected.
    Level->WinCondition = std::make_shared<Varnik::Infos::LevelWinCondition_PopPiece>();
    pop.InitializeLevel(nullptr, Level);
    Start();
    EXPECT_FALSE(pop.HandleCollect(Put(LayerId::Main, 0, 0, "Piece_A"), {}));
}

TEST_F(LevelGoalsTest, TheBattleGoalCountsTowerLevelsAndQueuesItsWinAtTheLastCollect) {
    TazenBoard& b = Start();
    Level->WinCondition = std::make_shared<Varnik::Infos::LevelWinCondition_Battle>();
    LevelGoalBattleComponent goal(&GoalView);
    goal.InitializeLevel(&b, Level);
    b.SetLevelGoal(&goal);
    TazenPiece* low = Put(LayerId::Main, 1, 1, "Piece_Tower1");
    TazenPiece* high = Put(LayerId::Main, 2, 1, "Piece_Tower2");
    Put(LayerId::Down, 3, 1, "Piece_Tower3");
    // Has to follow the Put calls, since it counts the towers that stand on the board: 1 + 2 + 3 =
    // 6.
    goal.InitializeCounter();
    EXPECT_EQ(goal.RestTowerCount(), 6);
    EXPECT_EQ(GoalView.ShownTowerRest(), 6);
    EXPECT_TRUE(goal.IsTargetPieceType(Tessil::String("Piece_Tower2"), false));
    EXPECT_FALSE(goal.IsTargetPieceType(Tessil::String("Piece_A"), false));
    EXPECT_FALSE(goal.IsTargetPieceType(Tessil::String("Piece_Nowhere"), false));

    // Piece_Tower3 leaves without a collect. The rest after collecting low is 2, the standing
    // Piece_Tower2, where taking low's level from 6 would give 5: the rest follows the board. That
    // is why each Pickup comes before its HandleCollect.
    b.LayerDown().GetPiece(3, 1)->Pickup(b);
    low->Pickup(b);
    int wins = 0;
    EXPECT_TRUE(goal.HandleCollect(low, [&] { ++wins; }));
    EXPECT_EQ(goal.RestTowerCount(), 2);
    EXPECT_FALSE(goal.IsLevelCleared());
    high->Pickup(b);
    EXPECT_TRUE(goal.HandleCollect(high, [&] { ++wins; }));
    EXPECT_EQ(goal.RestTowerCount(), 0);
    EXPECT_TRUE(goal.CalculateLevelClear());
    EXPECT_EQ(wins, 0);
    Frames(1);
    EXPECT_EQ(wins, 1) << "queued for the next step";
    // The shown number goes down one level per arrival, never below the rest.
    Frames(70);
    // Each arrival that finds no tower left calls it again: the earlier piece
    // lands to a cleared board too.
    EXPECT_EQ(wins, 3) << "and called again on arrival";
    // Two landings take the bar from 6 to 4 although the rest is 0. The three wins are the queued
    // one and one for each landing.
    EXPECT_EQ(GoalView.ShownTowerRest(), 4);
    EXPECT_EQ(goal.RestTowerCountDisplay(), 4);
}

// The board's win action starts the result once: the battle goal's second
// call finds the board no longer idle.
TEST_F(LevelGoalsTest, TheBoardActsOnTheFirstOfTheBattleGoalsTwoWinCalls) {
    TazenBoard& b = Start();
    Level->WinCondition = std::make_shared<Varnik::Infos::LevelWinCondition_Battle>();
    LevelGoalBattleComponent goal(&GoalView);
    goal.InitializeLevel(&b, Level);
    b.SetLevelGoal(&goal);
    TazenPiece* tower = Put(LayerId::Main, 1, 1, "Piece_Tower1");
    b.GotoState(BoardActionStates::Idle, 0.0f);
    EXPECT_TRUE(b.CollectPiece(tower));
    // Unlike Frames, this also updates the board, whose state and timer are checked here.
    auto frame = [&] {
        Time.Advance(0.02f);
        Scheduler.RunFrame(0.02f);
        b.Update();
    };
    frame();
    EXPECT_EQ(b.ActionState(), BoardActionStates::GameResult);
    // The flight lands 1.2 s after the collect; the wait started by the first
    // call goes on.
    for (int i = 0; i < 70; ++i) frame();
    EXPECT_EQ(b.ActionState(), BoardActionStates::GameResult);
    // By now 71 frames, or 1.42 s, have passed. The timer counts down, so the wait from the first
    // call is nearly over; one restarted at the landing would have lost only about 0.22 s.
    EXPECT_LT(b.ActionStateTimer(), 0.2f) << "the second call does not restart the wait";
}

}  // namespace
}  // namespace VarnikBoardTest
