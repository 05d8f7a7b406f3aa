#pragma once
// The two level goals: the pop-piece goal with up to four counters, one per
// required piece, and the battle goal with the tower levels still standing.
// They count and collect here; the goal bar is drawn by an ILevelGoalView.
//
// A pop-piece count drops when the goal takes a piece, before its flight
// ends, so the goal can be cleared while pieces are still flying; the number
// shown and the win action follow the flights.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "config/LevelWinCondition.h"
#include "game/board/ILevelGoal.h"
#include "game/board/PieceArena.h"
#include "game/board/contracts/GoalView.h"

namespace Varnik::Game {

class IBoardEnvironment;

// One counter of the pop-piece goal, shown in slot 0 to 3 of the goal bar.
class LevelGoal_PieceCountComponent {
public:
    LevelGoal_PieceCountComponent(ILevelGoalView* view, int32_t slot) noexcept : _view(view), _slot(slot) {}

    float IconScale = 1.0f;
    float IconScaleSmall = 0.5f;
    float IconTargetOffsetX = 0.0f;
    float IconTargetOffsetY = 0.0f;

    // A missing condition is an argument-null error ("condition").
    void SetCondition(std::shared_ptr<Infos::PopPieceCondition> condition, Infos::SizerTypes sizeCondition);
    void SetRestCount(int32_t value, bool update);
    int32_t RestCount() const noexcept { return _count; }
    Infos::SizerTypes SizeCondition() const noexcept { return _sizeCondition; }
    const std::shared_ptr<Infos::PopPieceCondition>& Condition() const noexcept { return _condition; }
    bool HasIcon() const noexcept { return _condition != nullptr; }
    float IconScaleValue() const noexcept { return _iconScale; }
    // Where a collected piece flies: none without an icon or with nothing left to collect.
    std::optional<Vector3> GetPiecePosition() const;
    void PieceScaleEffect();
    void TextScaleEffect();
    void PreviewScaleUpEffect(float delay);
    void SetVisible(bool visible);
    int32_t Slot() const noexcept { return _slot; }

private:
    ILevelGoalView* _view;
    int32_t _slot;
    std::shared_ptr<Infos::PopPieceCondition> _condition;
    Infos::SizerTypes _sizeCondition = Infos::SizerTypes::None;
    float _iconScale = 1.0f;
    int32_t _count = 0;
};

class LevelGoalPopPieceComponent final : public ILevelGoal {
public:
    static constexpr int32_t CounterCount = 4;
    static constexpr float FlightDuration = 1.5f;

    // `view` may be none (nothing is drawn, flights land at once).
    explicit LevelGoalPopPieceComponent(ILevelGoalView* view);

    int32_t ItemOffset = 10;

    bool TowerMode() const override { return false; }
    // A win condition other than a pop-piece list is an invalid-operation error.
    void InitializeLevel(IBoardParts* board, std::shared_ptr<Infos::LevelInfo> level) override;
    void InitializeCounter() override;
    void DoPreview() override;
    void HidePreview() override;
    bool HandleCollect(TazenPiece* piece, Callback winResult) override;
    bool IsTargetPiece(TazenPiece* piece) override;
    bool IsTargetPieceType(const Tessil::String& typeId, bool isSmall) override;
    int32_t RestTargetCount() const override;
    int32_t RestTowerCount() const override { return 0; }
    bool CalculateLevelClear() override { return CheckWin_PopPiece(); }
    bool IsLevelCleared() const override { return RestTargetCount() == 0; }
    bool CheckScoreWin() override;

    // The counter of a key that answers for pieces of this size: a Small
    // counter only for small pieces, Large only for the others, None for both.
    LevelGoal_PieceCountComponent* GetPieceCounter(const Tessil::String& typeId, bool isSmall);
    LevelGoal_PieceCountComponent* GetPieceCounter(const Tessil::String& typeId);
    std::optional<Vector3> GetPieceCounterPosition(const Tessil::String& typeId, bool isSmall);
    void NotifyPiecePopped(const Tessil::String& typeId, bool isSmall);
    bool CheckWin_PopPiece() const;
    bool ContainsPieceCounter(const Tessil::String& typeId) const;
    int32_t GetTargetRest(const Tessil::String& typeId) const;
    std::vector<Tessil::String> GetTargets() const;
    void PieceCounterScaleEffect(const Tessil::String& typeId);
    LevelGoal_PieceCountComponent& Counter(int32_t slot) { return _counters.at(static_cast<std::size_t>(slot)); }

private:
    void InitializeCondition_PopPiece();
    void Arrived(TazenPiece* piece, const Tessil::String& typeId, const Callback& winResult);

    ILevelGoalView* _view;
    IBoardParts* _board = nullptr;
    std::shared_ptr<const Infos::LevelWinCondition_PopPiece> _condition;
    std::array<LevelGoal_PieceCountComponent, CounterCount> _counters;
    std::map<Tessil::String, LevelGoal_PieceCountComponent*> _popPieceCounters;
    int32_t _flying = 0;  // collected pieces not yet arrived
    LivenessToken _alive;
};

class LevelGoalBattleComponent final : public ILevelGoal {
public:
    static constexpr float FlightDuration = 1.0f;

    explicit LevelGoalBattleComponent(ILevelGoalView* view) noexcept : _view(view) {}

    bool TowerMode() const override { return true; }
    // A win condition other than a battle is an invalid-operation error.
    void InitializeLevel(IBoardParts* board, std::shared_ptr<Infos::LevelInfo> level) override;
    void InitializeCounter() override;
    void DoPreview() override;
    void HidePreview() override {}
    bool HandleCollect(TazenPiece* piece, Callback winResult) override;
    bool IsTargetPiece(TazenPiece* piece) override;
    bool IsTargetPieceType(const Tessil::String& typeId, bool isSmall) override;
    int32_t RestTargetCount() const override { return _restTowerCount; }
    int32_t RestTowerCount() const override { return _restTowerCount; }
    bool CalculateLevelClear() override;
    bool IsLevelCleared() const override { return _restTowerCount == 0; }
    bool CheckScoreWin() override;

    // Recounts the standing tower levels on the main and down layers.
    void UpdateRest();
    void DisplayRest();
    // The number shown goes down by one per arrival, never below the rest.
    void DisplayRestIncr();
    int32_t RestTowerCountDisplay() const noexcept { return _restTowerCountDisplay; }

private:
    void Arrived(TazenPiece* piece, const Callback& winResult);

    ILevelGoalView* _view;
    IBoardParts* _board = nullptr;
    int32_t _restTowerCount = 0;
    int32_t _restTowerCountDisplay = 0;
    Vector3 _goalPosGlobal{};
    LivenessToken _alive;
};

}  // namespace Varnik::Game
