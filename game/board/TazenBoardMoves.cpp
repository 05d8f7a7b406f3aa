// The stick's moves on the board: the touch that strikes what a cell holds
// and the pierce that takes a cell's piece onto the stick, with its undo; the
// attack area opened and taken away by cell, group and row. The finger moves
// over move areas come with the swap states.
#include <cstdlib>
#include <optional>
#include <vector>

#include "config/GameConfigInfo.h"
#include "framework/core/base/Exceptions.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/board/Geometry.h"
#include "game/board/GameResults.h"
#include "game/board/TazenBoard.h"
#include "game/board/contracts/LookDurations.h"
#include "game/board/UserActions.h"
#include "game/pieces/LineMatcher.h"
#include "game/pieces/Placers.h"
#include "game/pieces/TazenHelper.h"
#include "game/pieces/TazenPieceLogic.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/GamePlayAbility.h"
#include "game/skills/TazenBuff.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPetList.h"
#include "game/pieces/Poppers.h"
#include "model/definitions/EffectActorInfo.h"
#include "texts/ClientText.h"
#include "gui/types/GuiTypes.h"

namespace Varnik::Game {

namespace {

// Falls back to a default-constructed config when none is loaded, so the callers below read its
// switches without a null check of their own.
const Infos::GameConfigInfo& AreaRules() {
    static const Infos::GameConfigInfo defaults;
    auto config = Infos::GameConfigInfo::Default();
    return config ? *config : defaults;
}

// Opens one cell without the outer switches; the group and row forms come here directly.
bool InternalCreateAttackArea(TazenBoard& board, int32_t u, int32_t v, AreaOpenOptions options) {
    // The order of checks matters. ForceCreate skips the defend-area and blocked-target tests, but
    // the board bounds and a closed cell still refuse, so even a forced opening cannot reopen a
    // closed row.
    BoardLayer& area = board.LayerArea();
    if (!area.IsInBoardUV(u, v)) return false;
    if (options.MustNoDefendArea && !options.ForceCreate && area.GetIsInDefendArea(u, v)) return false;
    if (!options.ForceCreate && board.GetIsTargetAdvanced(u, v, TargetFindModes::BlockPiece)) return false;
    if (area.GetIsAreaClosed(u, v)) return false;
    const auto& rules = AreaRules();
    // An attack area already here returns true without a new piece or effect, so the group forms
    // count that cell as a success and redraw the border even when nothing changed.
    if (TazenPiece* held = area.GetPiece(u, v)) {
        // An open cell stays open; only a defend kind gives way.
        if (held->TypeId() == rules.AttackAreaPiece) return true;
        // Of the other kinds, only a defend area is replaced. A swap, drag or line area held here
        // makes the opening fail.
        if (held->Info()->SpecialType != SpecialPieceType::DefendArea) return false;
        // The layer lets go of the piece first, which frees the cell for CreatePiece below, while
        // the old view is still shrinking on screen.
        area.PickPiece(u, v);
        if (held->PieceView()) held->ScaleInPopAndEnd(board.BoardView(), 0.0f);
    }
    // The down-layer piece is popped through the board before the area piece exists. Pieces
    // without PopOnAttackAreaOpen stay underneath the opened cell.
    if (TazenPiece* down = board.LayerDown().GetPiece(u, v); down && down->Info()->PopOnAttackAreaOpen)
        board.PopPiece(down, PopIntent::Normal, PopSiblingMode::ByPiece);
    TazenPiece* opened = area.CreatePiece(u, v, rules.AttackAreaPiece, false);
    if (!opened) return false;
    if (auto view = opened->PieceView()) view->ScaleEnterEffect(0.3f, 0.0f);
    board.BoardView().CreateAttackAreaEffect(u, v);
    return true;
}

// Takes the attack area off one cell; a cell without it counts as done.
bool InternalRemoveAttackArea(TazenBoard& board, int32_t u, int32_t v) {
    // Returns false only for a cell off the board or already closed. An empty cell or a defend
    // area returns true untouched; any other area kind is lifted off, not just the configured
    // attack piece.
    BoardLayer& area = board.LayerArea();
    if (!area.IsInBoardUV(u, v) || area.GetIsAreaClosed(u, v)) return false;
    if (TazenPiece* held = area.GetPiece(u, v); held && held->Info()->SpecialType != SpecialPieceType::DefendArea) {
        area.PickPiece(u, v);
        if (held->PieceView()) held->ScaleInPopAndEnd(board.BoardView(), 0.0f);
        board.BoardView().CreateDefendAreaEffect(u, v);
    }
    return true;
}

}  // namespace

// The single-cell form also refuses cells that the down layer marks as outside. The group and row
// forms do not ask this and rely on the bounds check in InternalCreateAttackArea.
bool TazenBoard::CreateAttackArea(int32_t u, int32_t v, AreaOpenOptions options) {
    if (!AreaRules().OptionCanCreateAttackArea || _tutorialDisableMakeMoveArea || _gameResult != GameResults::None)
        return false;
    if (!HasLayers() || LayerDown().GetIsOutSide(u, v)) return false;
    if (!InternalCreateAttackArea(*this, u, v, options)) return false;
    _view.UpdateMyBorder();
    return true;
}

// Only picks the form for the mode. The tutorial switch, the game result and the layers are
// checked again inside the form that is called, and an unknown mode opens nothing.
bool TazenBoard::CreateAttackArea(int32_t u, int32_t v, SkillOpenAreaMode mode, AreaOpenOptions options) {
    if (!AreaRules().OptionCanCreateAttackArea) return false;
    switch (mode) {
        case SkillOpenAreaMode::One: return CreateAttackArea(u, v, options);
        case SkillOpenAreaMode::Sibling4: return CeeateAttackAreaSibling4(u, v, options);
        case SkillOpenAreaMode::Sibling8: return CeeateAttackAreaSibling8(u, v, options);
        default: return false;
    }
}

bool TazenBoard::CeeateAttackAreaSibling4(int32_t u, int32_t v, AreaOpenOptions options) {
    if (!AreaRules().OptionCanCreateAttackArea || _tutorialDisableMakeMoveArea || _gameResult != GameResults::None ||
        !HasLayers())
        return false;
    bool any = false;
    // The call stands before `|| any` on purpose of evaluation order: written the other way round,
    // short-circuiting would stop opening cells after the first success. Neighbours off the board
    // just return false, so corners need no special case.
    for (Int2 c : SiblingHelper::GetSibling4AndSelf(u, v))
        any = InternalCreateAttackArea(*this, c.U, c.V, options) || any;
    if (any) _view.UpdateMyBorder();
    return any;
}

bool TazenBoard::CeeateAttackAreaSibling8(int32_t u, int32_t v, AreaOpenOptions options) {
    if (!AreaRules().OptionCanCreateAttackArea || _tutorialDisableMakeMoveArea || _gameResult != GameResults::None ||
        !HasLayers())
        return false;
    bool any = false;
    for (Int2 c : SiblingHelper::GetSibling8AndSelf(u, v))
        any = InternalCreateAttackArea(*this, c.U, c.V, options) || any;
    if (any) _view.UpdateMyBorder();
    return any;
}

// ForceCreate opens cells that are defended or hold a blocking target. Cells that are closed or
// hold another area kind still refuse, and the row goes on past them without reporting it.
void TazenBoard::CreateAttackAreaRow(int32_t v) {
    if (!AreaRules().OptionCanCreateAttackArea || _tutorialDisableMakeMoveArea || _gameResult != GameResults::None ||
        !HasLayers())
        return;
    for (int32_t u = 0; u < LayerArea().SizeU(); ++u) InternalCreateAttackArea(*this, u, v, {.ForceCreate = true});
}

// Removal ignores the master switch: defence keeps working on boards that never open area.
bool TazenBoard::RemoveAttackArea(int32_t u, int32_t v) {
    if (_tutorialDisableMakeMoveArea || _gameResult != GameResults::None || !HasLayers()) return false;
    if (!InternalRemoveAttackArea(*this, u, v)) return false;
    _view.UpdateMyBorder();
    return true;
}

// Mirrors the opening form with the same modes, but asks no master switch here, since the removal
// forms do not depend on it.
bool TazenBoard::RemoveAttackArea(int32_t u, int32_t v, SkillOpenAreaMode mode) {
    switch (mode) {
        case SkillOpenAreaMode::One: return RemoveAttackArea(u, v);
        case SkillOpenAreaMode::Sibling4: return RemoveAttackAreaSibling4(u, v);
        case SkillOpenAreaMode::Sibling8: return RemoveAttackAreaSibling8(u, v);
        default: return false;
    }
}

bool TazenBoard::RemoveAttackAreaSibling4(int32_t u, int32_t v) {
    if (_tutorialDisableMakeMoveArea || _gameResult != GameResults::None || !HasLayers()) return false;
    bool any = false;
    // As with opening, the call comes before `|| any` so that each cell of the group is processed.
    // Because an empty cell counts as done, the result can be true when no area was actually taken
    // away.
    for (Int2 c : SiblingHelper::GetSibling4AndSelf(u, v)) any = InternalRemoveAttackArea(*this, c.U, c.V) || any;
    if (any) _view.UpdateMyBorder();
    return any;
}

bool TazenBoard::RemoveAttackAreaSibling8(int32_t u, int32_t v) {
    if (_tutorialDisableMakeMoveArea || _gameResult != GameResults::None || !HasLayers()) return false;
    bool any = false;
    for (Int2 c : SiblingHelper::GetSibling8AndSelf(u, v)) any = InternalRemoveAttackArea(*this, c.U, c.V) || any;
    if (any) _view.UpdateMyBorder();
    return any;
}

// Works whatever the tutorial switch or the game result says, unlike RemoveAttackArea, and
// destroys the pieces at once instead of shrinking them.
void TazenBoard::RemoveAllAttackArea() {
    if (!HasLayers()) return;
    std::vector<Int2> cells;
    // The positions are gathered in full before anything is destroyed, so the removal does not
    // change the layer while it is being searched.
    for (Int2 c : LayerArea().FindPositionsByTypeId(AreaRules().AttackAreaPiece)) cells.push_back(c);
    for (Int2 c : cells) LayerArea().DestroyPiece(c.U, c.V);
    if (!cells.empty()) _view.UpdateMyBorder();
}

// With tryOtherSide the answer is one strict area; without it the mode carries a fallback. For
// MySide that gives Attack or AttackThenDefend, for the other side Defend or DefendThenTop.
AreaModes TazenBoard::GetAreaMode(PlayerSides side, bool tryOtherSide) const noexcept {
    if (tryOtherSide) return side == PlayerSides::MySide ? AreaModes::Attack : AreaModes::Defend;
    return side == PlayerSides::MySide ? AreaModes::AttackThenDefend : AreaModes::DefendThenTop;
}

// ---------------------------------------------------------------- area moves

namespace {

// The cells of a line span from its From end to its To end.
std::vector<Int2> SpanCells(const AreaLineSpan& span) {
    // Both ends are included: a span from (2,5) to (4,5) gives (2,5), (3,5), (4,5). The loop ends
    // only on reaching the To cell, so the ends must share a row, a column or an exact diagonal;
    // LineSpanAt meets this by walking along one axis.
    std::vector<Int2> cells;
    const int32_t du = span.UTo > span.UFrom ? 1 : span.UTo < span.UFrom ? -1 : 0;
    const int32_t dv = span.VTo > span.VFrom ? 1 : span.VTo < span.VFrom ? -1 : 0;
    for (Int2 c{span.UFrom, span.VFrom};; c = Int2{c.U + du, c.V + dv}) {
        cells.push_back(c);
        if ((c.U == span.UTo && c.V == span.VTo) || (du == 0 && dv == 0)) break;
    }
    return cells;
}

// The run of move-area cells through (u, v) along `mode`; none when it is one cell.
std::optional<AreaLineSpan> LineSpanAt(const BoardLayer& area, Infos::UVMode mode, int32_t u, int32_t v) {
    // Walks outward from the cell in both directions until the board or the move area ends. With
    // area cells at U 2 to 5 in one row and a start at U 3, From becomes 2 and To becomes 5.
    if (mode != Infos::UVMode::U && mode != Infos::UVMode::V) return std::nullopt;
    if (!area.GetIsArea(u, v)) return std::nullopt;
    const Int2 step = mode == Infos::UVMode::U ? Int2{1, 0} : Int2{0, 1};
    Int2 from{u, v};
    Int2 to{u, v};
    while (area.IsInBoardUV(from.U - step.U, from.V - step.V) && area.GetIsArea(from.U - step.U, from.V - step.V))
        from = Int2{from.U - step.U, from.V - step.V};
    while (area.IsInBoardUV(to.U + step.U, to.V + step.V) && area.GetIsArea(to.U + step.U, to.V + step.V))
        to = Int2{to.U + step.U, to.V + step.V};
    // A lone cell has no neighbour to trade with, so it yields no span and the line move is
    // refused.
    if (from.U == to.U && from.V == to.V) return std::nullopt;
    AreaLineSpan span;
    span.UFrom = from.U;
    span.VFrom = from.V;
    span.UTo = to.U;
    span.VTo = to.V;
    span.Direction = mode;
    return span;
}

// Rotates the span's pieces one cell like a ring: -1 towards the From end, +1 towards the To end.
void MoveLine(BoardLayer& main, const AreaLineSpan& span, int32_t offset) {
    // All pieces are lifted before any is set down. Setting them one by one would put a piece on a
    // cell that its neighbour still holds.
    const std::vector<Int2> cells = SpanCells(span);
    std::vector<TazenPiece*> picked;
    picked.reserve(cells.size());
    for (Int2 c : cells) picked.push_back(main.PickPiece(c.U, c.V));
    const std::size_t n = cells.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Only the sign of the offset counts; each call shifts by one cell. Adding n before
        // subtracting keeps the unsigned index from wrapping below zero: with n = 4 and i = 0, a
        // step back gives (0 + 4 - 1) % 4 = 3, so the first piece goes round to the far end.
        const std::size_t to = offset < 0 ? (i + n - 1) % n : (i + 1) % n;
        // An empty cell rotates too: its null is skipped here, which leaves the target cell empty.
        if (TazenPiece* p = picked[i]) main.SetPiece(cells[to].U, cells[to].V, p, true, Ease::Linear, 0.07f, 0.0f);
    }
}

// An empty area cell reads as None, which is also the value _currentAreaMove holds when no move is
// under way.
SpecialPieceType AreaKindAt(const BoardLayer& area, int32_t u, int32_t v) {
    const TazenPiece* p = area.GetPiece(u, v);
    return p ? p->Info()->SpecialType : SpecialPieceType::None;
}

}  // namespace

