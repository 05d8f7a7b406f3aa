// Which generator each placer and popper draws from, how often and when: a
// replay repeats every placement only if the starts draw exactly as recorded
// and the flights and landings leave the board's generator alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "framework/core/helpers/SeededRandom.h"
#include "game/pieces/PieceFinders.h"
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
    // Hooks the ledger into the board's own generator and into the board itself. Each draw then
    // adds one line to both lists, in the order drawn: generator name and scope in the short one,
    // with the kind as a number, the value and the step added in the detailed one. The sink holds
    // this object's address, so the watch must stay where it was built.
    explicit DrawWatch(TazenBoard& board) : _board(board) {
        _ledger.Attach(board.Random(), "board");
        _ledger.SetSink([this](const DrawLedger::Draw& d) {
            Draws.push_back(std::string(d.Generator) + " " + std::string(d.Scope));
            Detailed.push_back(std::string(d.Generator) + " " + std::string(d.Scope) + " " +
                               std::to_string(static_cast<int>(d.Kind)) + " " + std::to_string(d.Value) + " #" +
                               std::to_string(d.Step));
        });
        board.Ledger = &_ledger;
    }
    // The ledger is a member and dies with the watch while the board lives on, so both links are
    // cut here. The board is held by reference: a watch has to end before its board is replaced.
    ~DrawWatch() {
        _board.Ledger = nullptr;
        _ledger.Detach(_board.Random());
    }
    DrawWatch(const DrawWatch&) = delete;
    DrawWatch& operator=(const DrawWatch&) = delete;
    // Watches one more generator under its own name. The name becomes the first word of its lines,
    // which is how the tests tell the caller's draws from the board's.
    void Attach(Tessil::Helpers::SeededRandom& random, const char* name) { _ledger.Attach(random, name); }
    // The draws so far, and none kept.
    std::vector<std::string> Take() { return std::exchange(Draws, {}); }
    // The same draws with their kind, value and the generator's step after each.
    std::vector<std::string> TakeDetailed() { return std::exchange(Detailed, {}); }

    // Both lists grow together but are emptied apart: Take leaves Detailed as it was and
    // TakeDetailed leaves Draws, so a test keeps to one of the two.
    std::vector<std::string> Draws;
    std::vector<std::string> Detailed;

private:
    TazenBoard& _board;
    DrawLedger _ledger;
};

// Repeats the expected line n times, so Times(5, "board ") stands for five draws whose scope is
// empty.
std::vector<std::string> Times(int n, const std::string& draw) { return std::vector<std::string>(n, draw); }

class ActionDrawTest : public PlacerTest {
public:
    using PlacerTest::Put;
    // The case functions get the fixture as a plain ActionDrawTest reference, through which the
    // protected board and Put could not be reached; this method and the using line above open
    // them.
    TazenBoard& TheBoard() { return *Board; }
    // Leaves one kind in the spawn list of the present board's level, so that a random food has a
    // known key. It changes the board that exists now, so it is called after the board is made.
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
    // Runs before the watch is set up, so whatever laying the pieces may draw is not recorded.
    std::function<void(ActionDrawTest&)> Prepare;
    std::function<std::shared_ptr<PieceAction>(TazenBoard&)> Make;
    // Compared as a whole list: the number and the order of the draws count, not just their names.
    std::vector<std::string> AtStart;
    // What is drawn between the end of Start and the end of the run; an empty list demands that
    // nothing is drawn there.
    std::vector<std::string> InFlight;
};

