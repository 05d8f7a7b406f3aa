/*
 * Exercises piece actions without real gameplay: the request's defaults, the constructor checks,
 * the start, update and kill cycle, timers, the cell filter and the finders that choose cells for
 * a request. Most lifecycle tests drive a recording subclass and compare its log, while failures
 * are also read from the device's log. The filter and finder tests first put pieces on the
 * fixture's board, then ask about single cells or whole lists. Nothing here updates an action by
 * itself, so the tests call Start and Update in the order they need.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "game/pieces/Placers.h"
#include "game/pieces/Poppers.h"
#include "game/pieces/tests/ActionTestSupport.h"

using namespace VarnikPieceTest;
using Varnik::Model::AreaModes;
using Varnik::Model::PieceFindOptions;
using Flags = Varnik::Game::PieceFindAdditonalFlags;

namespace {

// Writes down its hooks; can be told to fail in one of them.
class Probe final : public PieceAction {
public:
    using PieceAction::PieceAction;
    // Hook names in call order. An entry is written before the hook can throw, so a failing hook
    // still shows up.
    std::vector<std::string> Log;
    // Must match a name exactly as it is logged: "Start", "Update", "Kill" or "Land".
    std::string FailIn;
    // Borrowed piece, not owned. It is marked as operating on each hook that goes through Note,
    // but not in Land.
    TazenPiece* Hold = nullptr;

    // A step outside the three hooks, so it wraps itself in Guard. The name passed here is the one
    // the failure test looks for after "PieceAction." in the error log. It throws a standard
    // exception where the hooks throw a Tessil one, so both kinds are covered.
    void Land() {
        Guard("Land", [this] {
            Log.push_back("Land");
            if (FailIn == "Land") throw std::runtime_error("landing broke");
        });
    }

protected:
    void OnStart() override { Note("Start"); }
    void OnUpdate() override { Note("Update"); }
    void OnKill() override { Note("Kill"); }

private:
    // The order matters: the piece is marked before the throw, so a failing hook already holds
    // something that must be given back.
    void Note(const char* hook) {
        Log.push_back(hook);
        if (Hold) MarkOperating(Hold);
        if (FailIn == hook) throw Tessil::ArgumentException("key", "");
    }
};

class ActionBaseTest : public ActionTest {
protected:
    std::shared_ptr<Probe> NewProbe() { return std::make_shared<Probe>(Board.get(), std::make_shared<PieceActionRequest>()); }
    // Moves the clock before the scheduler runs, so scheduled work sees the new time. Actions are
    // not updated here; the caller does that afterwards.
    void Frame(float dt) {
        Time.Advance(dt);
        Scheduler.RunFrame(dt);
    }
};

}  // namespace

TEST_F(ActionBaseTest, ARequestStartsWithTheDefaults) {
    PieceActionRequest r;
    EXPECT_EQ(r.OriginPosition, OriginPositionTypes::None);
    EXPECT_EQ(r.Side, PlayerSides::MySide);
    EXPECT_EQ(r.FindOption, PieceFindOptions::None);
    EXPECT_EQ(r.AdditionalFlag, Flags::None);
    EXPECT_EQ(r.AreaMode, AreaModes::All);
    EXPECT_EQ(r.SiblingMode, PopSiblingMode::ByPiece);
    EXPECT_EQ(r.OpenAreaMode, SkillOpenAreaMode::One);
    EXPECT_TRUE(r.DoCollect);
    EXPECT_FALSE(r.SkipDefendArea);
    EXPECT_EQ(r.Count, 1);
    EXPECT_EQ(r.Power, 1);
    EXPECT_EQ(r.Duration, 1.0f);
    EXPECT_EQ(r.Delay, 0.0f);
    EXPECT_TRUE(r.TypeHint.IsNullOrEmpty());
    // The preset cells are optional, and unset is a different state from an empty list.
    EXPECT_FALSE(MultiplePieceActionRequest().Positions.has_value());
}

TEST_F(ActionBaseTest, ConstructionRefusesAMissingBoardOrRequest) {
    struct Case {
        TazenBoard* Board;
        std::shared_ptr<PieceActionRequest> Request;
        const char* Param;
    };
    // The last row, with both missing, pins the order of the checks: the board is named first.
    const Case cases[] = {
        {nullptr, std::make_shared<PieceActionRequest>(), "board"},
        {Board.get(), nullptr, "request"},
        {nullptr, nullptr, "board"},
    };
    for (const Case& c : cases) {
        try {
            Probe p(c.Board, c.Request);
            // Records a failure without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const Tessil::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), c.Param);
        }
    }
}

TEST_F(ActionBaseTest, StartsOnceUpdatesWhileStartedAndKillFinishesWithoutStarting) {
    auto p = NewProbe();
    p->Update();
    p->Start();
    p->Start();
    p->Update();
    EXPECT_TRUE(p->IsStarted());
    // Four calls leave two entries: the Update before Start and the second Start never reach a
    // hook.
    EXPECT_EQ(p->Log, (std::vector<std::string>{"Start", "Update"}));

    auto never = NewProbe();
    never->Kill();
    EXPECT_TRUE(never->IsFinished);
    EXPECT_FALSE(never->IsStarted());
    EXPECT_EQ(never->Log, std::vector<std::string>{"Kill"});
}

// An action left unfinished would keep the player from acting for good.
TEST_F(ActionBaseTest, AFailingStepIsLoggedFinishesTheActionAndGivesBackItsPieces) {
    for (const char* where : {"Start", "Update", "Land"}) {
        SCOPED_TRACE(where);
        TazenPiece* target = Put(3, 3, "Food_A");
        auto p = NewProbe();
        p->Hold = target;
        p->FailIn = where;
        // Cleared on each pass, so the counts below cover this failure alone.
        Device->ClearLogs();
        p->Start();
        // Each pass goes just as far as the failing step. For "Land", Start and Update both
        // succeed first, and the piece is held from Start on.
        if (std::string(where) != "Start") p->Update();
        if (std::string(where) == "Land") p->Land();
        EXPECT_TRUE(p->IsFinished);
        EXPECT_FALSE(target->IsOperating);
        const auto errors = Device->Errors();
        ASSERT_EQ(Device->PlainLogs().size(), 1u);
        // A fatal check, because reading errors[0] from an empty list would be undefined.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string("PieceAction.") + where), std::string::npos) << errors[0];
    }
}

TEST_F(ActionBaseTest, TimersFinishAndCallBackOnceTheirDelayHasPassed) {
    struct Case {
        float Delay;
        int FramesToFinish;  // frames of 0.25 s
    };
    // With frames of 0.25 s, a delay of 0.6 s is still ahead at 0.25 and 0.50 and has passed at
    // 0.75, hence 3 frames. A zero or negative delay still takes one frame, since the timer
    // finishes in Update and not when it is created.
    const Case cases[] = {
        {0.0f, 1},
        {0.6f, 3},
        {-1.0f, 1},
        {std::numeric_limits<float>::quiet_NaN(), 1},  // would otherwise never be reached
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Delay);
        int called = 0;
        auto timer = PopperExtension::CreatePopperTimer(*Board, OriginPositionTypes::Stick, PlayerSides::MySide,
                                                        c.Delay, [&] { ++called; });
        EXPECT_TRUE(timer->IsStarted());
        EXPECT_EQ(timer->Request().OriginPosition, OriginPositionTypes::Stick);
        int frames = 0;
        // The cap keeps a timer that never finishes from hanging the test; 10 is above each
        // expected count, so it then shows as a mismatch.
        while (!timer->IsFinished && frames < 10) {
            Frame(0.25f);
            timer->Update();
            ++frames;
        }
        EXPECT_EQ(frames, c.FramesToFinish);
        EXPECT_EQ(called, 1);
    }
    // Without a callback it just finishes; the placer's timer waits to be started.
    auto bare = PlacerExtensions::CreatePlacerTimer(*Board, OriginPositionTypes::None, PlayerSides::MySide, 0.0f, {});
    EXPECT_FALSE(bare->IsStarted());
    bare->Start();
    bare->Update();
    EXPECT_TRUE(bare->IsFinished);
}

// ---------------------------------------------------------------- the cell filter

TEST_F(ActionBaseTest, AnOperatingCellFailsEveryOption) {
    Put(2, 2, "Target")->IsOperating = true;
    // Goes through the options by number, so an option numbered above 17 is covered only if this
    // bound is raised.
    for (int32_t o = 0; o <= 17; ++o)
        EXPECT_FALSE(PieceActionHelper::PieceFindFilter(*Board, {2, 2}, static_cast<PieceFindOptions>(o), Flags::None))
            << o;
}

// The food pieces sit in pairs on both sides of a limit. FoodUp5, for instance, takes second
// coordinate 4 and refuses 5, so the number counts rows from 0.
TEST_F(ActionBaseTest, TheFilterTable) {
    Put(0, 6, "Food_A");
    Put(0, 7, "Food_A");
    Put(1, 4, "Food_A");
    Put(1, 5, "Food_A");
    Put(2, 3, "Food_A");
    Put(2, 4, "Food_A");
    Put(3, 3, "Food_A");
    // This piece on the lower layer is what lets {3, 3} pass as FoodBottom. {2, 3} has ordinary
    // food in the next cell and is refused.
    Put(3, 4, "Closed", LayerId::Down);
    Put(4, 4, "Stone");
    Put(5, 5, "Target");
    TazenPiece* line = Put(6, 6, "Food_B");
    line->MakeCompondDish(*Board, DishTypes::Horizontal, false);
    TazenPiece* cross = Put(7, 6, "Food_B");
    cross->MakeCompondDish(*Board, DishTypes::Cross, false);
    struct Case {
        Int2 Cell;
        PieceFindOptions Option;
        bool Pass;
    };
    // {0, 0} stays empty: None accepts it, while FixedPosition is refused here because the finders
    // deal with that option themselves.
    const Case cases[] = {
        {{0, 6}, PieceFindOptions::FoodUp7, true},     {{0, 7}, PieceFindOptions::FoodUp7, false},
        {{1, 4}, PieceFindOptions::FoodUp5, true},     {{1, 5}, PieceFindOptions::FoodUp5, false},
        {{2, 3}, PieceFindOptions::FoodUp4, true},     {{2, 4}, PieceFindOptions::FoodUp4, false},
        {{0, 7}, PieceFindOptions::FoodBottom, true},  {{3, 3}, PieceFindOptions::FoodBottom, true},
        {{2, 3}, PieceFindOptions::FoodBottom, false}, {{4, 4}, PieceFindOptions::FoodAll, false},
        {{0, 6}, PieceFindOptions::Defender, false},   {{5, 5}, PieceFindOptions::Target, true},
        {{4, 4}, PieceFindOptions::Target, false},     {{6, 6}, PieceFindOptions::Dish, true},
        {{6, 6}, PieceFindOptions::LineDish, true},    {{7, 6}, PieceFindOptions::LineDish, false},
        {{7, 6}, PieceFindOptions::CrossDish, true},   {{6, 6}, PieceFindOptions::EnergyPiece, true},
        {{0, 0}, PieceFindOptions::None, true},        {{0, 0}, PieceFindOptions::FixedPosition, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PieceActionHelper::PieceFindFilter(*Board, c.Cell, c.Option, Flags::None), c.Pass)
            << c.Cell.ToString() << " option " << static_cast<int>(c.Option);
}

TEST_F(ActionBaseTest, FlagsLookAtTheMainPieceExceptLayerUpEmpty) {
    // Leaves out LayerUpEmpty, the one flag that looks at another layer. On the empty cell below,
    // these three pass because there is no main piece to test.
    const Flags most = Flags::NotEnergy | Flags::Floating | Flags::Small;
    EXPECT_TRUE(PieceActionHelper::PieceFindFilter(*Board, {1, 1}, PieceFindOptions::None, most));
    Put(1, 1, "Net", LayerId::Up);
    EXPECT_FALSE(PieceActionHelper::PieceFindFilter(*Board, {1, 1}, PieceFindOptions::None, Flags::LayerUpEmpty));
    TazenPiece* food = Put(2, 2, "Food_A");
    EXPECT_FALSE(PieceActionHelper::PieceFindFilter(*Board, {2, 2}, PieceFindOptions::None, Flags::Floating));
    // The flags are combined, so the piece has to be floating and small as well as not energy
    // before it passes.
    food->StartFloating();
    food->SetSmall(true);
    EXPECT_TRUE(PieceActionHelper::PieceFindFilter(*Board, {2, 2}, PieceFindOptions::None, most));
    food->MakePowerPiece();
    EXPECT_FALSE(PieceActionHelper::PieceFindFilter(*Board, {2, 2}, PieceFindOptions::None, Flags::NotEnergy));
}

// ---------------------------------------------------------------- the request's finders

TEST_F(ActionBaseTest, RequestFindersTakeTheTutorialCellThenTheFixedThenThePresetCells) {
    FillMain("Food_A");
    auto request = std::make_shared<PieceActionRequest>();
    // The fixed cell and the preset cells are both set from the start, so each result shows which
    // source wins.
    request->FindOption = PieceFindOptions::FixedPosition;
    request->FixedPosition = {4, 4};
    auto p = std::make_shared<Probe>(Board.get(), request);
    p->MultipleRequest = std::make_shared<MultiplePieceActionRequest>();
    p->MultipleRequest->Positions = std::vector<Int2>{{0, 0}, {1, 1}};
    // The step count tells whether the generator was used, which comparing the cells alone could
    // not show.
    const uint64_t before = Board->Random().Steps();

    // Provides the tutorial cell. It counts only when the finder's last argument is true; with
    // false the fixed cell is taken although the lock is still there.
    Board->LockDishPosition(6, 6);
    EXPECT_EQ(Cells(p->FindPiecesToReplaceEnergy(Board->Random(), true)), V({{6, 6}}));
    EXPECT_EQ(Cells(p->FindPiecesToReplaceEnergy(Board->Random(), false)), V({{4, 4}}));
    // Dropping the fixed option is enough for the preset cells to take over.
    request->FindOption = PieceFindOptions::None;
    EXPECT_EQ(Cells(p->FindPiecesToReplaceEnergyDefend(Board->Random(), false)), V({{0, 0}, {1, 1}}));
    p->MultipleRequest->Positions = std::vector<Int2>{{0, 0}, {-1, 9}, {1, 1}};  // off the board: no piece
    EXPECT_EQ(Cells(p->FindPiecesToReplaceEnergy(Board->Random(), false)), V({{0, 0}, {1, 1}}));
    p->MultipleRequest.reset();
    request->Count = 0;
    EXPECT_TRUE(p->FindPiecesToReplaceEnergy(Board->Random(), false).empty());
    EXPECT_EQ(Board->Random().Steps(), before);  // none of these sources draws

    // An empty tutorial cell gives nothing at all.
    Board->GetLayer(LayerId::Main)->DestroyPiece(6, 6);
    EXPECT_TRUE(p->FindPiecesToReplaceEnergy(Board->Random(), true).empty());
}

TEST_F(ActionBaseTest, PositionAndPieceByRequest) {
    auto request = std::make_shared<PieceActionRequest>();
    request->FindOption = PieceFindOptions::FixedPosition;
    request->FixedPosition = {5, 2};
    auto p = std::make_shared<Probe>(Board.get(), request);
    EXPECT_EQ(p->FindPositionByRequest(), Int2(5, 2));  // the fixed cell, even empty
    EXPECT_EQ(p->FindPositionsByRequest(), V({{5, 2}}));
    EXPECT_EQ(p->FindPieceByRequest(), nullptr);

    TazenPiece* dish = Put(1, 3, "Food_A");
    dish->MakeCompondDish(*Board, DishTypes::Vertical, false);
    Put(2, 3, "Food_B");
    request->FindOption = PieceFindOptions::CrossDish;  // the piece finder takes any dish
    EXPECT_EQ(p->FindPieceByRequest(), dish);
    request->FindOption = PieceFindOptions::FoodAll;
    // More than the two matching cells, so the finder must return both without repeating one to
    // fill the count.
    request->Count = 5;
    auto cells = p->FindPositionsByRequest();
    // Sorted because the order of the found cells is not part of the check. The first coordinate
    // is enough, as the two cells differ in it.
    std::sort(cells.begin(), cells.end(), [](Int2 a, Int2 b) { return a.U < b.U; });
    EXPECT_EQ(cells, V({{1, 3}, {2, 3}}));
    request->Count = 0;
    EXPECT_TRUE(p->FindPositionsByRequest().empty());
    request->FindOption = PieceFindOptions::Defender;
    // The single finder reports no cell as nullopt, where the list finder returns an empty list.
    EXPECT_EQ(p->FindPositionByRequest(), std::nullopt);
}