namespace {

// One step of a drag area: the dragged piece trades cells with its
// neighbour. A drag record made here stays when a later check refuses, so
// the next step starts from it.
bool DragInArea(TazenBoard& board, std::optional<AreaDragInfo>& drag, int32_t uFrom, int32_t vFrom, int32_t u,
                int32_t v) {
    BoardLayer& area = board.LayerArea();
    BoardLayer& main = board.LayerMain();
    // The first step needs some area piece under the start and a drag area at the target; the
    // start cell's own kind is not tested here. Later steps must begin exactly where the dragged
    // piece last landed.
    if (!drag) {
        if (!area.GetPiece(uFrom, vFrom) || AreaKindAt(area, u, v) != SpecialPieceType::DragArea) return false;
        drag = AreaDragInfo{uFrom, vFrom};
    } else if (drag->DraggingU != uFrom || drag->DraggingV != vFrom) {
        return false;
    }
    if (AreaKindAt(area, u, v) != SpecialPieceType::DragArea) return false;
    // Both cells must be free to move, since the neighbour is pushed back into the cell the
    // dragged piece leaves.
    if (!main.GetCanMove(uFrom, vFrom) || !main.GetCanMove(u, v) || board.LayerUp().GetBlockStickUp(uFrom, vFrom) ||
        board.LayerUp().GetBlockStickUp(u, v))
        return false;
    TazenPiece* dragged = main.GetPiece(uFrom, vFrom);
    TazenPiece* other = main.GetPiece(u, v);
    // An empty cell on either side refuses the step, so a drag only ever trades two pieces and
    // never opens a gap.
    if (!dragged || !other) return false;
    // Both pieces come off the layer before either is set, so neither lands on an occupied cell.
    // The displaced neighbour moves in half the time of the dragged piece, 0.05 against 0.1.
    main.PickPiece(uFrom, vFrom);
    main.PickPiece(u, v);
    main.SetPiece(u, v, dragged, true, Ease::Linear, 0.1f, 0.0f);
    main.SetPiece(uFrom, vFrom, other, true, Ease::Linear, 0.05f, 0.0f);
    // The record follows the piece. After a step from (2,3) to (3,3), the next one is accepted
    // only from (3,3).
    drag = AreaDragInfo{u, v};
    return true;
}

// One step of a line area: the whole line shifts by one cell along itself.
bool MoveInLineArea(TazenBoard& board, std::optional<AreaLineInfo>& line, int32_t uFrom, int32_t vFrom, int32_t u,
                    int32_t v) {
    BoardLayer& area = board.LayerArea();
    BoardLayer& main = board.LayerMain();
    // The direction between the two cells picks the axis. The first step fixes it in the record,
    // and later steps along the other axis are refused until the record is cleared.
    const auto mode = static_cast<Infos::UVMode>(BoardMathHelper::GetUVMode(uFrom, vFrom, u, v));
    if (!line) {
        if (!area.GetPiece(uFrom, vFrom)) return false;
        auto span = LineSpanAt(area, mode, uFrom, vFrom);
        if (!span) return false;
        // One blocking piece anywhere on the run refuses the whole line. This is checked before
        // the record is made, as every piece on the span moves with each step.
        for (Int2 c : SpanCells(*span))
            if (TazenPiece* p = main.GetPiece(c.U, c.V); p && p->BlockPiece()) return false;
        line = AreaLineInfo{*span, uFrom, vFrom, 0};
    } else if (mode != line->Span.Direction) {
        return false;
    }
    const int32_t step = mode == Infos::UVMode::V ? v - vFrom : mode == Infos::UVMode::U ? u - uFrom : 0;
    // The line shifts one cell at a time. A longer jump or no movement along the axis is refused,
    // so Offset and the pieces stay in step.
    if (step != 1 && step != -1) return false;
    // Offset is the net shift since the drag began, which FinishPieceMove uses to turn the line
    // back. Steps of +1, +1 and -1 leave it at 1.
    line->Offset += step;
    MoveLine(main, line->Span, step);
    return true;
}

}  // namespace

