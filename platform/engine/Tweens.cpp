/*
 * Moves values over time and hands the timed callbacks to the engine. TweenSystem::AdvanceFrame
 * adds the frame's time to each running tween and calls GotoPosition, which writes the value at
 * once but gathers completions and sequence callbacks as timed events; these leave as due calls
 * with their moment within the frame. A Sequence is a tween that steps its own children the same
 * way and shifts their events to its own time. Killing only marks a tween, and a swept one is held
 * until the next frame because its completion event holds a plain pointer to it.
 */
#include "platform/engine/Tweens.h"

#include <algorithm>
#include <cmath>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/TimeRules.h"

namespace Platform {

// ---- Tween

Tween::Tween(TweenSystem& system, Handle<EngineObject> target, float duration)
    : _system(system),
      _target(std::move(target)),
      _hasTarget(_target.SerialNumber() != 0),
      _sequence(system.GetEngine().NextSequence()),
      _duration(duration > 0 && std::isfinite(duration) ? duration : 0) {
    if (auto p = _target.Lock()) _targetRaw = p.get();
}

bool Tween::TargetAlive() const {
    if (!_hasTarget) return true;
    // The engine releases objects only at frame ends, on this thread: while
    // the weak reference holds, the raw pointer is good.
    return _targetRaw && !_target.Weak().expired() && !_targetRaw->IsGoingAway() &&
           _targetRaw->Serial() == _target.SerialNumber();
}

void Tween::ApplyProgress(double local) {
    if (!(_duration > 0)) {
        Apply(1.0f);
        return;
    }
    // local is the time since the delay ended. For a yoyo with legs of 2 s at 3.5 s, the leg index
    // is 1 and legT is 0.75; leg 1 is odd and runs backwards, so p is 0.25. The leg count is
    // capped to fit the integer.
    const double legs = std::floor(local / _duration);
    const int32_t loop = legs > 2e9 ? 2000000000 : static_cast<int32_t>(legs);
    // An incremental tween moves on by one step for each loop passed. _increments remembers the
    // steps already made, so a frame that jumps from loop 1 to loop 4 makes three.
    if (_loopType == LoopType::Incremental)
        for (; _increments < loop; ++_increments) Increment();
    _completedLoops = loop;
    const double legT = (local - static_cast<double>(loop) * _duration) / _duration;
    const bool forward = !(_loopType == LoopType::Yoyo && loop % 2 == 1);
    const float p = static_cast<float>(forward ? legT : 1.0 - legT);
    Apply(Evaluate(_ease, p));
}

void Tween::GotoPosition(double position, Events& events) {
    _position = position;
    if (!_started) {
        // Position counts from the start of the delay. Begin waits until the delay is over, so a
        // start value it reads is the one of that moment and not of the tween's creation.
        if (position < _delay) return;
        _started = true;
        Begin();
        if (_onStart) {
            auto cb = _onStart;
            Engine::Guard("tween start", cb);
        }
        if (_killed) return;
    }
    double local = position - _delay;
    if (local < 0) local = 0;
    // A loop count of 0 or less has no end. With a delay of 1 s, legs of 2 s and three loops, the
    // end comes at position 7.
    if (_loops > 0 && Tessil::IsTimeUp(local, static_cast<double>(_duration) * _loops)) {
        if (_finished) return;
        // The last leg's end: the end value, or the start after an even yoyo.
        const int32_t last = _loops - 1;
        if (_loopType == LoopType::Incremental)
            for (; _increments < last; ++_increments) Increment();
        const bool forward = !(_loopType == LoopType::Yoyo && last % 2 == 1);
        Apply(forward ? 1.0f : 0.0f);
        _completedLoops = _loops;
        _finished = true;
        if (HasUpdateCallback()) RunUpdateCallback();
        // The event carries the exact end and not this frame's position, which lets it be placed
        // within the frame.
        events.push_back(CompletionEvent(_delay + static_cast<double>(_duration) * _loops));
        return;
    }
    ApplyProgress(local);
    if (HasUpdateCallback()) RunUpdateCallback();
}

bool Tween::HasUpdateCallback() const noexcept {
    // While the callback runs it is moved out of _onUpdate, so the running one counts too, as long
    // as the set number shows it has not been replaced.
    return _onUpdate || (_runningUpdate && _onUpdateSet == _runningUpdateSet);
}

void Tween::RunUpdateCallback() {
    if (!_onUpdate) {
        // Called again from inside itself (a kill that snaps to the end): the
        // same callback runs again, unless it set another meanwhile.
        if (_runningUpdate && _onUpdateSet == _runningUpdateSet) Engine::Guard("tween update", *_runningUpdate);
        return;
    }
    // Moved out while it runs, and back after unless it set another: no copy
    // of the callback per frame.
    Callback cb = std::move(_onUpdate);
    _onUpdate = nullptr;
    Callback* const outer = _runningUpdate;
    const uint32_t outerSet = _runningUpdateSet;
    _runningUpdate = &cb;
    _runningUpdateSet = _onUpdateSet;
    Engine::Guard("tween update", cb);
    const bool replaced = _onUpdateSet != _runningUpdateSet;
    _runningUpdate = outer;
    _runningUpdateSet = outerSet;
    if (!replaced) _onUpdate = std::move(cb);
}

Tween::Event Tween::CompletionEvent(double time) {
    // The system keeps every tween until its next frame's sweep, after the
    // due calls have run: a plain pointer suffices, and fits the call's own
    // storage where an owning one would be allocated each time.
    return Event{time, _sequence, [self = this] { self->RunCompletion(); }};
}

void Tween::RunCompletion() {
    if (_completeRan || _killed) return;
    // Set before the callback, so a kill with completion from inside it, or a due call after such
    // a kill, does not run it twice.
    _completeRan = true;
    if (!TargetAlive() || !_onComplete) return;
    auto cb = _onComplete;  // the callback may kill or rebind this tween
    cb();
}

void Tween::Rewind() {
    // Writes the start value back. _started stays set, so the next pass does not call Begin or the
    // start callback again and runs from the start value read the first time. Clearing _finished
    // and _completeRan lets the tween end again.
    if (_started && !_killed && TargetAlive()) Apply(0.0f);
    _position = 0;
    _finished = false;
    _completeRan = false;
    _completedLoops = 0;
}

void Tween::Kill(bool complete) {
    if (_killed || _killing) return;
    // Callbacks run below may call Kill again; _killing turns that into nothing. _killed has to
    // stay false until they are done, since RunCompletion and the sequence callbacks skip a killed
    // tween.
    _killing = true;
    if (complete && !_completeRan && TargetAlive()) {
        Events events;
        if (_loops > 0) {
            // A tween with an end is moved to it and its events are run here and now, without
            // waiting for the frame. An endless one gets the end value of a leg instead.
            GotoPosition(FullDuration(), events);
        } else {
            if (!_started) {
                _started = true;
                Begin();
            }
            Apply(1.0f);
            _finished = true;
        }
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
            return a.time != b.time ? a.time < b.time : a.sequence < b.sequence;
        });
        for (auto& e : events) Engine::Guard("tween callback", e.call);
        // Needed for the endless tween, which has no completion event, and for one already
        // finished whose due call has not run yet. Otherwise _completeRan makes it do nothing.
        if (!_killed) RunCompletion();
    }
    _killed = true;
    _killing = false;
    KillChildren();
    if (_onKill && TargetAlive()) {
        auto cb = std::move(_onKill);
        Engine::Guard("tween kill", cb);
    }
}

