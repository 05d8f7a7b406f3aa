/*
 * Turns the frame's input snapshot into calls on pointer handlers. Update raycasts once, climbs
 * from the hit to the nearest object with an active handler, and sends exit and enter, then down,
 * drag, up, click and end of drag, so a tap that fits in one frame is still delivered whole. The
 * pressed object is kept until release, so drag and up reach it wherever the pointer has gone.
 */
#include "platform/engine/EventSystem.h"

#include <cmath>

namespace Platform {

std::shared_ptr<SceneObject> EventSystem::Raycast(Vector2 screen) const {
    if (!Owner()) return nullptr;
    // The draw order itself, front to back: what is drawn on top is hit.
    CollectDrawOrder(Owner()->GetEngine(), _order, true);
    const SceneObject* hit = TopRaycastTarget(_order, screen);
    return hit ? const_cast<SceneObject*>(hit)->shared_from_this() : nullptr;
}

// An object whose handlers are all inactive is passed over, and the search goes on with its
// parent.
std::shared_ptr<SceneObject> EventSystem::HandlerOf(const std::shared_ptr<SceneObject>& hit) const {
    for (SceneObject* o = hit.get(); o; o = o->Parent())
        for (const auto& h : o->GetComponents<PointerHandler>())
            if (h->IsActiveAndEnabled()) return o->shared_from_this();
    return nullptr;
}

namespace {
template <class F>
void Send(const std::shared_ptr<SceneObject>& target, F&& f) {
    if (!target || !target->IsAlive()) return;
    for (const auto& h : target->GetComponents<PointerHandler>())
        if (h->IsActiveAndEnabled()) Engine::Guard("pointer event", [&] { f(*h); });
}
}  // namespace

void EventSystem::Update() {
    Input& in = GetEngine().GetInput();
    PointerEventData e;
    e.Position = in.PointerPosition();
    e.Delta = in.PointerDelta();
    e.PressPosition = _pressPosition;
    e.Dragging = _dragging;
    const std::shared_ptr<SceneObject> hit = Raycast(e.Position);
    e.PointerEnter = hit;
    e.PointerPress = _press.Lock();

    const std::shared_ptr<SceneObject> hover = HandlerOf(hit);
    // Compares handling objects, not hits: moving between two children of one such object sends
    // nothing.
    if (hover != _hover.Lock()) {
        Send(_hover.Lock(), [&](PointerHandler& h) { h.OnPointerExit(e); });
        _hover = hover;
        Send(hover, [&](PointerHandler& h) { h.OnPointerEnter(e); });
    }
    if (in.GetPointerDown()) {
        _pressPosition = e.Position;
        e.PressPosition = e.Position;
        _press = hover;
        _click = hover;
        _drag = hover;
        _dragging = false;
        e.PointerPress = hover;
        Send(hover, [&](PointerHandler& h) { h.OnPointerDown(e); });
    }
    // The release frame counts too, so its movement can still begin a drag and so rule out the
    // click.
    if (in.GetPointer() || in.GetPointerUp()) {
        auto drag = _drag.Lock();
        const Vector2 moved = e.Position - _pressPosition;
        // With a threshold of 10, a pointer 6 across and 8 down from the press begins a drag.
        if (drag && !_dragging && std::sqrt(moved.x * moved.x + moved.y * moved.y) >= DragThreshold) {
            _dragging = true;
            e.Dragging = true;
            Send(drag, [&](PointerHandler& h) { h.OnBeginDrag(e); });
        }
        if (drag && _dragging && (e.Delta.x != 0 || e.Delta.y != 0)) Send(drag, [&](PointerHandler& h) { h.OnDrag(e); });
    }
    if (in.GetPointerUp()) {
        auto press = _press.Lock();
        Send(press, [&](PointerHandler& h) { h.OnPointerUp(e); });
        // A click: released over the object that took the press, without a drag.
        if (!_dragging && press && press == hover) Send(press, [&](PointerHandler& h) { h.OnPointerClick(e); });
        if (_dragging) Send(_drag.Lock(), [&](PointerHandler& h) { h.OnEndDrag(e); });
        _press.Reset();
        _click.Reset();
        _drag.Reset();
        // Reset last: the click and end-of-drag choices above read it.
        _dragging = false;
    }
}

}  // namespace Platform
