#include "app/window/ScriptedEvents.h"

#include <SDL.h>

#include <cmath>

namespace Varnik::App {

void ScriptedEvents::Push(Platform::Desktop::DesktopWindow& window, const Feed& feed) {
    // The points are taken in the window's layout of now: a resize the
    // system has reported but the window has not read yet comes first.
    SDL_PumpEvents();
    window.SyncSize();
    // The feed's presses, read back as a snapshot, become the events a mouse
    // sends for them.
    if (feed) feed(_script);
    const bool before = _held;
    _script.BeginFrame();
    const bool down = _script.GetPointerDown(), up = _script.GetPointerUp();
    const bool moved = _script.PointerDelta().x != 0 || _script.PointerDelta().y != 0;
    _held = _script.GetPointer() && !up;
    const Uint32 id = SDL_GetWindowID(window.Window());
    const Platform::Vector2 at = window.Input().ScreenToWindow(_script.PointerPosition());
    auto push = [&](Uint32 type, Platform::Vector2 p) {
        SDL_Event e{};
        e.type = type;
        e.common.timestamp = SDL_GetTicks();
        const auto x = static_cast<Sint32>(std::lround(p.x)), y = static_cast<Sint32>(std::lround(p.y));
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = id;
            e.motion.state = _held || before ? SDL_BUTTON_LMASK : 0;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = id;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    };
    // A held drag lets go before the next press of the same frame.
    if (before && up) push(SDL_MOUSEBUTTONUP, _lastPoint);
    if (moved || down) push(SDL_MOUSEMOTION, at);
    if (down) push(SDL_MOUSEBUTTONDOWN, at);
    if (down && up) push(SDL_MOUSEBUTTONUP, at);
    if (moved || down || up) _lastPoint = at;
    auto key = [&](Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.common.timestamp = SDL_GetTicks();
        e.key.windowID = id;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = code;
        SDL_PushEvent(&e);
    };
    // The debug keys: digits and letters, whose engine codes are SDL's.
    for (SDL_Keycode c = SDLK_0; c <= SDLK_z; ++c) {
        if ((c > SDLK_9 && c < SDLK_a)) continue;
        const auto k = static_cast<Platform::KeyCode>(c);
        if (_script.GetKeyDown(k)) key(SDL_KEYDOWN, c);
        if (_script.GetKeyUp(k)) key(SDL_KEYUP, c);
    }
}

}  // namespace Varnik::App
