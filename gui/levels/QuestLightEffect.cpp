/*
 * Runs a timer while the object is active in the scene and restarts a grow-and-fade tween each
 * time the timer reaches EffectTimeSpan. Switching the light on fills the timer at once, so the
 * next update pulses without a wait; switching it off stops both tweens and hides the object.
 */
#include "gui/levels/QuestLightEffect.h"

#include <cmath>

#include "gui/shell/LayoutFields.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

using namespace LayoutFields;

LayoutKindDef QuestLightEffect::LayoutKind() {
    using C = QuestLightEffect;
    return LayoutKindOf<C>("QuestLightEffect",
                           {Float<C>("endScale", &C::EndScale), Float<C>("scaleDuration", &C::ScaleDuration),
                            Float<C>("effectTimeSpan", &C::EffectTimeSpan)});
}

void QuestLightEffect::OnCreated(const std::shared_ptr<Platform::Component>& self) {
    Platform::Component::OnCreated(self);
    // Taken before any pulse has changed the scale, because each pulse starts from this value.
    if (Owner()) _lightScale = Owner()->LocalScale();
}

void QuestLightEffect::SetLightEnable(bool on) {
    _lightEnabled = on;
    if (!Owner()) return;
    if (on) {
        Owner()->SetActive(true);
        _time = EffectTimeSpan;
        return;
    }
    auto& tweens = GetEngine().Tweens();
    if (auto image = GetComponent<Platform::Image>()) tweens.Kill(image.get());
    tweens.Kill(Owner());
    Owner()->SetActive(false);
    _time = 0;
}

void QuestLightEffect::Update() {
    if (!Owner() || !Owner()->ActiveInHierarchy()) return;
    _time += GetEngine().DeltaTime();
    // A span of 0 or less (or not a number) would never bring the time below it.
    if (!(EffectTimeSpan > 0)) return;
    if (_time < EffectTimeSpan) return;
    // Keeps the part of the time beyond the span. With a span of 1 and a time of 2.3, one pulse
    // runs and 0.3 remains; pulses missed in a long frame are not made up.
    _time = std::fmod(_time, EffectTimeSpan);
    Pulse();
}

void QuestLightEffect::Pulse() {
    auto& tweens = GetEngine().Tweens();
    auto image = GetComponent<Platform::Image>();
    if (image) tweens.Kill(image.get());
    tweens.Kill(Owner());
    // The scale tween is relative, so it must start from the resting scale: from 1 with an
    // EndScale of 2 it ends at 3. Without this reset, growth would add up from pulse to pulse.
    Owner()->SetLocalScale(_lightScale);
    if (image) image->GraphicColor = Platform::Color::White();
    tweens.Scale(*Owner(), Platform::Vector3(EndScale, EndScale, EndScale), ScaleDuration)
        ->SetRelative()
        .SetEase(Platform::Ease::Linear);
    if (image) Platform::WidgetTweens::FadeTo(tweens, *image, 0.0f, ScaleDuration)->SetEase(Platform::Ease::Linear);
}

}  // namespace VarnikScripts::GuiComponent
