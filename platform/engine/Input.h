#pragma once
// Pointer (mouse or touch) and key state as one snapshot per frame. Whoever
// feeds input (a test, the window) reports presses, releases and moves as
// they happen; the engine turns them into the frame's snapshot at the start
// of each frame, so every component of a frame sees the same state.
#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/engine/Math.h"

namespace Platform {

enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha9 = 57,
    A = 97,
    R = 114,
    Z = 122,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F1 = 282,
    F12 = 293,
};

class Input {
public:
    static constexpr int32_t ButtonCount = 3;

    // ---- feeding (applied at the next frame start, in the order given)
    void FeedPointerPosition(Vector2 screen);
    void FeedPointerDown(int32_t button = 0);
    void FeedPointerUp(int32_t button = 0);
    void FeedKeyDown(KeyCode key);
    void FeedKeyUp(KeyCode key);

    // ---- this frame's snapshot
    Vector2 PointerPosition() const noexcept { return _position; }
    // Pressed during the frame.
    bool GetPointerDown(int32_t button = 0) const noexcept;
    // Held at the end of the frame's input, or pressed during it.
    bool GetPointer(int32_t button = 0) const noexcept;
    // Released during the frame.
    bool GetPointerUp(int32_t button = 0) const noexcept;
    bool GetKeyDown(KeyCode key) const { return _keysDown.count(key) > 0; }
    bool GetKey(KeyCode key) const { return _keysHeld.count(key) > 0 || GetKeyDown(key); }
    bool GetKeyUp(KeyCode key) const { return _keysUp.count(key) > 0; }
    bool AnyKey() const { return !_keysHeld.empty() || !_keysDown.empty(); }
    // Pointer movement since the last frame.
    Vector2 PointerDelta() const noexcept { return _delta; }

    // Called by the engine at the start of each frame.
    void BeginFrame();

private:
    enum class Kind : uint8_t { Move, Down, Up, KeyDown, KeyUp };
    struct Event {
        Kind kind;
        int32_t code;
        Vector2 position;
    };
    std::vector<Event> _events;

    Vector2 _position, _delta, _fedPosition;
    std::array<bool, ButtonCount> _held{}, _down{}, _up{};
    std::set<KeyCode> _keysHeld, _keysDown, _keysUp;
};

}  // namespace Platform
