#pragma once
// The island level map page as the shell's script functions and the home
// page drive it. The map page offers itself to the global mapper under this
// interface while the main scene is loaded; without it the asking code does
// nothing. Changes that need the page's layout wait for its start through
// AddStartedAction.
#include <functional>
#include <memory>

#include "framework/core/base/String.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace VarnikScripts::GuiComponent {

class IIslandPage {
public:
    virtual ~IIslandPage() = default;

    // ---- the view's start
    // Runs `action` at once on a started page, else when it starts, in the
    // order the actions were added.
    virtual void AddStartedAction(std::function<void()> action) = 0;
    // The page's scene object, which the home page places and shows.
    virtual Platform::SceneObject* Placement() = 0;
    // The full redraw; nothing before the page has started.
    virtual void UpdateDisplay() = 0;

    // ---- items, ship and hovercraft
    // Shows or hides every level island and every quest marker.
    virtual void SetAllIslandVisible(bool visible) = 0;
    virtual void SetMyShipVisible(bool visible) = 0;
    // Shows the hovercraft, stops its tweens and moves it to `worldPosition`
    // over `duration` seconds (ease in-out-quad), at once when the duration
    // is not above 0.
    virtual void SetHovercraftPosition(Platform::Vector3 worldPosition, float duration) = 0;
    // The locator of that name (a path of child names under the locators), or none.
    virtual std::shared_ptr<Platform::SceneObject> FindLocator(const Tessil::String& name) = 0;

    // ---- scrolling
    // Scrolls the map to local height `y` over `duration` seconds (ease
    // in-out-quad), at once when the duration is not above 0.
    virtual void ScreenToLocalPosition(float y, float duration) = 0;
    // Scrolls the map to the ship's height.
    virtual void ScreenToShipPosition(float duration) = 0;

    // ---- animations other screens ask for
    // The site's unlock animation, once the site's view has started.
    virtual void DoSiteUnlockAnimation(const Tessil::String& siteId) = 0;
    // The site's highlight animation, at once.
    virtual void DoSiteHighlightAnimation(const Tessil::String& siteId) = 0;
    // Lays out the islands again, then plays that level's unlock animation.
    virtual void DoLevelUnlockAnimation(const Tessil::String& level) = 0;
};

}  // namespace VarnikScripts::GuiComponent
