/*
 * Runs a queue of stick jobs as a small state machine stepped by Update. The None and Next states
 * take one queued item; a pierce moves on to Up, where Rise climbs and skewers the board cells it
 * enters, then to Down, where Return brings the stick back, then to Next for the following item.
 * When Next finds nothing to take, the machine falls back to None and raises the finish event.
 * Clicks and pops are done at once and leave the state as it was. Rise and Return share the height
 * in _y.
 */
#include "game/pieces/StickAutomation.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/board/StickHint.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/TazenPiece.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/GamePlayAbility.h"
#include "game/skills/TazenPetList.h"
#include "gui/types/GuiTypes.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game {

namespace {
// Without an environment service the event is dropped silently, so callers need no check of their
// own.
void ControllerEvent(IBoardParts& board, std::string_view key) {
    if (board.Services().Environment) board.Services().Environment->DoControllerEvent(Tessil::String(key));
}
}  // namespace

// The null check here lets the other methods use the stick without testing it.
StickAutomation::StickAutomation(TazenStick* stick) : _stick(stick) {
    if (!_stick) throw Tessil::ArgumentNullException("stick");
}

void StickAutomation::AddTarget(int32_t u, int32_t v, bool hintMode) {
    _queue.push_back({Int2{u, v}, hintMode ? QueueActions::HintPierce : QueueActions::Pierce});
}

void StickAutomation::AddClick(int32_t u, int32_t v) { _queue.push_back({Int2{u, v}, QueueActions::Click}); }

void StickAutomation::AddPopCommand() {
    if (IsInHintMode()) return;
    _queue.push_back({Int2{0, 0}, QueueActions::Pop});
}

// Resets only the queue and the state: the stick stays at the height it has reached and no finish
// event is raised.
void StickAutomation::Stop() {
    _queue.clear();
    _state = AutomationState::None;
}

IBoardParts* StickAutomation::Board() const { return PartsOf(_stick->BoardModel()); }

// Replay is tested first, so a hint rise inside a replay runs at the replay speed.
float StickAutomation::Speed(const IBoardParts& board) const noexcept {
    if (board.IsReplaying()) return UpSpeedReplay;
    return _hintMode ? UpSpeedHint : UpSpeed;
}

void StickAutomation::Update() {
    IBoardParts* board = Board();
    if (!board) {
        // Nothing to drive without a board.
        Stop();
        return;
    }
    switch (_state) {
        case AutomationState::None:
            NextItem(*board);
            break;
        case AutomationState::Up:
            Rise(*board);
            break;
        case AutomationState::Down:
            Return(*board);
            break;
        case AutomationState::Next:
            // A click or pop returns true and keeps this state, so each takes an Update of its own
            // and the finish event waits until nothing is left to take.
            if (!NextItem(*board)) {
                // The state is None before the events go out, so a listener already sees the
                // automation as idle unless it queues more.
                _state = AutomationState::None;
                ControllerEvent(*board, Functions::GuiTypes::AutoStickFinished);
                StickHintCollection* hints = board->StickHints();
                if (!_stick->IsFull() && hints && !hints->TouchHints.empty())
                    ControllerEvent(*board, Functions::GuiTypes::TouchHintIndicator);
            }
            break;
    }
}

// Takes at most one item and reports whether it did. After false the queue is empty, either
// because it already was or because the board was not idle.
bool StickAutomation::NextItem(IBoardParts& board) {
    if (_queue.empty()) return false;
    if (board.ActionState() != BoardActionStates::Idle) {
        // Whatever was queued belongs to a board that has moved on.
        _queue.clear();
        return false;
    }
    const QueueItem item = _queue.front();
    _queue.pop_front();
    switch (item.Action) {
        case QueueActions::Pierce:
        case QueueActions::HintPierce:
            _autoUp_U = item.Position.U;
            _autoUp_V = item.Position.V;
            // Seeding the last cell with the stick's present one keeps Rise from piercing that
            // cell; only a change of cell counts.
            _lastU = _stick->GetStickU();
            _lastV = _stick->GetStickV();
            _hintMode = item.Action == QueueActions::HintPierce;
            _y = _stick->GetStickInitialY();
            _state = AutomationState::Up;
            // A hint rise is recorded as the same StickPierce step as a normal one.
            board.RecordStep(Model::ReplayActionType::StickPierce, item.Position.U, item.Position.V);
            break;
        case QueueActions::Click:
            board.DoClickInteraction(item.Position.U, item.Position.V);
            break;
        case QueueActions::Pop:
            _stick->MatchPop(false);
            // A pop ends the sequence, so items queued behind it are discarded.
            _queue.clear();
            break;
        case QueueActions::None:
            break;
    }
    return true;
}