// Steps are taken only while the board is Idle. A swap leaves that state through SwapBegin, so
// further steps are refused while it runs.
bool TazenBoard::DoPieceMove(int32_t uFrom, int32_t vFrom, int32_t u, int32_t v) {
    if (_actionState != BoardActionStates::Idle || !HasLayers()) return false;
    if (LayerUp().GetIsLocked(uFrom, vFrom) || LayerUp().GetIsLocked(u, v)) return false;

    // A diagonal step is split in two, vertical first: (3,4) to (4,5) becomes (3,4) to (3,5), then
    // (3,5) to (4,5). Each half has one zero difference, so the recursion goes just one level
    // deep.
    if (std::abs(u - uFrom) == 1 && std::abs(v - vFrom) == 1) {
        if (!DoPieceMove(uFrom, vFrom, uFrom, v)) return false;
        // The vertical step already changed the board (a swap may be running now), so the
        // drag counts as made even when the horizontal step is refused: the input records
        // it and a replay makes the same move.
        DoPieceMove(uFrom, v, u, v);
        return true;
    }

    const auto& rules = AreaRules();
    const auto& ability = CurrentMatch::Ability();
    BoardLayer& area = LayerArea();
    BoardLayer& main = LayerMain();
    // Once a move has started in an area, its kind is kept for the following steps, so a drag that
    // crosses onto another kind of cell does not change handlers halfway.
    const SpecialPieceType kind =
        _currentAreaMove != SpecialPieceType::None ? _currentAreaMove : AreaKindAt(area, uFrom, vFrom);
    const bool swapAnywhere = rules.OptionFullMoveMode || (ability && ability->Attack_SwapPieceAllArea);
    const bool moveDish = (ability && ability->Attack_MoveDish) || rules.MoveDishBlast;

    // Only records the swap and enters SwapBegin; no piece changes cells in this function. While
    // an earlier swap is still recorded, a new one is refused.
    auto doAreaSwap = [&]() {
        if (_areaSwapInfo) return false;
        if (!GetCanDrag(uFrom, vFrom, false) || !GetCanDrag(u, v, true)) return false;
        if (!BoardMathHelper::IsSibling(uFrom, vFrom, u, v)) return false;
        TazenPiece* piece = main.GetPiece(uFrom, vFrom);
        if (!piece) return false;
        // Any one reason is enough: swapping everywhere is on, an energy piece moves under the
        // dish rule, the piece floats, or the start holds an area piece and the target is a move
        // area.
        const bool allowed = swapAnywhere || (moveDish && piece->IsEnergyPiece()) || piece->IsFloating() ||
                             (area.GetPiece(uFrom, vFrom) && area.GetIsArea(u, v));
        if (!allowed) return false;
        _areaSwapInfo = AreaSwapInfo{uFrom, vFrom, u, v};
        GotoState(BoardActionStates::SwapBegin, BoardActionPhase::FirstStep, 0.0f);
        return true;
    };

    bool moved = false;
    switch (kind) {
        case SpecialPieceType::SwapArea: moved = doAreaSwap(); break;
        case SpecialPieceType::DragArea: moved = DragInArea(*this, _areaDragInfo, uFrom, vFrom, u, v); break;
        case SpecialPieceType::LineArea: moved = MoveInLineArea(*this, _areaLineInfo, uFrom, vFrom, u, v); break;
        default: {
            TazenPiece* piece = main.GetPiece(uFrom, vFrom);
            // Outside the three area kinds a swap needs one of these reasons even to be tried. The
            // dish rule opens this gate for any piece, but doAreaSwap then still asks for an
            // energy piece or another reason. A floating piece needs CanMoveFloatingPiece here,
            // which it does not need when it starts on a swap area.
            if (swapAnywhere || moveDish || (piece && piece->IsFloating() && rules.CanMoveFloatingPiece))
                moved = doAreaSwap();
            break;
        }
    }
    if (!moved) return false;
    // Reached once for each accepted straight step. A diagonal drag counts through its two halves,
    // so it adds 2 when both succeed and 1 when only the vertical one does.
    ++_statsRound->PieceDragged;
    ++_statsLevel->PieceDragged;
    _currentAreaMove = kind;
    _isAreaPieceMoving = true;
    return true;
}

