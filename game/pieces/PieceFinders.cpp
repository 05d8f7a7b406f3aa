/*
 * Picks board cells and main-layer pieces by passing ordered lists of conditions to LayerdFilter,
 * which draws from the caller's SeededRandom. The energy finders build their layers from
 * replacement level, type hint and food. The target and area finders build several lists, mostly
 * sorted by row, and append them in order of preference without removing repeats. A Cells object
 * remembers board answers during one finder call, so the board must not change until that call
 * returns. The lists share one random stream, so the order in which they are built is part of the
 * result, and each public finder names its work with a LedgerScope before any draw.
 */
#include "game/pieces/PieceFinders.h"

#include <algorithm>
#include <array>
#include <optional>

#include "config/PieceInfo.h"
#include "framework/core/base/Exceptions.h"
#include "game/board/DrawLedger.h"
#include "game/board/BoardCells.h"
#include "game/board/BoardLayer.h"
#include "game/pieces/TazenPiece.h"

namespace Varnik::Game {

using Tessil::Helpers::SeededRandom;

namespace {

// What the finders read of the board: its column-by-column listings under an area mode.
std::vector<Int2> ListPositions(IBoardCells& board, const PositionCondition& c, AreaModes mode) {
    return board.FindPositions(c, mode);
}
std::vector<TazenPiece*> ListMainPieces(IBoardCells& board, const PieceCondition& c, AreaModes mode) {
    return board.FindMainPieces(c, mode);
}

// The level must match exactly, so a Level3 piece satisfies the first energy layer and neither of
// the next two.
bool ReplaceableAt(TazenPiece& p, Infos::ReplacementLevels level) {
    return !p.IsOperating && !p.IsEnergyPiece() && p.Info()->ReplacementLevel == level;
}

// The five inner layers of the energy finders, each also under `extra` when given.
std::vector<TazenPiece*> ReplaceEnergyLayers(IBoardCells& board, SeededRandom& random, int32_t count,
                                             AreaModes areaMode, const PieceCondition* extra,
                                             const Tessil::String& typeHint) {
    // Joins `extra` to a layer's own test. It holds the caller's pointer, not a copy, so that
    // condition must outlive the filter call below. The layer's test runs first, so `extra` sees
    // just the pieces that passed it.
    auto with = [extra](auto test) -> PieceCondition {
        if (!extra) return test;
        return [test, extra](TazenPiece& p) { return test(p) && (*extra)(p); };
    };
    // Only a null hint switches the hint layer off here; an empty but non-null hint is still
    // compared with the type ids. The defend finder treats both as no hint.
    const bool hinted = !typeHint.IsNull();
    // The order is the preference order: replacement levels 3, 2 and 1, then the hinted type, then
    // any food. Layers may overlap, as a Level2 food piece meets both the second and the last.
    // Pieces that are operating or already energy pieces are kept out of all five.
    const PieceCondition layers[] = {
        with([](TazenPiece& p) { return ReplaceableAt(p, Infos::ReplacementLevels::Level3); }),
        with([](TazenPiece& p) { return ReplaceableAt(p, Infos::ReplacementLevels::Level2); }),
        with([](TazenPiece& p) { return ReplaceableAt(p, Infos::ReplacementLevels::Level1); }),
        with([hinted, typeHint](TazenPiece& p) {
            return hinted && !p.IsOperating && p.TypeId() == typeHint && !p.IsEnergyPiece();
        }),
        with([](TazenPiece& p) { return !p.IsOperating && p.IsFood() && !p.IsEnergyPiece(); }),
    };
    return PieceFinderExtensions::FindMainPieces(board, count, random, areaMode,
                                                 std::span<const PieceCondition>(layers));
}

}  // namespace

// ---------------------------------------------------------------- general finders

std::vector<Int2> PieceFinderExtensions::FindPositions(IBoardCells& board, int32_t count, SeededRandom& random,
                                                       const PositionCondition& condition1, AreaModes areaMode) {
    // Views the single condition as a span of length one without copying it, which holds because
    // the reference outlives this call.
    return FindPositions(board, count, random, areaMode, std::span<const PositionCondition>(&condition1, 1));
}

std::vector<Int2> PieceFinderExtensions::FindPositions(IBoardCells& board, int32_t count, SeededRandom& random,
                                                       AreaModes areaMode,
                                                       std::span<const PositionCondition> conditions) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindPositions");
    // The filter knows nothing of the board: it hands over one condition at a time and gets back
    // the cells that meet it within the area mode. This keeps the layering logic the same for
    // cells and pieces.
    const LayerdFilterOperation<Int2, PositionCondition> op = [&board, areaMode](const PositionCondition& c) {
        return ListPositions(board, c, areaMode);
    };
    return LayerdFilter::Filter<Int2, PositionCondition>(op, random, count, conditions);
}

