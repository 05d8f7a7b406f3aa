#include "game/pieces/PieceFinders.h"

#include <algorithm>
#include <optional>

#include "config/PieceInfo.h"
#include "framework/core/base/Exceptions.h"
#include "game/board/DrawLedger.h"
#include "game/pieces/BoardSurface.h"
#include "game/pieces/TazenPiece.h"

namespace Varnik::Game {

using Tessil::Helpers::SeededRandom;

namespace {

// ---- what the finders read of the board: its column-by-column listings
// under an area mode, and its cell predicates.
std::vector<Int2> ListPositions(TazenBoard&, const PositionCondition&, AreaModes) {
    throw Tessil::NotImplementedException("TazenBoard.FindPositions");
}
std::vector<TazenPiece*> ListMainPieces(TazenBoard&, const PieceCondition&, AreaModes) {
    throw Tessil::NotImplementedException("TazenBoard.FindMainPieces");
}

// Names the finder's draws in the board's ledger, when one is attached.
class LedgerScope {
public:
    LedgerScope(TazenBoard& board, std::string_view name) {
        if (board.Ledger) _scope.emplace(*board.Ledger, name);
    }

private:
    std::optional<DrawLedger::Scope> _scope;
};

bool ReplaceableAt(TazenPiece& p, Infos::ReplacementLevels level) {
    return !p.IsOperating && !p.IsEnergyPiece() && p.Info()->ReplacementLevel == level;
}

// The five inner layers of the energy finders, each also under `extra` when given.
std::vector<TazenPiece*> ReplaceEnergyLayers(TazenBoard& board, SeededRandom& random, int32_t count,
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

std::vector<Int2> PieceFinderExtensions::FindPositions(TazenBoard& board, int32_t count, SeededRandom& random,
                                                       const PositionCondition& condition1, AreaModes areaMode) {
    return FindPositions(board, count, random, areaMode, std::span<const PositionCondition>(&condition1, 1));
}

std::vector<Int2> PieceFinderExtensions::FindPositions(TazenBoard& board, int32_t count, SeededRandom& random,
                                                       AreaModes areaMode,
                                                       std::span<const PositionCondition> conditions) {
    LedgerScope scope(board, "PieceFinderExtensions.FindPositions");
    const LayerdFilterOperation<Int2, PositionCondition> op = [&board, areaMode](const PositionCondition& c) {
        return ListPositions(board, c, areaMode);
    };
    return LayerdFilter::Filter<Int2, PositionCondition>(op, random, count, conditions);
}

std::vector<TazenPiece*> PieceFinderExtensions::FindMainPieces(TazenBoard& board, int32_t count,
                                                               SeededRandom& random, AreaModes areaMode,
                                                               std::span<const PieceCondition> conditions) {
    LedgerScope scope(board, "PieceFinderExtensions.FindMainPieces");
    const LayerdFilterOperation<TazenPiece*, PieceCondition> op = [&board, areaMode](const PieceCondition& c) {
        return ListMainPieces(board, c, areaMode);
    };
    return LayerdFilter::Filter<TazenPiece*, PieceCondition>(op, random, count, conditions);
}

// ---------------------------------------------------------------- energy finders

std::vector<TazenPiece*> PieceFinderExtensions::FindPiecesToReplaceEnergy(TazenBoard& board, SeededRandom& random,
                                                                          int32_t count, AreaModes areaMode,
                                                                          const Tessil::String& typeHint) {
    LedgerScope scope(board, "PieceFinderExtensions.FindPiecesToReplaceEnergy");
    return ReplaceEnergyLayers(board, random, count, areaMode, nullptr, typeHint);
}

std::vector<TazenPiece*> PieceFinderExtensions::FindPiecesToReplaceEnergy(TazenBoard& board, SeededRandom& random,
                                                                          int32_t count, AreaModes areaMode,
                                                                          const PieceCondition& condition,
                                                                          const Tessil::String& typeHint) {
    LedgerScope scope(board, "PieceFinderExtensions.FindPiecesToReplaceEnergy");
    return ReplaceEnergyLayers(board, random, count, areaMode, &condition, typeHint);
}

namespace {
std::vector<TazenPiece*> ReplaceEnergyOuter(TazenBoard& board, SeededRandom& random, int32_t count,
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
    TazenBoard& board, SeededRandom& random, int32_t count, AreaModes areaMode, const PieceCondition& condition1,
    const PieceCondition& condition2, const Tessil::String& typeHint) {
    LedgerScope scope(board, "PieceFinderExtensions.FindPiecesToReplaceEnergy");
    const PieceCondition outer[] = {condition1, condition2};
    return ReplaceEnergyOuter(board, random, count, areaMode, outer, typeHint);
}

std::vector<TazenPiece*> PieceFinderExtensions::FindPiecesToReplaceEnergy(
    TazenBoard& board, SeededRandom& random, int32_t count, AreaModes areaMode, const PieceCondition& condition1,
    const PieceCondition& condition2, const PieceCondition& condition3, const Tessil::String& typeHint) {
    LedgerScope scope(board, "PieceFinderExtensions.FindPiecesToReplaceEnergy");
    const PieceCondition outer[] = {condition1, condition2, condition3};
    return ReplaceEnergyOuter(board, random, count, areaMode, outer, typeHint);
}

std::vector<TazenPiece*> PieceFinderExtensions::FindPiecesToReplaceEnergyDefend(TazenBoard& board,
                                                                                SeededRandom& random, int32_t count,
                                                                                AreaModes areaMode,
                                                                                const Tessil::String& typeHint) {
    LedgerScope scope(board, "PieceFinderExtensions.FindPiecesToReplaceEnergyDefend");
    const bool hinted = !typeHint.IsNullOrEmpty();
    return FindMainPieces(
        board, count, random, areaMode,
        [hinted, typeHint](TazenPiece& p) {
            return hinted && !p.IsOperating && p.TypeId() == typeHint && !p.IsEnergyPiece();
        },
        [](TazenPiece& p) { return !p.IsOperating && p.IsFood() && !p.IsEnergyPiece(); });
}

// ---------------------------------------------------------------- target and area finders

std::vector<Int2> PieceFinderExtensions::FindTargetPositions(TazenBoard&, SeededRandom&) {
    throw Tessil::NotImplementedException("PieceFinderExtensions.FindTargetPositions");
}
std::vector<Int2> PieceFinderExtensions::FindTargetPositionsFar(TazenBoard&, SeededRandom&) {
    throw Tessil::NotImplementedException("PieceFinderExtensions.FindTargetPositionsFar");
}
std::vector<Int2> PieceFinderExtensions::FindTargetPositionsAreaMode(TazenBoard&, SeededRandom&) {
    throw Tessil::NotImplementedException("PieceFinderExtensions.FindTargetPositionsAreaMode");
}
std::vector<Int2> PieceFinderExtensions::FindTargetPositionsFarAreaMode(TazenBoard&, SeededRandom&) {
    throw Tessil::NotImplementedException("PieceFinderExtensions.FindTargetPositionsFarAreaMode");
}
std::vector<Int2> PieceFinderExtensions::FindTargetPositionsForLock(TazenBoard&, SeededRandom&, int32_t) {
    throw Tessil::NotImplementedException("PieceFinderExtensions.FindTargetPositionsForLock");
}
std::vector<Int2> PieceFinderExtensions::FindTargetPositionsForLockFar(TazenBoard&, SeededRandom&, int32_t) {
    throw Tessil::NotImplementedException("PieceFinderExtensions.FindTargetPositionsForLockFar");
}
std::vector<Int2> PieceFinderExtensions::FindTargetPositionsForLockAreaMode(TazenBoard&, SeededRandom&, int32_t) {
    throw Tessil::NotImplementedException("PieceFinderExtensions.FindTargetPositionsForLockAreaMode");
}
std::vector<Int2> PieceFinderExtensions::FindTargetPositionsForLockFarAreaMode(TazenBoard&, SeededRandom&,
                                                                               int32_t) {
    throw Tessil::NotImplementedException("PieceFinderExtensions.FindTargetPositionsForLockFarAreaMode");
}
std::vector<Int2> PieceFinderExtensions::FindObstaclePositionsAreaMode(TazenBoard&, SeededRandom&) {
    throw Tessil::NotImplementedException("PieceFinderExtensions.FindObstaclePositionsAreaMode");
}
std::vector<Int2> PieceFinderExtensions::FindToExpandArea(TazenBoard&, SeededRandom&, int32_t) {
    throw Tessil::NotImplementedException("PieceFinderExtensions.FindToExpandArea");
}
std::vector<Int2> PieceFinderExtensions::FindAreaFromTop(TazenBoard&, SeededRandom&, int32_t) {
    throw Tessil::NotImplementedException("PieceFinderExtensions.FindAreaFromTop");
}
std::vector<Int2> PieceFinderExtensions::FindAreaFar(TazenBoard&, SeededRandom&, int32_t) {
    throw Tessil::NotImplementedException("PieceFinderExtensions.FindAreaFar");
}
std::vector<Int2> PieceFinderExtensions::FindAreaAcross(TazenBoard&, SeededRandom&, int32_t) {
    throw Tessil::NotImplementedException("PieceFinderExtensions.FindAreaAcross");
}

}  // namespace Varnik::Game
