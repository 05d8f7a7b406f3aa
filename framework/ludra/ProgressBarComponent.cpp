#include "framework/ludra/ProgressBarComponent.h"

#include "platform/engine/WidgetTweens.h"

namespace Tessil::LudraDez {

using Platform::Color;
using Platform::Ease;
using Platform::LoopType;

namespace {
void SetActive(const Platform::Handle<Platform::SceneObject>& obj, bool active) {
    if (auto o = obj.Lock()) o->SetActive(active);
}
template <class C>
void SetOwnerActive(const Platform::Handle<C>& widget, bool active) {
    if (auto w = widget.Lock(); w && w->Owner()) w->Owner()->SetActive(active);
}
}  // namespace

void ProgressBarComponent::Start() {
    MarkOrigin();
    if (auto full = FullSlider.Lock(); full && !full->ActiveSelf()) full->SetParent(nullptr);
}

void ProgressBarComponent::OnDestroy() {
    if (auto full = FullSlider.Lock()) full->GetEngine().Destroy(full);
}

void ProgressBarComponent::OnCopied(const Platform::CopyMap& map) {
    Slider = map.Map(Slider);
    FullSlider = map.Map(FullSlider);
    BackGround = map.Map(BackGround);
    Arrow = map.Map(Arrow);
    LightImg = map.Map(LightImg);
    PercentTxt = map.Map(PercentTxt);
    PercentDigi = map.Map(PercentDigi);
    _tween.reset();
}

void ProgressBarComponent::MarkOrigin() {
    if (_originMarked) return;
    _originMarked = true;
    if (auto arrow = Arrow.Lock()) _arrowOrigin = arrow->LocalPosition();
}

void ProgressBarComponent::UpdateProgress(float rate, bool hasArrow) {
    if (auto slider = Slider.Lock()) slider->SetFillAmount(rate);
    UpdateProgressWithState(rate, hasArrow);
}

void ProgressBarComponent::UpdateProgress(float form, float to, bool hasArrow) {
    auto slider = Slider.Lock();
    if (slider) slider->SetFillAmount(form);
    if (_tween) _tween->Kill(false);
    _tween.reset();
    if (slider && form != to) {
        // Going down would give a negative length: the fill then jumps.
        float duration = (to - form) * 0.4f;
        if (!(duration > 0)) duration = 0;
        _tween = Platform::WidgetTweens::FillTo(Tweens(), *slider, to, duration);
        _tween->SetEase(Ease::Linear);
    }
    UpdateProgressWithState(to, hasArrow);
}

void ProgressBarComponent::UpdateProgressWithState(float rate, bool hasArrow) {
    if (rate >= 1.0f) {
        if (hasArrow) {
            StartArrow();
            StartFull(true);
        } else {
            StartFull(false);
        }
        return;
    }
    if (hasArrow) StopArrow();
    StopFull();
}

void ProgressBarComponent::StartFull(bool animate) {
    if (DisableLightOnFull) return;
    if (auto full = FullSlider.Lock(); full && Owner()) {
        full->SetParent(Owner(), true);
        full->SetSiblingIndex(2);
        full->SetActive(true);
    }
    SetOwnerActive(Slider, false);
    SetActive(BackGround, false);
    auto light = LightImg.Lock();
    if (!light) return;
    if (light->Owner()) light->Owner()->SetActive(true);
    Tweens().Kill(light.get(), false);
    if (!animate) {
        light->GraphicColor = Color(1, 1, 1, 0);
        return;
    }
    light->GraphicColor = Color(1, 1, 1, 1);
    Platform::WidgetTweens::ColorTo(Tweens(), *light, Color(1, 1, 1, 0), 0.5f)->SetLoops(-1, LoopType::Yoyo);
}

void ProgressBarComponent::StopFull() {
    if (auto light = LightImg.Lock()) Tweens().Kill(light.get(), false);
    if (auto full = FullSlider.Lock()) {
        full->SetActive(false);
        full->SetParent(nullptr);
    }
    SetOwnerActive(Slider, true);
    SetActive(BackGround, true);
}

void ProgressBarComponent::StartArrow() {
    auto arrow = Arrow.Lock();
    if (!arrow) return;
    arrow->SetActive(true);
    MarkOrigin();
    // A bounce already running starts over from the rest position, so that
    // repeated full updates do not stack relative moves.
    Tweens().Kill(arrow.get(), false);
    arrow->SetLocalPosition(_arrowOrigin);
    Tweens().LocalMoveY(*arrow, 6.0f, 0.3f)->SetRelative().SetLoops(-1, LoopType::Yoyo);
}

void ProgressBarComponent::StopArrow() {
    auto arrow = Arrow.Lock();
    if (!arrow) return;
    MarkOrigin();
    Tweens().Kill(arrow.get(), false);
    arrow->SetLocalPosition(_arrowOrigin);
    arrow->SetActive(false);
}

void ProgressBarComponent::Reset() {
    if (auto slider = Slider.Lock()) slider->SetFillAmount(0);
    if (auto txt = PercentTxt.Lock()) txt->Content.clear();
    if (auto digi = PercentDigi.Lock()) digi->UpdateText(String(""));
    StopFull();
    StopArrow();
}

void ProgressBarComponent::SetText(const String& text) {
    const String t = text.IsNull() ? String("") : text;
    if (auto txt = PercentTxt.Lock()) txt->Content = t.str();
    if (auto digi = PercentDigi.Lock()) digi->UpdateText(t);
}

void ProgressBarComponent::SetText(const String& text, Color color) {
    const String t = text.IsNull() ? String("") : text;
    if (auto txt = PercentTxt.Lock()) {
        txt->Content = t.str();
        txt->GraphicColor = color;
        return;
    }
    if (auto digi = PercentDigi.Lock()) {
        digi->UpdateText(t);
        digi->UpdateColor(color);
    }
}

void ProgressBarComponent::SetTextColor(Color color) {
    if (auto txt = PercentTxt.Lock()) txt->GraphicColor = color;
}

}  // namespace Tessil::LudraDez
