#pragma once
// Shakes of effect objects, pieces and buffs: the endless restartable shake
// that puts its object back when stopped, the endless shake that runs from the
// start, and one fading position shake on request.
#include <cstdint>
#include <memory>

#include "game/views/ViewsNamespace.h"
#include "platform/engine/Tweens.h"

namespace Varnik::Views {

// One endless shake around an origin. Each step eases (out-quad) the local
// position to origin + (rx, ry, 0) and the world rotation, the shortest way,
// to (0, 0, rz) over `step` seconds, rx and ry drawn in [-strength, strength]
// and rz in [-rotate, rotate] from the engine's visual random source; the
// next step starts from wherever the last one got to.
//
// The steps run on one endless tween of the object, so killing the object's
// tweens stops the shake as it would stop any tween of it (killing them with
// completing ends the step, and the next one starts), time scale 0 holds it,
// and a running shake allocates nothing. A frame that crosses several step
// lengths draws once.
class ShakeMotion {
public:
    ShakeMotion() = default;
    // A copy (of a template's component) shakes nothing until started.
    ShakeMotion(const ShakeMotion&) {}
    ShakeMotion& operator=(const ShakeMotion&) = delete;

    // Starts the shake of `obj`, ending one that this motion runs; `owner` is
    // the component holding this motion, after which nothing is touched.
    void Start(Platform::SceneObject& obj, const Platform::Handle<Platform::Component>& owner,
               Platform::Vector3 origin, float strength, float rotate, float step);
    // Kills this motion's tween only.
    void Stop();
    bool IsRunning() const;

private:
    void Apply(Platform::SceneObject& obj, float legT);
    void NextStep(Platform::SceneObject& obj);

    std::weak_ptr<Platform::ValueTween<float>> _tween;
    const Platform::Tween* _running = nullptr;  // the tween whose steps are counted
    uint32_t _generation = 0;                   // a restarted shake ignores its old tween
    Platform::Vector3 _origin;
    float _strength = 0, _rotate = 0, _step = 0;
    int32_t _leg = -1;
    Platform::Vector3 _fromPosition, _toPosition;
    Platform::Quaternion _fromRotation, _toRotation;
};

// Restartable endless shake that restores its origin.
class ShakeEffect final : public Platform::Component {
    TESSIL_CLASS(ShakeEffect, Platform::Component)
    ShakeEffect() = default;
    // A copy keeps the settings and records its own origin.
    ShakeEffect(const ShakeEffect& other)
        : Platform::Component(other), Strengh(other.Strengh), Rotate(other.Rotate), Vibrator(other.Vibrator) {}

    float Strengh = 0.05f;
    float Rotate = 5;
    float Vibrator = 0.03f;

    // The first call only records the local position and rotation.
    void MarkOrigin();
    // Starts the shake steps (ending a running one of this component).
    void DoEffect();
    void StartEffect();
    // Kills the object's tweens and, once the origin is marked, puts the
    // object back on it.
    void StopEffect();

    bool OriginMarked() const noexcept { return _originMarked; }
    Platform::Vector3 OriginPosition() const noexcept { return _originPosition; }
    Platform::Quaternion OriginRotation() const noexcept { return _originRotation; }

    void Start() override { MarkOrigin(); }
    void OnDestroy() override { StopEffect(); }

private:
    bool _originMarked = false;
    Platform::Vector3 _originPosition;
    Platform::Quaternion _originRotation;
    ShakeMotion _motion;
};

// Endless shake from the start around where the object stood; nothing is
// restored when it goes.
class ShakeComponent final : public Platform::Component {
    TESSIL_CLASS(ShakeComponent, Platform::Component)
    ShakeComponent() = default;
    ShakeComponent(const ShakeComponent& other)
        : Platform::Component(other), Strengh(other.Strengh), Rotate(other.Rotate), Vibrator(other.Vibrator) {}

    float Strengh = 0.05f;
    float Rotate = 5;
    float Vibrator = 0.03f;

    Platform::Vector3 OriginPosition() const noexcept { return _originPosition; }

    void Start() override;
    void OnDestroy() override;

private:
    Platform::Vector3 _originPosition;
    ShakeMotion _motion;
};

// One fading position shake on request (bound to a control or an animation in
// the scene).
class SmallShakeComponent final : public Platform::Component {
    TESSIL_CLASS(SmallShakeComponent, Platform::Component)
    SmallShakeComponent() = default;
    SmallShakeComponent(const SmallShakeComponent& other)
        : Platform::Component(other),
          Duration(other.Duration),
          Strengh(other.Strengh),
          Vibrato(other.Vibrato),
          Randomness(other.Randomness) {}

    float Duration = 2;
    float Strengh = 1;
    int32_t Vibrato = 10;
    float Randomness = 90;

    void MarkOrigin();
    // Kills the object's tweens, puts it back on its origin, then shakes.
    void Shake();

    void Start() override { MarkOrigin(); }

private:
    bool _originMarked = false;
    Platform::Vector3 _originPosition;
};

}  // namespace Varnik::Views
