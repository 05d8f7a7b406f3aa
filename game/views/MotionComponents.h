#pragma once
// Small self-running motions of effect objects and pieces: bobbing, spinning,
// growing rings, shrinking away, the gravity throw and a repeating emitter
// (the follower comes with the window system, whose finger tips use it). Each runs on the game clock (time scale 0 holds it) and draws its
// randomness from the engine's visual random source only.
#include <cstdint>
#include <memory>

#include "game/views/FxUpdates.h"
#include "game/views/ViewsNamespace.h"
#include "gui/windows/PositionConstrainBehaviour.h"
#include "platform/engine/Sprites.h"

namespace Varnik::Views {

// Endless bob: legs of `Duration` (in-out-quad) alternately to the origin and
// `Offset` above it, the first to the origin itself.
class FloatingEffect final : public Platform::Component {
    TESSIL_CLASS(FloatingEffect, Platform::Component)
    FloatingEffect() = default;
    // A copy keeps the settings and records its own origin.
    FloatingEffect(const FloatingEffect& other)
        : Platform::Component(other), Duration(other.Duration), Offset(other.Offset) {}

    float Duration = 0;
    float Offset = 0;

    void DoEffect();
    void StartEffect();
    // Kills the object's tweens and puts it back on its origin.
    void StopEffect();

    Platform::Vector3 OriginPosition() const noexcept { return _originPosition; }

    void Start() override;
    void OnDestroy() override { StopEffect(); }

private:
    // Records where the object stands, the first time only: a view may
    // restart the effect before it started.
    void MarkOrigin();

    bool _originMarked = false;
    Platform::Vector3 _originPosition;
    bool _up = false;
    bool _playing = false;  // a leg is under way (a caller may start it before Start)
};

// A clockwise full turn about the object's own z axis every `Duration`
// seconds, for as long as it lives.
class RotatorComponent final : public Platform::Component {
    TESSIL_CLASS(RotatorComponent, Platform::Component)
    float Duration = 2;

    void Start() override;
    void OnDestroy() override;
};

// A ring every `TimeSpan` seconds, the first one `TimeSpan` after the start:
// a child sprite that grows from `ScaleFrom` to `ScaleTo` over `Duration`,
// fading out over its second half, then goes.
class ScaleUpComponent final : public Platform::Component {
    TESSIL_CLASS(ScaleUpComponent, Platform::Component)
    ScaleUpComponent() = default;
    // A copy schedules its own rings.
    ScaleUpComponent(const ScaleUpComponent& other)
        : Platform::Component(other),
          sprite(other.sprite),
          material(other.material),
          color(other.color),
          TimeSpan(other.TimeSpan),
          Duration(other.Duration),
          ScaleFrom(other.ScaleFrom),
          ScaleTo(other.ScaleTo) {}

    std::shared_ptr<Platform::Sprite> sprite;
    std::shared_ptr<Platform::Material> material;
    Platform::Color color = Platform::Color::White();
    float TimeSpan = 0.3f;
    float Duration = 0.5f;
    float ScaleFrom = 0;
    float ScaleTo = 1;

    // Makes one ring now; returns it.
    std::shared_ptr<Platform::SceneObject> Create();

    void Start() override;
    void OnDestroy() override { StopRings(); }
    void OnRemoved() override { StopRings(); }

private:
    void StopRings();
    Platform::Engine::CallId _call = 0;
};

// Fades the object's sprite in over `AlphaUpDuration` (when above 0) while it
// shrinks to nothing over `Duration`; then it leaves its parent and goes.
class ScaleDownDestroyComponent final : public Platform::Component {
    TESSIL_CLASS(ScaleDownDestroyComponent, Platform::Component)
    static constexpr Platform::Color TransparentWhite{1, 1, 1, 0};

    float AlphaUpDuration = 0.2f;
    float Duration = 0.5f;

    void Start() override;
};

// The gravity throw as a component: the draws and the per-frame step of
// GravityFxUpdater on its own object, with the depth held at 0; once its
// lifetime has passed the object leaves its parent and goes. A frame without
// game time moves nothing. The lifetime defaults to the gravity pop's, so the
// piece goes when the rules' twin of the pop ends.
class GravityUpdater final : public Platform::Component {
    TESSIL_CLASS(GravityUpdater, Platform::Component)
    float MinForce = 0.3f;
    float MaxForce = 0.8f;
    float Gravity = 0.01f;
    float StopRate = 0.8f;
    float ScaleRate = 0.95f;
    float Rotation = 5;
    float Duration;

    GravityUpdater();
    GravityUpdater(const GravityUpdater& other);

    void Start() override;
    void Update() override;

private:
    FxUpdates::GravityFxUpdater _throw;
    float _startTime = 0;
    bool _started = false;
};

// Copies `CreateType` under the object at (OffsetX, OffsetY, OffsetZ): one at
// the start, then one whenever more than `Duration` seconds of the game clock
// have passed since the last (the first frame usually makes a second at once,
// the last time starting at clock 0). A `Count` other than 0 limits the copies
// after the first. When it goes, every child of the object goes with it.
class RepeatCreateComponent final : public Platform::Component {
    TESSIL_CLASS(RepeatCreateComponent, Platform::Component)
    RepeatCreateComponent() = default;
    RepeatCreateComponent(const RepeatCreateComponent& other)
        : Platform::Component(other),
          CreateType(other.CreateType),
          Duration(other.Duration),
          Count(other.Count),
          OffsetX(other.OffsetX),
          OffsetY(other.OffsetY),
          OffsetZ(other.OffsetZ) {}

    std::shared_ptr<Platform::SceneObject> CreateType;
    float Duration = 0.3f;
    int32_t Count = 0;
    float OffsetX = 0, OffsetY = 0, OffsetZ = 0;

    // The copy, or none without a template.
    std::shared_ptr<Platform::SceneObject> CreateNew();
    int32_t Created() const noexcept { return _created; }

    void Start() override { CreateNew(); }
    void Update() override;
    void OnDestroy() override;

private:
    float _lastCreateTime = 0;
    int32_t _created = 0;
};

}  // namespace Varnik::Views