// Takes the record at three points, after building, after the start and after the run, so that a
// draw made in the wrong phase fails even when the total is right.
TEST_F(ActionDrawTest, PlacersDrawFromTheBoardOnlyAtStartSaveTheRandomFoodLandings) {
    const std::string find = "board TazenBoard.FindMainPieceRandom";
    const std::string food = "board TazenBoard.CreateRandomPiece";
    // Gives back a function that lays the row later, on the board of its case; the row is captured
    // by value because this call has returned by then.
    auto foodsInRow = [](int32_t row) {
        return [row](ActionDrawTest& t) {
            for (int32_t u = 0; u < 8; ++u) t.Put(u, row, "Food_A");
        };
    };
    const PlacerCase cases[] = {
        {"garbage over eight foods", foodsInRow(2),
         [](TazenBoard& b) {
             // Eight foods are laid, yet one draw is expected: this search draws once for its
             // pick, while the shuffling selections tested further down draw once per candidate.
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
             // Nothing is laid, so the search must leave the generator untouched, and the placer
             // still has to finish.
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
             // The spawn list is the same as in the case above, but the piece hit is a food, so no
             // random food is drawn on landing.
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
             // The cell is given, so the start has nothing to choose and draws nothing; the one
             // draw is for the food left at the end.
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
        // Comes after the last look at the record, so draws made during this call are not judged
        // here.
        Settle();
    }
}

// The layered finders' draws depend on the layers they take; whatever they
// draw comes from the board's generator at start, and the landings draw nothing.
TEST_F(ActionDrawTest, LayeredFinderPlacersDrawOnlyInTheirFindersAtStart) {
    using Make = std::function<std::shared_ptr<PieceAction>(TazenBoard&)>;
    // These cases check where the draws come from, not how many there are; exact values are
    // compared on twin boards in the next test.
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
        // Alternates the kinds, Food_B at even u and Food_A at odd, which gives the finders eight
        // foods to choose from.
        for (int32_t u = 0; u < 8; ++u) Put(u, 1, u % 2 ? "Food_A" : "Food_B");
        DrawWatch watch(*Board);
        auto placer = make(*Board);
        ASSERT_NE(placer, nullptr);
        placer->Start();
        const auto atStart = watch.Take();
        // Needed because the loop below would also pass on an empty list.
        EXPECT_FALSE(atStart.empty());
        // rfind from position 0 asks whether the line begins with the prefix: "board
        // PieceFinderExtensions.FindMainPieces" gives 0, while a draw scoped to TazenBoard or made
        // by another generator gives npos.
        for (const auto& d : atStart) EXPECT_EQ(d.rfind("board PieceFinderExtensions.", 0), 0u) << d;
        Run(*placer);
        EXPECT_TRUE(placer->IsFinished);
        EXPECT_EQ(watch.Take(), std::vector<std::string>{});
        Settle();
    }
}

// A board with every layer the energy, lock and target finders look at:
// replacement levels above and below row 4, a locked food, targets and a boss.
void LayTwinFixture(ActionDrawTest& t) {
    // Row 1 gets eight foods, and two more are laid last in row 7, so the finders have more foods
    // than a placer case takes. No main cell is laid twice and the order of laying is fixed, so
    // two boards made with one seed come out alike.
    for (int32_t u = 0; u < 8; ++u) t.Put(u, 1, u % 2 ? "Food_A" : "Food_B");
    for (Int2 c : {Int2(0, 2), Int2(5, 2), Int2(2, 6)}) t.Put(c.U, c.V, "Level3");
    for (Int2 c : {Int2(3, 3), Int2(4, 0)}) t.Put(c.U, c.V, "Level2");
    t.Put(6, 0, "Level1");
    // Stands over the Food_B already laid at (2,1), which gives the finders one locked food to
    // deal with.
    t.Put(2, 1, "Lock1", LayerId::Up);
    for (Int2 c : {Int2(1, 5), Int2(4, 6), Int2(7, 3)}) t.Put(c.U, c.V, "Target");
    t.Put(6, 7, "Boss");
    for (Int2 c : {Int2(0, 7), Int2(7, 7)}) t.Put(c.U, c.V, "Food_A");
}

// Orders by U, then by V, so (2,1) comes before (2,6) and (2,6) before (4,0). A finder's cells
// come in the order it chose them and a board scan's in column order, so the two can be compared
// only after sorting.
std::vector<Int2> SortedCells(std::vector<Int2> cells) {
    std::sort(cells.begin(), cells.end(), [](Int2 a, Int2 b) { return a.U != b.U ? a.U < b.U : a.V < b.V; });
    return cells;
}

// The cells whose main piece an action has marked as taken.
std::vector<Int2> OperatingCells(TazenBoard& b) {
    std::vector<Int2> out;
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v)
            if (TazenPiece* p = b.GetLayer(LayerId::Main)->GetPiece(u, v); p && p->IsOperating) out.emplace_back(u, v);
    return out;
}

