/*
 * Moves, scales, shakes and ends scene objects through small updaters held by an
 * FxUpdateComponent. Adding an updater starts it at once, and the component then updates its list
 * in order each frame. The goal-flying updaters refresh their goal and hand it to
 * CurveFlight::Step, which moves, scales and finally calls back; the eased moves share
 * EaseTowards. A finished updater is not taken off the list: it idles or keeps writing its end
 * value until removed. When two updaters write the same value, the one added later wins the frame.
 */
#include "game/views/FxUpdates.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "platform/engine/Tweens.h"

namespace Varnik::FxUpdates {

using Platform::Handle;
using Platform::SceneObject;
using Platform::Vector2;
using Platform::Vector3;

namespace {

// Progress of a timed updater: elapsed / duration capped at 1. A duration
// that is not positive (or 0 / 0 in a frame without time) counts as done.
float Progress(float elapsed, float duration) {
    // The negated test lets NaN count as done too. So does an infinite duration, since dividing by
    // it would hold t at 0 for good.
    if (!(duration > 0) || !std::isfinite(duration)) return 1;
    const float t = elapsed / duration;
    if (std::isnan(t)) return 1;
    return std::fmin(t, 1.0f);
}

// One flight of the curve shared by the three curve updaters: the bulge point
// lies `radius` away from the start in a random direction.
struct Curve {
    Vector2 c, m;

    void Begin(Platform::Engine& engine, Vector3 p, float radius) {
        // The direction is drawn once a flight and only in XY. A radius of 0 puts c on the start,
        // which leaves the XY path straight for a goal at rest.
        const float a = engine.Random().Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        c = Vector2(p.x + radius * std::cos(a), p.y + radius * std::sin(a));
        m = Vector2(p.x, p.y);
    }

