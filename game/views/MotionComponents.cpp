/*
 * Most of these components hand their motion to the engine's tweens or timed calls in Start and
 * react in completion callbacks, while the gravity throw and the repeating emitter step themselves
 * in Update. Callbacks hold handles and lock them before use, because the component or object may
 * be gone when they run. Tweens are killed per object, so stopping one motion also ends other
 * tweens on the same object.
 */
#include "game/views/MotionComponents.h"

#include <cmath>
#include <limits>
#include <vector>

#include "game/board/contracts/LookDurations.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"

namespace Varnik::Views {

using Platform::Handle;
using Platform::SceneObject;
using Platform::Vector3;

namespace {

// Leaves the parent (keeping the world placement), then goes at the end of
// the frame, so the parent's children no longer count it meanwhile.
void DetachAndDestroy(SceneObject& obj) {
    obj.SetParent(nullptr, true);
    obj.GetEngine().Destroy(&obj);
}

}  // namespace

// ---- FloatingEffect

void FloatingEffect::MarkOrigin() {
    if (_originMarked) return;
    SceneObject* obj = Owner();
    if (!obj) return;
    _originPosition = obj->LocalPosition();
    _originMarked = true;
}

void FloatingEffect::Start() {
    MarkOrigin();
    // Restarted by its view before it started: one bob, not two.
    if (!_playing) DoEffect();
}

// Plays one leg and chains the next from its completion. With the origin at y 2 and Offset 0.5,
// the targets run 2, 2.5, 2, 2.5, since _up flips on each call. Heights are taken from the
// recorded origin and not from the current position, so the legs cannot drift.
void FloatingEffect::DoEffect() {
    SceneObject* obj = Owner();
    if (!obj) return;
    MarkOrigin();
    _playing = true;
    const float height = _up ? _originPosition.y + Offset : _originPosition.y;
    _up = !_up;
    Handle<FloatingEffect> self(Self<FloatingEffect>());
    obj->GetEngine()
        .Tweens()
        .LocalMove(*obj, Vector3(_originPosition.x, height, _originPosition.z), Duration)
        ->SetEase(Platform::Ease::InOutQuad)
        .OnComplete([self] {
            if (auto f = self.Lock()) f->DoEffect();
        });
}

void FloatingEffect::StartEffect() {
    // Ends the running leg first; otherwise two chains of legs would move the object at once.
    StopEffect();
    DoEffect();
}

void FloatingEffect::StopEffect() {
    SceneObject* obj = Owner();
    if (!obj) return;
    obj->GetEngine().Tweens().Kill(obj);
    _playing = false;
    // Without a recorded origin, _originPosition is still its default value, so the object is left
    // where it stands.
    if (_originMarked) obj->SetLocalPosition(_originPosition);
}

// ---- RotatorComponent

void RotatorComponent::Start() {
    SceneObject* obj = Owner();
    if (!obj) return;
    // The loop count is finite: at the default Duration of 2 seconds, 100000 turns last 200000
    // seconds of game time, about 55 hours.
    obj->GetEngine()
        .Tweens()
        .RotateBy(*obj, Vector3(0, 0, 1), -360.0f, Duration)
        ->SetEase(Platform::Ease::Linear)
        .SetLoops(100000, Platform::LoopType::Restart);
}

void RotatorComponent::OnDestroy() {
    if (SceneObject* obj = Owner()) obj->GetEngine().Tweens().Kill(obj);
}

// ---- ScaleUpComponent

void ScaleUpComponent::Start() {
    SceneObject* obj = Owner();
    if (!obj) return;
    Handle<ScaleUpComponent> self(Self<ScaleUpComponent>());
    // With the defaults, rings appear at 0.3, 0.6 and 0.9 seconds and each lives 0.5 seconds, so
    // two overlap at times. The returned id is kept for StopRings.
    _call = obj->GetEngine().RepeatingCall(
        TimeSpan, TimeSpan,
        [self] {
            if (auto s = self.Lock()) s->Create();
        },
        Platform::TimeKind::Scaled, Handle<Platform::EngineObject>(Self()));
}

// Runs from both OnRemoved and OnDestroy. Resetting the id to 0 makes the second run do nothing.
void ScaleUpComponent::StopRings() {
    if (_call == 0) return;
    if (SceneObject* obj = Owner()) obj->GetEngine().CancelCall(_call);
    _call = 0;
}

std::shared_ptr<SceneObject> ScaleUpComponent::Create() {
    SceneObject* obj = Owner();
    // An object on its way out gets no new child.
    if (!obj || obj->IsGoingAway()) return nullptr;
    Platform::Engine& engine = obj->GetEngine();
    auto ring = engine.CreateObject("Ring", obj);
    auto renderer = ring->AddComponent<Platform::SpriteRenderer>();
    renderer->SpriteAsset = sprite;
    renderer->SharedMaterial = material;
    renderer->SpriteColor = color;
    ring->SetLocalScale(Vector3(ScaleFrom, ScaleFrom, ScaleFrom));
    Platform::TweenSystem& tweens = engine.Tweens();
    Handle<SceneObject> handle(ring);
    tweens.Scale(*ring, Vector3(ScaleTo, ScaleTo, ScaleTo), Duration)
        ->SetEase(Platform::Ease::Linear)
        .OnComplete([handle] {
            if (auto r = handle.Lock()) r->GetEngine().Destroy(r);
        });
    // Delay and fade each take half of Duration, so the ring turns fully transparent just as the
    // scale tween ends and destroys it: with 0.5 seconds, it fades from 0.25 to 0.5.
    Platform::WidgetTweens::FadeTo(tweens, *renderer, 0.0f, Duration * 0.5f)->SetDelay(Duration * 0.5f);
    return ring;
}

// ---- ScaleDownDestroyComponent

void ScaleDownDestroyComponent::Start() {
    SceneObject* obj = Owner();
    if (!obj) return;
    Platform::TweenSystem& tweens = obj->GetEngine().Tweens();
    // Both tweens start together: with the defaults, an object of scale 1 is fully opaque at 0.2
    // seconds, when it has already shrunk to 0.6. An object without a sprite renderer only
    // shrinks.
    if (AlphaUpDuration > 0)
        if (auto renderer = obj->GetComponent<Platform::SpriteRenderer>()) {
            renderer->MaterialColor = TransparentWhite;
            Platform::WidgetTweens::MaterialColorTo(tweens, *renderer, Platform::Color::White(), AlphaUpDuration);
        }
    Handle<SceneObject> handle(obj->shared_from_this());
    tweens.Scale(*obj, Vector3::Zero(), Duration)->SetEase(Platform::Ease::Linear).OnComplete([handle] {
        if (auto o = handle.Lock()) DetachAndDestroy(*o);
    });
}

// ---- GravityUpdater

GravityUpdater::GravityUpdater() : Duration(Game::LookDurations::GravityFall) {}

// Copies the settings only. The throw, its start time and the started flag keep their defaults, so
// a copy makes its own throw when it starts.
GravityUpdater::GravityUpdater(const GravityUpdater& other)
    : Platform::Component(other),
      MinForce(other.MinForce),
      MaxForce(other.MaxForce),
      Gravity(other.Gravity),
      StopRate(other.StopRate),
      ScaleRate(other.ScaleRate),
      Rotation(other.Rotation),
      Duration(other.Duration) {}

void GravityUpdater::Start() {
    SceneObject* obj = Owner();
    if (!obj) return;
    // The throw's own lifetime never ends it: this component detaches the
    // object before it goes.
    _throw = FxUpdates::GravityFxUpdater(MinForce, MaxForce, Gravity, StopRate, ScaleRate, Rotation,
                                         std::numeric_limits<float>::infinity());
    _throw.Start(*obj);
    _startTime = obj->GetEngine().Time();
    _started = true;
}

void GravityUpdater::Update() {
    SceneObject* obj = Owner();
    if (!obj || !_started) return;
    Platform::Engine& engine = obj->GetEngine();
    // A frame without game time also skips the lifetime check below.
    if (!(engine.DeltaTime() > 0)) return;
    _throw.Update(*obj);
    const Vector3 p = obj->LocalPosition();
    // Done after the throw's step, so whatever depth that step left is flattened before the frame
    // ends.
    obj->SetLocalPosition(Vector3(p.x, p.y, 0));
    if (engine.Time() - _startTime > Duration) {
        // Cleared first, so any further Update on the object neither moves it nor destroys it
        // again.
        _started = false;
        DetachAndDestroy(*obj);
    }
}

// ---- RepeatCreateComponent

std::shared_ptr<SceneObject> RepeatCreateComponent::CreateNew() {
    SceneObject* obj = Owner();
    // The template may have been destroyed while this component still holds a pointer to it, hence
    // the IsAlive check.
    if (!obj || !CreateType || !CreateType->IsAlive() || obj->IsGoingAway()) return nullptr;
    auto copy = obj->GetEngine().Instantiate(*CreateType, obj, false);
    copy->SetLocalPosition(Vector3(OffsetX, OffsetY, OffsetZ));
    return copy;
}

void RepeatCreateComponent::Update() {
    SceneObject* obj = Owner();
    if (!obj) return;
    const float now = obj->GetEngine().Time();
    if (!(now - _lastCreateTime > Duration)) return;
    // The timer restarts from the current time and not from the time the copy was due, so a long
    // frame yields one copy and no burst to catch up.
    _lastCreateTime = now;
    // _created counts only the copies asked for here, not the one from Start: a Count of 3 gives
    // four in total. A Count of 0 sets no limit and leaves _created at 0.
    if (Count != 0) {
        if (_created >= Count) return;
        ++_created;
    }
    CreateNew();
}

void RepeatCreateComponent::OnDestroy() {
    SceneObject* obj = Owner();
    if (!obj) return;
    // Over a copy of the list: children already going with this object stay
    // where they are, and taking "the first child" again would never end.
    const std::vector<std::shared_ptr<SceneObject>> children = obj->Children();
    for (const auto& child : children) {
        if (child->IsGoingAway()) continue;
        child->SetParent(nullptr, false);
        obj->GetEngine().Destroy(child);
    }
}

}  // namespace Varnik::Views
