#pragma once
// Scripted pointer and keys as a desktop window's own events: a feed fills
// the coming frame's snapshot (the scene runner's or the road's gestures),
// and what it holds goes to SDL's queue as the mouse and the keyboard would
// send it, at the points' window positions through the window's letterbox,
// so that it takes the path a player's clicks take.
#include <functional>

#include "platform/desktop/DesktopWindow.h"
#include "platform/engine/Input.h"

namespace Varnik::App {

class ScriptedEvents {
public:
    using Feed = std::function<void(Platform::Input&)>;

    // Reads `feed`'s frame and pushes its events to the window.
    void Push(Platform::Desktop::DesktopWindow& window, const Feed& feed);

private:
    Platform::Input _script;
    bool _held = false;
    Platform::Vector2 _lastPoint;
};

}  // namespace Varnik::App