// Reads the cells at once, so it has to run while the pieces still stand where the finder found
// them. The result is plain cells, which stay usable after the board and its pieces are gone.
std::vector<Int2> CellsOf(const std::vector<TazenPiece*>& pieces) {
    std::vector<Int2> out;
    for (TazenPiece* p : pieces) out.emplace_back(p->U(), p->V());
    return out;
}

// A placer and the finder it stands on, called with the placer's own request
// on a twin board of the same seed: the placer draws what the finder draws,
// value for value, and takes the cells the finder returns.
struct TwinCase {
    const char* Name;
    std::function<std::shared_ptr<PieceAction>(TazenBoard&)> Make;
    // Has to repeat the count, areas and conditions that the placer hands to its finder. When a
    // placer's request changes, its entry here has to change with it, or the two records part.
    std::function<std::vector<Int2>(TazenBoard&)> Finder;
    // The cells the placer took, read after its start; the marked ones when empty.
    std::function<std::vector<Int2>(ActionDrawTest&)> Taken;
};

// The finder runs alone on a first board, then the placer on a second one with the same seed and
// pieces. Both generators start in the same state, so an extra, missing or reordered draw shows up
// as a difference.
TEST_F(ActionDrawTest, LayeredPlacersDrawExactlyWhatTheirFinderDrawsOnATwinBoard) {
    using Finders = PieceFinderExtensions;
    const TwinCase cases[] = {
        {"bomb of three",
         [](TazenBoard& b) {
             return PlacerExtensions::CreatePlacerBomb(b, Stick, Me, AreaModes::All, SkillOpenAreaMode::One, 3, {});
         },
         [](TazenBoard& b) {
             // Of the fixture's Level3 pieces, (0,2) and (5,2) meet this condition and (2,6) does
             // not, so both outcomes occur in the search.
             return CellsOf(Finders::FindPiecesToReplaceEnergy(
                 b, b.Random(), 3, AreaModes::All, [](TazenPiece& p) { return p.V() < 4; }, Tessil::String()));
         },
         {}},
        {"rainbow of two",
         [](TazenBoard& b) { return PlacerExtensions::CreatePlacerRainbow(b, Stick, Me, AreaModes::All, 2, {}); },
         [](TazenBoard& b) {
             // Two conditions are passed: the first accepts unlocked pieces, the second accepts
             // all. The locked Food_B at (2,1) fails the first and passes the second.
             return CellsOf(Finders::FindPiecesToReplaceEnergy(
                 b, b.Random(), 2, AreaModes::All, [&b](TazenPiece& p) { return !b.GetIsLocked(p.U(), p.V()); },
                 [](TazenPiece&) { return true; }, Tessil::String()));
         },
         {}},
        {"light source",
         [](TazenBoard& b) {
             return PlacerExtensions::CreatePlacerLightSource(b, Stick, Me, AreaModes::All, SkillOpenAreaMode::One, {},
                                                              0);
         },
         [](TazenBoard& b) {
             return CellsOf(Finders::FindPiecesToReplaceEnergy(
                 b, b.Random(), 1, AreaModes::All,
                 [](TazenPiece& p) { return p.IsFood() && p.WrapType == PieceWrapType::None; }, Tessil::String()));
         },
         {}},
        {"donut of two",
         [](TazenBoard& b) {
             return PlacerExtensions::CreatePlacerDonut(b, Stick, Me, AreaModes::All, SkillOpenAreaMode::One, 2, {});
         },
         [](TazenBoard& b) {
             return CellsOf(Finders::FindPiecesToReplaceEnergy(b, b.Random(), 2, AreaModes::All, Tessil::String()));
         },
         {}},
        {"lock",
         [](TazenBoard& b) {
             return PlacerExtensions::CreatePlacerLock(b, Stick, Me, AreaModes::All, SkillOpenAreaMode::One,
                                                       PieceFindOptions::FoodAll, 1, 0.0f);
         },
         [](TazenBoard& b) {
             // This finder works on cells rather than pieces, so its result needs no CellsOf.
             return Finders::FindPositions(
                 b, 1, b.Random(),
                 [&b](Int2 p) {
                     return PieceActionHelper::PieceFindFilter(b, p, PieceFindOptions::FoodAll,
                                                               PieceFindAdditonalFlags::LayerUpEmpty);
                 },
                 AreaModes::All);
         },
         // Read after the landing: the lock stands in the up layer.
         [](ActionDrawTest& t) {
             // The fixture's own lock at (2,1) has the same key and is left out; the locks that
             // remain were put there by the placer.
             std::vector<Int2> out;
             for (int32_t u = 0; u < 8; ++u)
                 for (int32_t v = 0; v < 8; ++v)
                     if (t.TheBoard().GetLayer(LayerId::Up)->GetPieceTypeId(u, v) == Tessil::String("Lock1") &&
                         !(u == 2 && v == 1))
                         out.emplace_back(u, v);
             return out;
         }},
    };
    for (const TwinCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Seed and fixture must be the same here and in the second round below; a change to one
        // round alone makes boards that are no longer twins.
        MakeFullBoard(777);
        LayTwinFixture(*this);
        std::vector<std::string> direct;
        std::vector<Int2> found;
        {
            // The inner block ends this watch before the next MakeFullBoard takes its board away.
            DrawWatch watch(*Board);
            found = c.Finder(*Board);
            direct = watch.TakeDetailed();
        }
        ASSERT_FALSE(found.empty());
        // If the draws only equalled the cells kept, each candidate could have been taken and the
        // comparison of cells would prove little. Three cells found must therefore come with at
        // least four draws.
        ASSERT_GT(direct.size(), found.size()) << "the fixture makes the finder shuffle more than it keeps";

        MakeFullBoard(777);
        LayTwinFixture(*this);
        DrawWatch watch(*Board);
        auto placer = c.Make(*Board);
        ASSERT_NE(placer, nullptr);
        placer->Start();
        // Nothing was taken after building, so a draw made in Make would stand at the front and
        // fail here too. Kinds, values and steps are compared as well, which catches a draw of the
        // right scope that has another result or comes at another point.
        EXPECT_EQ(watch.TakeDetailed(), direct);
        std::vector<Int2> taken;
        // The marks are read between the start and the run, before the flights can change them; a
        // case with its own Taken reads the board after the run instead.
        if (!c.Taken) taken = OperatingCells(*Board);
        Run(*placer);
        EXPECT_TRUE(placer->IsFinished);
        if (c.Taken) taken = c.Taken(*this);
        EXPECT_EQ(SortedCells(taken), SortedCells(found));
        EXPECT_TRUE(watch.TakeDetailed().empty()) << "the flights and landings draw nothing";
        Settle();
    }
}

