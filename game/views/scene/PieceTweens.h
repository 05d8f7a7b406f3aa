#pragma once
// The piece view's small tween tools: killing an object's tweens, dropping a
// held effect, and chains of legs played as one tween of their object (so
// killing that object's tweens stops the whole chain, and the legs follow one
// another on one timeline, never a frame late).
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/board/contracts/ViewTypes.h"
#include "platform/engine/Easing.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"

namespace Varnik::Views::PieceTweens {

inline void Kill(Platform::SceneObject* obj, bool complete = false) {
    if (obj) obj->GetEngine().Tweens().Kill(obj, complete);
}

// Kills the held object's tweens, destroys it and clears the field.
inline void Drop(std::weak_ptr<Platform::SceneObject>& field) {
    if (auto obj = field.lock()) {
        Kill(obj.get());
        obj->GetEngine().Destroy(obj);
    }
    field.reset();
}

Platform::Ease ToEngine(Game::Ease e) noexcept;

// One leg: over `Duration` seconds from where the last leg ended (or its own
// `From`) to `To` on `Curve`; a `Back` leg returns to `To` as the forward leg
// played backwards (an alternating loop's second leg).
template <class T>
struct Leg {
    float Duration;
    T To;
    Platform::Ease Curve = Platform::DefaultEase;
    bool Back = false;
    bool HasFrom = false;
    T From{};
};

template <class T>
T LegsValueAt(const std::vector<Leg<T>>& legs, T start, double t) {
    T from = start;
    for (size_t i = 0; i < legs.size(); ++i) {
        const Leg<T>& leg = legs[i];
        if (leg.HasFrom) from = leg.From;
        const bool last = i + 1 == legs.size();
        if (t < leg.Duration || (last && t <= leg.Duration)) {
            const float f = leg.Duration > 0 ? static_cast<float>(t / leg.Duration) : 1.0f;
            if (leg.Back)
                return Platform::TweenMath<T>::Lerp(leg.To, from, Platform::Evaluate(leg.Curve, 1.0f - f));
            return Platform::TweenMath<T>::Lerp(from, leg.To, Platform::Evaluate(leg.Curve, f));
        }
        t -= leg.Duration;
        from = leg.To;
    }
    return from;
}

// Plays `legs` from `start` on `obj` through `apply`; the tween names `obj`.
template <class T>
std::shared_ptr<Platform::ValueTween<float>> PlayLegs(Platform::SceneObject& obj, T start, std::vector<Leg<T>> legs,
                                                      std::function<void(const T&)> apply) {
    float total = 0;
    for (const auto& leg : legs) total += leg.Duration;
    auto clock = std::make_shared<float>(0.0f);
    auto state = std::make_shared<std::pair<std::vector<Leg<T>>, T>>(std::move(legs), start);
    apply(start);
    auto tween = obj.GetEngine().Tweens().To<float>(
        Platform::Handle<Platform::EngineObject>(obj.shared_from_this()), [clock] { return *clock; },
        [clock, state, apply = std::move(apply)](const float& t) {
            *clock = t;
            apply(LegsValueAt(state->first, state->second, t));
        },
        total, total > 0 ? total : 0.0f);
    tween->SetEase(Platform::Ease::Linear);
    return tween;
}

}  // namespace Varnik::Views::PieceTweens
