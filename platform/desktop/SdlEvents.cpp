/*
 * Turns SDL events into the engine's window events, one at a time and without keeping state.
 * Translate picks the conversion by event type and uses KeyFromSdl and ButtonOf for codes; both
 * have a value for "no match", which makes Translate return nullopt, as it does for event types it
 * does not handle.
 */
#include "platform/desktop/SdlEvents.h"

#include <cstring>

namespace Platform::Desktop {

using Render::WindowEvent;
using K = Render::WindowEventKind;

KeyCode KeyFromSdl(SDL_Keycode key) {
    // Letters, digits and the ASCII keys share the engine's numbers.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<KeyCode>(key);
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        // The keypad's Enter is reported as Return, so the engine cannot tell the two apart.
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        default: break;
    }
    // Relies on F1 to F12 being consecutive in both enumerations: SDLK_F5 is 4 past SDLK_F1 and
    // gives KeyCode::F1 + 4.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::F1) + static_cast<int32_t>(key - SDLK_F1));
    return KeyCode::None;
}

namespace {

int32_t ButtonOf(uint8_t sdlButton) {
    // SDL numbers the middle button 2 and the right one 3, while here right is 1 and middle is 2,
    // so subtracting one would not do. Extra side buttons give -1 and are dropped by Translate.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// SDL's event text fields are fixed arrays: read at most their size.
std::string FieldText(const char* text, size_t capacity) { return std::string(text, strnlen(text, capacity)); }

}  // namespace

std::optional<WindowEvent> Translate(const SDL_Event& e, int32_t windowWidth, int32_t windowHeight) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // The last argument marks motion that SDL made from a touch, so that it can be told
            // from a real mouse.
            return WindowEvent::Mouse(K::MouseMove, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), 0,
                                      e.motion.which == SDL_TOUCH_MOUSEID);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int32_t b = ButtonOf(e.button.button);
            if (b < 0) return std::nullopt;
            return WindowEvent::Mouse(e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp,
                                      static_cast<float>(e.button.x), static_cast<float>(e.button.y), b,
                                      e.button.which == SDL_TOUCH_MOUSEID);
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            float x = e.wheel.preciseX, y = e.wheel.preciseY;
            // When both precise values are zero, the whole-step fields are used instead.
            if (x == 0 && y == 0) {
                x = static_cast<float>(e.wheel.x);
                y = static_cast<float>(e.wheel.y);
            }
            // A flipped wheel reports opposite signs; negating both axes gives one convention, so
            // a flipped y of -1 becomes 1.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                x = -x;
                y = -y;
            }
            WindowEvent w = WindowEvent::Of(K::Wheel);
            w.X = x;
            w.Y = y;
            return w;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The finger's position is scaled by the window size passed in: x 0.25 in a window 800
            // wide gives 200.
            const K kind = e.type == SDL_FINGERDOWN ? K::FingerDown : e.type == SDL_FINGERUP ? K::FingerUp : K::FingerMove;
            // Fingers come normalised to the window.
            return WindowEvent::Touch(kind, static_cast<int64_t>(e.tfinger.fingerId),
                                      e.tfinger.x * static_cast<float>(windowWidth),
                                      e.tfinger.y * static_cast<float>(windowHeight),
                                      e.tfinger.touchId == SDL_MOUSE_TOUCHID);
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode k = KeyFromSdl(e.key.keysym.sym);
            if (k == KeyCode::None) return std::nullopt;
            // The repeat field is not read, so a held key gives further KeyDown events.
            return WindowEvent::KeyEvent(e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp, k);
        }
        case SDL_TEXTINPUT:
            // sizeof is taken on the array member itself, so it is the field's full capacity and
            // not a pointer's size.
            return WindowEvent::TextEvent(K::TextCommit, FieldText(e.text.text, sizeof e.text.text));
        case SDL_TEXTEDITING:
            return WindowEvent::TextEvent(K::Composition, FieldText(e.edit.text, sizeof e.edit.text), e.edit.start);
        default: return std::nullopt;
    }
}

}  // namespace Platform::Desktop