// Called when the drag ends. A drag area finishes the step whether or not anything matched, a line
// area only when its new order makes a match. For other kinds nothing happens here.
void TazenBoard::FinishPieceMove() {
    if (_currentAreaMove == SpecialPieceType::DragArea) {
        FinishStep();
        return;
    }
    if (_currentAreaMove != SpecialPieceType::LineArea || !_areaLineInfo) return;
    const int32_t offset = _areaLineInfo->Offset;
    // A net offset of 0 means the line is back where it began, so no match is looked for and the
    // records are simply cleared below.
    if (offset != 0 && _matches) {
        _matches->Calculate(LayerMain());
        if (_matches->MatchCount() > 0) {
            FinishStep();
            return;
        }
    }
    // No match: the line turns back the way it came, one cell at a time.
    const AreaLineSpan span = _areaLineInfo->Span;
    // Undoes the net shift, not each step of the finger: an offset of 3 takes three calls with -1,
    // an offset of -2 takes two calls with +1.
    for (int32_t k = 0; k < std::abs(offset); ++k) MoveLine(LayerMain(), span, offset > 0 ? -1 : 1);
    // All the move records are dropped together. A leftover kind or line record would tie the next
    // drag to this one's handler and axis.
    _isAreaPieceMoving = false;
    _currentAreaMove = SpecialPieceType::None;
    _areaSwapInfo.reset();
    _areaDragInfo.reset();
    _areaLineInfo.reset();
}

// ---------------------------------------------------------------- closed rows

