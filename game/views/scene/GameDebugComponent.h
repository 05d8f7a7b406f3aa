#pragma once
// Debug keyboard commands of the game scene: set pieces, locks, wraps, dishes
// and rainbows under the pointer, fly energy balls, win at once, slow motion.
// A level test adds it on a desktop platform; the keys act only while the
// debug game mode is current and the developer setting is on, so no other
// game (a server battle above all) ever takes them.
#include <atomic>
#include <cstdint>
#include <memory>

#include "game/views/ViewsNamespace.h"
#include "platform/engine/SceneObject.h"

namespace Varnik::Views {

class BoardComponent;

class GameDebugComponent final : public Platform::Component {
    TESSIL_CLASS(GameDebugComponent, Platform::Component)
public:
    std::weak_ptr<BoardComponent> Board;

    GameDebugComponent() noexcept { ++Live; }
    GameDebugComponent(const GameDebugComponent& other) : Platform::Component(other), Board(other.Board) { ++Live; }
    ~GameDebugComponent() override { --Live; }
    // Whether one exists anywhere: the board's input phase looks through
    // the scene for it only then, not every frame of every other game.
    static bool AnyExists() noexcept { return Live.load(std::memory_order_relaxed) > 0; }

    void Start() override;
    // Tests this frame's released keys in the table's order; W ends them. The
    // board view runs it in the session's input phase, where a tap lands too.
    void RunKeys();

private:
    static inline std::atomic<int32_t> Live{0};
};

}  // namespace Varnik::Views
