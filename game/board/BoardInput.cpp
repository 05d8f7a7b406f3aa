/*
 * Turns pointer events into board calls through a little state kept between them. A press stores
 * the pressed cell and the time, each drag step compares the pointer with the last cell and
 * advances it, and the release reads what the two left behind to choose between ending a piece
 * move, a cell tap and a stick tap. The scripted gestures run through the same three steps, so
 * they meet the same checks.
 */
#include "game/board/BoardInput.h"

#include <memory>

#include "game/board/StickHint.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenStick.h"

namespace Varnik::Game {

TazenStick* BoardInput::Stick() const noexcept { return _board.StickMain(); }

// The tutorial's input switches are set by its script; without a world
// outside the board nothing is switched off.
bool BoardInput::Switch(const char* name) const {
    const BoardServices& s = _board.Services();
    return s.Environment && s.Environment->GetTutorialSwitch(Tessil::String(name));
}

// Without a clock every press and release reads 0, so the time held is 0 and passes the stick tap
// limit.
float BoardInput::Now() const { return _board.Services().Time ? _board.Services().Time->Time() : 0.0f; }

void BoardInput::PressCell(int32_t u, int32_t v) {
    // A press off the board takes the stick's cell as its start; with no stick the cells of the
    // previous press stay.
    _lastPosInBoard = _board.HasLayers() && _board.LayerMain().IsInBoardUV(u, v);
    if (_lastPosInBoard) {
        _lastU = u;
        _lastV = v;
    } else if (TazenStick* stick = Stick()) {
        _lastU = stick->GetStickU();
        _lastV = stick->GetStickV();
    }
    _downU = _lastU;
    _downV = _lastV;
    _pressingMoved = false;
    _lastMouseDownTime = Now();
}

void BoardInput::PressStick() { PressCell(-1, -1); }

void BoardInput::PointAt(Int2 cell) { _board.SetPointerCell(cell); }

void BoardInput::DragTo(int32_t u, int32_t v) {
    TazenStick* stick = Stick();
    if (stick && stick->IsAutomationWorking()) return;
    if (!_lastPosInBoard && !_board.IsAreaPieceMoving()) return;
    if (!_board.CanUserMove()) return;
    if (u != _lastU || v != _lastV) PieceMove(u, v);
    // The last cell follows the pointer even when the move was refused: after a refused (2,3) to
    // (3,3), entering (4,3) asks for a move from (3,3).
    _lastU = u;
    _lastV = v;
    // Stays set when the pointer comes back to the pressed cell, so such a gesture no longer ends
    // as a cell tap.
    if (u != _downU || v != _downV) _pressingMoved = true;
}

void BoardInput::PieceMove(int32_t u, int32_t v) {
    if (Switch("TutorialPieceMoveDisabled")) return;
    const int32_t fromU = _lastU, fromV = _lastV;
    if (!_board.DoPieceMove(fromU, fromV, u, v)) return;
    // Stick actions are undone and steps recorded only once the board has taken the move, so a
    // refused one leaves no trace in either.
    if (TazenStick* stick = Stick()) stick->UndoStickActions();
    _board.RecordStep(ReplayActionType::DragStart, fromU, fromV);
    _board.RecordStep(ReplayActionType::DragMove, u, v);
}

void BoardInput::Release(bool onStick) {
    if (!_board.CanUserMove()) return;
    if (_board.IsAreaPieceMoving()) {
        _board.RecordStep(ReplayActionType::DragFinish, 0, 0);
        _board.FinishPieceMove();
        return;
    }
    const bool pierceDisabled = Switch("TutorialStickPierceDisabled");
    if (!_pressingMoved && _lastPosInBoard && _board.CanTutorialClickAt(_lastU, _lastV) && !pierceDisabled) {
        TazenStick* stick = Stick();
        if (_board.Gates().IsSkillPanelOpened()) {
            // An open skill panel aims its skill with the tap; the view casts it, the board takes nothing.
        } else if (_board.GetClickInteractionPiece(_lastU, _lastV)) {
            // A blocked interaction still uses up the tap; it does not fall through to the stick
            // target below.
            if (!_board.GetInteractionBlocked(_lastU, _lastV, true)) _board.DoClickInteraction(_lastU, _lastV);
        } else if (stick && stick->StickEnabled && !_board.GetInteractionBlocked(_lastU, _lastV, true) &&
                   !stick->IsFull() && _board.ActionState() == BoardActionStates::Idle) {
            stick->AddAutomationTarget(_lastU, _lastV);
        }
        return;
    }
    if (onStick && !pierceDisabled) StickTapRelease();
}

void BoardInput::StickTapRelease() {
    TazenStick* stick = Stick();
    if (!stick || !stick->StickEnabled || Switch("TutorialStickPopDisabled") || !_board.CanUserMove()) return;
    if (_board.Gates().WindowCount(WindowLayers::Assist) > 0) return;
    if (stick->IsAutomationWorking()) {
        stick->AddAutomationPopCommand();
        return;
    }
    // The limit comes after the automation branch, so a long press can still queue a pop there.
    // Otherwise a hold of 0.2 s goes on and one of 0.5 s does nothing.
    if (Now() - _lastMouseDownTime >= StickTapTime) return;
    if (stick->StepPiercedCount() > 0 || stick->IsFull() || _board.StatsRound().StickPopTimes > 0) {
        const bool forceFinishStep = !stick->CheckMatch();
        stick->MatchPop(forceFinishStep);
        return;
    }
    StickHintCollection* hints = _board.StickHints();
    const StickFoodHint* best = hints ? hints->GetBestFoodHint() : nullptr;
    // The automation gets its own copy of the hint, independent of the collection it was picked
    // from.
    if (_board.AutoStickEnabled() && best) stick->StartHintAutomation(std::make_shared<StickFoodHint>(*best));
}

void BoardInput::Tap(int32_t u, int32_t v) {
    PressCell(u, v);
    Release(false);
}

void BoardInput::TapStick() {
    PressStick();
    Release(true);
}

void BoardInput::Drag(Int2 from, Int2 to) {
    PressCell(from.U, from.V);
    DragTo(to.U, to.V);
    Release(false);
}

void BoardInput::Undo() {
    if (_board.CanUserMove()) _board.PerformUndo();
}

}  // namespace Varnik::Game
