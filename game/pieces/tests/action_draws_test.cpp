// Which generator each placer and popper draws from, how often and when: a
// replay repeats every placement only if the starts draw exactly as recorded
// and the flights and landings leave the board's generator alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/helpers/SeededRandom.h"
#include "game/pieces/tests/placer_fixture.h"

using namespace VarnikPieceTest;
using Varnik::Model::AreaModes;
using Varnik::Model::PieceFindOptions;

namespace {

constexpr auto Stick = OriginPositionTypes::Stick;
constexpr auto Me = PlayerSides::MySide;

// Every draw of the watched generators, as "generator scope".
class DrawWatch {
public:
    explicit DrawWatch(TazenBoard& board) : _board(board) {
        _ledger.Attach(board.Random(), "board");
        _ledger.SetSink([this](const DrawLedger::Draw& d) {
            Draws.push_back(std::string(d.Generator) + " " + std::string(d.Scope));
        });
        board.Ledger = &_ledger;
    }
    ~DrawWatch() {
        _board.Ledger = nullptr;
        _ledger.Detach(_board.Random());
    }
    DrawWatch(const DrawWatch&) = delete;
    DrawWatch& operator=(const DrawWatch&) = delete;
    void Attach(Tessil::Helpers::SeededRandom& random, const char* name) { _ledger.Attach(random, name); }
    // The draws so far, and none kept.
    std::vector<std::string> Take() { return std::exchange(Draws, {}); }