// The condition and target poppers: the factory call draws what the finder
// draws on a twin board, value for value, and builds one popper per cell found.
TEST_F(ActionDrawTest, LayeredPoppersDrawExactlyWhatTheirFinderDrawsOnATwinBoard) {
    using Finders = PieceFinderExtensions;
    // The first condition fits the eight foods of row 1 and the second the three Level3 pieces,
    // eleven in all. The ten wanted in the first case therefore cannot come from the first layer
    // alone.
    const std::vector<PieceCondition> layers{[](TazenPiece& p) { return p.IsFood() && p.V() < 2; },
                                             [](TazenPiece& p) { return p.Info()->ReplacementLevel ==
                                                                        Varnik::Infos::ReplacementLevels::Level3; }};
    struct Case {
        const char* Name;
        std::function<void(TazenBoard&)> Make;
        std::function<std::vector<Int2>(TazenBoard&)> Finder;
        // How many poppers the factory must add. It equals the count each case asks for, since the
        // fixture holds enough matches: eleven for ten, eight for three and three targets for two.
        std::size_t Built;
    };
    const Case cases[] = {
        {"two layers, ten wanted",
         [&](TazenBoard& b) {
             PopperExtension::CreatePopper(b, Stick, Me, AreaModes::All, layers, 10, 1, PopSiblingMode::None,
                                           {.DoCollect = false}, {});
         },
         [&](TazenBoard& b) {
             return CellsOf(Finders::FindMainPieces(b, 10, b.Random(), AreaModes::All,
                                                    std::span<const PieceCondition>(layers)));
         },
         10},
        {"one layer, three wanted",
         [&](TazenBoard& b) {
             PopperExtension::CreatePopper(b, Stick, Me, AreaModes::All, layers.front(), 3, 1, PopSiblingMode::None,
                                           {.DoCollect = false}, {});
         },
         [&](TazenBoard& b) {
             return CellsOf(Finders::FindMainPieces(b, 3, b.Random(), AreaModes::All, layers.front()));
         },
         3},
        {"targets, two wanted",
         [](TazenBoard& b) {
             PopperExtension::CreatePopperTarget(b, Stick, Me, AreaModes::All, 2, 1, PopSiblingMode::None,
                                                 {.DoCollect = false}, {});
         },
         [](TazenBoard& b) { return Finders::FindTargetPositions(b, b.Random()); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeFullBoard(4242);
        LayTwinFixture(*this);
        std::vector<std::string> direct;
        {
            DrawWatch watch(*Board);
            // At least, not exactly: FindTargetPositions is given no count, so it may return more
            // cells than the two poppers the targets case builds.
            EXPECT_GE(c.Finder(*Board).size(), c.Built);
            direct = watch.TakeDetailed();
        }
        // Guards the comparison of records below, which two empty lists would also pass.
        ASSERT_FALSE(direct.empty());

        MakeFullBoard(4242);
        LayTwinFixture(*this);
        DrawWatch watch(*Board);
        const std::size_t before = Board->PiecePoppers().size();
        c.Make(*Board);
        // Read straight after the factory call, with no start in between: poppers choose their
        // cells when they are created, whereas the placers of the first test choose theirs in
        // Start.
        EXPECT_EQ(watch.TakeDetailed(), direct);
        // Counted by growth, so poppers already in the list do not matter, and before Settle, so
        // nothing has run in between.
        EXPECT_EQ(Board->PiecePoppers().size() - before, c.Built);
        Settle();
    }
}

// The plural food placer shuffles the other unlocked foods, then the locked
// ones only while too few, all with the caller's generator; the board's stays untouched.
TEST_F(ActionDrawTest, FoodPlacersOfACountDrawOnlyFromTheCallersGeneratorOncePerShuffledCandidate) {
    // A count of 2 shuffles the five unlocked foods and places two. A count of 5 is met by those
    // five, so the locked one is not drawn for. A count of 6 needs it, which makes 5 + 1 = 6
    // draws. A count of 9 finds no more candidates and stops at six, and a count of 0 draws and
    // places nothing.
    struct Case {
        int32_t Count;
        int64_t CallerDraws;
        int32_t Placed;
    };
    // Five unlocked Food_A, one locked Food_A, two Food_B already of the key.
    for (const Case& c : {Case{2, 5, 2}, Case{5, 5, 5}, Case{6, 6, 6}, Case{9, 6, 6}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.Count);
        MakeFullBoard();
        SpawnFood("Food_B");
        for (int32_t u = 0; u < 6; ++u) Put(u, 3, "Food_A");
        Put(5, 3, "Lock1", LayerId::Up);
        Put(6, 3, "Food_B");
        Put(7, 3, "Food_B");
        DrawWatch watch(*Board);
        // The seed's value does not matter here, because the test checks the number of draws and
        // not what they give.
        Tessil::Helpers::SeededRandom caller(5);
        watch.Attach(caller, "caller");
        // The wanted kind is passed in and the draw counts match the shuffled candidates exactly,
        // so no draw goes to choosing a kind.
        PlacerExtensions::CreateFoodPlacers(*Board, Tessil::String("Food_B"), c.Count, caller, Stick, Me, 0.3f);
        const auto made = watch.Take();
        EXPECT_EQ(static_cast<int64_t>(made.size()), c.CallerDraws);
        for (const auto& d : made) EXPECT_EQ(d.rfind("caller ", 0), 0u) << d;
        Settle();
        EXPECT_TRUE(watch.Take().empty()) << "the flights and landings draw nothing";
        int32_t foodB = 0;
        for (int32_t u = 0; u < 8; ++u) foodB += KeyAt(u, 3) == "Food_B" ? 1 : 0;
        // Two cells of the row held Food_B from the start, so a count of 2 ends with four, and
        // counts of 6 and 9 end with eight, the whole row.
        EXPECT_EQ(foodB, 2 + c.Placed);
    }
}

TEST_F(ActionDrawTest, FoodPlacersDrawFromTheCallersGeneratorAndLockOnTargetFromTheBoards) {
    // With one kind in the spawn list the random food is bound to be Food_B, which the check of
    // cell (3,3) below relies on; this factory is given no key.
    SpawnFood("Food_B");
    DrawWatch watch(*Board);
    Tessil::Helpers::SeededRandom caller(99);
    watch.Attach(caller, "caller");
    auto placer = PlacerExtensions::CreateFoodPlacer(*Board, 3, 3, caller, Stick, Me, 0.3f);
    ASSERT_NE(placer, nullptr);
    // Taken before Start, so it holds the draws of the making alone; the look after the run then
    // shows that start, flight and landing added none.
    const auto made = watch.Take();
    ASSERT_FALSE(made.empty());
    for (const auto& d : made) EXPECT_EQ(d.rfind("caller ", 0), 0u) << d;
    placer->Start();
    Run(*placer);
    EXPECT_EQ(KeyAt(3, 3), "Food_B");
    EXPECT_TRUE(watch.Take().empty());

    // Three targets on the board: the lock finder shuffles its one taken layer.
    for (int32_t u = 0; u < 3; ++u) Put(u, 5, "Target");
    // Unlike the food factory above, this one takes no generator and searches with the board's. It
    // does so while the placer is being made, so the draws are looked at before Start.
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
    // Five foods cost five draws although two are wanted, because the whole candidate list takes
    // part in the shuffle. The expected lines end in a blank since the scope of these draws is
    // empty.
    EXPECT_EQ(watch.Take(), Times(5, "board "));
    Settle();
    // Shows that running the poppers draws nothing, and leaves the record empty for the check at
    // the end.
    EXPECT_TRUE(watch.Take().empty());

    // This call and the two after it share one check behind Settle, which covers both their making
    // and their running. No ground piece is laid at (7,7) by this test.
    PopperExtension::CreatePopperPosition(*Board, Stick, Me, Int2(7, 7), 1, PopSiblingMode::None, {.DoCollect = false},
                                          {});
    PopperExtension::CreatePopperTimer(*Board, Stick, Me, 0.2f, {});
    PopperExtension::CreateBuffHeal(*Board, Me, 2, 1, false, 0.0f);
    Settle();
    EXPECT_TRUE(watch.Take().empty());
}

}  // namespace
