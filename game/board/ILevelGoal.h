#pragma once
// The goal of a level as the board sees it. Two goal views implement it: the
// pop-piece goal (counters of pieces to collect) and the battle goal (tower
// levels still standing). The board picks one by the level's win condition.
#include <cstdint>
#include <memory>

#include "config/LevelInfo.h"
#include "game/board/contracts/ViewTypes.h"

namespace Varnik::Game {

class ILevelGoal {
public:
    virtual ~ILevelGoal() = default;

    // True for the battle goal.
    virtual bool TowerMode() const = 0;
    // Binds the goal to a board (may be none) and a level.
    virtual void InitializeLevel(IBoardParts* board, std::shared_ptr<Infos::LevelInfo> level) = 0;
    // Shows the current counts.
    virtual void InitializeCounter() = 0;
    virtual void DoPreview() = 0;
    virtual void HidePreview() = 0;
    // Offers a popped piece; true when the goal takes it. `winResult` (may be
    // empty) is called when this collect clears the goal.
    virtual bool HandleCollect(TazenPiece* piece, Callback winResult) = 0;
    virtual bool IsTargetPiece(TazenPiece* piece) = 0;
    virtual bool IsTargetPieceType(const Tessil::String& typeId, bool isSmall) = 0;
    virtual int32_t RestTargetCount() const = 0;
    virtual int32_t RestTowerCount() const = 0;
    // Recounts and tells whether the goal is reached.
    virtual bool CalculateLevelClear() = 0;
    virtual bool IsLevelCleared() const = 0;
    virtual bool CheckScoreWin() = 0;
};

// Where the board finds the goals its level may ask for; the game scene's
// goal views, none for a goal the scene lacks.
struct LevelGoalViews {
    ILevelGoal* PopPiece = nullptr;
    ILevelGoal* Battle = nullptr;
};

}  // namespace Varnik::Game
