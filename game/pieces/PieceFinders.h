#pragma once
// Every random choice of where to act on the board. The layered filter picks
// up to `count` candidates from an ordered list of conditions, the first
// preferred, shuffling each layer it takes with the caller's seeded
// generator; the board finders bind it to the board's column-by-column
// listing and an area mode; the target and area finders join row-sorted
// layered lists in a fixed preference order. A recorded game replays only
// if the listing order, the shuffle and the number of draws stay exactly as
// they are here.
#include <cstdint>
#include <functional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/base/String.h"
#include "framework/core/helpers/RandomHelper.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/pieces/PieceActionTypes.h"

namespace Varnik::Game {

class IBoardCells;

// Lists, for one condition, every candidate that meets it, in the
// operation's own order.
template <class T, class Cond>
using LayerdFilterOperation = std::function<std::vector<T>(const Cond&)>;

class LayerdFilter {
public:
    // Up to `count` candidates: layer 1 listed and shuffled, each later layer
    // only while the layers taken so far hold fewer than `count`. A taken
    // layer shuffles all its candidates, however few are wanted; duplicates
    // across layers stay. `count` below 1 lists and draws nothing.
    template <class T, class Cond>
    static std::vector<T> Filter(const LayerdFilterOperation<T, Cond>& op, Tessil::Helpers::SeededRandom& random,
                                 int32_t count, std::span<const Cond> conditions) {
        std::vector<T> out;
        if (count < 1) return out;
        for (const Cond& condition : conditions) {
            if (!out.empty() && static_cast<int64_t>(out.size()) >= count) break;
            std::vector<T> layer = op(condition);
            Tessil::Helpers::RandomHelper::Shuffle(layer, random);
            if (out.empty()) out = std::move(layer);
            else out.insert(out.end(), std::make_move_iterator(layer.begin()), std::make_move_iterator(layer.end()));
        }
        if (static_cast<int64_t>(out.size()) > count) out.resize(static_cast<std::size_t>(count));
        return out;
    }

    template <class T, class Cond, class... C>
        requires(sizeof...(C) >= 1 && sizeof...(C) <= 6 && (std::is_convertible_v<C, Cond> && ...))
    static std::vector<T> Filter(const LayerdFilterOperation<T, Cond>& op, Tessil::Helpers::SeededRandom& random,
                                 int32_t count, C&&... conditions) {
        const Cond layers[] = {Cond(std::forward<C>(conditions))...};
        return Filter<T, Cond>(op, random, count, std::span<const Cond>(layers));
    }
};

class PieceFinderExtensions {
public:
    using SeededRandom = Tessil::Helpers::SeededRandom;

    // ---- general finders (the one-condition position form takes the area mode last)
    static std::vector<Int2> FindPositions(IBoardCells& board, int32_t count, SeededRandom& random,
                                           const PositionCondition& condition1, AreaModes areaMode);
    static std::vector<Int2> FindPositions(IBoardCells& board, int32_t count, SeededRandom& random,
                                           AreaModes areaMode, std::span<const PositionCondition> conditions);
    template <class... C>
        requires(sizeof...(C) >= 1 && sizeof...(C) <= 5 && (std::is_convertible_v<C, PositionCondition> && ...))
    static std::vector<Int2> FindPositions(IBoardCells& board, int32_t count, SeededRandom& random,
                                           AreaModes areaMode, C&&... conditions) {
        const PositionCondition layers[] = {PositionCondition(std::forward<C>(conditions))...};
        return FindPositions(board, count, random, areaMode, std::span<const PositionCondition>(layers));
    }

