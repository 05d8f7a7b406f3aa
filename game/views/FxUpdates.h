#pragma once
// Per-frame effect updaters: small objects that move, scale, shake or destroy
// the scene object of an effect, run in order by the object's
// FxUpdateComponent. One object can run several at once (a curve flight and a
// timed destruction).
//
// Every random draw (curve sides, throw speeds, spin, delays) comes from the
// engine's visual random source, never from a game generator, so an effect
// cannot change a replay. Time is the engine's scaled frame time, summed by
// each updater on its own; only the gravity throw moves by fixed steps.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/types/Object.h"
#include "platform/engine/Engine.h"

namespace Varnik::FxUpdates {

inline constexpr const char* TessilNamespace = "Varnik.FxUpdates";

using Callback = std::function<void()>;

class IFxUpdater {
public:
    virtual ~IFxUpdater() = default;
    // Once, when added to a component.
    virtual void Start(Platform::SceneObject& obj) = 0;
    // Every frame while the updater is in the component's list.
    virtual void Update(Platform::SceneObject& obj) = 0;
    // When removed, or when the component goes.
    virtual void Stop(Platform::SceneObject& obj) = 0;
};

// Runs its updaters every frame in the order they were added. A finished
// updater stays in the list (and is still called) until it is removed or the
// component goes; effect objects are short-lived.
class FxUpdateComponent final : public Platform::Component {
    TESSIL_CLASS(FxUpdateComponent, Platform::Component)
    FxUpdateComponent() = default;
    // A copy (a template's component instantiated) starts with no updaters:
    // an updater belongs to one object.
    FxUpdateComponent(const FxUpdateComponent& other) : Platform::Component(other) {}

    // Appends, then starts it on this component's object; an absent updater is
    // an argument-null error and nothing is added.
    void AddUpdater(const std::shared_ptr<IFxUpdater>& updater);
    std::shared_ptr<IFxUpdater> AddHoldPostion();
    std::shared_ptr<IFxUpdater> AddGlobalMoveTo(float x, float y, float z, float duration);
    std::shared_ptr<IFxUpdater> AddScaleTo(float x, float y, float z, float duration);
    std::shared_ptr<IFxUpdater> AddDestroy(float duration);
    std::shared_ptr<IFxUpdater> AddCallBack(Callback callback, float duration);