std::vector<TazenPiece*> PieceFinderExtensions::FindMainPieces(IBoardCells& board, int32_t count,
                                                               SeededRandom& random, AreaModes areaMode,
                                                               std::span<const PieceCondition> conditions) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindMainPieces");
    // The counterpart of the cell version, yielding pointers to the board's pieces; the caller
    // gets no ownership of them.
    const LayerdFilterOperation<TazenPiece*, PieceCondition> op = [&board, areaMode](const PieceCondition& c) {
        return ListMainPieces(board, c, areaMode);
    };
    return LayerdFilter::Filter<TazenPiece*, PieceCondition>(op, random, count, conditions);
}

// ---------------------------------------------------------------- energy finders

std::vector<TazenPiece*> PieceFinderExtensions::FindPiecesToReplaceEnergy(IBoardCells& board, SeededRandom& random,
                                                                          int32_t count, AreaModes areaMode,
                                                                          const Tessil::String& typeHint) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindPiecesToReplaceEnergy");
    return ReplaceEnergyLayers(board, random, count, areaMode, nullptr, typeHint);
}

std::vector<TazenPiece*> PieceFinderExtensions::FindPiecesToReplaceEnergy(IBoardCells& board, SeededRandom& random,
                                                                          int32_t count, AreaModes areaMode,
                                                                          const PieceCondition& condition,
                                                                          const Tessil::String& typeHint) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindPiecesToReplaceEnergy");
    // The address of the caller's condition is passed down, which is valid because the whole
    // search completes before this function returns.
    return ReplaceEnergyLayers(board, random, count, areaMode, &condition, typeHint);
}

namespace {
// Runs the complete energy search once for each outer condition the filter asks about. With a
// count of 3, each of those inner searches is itself asked for 3 pieces.
std::vector<TazenPiece*> ReplaceEnergyOuter(IBoardCells& board, SeededRandom& random, int32_t count,
                                            AreaModes areaMode, std::span<const PieceCondition> outer,
                                            const Tessil::String& typeHint) {
    // Each outer layer is an inner five-layer pick; the outer filter shuffles that pick again.
    const LayerdFilterOperation<TazenPiece*, PieceCondition> op = [&](const PieceCondition& c) {
        // The inner search draws from the same `random` as the outer filter, so its draws fall
        // between the outer ones. Computing these picks ahead of time or caching them would change
        // the sequence.
        return ReplaceEnergyLayers(board, random, count, areaMode, &c, typeHint);
    };
    return LayerdFilter::Filter<TazenPiece*, PieceCondition>(op, random, count, outer);
}
}  // namespace

std::vector<TazenPiece*> PieceFinderExtensions::FindPiecesToReplaceEnergy(
    IBoardCells& board, SeededRandom& random, int32_t count, AreaModes areaMode, const PieceCondition& condition1,
    const PieceCondition& condition2, const Tessil::String& typeHint) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindPiecesToReplaceEnergy");
    // The conditions are copied into an array because the outer filter takes a contiguous span.
    // Their order ranks `condition1` ahead of `condition2`.
    const PieceCondition outer[] = {condition1, condition2};
    return ReplaceEnergyOuter(board, random, count, areaMode, outer, typeHint);
}

std::vector<TazenPiece*> PieceFinderExtensions::FindPiecesToReplaceEnergy(
    IBoardCells& board, SeededRandom& random, int32_t count, AreaModes areaMode, const PieceCondition& condition1,
    const PieceCondition& condition2, const PieceCondition& condition3, const Tessil::String& typeHint) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindPiecesToReplaceEnergy");
    const PieceCondition outer[] = {condition1, condition2, condition3};
    return ReplaceEnergyOuter(board, random, count, areaMode, outer, typeHint);
}

