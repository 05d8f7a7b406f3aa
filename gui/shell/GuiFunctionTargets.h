#pragma once
// The scene components the script functions drive besides the windows and
// the main UI root: the black fade screen and the page swiper's vertical
// motion. Each offers itself to the global mapper under its interface while
// its scene is loaded; without it the asking function does nothing.
#include "gui/shell/ShellNamespace.h"

namespace VarnikScripts::GuiComponent {

class IBlackScreenFade {
public:
    virtual ~IBlackScreenFade() = default;
    // Fades the black screen in (to black) or out over `duration` seconds.
    virtual void FadeIn(float duration) = 0;
    virtual void FadeOut(float duration) = 0;
};

class IPageSwiper {
public:
    virtual ~IPageSwiper() = default;
    // Gives the current page a vertical speed (units per frame), which the
    // swiper then slows by its vertical speed reduction.
    virtual void TweenPageVert(float speed) = 0;
};

}  // namespace VarnikScripts::GuiComponent
