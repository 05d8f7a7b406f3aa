#pragma once
// Tweens: values of scene objects and widgets moved over time with an easing
// curve, and sequences of them. The engine's tween system advances them in
// phase 5 of the frame; completion callbacks and sequence callbacks run there
// in the engine's common order of due calls (due moment, then insertion).
//
// Lifetimes: a tween names its target. Once the target is destroyed (or
// queued for destruction) the tween is killed in that frame and none of its
// callbacks run. Killing without completing leaves the value where it is and
// runs nothing; killing with completing snaps to the end and runs the
// completion once. Killing from inside any callback is safe.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Easing.h"
#include "platform/engine/Engine.h"

namespace Platform {

enum class LoopType : uint8_t {
    Restart,      // each loop plays forward from the start
    Yoyo,         // legs alternate forward and back
    Incremental,  // each loop continues from where the last one ended
};

class Sequence;
class TweenSystem;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    virtual ~Tween() = default;

    // ---- settings (before the tween starts)
    Tween& SetEase(Ease ease) noexcept {
        _ease = ease;
        return *this;
    }
    // Seconds before it starts; its start value is taken when the delay ends.
    Tween& SetDelay(float seconds) noexcept {
        _delay = seconds > 0 ? seconds : 0;
        return *this;
    }
    // `loops` legs (-1: endless); 0 and 1 both mean one.
    Tween& SetLoops(int32_t loops, LoopType type = LoopType::Restart) noexcept {
        _loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        _loopType = type;
        return *this;
    }
    Tween& SetUpdate(TimeKind kind) noexcept {
        _timeKind = kind;
        return *this;
    }
    // The end value given is added to the start value.
    virtual Tween& SetRelative(bool relative = true) noexcept {
        _relative = relative;
        return *this;
    }
    Tween& OnStart(Callback cb) {
        _onStart = std::move(cb);
        return *this;
    }
    Tween& OnUpdate(Callback cb) {
        _onUpdate = std::move(cb);
        ++_onUpdateSet;
        return *this;
    }
    Tween& OnComplete(Callback cb) {
        _onComplete = std::move(cb);
        return *this;
    }
    Tween& OnKill(Callback cb) {
        _onKill = std::move(cb);
        return *this;
    }

    // ---- control
    void Pause() noexcept { _paused = true; }
    void Play() noexcept { _paused = false; }
    // Stops for good. With `complete`, first jumps to the end and runs the
    // completion (once, if it has not run).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool IsActive() const noexcept { return !_killed; }
    bool IsPlaying() const noexcept { return !_killed && !_paused && !_finished; }
    bool IsComplete() const noexcept { return _finished; }
    bool IsPaused() const noexcept { return _paused; }
    Ease GetEase() const noexcept { return _ease; }
    float Duration() const noexcept { return _duration; }
    float Delay() const noexcept { return _delay; }
    int32_t Loops() const noexcept { return _loops; }
    // Delay plus every loop; negative when endless.
    double FullDuration() const noexcept { return _loops < 0 ? -1.0 : _delay + LoopLength() * _loops; }
    // One loop's length.
    virtual double LoopLength() const noexcept { return _duration; }
    int32_t CompletedLoops() const noexcept { return _completedLoops; }
    TimeKind UpdateKind() const noexcept { return _timeKind; }
    const Handle<EngineObject>& Target() const noexcept { return _target; }
    // Whether its target (when it has one) is alive and not queued for destruction.
    bool TargetAlive() const;

protected:
    friend class TweenSystem;
    friend class Sequence;

    // A callback crossed while moving to a position, with its time on this tween's timeline.
    struct Event {
        double time;
        uint64_t sequence;
        std::function<void()> call;
    };
    using Events = std::vector<Event>;

    Tween(TweenSystem& system, Handle<EngineObject> target, float duration);

