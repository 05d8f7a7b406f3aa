#pragma once
// The player's pointer as board moves: a press, the cells the held pointer
// enters and the release become taps on cells (a click interaction or a stick
// target), piece drags and stick taps (a pop, or the best food hint run by
// the automation). The stick view feeds it from the pointer and the headless
// runner from its scripted inputs, so both reach the board and the record
// alike.
#include <cstdint>

#include "game/board/Int2.h"

namespace Varnik::Game {

class TazenBoard;
class TazenStick;

class BoardInput {
public:
    // Shorter presses on the stick count as taps (seconds of game clock).
    static constexpr float StickTapTime = 0.3f;

    explicit BoardInput(TazenBoard& board) noexcept : _board(board) {}

    // The pointer goes down on a board cell, or off the board (on the stick).
    void PressCell(int32_t u, int32_t v);
    void PressStick();
    // The held pointer is over (u, v): moves the piece of the last cell there
    // when the board accepts moves. Nothing while the automation works.
    void DragTo(int32_t u, int32_t v);
    // The pointer goes up; `onStick` when it is released over the stick's
    // action area. Only while the board accepts moves.
    void Release(bool onStick);

    // Scripted gestures built from the above.
    void Tap(int32_t u, int32_t v);
    void TapStick();
    // Presses on `from`, drags through `to` and releases.
    void Drag(Int2 from, Int2 to);
    // The undo button.
    void Undo();
    // The pointer hovers over a cell (the debug hooks act there).
    void PointAt(Int2 cell);

private:
    TazenStick* Stick() const noexcept;
    bool Switch(const char* name) const;
    float Now() const;
    void PieceMove(int32_t u, int32_t v);
    void StickTapRelease();

    TazenBoard& _board;
    int32_t _lastU = -1, _lastV = -1;
    int32_t _downU = -1, _downV = -1;
    bool _lastPosInBoard = false;
    bool _pressingMoved = false;
    float _lastMouseDownTime = 0.0f;
};

}  // namespace Varnik::Game
