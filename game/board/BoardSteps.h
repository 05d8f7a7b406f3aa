/*
 * Declares the calls that move the board between action states and phases, open and close steps
 * and write their record. Work in progress is handed over as PieceAction objects, while the const
 * queries let a caller look at the state, the phase or the user's right to move before acting.
 */
#pragma once
// The board as its step state machine runs: the timed state and phase, the
// running placers and poppers it waits for, the steps and their record.
#include "game/board/BoardContext.h"

namespace Varnik::Game {

class StickHintCollection;

class IBoardSteps : public virtual IBoardContext {
public:
    virtual void CheckShowStickHint(bool calc) = 0;
    virtual void CheckShowTouchHint(bool calc) = 0;
    virtual BoardActionStates ActionState() const noexcept = 0;
    virtual float ActionStateTimer() const noexcept = 0;
    virtual BoardActionPhase ActionPhase() const noexcept = 0;
    virtual GameResults GameResult() const noexcept = 0;
    // Taken by value as a shared_ptr: a caller that passes a copy keeps its own hold on the
    // action, and one that moves it in gives that up.
    virtual void AddPlacer(std::shared_ptr<PieceAction> placer, bool autoStart) = 0;
    virtual void AddPopper(std::shared_ptr<PieceAction> popper, bool autoStart) = 0;
    virtual void GotoState(BoardActionStates state, float duration) = 0;
    // The middle argument selects this overload; a call with only a state and a duration names no
    // phase.
    virtual void GotoState(BoardActionStates state, BoardActionPhase phase, float duration) = 0;
    virtual void GotoPhase(BoardActionPhase phase) = 0;
    virtual bool IsInIdleState() const = 0;
    virtual bool ArePetRowsIdle() const noexcept = 0;
    virtual void NewStep() = 0;
    virtual void FinishStep() = 0;
    virtual void ReduceStep() = 0;
    virtual bool CanUserMove() const = 0;
    virtual void RecordStep(ReplayActionType action, int32_t u, int32_t v) = 0;
    virtual void RecordApply() = 0;
    virtual void RecordCancel() = 0;
    virtual bool IsReplaying() const noexcept = 0;
    virtual bool IsRecording() const noexcept = 0;
    virtual void AddStep(int32_t i) noexcept = 0;
    virtual void UpdateBasicUI() = 0;
    virtual void HideSkillPanel() = 0;
    virtual void DoRotation(RotationModes rotate) = 0;
    // A raw pointer gives the caller no ownership of the hints.
    virtual StickHintCollection* StickHints() const noexcept = 0;
    virtual void DoClickInteraction(int32_t u, int32_t v) = 0;
    virtual bool TestBlockingStickUp(int32_t u, int32_t v, bool effect) = 0;

protected:
    ~IBoardSteps() = default;
};

}  // namespace Varnik::Game