// Uses two layers where the other energy finders use five: the hinted type first, then any food.
// Replacement levels play no part.
std::vector<TazenPiece*> PieceFinderExtensions::FindPiecesToReplaceEnergyDefend(IBoardCells& board,
                                                                                SeededRandom& random, int32_t count,
                                                                                AreaModes areaMode,
                                                                                const Tessil::String& typeHint) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindPiecesToReplaceEnergyDefend");
    // The flag keeps a missing hint from matching anything, so without one the first layer is
    // empty and food alone can be chosen.
    const bool hinted = !typeHint.IsNullOrEmpty();
    return FindMainPieces(
        board, count, random, areaMode,
        [hinted, typeHint](TazenPiece& p) {
            return hinted && !p.IsOperating && p.TypeId() == typeHint && !p.IsEnergyPiece();
        },
        [](TazenPiece& p) { return !p.IsOperating && p.IsFood() && !p.IsEnergyPiece(); });
}

// ---------------------------------------------------------------- target and area finders

namespace {

// Rows grow downward, so BottomFirst means descending V and TopFirst ascending V.
enum class RowOrder { BottomFirst, TopFirst };

// Orders `list` by row with a stable sort: a counting pass over the rows when
// they are the field's, else the library's stable sort; both keep the
// positions of one row in their order.
void SortByRow(std::vector<Int2>& list, RowOrder order) {
    constexpr int32_t Rows = IBoardCells::CellsV;
    std::array<int32_t, Rows + 1> starts{};
    for (Int2 p : list) {
        // Such a row would index outside `starts`, so the whole list goes to the library sort
        // instead. Nothing has been moved yet at this point, so the list is still intact.
        if (p.V < 0 || p.V >= Rows) {
            if (order == RowOrder::BottomFirst)
                std::stable_sort(list.begin(), list.end(), [](Int2 a, Int2 b) { return a.V > b.V; });
            else
                std::stable_sort(list.begin(), list.end(), [](Int2 a, Int2 b) { return a.V < b.V; });
            return;
        }
        // Turns a row into its place in the output order. With 8 rows, BottomFirst gives V 7 rank
        // 0 and V 5 rank 2, while TopFirst uses V itself.
        const int32_t rank = order == RowOrder::BottomFirst ? Rows - 1 - p.V : p.V;
        // Counts are stored one slot further on, so that the running sum below turns them directly
        // into start indexes.
        ++starts[static_cast<std::size_t>(rank) + 1];
    }
    // Ranks 0, 2, 0 leave counts of 2 in slot 1 and 1 in slot 3. Summing gives starts 0, 2, 2, 3:
    // rank 0 fills places 0 and 1, and rank 2 begins at place 2.
    for (int32_t r = 0; r < Rows; ++r) starts[static_cast<std::size_t>(r) + 1] += starts[static_cast<std::size_t>(r)];
    // Room for one entry per field cell without touching the heap. A longer list is possible when
    // positions repeat, and it gets a vector instead.
    std::array<Int2, IBoardCells::CellsU * IBoardCells::CellsV> small;
    std::vector<Int2> large;
    Int2* sorted = small.data();
    if (list.size() > small.size()) {
        large.resize(list.size());
        sorted = large.data();
    }
    for (Int2 p : list) {
        const int32_t rank = order == RowOrder::BottomFirst ? Rows - 1 - p.V : p.V;
        // The start index moves on with each placement, and the list is read front to back, so
        // positions of one row keep their relative order.
        sorted[starts[static_cast<std::size_t>(rank)]++] = p;
    }
    std::copy(sorted, sorted + list.size(), list.begin());
}

// A row-sorted list: every candidate of each taken layer (64 is the whole
// board), sorted by row with a stable sort, so positions of one row keep the
// layered finder's order.
std::vector<Int2> RowSorted(IBoardCells& board, SeededRandom& random, AreaModes mode, RowOrder order,
                            std::span<const PositionCondition> layers) {
    // The draw comes before the sort, so chance decides the order just within a row. Row also
    // outranks layer: with BottomFirst, an obstacle in row 7 comes before food in row 6 even if
    // food is the earlier layer.
    std::vector<Int2> list = PieceFinderExtensions::FindPositions(board, 64, random, mode, layers);
    SortByRow(list, order);
    return list;
}
std::vector<Int2> RowSorted(IBoardCells& board, SeededRandom& random, AreaModes mode, RowOrder order,
                            PositionCondition layer) {
    // `layer` is a by-value parameter, so the span points at an object that lives until the nested
    // call has returned.
    return RowSorted(board, random, mode, order, std::span<const PositionCondition>(&layer, 1));
}

void Append(std::vector<Int2>& to, const std::vector<Int2>& from) { to.insert(to.end(), from.begin(), from.end()); }

// Keeps the front of the list, where the preferred entries are: five entries with a count of 3
// leave the first three. A shorter list is returned as it is, and a count below 1 gives nothing.
std::vector<Int2> Cut(std::vector<Int2> list, int32_t count) {
    if (count < 1) return {};
    // The size is compared as a signed 64-bit number, so signed and unsigned values are not mixed.
    if (static_cast<int64_t>(list.size()) > count) list.resize(static_cast<std::size_t>(count));
    return list;
}

// The board's cell tests, as conditions. A finder lists the same tests over
// the same cells several times (each layer, each list), and nothing changes
// the board while it runs, so each test of a field cell is asked of the board
// once per finder and remembered; cells off the field are asked each time.
// Combined tests stay plain lambdas until they become a condition, so a
// condition makes one indirect call per cell.
class Cells {
public:
    explicit Cells(IBoardCells& board) : b(board) {}
    // The conditions made below capture `this`, so they are valid just while this object lives. A
    // copy would have its own memory while conditions taken from the source kept pointing at the
    // source.
    Cells(const Cells&) = delete;
    Cells& operator=(const Cells&) = delete;

