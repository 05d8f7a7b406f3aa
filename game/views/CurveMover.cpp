/*
 * Runs one flight from Update: the first call notes where the object starts, then each frame of
 * the flight re-reads the goal, adds the frame time and places the object on the curve. The call
 * that reaches the end snaps to the goal, destroys the component and runs the callback. OnCreated
 * draws the bend side beforehand.
 */
#include "game/views/CurveMover.h"

#include <cmath>
#include <utility>

namespace Varnik::Helpers {

using Platform::Vector3;

CurveMover::CurveMover(GoalSource goal, Vector3 goalScale, float duration, float curvePower,
                       std::function<void()> callback)
    : _goalSource(std::move(goal)),
      _goalScale(goalScale),
      _duration(std::isfinite(duration) && duration > 0 ? duration : 0),
      _curvePower(std::isfinite(curvePower) ? curvePower : 0),
      _callback(std::move(callback)) {}

void CurveMover::OnCreated(const std::shared_ptr<Platform::Component>&) {
    _side = GetEngine().Random().Value() < 0.5f ? -1.0f : 1.0f;
}

Vector3 CurveMover::CurvePoint(Vector3 start, Vector3 goal, float power, float side, float t) {
    const Vector3 way = goal - start;
    const float length = std::sqrt(way.x * way.x + way.y * way.y);
    Vector3 control = (start + goal) * 0.5f;
    if (length > 0) {
        const Vector3 normal(-way.y / length, way.x / length, 0);
        // From (0,0) to (10,0) with power 2 and side 1 the bend is 2, so the control point is
        // (5,2) and the path peaks at (5,1) when t is 0.5.
        const float bend = length * (power / 10.0f) * side;
        control = control + normal * bend;
    }
    const float u = 1 - t;
    return start * (u * u) + control * (2 * u * t) + goal * (t * t);
}

void CurveMover::Begin() {
    Platform::SceneObject* obj = Owner();
    _start = obj->Position();
    _startScale = obj->LocalScale();
    _goal = _start;
    _begun = true;
}

void CurveMover::Update() {
    if (_finished) return;
    Platform::SceneObject* obj = Owner();
    if (!obj) return;
    if (!_begun) Begin();
    if (_goalSource)
        if (auto g = _goalSource()) _goal = *g;
    _elapsed += GetEngine().DeltaTime();
    const float t = _duration > 0 ? std::fmin(_elapsed / _duration, 1.0f) : 1.0f;
    if (t >= 1) {
        obj->SetPosition(_goal);
        obj->SetLocalScale(_goalScale);
        _finished = true;
        // The callback is moved to a local because the component has already been handed to
        // Destroy when it runs.
        auto callback = std::move(_callback);
        _callback = nullptr;
        GetEngine().Destroy(this);
        if (callback) callback();
        return;
    }
    obj->SetPosition(CurvePoint(_start, _goal, _curvePower, _side, t));
    obj->SetLocalScale(Vector3::Lerp(_startScale, _goalScale, t));
}

}  // namespace Varnik::Helpers
