#pragma once
// Lights the direction chains of the board one piece after another: after a
// pause, one cell per step, chain after chain in chain order; after the last
// cell of the last chain, the pause again and from the first chain. The
// pieces only show their direction: nothing of the match changes, and the
// lights are the view's own business, so they are not in the game's record.
//
// The chains are read anew at every step, as the rules may rebuild them. A
// chain without cells is passed over, and indexes left outside chains that
// shrank start the walk again from the first chain, so the walker never
// stalls on them.
#include <cstdint>
#include <functional>
#include <memory>

#include "game/board/Int2.h"
#include "game/views/ViewsNamespace.h"
#include "platform/engine/SceneObject.h"

namespace Varnik::Views {

class BoardComponent;

class BoardDirectionMove final : public Platform::Component {
    TESSIL_CLASS(BoardDirectionMove, Platform::Component)
public:
    // Seconds between two steps.
    static constexpr float MoveDuration = 0.03f;
    // Seconds of pause before each round, the first one included.
    static constexpr float WaitDuration = 3.0f;

    BoardDirectionMove() = default;
    BoardDirectionMove(const BoardDirectionMove&) = default;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // One step of the walk (each frame's step, when its time has come).
    void NextStep();

    // Heard with each cell whose piece was told to show its direction (an
    // overlay, a test).
    std::function<void(Game::Int2)> Lit;

    int32_t LineIndex() const noexcept { return _lineIndex; }
    int32_t PosIndex() const noexcept { return _posIndex; }
    float TimeLeft() const noexcept { return _time; }

private:
    // The board of the scene object, while its match is open.
    std::weak_ptr<BoardComponent> _board;
    int32_t _lineIndex = 0;
    int32_t _posIndex = 0;
    float _time = WaitDuration;
};

}  // namespace Varnik::Views