    IBoardCells& b;

    auto Target() const {
        return [this](Int2 p) { return Ask(Test::Target, p); };
    }
    auto Boss() const {
        return [this](Int2 p) { return Ask(Test::Boss, p); };
    }
    auto Food() const {
        return [this](Int2 p) { return Ask(Test::Food, p); };
    }
    auto Obstacle() const {
        return [this](Int2 p) { return Ask(Test::Obstacle, p); };
    }
    auto Landscape() const {
        return [this](Int2 p) { return Ask(Test::Landscape, p); };
    }
    auto InOrBesideAttack() const {
        return [this](Int2 p) { return Ask(Test::InOrBesideAttack, p); };
    }
    auto BesideAttack() const {
        return [this](Int2 p) { return Ask(Test::BesideAttack, p); };
    }
    // Remembers the positive answer and negates it on the way out, so the memory holds plain board
    // answers throughout.
    auto NotInOrNearAttack() const {
        return [this](Int2 p) { return !Ask(Test::InOrNearAttack, p); };
    }
    auto InDefend() const {
        return [this](Int2 p) { return Ask(Test::InDefend, p); };
    }
    auto BesideTarget() const {
        return [this](Int2 p) { return Ask(Test::BesideTarget, p); };
    }
    // The lock count is a number and not a yes or no, so it is asked of the board each time, but
    // just for cells that are targets. A power of 3 accepts counts 0, 1 and 2.
    PositionCondition LockBelow(int32_t power) const {
        return [this, power](Int2 p) { return Ask(Test::Target, p) && b.GetLockStackCount(p.U, p.V) < power; };
    }
    // With a power of at least 1 these cells also meet LockBelow, so an unlocked target satisfies
    // both conditions.
    PositionCondition Unlocked() const {
        return [this](Int2 p) { return Ask(Test::Target, p) && b.GetLockStackCount(p.U, p.V) == 0; };
    }
    // `test` and `where` both hold.
    template <class T, class W>
    static PositionCondition And(T test, W where) {
        // Both tests are copied into the condition, and `where` is asked just when `test` has
        // passed.
        return [test, where](Int2 p) { return test(p) && where(p); };
    }
    // Food, obstacle and landscape, each also under `where`.
    template <class W>
    std::array<PositionCondition, 3> Ground(W where) const {
        // The array order is the layer order: food, then obstacle, then landscape.
        return {And(Food(), where), And(Obstacle(), where), And(Landscape(), where)};
    }
    // The attack-area count list every area finder ends with.
    std::vector<Int2> AttackCountList(SeededRandom& random, int32_t count) const {
        // Food has to lie beside a target to qualify here, while obstacles and landscape need no
        // further test. The result keeps the filter's order and is not sorted by row.
        const PositionCondition layers[] = {And(Food(), BesideTarget()), Obstacle(), Landscape()};
        return PieceFinderExtensions::FindPositions(b, count, random, AreaModes::Attack,
                                                    std::span<const PositionCondition>(layers));
    }

private:
    // Count must stay last: it gives the number of tests and so the size of the two arrays of
    // words.
    enum class Test : uint8_t {
        Target, Boss, Food, Obstacle, Landscape, InOrBesideAttack, BesideAttack, InOrNearAttack, InDefend,
        BesideTarget, Count
    };
    // The highest bit index is the number of cells minus one, and shifting a 64-bit word by 64 or
    // more is undefined.
    static_assert(IBoardCells::CellsU * IBoardCells::CellsV <= 64, "a field cell is a bit of a word");

