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

bool ReplaceableAt(TazenPiece& p, Infos::ReplacementLevels level) {
    return !p.IsOperating && !p.IsEnergyPiece() && p.Info()->ReplacementLevel == level;
}

// The five inner layers of the energy finders, each also under `extra` when given.
std::vector<TazenPiece*> ReplaceEnergyLayers(IBoardCells& board, SeededRandom& random, int32_t count,
                                             AreaModes areaMode, const PieceCondition* extra,
                                             const Tessil::String& typeHint) {
    auto with = [extra](auto test) -> PieceCondition {
        if (!extra) return test;
        return [test, extra](TazenPiece& p) { return test(p) && (*extra)(p); };
    };
    const bool hinted = !typeHint.IsNull();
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
    return FindPositions(board, count, random, areaMode, std::span<const PositionCondition>(&condition1, 1));
}

std::vector<Int2> PieceFinderExtensions::FindPositions(IBoardCells& board, int32_t count, SeededRandom& random,
                                                       AreaModes areaMode,
                                                       std::span<const PositionCondition> conditions) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindPositions");
    const LayerdFilterOperation<Int2, PositionCondition> op = [&board, areaMode](const PositionCondition& c) {
        return ListPositions(board, c, areaMode);
    };
    return LayerdFilter::Filter<Int2, PositionCondition>(op, random, count, conditions);
}

std::vector<TazenPiece*> PieceFinderExtensions::FindMainPieces(IBoardCells& board, int32_t count,
                                                               SeededRandom& random, AreaModes areaMode,
                                                               std::span<const PieceCondition> conditions) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindMainPieces");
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
    return ReplaceEnergyLayers(board, random, count, areaMode, &condition, typeHint);
}

namespace {
std::vector<TazenPiece*> ReplaceEnergyOuter(IBoardCells& board, SeededRandom& random, int32_t count,
                                            AreaModes areaMode, std::span<const PieceCondition> outer,
                                            const Tessil::String& typeHint) {
    // Each outer layer is an inner five-layer pick; the outer filter shuffles that pick again.
    const LayerdFilterOperation<TazenPiece*, PieceCondition> op = [&](const PieceCondition& c) {
        return ReplaceEnergyLayers(board, random, count, areaMode, &c, typeHint);
    };
    return LayerdFilter::Filter<TazenPiece*, PieceCondition>(op, random, count, outer);
}
}  // namespace

std::vector<TazenPiece*> PieceFinderExtensions::FindPiecesToReplaceEnergy(
    IBoardCells& board, SeededRandom& random, int32_t count, AreaModes areaMode, const PieceCondition& condition1,
    const PieceCondition& condition2, const Tessil::String& typeHint) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindPiecesToReplaceEnergy");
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

std::vector<TazenPiece*> PieceFinderExtensions::FindPiecesToReplaceEnergyDefend(IBoardCells& board,
                                                                                SeededRandom& random, int32_t count,
                                                                                AreaModes areaMode,
                                                                                const Tessil::String& typeHint) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindPiecesToReplaceEnergyDefend");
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

enum class RowOrder { BottomFirst, TopFirst };

// A row-sorted list: every candidate of each taken layer (64 is the whole
// board), sorted by row with a stable sort, so positions of one row keep the
// layered finder's order.
std::vector<Int2> RowSorted(IBoardCells& board, SeededRandom& random, AreaModes mode, RowOrder order,
                            std::span<const PositionCondition> layers) {
    std::vector<Int2> list = PieceFinderExtensions::FindPositions(board, 64, random, mode, layers);
    if (order == RowOrder::BottomFirst)
        std::stable_sort(list.begin(), list.end(), [](Int2 a, Int2 b) { return a.V > b.V; });
    else
        std::stable_sort(list.begin(), list.end(), [](Int2 a, Int2 b) { return a.V < b.V; });
    return list;
}
std::vector<Int2> RowSorted(IBoardCells& board, SeededRandom& random, AreaModes mode, RowOrder order,
                            PositionCondition layer) {
    return RowSorted(board, random, mode, order, std::span<const PositionCondition>(&layer, 1));
}

void Append(std::vector<Int2>& to, const std::vector<Int2>& from) { to.insert(to.end(), from.begin(), from.end()); }

