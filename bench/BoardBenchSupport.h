// What the board benchmarks share: a game mode with an empty pop-piece level
// and a goal that counts nothing, so a board can be set up without content.
#pragma once

#include <memory>
#include <string>

#include "config/LevelInfo.h"
#include "config/LevelWinCondition.h"
#include "game/board/GameModes.h"
#include "game/board/ILevelGoal.h"

namespace BoardBench {

using Varnik::Game::Callback;
using Varnik::Game::ILevelGoal;
using Varnik::Game::IBoardParts;
using Varnik::Game::PlayerSides;
using Varnik::Game::TazenBoard;
using Varnik::Game::TazenPiece;

// Answers each question about the level with a constant or a constructor argument, so a board set
// up twice from the same arguments gets the same answers. The finder benchmark, for example,
// passes seed 4242 and the Cooking profession.
class BenchMode final : public Varnik::GameModes::TazenGameMode {
public:
    explicit BenchMode(int32_t seed = 1,
                       Varnik::Model::CardProfession profession = Varnik::Model::CardProfession::Neutral)
        : _seed(seed), _profession(profession) {
        _level->Key = Tessil::String("Level_Bench");
        // The pop-piece condition goes with the PopPiece goal slot, where the finder benchmark
        // puts a NoGoal.
        _level->WinCondition = std::make_shared<Varnik::Infos::LevelWinCondition_PopPiece>();
    }
    int32_t Seed() const override { return _seed; }
    std::shared_ptr<Varnik::Infos::LevelInfo> PlayingLevel() const override { return _level; }
    int32_t GetStepLimit() const override { return 20; }
    int32_t GetStarScore(int32_t) const override { return 0; }
    std::string GetDisplayName(PlayerSides) const override { return "bench"; }
    int32_t GetCharacterLevel(PlayerSides) const override { return 1; }
    Varnik::Model::CardProfession GetCardDeckProfession(PlayerSides) const override { return _profession; }
    // No pet in any slot, in agreement with the empty list from GetPets.
    Varnik::GameModes::PetItem GetPet(PlayerSides, int32_t) const override { return nullptr; }
    Varnik::GameModes::PetList GetPets(PlayerSides) const override { return {}; }

private:
    int32_t _seed;
    Varnik::Model::CardProfession _profession;
    // Created before the constructor body runs, which then fills it in. PlayingLevel hands out
    // this same object on each call, so a change made by one holder is seen by the others.
    std::shared_ptr<Varnik::Infos::LevelInfo> _level = std::make_shared<Varnik::Infos::LevelInfo>();
};

// Keeps no state and ignores its arguments, so one instance can be handed over by plain pointer as
// long as it outlives the board.
class NoGoal final : public ILevelGoal {
public:
    bool TowerMode() const override { return false; }
    void InitializeLevel(IBoardParts*, std::shared_ptr<Varnik::Infos::LevelInfo>) override {}
    void InitializeCounter() override {}
    void DoPreview() override {}
    void HidePreview() override {}
    // Returns false without running the callback: no piece is ever taken for the goal.
    bool HandleCollect(TazenPiece*, Callback) override { return false; }
    bool IsTargetPiece(TazenPiece*) override { return false; }
    bool IsTargetPieceType(const Tessil::String&, bool) override { return false; }
    int32_t RestTargetCount() const override { return 0; }
    int32_t RestTowerCount() const override { return 0; }
    // Stays false even though RestTargetCount is 0, so this goal does not report the level as won
    // while a benchmark runs.
    bool CalculateLevelClear() override { return false; }
    bool IsLevelCleared() const override { return false; }
    bool CheckScoreWin() override { return false; }
};

}  // namespace BoardBench