    bool AskBoard(Test t, Int2 p) const {
        switch (t) {
            case Test::Target: return b.GetIsTarget(p.U, p.V);
            case Test::Boss: return b.GetIsBoss(p.U, p.V);
            case Test::Food: return b.GetIsFood(p.U, p.V);
            case Test::Obstacle: return b.GetIsObstacle(p.U, p.V);
            case Test::Landscape: return b.GetIsLandscape(p.U, p.V);
            case Test::InOrBesideAttack: return b.GetIsInOrBesideAttackArea(p.U, p.V);
            case Test::BesideAttack: return b.GetIsBesideAttackArea(p.U, p.V);
            case Test::InOrNearAttack: return b.GetIsInOrNearAttackArea(p.U, p.V);
            case Test::InDefend: return b.GetIsInDefendArea(p.U, p.V);
            case Test::BesideTarget: return b.GetIsBesideTarget(p.U, p.V);
            // Not a real test; the case keeps the switch complete and falls through to false.
            case Test::Count: break;
        }
        return false;
    }
    bool Ask(Test t, Int2 p) const {
        // An outside position has no bit of its own. With 8 rows, U 0 V 8 would compute bit 8,
        // which belongs to U 1 V 0, and would corrupt that cell's answer.
        if (p.U < 0 || p.U >= IBoardCells::CellsU || p.V < 0 || p.V >= IBoardCells::CellsV) return AskBoard(t, p);
        // Cells are numbered column by column: with 8 rows, U 2 V 3 is bit 2 * 8 + 3 = 19.
        const uint64_t bit = uint64_t{1} << (p.U * IBoardCells::CellsV + p.V);
        const auto i = static_cast<std::size_t>(t);
        // Two words are needed because a clear bit in `_held` alone could mean either "no" or "not
        // asked yet".
        if (_known[i] & bit) return (_held[i] & bit) != 0;
        const bool held = AskBoard(t, p);
        // Recorded after the board has answered, so a board call that throws leaves the cell
        // unknown.
        _known[i] |= bit;
        if (held) _held[i] |= bit;
        return held;
    }

    static constexpr std::size_t Tests = static_cast<std::size_t>(Test::Count);
    // Mutable because the finders hold a const Cells and the conditions reach Ask through it, yet
    // each first question has to be stored.
    mutable std::array<uint64_t, Tests> _known{};
    mutable std::array<uint64_t, Tests> _held{};
};

// The two lists of the lock finders under one area mode.
void AppendLockLists(std::vector<Int2>& out, const Cells& c, SeededRandom& random, AreaModes mode, int32_t power) {
    // Unlocked targets go first so that they are preferred. They turn up again in the second list
    // when `power` is at least 1, and with a power of 1 both lists cover the same cells.
    Append(out, RowSorted(c.b, random, mode, RowOrder::BottomFirst, c.Unlocked()));
    Append(out, RowSorted(c.b, random, mode, RowOrder::BottomFirst, c.LockBelow(power)));
}

}  // namespace

