#pragma once
// What the display's sources share: reaching a field's object, showing and
// hiding, killing and pulsing, sounds and texts.
#include <memory>
#include <string>
#include <string_view>

#include "framework/ludra/DigiWidgets.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace Varnik::Views::IndicatorParts {

using Platform::Handle;
using Platform::SceneObject;

inline SceneObject* ObjectOf(const Handle<SceneObject>& h) { return h.Lock().get(); }
template <class T>
SceneObject* ObjectOf(const Handle<T>& h) {
    auto c = h.Lock();
    return c ? c->Owner() : nullptr;
}

// The object a component field is on (empty when the field is).
template <class T>
Handle<SceneObject> HandleOf(const Handle<T>& h) {
    auto c = h.Lock();
    return c ? Handle<SceneObject>(c->OwnerShared()) : Handle<SceneObject>();
}

inline void SetShown(SceneObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
template <class T>
void SetShown(const Handle<T>& h, bool shown) {
    SetShown(ObjectOf(h), shown);
}
template <class T>
bool IsShown(const Handle<T>& h) {
    SceneObject* obj = ObjectOf(h);
    return obj && obj->ActiveSelf();
}

inline Platform::TweenSystem& TweensOf(const SceneObject& obj) { return obj.GetEngine().Tweens(); }
// Stops the tweens of an object or a component where they are; their
// completions never run.
inline void KillTweens(SceneObject* obj) {
    if (obj) obj->GetEngine().Tweens().Kill(obj);
}
inline void KillTweens(Platform::Component* component) {
    if (component && component->Owner()) component->GetEngine().Tweens().Kill(component);
}

// To `k` times `base` over `t`, then back to `base` over another `t`.
inline void Pulse(SceneObject& obj, Platform::Vector3 base, float k, float t, Platform::Ease ease) {
    auto tween = TweensOf(obj).Scale(obj, base * k, t);
    tween->SetEase(ease).SetLoops(2, Platform::LoopType::Yoyo);
}

inline void PlaySound(std::string_view key) { Client::Rexes::PlaySound().Invoke(Tessil::String(std::string(key))); }

inline void WriteNumber(const Handle<Tessil::LudraDez::DigiImageGroup>& digits, int32_t value) {
    if (auto d = digits.Lock()) d->UpdateText(Tessil::String(std::to_string(value)));
}
inline void WriteText(const Handle<Platform::Text>& label, std::string text) {
    if (auto t = label.Lock()) t->Content = std::move(text);
}

}  // namespace Varnik::Views::IndicatorParts
