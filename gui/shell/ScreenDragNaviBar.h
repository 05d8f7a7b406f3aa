#pragma once
// What the page swiper asks of the main UI's navigation bar: its width, to
// follow a horizontal drag, and to settle its icon on a page. The bar
// component implements it; the swiper reaches it through its Navi field.
#include <cstdint>

#include "gui/shell/ShellNamespace.h"

namespace VarnikScripts::GuiComponent {

class IScreenDragNaviBar {
public:
    virtual ~IScreenDragNaviBar() = default;
    virtual float NaviBarWidth() const = 0;
    // The strip's drag, in bar units (see ScreenDragComponent::GetBarPosition).
    virtual void UpdateDragHori(float position) = 0;
    // Moves the icon to the item of `pageIndex` in `duration` seconds.
    virtual void SyncNaviBarIcon(int32_t pageIndex, float duration) = 0;
};

}  // namespace VarnikScripts::GuiComponent
