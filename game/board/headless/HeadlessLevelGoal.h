#pragma once
// A level goal without a view, for headless runs: the pop-piece goal counts
// the pieces its level's win condition asks for, the battle goal the battle
// towers still standing. Every call is kept in `Calls`, in order.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/board/ILevelGoal.h"

namespace Varnik::Game {

class HeadlessLevelGoal final : public ILevelGoal {
public:
    explicit HeadlessLevelGoal(bool towerMode) noexcept : _towerMode(towerMode) {}

    bool TowerMode() const override { return _towerMode; }
    void InitializeLevel(TazenBoard* board, std::shared_ptr<Infos::LevelInfo> level) override;
    void InitializeCounter() override { Calls.push_back("InitializeCounter"); }
    void DoPreview() override { Calls.push_back("DoPreview"); }
    void HidePreview() override { Calls.push_back("HidePreview"); }
    bool HandleCollect(TazenPiece* piece, Callback winResult) override;
    bool IsTargetPiece(TazenPiece* piece) override;
    bool IsTargetPieceType(const Tessil::String& typeId, bool isSmall) override;
    int32_t RestTargetCount() const override;
    int32_t RestTowerCount() const override;
    bool CalculateLevelClear() override;
    bool IsLevelCleared() const override { return _cleared; }
    bool CheckScoreWin() override { return false; }

    std::vector<std::string> Calls;

private:
    bool _towerMode;
    bool _cleared = false;
    TazenBoard* _board = nullptr;
    // Pieces still to collect by key, in the condition's order of keys.
    std::map<std::string, int32_t> _rest;
};

}  // namespace Varnik::Game
