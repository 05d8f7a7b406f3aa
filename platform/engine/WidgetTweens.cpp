/*
 * Builds tweens that read and write a single value of a component. Each function hands the tween
 * system a handle naming the component, a getter, a setter, the end value and the duration, and
 * returns the tween it gets back. The getter and setter capture a raw pointer, so they keep
 * nothing alive and must not run once the component is gone.
 */
#include "platform/engine/WidgetTweens.h"

namespace Platform::WidgetTweens {

namespace {
Handle<EngineObject> Of(Component& c) { return Handle<EngineObject>(c.Self<Component>()); }
}  // namespace

std::shared_ptr<ValueTween<Color>> ColorTo(TweenSystem& tweens, Graphic& g, Color to, float duration) {
    Graphic* p = &g;
    return tweens.To<Color>(Of(g), [p] { return p->GraphicColor; }, [p](const Color& c) { p->GraphicColor = c; }, to,
                            duration);
}

std::shared_ptr<ValueTween<float>> FadeTo(TweenSystem& tweens, Graphic& g, float alpha, float duration) {
    Graphic* p = &g;
    // Writes alpha alone, so red, green and blue changed meanwhile by other code survive. A
    // ColorTo on the same graphic writes alpha as well, and the last write stands.
    return tweens.To<float>(Of(g), [p] { return p->GraphicColor.a; }, [p](const float& a) { p->GraphicColor.a = a; },
                            alpha, duration);
}

std::shared_ptr<ValueTween<Color>> ColorTo(TweenSystem& tweens, SpriteRenderer& r, Color to, float duration) {
    SpriteRenderer* p = &r;
    return tweens.To<Color>(Of(r), [p] { return p->SpriteColor; }, [p](const Color& c) { p->SpriteColor = c; }, to,
                            duration);
}

std::shared_ptr<ValueTween<float>> FadeTo(TweenSystem& tweens, SpriteRenderer& r, float alpha, float duration) {
    SpriteRenderer* p = &r;
    return tweens.To<float>(Of(r), [p] { return p->SpriteColor.a; }, [p](const float& a) { p->SpriteColor.a = a; },
                            alpha, duration);
}

std::shared_ptr<ValueTween<Color>> MaterialColorTo(TweenSystem& tweens, Renderer& r, Color to, float duration) {
    Renderer* p = &r;
    return tweens.To<Color>(Of(r), [p] { return p->MaterialColor; }, [p](const Color& c) { p->MaterialColor = c; }, to,
                            duration);
}

std::shared_ptr<ValueTween<float>> FadeTo(TweenSystem& tweens, CanvasGroup& g, float alpha, float duration) {
    CanvasGroup* p = &g;
    return tweens.To<float>(Of(g), [p] { return p->Alpha; }, [p](const float& a) { p->Alpha = a; }, alpha, duration);
}

std::shared_ptr<ValueTween<float>> FillTo(TweenSystem& tweens, Image& image, float amount, float duration) {
    Image* p = &image;
    // The setter clamps, so a tween towards 1.5 stays full once it has passed 1.
    return tweens.To<float>(Of(image), [p] { return p->FillAmount(); }, [p](const float& v) { p->SetFillAmount(v); },
                            amount, duration);
}

std::shared_ptr<ValueTween<Vector3>> AnchorPosTo(TweenSystem& tweens, RectTransform& rect, Vector2 to, float duration) {
    RectTransform* p = &rect;
    // Travels as a Vector3 whose z is dropped on writing; SetAnchoredPosition keeps the object's
    // own depth.
    return tweens.To<Vector3>(Of(rect), [p] { return Vector3(p->AnchoredPosition()); },
                              [p](const Vector3& v) { p->SetAnchoredPosition(v.xy()); }, Vector3(to), duration);
}

}  // namespace Platform::WidgetTweens
