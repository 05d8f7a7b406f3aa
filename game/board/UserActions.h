#pragma once
// The player's undoable moves on the board. The stick keeps every action that
// did something until the step ends; only a pierce changes anything when the
// list is undone.
#include <cstdint>
#include <memory>

#include "game/pieces/PieceTypes.h"
#include "game/pieces/TazenStick.h"

namespace Varnik::Game {

class TazenBoard;

class UserAction {
public:
    virtual ~UserAction() = default;
    // Position in the current undo pass (0 for the newest); set by the stick before Undo.
    int32_t Step = 0;
    virtual ActionState Do(TazenBoard& board) = 0;
    virtual void Undo(TazenBoard& board) = 0;
};

// One stick move onto one cell: a touch of what the cell holds, or else a
// pierce that takes its main piece onto the stick.
class StickPierceAction final : public UserAction {
public:
    StickPierceAction(int32_t u, int32_t v, bool exactPosition, bool includeFloating) noexcept
        : _u(u), _v(v), _exactPosition(exactPosition), _includeFloating(includeFloating) {}

    int32_t U() const noexcept { return _u; }
    int32_t V() const noexcept { return _v; }
    // The stick slot the pierce made; none for a touch or a move that did nothing.
    const std::shared_ptr<PieceRef>& Piece() const noexcept { return _pieceRef; }

    ActionState Do(TazenBoard& board) override;
    void Undo(TazenBoard& board) override;

    // Seconds between the undone pieces' returns, newest first.
    static constexpr float UndoDelayPerStep = 0.1f;

private:
    int32_t _u;
    int32_t _v;
    bool _exactPosition;
    bool _includeFloating;
    std::shared_ptr<PieceRef> _pieceRef;
};

}  // namespace Varnik::Game