    // Stops it (even when it is not in the list), then removes its first
    // occurrence; nothing for an absent one.
    void RemoveUpdater(const std::shared_ptr<IFxUpdater>& updater);
    // Stops and removes every updater of kind T, none skipped.
    template <class T>
    void RemoveUpdater() {
        for (std::size_t i = 0; i < _updaters.size();) {
            std::shared_ptr<IFxUpdater> u = _updaters[i];
            if (!std::dynamic_pointer_cast<T>(u)) {
                ++i;
                continue;
            }
            if (Platform::SceneObject* obj = Owner()) u->Stop(*obj);
            // Stop may have changed the list; take this very updater out.
            if (i < _updaters.size() && _updaters[i] == u)
                _updaters.erase(_updaters.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    const std::vector<std::shared_ptr<IFxUpdater>>& Updaters() const noexcept { return _updaters; }

    void Update() override;
    void OnRemoved() override;

private:
    std::vector<std::shared_ptr<IFxUpdater>> _updaters;
};

// The state of one curved flight, shared by the local and the world forms.
struct CurveFlight {
    Platform::Vector2 C, M;  // the bulge point and the moving control point
    bool Running = false;
    float Elapsed = 0;

    void Begin(Platform::Engine& engine, Platform::Vector3 from, float bulge);
    // One frame towards the goal, in world space or in the parent's; the
    // callback runs once on landing, after the object is placed.
    void Step(Platform::SceneObject& obj, bool world, Platform::Vector3 goal, Platform::Vector3 goalScale,
              float duration, std::function<void()>& callback);
};

// Flies the object, in its parent's space, along a curve that first bulges
// towards a random side, easing its scale to the goal scale; it lands exactly
// on the goal when the duration is up and then calls back once. Each frame it
// covers a growing part of the rest of the way (slow first, fast at the end).
// A goal object is followed while it moves; one that goes away leaves the goal
// at its last known point.
class CurvedGoalUpdater final : public Tessil::Object, public IFxUpdater {
    TESSIL_CLASS(CurvedGoalUpdater, Tessil::Object)
    CurvedGoalUpdater(Platform::Vector3 goal, Platform::Vector3 goalScale, float duration, float curvePower,
                      Callback callback);
    CurvedGoalUpdater(float x, float y, float z, Platform::Vector3 goalScale, float duration, float curvePower,
                      Callback callback);
    // The goal is the goal object's place in the flown object's parent space
    // (its local position when both share a parent) plus the offset.
    CurvedGoalUpdater(const std::shared_ptr<Platform::SceneObject>& goalObject, Platform::Vector3 goalOffset,
                      Platform::Vector3 goalScale, float duration, float curvePower, Callback callback);

    void Start(Platform::SceneObject& obj) override;
    void Update(Platform::SceneObject& obj) override;
    // An interrupted flight stays where it is and never calls back.
    void Stop(Platform::SceneObject&) override {}

    Platform::Vector3 Goal() const noexcept { return _goal; }
    Platform::Vector3 GoalScale() const noexcept { return _goalScale; }
    float Duration() const noexcept { return _duration; }
    float CurvePower() const noexcept { return _curvePower; }
    bool IsRunning() const noexcept { return _flight.Running; }

private:
    Platform::Vector3 _goal;
    Platform::Handle<Platform::SceneObject> _goalObject;
    Platform::Vector3 _goalOffset;
    Platform::Vector3 _goalScale;
    Callback _callback;
    CurveFlight _flight;
    float _duration;
    float _curvePower;
};

// The curve flight in world space (the scale stays local), bulging 3 units.
class GlobalCurvedGoalUpdater final : public Tessil::Object, public IFxUpdater {
    TESSIL_CLASS(GlobalCurvedGoalUpdater, Tessil::Object)
    GlobalCurvedGoalUpdater(Platform::Vector3 goal, Platform::Vector3 goalScale, float duration, Callback callback);
    GlobalCurvedGoalUpdater(float x, float y, float z, Platform::Vector3 goalScale, float duration, Callback callback);
    GlobalCurvedGoalUpdater(const std::shared_ptr<Platform::SceneObject>& goalObject, Platform::Vector3 goalScale,
                            float duration, Callback callback);

    void Start(Platform::SceneObject& obj) override;
    void Update(Platform::SceneObject& obj) override;
    void Stop(Platform::SceneObject&) override {}
    bool IsRunning() const noexcept { return _flight.Running; }

private:
    Platform::Vector3 _goal;
    Platform::Handle<Platform::SceneObject> _goalObject;
    Platform::Vector3 _goalScale;
    Callback _callback;
    CurveFlight _flight;
    float _duration;
};

// The local curve flight with a fixed bulge of 3 whose goal object can be
// replaced at any time. It lands and calls back like CurvedGoalUpdater.
class AdvGoalUpdater final : public Tessil::Object, public IFxUpdater {
    TESSIL_CLASS(AdvGoalUpdater, Tessil::Object)
    AdvGoalUpdater(Platform::Vector3 goal, Platform::Vector3 goalScale, float duration, Callback callback);
    AdvGoalUpdater(const std::shared_ptr<Platform::SceneObject>& goalObject, Platform::Vector3 goalScale,
                   float duration, Callback callback);

    // Absent keeps the last goal point.
    void SetGoal(const std::shared_ptr<Platform::SceneObject>& goalObject);

    void Start(Platform::SceneObject& obj) override;
    void Update(Platform::SceneObject& obj) override;
    void Stop(Platform::SceneObject&) override {}
    bool IsRunning() const noexcept { return _flight.Running; }

private:
    Platform::Vector3 _goal;
    Platform::Handle<Platform::SceneObject> _goalObject;
    Platform::Vector3 _goalScale;
    Callback _callback;
    CurveFlight _flight;
    float _duration;
};

// Eases the local position to (x, y, z), or to that offset from where the
// object stood at the start; once the duration has passed it pins the target
// every frame. Never calls back and never ends by itself.
class MoveToUpdater final : public Tessil::Object, public IFxUpdater {
    TESSIL_CLASS(MoveToUpdater, Tessil::Object)
    MoveToUpdater(float x, float y, float z, float duration, bool relative);
    void Start(Platform::SceneObject& obj) override;
    void Update(Platform::SceneObject& obj) override;
    void Stop(Platform::SceneObject&) override {}

private:
    float _x, _y, _z, _duration;
    bool _relative;
    float _elapsed = 0;
    Platform::Vector3 _target;
};

// MoveToUpdater in world space, never relative.
class GlobalMoveToUpdater final : public Tessil::Object, public IFxUpdater {
    TESSIL_CLASS(GlobalMoveToUpdater, Tessil::Object)
    GlobalMoveToUpdater(float x, float y, float z, float duration);
    void Start(Platform::SceneObject& obj) override;
    void Update(Platform::SceneObject& obj) override;
    void Stop(Platform::SceneObject&) override {}

private:
    float _x, _y, _z, _duration;
    float _elapsed = 0;
    Platform::Vector3 _target;
};

// Eases the local scale to (x, y, z), then pins it.
class ScaleToUpdater final : public Tessil::Object, public IFxUpdater {
    TESSIL_CLASS(ScaleToUpdater, Tessil::Object)
    ScaleToUpdater(float x, float y, float z, float duration);
    void Start(Platform::SceneObject& obj) override;
    void Update(Platform::SceneObject& obj) override;
    void Stop(Platform::SceneObject&) override {}

private:
    float _x, _y, _z, _duration;
    float _elapsed = 0;
    Platform::Vector3 _target;
};

// Keeps the local position at the target every frame; the default holds the
// object where it was when the updater was added.
class HoldPositionUpdater final : public Tessil::Object, public IFxUpdater {
    TESSIL_CLASS(HoldPositionUpdater, Tessil::Object)
    HoldPositionUpdater() : HoldPositionUpdater(0, 0, 0, true) {}
    HoldPositionUpdater(float x, float y, float z, bool relative);
    void Start(Platform::SceneObject& obj) override;
    void Update(Platform::SceneObject& obj) override;
    void Stop(Platform::SceneObject&) override {}

private:
    float _x, _y, _z;
    bool _relative;
    Platform::Vector3 _target;
};

// Calls back once when the duration has passed.
class CallBackUpdater final : public Tessil::Object, public IFxUpdater {
    TESSIL_CLASS(CallBackUpdater, Tessil::Object)
    CallBackUpdater(Callback callback, float duration);
    void Start(Platform::SceneObject&) override {}
    void Update(Platform::SceneObject& obj) override;
    void Stop(Platform::SceneObject&) override {}
    bool Called() const noexcept { return _called; }

private:
    Callback _callback;
    float _duration;
    float _elapsed = 0;
    bool _called = false;
};

// Destroys the object when the duration has passed.
class DestroyUpdater final : public Tessil::Object, public IFxUpdater {
    TESSIL_CLASS(DestroyUpdater, Tessil::Object)
    explicit DestroyUpdater(float duration);
    void Start(Platform::SceneObject&) override {}
    void Update(Platform::SceneObject& obj) override;
    void Stop(Platform::SceneObject&) override {}

private:
    float _duration;
    float _elapsed = 0;
};

// Throws the object up or down and sideways, slowing, falling, spinning and
// shrinking by fixed steps per frame; destroys it once its lifetime (on the
// engine's scaled clock) has passed.
class GravityFxUpdater final : public Tessil::Object, public IFxUpdater {
    TESSIL_CLASS(GravityFxUpdater, Tessil::Object)
    GravityFxUpdater() = default;
    GravityFxUpdater(float minForce, float maxForce, float gravity, float stopRate, float scaleRate, float rotation,
                     float duration);

    float MinForce = 0.3f;
    float MaxForce = 0.8f;
    float Gravity = 0.01f;
    float StopRate = 0.8f;
    float ScaleRate = 0.97f;
    float Rotation = 5;
    float Duration = 2;

    void Start(Platform::SceneObject& obj) override;
    void Update(Platform::SceneObject& obj) override;
    void Stop(Platform::SceneObject&) override {}

private:
    float _speedX = 0, _speedY = 0;
    Platform::Vector3 _spin;
    float _scale = 1;
    float _startTime = 0;
};

// A long fading position and rotation shake; stopping it kills the object's
// tweens. The three values are kept for callers; the shake itself uses fixed
// settings.
class ShakeUpdater final : public Tessil::Object, public IFxUpdater {
    TESSIL_CLASS(ShakeUpdater, Tessil::Object)
    ShakeUpdater(float timeSpan, float offset, float rotation)
        : _timeSpan(timeSpan), _offset(offset), _rotation(rotation) {}
    void Start(Platform::SceneObject& obj) override;
    void Update(Platform::SceneObject&) override {}
    void Stop(Platform::SceneObject& obj) override;

private:
    float _timeSpan, _offset, _rotation;
};

// A score number that jumps a little, then flies to the world point (x, y)
// shrinking, calls back and goes. Stopping it kills its tweens, so a stopped
// flight neither calls back nor destroys the object.
class PieceScoreUpdater final : public Tessil::Object, public IFxUpdater {
    TESSIL_CLASS(PieceScoreUpdater, Tessil::Object)
    PieceScoreUpdater(float x, float y, Callback callback) : _x(x), _y(y), _callback(std::move(callback)) {}
    void Start(Platform::SceneObject& obj) override;
    void Update(Platform::SceneObject&) override {}
    void Stop(Platform::SceneObject& obj) override;

private:
    float _x, _y;
    Callback _callback;
};

}  // namespace Varnik::FxUpdates