    // Takes the start (and end) values when the delay ends.
    virtual void Begin() {}
    // Shows eased progress `e` of the current leg (forward from start to end).
    virtual void Apply(float e) = 0;
    // An incremental loop ended: the next one continues from the end.
    virtual void Increment() {}
    // Back to the beginning of the timeline (a restarting parent sequence).
    virtual void Rewind();
    // A killed sequence kills what it holds.
    virtual void KillChildren() {}

    // Moves this tween to `position` seconds on its own timeline (delay
    // included), applying the value and collecting the callbacks crossed.
    virtual void GotoPosition(double position, Events& events);
    void ApplyProgress(double local);
    // The completion as an event (it checks at run time that it still may run).
    Event CompletionEvent(double time);
    void RunCompletion();
    bool HasUpdateCallback() const noexcept;
    void RunUpdateCallback();

    TweenSystem& _system;
    Handle<EngineObject> _target;
    EngineObject* _targetRaw = nullptr;  // read only while _target holds
    bool _hasTarget;
    uint64_t _sequence;
    float _duration;
    float _delay = 0;
    int32_t _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = DefaultEase;
    TimeKind _timeKind = TimeKind::Scaled;
    bool _relative = false;
    bool _paused = false;
    bool _started = false;
    bool _finished = false;      // reached its end
    bool _completeRan = false;   // the completion ran (or was dropped for good)
    bool _killed = false;
    bool _nested = false;        // inside a sequence, which drives it
    bool _killing = false;
    int32_t _completedLoops = 0;
    int32_t _increments = 0;
    double _position = 0;
    Callback _onStart, _onUpdate, _onComplete, _onKill;
    // Counts OnUpdate calls: the update callback runs every frame without a
    // copy, and one set while it runs replaces it.
    uint32_t _onUpdateSet = 0;
    Callback* _runningUpdate = nullptr;  // the update callback while it runs
    uint32_t _runningUpdateSet = 0;
};

// Interpolation of one value type (unclamped: back and elastic curves overshoot).
template <class T>
struct TweenMath {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& b) { return a + b; }
    static T Diff(const T& a, const T& b) { return b - a; }
};
template <>
struct TweenMath<Vector3> {
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    static Vector3 Diff(Vector3 a, Vector3 b) { return b - a; }
};
template <>
struct TweenMath<Color> {
    static Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Diff(Color a, Color b) { return {b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a}; }
};
template <>
struct TweenMath<Quaternion> {
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return Quaternion::Slerp(a, b, t); }
    static Quaternion Add(Quaternion a, Quaternion b) { return (b * a).Normalized(); }
    static Quaternion Diff(Quaternion a, Quaternion b) { return b * a.Inverse(); }
};

// A value read and written through two functions.
template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(TweenSystem& system, Handle<EngineObject> target, Getter get, Setter set, T end, float duration)
        : Tween(system, std::move(target), duration), _get(std::move(get)), _set(std::move(set)), _end(end) {}

    // Plays from `from` to the current value; shows `from` at once.
    ValueTween& From(T from) {
        _hasFrom = true;
        _fromValue = from;
        _end = _get();
        _set(from);
        return *this;
    }
    // Plays from the given end value back to the current one.
    ValueTween& From() { return From(_end); }

    const T& StartValue() const noexcept { return _start; }
    const T& EndValue() const noexcept { return _end; }

protected:
    void Begin() override {
        _start = _hasFrom ? _fromValue : _get();
        if (_relative && !_hasFrom) _end = TweenMath<T>::Add(_start, _end);
    }
    void Apply(float e) override { _set(TweenMath<T>::Lerp(_start, _end, e)); }
    void Increment() override {
        const T step = TweenMath<T>::Diff(_start, _end);
        _start = _end;
        _end = TweenMath<T>::Add(_end, step);
    }

private:
    Getter _get;
    Setter _set;
    T _start{};
    T _end;
    T _fromValue{};
    bool _hasFrom = false;
};

