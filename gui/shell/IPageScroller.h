#pragma once
// The main UI's vertical page scroll, as the GUI modules move it: the page
// swiper offers itself to the global mapper under this interface while its
// scene is loaded.
#include <functional>

#include "gui/shell/ShellNamespace.h"

namespace VarnikScripts::GuiComponent {

class IPageScroller {
public:
    virtual ~IPageScroller() = default;
    // Moves the page vertically to `position` in `duration` seconds after
    // `delay` seconds; `completed` (may be empty) runs when it arrives.
    virtual void MoveVertical(float position, float duration, float delay, std::function<void()> completed) = 0;
    // Units per frame, 0 at rest.
    virtual float VerticalSpeed() const = 0;
};

}  // namespace VarnikScripts::GuiComponent
