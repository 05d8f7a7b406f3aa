#include "platform/engine/EventSystem.h"

#include <cmath>
#include <functional>
#include <tuple>

namespace Platform {

std::shared_ptr<SceneObject> EventSystem::Raycast(Vector2 screen) const {
    if (!Owner()) return nullptr;
    std::shared_ptr<SceneObject> best;
    std::tuple<int32_t, int32_t, int64_t> bestKey{};
    int64_t order = 0;
    std::function<void(const std::shared_ptr<SceneObject>&, const Canvas*, const Canvas*)> walk =
        [&](const std::shared_ptr<SceneObject>& o, const Canvas* root, const Canvas* nearest) {
            if (!o->ActiveInHierarchy()) return;
            if (auto c = o->GetComponent<Canvas>(); c && c->Enabled()) {
                nearest = c.get();
                if (!root) root = c.get();
            }
            ++order;
            if (root && GroupsBlockRaycasts(*o)) {
                for (const auto& g : o->GetComponents<Graphic>()) {
                    if (!g->IsActiveAndEnabled() || !g->RaycastTarget) continue;
                    auto rect = o->GetComponent<RectTransform>();
                    if (!rect || !rect->WorldRect().Contains(screen)) continue;
                    const int32_t nearestOrder = nearest->OverrideSorting || nearest == root ? nearest->SortingOrder : root->SortingOrder;
                    const std::tuple<int32_t, int32_t, int64_t> key{root->SortingOrder, nearestOrder, order};
                    if (!best || key > bestKey) {
                        best = o;
                        bestKey = key;
                    }
                    break;
                }
            }
            const auto children = o->Children();
            for (const auto& k : children) walk(k, root, nearest);
        };
    for (const auto& r : Owner()->GetEngine().RootObjects()) walk(r, nullptr, nullptr);
    return best;
}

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
    if (in.GetPointer() || in.GetPointerUp()) {
        auto drag = _drag.Lock();
        const Vector2 moved = e.Position - _pressPosition;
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
        _dragging = false;
    }
}

}  // namespace Platform