// A turn about a local axis by a number of degrees (several turns allowed).
class RotateByTween final : public Tween {
public:
    RotateByTween(TweenSystem& system, SceneObject& obj, Vector3 axis, float degrees, float duration);

protected:
    void Begin() override { _start = _obj->LocalRotation(); }
    void Apply(float e) override { _obj->SetLocalRotation(_start * Quaternion::AngleAxis(_degrees * e, _axis)); }
    void Increment() override { _start = _start * Quaternion::AngleAxis(_degrees, _axis); }

private:
    SceneObject* _obj;
    Vector3 _axis;
    float _degrees;
    Quaternion _start;
};

// A shake or a punch: an offset path around the start value, ending on it.
class VibrateTween final : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;
    // A shake: `vibrato` random swings a second, each turned 180° ± up to
    // `randomness`° from the last, of `strength` (fading out when asked).
    static std::shared_ptr<VibrateTween> Shake(TweenSystem& system, Handle<EngineObject> target, Getter get, Setter set,
                                               float duration, Vector3 strength, int32_t vibrato, float randomness,
                                               bool snapping, bool fadeOut);
    // A punch: swings along `punch`, back and beyond by `elasticity`, dying away.
    static std::shared_ptr<VibrateTween> Punch(TweenSystem& system, Handle<EngineObject> target, Getter get, Setter set,
                                               Vector3 punch, float duration, int32_t vibrato, float elasticity);

    VibrateTween(TweenSystem& system, Handle<EngineObject> target, Getter get, Setter set, float duration)
        : Tween(system, std::move(target), duration), _get(std::move(get)), _set(std::move(set)) {}

protected:
    void Begin() override;
    void Apply(float e) override;

private:
    Getter _get;
    Setter _set;
    Vector3 _origin;
    std::vector<Vector3> _path;  // offsets, ending on zero
    std::function<void(VibrateTween&)> _makePath;
    bool _snapping = false;
};

// Tweens, intervals and callbacks on one timeline. Tweens put in a sequence
// belong to it: the sequence drives them, and killing it kills them.
class Sequence final : public Tween {
public:
    explicit Sequence(TweenSystem& system);

    // After everything appended so far.
    Sequence& Append(const std::shared_ptr<Tween>& tween);
    // At the same time as the last appended (or inserted) item.
    Sequence& Join(const std::shared_ptr<Tween>& tween);
    // At `time` seconds from the sequence's start.
    Sequence& Insert(float time, const std::shared_ptr<Tween>& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback cb);
    Sequence& InsertCallback(float time, Callback cb);
    // Sequences take no relative form.
    Tween& SetRelative(bool) noexcept override { return *this; }
    double LoopLength() const noexcept override { return _length; }

protected:
    void Apply(float) override {}
    void Rewind() override;
    void KillChildren() override;
    void GotoPosition(double position, Events& events) override;

private:
    struct Item {
        double at;
        std::shared_ptr<Tween> tween;
        Callback callback;
        uint64_t sequence;
    };
    void Adopt(const std::shared_ptr<Tween>& tween);
    // Moves the items to `inner` seconds into the current loop, which began at `base`.
    void GotoInner(double inner, double base, Events& events);
    void Place(double at, const std::shared_ptr<Tween>& tween);
    Sequence& InsertAt(double at, Callback cb);

    std::vector<Item> _items;
    double _length = 0;  // one loop, in double so that item times add up exactly
    double _lastStart = 0;
    uint64_t _lastSequence = 0;  // its completion comes after everything in it
    double _inner = -1;  // position inside the current loop (-1: before the start)
};

class TweenSystem final : public IFrameTimed {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;
    Engine& GetEngine() const noexcept { return _engine; }

