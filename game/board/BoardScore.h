#pragma once
// The board's score: what each kind of pop adds, the combo and the totals.
#include "game/board/BoardContext.h"

namespace Varnik::Model {
class LevelStats;
}  // namespace Varnik::Model

namespace Varnik::Game {

class PieceRecordItem;

class IBoardScore : public virtual IBoardContext {
public:
    virtual float Score() const noexcept = 0;
    virtual void SetScore(float value) noexcept = 0;
    virtual float ScoreFromDefender() const noexcept = 0;
    virtual void SetScoreFromDefender(float value) noexcept = 0;
    virtual int32_t TotalCombo() const noexcept = 0;
    virtual int32_t MaxTotalCombo() const noexcept = 0;
    virtual float TotalScore() const noexcept = 0;
    virtual void AddScore(float add) = 0;
    virtual void ReduceScore(float reduce) = 0;
    virtual void IncreaseCombo() = 0;
    virtual void HandleSimplePopScore(int32_t popCount, int32_t u, int32_t v) = 0;
    virtual void HandleSkillPopScoreOnStick(int32_t popCount) = 0;
    virtual void HandleStickPopScore(int32_t popCount, int32_t powerPieceCount, int32_t rainbowPieceCount) = 0;
    virtual void HandleMatchPopScore(PieceMatch& match) = 0;
    virtual void HandleDishBlastScore(DishTypes dishType, int32_t popCount, int32_t u, int32_t v) = 0;
    virtual void HandleRainbowBlastScore(int32_t popCount, int32_t u, int32_t v) = 0;
    virtual void HandleCloseAreaScore(int32_t u, int32_t v) = 0;
    virtual void HandlePieceExtraPopScore(TazenPiece* piece) = 0;
    virtual void HandleFinalPopScore(float score, int32_t u, int32_t v) = 0;
    virtual void HandleDefenderPopScore(float score, int32_t u, int32_t v) = 0;
    virtual void HandleStickReduceScore(int32_t scoreReduce) = 0;
    // The counts of the step and of the level.
    virtual Model::LevelStats& StatsRound() noexcept = 0;
    virtual Model::LevelStats& StatsLevel() noexcept = 0;
    virtual const Model::LevelStats& StatsLevel() const noexcept = 0;
    // The step's pop counters of all food and of one piece key (none when
    // the key has no record).
    virtual PieceRecordItem& RoundFoodPopRecord() noexcept = 0;
    virtual const PieceRecordItem& RoundFoodPopRecord() const noexcept = 0;
    virtual PieceRecordItem* GetRoundPiecePopRecord(const Tessil::String& key) = 0;

protected:
    ~IBoardScore() = default;
};

}  // namespace Varnik::Game
