#pragma once
// Fits the camera's viewport to the aspect band the game is laid out for,
// once, when it wakes: a screen longer than the wanted ratio gets a centred
// horizontal band, and a background camera behind it fills the bars with a
// solid brown. The class-wide helpers convert screen and pointer positions
// into the fitted viewport.
#include <cstdint>
#include <memory>

#include "gui/shell/LayoutKindDecl.h"
#include "gui/shell/ShellNamespace.h"
#include "platform/engine/Camera.h"

namespace VarnikScripts::GuiComponent {

class AspectFitComponent final : public Platform::Component {
    TESSIL_CLASS(AspectFitComponent, Platform::Component)
    AspectFitComponent() = default;
    // Its layout fields, copied with it.
    static LayoutKindDef LayoutKind();

    static constexpr const char* BackgroundCamName = "BackgroundCam";
    // (111, 74, 56) out of 255.
    static constexpr Platform::Color BackgroundColor = Platform::Color(0.4352941f, 0.2901961f, 0.2196078f, 1);

    Platform::Vector2 maxAspectRatio = Platform::Vector2(16, 9);
    Platform::Vector2 minAspectRatio = Platform::Vector2(3, 2);
    bool landscapeModeOnly = true;
    float WantedAspectRatio() const noexcept { return _wantedAspectRatio; }

    void Awake() override;

    // Fits the class-wide camera to the class-wide wanted ratio.
    static void SetCamera();

    static std::shared_ptr<Platform::Camera> Cam();
    static std::shared_ptr<Platform::Camera> BackgroundCam();
    static float GetWantedAspectRatio();
    static int32_t screenWidth();
    static int32_t screenHeight();
    static int32_t xOffset();
    static int32_t yOffset();
    static Platform::Rect screenRect();
    // The pointer minus the viewport's offset in pixels.
    static Platform::Vector3 mousePosition();
    // The pointer clamped into the viewport (the engine's pointer stands in
    // for the GUI event's).
    static Platform::Vector3 guiMousePosition();

    static void ResetForTests();

private:
    float _wantedAspectRatio = 1.5f;
};

}  // namespace VarnikScripts::GuiComponent
