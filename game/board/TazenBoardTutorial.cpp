// The hooks of tutorial scripts (highlighted cells, click restrictions, rule
// switches) and of the debug keys (pieces, areas, wraps and locks under the
// pointer, a forced win or bonus).
#include <algorithm>

#include "config/GameConfigInfo.h"
#include "framework/core/base/Exceptions.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/board/ScriptCommands.h"
#include "game/board/TazenBoard.h"

namespace Varnik::Game {

namespace {

// Without a default config, the reference goes to a function static holding default values, built
// once on the first call, so callers can read a rule without a null check.
const Infos::GameConfigInfo& Rules() {
    static const Infos::GameConfigInfo defaults;
    auto config = Infos::GameConfigInfo::Default();
    return config ? *config : defaults;
}

// The highlight turns the player's piece moves off through the switch the
// rules read (BoardInput), as the environment keeps it: the scene's, a
// host's or a headless run's alike, so that a recorded game replays the gate.
void SetPieceMoveDisabled(const BoardServices& services, bool disabled) {
    // With no environment in the services the request is dropped, and the highlight still shows.
    if (services.Environment)
        services.Environment->SetTutorialSwitch(Tessil::String(std::string(PieceMoveSwitch)), disabled);
}

}  // namespace

// ---------------------------------------------------------------- highlighting

void TazenBoard::HighlightPieces(const std::vector<Int2>& positions, LayerId layer, bool multiple) {
    // An unknown layer returns before anything changes, so an earlier highlight and its click list
    // stay in force.
    if (!GetLayer(layer)) return;
    // This list is both what the view shows and what CanTutorialClickAt accepts. An empty one
    // lifts the click limit, yet piece moves are still turned off below.
    _tutorialPositions.assign(positions.begin(), positions.end());
    _view.TutorialHighLightPieces(_tutorialPositions, layer, multiple);
    SetPieceMoveDisabled(_services, true);
}

// Shows a drag between two cells and limits clicks to them. The old list is cleared before the
// checks, so after an early return clicks are unrestricted, while the view and the move switch
// stay as they were.
void TazenBoard::HighlightPieceDrag(Int2 from, Int2 to, LayerId layer) {
    _tutorialPositions.clear();
    // Another layer id names no pieces: nothing to show.
    BoardLayer* target = GetLayer(layer);
    if (!target) return;
    if (!target->GetPiece(from.U, from.V) || !target->GetPiece(to.U, to.V)) return;
    _tutorialPositions = {from, to};
    _view.TutorialShowPieceDrag(from, to);
    SetPieceMoveDisabled(_services, true);
}

// The match is by type, so no cells are recorded: CanTutorialClickAt then accepts every cell, and
// only the move switch holds the player back.
void TazenBoard::HighlightPiecesByTypeId(const Tessil::String& typeId, LayerId layer, FingerDir direction) {
    // The finger's directions and the board's share their numbers.
    _tutorialPositions.clear();
    _view.TutortialShowPiecesByTypeId(typeId, layer, static_cast<DirectionType>(static_cast<int32_t>(direction)));
    SetPieceMoveDisabled(_services, true);
}

// Ends all the highlight variants alike. The switch is a plain flag and not a count, so one call
// turns piece moves back on however many highlights came before.
void TazenBoard::CancelHighlightPieces(LayerId layer) {
    _tutorialPositions.clear();
    _view.TutorialCancelHighlight(layer);
    SetPieceMoveDisabled(_services, false);
}

// An empty list means no restriction. With (2,3) and (2,4) listed, (2,4) passes and (3,4) is
// refused.
bool TazenBoard::CanTutorialClickAt(int32_t u, int32_t v) const {
    if (_tutorialPositions.empty()) return true;
    return std::find(_tutorialPositions.begin(), _tutorialPositions.end(), Int2(u, v)) != _tutorialPositions.end();
}

// Holds one position at a time: a second call replaces the first, and UnlockDishPosition empties
// it.
void TazenBoard::LockDishPosition(int32_t u, int32_t v) { _tutorialLockedDishPosition = Int2(u, v); }
void TazenBoard::UnlockDishPosition() { _tutorialLockedDishPosition.reset(); }

// ---------------------------------------------------------------- rule switches

void TazenBoard::SetCanMakeDish(bool enable) { _tutorialDisableMakeDish = !enable; }
// These setters take "can" but store "disable": passing false sets the flag to true.
void TazenBoard::SetCanMakeMoveArea(bool enable) { _tutorialDisableMakeMoveArea = !enable; }
void TazenBoard::SetCanCloseArea(bool enable) { _tutorialDisableCloseArea = !enable; }
void TazenBoard::SetCanStickSiblingPop(bool enable) { _tutorialDisableStickSiblingPop = !enable; }

// ---------------------------------------------------------------- debug hooks

TazenPiece* TazenBoard::GetPieceOnMouseLocation(LayerId layer) {
    BoardLayer* target = GetLayer(layer);
    // Null stands for a missing layer here, so callers test the result before using it.
    if (!target) return nullptr;
    const Int2 cell = _pointerCell;
    return target->GetPiece(cell.U, cell.V);
}

void TazenBoard::DebugWin() {
    _isDebugging = true;
    auto mode = CurrentMatch::Mode();
    // One point above the three-star score: 5000 gives 5001. Without a mode the target is 1.
    const float three = static_cast<float>(mode ? mode->GetStarScore(3) : 0) + 1.0f;
    // Only ever raises the score, so a player already past the target keeps the higher value.
    if (_score < three) _score = three;
    GotoState(BoardActionStates::Win_Final, BoardActionPhase::Win, 0.0f);
}

// Enters the win phase at its bonus step and, unlike DebugWin, leaves the score alone.
void TazenBoard::DebugBonus() {
    _isDebugging = true;
    GotoState(BoardActionStates::Win_CreateBonus, BoardActionPhase::Win, 0.0f);
}

TazenPiece* TazenBoard::DebugSetPieceOnMouseLocation(int32_t spawnIndex) {
    _isDebugging = true;
    const Int2 cell = _pointerCell;
    return DebugSetPiece(cell.U, cell.V, spawnIndex);
}

TazenPiece* TazenBoard::DebugSetPieceOnMouseLocation(const Tessil::String& key) {
    _isDebugging = true;
    const Int2 cell = _pointerCell;
    return DebugSetPiece(cell.U, cell.V, key);
}

namespace {
// The piece is created before this call, so a failed creation returns null with the old occupant
// still in place. Otherwise the cell is emptied first, then filled.
TazenPiece* PutOnMain(BoardLayer& main, int32_t u, int32_t v, TazenPiece* piece) {
    if (!piece) return nullptr;
    main.DestroyPiece(u, v);
    main.SetPiece(u, v, piece, false);
    return piece;
}
}  // namespace

TazenPiece* TazenBoard::DebugSetPiece(int32_t u, int32_t v, int32_t spawnIndex) {
    _isDebugging = true;
    // The layers are checked before LayerMain() is used, and the bounds before CreatePiece, so no
    // piece is made without a cell to hold it.
    if (!HasLayers() || !LayerMain().IsInBoardUV(u, v)) return nullptr;
    return PutOnMain(LayerMain(), u, v, CreatePiece(SpawnLibraryType::Default, spawnIndex));
}

TazenPiece* TazenBoard::DebugSetPiece(int32_t u, int32_t v, const Tessil::String& key) {
    _isDebugging = true;
    if (!HasLayers() || !LayerMain().IsInBoardUV(u, v)) return nullptr;
    return PutOnMain(LayerMain(), u, v, CreatePiece(key));
}

void TazenBoard::DebugSetAreaOnMouseLocation() {
    _isDebugging = true;
    if (!HasLayers()) return;
    const Int2 cell = _pointerCell;
    BoardLayer& area = LayerArea();
    // A cell already in the attack area is left as it is, and the border is not updated.
    if (!area.IsInBoardUV(cell.U, cell.V) || GetIsInAttackArea(cell.U, cell.V)) return;
    if (TazenPiece* piece = CreatePiece(Rules().AttackAreaPiece)) {
        area.DestroyPiece(cell.U, cell.V);
        area.SetPiece(cell.U, cell.V, piece, false);
    }
    _view.UpdateMyBorder();
}

void TazenBoard::DebugSetWrapOnMouseLocation(PieceWrapType wrap) {
    _isDebugging = true;
    if (TazenPiece* piece = GetPieceOnMouseLocation(LayerId::Main)) piece->SetWrap(wrap);
}

// The lock goes on the upper layer and the main piece beneath stays. A lock already there is
// destroyed first, so locks replace each other and do not stack.
void TazenBoard::DebugSetLockOnMouseLocation(int32_t power) {
    _isDebugging = true;
    if (!HasLayers()) return;
    const Int2 cell = _pointerCell;
    if (!LayerMain().IsInBoardUV(cell.U, cell.V)) return;
    if (TazenPiece* piece = CreatePiece(Rules().GetLockKey(power))) {
        LayerUp().DestroyPiece(cell.U, cell.V);
        LayerUp().SetPiece(cell.U, cell.V, piece, false);
    }
}

void TazenBoard::DebugSetSmallOnMouseLocation() {
    _isDebugging = true;
    if (TazenPiece* piece = GetPieceOnMouseLocation(LayerId::Main)) piece->SetSmall(true);
}

}  // namespace Varnik::Game
