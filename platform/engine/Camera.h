#pragma once
// An orthographic camera: it sees OrthographicSize world units above and below
// its centre, and as far sideways as the aspect of its viewport on the screen
// allows. Screen points are in pixels from the bottom-left corner; viewport
// points run from 0 to 1 over the camera's viewport rectangle.
#include <cstdint>
#include <memory>

#include "platform/engine/Engine.h"

namespace Platform {

enum class CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
    TESSIL_CLASS(Camera, Component)
    float OrthographicSize = 5.0f;
    float Depth = 0.0f;
    CameraClearFlags ClearFlags = CameraClearFlags::SolidColor;
    Color BackgroundColor = Color(0.19f, 0.3f, 0.47f, 1);
    int32_t CullingMask = -1;
    // Normalised to the screen.
    Rect ViewportRect = Rect(0, 0, 1, 1);

    // The enabled camera on an active object tagged "MainCamera" with the
    // lowest depth, else null.
    static std::shared_ptr<Camera> Main(const Engine& engine);

    // The viewport in pixels.
    Rect PixelRect() const;
    float Aspect() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Platform
