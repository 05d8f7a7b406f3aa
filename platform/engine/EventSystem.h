#pragma once
// Routes the pointer to the UI: each frame it finds the topmost raycast
// target under the pointer and sends down, up, click, enter, exit and drag to
// the nearest pointer handler on that object or its parents.
//
// Topmost means drawn last (DrawOrder.h: the window draws in that same
// order). Graphics under a canvas group that lets rays through are skipped;
// a graphic that catches the ray stops it, handler or not, so a blocking
// panel keeps clicks from what lies behind it.
#include <memory>

#include "platform/engine/DrawOrder.h"
#include "platform/engine/Widgets.h"

namespace Platform {

class EventSystem : public Component {
    TESSIL_CLASS(EventSystem, Component)
    // Pixels the pointer must travel while pressed before a drag begins.
    float DragThreshold = 10.0f;

    // The topmost raycast target at a screen point, or null.
    std::shared_ptr<SceneObject> Raycast(Vector2 screen) const;
    void Update() override;

private:
    std::shared_ptr<SceneObject> HandlerOf(const std::shared_ptr<SceneObject>& hit) const;
    Handle<SceneObject> _hover, _press, _click, _drag;
    mutable DrawOrder _order;  // memory kept from frame to frame
    Vector2 _pressPosition;
    bool _dragging = false;
};

}  // namespace Platform