    std::vector<std::string> Draws;

private:
    TazenBoard& _board;
    DrawLedger _ledger;
};

std::vector<std::string> Times(int n, const std::string& draw) { return std::vector<std::string>(n, draw); }

class ActionDrawTest : public PlacerTest {
public:
    using PlacerTest::Put;
    void SpawnFood(const char* key) {
        auto& list = Board->PlayingLevel()->Pieces;
        list.clear();
        auto entry = std::make_shared<Varnik::Infos::PieceSetup>();
        entry->Piece = Tessil::String(key);
        list.push_back(entry);
    }
};

// A placer built on a prepared board: the draws of its start, then those of
// its flights and landings until it finishes.
struct PlacerCase {
    const char* Name;
    std::function<void(ActionDrawTest&)> Prepare;
    std::function<std::shared_ptr<PieceAction>(TazenBoard&)> Make;
    std::vector<std::string> AtStart;
    std::vector<std::string> InFlight;
};

TEST_F(ActionDrawTest, PlacersDrawFromTheBoardOnlyAtStartSaveTheRandomFoodLandings) {
    const std::string find = "board TazenBoard.FindMainPieceRandom";
    const std::string food = "board TazenBoard.CreateRandomPiece";
    auto foodsInRow = [](int32_t row) {
        return [row](ActionDrawTest& t) {
            for (int32_t u = 0; u < 8; ++u) t.Put(u, row, "Food_A");
        };
    };
    const PlacerCase cases[] = {
        {"garbage over eight foods", foodsInRow(2),
         [](TazenBoard& b) {
             return PlacerExtensions::CreatePlacerGarbage(b, Stick, Me, AreaModes::All, SkillOpenAreaMode::Sibling4,
                                                          PieceFindOptions::FoodUp7, 1, 0.0f);
         },
         {find}, {}},
        {"egg", foodsInRow(1),
         [](TazenBoard& b) {
             return PlacerExtensions::CreatePlacerEgg(b, Stick, Me, AreaModes::All, SkillOpenAreaMode::One,
                                                      PieceFindOptions::FoodUp7, false, 0.0f);
         },
         {find}, {}},
        {"stove", foodsInRow(3),
         [](TazenBoard& b) {
             return PlacerExtensions::CreatePlacerStove(b, Stick, Me, AreaModes::All, SkillOpenAreaMode::One,
                                                        PieceFindOptions::FoodAll, 3, 0.0f);
         },
         {find}, {}},
        {"stone with nothing to find", [](ActionDrawTest&) {},
         [](TazenBoard& b) {
             return PlacerExtensions::CreatePlacerStone(b, Stick, Me, AreaModes::All, SkillOpenAreaMode::One,
                                                        PieceFindOptions::FoodAll, 1, 0.0f);
         },
         {}, {}},
        // Power: the first preference that finds a piece is the one draw; a
        // target that is not food is popped and leaves a random food.
        {"power onto a level-3 piece",
         [](ActionDrawTest& t) {
             t.SpawnFood("Food_B");
             t.Put(6, 6, "Level3");
         },
         [](TazenBoard& b) {
             return PlacerExtensions::CreatePlacerPowerPiece(b, Stick, Me, AreaModes::All, SkillOpenAreaMode::One, {});
         },
         {find}, {food}},
        {"power onto a food",
         [](ActionDrawTest& t) {
             t.SpawnFood("Food_B");
             t.Put(2, 2, "Food_A");
         },
         [](TazenBoard& b) {
             return PlacerExtensions::CreatePlacerPowerPiece(b, Stick, Me, AreaModes::All, SkillOpenAreaMode::One, {});
         },
         {find}, {}},
        // A dish onto a piece that is neither food nor egg ends in a random food.
        {"horizontal dish onto a target",
         [](ActionDrawTest& t) {
             t.SpawnFood("Food_B");
             t.Put(4, 4, "Target");
         },
         [](TazenBoard& b) {
             auto r = std::make_shared<PieceActionRequest>();
             r->FindOption = PieceFindOptions::FixedPosition;
             r->FixedPosition = Int2(4, 4);
             r->DishType = DishTypes::Horizontal;
             return std::shared_ptr<PieceAction>(std::make_shared<DishPlacer>(&b, r, Tessil::String()));
         },
         {}, {food}},
        // The energy finder's one layer of one food; a line dish picks its
        // direction when it is made.
        {"line dish onto a food", [](ActionDrawTest& t) { t.Put(4, 4, "Food_A"); },
         [](TazenBoard& b) {
             return PlacerExtensions::CreatePlacerDish(b, Stick, Me, AreaModes::All, DishTypes::Line, {}, {}, 0);
         },
         {"board PieceFinderExtensions.FindMainPieces"}, {"board TazenPiece.MakeCompondDish_Random"}},
    };
    for (const PlacerCase& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeFullBoard();
        c.Prepare(*this);
        DrawWatch watch(*Board);
        auto placer = c.Make(*Board);
        ASSERT_NE(placer, nullptr);
        EXPECT_TRUE(watch.Take().empty()) << "building draws nothing";
        placer->Start();
        EXPECT_EQ(watch.Take(), c.AtStart);
        Run(*placer);
        EXPECT_TRUE(placer->IsFinished);
        EXPECT_EQ(watch.Take(), c.InFlight);
        Settle();
    }
}

// The layered finders' draws depend on the layers they take; whatever they
// draw comes from the board's generator at start, and the landings draw nothing.
TEST_F(ActionDrawTest, LayeredFinderPlacersDrawOnlyInTheirFindersAtStart) {
    using Make = std::function<std::shared_ptr<PieceAction>(TazenBoard&)>;
    const std::pair<const char*, Make> cases[] = {
        {"bomb",
         [](TazenBoard& b) {
             return PlacerExtensions::CreatePlacerBomb(b, Stick, Me, AreaModes::All, SkillOpenAreaMode::One, 2, {});
         }},
        {"rainbow",
         [](TazenBoard& b) { return PlacerExtensions::CreatePlacerRainbow(b, Stick, Me, AreaModes::All, 2, {}); }},
        {"light source",
         [](TazenBoard& b) {
             return PlacerExtensions::CreatePlacerLightSource(b, Stick, Me, AreaModes::All, SkillOpenAreaMode::One, {},
                                                              0);
         }},
        {"lock",
         [](TazenBoard& b) {
             return PlacerExtensions::CreatePlacerLock(b, Stick, Me, AreaModes::All, SkillOpenAreaMode::One,
                                                       PieceFindOptions::FoodAll, 1, 0.0f);
         }},
        {"donut",
         [](TazenBoard& b) {
             return PlacerExtensions::CreatePlacerDonut(b, Stick, Me, AreaModes::All, SkillOpenAreaMode::One, 2, {});
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        MakeFullBoard();
        for (int32_t u = 0; u < 8; ++u) Put(u, 1, u % 2 ? "Food_A" : "Food_B");
        DrawWatch watch(*Board);
        auto placer = make(*Board);
        ASSERT_NE(placer, nullptr);
        placer->Start();
        const auto atStart = watch.Take();
        EXPECT_FALSE(atStart.empty());
        for (const auto& d : atStart) EXPECT_EQ(d.rfind("board PieceFinderExtensions.", 0), 0u) << d;
        Run(*placer);
        EXPECT_TRUE(placer->IsFinished);
        EXPECT_EQ(watch.Take(), std::vector<std::string>{});
        Settle();
    }
}

TEST_F(ActionDrawTest, FoodPlacersDrawFromTheCallersGeneratorAndLockOnTargetFromTheBoards) {
    SpawnFood("Food_B");
    DrawWatch watch(*Board);
    Tessil::Helpers::SeededRandom caller(99);
    watch.Attach(caller, "caller");
    auto placer = PlacerExtensions::CreateFoodPlacer(*Board, 3, 3, caller, Stick, Me, 0.3f);
    ASSERT_NE(placer, nullptr);
    const auto made = watch.Take();
    ASSERT_FALSE(made.empty());
    for (const auto& d : made) EXPECT_EQ(d.rfind("caller ", 0), 0u) << d;
    placer->Start();
    Run(*placer);
    EXPECT_EQ(KeyAt(3, 3), "Food_B");
    EXPECT_TRUE(watch.Take().empty());

    // Three targets on the board: the lock finder shuffles its one taken layer.
    for (int32_t u = 0; u < 3; ++u) Put(u, 5, "Target");
    auto lock = PlacerExtensions::CreatePlacerLockOnTarget(*Board, Stick, Me, AreaModes::All, SkillOpenAreaMode::One,
                                                           PieceFindOptions::FoodAll, 1, 0.0f);
    const auto locked = watch.Take();
    ASSERT_FALSE(locked.empty());
    for (const auto& d : locked) EXPECT_EQ(d.rfind("board ", 0), 0u) << d;
    ASSERT_NE(lock, nullptr);
    lock->Start();
    EXPECT_TRUE(watch.Take().empty()) << "its cell is fixed";
    Run(*lock);
    EXPECT_TRUE(watch.Take().empty());
    Settle();
}

// The shuffling selections draw once per candidate cell, in the board's
// generator; position, timer and heal operations draw nothing.
TEST_F(ActionDrawTest, PopperSelectionsDrawOncePerCandidateAndSingleShotsNothing) {
    for (int32_t u = 0; u < 5; ++u) Put(u, 0, "Food_A");
    DrawWatch watch(*Board);
    PopperExtension::CreatePopperFoodFloat(*Board, Stick, Me, AreaModes::All, 2, {});
    EXPECT_EQ(watch.Take(), Times(5, "board "));
    Settle();
    EXPECT_TRUE(watch.Take().empty());

    PopperExtension::CreatePopperPosition(*Board, Stick, Me, Int2(7, 7), 1, PopSiblingMode::None, false, false, {});
    PopperExtension::CreatePopperTimer(*Board, Stick, Me, 0.2f, {});
    PopperExtension::CreateBuffHeal(*Board, Me, 2, 1, false, 0.0f);
    Settle();
    EXPECT_TRUE(watch.Take().empty());
}

}  // namespace
