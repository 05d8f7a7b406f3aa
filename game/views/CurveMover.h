#pragma once
// Flies its object on a curve from where it is to a goal over a duration,
// scaling it to the goal scale, then calls its callback once and removes
// itself. The goal may follow another object (a piece that moves while the
// effect flies): it is read again every frame.
//
// The curve is a quadratic Bezier whose control point lies beside the middle
// of the straight way, in the XY plane, at (power / 10) times the distance;
// which side is drawn from the engine's visual random source, never from a
// game generator, so a flight cannot change the game.
#include <functional>
#include <memory>
#include <optional>

#include "platform/engine/Engine.h"
#include "game/board/helpers/HelpersNamespace.h"

namespace Varnik::Helpers {

class CurveMover final : public Platform::Component {
    TESSIL_CLASS(CurveMover, Platform::Component)
    // The goal in world space; nullopt keeps the last goal (the followed object is gone).
    using GoalSource = std::function<std::optional<Platform::Vector3>()>;

    CurveMover(GoalSource goal, Platform::Vector3 goalScale, float duration, float curvePower,
               std::function<void()> callback);
    CurveMover(const CurveMover&) = default;

    Platform::Vector3 GoalScale() const noexcept { return _goalScale; }
    float Duration() const noexcept { return _duration; }
    float CurvePower() const noexcept { return _curvePower; }
    // +1 or -1: the side of the straight way the curve bends to.
    float Side() const noexcept { return _side; }
    bool Finished() const noexcept { return _finished; }

    // The point at progress t (0 to 1) between start and goal.
    static Platform::Vector3 CurvePoint(Platform::Vector3 start, Platform::Vector3 goal, float power, float side,
                                        float t);

    void OnCreated(const std::shared_ptr<Platform::Component>& self) override;
    void Update() override;

private:
    void Begin();

    GoalSource _goalSource;
    Platform::Vector3 _goalScale;
    float _duration;
    float _curvePower;
    std::function<void()> _callback;
    float _side = 1;
    float _elapsed = 0;
    bool _begun = false;
    bool _finished = false;
    Platform::Vector3 _start;
    Platform::Vector3 _startScale;
    Platform::Vector3 _goal;
};

}  // namespace Varnik::Helpers