// Bosses come ahead of ordinary targets, and each group runs from the bottom row up. The list is
// not cut to a count, and a cell that is both boss and target appears twice.
std::vector<Int2> PieceFinderExtensions::FindTargetPositions(IBoardCells& board, SeededRandom& random) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindTargetPositions");
    const Cells c(board);
    std::vector<Int2> out = RowSorted(board, random, AreaModes::All, RowOrder::BottomFirst, c.Boss());
    Append(out, RowSorted(board, random, AreaModes::All, RowOrder::BottomFirst, c.Target()));
    return out;
}

// Same two groups as the near finder, but each group runs from the top row down.
std::vector<Int2> PieceFinderExtensions::FindTargetPositionsFar(IBoardCells& board, SeededRandom& random) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindTargetPositionsFar");
    const Cells c(board);
    std::vector<Int2> out = RowSorted(board, random, AreaModes::All, RowOrder::TopFirst, c.Boss());
    Append(out, RowSorted(board, random, AreaModes::All, RowOrder::TopFirst, c.Target()));
    return out;
}

std::vector<Int2> PieceFinderExtensions::FindTargetPositionsAreaMode(IBoardCells& board, SeededRandom& random) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindTargetPositionsAreaMode");
    const Cells c(board);
    // Searches the whole board and narrows it with a condition, since AreaModes::Attack by itself
    // would not express "in or beside". Targets further from the attack area are left out
    // entirely.
    std::vector<Int2> out = RowSorted(board, random, AreaModes::All, RowOrder::BottomFirst,
                                      Cells::And(c.Boss(), c.InOrBesideAttack()));
    Append(out, RowSorted(board, random, AreaModes::All, RowOrder::BottomFirst,
                          Cells::And(c.Target(), c.InOrBesideAttack())));
    return out;
}

std::vector<Int2> PieceFinderExtensions::FindTargetPositionsFarAreaMode(IBoardCells& board, SeededRandom& random) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindTargetPositionsFarAreaMode");
    const Cells c(board);
    // Area outranks kind: targets of the defend area come before bosses of the attack area. Within
    // each area bosses lead, sorted bottom first, while the target lists run top first.
    std::vector<Int2> out = RowSorted(board, random, AreaModes::Defend, RowOrder::BottomFirst, c.Boss());
    Append(out, RowSorted(board, random, AreaModes::Defend, RowOrder::TopFirst, c.Target()));
    Append(out, RowSorted(board, random, AreaModes::Attack, RowOrder::BottomFirst, c.Boss()));
    Append(out, RowSorted(board, random, AreaModes::Attack, RowOrder::TopFirst, c.Target()));
    return out;
}

namespace {

// The two lock lists over the whole board, both bottom first: the near and the
// far lock finders differ in name only (each keeps its own ledger scope).
std::vector<Int2> LockTargetsAllBottomFirst(IBoardCells& board, SeededRandom& random, int32_t power) {
    std::vector<Int2> out;
    const Cells c(board);
    // A power of 0 or less would make LockBelow accept nothing, because no lock count is below it.
    // Raised to 1, it still accepts targets with a count of 0.
    AppendLockLists(out, c, random, AreaModes::All, std::max(power, 1));
    return out;
}

}  // namespace

std::vector<Int2> PieceFinderExtensions::FindTargetPositionsForLock(IBoardCells& board, SeededRandom& random,
                                                                    int32_t power) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindTargetPositionsForLock");
    return LockTargetsAllBottomFirst(board, random, power);
}

std::vector<Int2> PieceFinderExtensions::FindTargetPositionsForLockFar(IBoardCells& board, SeededRandom& random,
                                                                       int32_t power) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindTargetPositionsForLockFar");
    return LockTargetsAllBottomFirst(board, random, power);
}

std::vector<Int2> PieceFinderExtensions::FindTargetPositionsForLockAreaMode(IBoardCells& board, SeededRandom& random,
                                                                            int32_t power) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindTargetPositionsForLockAreaMode");
    const Cells c(board);
    std::vector<Int2> out;
    // Both defend lists are finished before the attack lists begin, so a locked defend target
    // within `power` precedes an unlocked attack target. The four lists share one Cells, so target
    // answers are reused between them.
    AppendLockLists(out, c, random, AreaModes::Defend, std::max(power, 1));
    AppendLockLists(out, c, random, AreaModes::Attack, std::max(power, 1));
    return out;
}

