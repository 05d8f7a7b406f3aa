/*
 * Queues fed events and replays them in order once per frame. The feed methods only append;
 * BeginFrame clears the last frame's edges, applies the queue to the held state and records what
 * changed, and the getters read that result until the next call.
 */
#include "platform/engine/Input.h"

namespace Platform {

namespace {
bool ValidButton(int32_t b) { return b >= 0 && b < Input::ButtonCount; }
}  // namespace

void Input::FeedPointerPosition(Vector2 screen) { _events.push_back({Kind::Move, 0, screen}); }
void Input::FeedPointerDown(int32_t button) {
    // BeginFrame indexes its arrays with this code unchecked, so bad buttons must be stopped here.
    if (ValidButton(button)) _events.push_back({Kind::Down, button, {}});
}
void Input::FeedPointerUp(int32_t button) {
    if (ValidButton(button)) _events.push_back({Kind::Up, button, {}});
}
void Input::FeedKeyDown(KeyCode key) { _events.push_back({Kind::KeyDown, static_cast<int32_t>(key), {}}); }
void Input::FeedKeyUp(KeyCode key) { _events.push_back({Kind::KeyUp, static_cast<int32_t>(key), {}}); }

bool Input::GetPointerDown(int32_t button) const noexcept { return ValidButton(button) && _down[button]; }
bool Input::GetPointer(int32_t button) const noexcept {
    // A press and release within one frame leaves _held false, yet _down still reports it.
    return ValidButton(button) && (_held[button] || _down[button]);
}
bool Input::GetPointerUp(int32_t button) const noexcept { return ValidButton(button) && _up[button]; }

void Input::BeginFrame() {
    _down.fill(false);
    _up.fill(false);
    _keysDown.clear();
    _keysUp.clear();
    const Vector2 before = _position;
    for (const Event& e : _events) {
        switch (e.kind) {
            case Kind::Move:
                _position = e.position;
                break;
            case Kind::Down:
                // Only a change counts: a second Down while held gives no new press.
                if (!_held[e.code]) _down[e.code] = true;
                _held[e.code] = true;
                break;
            case Kind::Up:
                if (_held[e.code]) _up[e.code] = true;
                _held[e.code] = false;
                break;
            case Kind::KeyDown: {
                const auto k = static_cast<KeyCode>(e.code);
                if (!_keysHeld.count(k)) _keysDown.insert(k);
                _keysHeld.insert(k);
                break;
            }
            case Kind::KeyUp: {
                const auto k = static_cast<KeyCode>(e.code);
                if (_keysHeld.erase(k)) _keysUp.insert(k);
                break;
            }
        }
    }
    _events.clear();
    // Net movement: from 0 to 5 and back to 2 in one frame gives 2.
    _delta = _position - before;
}

}  // namespace Platform
