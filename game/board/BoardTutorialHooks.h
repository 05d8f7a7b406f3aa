/*
 * Declares what a tutorial script or a debug view needs beyond normal play. One group reads and
 * sets limits on what the player may do, another marks pieces on a given layer, and the debug
 * group edits the board either at the pointer or at a given cell. Calls that take no u and v but
 * speak of the mouse location depend on where the pointer is when they run.
 */
#pragma once
// The board as tutorials and the debug view drive it: highlights, the
// tutorial switches and the debug edits at the pointer's cell.
#include "game/board/BoardContext.h"

namespace Varnik::Game {

class IBoardTutorialHooks : public virtual IBoardContext {
public:
    // The queries are worded as disabled, the setters further down as enabled, so the sense flips
    // between them: `enable` true in SetCanMakeDish is the opposite of TutorialDisableMakeDish.
    // The level clear, energy ball and turn dialog switches have no setter in this interface.
    virtual bool TutorialDisableLevelClear() const noexcept = 0;
    virtual bool TutorialDisableEnergyBall() const noexcept = 0;
    virtual bool TutorialDisableTurnDialog() const noexcept = 0;
    // An empty optional is the way to say that no cell is locked, so no special coordinate is
    // needed; test it before reading u and v.
    virtual std::optional<Int2> TutorialLockedDishPosition() const noexcept = 0;
    virtual bool TutorialDisableMakeDish() const noexcept = 0;
    virtual bool TutorialDisableMakeMoveArea() const noexcept = 0;
    virtual bool TutorialDisableCloseArea() const noexcept = 0;
    virtual bool TutorialDisableStickSiblingPop() const noexcept = 0;
    // Returned by reference, not as a copy: take a copy to keep the positions beyond the life of
    // the board's vector or across changes to it.
    virtual const std::vector<Int2>& TutorialPositions() const noexcept = 0;
    virtual bool HasTutorialFocusingPieces() const noexcept = 0;
    virtual void ShowPieceFocus(int32_t u, int32_t v) = 0;
    virtual void HidePieceFocus(int32_t u, int32_t v) = 0;
    virtual void HighlightPieces(const std::vector<Int2>& positions, LayerId layer, bool multiple) = 0;
    virtual void HighlightPieceDrag(Int2 from, Int2 to, LayerId layer) = 0;
    // Without `direction` the call passes FingerDir::None.
    virtual void HighlightPiecesByTypeId(const Tessil::String& typeId, LayerId layer,
                                         FingerDir direction = FingerDir::None) = 0;
    virtual void CancelHighlightPieces(LayerId layer) = 0;
    virtual bool CanTutorialClickAt(int32_t u, int32_t v) const = 0;
    virtual void LockDishPosition(int32_t u, int32_t v) = 0;
    virtual void UnlockDishPosition() = 0;
    virtual void SetCanMakeDish(bool enable) = 0;
    virtual void SetCanMakeMoveArea(bool enable) = 0;
    virtual void SetCanCloseArea(bool enable) = 0;
    virtual void SetCanStickSiblingPop(bool enable) = 0;
    virtual TazenPiece* GetPieceOnMouseLocation(LayerId layer) = 0;
    virtual void DebugWin() = 0;
    virtual void DebugBonus() = 0;
    virtual TazenPiece* DebugSetPieceOnMouseLocation(int32_t spawnIndex) = 0;
    virtual TazenPiece* DebugSetPieceOnMouseLocation(const Tessil::String& key) = 0;
    // The type of the last argument picks the overload: an integer is a spawn index, a string is a
    // piece key.
    virtual TazenPiece* DebugSetPiece(int32_t u, int32_t v, int32_t spawnIndex) = 0;
    virtual TazenPiece* DebugSetPiece(int32_t u, int32_t v, const Tessil::String& key) = 0;
    virtual void DebugSetAreaOnMouseLocation() = 0;
    virtual void DebugSetWrapOnMouseLocation(PieceWrapType wrap) = 0;
    virtual void DebugSetLockOnMouseLocation(int32_t power) = 0;
    virtual void DebugSetSmallOnMouseLocation() = 0;

protected:
    ~IBoardTutorialHooks() = default;
};

}  // namespace Varnik::Game
