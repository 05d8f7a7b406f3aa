/*
 * Lights the cells of the board's direction chains one after another, one cell per step, then
 * pauses before the next round. The frame update counts a timer down and runs a step when it
 * expires. The step reads the chains afresh from the rules' board, so only two indices and the
 * timer carry over between frames.
 */
#include "game/views/scene/BoardDirectionMove.h"

#include "game/board/BoardLayer.h"
#include "game/board/MatchContext.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/DirectionGroup.h"
#include "game/pieces/TazenPiece.h"
#include "game/views/scene/BoardComponent.h"
#include "platform/engine/Engine.h"

namespace Varnik::Views {

namespace {

int32_t ChainLength(const Game::DirectionGroup& group, int32_t index) {
    return group.GetChains()[static_cast<size_t>(index)].Count();
}

}  // namespace

void BoardDirectionMove::Start() { _board = GetComponent<BoardComponent>(); }

void BoardDirectionMove::OnDestroy() { _board.reset(); }

void BoardDirectionMove::Update() {
    // At most one step a frame: the rest of a long frame is dropped.
    _time -= GetEngine().DeltaTime();
    if (_time > 0.0f) return;
    // Set before the step, because a step that ends the round overwrites it with WaitDuration.
    _time = MoveDuration;
    NextStep();
}

void BoardDirectionMove::NextStep() {
    auto board = _board.lock();
    Game::TazenBoard* main = board ? board->BoardMain() : nullptr;
    if (!main) return;
    const Game::DirectionGroup& group = main->DirectionLines();
    const int32_t count = group.ChainCount();
    if (count <= 0) {
        _lineIndex = _posIndex = 0;
        return;
    }
    // Chains rebuilt shorter than where the walk stood: from the first chain again.
    if (_lineIndex < 0 || _lineIndex >= count || _posIndex < 0 ||
        (_posIndex > 0 && _posIndex >= ChainLength(group, _lineIndex))) {
        _lineIndex = _posIndex = 0;
    }
    // Chains without cells are passed over; past the last one the round ends.
    const auto skipEmpty = [&] {
        while (ChainLength(group, _lineIndex) == 0) {
            if (++_lineIndex >= count) {
                _lineIndex = 0;
                _time = WaitDuration;
                return false;
            }
        }
        return true;
    };
    if (!skipEmpty()) return;

    const Game::Int2 cell = group.GetChains()[static_cast<size_t>(_lineIndex)].GetPosition(_posIndex);
    // A cell without a piece lights nothing but still uses up its step.
    if (Game::TazenPiece* piece = main->LayerDirection().GetPiece(cell.U, cell.V)) {
        Game::MatchScope scope(board->Session().Context());
        Game::ViewTrace::Unrecorded quiet(&board->Trace());
        piece->Send_DirectionIndicate();
        if (Lit) Lit(cell);
    }
    // With chain lengths 2, 0, 1 the steps visit (0,0), (0,1), (2,0) as (chain, position), then
    // the wait begins.
    if (++_posIndex < ChainLength(group, _lineIndex)) return;
    _posIndex = 0;
    if (++_lineIndex >= count) {
        _lineIndex = 0;
        _time = WaitDuration;
        return;
    }
    (void)skipEmpty();
}

}  // namespace Varnik::Views