bool TazenBoard::CheckCloseArea() {
    // Closes complete rows from the bottom upwards and returns whether any closed. Each row is
    // handled in two passes: first the closing marks on the down layer, then the locks and pieces
    // above them.
    if (_tutorialDisableCloseArea || !HasLayers()) return false;
    const auto& rules = AreaRules();
    BoardLayer& area = LayerArea();
    BoardLayer& main = LayerMain();
    BoardLayer& down = LayerDown();
    BoardLayer& up = LayerUp();
    const int32_t sizeU = main.SizeU();
    const int32_t sizeV = main.SizeV();

    auto rowCloses = [&](int32_t v) {
        for (int32_t u = 0; u < sizeU; ++u) {
            // A piece that resists closing holds its own row and also the row directly below it,
            // because V grows downwards and v - 1 is the row above.
            if (GetAgainstCloseArea(u, v) || GetAgainstCloseArea(u, v - 1)) return false;
            // Each cell of the row must be a swap area or be blocked on the main or the down
            // layer. One cell that is neither keeps the whole row open.
            if (AreaKindAt(area, u, v) != SpecialPieceType::SwapArea && !main.GetBlockPiece(u, v) &&
                !down.GetBlockPiece(u, v))
                return false;
        }
        return true;
    };
    // Cells with a direction piece are left as they are unless the config lets them close. They do
    // not stop the rest of the row from closing.
    auto skipped = [&](int32_t u, int32_t v) {
        return !rules.OptionCloseDirection && LayerDirection().GetPiece(u, v) != nullptr;
    };

    bool closed = false;
    // Looks at no more than the five lowest rows: with sizeV = 10, rows 9 down to 5. The first row
    // that stays open ends the loop, so a complete row higher up waits until those under it close.
    for (int32_t v = sizeV - 1; v >= sizeV - 5 && v >= 0; --v) {
        if (!rowCloses(v)) break;
        closed = true;
        for (int32_t u = 0; u < sizeU; ++u) {
            // A cell already blocked on the down layer keeps its piece and gets no new mark,
            // indicator or score.
            if (skipped(u, v) || down.GetBlockPiece(u, v)) continue;
            if (TazenPiece* old = down.PickPiece(u, v))
                if (old->PieceView()) old->ScaleInPopAndEnd(_view, 0.0f);
            TazenPiece* mark = down.CreatePiece(u, v, rules.ClosedAreaPiece, false);
            // The marks grow one column after another, half a second behind the indicator of the
            // same column: for u = 3 the indicator starts at 0.3 and the mark at 0.8.
            if (mark)
                if (auto view = mark->PieceView()) view->ScaleEnterEffect(0.3f, static_cast<float>(u) * 0.1f + 0.5f);
            const float markDelay = static_cast<float>(u) * 0.1f;
            _view.CreateCloseAreaIndicate(u, v, markDelay);
            // The cell scores once its closing mark has grown.
            Scheduler().After(std::max(0.0f, markDelay) + LookDurations::CloseAreaGrow, &_view,
                              Liveness().Guard([this, u, v] { HandleCloseAreaScore(u, v); }));
        }
        // This pass skips only the direction cells. Cells blocked on the down layer got no mark
        // above, but their locks and main pieces are still cleared here.
        for (int32_t u = 0; u < sizeU; ++u) {
            if (skipped(u, v)) continue;
            const float delay = static_cast<float>(u) * 0.1f;
            if (TazenPiece* lock = up.GetPiece(u, v); lock && lock->IsLock()) {
                up.PickPiece(u, v);
                if (lock->PieceView()) lock->ScaleInPopAndEnd(_view, delay);
            }
            TazenPiece* piece = main.GetPiece(u, v);
            if (!piece) continue;
            // The pets are fed while the piece is still on the board, before PickPiece. The two
            // switches are independent, so one piece can fill both lists.
            if (rules.CloseAreaAddMyEnergy)
                if (TazenPetList* pets = MyPetList()) pets->AniFillEnergyByFood(*piece, 1, true, nullptr, 0.6f);
            if (rules.CloseAreaAddDefenderEnergy)
                if (TazenPetList* pets = DefenderPetList()) pets->AniFillEnergyByFood(*piece, 1, true, nullptr, 0.6f);
            main.PickPiece(u, v);
            // A rainbow or a compond dish is not just lost with its row: a placer is created for
            // it, and for a dish the placer takes over the dish type and the type id, read before
            // the piece shrinks away.
            if (piece->IsRainbow()) {
                PlacerExtensions::CreatePlacerRainbow(*this, OriginPositionTypes::Stick, PlayerSides::MySide,
                                                      AreaModes::All, 1, Tessil::String());
            } else if (piece->IsCompondDish()) {
                PlacerExtensions::CreatePlacerDish(*this, OriginPositionTypes::Stick, PlayerSides::MySide,
                                                   AreaModes::All, piece->CompondDishType(), piece->TypeId(),
                                                   Tessil::String(), 0.0f);
            }
            if (piece->PieceView()) piece->ScaleInPopAndEnd(_view, delay);
        }
    }
    if (!closed) return false;
    // The popper, and the event after it, come once for the whole call, however many rows closed.
    PopperExtension::CreatePopperTimer(*this, OriginPositionTypes::Stick, PlayerSides::MySide, 1.3f, {});
    if (_services.Environment) _services.Environment->DoControllerEvent(Functions::GuiTypes::MoveAreaClosed);
    return true;
}

// Clears three things in one sweep: closed marks on the down layer, attack areas, and covers on
// the up layer that pop in place of what they hold. Other pieces on those layers stay.
void TazenBoard::RemoveAllClosedArea() {
    if (!HasLayers()) return;
    BoardLayer& down = LayerDown();
    // The piece leaves its layer even when it has no view; the view only decides whether a
    // shrinking effect plays.
    auto takeOff = [this](BoardLayer& layer, int32_t u, int32_t v) {
        if (TazenPiece* p = layer.PickPiece(u, v))
            if (p->PieceView()) p->ScaleInPopAndEnd(_view, 0.0f);
    };
    for (int32_t v = 0; v < down.SizeV(); ++v)
        for (int32_t u = 0; u < down.SizeU(); ++u) {
            if (down.GetIsAreaClosed(u, v)) takeOff(down, u, v);
            if (LayerArea().GetIsInAttackArea(u, v)) takeOff(LayerArea(), u, v);
            if (TazenPiece* cover = LayerUp().GetPiece(u, v); cover && cover->PopInstead()) takeOff(LayerUp(), u, v);
        }
    _view.ClearMyBorderDisplay();
}

