/*
 * Drives four timed visual components by starting engine tweens and letting their completion
 * callbacks move the effect on, with no per-frame code here. The three-halo effect chains its
 * stages through waits on its own object, while each halo's growth runs on the halo itself. Smoke
 * and score pop start all their tweens at once in Start and end from one callback. Callbacks hold
 * handles and lock them first, so one that fires after its target is gone does nothing.
 */
#include "game/views/HaloEffects.h"

#include "game/views/EffectHelper.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"

namespace Varnik::Views {

using Platform::Handle;
using Platform::SceneObject;
using Platform::Vector3;

namespace {

void DetachAndDestroy(SceneObject& obj) {
    obj.SetParent(nullptr, true);
    obj.GetEngine().Destroy(&obj);
}

}  // namespace

// ---- HaloEffect3

void HaloEffect3::OnCopied(const Platform::CopyMap& map) {
    // Remaps the handles through the copy map, so a copied effect drives the halos of its own
    // copy.
    Halo1 = map.Map(Halo1);
    Halo2 = map.Map(Halo2);
    Halo3 = map.Map(Halo3);
}

// Hides all three first, so that each stays unseen until its stage activates it; empty handles are
// skipped.
void HaloEffect3::Start() {
    for (const auto* halo : {&Halo1, &Halo2, &Halo3})
        if (auto h = halo->Lock()) h->SetActive(false);
    DoEffect1();
}

void HaloEffect3::DoEffect1() {
    Grow(Halo1, false);
    After(SpanDuration, &HaloEffect3::DoEffect2);
}

void HaloEffect3::DoEffect2() {
    Grow(Halo2, false);
    After(SpanDuration, &HaloEffect3::DoEffect3);
}

void HaloEffect3::DoEffect3() { Grow(Halo3, true); }

// A missing halo that is not the last is just skipped, because the caller schedules the next stage
// separately. Growths may overlap: with the defaults the second halo starts at 0.3 seconds while
// the first grows until 0.5.
void HaloEffect3::Grow(const Handle<SceneObject>& halo, bool last) {
    SceneObject* obj = Owner();
    if (!obj) return;
    auto h = halo.Lock();
    if (!h) {
        if (last) After(ScaleDuration, &HaloEffect3::Finish);
        return;
    }
    h->SetActive(true);
    h->SetLocalPosition(Vector3::Zero());
    h->SetLocalScale(BeginScale);
    Handle<HaloEffect3> self(Self<HaloEffect3>());
    obj->GetEngine()
        .Tweens()
        .Scale(*h, TargetScale, ScaleDuration)
        ->SetEase(Platform::Ease::Linear)
        .OnComplete([self, halo, last] {
            if (auto grown = halo.Lock()) grown->SetActive(false);
            if (!last) return;
            if (auto s = self.Lock()) s->Finish();
        });
}

void HaloEffect3::After(float seconds, void (HaloEffect3::*next)()) {
    SceneObject* obj = Owner();
    if (!obj) return;
    // A move to where it already is: a timer that dies with the object.
    Handle<HaloEffect3> self(Self<HaloEffect3>());
    obj->GetEngine().Tweens().LocalMove(*obj, obj->LocalPosition(), seconds)->OnComplete([self, next] {
        if (auto s = self.Lock()) ((*s).*next)();
    });
}

void HaloEffect3::Finish() {
    if (SceneObject* obj = Owner()) DetachAndDestroy(*obj);
}

// ---- HighlightEfect

void HighlightEfect::Play() {
    // Object and image are handled independently, so without an image the frame still shows, only
    // without a pulse.
    if (SceneObject* obj = Owner()) obj->SetActive(true);
    if (auto img = Img.Lock()) Helpers::EffectHelper::LightEffect(*img, true);
}

void HighlightEfect::Stop() {
    if (SceneObject* obj = Owner()) obj->SetActive(false);
    if (auto img = Img.Lock()) Helpers::EffectHelper::LightEffect(*img, false);
}

// ---- SmokeUpdater

void SmokeUpdater::Start() {
    SceneObject* obj = Owner();
    if (!obj) return;
    Platform::Engine& engine = obj->GetEngine();
    Platform::TweenSystem& tweens = engine.Tweens();
    Handle<SmokeUpdater> self(Self<SmokeUpdater>());
    // Shared by both branches below, so the puff ends after `Duration` with or without a sprite.
    auto finish = [self] {
        if (auto s = self.Lock()) s->Finish();
    };
    if (auto renderer = obj->GetComponent<Platform::SpriteRenderer>())
        Platform::WidgetTweens::ColorTo(tweens, *renderer, Platform::Color(1, 1, 1, 0), Duration)->OnComplete(finish);
    else
        // Nothing to fade: the puff still ends when the fade would have.
        engine.DelayedCall(Duration, finish, Platform::TimeKind::Scaled, Handle<Platform::EngineObject>(Self()));
    // Rise and growth outlast the fade by 0.1 seconds, so with the defaults Finish cuts them off
    // at 3 of 3.1 seconds; that is why it kills the tweens before destroying.
    tweens.LocalMove(*obj, Vector3(0, DistanceY, 0), Duration + 0.1f)->SetRelative(true);
    tweens.Scale(*obj, Vector3(Scale, Scale, 1), Duration + 0.1f);
}

void SmokeUpdater::Finish() {
    SceneObject* obj = Owner();
    if (!obj) return;
    Platform::Engine& engine = obj->GetEngine();
    engine.Tweens().Kill(obj);
    // The holder goes, and the smoke with it; a puff without one goes alone.
    engine.Destroy(obj->Parent() ? obj->Parent() : obj);
}

// ---- PopScoreComponent

void PopScoreComponent::Start() {
    SceneObject* obj = Owner();
    if (!obj) return;
    Platform::TweenSystem& tweens = obj->GetEngine().Tweens();
    // Must come before the first tween, which grows from the current scale.
    obj->SetLocalScale(Vector3::Zero());
    // One after another on one timeline: each waits for those before it, and
    // takes its start value when its wait ends.
    tweens.Scale(*obj, Vector3::One(), GrowDuration)->SetEase(Platform::Ease::OutBack);
    tweens.LocalMove(*obj, Vector3(0, DistanceY, 0), Duration)->SetRelative(true).SetDelay(GrowDuration);
    Handle<SceneObject> handle(obj->shared_from_this());
    // With the defaults it grows until 0.2, rises until 2.2 and is gone at 2.4 seconds. A negative
    // `Duration` counts as zero here, so the shrink never starts before the growth ends.
    tweens.Scale(*obj, Vector3::Zero(), ShrinkDuration)
        ->SetDelay(GrowDuration + (Duration > 0 ? Duration : 0))
        .OnComplete([handle] {
            auto o = handle.Lock();
            if (!o) return;
            o->GetEngine().Tweens().Kill(o.get());
            o->GetEngine().Destroy(o);
        });
}

}  // namespace Varnik::Views
