/*
 * Turns the carousel drag's enum values into fixed names for its log line. The switches have no
 * default, so a compiler can warn about a new enumerator left out; None and any value outside the
 * enumerators reach the final "None". The results are string literals and need no freeing.
 */
#include "gui/shell/GestureTypes.h"

namespace VarnikScripts::GuiComponent {

const char* NameOf(NowGesture gesture) noexcept {
    switch (gesture) {
        case NowGesture::Drag: return "Drag";
        case NowGesture::Swipe: return "Swipe";
        case NowGesture::None: break;
    }
    return "None";
}

const char* NameOf(GestureDirection direction) noexcept {
    switch (direction) {
        case GestureDirection::Up: return "Up";
        case GestureDirection::Down: return "Down";
        case GestureDirection::Left: return "Left";
        case GestureDirection::Right: return "Right";
        case GestureDirection::None: break;
    }
    return "None";
}

const char* NameOf(GestureP phase) noexcept {
    switch (phase) {
        case GestureP::Direction: return "Direction";
        case GestureP::Drag: return "Drag";
        case GestureP::None: break;
    }
    return "None";
}

}  // namespace VarnikScripts::GuiComponent
