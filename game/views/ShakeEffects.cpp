#include "game/views/ShakeEffects.h"

namespace Varnik::Views {

using Platform::Component;
using Platform::Handle;
using Platform::Quaternion;
using Platform::SceneObject;
using Platform::Vector3;

// ---- ShakeMotion

void ShakeMotion::Start(SceneObject& obj, const Handle<Component>& owner, Vector3 origin, float strength,
                        float rotate, float step) {
    Stop();
    _origin = origin;
    _strength = strength;
    _rotate = rotate;
    _step = step;
    _leg = -1;
    const uint32_t generation = _generation;
    ShakeMotion* self = this;
    // The tween only counts time: its value is the progress of the current
    // step, and its completed loops number the steps.
    auto tween = obj.GetEngine().Tweens().To<float>(
        Handle<Platform::EngineObject>(obj.shared_from_this()), [] { return 0.0f; },
        [self, owner, generation](const float& legT) {
            std::shared_ptr<Component> holder = owner.Lock();
            if (!holder || self->_generation != generation || !self->_running) return;
            if (SceneObject* o = holder->Owner()) self->Apply(*o, legT);
        },
        1.0f, step);
    // An endless tween completes only when it is killed with completing: as a
    // shake step completed that way, it starts the next step.
    tween->SetEase(Platform::Ease::Linear)
        .SetLoops(-1, Platform::LoopType::Restart)
        .OnComplete([self, owner, generation] {
            std::shared_ptr<Component> holder = owner.Lock();
            if (!holder || self->_generation != generation) return;
            if (SceneObject* o = holder->Owner())
                self->Start(*o, owner, self->_origin, self->_strength, self->_rotate, self->_step);
        });
    _tween = tween;
    _running = tween.get();
}

void ShakeMotion::Stop() {
    if (auto t = _tween.lock()) t->Kill();
    _tween.reset();
    _running = nullptr;
    ++_generation;
}

bool ShakeMotion::IsRunning() const {
    auto t = _tween.lock();
    return t && t->IsActive();
}

void ShakeMotion::NextStep(SceneObject& obj) {
    Platform::VisualRandom& random = obj.GetEngine().Random();
    const float rx = random.Range(-_strength, _strength);
    const float ry = random.Range(-_strength, _strength);
    const float rz = random.Range(-_rotate, _rotate);
    _fromPosition = obj.LocalPosition();
    _fromRotation = obj.Rotation();
    _toPosition = Vector3(_origin.x + rx, _origin.y + ry, _origin.z);
    _toRotation = Quaternion::Euler(0, 0, rz);
}

void ShakeMotion::Apply(SceneObject& obj, float legT) {
    const int32_t leg = _running->CompletedLoops();
    // A step of no length ends in the frame it starts: one step per frame
    // that has game time.
    const bool instant = !(_step > 0);
    if (leg != _leg || (instant && obj.GetEngine().DeltaTime() > 0)) {
        _leg = leg;
        NextStep(obj);
    }
    const float e = Platform::Evaluate(Platform::DefaultEase, legT);
    obj.SetLocalPosition(Vector3::Lerp(_fromPosition, _toPosition, e));
    obj.SetRotation(Quaternion::Slerp(_fromRotation, _toRotation, e));
}

// ---- ShakeEffect

void ShakeEffect::MarkOrigin() {
    if (_originMarked) return;
    SceneObject* obj = Owner();
    if (!obj) return;
    _originPosition = obj->LocalPosition();
    _originRotation = obj->LocalRotation();
    _originMarked = true;
}

void ShakeEffect::DoEffect() {
    if (SceneObject* obj = Owner())
        _motion.Start(*obj, Handle<Component>(Self()), _originPosition, Strengh, Rotate, Vibrator);
}

void ShakeEffect::StartEffect() {
    MarkOrigin();
    StopEffect();
    DoEffect();
}

void ShakeEffect::StopEffect() {
    SceneObject* obj = Owner();
    if (!obj) return;
    obj->GetEngine().Tweens().Kill(obj);
    _motion.Stop();
    if (!_originMarked) return;
    obj->SetLocalPosition(_originPosition);
    obj->SetLocalRotation(_originRotation);
}

// ---- ShakeComponent

void ShakeComponent::Start() {
    SceneObject* obj = Owner();
    if (!obj) return;
    _originPosition = obj->LocalPosition();
    _motion.Start(*obj, Handle<Component>(Self()), _originPosition, Strengh, Rotate, Vibrator);
}

void ShakeComponent::OnDestroy() {
    if (SceneObject* obj = Owner()) obj->GetEngine().Tweens().Kill(obj);
    _motion.Stop();
}

// ---- SmallShakeComponent

void SmallShakeComponent::MarkOrigin() {
    if (_originMarked) return;
    SceneObject* obj = Owner();
    if (!obj) return;
    _originPosition = obj->LocalPosition();
    _originMarked = true;
}

void SmallShakeComponent::Shake() {
    SceneObject* obj = Owner();
    if (!obj) return;
    // Called before the component started, the shake centres on where the
    // object is now rather than on the scene's origin.
    MarkOrigin();
    Platform::TweenSystem& tweens = obj->GetEngine().Tweens();
    tweens.Kill(obj);
    obj->SetLocalPosition(_originPosition);
    tweens.ShakePosition(*obj, Duration, Vector3(Strengh, Strengh, Strengh), Vibrato, Randomness, false, true);
}

}  // namespace Varnik::Views