std::vector<Int2> PieceFinderExtensions::FindTargetPositionsForLockFarAreaMode(IBoardCells& board,
                                                                               SeededRandom& random, int32_t power) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindTargetPositionsForLockFarAreaMode");
    const Cells c(board);
    std::vector<Int2> out;
    // The whole-board lists lead here, and the defend lists follow them, so a target in the defend
    // area can be listed again further back.
    AppendLockLists(out, c, random, AreaModes::All, std::max(power, 1));
    AppendLockLists(out, c, random, AreaModes::Defend, std::max(power, 1));
    return out;
}

std::vector<Int2> PieceFinderExtensions::FindObstaclePositionsAreaMode(IBoardCells& board, SeededRandom& random) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindObstaclePositionsAreaMode");
    const Cells c(board);
    // Obstacles are taken from the attack area alone, while the landscape list after them also
    // reaches cells just beside it. An obstacle therefore precedes any landscape cell, whatever
    // their rows.
    std::vector<Int2> out = RowSorted(board, random, AreaModes::Attack, RowOrder::BottomFirst, c.Obstacle());
    Append(out, RowSorted(board, random, AreaModes::All, RowOrder::BottomFirst,
                          Cells::And(c.Landscape(), c.InOrBesideAttack())));
    return out;
}

std::vector<Int2> PieceFinderExtensions::FindToExpandArea(IBoardCells& board, SeededRandom& random, int32_t count) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindToExpandArea");
    const Cells c(board);
    // The temporary array from Ground lives until the end of this full expression, which covers
    // the whole RowSorted call that views it as a span.
    std::vector<Int2> out = RowSorted(board, random, AreaModes::All, RowOrder::BottomFirst, c.Ground(c.BesideAttack()));
    // The attack list fills the places the first list leaves: with three cells beside the attack
    // area and a count of 5, its first two entries are used. It is built even when the first list
    // is already long enough, so the draws do not depend on that.
    Append(out, c.AttackCountList(random, count));
    return Cut(std::move(out), count);
}

std::vector<Int2> PieceFinderExtensions::FindAreaFromTop(IBoardCells& board, SeededRandom& random, int32_t count) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindAreaFromTop");
    const Cells c(board);
    std::vector<Int2> out = RowSorted(board, random, AreaModes::All, RowOrder::TopFirst, c.Ground(c.InDefend()));
    // Unlike AttackCountList, the food layer here does not ask for a neighbouring target, so any
    // food in the attack area can fill the remaining places.
    const PositionCondition layers[] = {PositionCondition(c.Food()), PositionCondition(c.Obstacle()),
                                        PositionCondition(c.Landscape())};
    Append(out, FindPositions(board, count, random, AreaModes::Attack, std::span<const PositionCondition>(layers)));
    return Cut(std::move(out), count);
}

std::vector<Int2> PieceFinderExtensions::FindAreaFar(IBoardCells& board, SeededRandom& random, int32_t count) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindAreaFar");
    const Cells c(board);
    // Starts with the same list as FindAreaFromTop; the two differ in the attack list that
    // follows, which here wants food beside a target.
    std::vector<Int2> out = RowSorted(board, random, AreaModes::All, RowOrder::TopFirst, c.Ground(c.InDefend()));
    Append(out, c.AttackCountList(random, count));
    return Cut(std::move(out), count);
}

std::vector<Int2> PieceFinderExtensions::FindAreaAcross(IBoardCells& board, SeededRandom& random, int32_t count) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindAreaAcross");
    const Cells c(board);
    // Three steps of preference: ground away from the attack area, then ground in the defend area,
    // then the attack list. The first two are sorted separately, so a cell near the attack area
    // waits behind all cells of the first list even if its row is lower.
    std::vector<Int2> out =
        RowSorted(board, random, AreaModes::All, RowOrder::BottomFirst, c.Ground(c.NotInOrNearAttack()));
    Append(out, RowSorted(board, random, AreaModes::All, RowOrder::BottomFirst, c.Ground(c.InDefend())));
    Append(out, c.AttackCountList(random, count));
    // Cut counts entries and not distinct cells, so a cell present in both of the first two lists
    // can take two of the `count` places.
    return Cut(std::move(out), count);
}

}  // namespace Varnik::Game