namespace {

// Calls fn(view, k) for each area piece with a view, k counting them in
// board order (U outer), which staggers their effects.
template <class Fn>
void ForEachAreaView(BoardLayer& area, Fn&& fn) {
    // The counter moves on only for pieces that have a view, so empty cells leave no gaps in the
    // stagger.
    int32_t k = 0;
    for (int32_t u = 0; u < area.SizeU(); ++u)
        for (int32_t v = 0; v < area.SizeV(); ++v) {
            TazenPiece* p = area.GetPiece(u, v);
            if (!p) continue;
            auto view = p->PieceView();
            if (!view) continue;
            fn(*view, k++);
        }
}

}  // namespace

// The stagger applies only when showing: the piece with k = 5 starts to grow after 0.2. Hiding
// shrinks all views at once, and without animation only the visibility changes.
void TazenBoard::SetAreaVisible(bool visible, bool animate) {
    if (!HasLayers()) return;
    ForEachAreaView(LayerArea(), [&](IPieceView& view, int32_t k) {
        view.SetVisible(visible);
        if (!animate) return;
        if (visible) view.ScaleEnterEffect(0.3f, static_cast<float>(k) * 0.04f);
        else view.ScaleToZero(0.0f);
    });
}
// Switching on starts each view 0.04 after the one before, so the pulse runs across the board as a
// wave. Switching off brings them all back to their origin scale together.
void TazenBoard::SetAreaScaleRepeatedly(bool enabled) {
    if (!HasLayers()) return;
    ForEachAreaView(LayerArea(), [&](IPieceView& view, int32_t k) {
        if (enabled) view.ScaleUpDownRepeatedly(0.8f, 0.3f, static_cast<float>(k) * 0.04f);
        else view.ScaleToOrigin(0.3f);
    });
}