    // ---- scene objects
    std::shared_ptr<ValueTween<Vector3>> Move(SceneObject& obj, Vector3 to, float duration);
    std::shared_ptr<ValueTween<Vector3>> LocalMove(SceneObject& obj, Vector3 to, float duration);
    std::shared_ptr<ValueTween<float>> MoveX(SceneObject& obj, float to, float duration);
    std::shared_ptr<ValueTween<float>> MoveY(SceneObject& obj, float to, float duration);
    std::shared_ptr<ValueTween<float>> LocalMoveX(SceneObject& obj, float to, float duration);
    std::shared_ptr<ValueTween<float>> LocalMoveY(SceneObject& obj, float to, float duration);
    std::shared_ptr<ValueTween<float>> MoveZ(SceneObject& obj, float to, float duration);
    std::shared_ptr<ValueTween<float>> LocalMoveZ(SceneObject& obj, float to, float duration);
    std::shared_ptr<ValueTween<Vector3>> Scale(SceneObject& obj, Vector3 to, float duration);
    std::shared_ptr<ValueTween<Vector3>> Scale(SceneObject& obj, float to, float duration) {
        return Scale(obj, Vector3(to, to, to), duration);
    }
    std::shared_ptr<ValueTween<float>> ScaleX(SceneObject& obj, float to, float duration);
    std::shared_ptr<ValueTween<float>> ScaleY(SceneObject& obj, float to, float duration);
    std::shared_ptr<ValueTween<float>> ScaleZ(SceneObject& obj, float to, float duration);
    // To world (or local) Euler angles in degrees, the shortest way.
    std::shared_ptr<ValueTween<Quaternion>> Rotate(SceneObject& obj, Vector3 eulerTo, float duration);
    std::shared_ptr<ValueTween<Quaternion>> LocalRotate(SceneObject& obj, Vector3 eulerTo, float duration);
    // Adds `degrees` about a local axis (any number of turns).
    std::shared_ptr<RotateByTween> RotateBy(SceneObject& obj, Vector3 axis, float degrees, float duration);
    std::shared_ptr<VibrateTween> ShakePosition(SceneObject& obj, float duration, Vector3 strength, int32_t vibrato = 10,
                                                float randomness = 90, bool snapping = false, bool fadeOut = true);
    std::shared_ptr<VibrateTween> ShakeRotation(SceneObject& obj, float duration, Vector3 strength, int32_t vibrato = 10,
                                                float randomness = 90, bool fadeOut = true);
    std::shared_ptr<VibrateTween> PunchPosition(SceneObject& obj, Vector3 punch, float duration, int32_t vibrato = 10,
                                                float elasticity = 1);
    std::shared_ptr<VibrateTween> PunchScale(SceneObject& obj, Vector3 punch, float duration, int32_t vibrato = 10,
                                             float elasticity = 1);

    // ---- any value, through a getter and a setter; `target` names it for kills
    template <class T>
    std::shared_ptr<ValueTween<T>> To(Handle<EngineObject> target, std::function<T()> get,
                                      std::function<void(const T&)> set, T end, float duration) {
        auto t = std::make_shared<ValueTween<T>>(*this, std::move(target), std::move(get), std::move(set), end, duration);
        Add(t);
        return t;
    }

    std::shared_ptr<Sequence> NewSequence();
    // A call after `delay` seconds, as a tween (so KillAll takes it too).
    std::shared_ptr<Sequence> DelayedCall(float delay, Tween::Callback call, TimeKind kind = TimeKind::Scaled);

    // ---- control; the counts are of tweens affected
    int32_t Kill(const EngineObject* target, bool complete = false);
    int32_t KillAll(bool complete = false);
    int32_t Pause(const EngineObject* target);
    int32_t Play(const EngineObject* target);
    // Live top-level tweens (sequences count once).
    int32_t ActiveCount() const;
    int32_t PlayingCount() const;

    void AdvanceFrame(Engine& engine, std::vector<DueCall>& due) override;

private:
    friend class Tween;
    friend class Sequence;
    void Add(const std::shared_ptr<Tween>& t) { _tweens.push_back(t); }
    template <class T>
    std::shared_ptr<ValueTween<T>> Property(SceneObject& obj, T (SceneObject::*get)() const,
                                            void (SceneObject::*set)(T), T to, float duration);

    Engine& _engine;
    std::vector<std::shared_ptr<Tween>> _tweens;
    Tween::Events _events;  // reused each frame
    // Swept from the list last frame, kept until this frame's due calls have run.
    std::vector<std::shared_ptr<Tween>> _retired;
};

}  // namespace Platform
