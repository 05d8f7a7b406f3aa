#pragma once
// The stick hints of a board: the food runs the stick could pierce and the
// pieces a stick touch could reach, recomputed when the board view refreshes
// its hints. The searches never draw from the game's seeded generator: their
// shuffles use the board's unseeded source, so hints never shift a replay.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/PieceInfo.h"
#include "framework/core/base/String.h"
#include "game/board/GameReplay.h"
#include "game/board/Int2.h"
#include "game/board/contracts/ViewTypes.h"

namespace Varnik::Game {

// One food run plan for the stick: a simulated stick and the cells to play.
class StickFoodHint {
public:
    static constexpr float ScoreRate_Relieve = 5, ScoreRate_Redundent = -5, ScoreRate_Match6 = 20,
                           ScoreRate_Match5 = 10, ScoreRate_Match4 = 7, ScoreRate_Match3 = 5,
                           ScoreRate_MultipleMatch = 2, ScoreRate_EnergyForMe = 2, ScoreRate_EnergyForDefender = 1;

    std::vector<Tessil::String> MockStickPieces;
    std::vector<HintPosition> Positions;
    std::vector<Tessil::String> MatchedKeys;
    int32_t StickSize = 0;
    int32_t OriginPieceCount = 0;
    int32_t RelievePieceCount = 0;
    int32_t PopCount = 0;
    int32_t RedundantCount = 0;
    int32_t MaxMatchCount = 0;
    int32_t EnergyForMe = 0;
    int32_t EnergyForDefender = 0;
    int32_t PieceSkip = 0;
    float Score = 0;

    int32_t Count() const noexcept { return static_cast<int32_t>(MockStickPieces.size()); }
    int32_t RestCount() const noexcept { return StickSize - Count(); }
    bool IsFull() const noexcept { return Count() >= StickSize; }

    // After `skip` mock pieces (a negative skip means `PieceSkip`), the number
    // of leading pieces of `typeId` or the rainbow; 0 for an empty mock.
    int32_t GetPieceCountInARowFromTop(const Tessil::String& typeId, int32_t skip) const;
    // The mock piece after `skip` (negative: `PieceSkip`); none past the end.
    Tessil::String GetPieceTypeIdFromTop(int32_t skip) const;
    // Scores the hint, then keeps only the highest cell of each climb up a column.
    void CalculateScoreAndShrink();
};

// One piece a stick touch could reach.
class StickTouchHint {
public:
    static constexpr float ScoreRate_Tower = 5, ScoreRate_TowerLastStack = 7, ScoreRate_Boss = 4,
                           ScoreRate_Landscape = 3, ScoreRate_Lock = 2, ScoreRate_Obstacle = 1,
                           ScoreRate_Other = 0.6f, ScoreRate_V = 0.5f, ScoreRate_Redundent = -5;

    std::shared_ptr<Infos::PieceInfo> Info;
    Int2 Position;
    int32_t Redundent = 0;
    float Score = 0;

    // By kind, less the pieces taken on the way, plus lower rows.
    void CalculateScore();
};

class StickHintCollection {
public:
    // A none board is an argument-null error, a board without a playing level
    // an argument error. The kinds tried are the level's default spawn list
    // and, when not in it, the opened egg.
    explicit StickHintCollection(TazenBoard* board);
    StickHintCollection(const StickHintCollection&) = delete;
    StickHintCollection& operator=(const StickHintCollection&) = delete;

    struct TouchableResult {
        TazenPiece* Piece = nullptr;
        int32_t Redundent = 0;
    };

    std::vector<StickFoodHint> FoodHints;
    std::vector<StickTouchHint> TouchHints;

    TazenBoard& Board() const noexcept { return _board; }
    const std::vector<std::shared_ptr<Infos::PieceInfo>>& FoodTypes() const noexcept { return _foodTypes; }
    void CalculateFood(bool powerPiece);
    void CalculateTouch(int32_t redundent);
    bool ShowHints(TazenBoard& board);
    void Clear() noexcept {
        FoodHints.clear();
        TouchHints.clear();
    }
    const StickFoodHint* GetBestFoodHint() const noexcept { return FoodHints.empty() ? nullptr : &FoodHints.front(); }
    const StickTouchHint* GetBestTouchHint() const noexcept {
        return TouchHints.empty() ? nullptr : &TouchHints.front();
    }
    // The mask covers 8 x 8 cells; a cell outside it counts as marked, so a
    // larger board never hands the search a cell it cannot track.
    void MarkPosition(int32_t u, int32_t v, bool value) noexcept {
        if (u >= 0 && u < 8 && v >= 0 && v < 8) _mask[static_cast<std::size_t>(v * 8 + u)] = value;
    }
    bool GetIsMarked(int32_t u, int32_t v) const noexcept {
        return !(u >= 0 && u < 8 && v >= 0 && v < 8) || _mask[static_cast<std::size_t>(v * 8 + u)];
    }
    void ClearMask() noexcept { _mask.fill(false); }

    // The main piece's key when the cell is unmarked and the piece may go on
    // the stick and is not floating; else none.
    Tessil::String GetTypeIdForStick(int32_t u, int32_t v) const;
    // The lowest piece of column `u` the stick can take; `v` -1 and none when
    // a blocking or touch-popping piece comes first or nothing qualifies.
    // The key is the piece's own, valid while the board is unchanged.
    const Tessil::String* GetUnblockedButtomId(int32_t u, int32_t& v) const;
    // The touchable pieces of column `u` from the bottom, each with the
    // pieces the stick takes before it (at most `redundent`).
    std::vector<TouchableResult> GetTouchablePiece(int32_t u, int32_t redundent) const;
    void CalculateStickEntry(StickFoodHint& hint, const std::shared_ptr<Infos::PieceInfo>& foodType, bool powerPiece);
    bool CalculateStickOneStep(StickFoodHint& hint, const std::shared_ptr<Infos::PieceInfo>& foodType,
                               bool powerPiece);

private:
    // The main layer as the food search reads it, taken once per search: the
    // board does not change while hints are computed, so every step of the
    // search tests the same pieces without walking the whole board again.
    struct PowerCell {
        int32_t U = 0, V = 0;             // the piece's own cell, as the mask reads it
        const Tessil::String* Key = nullptr;
        bool Rainbow = false;
        bool AnyKind = false;              // taken for its kind alone (compound dish, floating, anywhere)
    };
    struct ColumnCell {
        int32_t V = 0;
        const Tessil::String* Key = nullptr;
    };
    void TakeSnapshot();
    const Tessil::String* UnblockedButtomIdOf(int32_t u, int32_t& v) const;

    TazenBoard& _board;
    // Pieces a power search could take, U outer and V inner.
    std::vector<PowerCell> _powerCells;
    // Per column, bottom up, the pieces GetUnblockedButtomId could answer
    // before the first blocking one; column u spans [_columnStart[u], _columnStart[u + 1]).
    std::vector<ColumnCell> _columnCells;
    std::vector<uint32_t> _columnStart;
    bool _inSearch = false;
    // The cells one search step takes, kept between steps for its storage.
    std::vector<HintPosition> _stepPositions;
    std::array<bool, 64> _mask{};
    std::vector<std::shared_ptr<Infos::PieceInfo>> _foodTypes;
    std::vector<std::shared_ptr<Infos::PieceInfo>> _foodTypesTemp;
};

}  // namespace Varnik::Game
