/*
 * Chooses an aspect ratio for the screen, sets the camera's viewport from it and answers questions
 * about that viewport in pixels. Awake limits the screen's own ratio to the range between the two
 * layout ratios, stores it with the camera in class-wide state and calls SetCamera, which reads
 * that state alone. The static size, offset and pointer helpers read the same camera, so they
 * return zeros until an Awake has found one, and again once it is gone.
 */
#include "gui/shell/AspectFitComponent.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "framework/core/environment/Logs.h"
#include "gui/shell/LayoutFields.h"

namespace VarnikScripts::GuiComponent {

using Platform::Camera;

LayoutKindDef AspectFitComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = AspectFitComponent;
    return LayoutKindOf<C>("AspectFitComponent", {Vec2<C>("maxAspectRatio", &C::maxAspectRatio),
                                                   Vec2<C>("minAspectRatio", &C::minAspectRatio),
                                                   Bool<C>("landscapeModeOnly", &C::landscapeModeOnly)});
}

namespace {

// One state for all components of this class: the last Awake that finds a camera decides the
// camera and ratio. The cameras are held by handles, which are locked and checked for null before
// use.
struct ClassWide {
    bool LandscapeModeOnly = true;
    float WantedAspectRatio = 1.5f;
    Platform::Handle<Camera> Cam;
    Platform::Handle<Camera> BackgroundCam;
};

ClassWide& Shared() {
    static ClassWide shared;
    return shared;
}

// Saturating, NaN to 0.
int32_t Truncate(float v) {
    // Only NaN differs from itself. The three checks come before the cast because casting a float
    // outside the int32 range is undefined.
    if (!(v == v)) return 0;
    // As a float this limit rounds up to 2147483648, so with >= every value too large for the cast
    // is caught.
    if (v >= 2147483647.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Cuts instead of rounding: 1.7778 becomes 1.77, and so does 1.7790.
float TwoDecimals(float ratio) { return static_cast<float>(Truncate(ratio * 100.0f)) / 100.0f; }

void Debug(const std::string& text) { Tessil::Logs::LogDebug(Tessil::LogMessage(text)); }

struct ScreenSize {
    float W = 0, H = 0;
};

ScreenSize Screen(const Camera& cam) {
    const Platform::ScreenInfo& s = cam.Owner()->GetEngine().Screen();
    return {static_cast<float>(s.Width), static_cast<float>(s.Height)};
}

}  // namespace

void AspectFitComponent::Awake() {
    if (!Owner()) return;
    Platform::Engine& engine = GetEngine();
    const float W = static_cast<float>(engine.Screen().Width);
    const float H = static_cast<float>(engine.Screen().Height);
    // Cross-multiplied to compare W / H with the limits without dividing. With the defaults, 2400
    // by 1080 gives 21600 > 17280 and takes 16:9; 1024 by 768 gives 2048 < 2304 and takes 3:2;
    // 1920 by 1200 lies between and keeps its own 1.6.
    if (W * maxAspectRatio.y > H * maxAspectRatio.x)
        _wantedAspectRatio = maxAspectRatio.x / maxAspectRatio.y;
    else if (W * minAspectRatio.y < H * minAspectRatio.x)
        _wantedAspectRatio = minAspectRatio.x / minAspectRatio.y;
    else
        _wantedAspectRatio = W / H;
    ClassWide& shared = Shared();
    shared.LandscapeModeOnly = landscapeModeOnly;
    auto cam = GetComponent<Camera>();
    // A camera on the same object comes before the engine's main camera.
    if (!cam) cam = Camera::Main(engine);
    if (!cam) {
        Tessil::Logs::LogError(Tessil::LogMessage("No camera available"));
        return;
    }
    shared.Cam = cam;
    Debug("Setting the main camera " + cam->Owner()->NameText());
    // Has to be set before SetCamera, which does not see this component's own field.
    shared.WantedAspectRatio = _wantedAspectRatio;
    SetCamera();
}

void AspectFitComponent::SetCamera() {
    ClassWide& shared = Shared();
    auto cam = shared.Cam.Lock();
    if (!cam || !cam->Owner()) return;
    Platform::Engine& engine = cam->Owner()->GetEngine();
    float W = static_cast<float>(engine.Screen().Width);
    float H = static_cast<float>(engine.Screen().Height);
    const Platform::ScreenOrientation o = engine.Screen().Orientation;
    if (o == Platform::ScreenOrientation::LandscapeLeft || o == Platform::ScreenOrientation::LandscapeRight) {
        Debug("Landscape detected...");
    } else {
        Debug("Portrait detected...?");
        // An upright size is turned before the ratio is taken: 768 by 1024 counts as 1024 / 768,
        // about 1.33.
        if (H > W && shared.LandscapeModeOnly) std::swap(W, H);
    }
    const float current = W / H;
    const float wanted = shared.WantedAspectRatio;
    Debug("currentAspectRatio = " + std::to_string(current) + ", wantedAspectRatio = " + std::to_string(wanted));
    // Two decimals are enough to count as equal, so tiny differences in the division leave the
    // full viewport. The handle is reset with the object's removal, so a later call can make a new
    // background camera.
    if (TwoDecimals(current) == TwoDecimals(wanted)) {
        cam->ViewportRect = Platform::Rect(0, 0, 1, 1);
        if (auto background = shared.BackgroundCam.Lock()) engine.Destroy(background->Owner());
        shared.BackgroundCam.Reset();
        return;
    }
    if (current > wanted) {
        const float r = wanted / current;
        cam->ViewportRect = Platform::Rect(0, (1.0f - r) / 2.0f, 1, r);
    } else {
        cam->ViewportRect = Platform::Rect(0, 0, 1, 1);
    }
    // Repeated calls reuse the background camera. Its mask of 0 selects no layers and its depth is
    // the lowest int32 value, so it adds nothing but its solid colour behind the other camera.
    if (!shared.BackgroundCam) {
        auto obj = engine.CreateObject(BackgroundCamName);
        auto background = obj->AddComponent<Camera>();
        background->Depth = static_cast<float>(INT32_MIN);
        background->ClearFlags = Platform::CameraClearFlags::SolidColor;
        background->BackgroundColor = BackgroundColor;
        background->CullingMask = 0;
        shared.BackgroundCam = background;
    }
}

std::shared_ptr<Camera> AspectFitComponent::Cam() { return Shared().Cam.Lock(); }
std::shared_ptr<Camera> AspectFitComponent::BackgroundCam() { return Shared().BackgroundCam.Lock(); }
float AspectFitComponent::GetWantedAspectRatio() { return Shared().WantedAspectRatio; }

int32_t AspectFitComponent::screenWidth() {
    auto cam = Cam();
    return cam ? Truncate(Screen(*cam).W * cam->ViewportRect.width) : 0;
}

int32_t AspectFitComponent::screenHeight() {
    auto cam = Cam();
    return cam ? Truncate(Screen(*cam).H * cam->ViewportRect.height) : 0;
}

// A viewport that starts at 0.25 of a 1080 pixel wide screen gives 270; fractions of a pixel are
// cut.
int32_t AspectFitComponent::xOffset() {
    auto cam = Cam();
    return cam ? Truncate(Screen(*cam).W * cam->ViewportRect.x) : 0;
}

int32_t AspectFitComponent::yOffset() {
    auto cam = Cam();
    return cam ? Truncate(Screen(*cam).H * cam->ViewportRect.y) : 0;
}

// Keeps fractions of a pixel, unlike the whole-number helpers above, so the two can differ by less
// than one pixel.
Platform::Rect AspectFitComponent::screenRect() {
    auto cam = Cam();
    if (!cam) return {};
    const ScreenSize s = Screen(*cam);
    const Platform::Rect& v = cam->ViewportRect;
    return {v.x * s.W, v.y * s.H, v.width * s.W, v.height * s.H};
}

// Negative when the pointer is left of or below the viewport's origin.
Platform::Vector3 AspectFitComponent::mousePosition() {
    auto cam = Cam();
    if (!cam) return {};
    const Platform::Vector2 p = cam->Owner()->GetEngine().GetInput().PointerPosition();
    return {p.x - static_cast<float>(xOffset()), p.y - static_cast<float>(yOffset()), 0};
}

// Stays in screen coordinates, unlike mousePosition. std::clamp needs its lower bound not to
// exceed the upper, so the viewport's size must not be negative.
Platform::Vector3 AspectFitComponent::guiMousePosition() {
    auto cam = Cam();
    if (!cam) return {};
    const Platform::Vector2 p = cam->Owner()->GetEngine().GetInput().PointerPosition();
    const Platform::Rect r = screenRect();
    return {std::clamp(p.x, r.x, r.x + r.width), std::clamp(p.y, r.y, r.y + r.height), 0};
}

// Only drops the handles and restores the defaults; it does not destroy a background camera's
// object.
void AspectFitComponent::ResetForTests() { Shared() = ClassWide(); }

}  // namespace VarnikScripts::GuiComponent