std::vector<Int2> Cut(std::vector<Int2> list, int32_t count) {
    if (count < 1) return {};
    if (static_cast<int64_t>(list.size()) > count) list.resize(static_cast<std::size_t>(count));
    return list;
}

// The board's cell tests, as conditions. Each test is a plain lambda and
// combined tests stay plain until they become a condition, so a condition
// makes one indirect call per cell.
struct Cells {
    IBoardCells& b;
    auto Target() const {
        return [&b = b](Int2 p) { return b.GetIsTarget(p.U, p.V); };
    }
    auto Boss() const {
        return [&b = b](Int2 p) { return b.GetIsBoss(p.U, p.V); };
    }
    auto Food() const {
        return [&b = b](Int2 p) { return b.GetIsFood(p.U, p.V); };
    }
    auto Obstacle() const {
        return [&b = b](Int2 p) { return b.GetIsObstacle(p.U, p.V); };
    }
    auto Landscape() const {
        return [&b = b](Int2 p) { return b.GetIsLandscape(p.U, p.V); };
    }
    auto InOrBesideAttack() const {
        return [&b = b](Int2 p) { return b.GetIsInOrBesideAttackArea(p.U, p.V); };
    }
    auto BesideAttack() const {
        return [&b = b](Int2 p) { return b.GetIsBesideAttackArea(p.U, p.V); };
    }
    auto NotInOrNearAttack() const {
        return [&b = b](Int2 p) { return !b.GetIsInOrNearAttackArea(p.U, p.V); };
    }
    auto InDefend() const {
        return [&b = b](Int2 p) { return b.GetIsInDefendArea(p.U, p.V); };
    }
    auto BesideTarget() const {
        return [&b = b](Int2 p) { return b.GetIsBesideTarget(p.U, p.V); };
    }
    PositionCondition LockBelow(int32_t power) const {
        return [&b = b, power](Int2 p) { return b.GetIsTarget(p.U, p.V) && b.GetLockStackCount(p.U, p.V) < power; };
    }
    PositionCondition Unlocked() const {
        return [&b = b](Int2 p) { return b.GetIsTarget(p.U, p.V) && b.GetLockStackCount(p.U, p.V) == 0; };
    }
    // `test` and `where` both hold.
    template <class T, class W>
    static PositionCondition And(T test, W where) {
        return [test, where](Int2 p) { return test(p) && where(p); };
    }
    // Food, obstacle and landscape, each also under `where`.
    template <class W>
    std::array<PositionCondition, 3> Ground(W where) const {
        return {And(Food(), where), And(Obstacle(), where), And(Landscape(), where)};
    }
    // The attack-area count list every area finder ends with.
    std::vector<Int2> AttackCountList(SeededRandom& random, int32_t count) const {
        const PositionCondition layers[] = {And(Food(), BesideTarget()), Obstacle(), Landscape()};
        return PieceFinderExtensions::FindPositions(b, count, random, AreaModes::Attack,
                                                    std::span<const PositionCondition>(layers));
    }
};

// The two lists of the lock finders under one area mode.
void AppendLockLists(std::vector<Int2>& out, const Cells& c, SeededRandom& random, AreaModes mode, int32_t power) {
    Append(out, RowSorted(c.b, random, mode, RowOrder::BottomFirst, c.Unlocked()));
    Append(out, RowSorted(c.b, random, mode, RowOrder::BottomFirst, c.LockBelow(power)));
}

}  // namespace

std::vector<Int2> PieceFinderExtensions::FindTargetPositions(IBoardCells& board, SeededRandom& random) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindTargetPositions");
    const Cells c{board};
    std::vector<Int2> out = RowSorted(board, random, AreaModes::All, RowOrder::BottomFirst, c.Boss());
    Append(out, RowSorted(board, random, AreaModes::All, RowOrder::BottomFirst, c.Target()));
    return out;
}

std::vector<Int2> PieceFinderExtensions::FindTargetPositionsFar(IBoardCells& board, SeededRandom& random) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindTargetPositionsFar");
    const Cells c{board};
    std::vector<Int2> out = RowSorted(board, random, AreaModes::All, RowOrder::TopFirst, c.Boss());
    Append(out, RowSorted(board, random, AreaModes::All, RowOrder::TopFirst, c.Target()));
    return out;
}