    // The next position from the current one at progress t.
    Vector3 Next(Vector3 p, Vector3 goal, float t) {
        if (t >= 1) return goal;
        // Here p is the current place, not the start, so the steps build on each other. With p.x
        // 0, c.x 3, goal.x 10 and t 0.5, k is 0.25, m.x is 4.75 and the new x is about 1.19. Z has
        // no bulge and heads for the goal directly.
        const float k = t * t;
        m.x = c.x + k * (goal.x - c.x);
        m.y = c.y + k * (goal.y - c.y);
        return Vector3(p.x + k * (m.x - p.x), p.y + k * (m.y - p.y), p.z + k * (goal.z - p.z));
    }
};

// Steps from the current scale too, but with plain t: going from 1 to 2, t 0.5 gives 1.5 and a
// following t of 0.75 gives 1.875.
Vector3 EaseScale(Vector3 s, Vector3 goal, float t) {
    if (t >= 1) return goal;
    return Vector3(s.x + t * (goal.x - s.x), s.y + t * (goal.y - s.y), s.z + t * (goal.z - s.z));
}

// The goal object's place in the flown object's parent space: its local
// position when both share a parent (the usual case: both under the board
// view), else its world position brought into that space.
std::shared_ptr<SceneObject> LiveGoal(const Handle<SceneObject>& goal) {
    // An object that still locks but is going away counts as gone, so a flight keeps its last
    // goal.
    auto g = goal.Lock();
    return g && !g->IsGoingAway() ? g : nullptr;
}

Vector3 InParentSpace(const SceneObject& obj, const SceneObject& goal) {
    if (goal.Parent() == obj.Parent()) return goal.LocalPosition();
    const Vector3 world = goal.Position();
    return obj.Parent() ? obj.Parent()->InverseTransformPoint(world) : world;
}

void RunOnce(Callback& callback) {
    // The callback is taken out before it runs, so a call that comes back here finds nothing to
    // run twice. The explicit nullptr is needed because a moved-from std::function has an
    // unspecified value.
    Callback call = std::move(callback);
    callback = nullptr;
    if (call) call();
}

// Linear ease of a value towards a target, then pinned there for good.
template <class Get, class Set>
void EaseTowards(float& elapsed, float duration, Vector3 target, Get get, Set set, float dt) {
    // Each step covers the share t of what is left from the current value: from 0 to 10 in four
    // steps of a quarter duration, the values are 2.5, 6.25, 9.06 and 10. Later calls write the
    // target again, which undoes other moves until the updater is removed. With duration 0 the
    // target is set on the first call.
    if (elapsed >= duration) {
        set(target);
        return;
    }
    elapsed += dt;
    const float t = Progress(elapsed, duration);
    const Vector3 v = get();
    set(Vector3(v.x + t * (target.x - v.x), v.y + t * (target.y - v.y), v.z + t * (target.z - v.z)));
}

}  // namespace

// ---- FxUpdateComponent

void FxUpdateComponent::AddUpdater(const std::shared_ptr<IFxUpdater>& updater) {
    if (!updater) throw Tessil::ArgumentNullException();
    _updaters.push_back(updater);
    // Start runs inside this call, not on the next frame, so put the object in place before adding
    // an updater that reads its position.
    if (SceneObject* obj = Owner()) updater->Start(*obj);
}

std::shared_ptr<IFxUpdater> FxUpdateComponent::AddHoldPostion() {
    auto u = std::make_shared<HoldPositionUpdater>();
    AddUpdater(u);
    return u;
}

std::shared_ptr<IFxUpdater> FxUpdateComponent::AddGlobalMoveTo(float x, float y, float z, float duration) {
    auto u = std::make_shared<GlobalMoveToUpdater>(x, y, z, duration);
    AddUpdater(u);
    return u;
}

std::shared_ptr<IFxUpdater> FxUpdateComponent::AddScaleTo(float x, float y, float z, float duration) {
    auto u = std::make_shared<ScaleToUpdater>(x, y, z, duration);
    AddUpdater(u);
    return u;
}

std::shared_ptr<IFxUpdater> FxUpdateComponent::AddDestroy(float duration) {
    auto u = std::make_shared<DestroyUpdater>(duration);
    AddUpdater(u);
    return u;
}

std::shared_ptr<IFxUpdater> FxUpdateComponent::AddCallBack(Callback callback, float duration) {
    auto u = std::make_shared<CallBackUpdater>(std::move(callback), duration);
    AddUpdater(u);
    return u;
}

void FxUpdateComponent::RemoveUpdater(const std::shared_ptr<IFxUpdater>& updater) {
    if (!updater) return;
    if (SceneObject* obj = Owner()) updater->Stop(*obj);
    for (auto it = _updaters.begin(); it != _updaters.end(); ++it)
        if (*it == updater) {
            _updaters.erase(it);
            break;
        }
}

void FxUpdateComponent::Update() {
    SceneObject* obj = Owner();
    if (!obj) return;
    // The length is read at every step: an updater added by a callback during
    // this pass is updated in this pass. Each call holds its updater, so one
    // removed meanwhile lives until its call returns; one that fails (its
    // callback threw) is logged and the others still run.
    for (std::size_t i = 0; i < _updaters.size(); ++i) {
        std::shared_ptr<IFxUpdater> u = _updaters[i];
        Platform::Engine::Guard("FxUpdateComponent.Update", [&] { u->Update(*obj); });
    }
}

void FxUpdateComponent::OnRemoved() {
    // The list is emptied before the first Stop, so a Stop that reaches back into this component
    // does not disturb the list being walked.
    std::vector<std::shared_ptr<IFxUpdater>> updaters = std::move(_updaters);
    _updaters.clear();
    if (SceneObject* obj = Owner())
        for (const auto& u : updaters) Platform::Engine::Guard("FxUpdateComponent.Stop", [&] { u->Stop(*obj); });
}

// ---- CurveFlight

void CurveFlight::Begin(Platform::Engine& engine, Vector3 from, float bulge) {
    Curve curve;
    curve.Begin(engine, from, bulge);
    C = curve.c;
    M = curve.m;
    Running = true;
    Elapsed = 0;
}

// The goal must be in the space that the world flag selects, world or parent space; the scale is
// local in both cases.
void CurveFlight::Step(SceneObject& obj, bool world, Vector3 goal, Vector3 goalScale, float duration,
                       Callback& callback) {
    Elapsed += obj.GetEngine().DeltaTime();
    const float t = Progress(Elapsed, duration);
    Curve curve{C, M};
    if (world)
        obj.SetPosition(curve.Next(obj.Position(), goal, t));
    else
        obj.SetLocalPosition(curve.Next(obj.LocalPosition(), goal, t));
    M = curve.m;
    obj.SetLocalScale(EaseScale(obj.LocalScale(), goalScale, t));
    if (t >= 1) {
        // By now the object stands at the goal and the flight is marked as over, so the callback
        // sees the final state and one that throws does not make the flight finish again.
        Running = false;
        RunOnce(callback);
    }
}

// ---- CurvedGoalUpdater

CurvedGoalUpdater::CurvedGoalUpdater(Vector3 goal, Vector3 goalScale, float duration, float curvePower,
                                     Callback callback)
    : _goal(goal),
      _goalScale(goalScale),
      _callback(std::move(callback)),
      _duration(duration),
      _curvePower(curvePower) {}

CurvedGoalUpdater::CurvedGoalUpdater(float x, float y, float z, Vector3 goalScale, float duration, float curvePower,
                                     Callback callback)
    : CurvedGoalUpdater(Vector3(x, y, z), goalScale, duration, curvePower, std::move(callback)) {}

CurvedGoalUpdater::CurvedGoalUpdater(const std::shared_ptr<SceneObject>& goalObject, Vector3 goalOffset,
                                     Vector3 goalScale, float duration, float curvePower, Callback callback)
    : _goalObject(goalObject),
      _goalOffset(goalOffset),
      _goalScale(goalScale),
      _callback(std::move(callback)),
      _duration(duration),
      _curvePower(curvePower) {
    if (goalObject) _goal = goalObject->LocalPosition() + goalOffset;
}

void CurvedGoalUpdater::Start(SceneObject& obj) {
    // The curve power serves directly as the bulge distance in local units. A value that is not
    // finite would spoil the positions along the way, so it becomes 0.
    _flight.Begin(obj.GetEngine(), obj.LocalPosition(), std::isfinite(_curvePower) ? _curvePower : 0);
}

void CurvedGoalUpdater::Update(SceneObject& obj) {
    if (!_flight.Running) return;
    if (auto goal = LiveGoal(_goalObject)) _goal = InParentSpace(obj, *goal) + _goalOffset;
    _flight.Step(obj, false, _goal, _goalScale, _duration, _callback);
}

// ---- GlobalCurvedGoalUpdater

GlobalCurvedGoalUpdater::GlobalCurvedGoalUpdater(Vector3 goal, Vector3 goalScale, float duration, Callback callback)
    : _goal(goal), _goalScale(goalScale), _callback(std::move(callback)), _duration(duration) {}

GlobalCurvedGoalUpdater::GlobalCurvedGoalUpdater(float x, float y, float z, Vector3 goalScale, float duration,
                                                 Callback callback)
    : GlobalCurvedGoalUpdater(Vector3(x, y, z), goalScale, duration, std::move(callback)) {}

GlobalCurvedGoalUpdater::GlobalCurvedGoalUpdater(const std::shared_ptr<SceneObject>& goalObject, Vector3 goalScale,
                                                 float duration, Callback callback)
    : _goalObject(goalObject), _goalScale(goalScale), _callback(std::move(callback)), _duration(duration) {
    if (goalObject) _goal = goalObject->Position();
}

// The bulge is a fixed 3 world units. This flight reads and writes world positions, so its goal
// needs no conversion.
void GlobalCurvedGoalUpdater::Start(SceneObject& obj) { _flight.Begin(obj.GetEngine(), obj.Position(), 3); }

void GlobalCurvedGoalUpdater::Update(SceneObject& obj) {
    if (!_flight.Running) return;
    if (auto goal = LiveGoal(_goalObject)) _goal = goal->Position();
    _flight.Step(obj, true, _goal, _goalScale, _duration, _callback);
}

// ---- AdvGoalUpdater

AdvGoalUpdater::AdvGoalUpdater(Vector3 goal, Vector3 goalScale, float duration, Callback callback)
    : _goal(goal), _goalScale(goalScale), _callback(std::move(callback)), _duration(duration) {}

AdvGoalUpdater::AdvGoalUpdater(const std::shared_ptr<SceneObject>& goalObject, Vector3 goalScale, float duration,
                               Callback callback)
    : _goalObject(goalObject), _goalScale(goalScale), _callback(std::move(callback)), _duration(duration) {
    if (goalObject) _goal = goalObject->LocalPosition();
}

// A flight under way turns to the new goal from its next Update, but its clock runs on, so it
// gains no time. Null keeps the present goal, and after landing a new one has no effect.
void AdvGoalUpdater::SetGoal(const std::shared_ptr<SceneObject>& goalObject) {
    if (goalObject) _goalObject = goalObject;
}

void AdvGoalUpdater::Start(SceneObject& obj) { _flight.Begin(obj.GetEngine(), obj.LocalPosition(), 3); }

void AdvGoalUpdater::Update(SceneObject& obj) {
    if (!_flight.Running) return;
    if (auto goal = LiveGoal(_goalObject)) _goal = InParentSpace(obj, *goal);
    _flight.Step(obj, false, _goal, _goalScale, _duration, _callback);
}

// ---- eased moves and hold

MoveToUpdater::MoveToUpdater(float x, float y, float z, float duration, bool relative)
    : _x(x), _y(y), _z(z), _duration(duration), _relative(relative) {}

void MoveToUpdater::Start(SceneObject& obj) {
    // A relative target is fixed here: at (1,2,0) an offset of (3,0,0) gives (4,2,0), whatever
    // moves the object later.
    _target = _relative ? obj.LocalPosition() + Vector3(_x, _y, _z) : Vector3(_x, _y, _z);
}

void MoveToUpdater::Update(SceneObject& obj) {
    EaseTowards(
        _elapsed, _duration, _target, [&] { return obj.LocalPosition(); }, [&](Vector3 v) { obj.SetLocalPosition(v); },
        obj.GetEngine().DeltaTime());
}

GlobalMoveToUpdater::GlobalMoveToUpdater(float x, float y, float z, float duration)
    : _x(x), _y(y), _z(z), _duration(duration) {}

void GlobalMoveToUpdater::Start(SceneObject&) { _target = Vector3(_x, _y, _z); }

// Works in world space, so after arrival the object is set back on the same world point each
// Update even while its parent moves.
void GlobalMoveToUpdater::Update(SceneObject& obj) {
    EaseTowards(
        _elapsed, _duration, _target, [&] { return obj.Position(); }, [&](Vector3 v) { obj.SetPosition(v); },
        obj.GetEngine().DeltaTime());
}

ScaleToUpdater::ScaleToUpdater(float x, float y, float z, float duration) : _x(x), _y(y), _z(z), _duration(duration) {}

void ScaleToUpdater::Start(SceneObject&) { _target = Vector3(_x, _y, _z); }

void ScaleToUpdater::Update(SceneObject& obj) {
    EaseTowards(
        _elapsed, _duration, _target, [&] { return obj.LocalScale(); }, [&](Vector3 v) { obj.SetLocalScale(v); },
        obj.GetEngine().DeltaTime());
}

HoldPositionUpdater::HoldPositionUpdater(float x, float y, float z, bool relative)
    : _x(x), _y(y), _z(z), _relative(relative) {}

void HoldPositionUpdater::Start(SceneObject& obj) {
    _target = _relative ? obj.LocalPosition() + Vector3(_x, _y, _z) : Vector3(_x, _y, _z);
}

// Overrides local positions written by updaters added before this one, but not by those added
// after it.
void HoldPositionUpdater::Update(SceneObject& obj) { obj.SetLocalPosition(_target); }

// ---- timers

CallBackUpdater::CallBackUpdater(Callback callback, float duration)
    : _callback(std::move(callback)), _duration(duration) {}

void CallBackUpdater::Update(SceneObject& obj) {
    if (_called) return;
    _elapsed += obj.GetEngine().DeltaTime();
    if (_elapsed >= _duration) {
        // The flag goes up first, so a throwing callback is not tried again. A duration of 0 or
        // less fires on the first Update.
        _called = true;
        RunOnce(_callback);
    }
}

DestroyUpdater::DestroyUpdater(float duration) : _duration(duration) {}

void DestroyUpdater::Update(SceneObject& obj) {
    _elapsed += obj.GetEngine().DeltaTime();
    if (_elapsed >= _duration) obj.GetEngine().Destroy(&obj);
}

// ---- gravity throw

GravityFxUpdater::GravityFxUpdater(float minForce, float maxForce, float gravity, float stopRate, float scaleRate,
                                   float rotation, float duration)
    : MinForce(minForce),
      MaxForce(maxForce),
      Gravity(gravity),
      StopRate(stopRate),
      ScaleRate(scaleRate),
      Rotation(rotation),
      Duration(duration) {}

void GravityFxUpdater::Start(SceneObject& obj) {
    Platform::Engine& engine = obj.GetEngine();
    Platform::VisualRandom& random = engine.Random();
    // The speeds are drawn first and each sign is then flipped with an even chance, so the throw
    // can go either way on both axes.
    _speedX = random.Range(MinForce, MaxForce);
    _speedY = random.Range(MinForce, MaxForce);
    _spin = Vector3(0, 0, random.Range(-Rotation, Rotation));
    if (random.Value() < 0.5f) _speedX = -_speedX;
    if (random.Value() < 0.5f) _speedY = -_speedY;
    _startTime = engine.Time();
}

void GravityFxUpdater::Update(SceneObject& obj) {
    const Vector3 p = obj.LocalPosition();
    // Speeds are distances per Update, while the lifetime follows engine time. Gravity is taken
    // off before damping: speed 1, gravity 0.1 and stop rate 0.9 give 0.81.
    _speedX = _speedX * StopRate;
    _speedY = (_speedY - Gravity) * StopRate;
    _scale = _scale * ScaleRate;
    obj.SetLocalPosition(Vector3(p.x + _speedX, p.y + _speedY, p.z));
    obj.Rotate(Vector3(0, 0, 1), _spin.z);
    // The scale comes from the updater's own running factor, so the scale the object had before is
    // overwritten.
    obj.SetLocalScale(Vector3(_scale, _scale, 1));
    Platform::Engine& engine = obj.GetEngine();
    if (engine.Time() - _startTime > Duration) engine.Destroy(&obj);
}

// ---- tween-driven updaters

void ShakeUpdater::Start(SceneObject& obj) {
    Platform::TweenSystem& tweens = obj.GetEngine().Tweens();
    tweens.ShakePosition(obj, 100, Vector3(0.05f, 0.05f, 0.05f), 5, 90, false, true);
    tweens.ShakeRotation(obj, 100, Vector3(10, 10, 10), 5, 90, true);
}

// Kill works by target, so tweens started on the object elsewhere end as well.
void ShakeUpdater::Stop(SceneObject& obj) { obj.GetEngine().Tweens().Kill(&obj); }

void PieceScoreUpdater::Start(SceneObject& obj) {
    Platform::Engine& engine = obj.GetEngine();
    const float rx = engine.Random().Range(-2.5f, 2.5f);
    const float ry = engine.Random().Range(-2.5f, 2.5f);
    Handle<SceneObject> handle(obj.shared_from_this());
    const float x = _x, y = _y;
    // The tweens carry their own copy of the callback; a stopped flight kills
    // them before they can call it.
    auto callback = std::make_shared<Callback>(_callback);
    engine.Tweens()
        .Move(obj, Vector3(rx, ry, -20), 0.3f)
        ->SetRelative(true)
        .SetEase(Platform::Ease::OutCubic)
        .OnComplete([handle, x, y, callback] {
            auto o = handle.Lock();
            if (!o) return;
            Platform::Engine& e = o->GetEngine();
            const float d = e.Random().Range(0.0f, 0.3f);
            e.Tweens().Move(*o, Vector3(x, y, -20), 1)->SetDelay(d).SetEase(Platform::Ease::InOutCubic);
            // Move and scaling share delay and length, so the end of the scaling also marks the
            // arrival. The callback runs before Destroy, and the object is locked again after it
            // because the callback may have removed it.
            e.Tweens()
                .Scale(*o, Vector3(0.7f, 0.7f, 1), 1)
                ->SetDelay(d)
                .SetEase(Platform::Ease::InOutCubic)
                .OnComplete([handle, callback] {
                    if (*callback) (*callback)();
                    if (auto done = handle.Lock()) done->GetEngine().Destroy(done);
                });
        });
}

void PieceScoreUpdater::Stop(SceneObject& obj) { obj.GetEngine().Tweens().Kill(&obj); }

}  // namespace Varnik::FxUpdates