namespace {

// Without a current mode the touch counts as not allowed. Strikes are then still tried, but they
// end as refusals in InternalStickTouchUV.
bool StickTouchAllowed() {
    auto mode = CurrentMatch::Mode();
    return mode && mode->StickTouch();
}

// Up, right, down, left; then the diagonals in between, clockwise from up.
constexpr Int2 Around8[8]{{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
constexpr Int2 Around4[4]{{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

}  // namespace

// ---------------------------------------------------------------- the touch

namespace {

// What the stick's abilities pop around the touched cell: the blocked or
// obstacle neighbours of the 3 x 3 block, then the four sides, as often as
// the sibling ability says.
void StickTouchAround(TazenBoard& board, const GamePlayAbility& ability, int32_t u, int32_t v) {
    if (ability.Attack_StickTouchGarbage3x3) {
        board.FindOriginPosition(AttackAbilities::StickTouchGarbage3x3);
        // The touched cell itself is not in the list, as the strikes have already dealt with it.
        // Neighbours that hold only ordinary pieces are spared.
        for (Int2 d : Around8) {
            const int32_t cu = u + d.U, cv = v + d.V;
            TazenPiece* up = board.LayerUp().GetPiece(cu, cv);
            TazenPiece* main = board.LayerMain().GetPiece(cu, cv);
            if ((up && up->BlockPiece()) || (main && main->IsAnyObstacle()))
                board.PopPosition(cu, cv, PopIntent::StickTouch, PopSiblingMode::ByPiece);
        }
    }
    if (ability.Attack_StickTouchSibling >= 1) {
        board.FindOriginPosition(AttackAbilities::StickTouchSibling);
        // The rounds repeat over all four sides, so a value of 2 pops each side twice. Unlike the
        // 3 x 3 part, this does not look at what the cell holds first.
        for (int32_t k = 0; k < ability.Attack_StickTouchSibling; ++k) {
            for (Int2 d : Around4) {
                board.PopPosition(u + d.U, v + d.V, PopIntent::StickTouch, PopSiblingMode::None);
                board.BoardView().MakeBlastingBG(u + d.U, v + d.V, 1, false);
            }
        }
    }
}

}  // namespace

StickTouchState TazenBoard::StickTouch(int32_t u, int32_t v, bool exactPosition) {
    // Returning None lets StickPierceAction::Do go on to pierce, so this switch turns off striking
    // but not piercing.
    if (_services.Environment && _services.Environment->GetTutorialSwitch("TutorialStickTouchDisabled"))
        return StickTouchState::None;
    TazenStick* stick = StickMain();
    if (!stick) return StickTouchState::None;

    int32_t hits = 0;
    bool obstacle = false;
    // The power is read before every strike: a strike may change it.
    for (int32_t strike = 0; strike < stick->StickAttackPower; ++strike) {
        // The hits so far are passed on because they loosen the rules: after a first hit, a main
        // piece can be struck even if its own StickTouchPop refuses. Power 3 on such a piece alone
        // gives no hit, as the count never leaves 0.
        const PopState state = InternalStickTouchUV(u, v, hits, exactPosition);
        if (!state.PieceHit()) continue;
        ++hits;
        // The piece can be null here, because a refused strike reports success without one. Taking
        // a wrapping off counts as hitting an obstacle whatever the piece is.
        if ((state.Piece && (state.Piece->IsAnyObstacle() || state.Piece->IsLock())) ||
            state.Result == PopResult::Unwrap)
            obstacle = true;
    }
    if (hits == 0) return StickTouchState::None;
    // All hits were refusals in this case. The touch is used up so that no pierce follows, but
    // there is no score and the step goes on.
    if (!StickTouchAllowed()) return StickTouchState::TouchOnly;

    const auto& ability = CurrentMatch::Ability();
    const auto config = Infos::GameConfigInfo::Default();
    if (ability && ability->Attack_AdditionalStickTouchPower >= 1) {
        auto effects = Model::ClientEffectConfig::Default();
        PopperExtension::CreatePopperPosition(*this, FindOriginPosition(AttackAbilities::AdditionalStickTouchPower),
                                              PlayerSides::MySide, Int2{u, v},
                                              ability->Attack_AdditionalStickTouchPower, PopSiblingMode::None, {},
                                              effects ? effects->AdditionalStickTouchPower : Tessil::String());
    }

    if (stick->StickAttackPower >= 2) _view.CreateReduceHpPop(u, v, hits);
    _view.MakeBlastingBG(u, v, hits == 1 ? 0 : 1, false);

    if (ability) StickTouchAround(*this, *ability, u, v);
    // The result is ignored: a cell that cannot be opened does not change the outcome of the
    // touch.
    if (config && config->CreateAttackAreaStick) CreateAttackArea(u, v);

    HandleSimplePopScore(hits, u, v);
    _view.Indicator().ShakeMainBody(0.3f);
    _view.MakeHitEffectUV(u, v, hits);
    if (RecorderExInfoEnabled) RecordExInfo("StickTouch", u, v, hits, Tessil::String());

    // StickTouchByHp comes first and covers any hit. The obstacle variant is used only without it,
    // and only when at least one strike hit an obstacle, a lock or a wrapping.
    std::optional<AttackAbilities> byHp;
    if (ability && ability->Attack_StickTouchByHp) byHp = AttackAbilities::StickTouchByHp;
    else if (obstacle && ability && ability->Attack_StickTouchObstacleByHp)
        byHp = AttackAbilities::StickTouchObstacleByHp;
    // A touch of this kind costs the buff one point instead of ending the step. When the buff's Hp
    // runs out, the abilities are calculated anew. TouchOnly is returned even when no such buff is
    // found.
    if (byHp) {
        if (TazenBuffList* buffs = MyBuffList()) {
            if (auto buff = buffs->FindBuff(*byHp)) {
                buffs->FindPosition(*byHp, true);
                buffs->HandleBuffDamage(std::weak_ptr<TazenBuff>(buff), 1);
                if (buff->Hp <= 0) CalculateAbility();
            }
        }
        CheckShowTouchHint(true);
        return StickTouchState::TouchOnly;
    }
    // The first touch raises the flag and leaves the step open; the next one finds it raised and
    // falls through to FinishStep. The flag is not lowered here.
    if (ability && ability->Attack_StickAttackTwice && !_myStickAttackTwiceFlag) {
        CheckShowStickHint(true);
        CheckShowTouchHint(true);
        _view.Indicator().ShowNotifyText(Tessil::String(Data::ClientText::Game_Notice_StickAttackTwice()), false);
        _myStickAttackTwiceFlag = true;
        CheckShowTouchHint(true);
        return StickTouchState::TouchOnly;
    }
    FinishStep();
    return StickTouchState::TouchFinishStep;
}

// Looks for a target from the top: the up layer, then the main piece's wrapping, the main piece
// itself, and last the down layer. The first that accepts the strike takes it, so one strike never
// reaches two layers.
PopState TazenBoard::InternalStickTouchUV(int32_t u, int32_t v, int32_t count, bool exactPosition) {
    const auto& ability = CurrentMatch::Ability();
    if (ability && ability->Attack_SkipObstacle && !exactPosition) return PopState::GetFailed();
    const bool allowed = StickTouchAllowed();
    auto pop = [this](TazenPiece* p) {
        return PopPiece(p, PopIntent::StickTouch, PopSiblingMode::ByPiece, {.SkipDefend = true});
    };
    // A refused strike still counts as a hit: the player sees the wrong move.
    auto refuse = [](TazenPiece* p) {
        if (auto view = p->PieceView()) view->WrongEffect(0.2f, 0.5f);
        return PopState::GetSuccess(PopResult::None, nullptr);
    };

    if (TazenPiece* up = LayerUp().GetPiece(u, v); up && up->GetStickTouchPop(exactPosition))
        return allowed ? pop(up) : refuse(up);

    if (TazenPiece* main = LayerMain().GetPiece(u, v)) {
        // The wrapping takes the strike and the piece stays. With a power of 2 or more, the next
        // strike comes with count 1 and can pop the bared piece.
        if (TazenHelper::PopInstead(main->WrapType)) {
            if (!allowed) return refuse(main);
            main->SetWrap(PieceWrapType::None);
            if (auto view = main->PieceView()) view->SmallShake(0.3f);
            return PopState::GetSuccess(PopResult::Unwrap, main);
        }
        if (count > 0 || main->StickTouchPop()) {
            if (!allowed) return refuse(main);
            const auto config = Infos::GameConfigInfo::Default();
            if (config && ability && ability->Attack_StickTouchGarbageLink &&
                main->PrimaryTypeId() == config->PrimaryGarbageKey()) {
                FindOriginPosition(AttackAbilities::StickTouchGarbageLink);
                PopState result = PopState::GetFailed();
                // The whole connected group pops, but the result is that of the struck piece
                // alone, so a group of five still counts as one hit in StickTouch.
                for (TazenPiece* p : LayerMain().FindConnectedPieces(u, v)) {
                    const PopState s = pop(p);
                    if (p == main) result = s;
                }
                return result;
            }
            return pop(main);
        }
    }

    TazenPiece* down = LayerDown().GetPiece(u, v);
    if (!down) return PopState::GetFailed();
    // The down layer is reached when the main layer is empty or its piece did not accept the
    // strike. A first strike must also be exact; later ones may come through after something above
    // was hit. In both cases the piece must allow exact pops.
    if ((count == 0 && !exactPosition) || !down->StickTouchPopExactly()) return PopState::GetFailed();
    return allowed ? pop(down) : refuse(down);
}

// ---------------------------------------------------------------- the pierce

ActionState StickPierceAction::Do(TazenBoard& board) {
    // The touch is tried first, and the pierce follows only when it hit nothing. A touch returns
    // before _pieceRef is set, so it leaves nothing for Undo to take back.
    switch (board.StickTouch(_u, _v, _exactPosition)) {
        case StickTouchState::TouchFinishStep: return ActionState::TouchFinishStep;
        case StickTouchState::TouchOnly: return ActionState::TouchOnly;
        default: break;
    }
    TazenStick* stick = board.StickMain();
    BoardLayer& main = board.LayerMain();
    TazenPiece* piece = main.GetPiece(_u, _v);
    // All refusals come before the first change, so a result of None from here on leaves board and
    // stick as they were.
    if (!stick || !piece || board.GetIsLocked(_u, _v) || !piece->CanPutInStick()) return ActionState::None;
    if (piece->IsJumping() || (!_includeFloating && piece->IsFloating())) return ActionState::None;

    main.PickPiece(_u, _v);
    auto* food = piece->GetLogic<PieceLogic::PieceLogic_Food>();
    const DishTypes dishType = piece->CompondDishType();
    const int32_t overHot = food ? food->OverHot() : 0;

    // The dish type and the heat are read before either is reset, and the ref keeps them with the
    // cell. Undo depends on this, since the piece on the stick has lost both by then.
    _pieceRef = std::make_shared<PieceRef>(piece, dishType, LayerId::Main, _u, _v, overHot, piece->TypeId());
    stick->InternalInsert(_pieceRef, true);
    if (food) food->SetOverHot(board, 0);

    IStickView& stickView = stick->StickView();
    auto view = piece->PieceView();
    if (view) {
        stickView.SetupStickPiece(piece);
        view->HideFocus();
        view->ScaleUpDownEffect(stick->PierceScale, stick->PierceScaleDuration, 2, 0.0f);
        piece->KillMoves();
    }
    piece->StopFloating();

    // The dish is queued at the cell the piece came from, and the piece itself goes on the stick
    // without it.
    if (dishType != DishTypes::None) {
        const auto& ability = CurrentMatch::Ability();
        // Against this defence the dish is lost, not released.
        if (!(ability && ability->Defend_CanNotPierceDish))
            board.QueueDish(piece->TypeId(), _u, _v, dishType, BlastOptions::None, 1);
        piece->UnmakeCompondDishPiece();
    }

    // While the tutorial is focusing pieces, the view is raised in the render order and no undo is
    // offered. A replay does not offer it either.
    if (board.HasTutorialFocusingPieces()) {
        if (view) view->SetRenderOrderFlying();
    } else if (!board.IsReplaying()) {
        board.BoardView().Indicator().ShowUndo();
    }

    stickView.UpdatePiecesPosition(false);
    if (board.Services().Environment) board.Services().Environment->PlaySound("Game_Pierce");
    const bool matched = stick->CheckMatch();

    const Tessil::String effect = stick->PierceEffect;
    if (!effect.IsNullOrEmpty() && board.Services().Effects) {
        // V counts downwards on the board while the local y axis points up, hence the minus: with
        // a CellHeight of 1, row 3 lies at y = -3.
        const Vector3 at{static_cast<float>(_u) * main.CellWidth, -static_cast<float>(_v) * main.CellHeight, 0.0f};
        if (auto obj = board.Services().Effects->CreateImageEffectAtLocalPosition(effect, at, 0))
            obj->DestroyAfter(stick->PierceEffectDuration);
    }

    board.UpdateBasicUI();
    if (stick->IsFull() && stick->HasStick()) {
        StickIndicators::ShowFull(&board, board.BoardView().Indicator(), matched);
        stickView.ShakeEffect();
    }
    return ActionState::Pierce;
}

void StickPierceAction::Undo(TazenBoard& board) {
    // Nothing was pierced, as after a touch or a refused action, so there is nothing to put back.
    if (!_pieceRef) return;
    TazenStick* stick = board.StickMain();
    if (stick) stick->InternalRemove(_pieceRef);
    BoardLayer& main = board.LayerMain();
    const int32_t u = _pieceRef->U, v = _pieceRef->V;
    // The dish the pierce released goes with the undo.
    if (TazenPiece* left = main.GetPiece(u, v)) board.DestroyPiece(left);

    TazenPiece* piece = _pieceRef->Piece;
    if (!piece) return;
    // Only these four kinds are built again; for any other value the piece returns without a dish.
    // This happens before SetPiece, so the piece lands with its dish in place.
    switch (_pieceRef->CompondDishType) {
        case DishTypes::Horizontal:
        case DishTypes::Vertical:
        case DishTypes::Cross:
        case DishTypes::Around: piece->MakeCompondDish(board, _pieceRef->CompondDishType, false); break;
        default: break;
    }
    if (auto* food = piece->GetLogic<PieceLogic::PieceLogic_Food>()) food->SetOverHot(board, _pieceRef->Power);
    if (stick)
        if (piece->PieceView()) stick->StickView().UnsetStickPiece(piece);
    // The delay grows with Step: a later step's piece starts back UndoDelayPerStep after the one
    // before, so several undone pierces do not all fly at once.
    main.SetPiece(u, v, piece, true, Ease::OutQuad, main.MoveDownDuration,
                  static_cast<float>(Step) * UndoDelayPerStep, false, {});
    piece->Send_OnUndoBoard(board);
}

// ---------------------------------------------------------------- stick hints

void TazenBoard::CheckShowStickHint(bool calc) {
    _view.CheckShowStickHint(calc);
    _stickIndicators.HintShown.reset();
    IIndicatorView& hud = _view.Indicator();
    TazenStick* stick = StickMain();
    if (!stick || !stick->HasStick()) {
        StickIndicators::HideAll(this, hud);
        return;
    }
    if (stick->IsFull()) {
        StickIndicators::ShowFull(this, hud, false);
        return;
    }
    if (stick->StepPiercedCount() > 0 && !stick->CheckMatch()) {
        StickIndicators::ShowClickToMoveDown(this, hud);
        return;
    }
    StickHintCollection* hints = StickHints();
    if (!hints) return;
    // Once the game has a result the hints are cleared and calc is ignored. During play, calc =
    // false shows what the last calculation left.
    if (_gameResult != GameResults::None) {
        hints->Clear();
    } else if (calc) {
        hints->CalculateFood(true);
        hints->CalculateTouch(0);
    }
    StickIndicators::SetHint(*this, AutoStickEnabled() && !hints->FoodHints.empty());
    if (hints->TouchHints.empty()) _view.ClearStickTouchAiming();
}

void TazenBoard::CheckShowTouchHint(bool calc) {
    _view.CheckShowTouchHint(calc);
    auto mode = CurrentMatch::Mode();
    StickHintCollection* hints = StickHints();
    // The aiming stays only when the mode allows touching and there are touch hints. In all other
    // cases, including no mode or no hint collection, control falls through to the clearing below.
    if (mode && mode->StickTouch() && hints) {
        if (calc) hints->CalculateTouch(0);
        if (!hints->TouchHints.empty()) return;
    }
    _view.ClearStickTouchAiming();
}

}  // namespace Varnik::Game
