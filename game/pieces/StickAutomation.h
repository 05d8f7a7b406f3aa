#pragma once
// Drives the stick by itself: raises it up a column to a target cell,
// skewering what it passes as a player's push would, brings it back to its
// start height, taps cells and pops the stick, one queued item after another.
// Its stick owns it; the stick's view steps it once per frame while it works.
#include <cstdint>
#include <deque>

#include "game/board/Int2.h"

namespace Varnik::Game {

class TazenStick;
class IBoardParts;

enum class QueueActions : int32_t { None = 0, Pierce = 1, HintPierce = 2, Click = 3, Pop = 4 };
enum class AutomationState : int32_t { None = 0, Up = 1, Down = 2, Next = 3 };

class StickAutomation {
public:
    struct QueueItem {
        Int2 Position;
        QueueActions Action = QueueActions::None;
    };

    // Board units per second; a cell is the main layer's cell width by height.
    static constexpr float UpSpeed = 30.0f, DownSpeed = 30.0f;
    static constexpr float UpSpeedReplay = 30.0f, DownSpeedReplay = 30.0f;
    static constexpr float UpSpeedHint = 18.0f, DownSpeedHint = 18.0f;
    // The longest rise between two cell tests, however long the frame.
    static constexpr float UpStepSpan = 0.03f;

    // A none stick is an argument-null error ("stick").
    explicit StickAutomation(TazenStick* stick);

    bool IsWorking() const noexcept { return _state != AutomationState::None || !_queue.empty(); }
    bool IsInHintMode() const noexcept { return !_queue.empty() && _queue.front().Action == QueueActions::HintPierce; }
    AutomationState State() const noexcept { return _state; }
    const std::deque<QueueItem>& Queue() const noexcept { return _queue; }
    // The stick's height as the automation last placed it.
    float StickY() const noexcept { return _y; }

    void AddTarget(int32_t u, int32_t v, bool hintMode);
    void AddClick(int32_t u, int32_t v);
    // Dropped while a hint rise heads the queue: the hint pops by itself.
    void AddPopCommand();
    void Stop();
    // One frame of work.
    void Update();

private:
    IBoardParts* Board() const;
    float Speed(const IBoardParts& board) const noexcept;
    bool NextItem(IBoardParts& board);
    void Rise(IBoardParts& board);
    void Return(IBoardParts& board);
    void ReachStart(IBoardParts& board);
    // True when no stick run popped.
    bool ReachTop(IBoardParts& board, int32_t u, int32_t v);

    TazenStick* _stick;
    std::deque<QueueItem> _queue;
    AutomationState _state = AutomationState::None;
    int32_t _autoUp_U = 0, _autoUp_V = 0;
    int32_t _lastU = 0, _lastV = 0;
    bool _hintMode = false;
    // The stick view reports no height, so the automation keeps the one it set.
    float _x = 0.0f, _y = 0.0f;
};

}  // namespace Varnik::Game