void StickAutomation::Rise(IBoardParts& board) {
    BoardLayer& layer = board.LayerMain();
    // The column's centre in the space the cell lookup reads (the grid's scene
    // offset included), so the rise tests the column it was sent up.
    _x = layer.OffsetX + layer.GetMidX(_autoUp_U);
    // The rise is straight up: the column stays the same for every sub-step.
    const int32_t u = layer.GetU(_x);
    float y = _y;
    const float yEnd = y + board.Time().DeltaTime() * Speed(board);
    while (y < yEnd) {
        y = std::min(y + UpStepSpan, yEnd);
        const int32_t v = layer.GetV(y);
        // Judged by cell, not by height, so the rise ends at the first sub-step inside the target
        // cell rather than at its centre.
        const bool exact = u == _autoUp_U && v == _autoUp_V;
        if (u != _lastU || v != _lastV) {
            _lastU = u;
            _lastV = v;
            if (layer.IsInBoardUV(u, v)) {
                // A stop keeps the view at its height from before this sub-step;
                // the blocking test answers false for a blocked cell.
                if (!board.TestBlockingStickUp(u, v, true)) {
                    _state = AutomationState::Down;
                    return;
                }
                // The target cell is pierced too, because this runs before the exact test below.
                // Either of the two results checked next ends the rise without ReachTop, so no pop
                // is tried.
                const ActionState done = _stick->DoStickPierceAction(u, v, exact, false);
                if (done == ActionState::TouchFinishStep || done == ActionState::TouchOnly) {
                    _state = AutomationState::Down;
                    return;
                }
            }
        }
        _y = y;
        _stick->UpdateLocalPosition(_x, _y);
        if (exact) {
            ReachTop(board, u, v);
            _state = AutomationState::Down;
            return;
        }
        if (_stick->IsFull()) {
            // A full stick drops the waiting items unless a pop is next in line, in which case the
            // whole queue stays.
            if (!_queue.empty() && _queue.front().Action != QueueActions::Pop) _queue.clear();
            // If something popped, the state stays Up and the next frame climbs on from _y towards
            // the same target.
            if (ReachTop(board, u, v)) _state = AutomationState::Down;
            return;
        }
    }
}

bool StickAutomation::ReachTop(IBoardParts& board, int32_t u, int32_t v) {
    const std::shared_ptr<PieceRef> first = _stick->GetPieceRefAt(0);
    TazenPiece* firstPiece = first ? first->Piece : nullptr;
    // Read before the pop: the piece may be gone afterwards.
    const bool firstSmall = firstPiece && firstPiece->IsSmall();
    const bool popped = _stick->HandleAutoMatchPop();

    const auto& pieces = _stick->Pieces();
    // The reference held since before the pop can still be compared by pointer to tell whether the
    // first piece left the stick. From here on firstPiece is only tested for null, not
    // dereferenced.
    const bool firstLeft = first && std::find(pieces.begin(), pieces.end(), first) == pieces.end();
    if (firstPiece && !firstSmall && firstLeft && !board.TutorialDisableStickSiblingPop()) {
        bool made = false;
        auto mode = CurrentMatch::Mode();
        if ((mode && mode->GetCharacterAbility(Model::CharacterAbilities::StickSiblingPop)) ||
            !_stick->IsStartupStick()) {
            board.PopPosition(u, v, PopIntent::Normal, PopSiblingMode::PowerSibling);
            made = true;
        }
        const auto& ability = CurrentMatch::Ability();
        // These come on top of the pop above: with a value of 2 the cell gets three sibling pops
        // if that one applied and two if it did not. Zero or less adds none.
        const int32_t extra = ability ? ability->Attack_AdditionalStickSiblingPopPower : 0;
        for (int32_t i = 0; i < extra; ++i) {
            board.PopPosition(u, v, PopIntent::Normal, PopSiblingMode::PowerSibling);
            board.FindOriginPosition(Model::AttackAbilities::AdditionalStickSiblingPopPower);
            made = true;
        }
        if (made) {
            // Push and effect happen once, however many sibling pops were made.
            board.LayerMain().SetPiecePushForceSibling4(u, v, 0.2f, 0.2f);
            board.LayerUp().SetPiecePushForceSibling4(u, v, 0.2f, 0.2f);
            board.LayerDown().SetPiecePushForceSibling4(u, v, 0.2f, 0.2f);
            board.BoardView().ShowStickSiblingPopEffect(u, v);
        }
    }
    board.CheckShowStickHint(true);

    // Walks a copy, so the loop stays valid even if clearing a wrap or removing a light changes
    // the stick's own list.
    for (const auto& ref : std::vector<std::shared_ptr<PieceRef>>(_stick->Pieces())) {
        TazenPiece* p = ref ? ref->Piece : nullptr;
        if (p && p->WrapType == PieceWrapType::Light) {
            p->SetWrap(PieceWrapType::None);
            board.MakeLightSourceDisappear(p);
        }
    }
    return !popped;
}

void StickAutomation::Return(IBoardParts& board) {
    const float initY = _stick->GetStickInitialY();
    // A hint rise slides back even when other items wait.
    if (_queue.empty() || _hintMode) {
        const float y = _y - board.Time().DeltaTime() * Speed(board);
        // The clamp hides the overshoot: from 0.2 above the start with a step of 0.5, the stick is
        // placed exactly at the start and ReachStart runs in the same frame.
        _y = std::max(y, initY);
        _stick->UpdateLocalPosition(_x, _y);
        if (y < initY) ReachStart(board);
    } else {
        // More targets wait: jump back rather than slide.
        _y = initY;
        _stick->UpdateLocalPosition(_x, _y);
        ReachStart(board);
    }
}

void StickAutomation::ReachStart(IBoardParts& board) {
    // Set before the event, so a Stop called by a listener is not overwritten.
    _state = AutomationState::Next;
    ControllerEvent(board, Functions::GuiTypes::StickPierce);
    if (TazenPetList* pets = board.MyPetList()) pets->UpdatePetStates();
}

}  // namespace Varnik::Game
