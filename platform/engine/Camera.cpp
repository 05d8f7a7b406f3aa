/*
 * Picks the main camera and converts points between screen pixels, viewport fractions and world
 * space. OnEnable and OnDisable keep the engine's list of enabled cameras, which Main reads, so a
 * camera counts only between those two calls. The conversions all rest on PixelRect and Aspect,
 * and the screen-to-world pair goes through viewport space.
 */
#include "platform/engine/Camera.h"

namespace Platform {

std::shared_ptr<Camera> Camera::Main(const Engine& engine) {
    Camera* best = nullptr;
    bool tied = false;
    for (Camera* c : engine._enabledCameras) {
        if (!c->IsActiveAndEnabled() || c->Owner() == nullptr || c->Owner()->Tag() != "MainCamera") continue;
        if (!best || c->Depth < best->Depth) {
            best = c;
            // A strictly lower depth cancels a tie found among higher ones.
            tied = false;
        } else if (c->Depth == best->Depth) {
            tied = true;
        }
    }
    if (!best) return nullptr;
    if (!tied) return best->Self<Camera>();
    // Equal depths go to the first in scene order, as a walk of the scene finds them.
    std::shared_ptr<Camera> first;
    // The list is in the order cameras were enabled, not scene order, so only a tie pays for the
    // full search.
    for (auto& c : engine.FindObjectsOfType<Camera>()) {
        if (!c->IsActiveAndEnabled() || c->Owner()->Tag() != "MainCamera") continue;
        if (!first || c->Depth < first->Depth) first = c;
    }
    return first;
}

void Camera::OnEnable() { GetEngine()._enabledCameras.push_back(this); }

void Camera::OnDisable() { std::erase(GetEngine()._enabledCameras, this); }

Rect Camera::PixelRect() const {
    // Without an owner the rectangle is empty, and Aspect then falls back to 1.
    const Engine* engine = Owner() ? &Owner()->GetEngine() : nullptr;
    const float w = engine ? static_cast<float>(engine->Screen().Width) : 0.0f;
    const float h = engine ? static_cast<float>(engine->Screen().Height) : 0.0f;
    return {ViewportRect.x * w, ViewportRect.y * h, ViewportRect.width * w, ViewportRect.height * h};
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const Rect r = PixelRect();
    return {r.width != 0 ? (s.x - r.x) / r.width : 0.0f, r.height != 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    const Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    // With OrthographicSize 5 and aspect 2, halfW is 10, so v.x 0.75 gives (1.5 - 1) * 10 = 5
    // units right of centre.
    const float halfH = OrthographicSize;
    const float halfW = OrthographicSize * Aspect();
    // z is the distance in front of the camera, along its forward axis.
    const Vector3 local((v.x * 2.0f - 1.0f) * halfW, (v.y * 2.0f - 1.0f) * halfH, v.z);
    if (!Owner()) return local;
    return Owner()->Position() + Owner()->Rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    Vector3 local = w;
    // Undoes the move before the turn, the reverse of ViewportToWorldPoint; the owner's scale
    // plays no part in either.
    if (Owner()) local = Owner()->Rotation().Inverse() * (w - Owner()->Position());
    const float halfH = OrthographicSize;
    const float halfW = OrthographicSize * Aspect();
    return {halfW != 0 ? (local.x / halfW + 1.0f) * 0.5f : 0.0f, halfH != 0 ? (local.y / halfH + 1.0f) * 0.5f : 0.0f,
            local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

}  // namespace Platform