// ---- RotateByTween

RotateByTween::RotateByTween(TweenSystem& system, SceneObject& obj, Vector3 axis, float degrees, float duration)
    : Tween(system, Handle<EngineObject>(obj.shared_from_this()), duration), _obj(&obj), _axis(axis), _degrees(degrees) {}

// ---- VibrateTween

std::shared_ptr<VibrateTween> VibrateTween::Shake(TweenSystem& system, Handle<EngineObject> target, Getter get, Setter set,
                                                  float duration, Vector3 strength, int32_t vibrato, float randomness,
                                                  bool snapping, bool fadeOut) {
    auto t = std::make_shared<VibrateTween>(system, std::move(target), std::move(get), std::move(set), duration);
    t->_snapping = snapping;
    t->_ease = Ease::Linear;
    VisualRandom* rnd = &system.GetEngine().Random();
    // The path is made in Begin, so the random numbers are drawn when the shake starts and not
    // when it is created.
    t->_makePath = [=](VibrateTween& self) {
        // A vibrato of 10 over 0.5 s gives five points: four offsets fading by 1, 0.75, 0.5 and
        // 0.25, and a last point of zero. The minimum of 2 keeps n - 1 from being zero in the
        // division.
        const int32_t n = std::max(2, static_cast<int32_t>(std::max(1, vibrato) * self._duration));
        self._path.clear();
        float angle = rnd->Range(0.0f, 360.0f);
        for (int32_t i = 0; i < n - 1; ++i) {
            const float fade = fadeOut ? static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : 1.0f;
            const float rad = angle * 3.14159265358979f / 180.0f;
            const float c = std::cos(rad), s = std::sin(rad);
            self._path.push_back(Vector3(c * strength.x, s * strength.y, s * strength.z) * fade);
            angle += 180.0f + rnd->Range(-randomness, randomness);
        }
        self._path.push_back(Vector3::Zero());
    };
    return t;
}