    static std::vector<TazenPiece*> FindMainPieces(IBoardCells& board, int32_t count, SeededRandom& random,
                                                   AreaModes areaMode, std::span<const PieceCondition> conditions);
    template <class... C>
        requires(sizeof...(C) >= 1 && sizeof...(C) <= 5 && (std::is_convertible_v<C, PieceCondition> && ...))
    static std::vector<TazenPiece*> FindMainPieces(IBoardCells& board, int32_t count, SeededRandom& random,
                                                   AreaModes areaMode, C&&... conditions) {
        const PieceCondition layers[] = {PieceCondition(std::forward<C>(conditions))...};
        return FindMainPieces(board, count, random, areaMode, std::span<const PieceCondition>(layers));
    }

    // ---- pieces to turn into energy pieces: free, non-energy pieces of
    // replacement level 3, 2, 1, then of the hinted type, then any food
    static std::vector<TazenPiece*> FindPiecesToReplaceEnergy(IBoardCells& board, SeededRandom& random,
                                                              int32_t count, AreaModes areaMode,
                                                              const Tessil::String& typeHint);
    static std::vector<TazenPiece*> FindPiecesToReplaceEnergy(IBoardCells& board, SeededRandom& random,
                                                              int32_t count, AreaModes areaMode,
                                                              const PieceCondition& condition,
                                                              const Tessil::String& typeHint);
    // Each outer condition is a five-layer pick of its own, shuffled once more.
    static std::vector<TazenPiece*> FindPiecesToReplaceEnergy(IBoardCells& board, SeededRandom& random,
                                                              int32_t count, AreaModes areaMode,
                                                              const PieceCondition& condition1,
                                                              const PieceCondition& condition2,
                                                              const Tessil::String& typeHint);
    static std::vector<TazenPiece*> FindPiecesToReplaceEnergy(IBoardCells& board, SeededRandom& random,
                                                              int32_t count, AreaModes areaMode,
                                                              const PieceCondition& condition1,
                                                              const PieceCondition& condition2,
                                                              const PieceCondition& condition3,
                                                              const Tessil::String& typeHint);
    // The hinted type first, then any food; replacement levels play no part.
    static std::vector<TazenPiece*> FindPiecesToReplaceEnergyDefend(IBoardCells& board, SeededRandom& random,
                                                                    int32_t count, AreaModes areaMode,
                                                                    const Tessil::String& typeHint);

    // ---- targets, bosses first; no cut
    static std::vector<Int2> FindTargetPositions(IBoardCells& board, SeededRandom& random);
    static std::vector<Int2> FindTargetPositionsFar(IBoardCells& board, SeededRandom& random);
    static std::vector<Int2> FindTargetPositionsAreaMode(IBoardCells& board, SeededRandom& random);
    static std::vector<Int2> FindTargetPositionsFarAreaMode(IBoardCells& board, SeededRandom& random);
    // Targets a lock of `power` (below 1 taken as 1) can go on: unlocked first, then weaker locks.
    static std::vector<Int2> FindTargetPositionsForLock(IBoardCells& board, SeededRandom& random, int32_t power);
    static std::vector<Int2> FindTargetPositionsForLockFar(IBoardCells& board, SeededRandom& random, int32_t power);
    static std::vector<Int2> FindTargetPositionsForLockAreaMode(IBoardCells& board, SeededRandom& random,
                                                                int32_t power);
    static std::vector<Int2> FindTargetPositionsForLockFarAreaMode(IBoardCells& board, SeededRandom& random,
                                                                   int32_t power);
    static std::vector<Int2> FindObstaclePositionsAreaMode(IBoardCells& board, SeededRandom& random);

    // ---- cells an area skill takes; every list is built (and drawn) before the cut to `count`
    static std::vector<Int2> FindToExpandArea(IBoardCells& board, SeededRandom& random, int32_t count);
    static std::vector<Int2> FindAreaFromTop(IBoardCells& board, SeededRandom& random, int32_t count);
    static std::vector<Int2> FindAreaFar(IBoardCells& board, SeededRandom& random, int32_t count);
    static std::vector<Int2> FindAreaAcross(IBoardCells& board, SeededRandom& random, int32_t count);
};

}  // namespace Varnik::Game