std::vector<Int2> PieceFinderExtensions::FindTargetPositionsAreaMode(IBoardCells& board, SeededRandom& random) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindTargetPositionsAreaMode");
    const Cells c{board};
    std::vector<Int2> out = RowSorted(board, random, AreaModes::All, RowOrder::BottomFirst,
                                      Cells::And(c.Boss(), c.InOrBesideAttack()));
    Append(out, RowSorted(board, random, AreaModes::All, RowOrder::BottomFirst,
                          Cells::And(c.Target(), c.InOrBesideAttack())));
    return out;
}

std::vector<Int2> PieceFinderExtensions::FindTargetPositionsFarAreaMode(IBoardCells& board, SeededRandom& random) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindTargetPositionsFarAreaMode");
    const Cells c{board};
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
    AppendLockLists(out, Cells{board}, random, AreaModes::All, std::max(power, 1));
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
    const Cells c{board};
    std::vector<Int2> out;
    AppendLockLists(out, c, random, AreaModes::Defend, std::max(power, 1));
    AppendLockLists(out, c, random, AreaModes::Attack, std::max(power, 1));
    return out;
}

std::vector<Int2> PieceFinderExtensions::FindTargetPositionsForLockFarAreaMode(IBoardCells& board,
                                                                               SeededRandom& random, int32_t power) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindTargetPositionsForLockFarAreaMode");
    const Cells c{board};
    std::vector<Int2> out;
    AppendLockLists(out, c, random, AreaModes::All, std::max(power, 1));
    AppendLockLists(out, c, random, AreaModes::Defend, std::max(power, 1));
    return out;
}

std::vector<Int2> PieceFinderExtensions::FindObstaclePositionsAreaMode(IBoardCells& board, SeededRandom& random) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindObstaclePositionsAreaMode");
    const Cells c{board};
    std::vector<Int2> out = RowSorted(board, random, AreaModes::Attack, RowOrder::BottomFirst, c.Obstacle());
    Append(out, RowSorted(board, random, AreaModes::All, RowOrder::BottomFirst,
                          Cells::And(c.Landscape(), c.InOrBesideAttack())));
    return out;
}

std::vector<Int2> PieceFinderExtensions::FindToExpandArea(IBoardCells& board, SeededRandom& random, int32_t count) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindToExpandArea");
    const Cells c{board};
    std::vector<Int2> out = RowSorted(board, random, AreaModes::All, RowOrder::BottomFirst, c.Ground(c.BesideAttack()));
    Append(out, c.AttackCountList(random, count));
    return Cut(std::move(out), count);
}

std::vector<Int2> PieceFinderExtensions::FindAreaFromTop(IBoardCells& board, SeededRandom& random, int32_t count) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindAreaFromTop");
    const Cells c{board};
    std::vector<Int2> out = RowSorted(board, random, AreaModes::All, RowOrder::TopFirst, c.Ground(c.InDefend()));
    const PositionCondition layers[] = {PositionCondition(c.Food()), PositionCondition(c.Obstacle()),
                                        PositionCondition(c.Landscape())};
    Append(out, FindPositions(board, count, random, AreaModes::Attack, std::span<const PositionCondition>(layers)));
    return Cut(std::move(out), count);
}

std::vector<Int2> PieceFinderExtensions::FindAreaFar(IBoardCells& board, SeededRandom& random, int32_t count) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindAreaFar");
    const Cells c{board};
    std::vector<Int2> out = RowSorted(board, random, AreaModes::All, RowOrder::TopFirst, c.Ground(c.InDefend()));
    Append(out, c.AttackCountList(random, count));
    return Cut(std::move(out), count);
}

std::vector<Int2> PieceFinderExtensions::FindAreaAcross(IBoardCells& board, SeededRandom& random, int32_t count) {
    LedgerScope scope(board.LedgerOrNone(), "PieceFinderExtensions.FindAreaAcross");
    const Cells c{board};
    std::vector<Int2> out =
        RowSorted(board, random, AreaModes::All, RowOrder::BottomFirst, c.Ground(c.NotInOrNearAttack()));
    Append(out, RowSorted(board, random, AreaModes::All, RowOrder::BottomFirst, c.Ground(c.InDefend())));
    Append(out, c.AttackCountList(random, count));
    return Cut(std::move(out), count);
}

}  // namespace Varnik::Game
