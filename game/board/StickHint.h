#pragma once
// The stick hints of a board: the food runs the stick could pierce and the
// pieces a stick touch could reach, recomputed when the board view refreshes
// its hints. The searches themselves come with the stick automation.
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
};

// One piece a stick touch could reach.
class StickTouchHint {
public:
    std::shared_ptr<Infos::PieceInfo> Info;
    Int2 Position;
    int32_t Redundent = 0;
    float Score = 0;
};

class StickHintCollection {
public:
    // A none board is an argument-null error, a board without a playing level
    // an argument error. The kinds tried are the level's default spawn list
    // and, when not in it, the opened egg.
    explicit StickHintCollection(TazenBoard* board);
    StickHintCollection(const StickHintCollection&) = delete;
    StickHintCollection& operator=(const StickHintCollection&) = delete;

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
    void MarkPosition(int32_t u, int32_t v, bool value) noexcept {
        if (u >= 0 && u < 8 && v >= 0 && v < 8) _mask[static_cast<std::size_t>(v * 8 + u)] = value;
    }
    bool GetIsMarked(int32_t u, int32_t v) const noexcept {
        return u >= 0 && u < 8 && v >= 0 && v < 8 && _mask[static_cast<std::size_t>(v * 8 + u)];
    }
    void ClearMask() noexcept { _mask.fill(false); }

private:
    TazenBoard& _board;
    std::array<bool, 64> _mask{};
    std::vector<std::shared_ptr<Infos::PieceInfo>> _foodTypes;
    std::vector<std::shared_ptr<Infos::PieceInfo>> _foodTypesTemp;
};

}  // namespace Varnik::Game
