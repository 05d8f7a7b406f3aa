#pragma once
// A progress bar: a fill image, an optional percent or digit text, and a
// "full" look (the full picture instead of the fill, a blinking light, a
// bouncing arrow). The full picture lives outside the bar's hierarchy while
// the bar is not full, so the bar destroys it with itself.
#include <memory>

#include "framework/ludra/DigiWidgets.h"
#include "platform/engine/Tweens.h"

namespace Tessil::LudraDez {

class ProgressBarComponent : public Platform::Component {
    TESSIL_CLASS(ProgressBarComponent, Platform::Component)

    Platform::Handle<Platform::Image> Slider;
    Platform::Handle<Platform::SceneObject> FullSlider;
    Platform::Handle<Platform::SceneObject> BackGround;
    Platform::Handle<Platform::SceneObject> Arrow;
    Platform::Handle<Platform::Image> LightImg;
    Platform::Handle<Platform::Text> PercentTxt;
    Platform::Handle<DigiImageGroup> PercentDigi;
    bool DisableLightOnFull = false;

    void UpdateProgress(float rate, bool hasArrow);
    // Animates the fill from `form` to `to` over (to - form) x 0.4 seconds
    // (none when that is negative); the look of `to` shows at once.
    void UpdateProgress(float form, float to, bool hasArrow);
    void UpdateProgressWithState(float rate, bool hasArrow);
    void Reset();
    void SetText(const String& text);
    void SetText(const String& text, Platform::Color color);
    void SetTextColor(Platform::Color color);
    void StartFull(bool animate);
    void StopFull();
    void StartArrow();
    void StopArrow();
    void MarkOrigin();

    const std::shared_ptr<Platform::ValueTween<float>>& FillTween() const noexcept { return _tween; }

    void Start() override;
    void OnDestroy() override;
    void OnCopied(const Platform::CopyMap& map) override;

private:
    Platform::TweenSystem& Tweens() const { return GetEngine().Tweens(); }

    bool _originMarked = false;
    Platform::Vector3 _arrowOrigin;
    std::shared_ptr<Platform::ValueTween<float>> _tween;
};

}  // namespace Tessil::LudraDez