std::shared_ptr<VibrateTween> VibrateTween::Punch(TweenSystem& system, Handle<EngineObject> target, Getter get, Setter set,
                                                  Vector3 punch, float duration, int32_t vibrato, float elasticity) {
    auto t = std::make_shared<VibrateTween>(system, std::move(target), std::move(get), std::move(set), duration);
    t->_makePath = [=](VibrateTween& self) {
        const int32_t n = std::max(2, static_cast<int32_t>(std::max(1, vibrato) * self._duration));
        self._path.clear();
        for (int32_t i = 0; i < n - 1; ++i) {
            const float fade = static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);
            // Odd points swing back, scaled by elasticity. Five points at elasticity 0.5 give the
            // punch times 1, -0.375, 0.5, -0.125 and 0; at elasticity 0 the odd points are the
            // origin itself.
            const float sign = i % 2 == 0 ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
            self._path.push_back(punch * (sign * fade));
        }
        self._path.push_back(Vector3::Zero());
    };
    return t;
}

void VibrateTween::Begin() {
    _origin = _get();
    if (_makePath) _makePath(*this);
}

void VibrateTween::Apply(float e) {
    // The path runs origin → path[0] → … → path.back() (zero), evenly in time.
    const auto n = static_cast<float>(_path.size());
    // With five points, e = 0.3 gives x = 1.5: segment 1, half way from point 0 to point 1.
    float x = std::clamp(e, 0.0f, 1.0f) * n;
    auto k = static_cast<size_t>(x);
    // At e = 1, k equals the number of points; it is put back on the last segment, at its end. The
    // path has at least two points by then, since Begin fills it.
    if (k >= _path.size()) k = _path.size() - 1, x = n;
    const Vector3 from = k == 0 ? Vector3::Zero() : _path[k - 1];
    const Vector3 to = _path[k];
    Vector3 v = _origin + Vector3::Lerp(from, to, x - static_cast<float>(k));
    if (e >= 1.0f) v = _origin;
    if (_snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    _set(v);
}

// ---- Sequence

Sequence::Sequence(TweenSystem& system) : Tween(system, Handle<EngineObject>(), 0) {
    _ease = Ease::Linear;
    _lastSequence = _sequence;
}

void Sequence::Adopt(const std::shared_ptr<Tween>& tween) {
    if (!tween) throw Tessil::ArgumentNullException("tween");
    if (tween.get() == this || tween->_nested)
        throw Tessil::InvalidOperationException("A tween can be in one sequence only, and once.");
    tween->_nested = true;  // the system no longer steps it; this sequence does
}

void Sequence::Place(double at, const std::shared_ptr<Tween>& tween) {
    Adopt(tween);
    _items.push_back(Item{at, tween, nullptr, tween->_sequence});
    _lastSequence = std::max(_lastSequence, tween->_sequence);
    const double full = tween->FullDuration();
    // An endless child at 2 s with a delay of 0.5 s and loops of 1 s makes the sequence at least
    // 3.5 s long.
    const double length = full < 0 ? static_cast<double>(tween->_delay) + tween->LoopLength() : full;  // endless: one loop
    // The length only grows, so an insert before the end leaves it alone. It is kept as a double,
    // and _duration is its float copy for the base class.
    _length = std::max(_length, at + length);
    _duration = static_cast<float>(_length);
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
    // Two appended tweens of 1 s and 2 s start at 0 and 1; a Join then starts at 1 too. Callbacks
    // and intervals do not move _lastStart, so a Join after them still goes with the last tween.
    _lastStart = _length;
    Place(_lastStart, tween);
    return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) {
    Place(_lastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float time, const std::shared_ptr<Tween>& tween) {
    _lastStart = time > 0 ? time : 0;
    Place(_lastStart, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (seconds > 0) _length += seconds;
    _duration = static_cast<float>(_length);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback cb) { return InsertAt(_length, std::move(cb)); }

Sequence& Sequence::InsertCallback(float time, Callback cb) { return InsertAt(time > 0 ? time : 0, std::move(cb)); }

Sequence& Sequence::InsertAt(double at, Callback cb) {
    if (!cb) throw Tessil::ArgumentNullException("cb");
    const uint64_t seq = _system.GetEngine().NextSequence();
    _items.push_back(Item{at, nullptr, std::move(cb), seq});
    _lastSequence = std::max(_lastSequence, seq);
    _length = std::max(_length, at);
    _duration = static_cast<float>(_length);
    return *this;
}

void Sequence::KillChildren() {
    for (auto& item : _items)
        if (item.tween) item.tween->Kill(false);
}

void Sequence::Rewind() {
    Tween::Rewind();
    // Before 0, so that a callback placed at 0 is passed again on the next run.
    _inner = -1;
    // Backwards, so that where several tweens drive one property the earliest writes last and its
    // start value stands.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (it->tween) it->tween->Rewind();
}

void Sequence::GotoInner(double inner, double base, Events& events) {
    const double prev = _inner;
    _inner = inner;
    for (auto& item : _items) {
        if (_killed) return;
        if (item.tween) {
            Tween& child = *item.tween;
            if (child._killed) continue;
            if (!child.TargetAlive()) {
                child._killed = true;
                continue;
            }
            const double childPos = inner - item.at;
            if (childPos < 0 && !child._started) continue;
            const size_t first = events.size();
            child.GotoPosition(childPos < 0 ? 0 : childPos, events);
            // Child times become times of this sequence: a child at 2 s ending at its own 1 s
            // gives 3 s in the first loop, and 7 s in the second loop of a 4 s sequence. Nested
            // sequences add their offsets level by level.
            for (size_t i = first; i < events.size(); ++i) events[i].time += base + item.at;
        } else if (prev < item.at && item.at <= inner) {
            // A callback is passed when it lies after prev and up to inner: one at 1.0 fires going
            // from 0.9 to 1.1 and not again from there. The event owns the sequence, and checks
            // for a kill that came before its call.
            events.push_back(Event{base + item.at, item.sequence,
                                   [self = std::static_pointer_cast<Sequence>(shared_from_this()), cb = item.callback] {
                                       if (!self->_killed) cb();
                                   }});
        }
    }
}

void Sequence::GotoPosition(double position, Events& events) {
    _position = position;
    if (!_started) {
        if (position < _delay) return;
        _started = true;
        if (_onStart) {
            auto cb = _onStart;
            Engine::Guard("tween start", cb);
        }
        if (_killed) return;
    }
    double local = position - _delay;
    if (local < 0) local = 0;
    const bool done = _loops > 0 && Tessil::IsTimeUp(local, _length * _loops);
    if (_finished) return;
    int32_t loop = 0;
    double inner = 0;
    if (_length > 0) {
        // With a length of 2 s and three loops, local 5 is loop 2 at inner 1. When done, the
        // position is the end of the last loop and not the start of one more. A sequence of length
        // 0 stays at 0, where callbacks placed at 0 still fire.
        const double legs = std::floor(local / _length);
        loop = done ? _loops - 1 : (legs > 2e9 ? 2000000000 : static_cast<int32_t>(legs));
        inner = done ? _length : local - static_cast<double>(loop) * _length;
    }
    // Finish the loops passed over, each to its end, then restart (a yoyo
    // sequence restarts as well: sequences play forward only).
    for (int32_t guard = 0; _completedLoops < loop && guard < 64 && !_killed; ++guard) {
        // A loop passed over is played to its end so that the callbacks in it are gathered, up to
        // 64 loops in one call. A jump over 200 loops plays 64 and then goes on in the loop it
        // landed in.
        GotoInner(_length, _delay + static_cast<double>(_completedLoops) * _length, events);
        ++_completedLoops;
        for (auto it = _items.rbegin(); it != _items.rend(); ++it)
            if (it->tween) it->tween->Rewind();
        _inner = -1;
    }
    _completedLoops = loop;
    if (_killed) return;
    GotoInner(inner, _delay + static_cast<double>(loop) * _length, events);
    if (done && !_killed) {
        _finished = true;
        _completedLoops = _loops;
        Event done = CompletionEvent(_delay + _length * _loops);
        // With the sequence's own, lower number the completion would sort before children ending
        // at the same time. _lastSequence is the highest number among the sequence and its items.
        done.sequence = _lastSequence;
        events.push_back(std::move(done));
    }
    if (HasUpdateCallback() && !_killed) RunUpdateCallback();
}

// ---- TweenSystem

TweenSystem::TweenSystem(Engine& engine) : _engine(engine) { engine.AddFrameTimed(this); }

TweenSystem::~TweenSystem() { _engine.RemoveFrameTimed(this); }

template <class T>
std::shared_ptr<ValueTween<T>> TweenSystem::Property(SceneObject& obj, T (SceneObject::*get)() const,
                                                     void (SceneObject::*set)(T), T to, float duration) {
    // The getter and setter hold a plain pointer. It holds good because the tween's target is the
    // same object, and a tween is not stepped once that is gone.
    SceneObject* o = &obj;
    return To<T>(Handle<EngineObject>(obj.shared_from_this()), [o, get] { return (o->*get)(); },
                 [o, set](const T& v) { (o->*set)(v); }, to, duration);
}

std::shared_ptr<ValueTween<Vector3>> TweenSystem::Move(SceneObject& obj, Vector3 to, float duration) {
    return Property<Vector3>(obj, &SceneObject::Position, &SceneObject::SetPosition, to, duration);
}
std::shared_ptr<ValueTween<Vector3>> TweenSystem::LocalMove(SceneObject& obj, Vector3 to, float duration) {
    return Property<Vector3>(obj, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, to, duration);
}
std::shared_ptr<ValueTween<Vector3>> TweenSystem::Scale(SceneObject& obj, Vector3 to, float duration) {
    return Property<Vector3>(obj, &SceneObject::LocalScale, &SceneObject::SetLocalScale, to, duration);
}

namespace {
// One axis of a vector property.
template <class Get, class Set>
auto Axis(SceneObject* o, Get get, Set set, float Vector3::*axis) {
    return std::make_pair([o, get, axis] { return ((o->*get)()).*axis; },
                          [o, get, set, axis](const float& v) {
                              // The vector is read afresh and one field changed, so MoveX and
                              // MoveY can run together: x = 3 on (1, 5, 0) gives (3, 5, 0).
                              Vector3 p = (o->*get)();
                              p.*axis = v;
                              (o->*set)(p);
                          });
}
}  // namespace

#define PLATFORM_AXIS_TWEEN(Name, Get, Set, Field)                                                              \
    std::shared_ptr<ValueTween<float>> TweenSystem::Name(SceneObject& obj, float to, float duration) {          \
        auto [g, s] = Axis(&obj, &SceneObject::Get, &SceneObject::Set, &Vector3::Field);                        \
        return To<float>(Handle<EngineObject>(obj.shared_from_this()), g, s, to, duration);                     \
    }
PLATFORM_AXIS_TWEEN(MoveX, Position, SetPosition, x)
PLATFORM_AXIS_TWEEN(MoveY, Position, SetPosition, y)
PLATFORM_AXIS_TWEEN(LocalMoveX, LocalPosition, SetLocalPosition, x)
PLATFORM_AXIS_TWEEN(LocalMoveY, LocalPosition, SetLocalPosition, y)
PLATFORM_AXIS_TWEEN(ScaleX, LocalScale, SetLocalScale, x)
PLATFORM_AXIS_TWEEN(ScaleY, LocalScale, SetLocalScale, y)
PLATFORM_AXIS_TWEEN(MoveZ, Position, SetPosition, z)
PLATFORM_AXIS_TWEEN(LocalMoveZ, LocalPosition, SetLocalPosition, z)
PLATFORM_AXIS_TWEEN(ScaleZ, LocalScale, SetLocalScale, z)
#undef PLATFORM_AXIS_TWEEN

std::shared_ptr<ValueTween<Quaternion>> TweenSystem::Rotate(SceneObject& obj, Vector3 eulerTo, float duration) {
    // The angles become one orientation here, so a number of full turns is not kept. RotateBy
    // carries its degrees as a plain number instead.
    return Property<Quaternion>(obj, &SceneObject::Rotation, &SceneObject::SetRotation, Quaternion::Euler(eulerTo),
                                duration);
}
std::shared_ptr<ValueTween<Quaternion>> TweenSystem::LocalRotate(SceneObject& obj, Vector3 eulerTo, float duration) {
    return Property<Quaternion>(obj, &SceneObject::LocalRotation, &SceneObject::SetLocalRotation,
                                Quaternion::Euler(eulerTo), duration);
}

std::shared_ptr<RotateByTween> TweenSystem::RotateBy(SceneObject& obj, Vector3 axis, float degrees, float duration) {
    auto t = std::make_shared<RotateByTween>(*this, obj, axis, degrees, duration);
    Add(t);
    return t;
}

std::shared_ptr<VibrateTween> TweenSystem::ShakePosition(SceneObject& obj, float duration, Vector3 strength,
                                                         int32_t vibrato, float randomness, bool snapping, bool fadeOut) {
    SceneObject* o = &obj;
    auto t = VibrateTween::Shake(
        *this, Handle<EngineObject>(obj.shared_from_this()), [o] { return o->LocalPosition(); },
        [o](const Vector3& v) { o->SetLocalPosition(v); }, duration, strength, vibrato, randomness, snapping, fadeOut);
    Add(t);
    return t;
}

std::shared_ptr<VibrateTween> TweenSystem::ShakeRotation(SceneObject& obj, float duration, Vector3 strength,
                                                         int32_t vibrato, float randomness, bool fadeOut) {
    SceneObject* o = &obj;
    auto t = VibrateTween::Shake(
        *this, Handle<EngineObject>(obj.shared_from_this()), [o] { return o->LocalEulerAngles(); },
        [o](const Vector3& v) { o->SetLocalEulerAngles(v); }, duration, strength, vibrato, randomness, false, fadeOut);
    Add(t);
    return t;
}

std::shared_ptr<VibrateTween> TweenSystem::PunchPosition(SceneObject& obj, Vector3 punch, float duration,
                                                         int32_t vibrato, float elasticity) {
    SceneObject* o = &obj;
    auto t = VibrateTween::Punch(
        *this, Handle<EngineObject>(obj.shared_from_this()), [o] { return o->LocalPosition(); },
        [o](const Vector3& v) { o->SetLocalPosition(v); }, punch, duration, vibrato, elasticity);
    Add(t);
    return t;
}

std::shared_ptr<VibrateTween> TweenSystem::PunchScale(SceneObject& obj, Vector3 punch, float duration, int32_t vibrato,
                                                      float elasticity) {
    SceneObject* o = &obj;
    auto t = VibrateTween::Punch(
        *this, Handle<EngineObject>(obj.shared_from_this()), [o] { return o->LocalScale(); },
        [o](const Vector3& v) { o->SetLocalScale(v); }, punch, duration, vibrato, elasticity);
    Add(t);
    return t;
}

std::shared_ptr<Sequence> TweenSystem::NewSequence() {
    auto s = std::make_shared<Sequence>(*this);
    Add(s);
    return s;
}

std::shared_ptr<Sequence> TweenSystem::DelayedCall(float delay, Tween::Callback call, TimeKind kind) {
    auto s = NewSequence();
    // A delay of 1.5 s moves the end to 1.5, where the callback then lands; with 0 or less it
    // lands at 0 and is due at the first step. The sequence has no target, so a kill by target
    // does not reach it.
    s->AppendInterval(delay);
    s->AppendCallback(std::move(call));
    s->SetUpdate(kind);
    return s;
}

int32_t TweenSystem::Kill(const EngineObject* target, bool complete) {
    if (!target) return 0;
    int32_t n = 0;
    const size_t count = _tweens.size();  // kills may start new tweens: those stay
    // An index and a held pointer, because callbacks run by Kill may add to the list. Children of
    // a sequence are skipped here: they end with their sequence. Address and serial must both
    // match, as the memory of a gone object can be used again.
    for (size_t i = 0; i < count && i < _tweens.size(); ++i) {
        auto t = _tweens[i];
        if (t->_killed || t->_nested || t->_targetRaw != target || t->_target.SerialNumber() != target->Serial())
            continue;
        t->Kill(complete);
        ++n;
    }
    return n;
}

int32_t TweenSystem::KillAll(bool complete) {
    int32_t n = 0;
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count && i < _tweens.size(); ++i) {
        auto t = _tweens[i];
        if (t->_killed || t->_nested) continue;
        t->Kill(complete);
        ++n;
    }
    return n;
}

int32_t TweenSystem::Pause(const EngineObject* target) {
    int32_t n = 0;
    for (auto& t : _tweens)
        if (!t->_killed && !t->_nested && target && t->_targetRaw == target) {
            t->Pause();
            ++n;
        }
    return n;
}

int32_t TweenSystem::Play(const EngineObject* target) {
    int32_t n = 0;
    for (auto& t : _tweens)
        if (!t->_killed && !t->_nested && target && t->_targetRaw == target) {
            t->Play();
            ++n;
        }
    return n;
}

int32_t TweenSystem::ActiveCount() const {
    int32_t n = 0;
    // Paused tweens and those still in their delay count as well.
    for (const auto& t : _tweens) n += (!t->_killed && !t->_nested && !t->_finished) ? 1 : 0;
    return n;
}

int32_t TweenSystem::PlayingCount() const {
    int32_t n = 0;
    for (const auto& t : _tweens) n += (!t->_nested && t->IsPlaying()) ? 1 : 0;
    return n;
}

void TweenSystem::AdvanceFrame(Engine& engine, std::vector<DueCall>& due) {
    // Tweens made while this runs are stepped from the next frame on; kills
    // only mark, and the list is swept at the end. Those swept last frame
    // have had their due calls run by now.
    _retired.clear();
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = _tweens[i].get();
        if (t->_killed || t->_nested || t->_paused || t->_finished) continue;
        if (!t->TargetAlive()) {
            t->_killed = true;  // its target went: nothing of it runs any more
            t->KillChildren();
            continue;
        }
        const double dt = engine.DeltaOf(t->_timeKind);
        const double pos = t->_position + dt;
        _events.clear();
        t->GotoPosition(pos, _events);
        for (auto& e : _events) {
            DueCall d;
            // Where in the frame the event fell, from 0 at its start to 1 at its end: with dt 0.1,
            // pos 2.05 and an event at 2.0 this is 0.5. A frame without time gives 0.
            d.Moment = dt > 0 ? 1.0 - (pos - e.time) / dt : 0.0;
            d.Sequence = e.sequence;
            d.Call = std::move(e.call);
            due.push_back(std::move(d));
        }
    }
    // A swept tween is still held until the next frame: its due calls point at it.
    for (auto& t : _tweens)
        if (t->_killed || t->_nested || t->_finished) _retired.push_back(std::move(t));
    // Entries moved to _retired are null now, and go. Nested tweens leave the list here as well,
    // held by their sequence.
    std::erase_if(_tweens, [](const std::shared_ptr<Tween>& t) { return !t; });
}

}  // namespace Platform
