#pragma once
// A scenario's inputs played on a board view as a player's hand would play
// them: each input at its timing (a session time, a frame, or "idle": the
// board waits for the player), taps and drags as pointer snapshots at the
// cells' screen points, a stick tap on the stick's action area, the debug
// inputs as their keys; one gesture at a time, a drag over three frames
// (press, move, release). The direct scene's runner feeds its frames from
// here, and so does the client's road when it plays a level.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/board/GameSession.h"
#include "game/headless/Scenario.h"

namespace Platform {
class Input;
}

namespace Varnik::Views {

class BoardComponent;

class ScenarioGestures {
public:
    ScenarioGestures() = default;
    explicit ScenarioGestures(std::vector<Game::ScenarioInput> inputs) : _inputs(std::move(inputs)) {}

    // Whether the input is played by the pointer or the keys (the others
    // reach the rules directly).
    static bool IsDeviceInput(const std::string& kind);
    // A drag between two cells (a drag that stays on its cell is a tap).
    static bool IsMovingDrag(const Game::ScenarioInput& in);
    // `in` as a game's record keeps it: timed by the session frame the rules
    // take it on, given while the coming frame is fed.
    static Game::ScenarioInput AsApplied(const Game::ScenarioInput& in, const Game::GameSession& session);

    // An input taken for the coming frame, in order: `device` whether it is
    // played by the pointer or the keys, `afterGesture` whether this frame's
    // gesture was taken before it (an input the rules get directly then
    // comes after the pointer).
    using Taken = std::function<void(const Game::ScenarioInput& in, bool device, bool afterGesture)>;

    // Feeds the coming frame's pointer and keys into `input`: the inputs due
    // now on `board` (none without a board or an open match), `stepDt` the
    // coming frame's real seconds and `timeScale` the engine's. True when it
    // fed a gesture's frame (the frame's pointer is the scenario's).
    bool Feed(BoardComponent* board, const Game::GameSession& session, float stepDt, float timeScale,
              Platform::Input& input, const Taken& taken);

    // Whether the input is due in the coming frame.
    static bool Due(const Game::ScenarioInput& in, const BoardComponent* board, const Game::GameSession& session,
                    float stepDt, float timeScale);

    const std::vector<Game::ScenarioInput>& Inputs() const noexcept { return _inputs; }
    // How many inputs have been taken.
    std::size_t TakenCount() const noexcept { return _next; }
    // Every input taken and every gesture's frames fed.
    bool Used() const noexcept { return _next >= _inputs.size() && _frames.empty(); }

private:
    std::vector<Game::ScenarioInput> _inputs;
    std::size_t _next = 0;
    // The pointer frames still to feed.
    std::vector<std::function<void(Platform::Input&)>> _frames;
    bool _lastFrameIsRelease = false;
};

}  // namespace Varnik::Views
