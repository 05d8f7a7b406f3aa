#pragma once
// The headless engine: scene objects, frame step, time, delayed calls and
// scenes. One instance drives one game; Engine::Current() is the instance the
// game code reaches (the last one made and not yet destroyed).
//
// One frame, Step(dt), runs in this fixed order (the board's replays and the
// tests rely on it; change it only with them):
//   1. Frame start: the time values advance (scaled by the time scale), the
//      input snapshot of this frame is taken, a pending scene load advances
//      (finishing one unloads the old scene and builds the new one), the
//      components made since the last frame join the per-frame lists, and
//      Start runs on every component that has not started and is active and
//      enabled (components made while this runs start in the same pass).
//   2. Fixed steps: as many as the scaled-time accumulator holds whole fixed
//      steps. Each drains the main-thread action queue first, then calls
//      FixedUpdate on the started, active and enabled components.
//   3. Update, in the stable order: update order (lower first; the board seam
//      names the game scene's components' orders), then creation order.
//   4. LateUpdate, in the same order.
//   5. Due calls: the tween systems advance, then the delayed calls and the
//      tween completions that fell due run by due moment in this frame, then
//      by insertion. A call added while these run is due next frame at the
//      earliest.
//   6. End of frame: queued destructions run (OnDisable, then OnDestroy once,
//      children with their parent), then the memory of everything destroyed
//      this frame is released (with a release budget, oldest first while the
//      budget lasts: a whole scene let go is freed over the next frames).
// A component joins the lists at the start of the frame after it was made, and
// gets no per-frame hook before its Start. A component whose object is
// destroyed, or queued for destruction, gets no further per-frame hook. A hook
// that throws is logged through the environment device; the frame goes on.
//
// All time comes from Step's argument, or from Tessil::Clock through Tick():
// nothing here reads a system clock or sleeps.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/helpers/ActionQueue.h"
#include "framework/core/base/EventArgs.h"
#include "framework/core/base/DateTime.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Templates.h"
#include "platform/engine/VisualRandom.h"

namespace Platform {

// Which clock a timed thing follows.
enum class TimeKind : uint8_t {
    Scaled,    // the game clock, which the time scale speeds up, slows or stops
    Unscaled,  // real time, whatever the time scale
};

// One callback due in this frame, from the delayed calls or a tween system.
// Where a due call goes in its frame: by moment, then insertion order, then
// the order collected (what a stable sort keeps). Sorting these keys in place
// orders a frame's calls without the buffer a stable sort takes.
struct DueOrderKey {
    double Moment;
    uint64_t Sequence;
    uint32_t Index;
    friend bool operator<(const DueOrderKey& a, const DueOrderKey& b) noexcept {
        if (a.Moment != b.Moment) return a.Moment < b.Moment;
        if (a.Sequence != b.Sequence) return a.Sequence < b.Sequence;
        return a.Index < b.Index;
    }
};
// The keys of `calls`, sorted (a moment that is no number counts as 0).
template <class Calls>
void OrderDueCalls(const Calls& calls, std::vector<DueOrderKey>& keys) {
    keys.clear();
    for (uint32_t i = 0; i < calls.size(); ++i) {
        const double m = calls[i].Moment;
        keys.push_back(DueOrderKey{m == m ? m : 0.0, calls[i].Sequence, i});
    }
    std::sort(keys.begin(), keys.end());
}

struct DueCall {
    // Where in this frame it fell due, 0 (frame start) to 1 (frame end); calls
    // overdue from earlier frames are below 0.
    double Moment = 0;
    uint64_t Sequence = 0;  // insertion order across all timed things
    std::function<void()> Call;
};

// Something that advances with the frame and hands its due callbacks to the
// engine to be run in the common order (the tween systems).
class IFrameTimed {
public:
    virtual ~IFrameTimed() = default;
    // Advance by this frame's time and append the callbacks that fell due.
    virtual void AdvanceFrame(Engine& engine, std::vector<DueCall>& due) = 0;
};

class TweenSystem;
class Camera;
class AudioOutput;

enum class ScreenOrientation : int32_t { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

struct ScreenInfo {
    int32_t Width = 1280;
    int32_t Height = 720;
    float Dpi = 96.0f;
    ScreenOrientation Orientation = ScreenOrientation::LandscapeLeft;
};

// A deep copy made ahead of its use and kept outside every scene: none of its
// hooks has run and it holds no place in the creation order yet. Placing it
// (Engine::Place) does what the rest of Instantiate does, so that a copy made
// ahead and placed later is the copy Instantiate would have made then.
class DetachedCopy {
public:
    DetachedCopy() = default;
    DetachedCopy(DetachedCopy&&) noexcept = default;
    DetachedCopy& operator=(DetachedCopy&&) noexcept = default;
    explicit operator bool() const noexcept { return static_cast<bool>(_root); }
    // The copy's root (read only: what the copy is must stay what was copied).
    const SceneObject* Root() const noexcept { return _root.get(); }

private:
    friend class Engine;
    std::shared_ptr<SceneObject> _root;
    CopyMap _map;
    std::vector<std::shared_ptr<Component>> _made;
    std::vector<EngineObject*> _order;  // objects and components in creation order
    Vector3 _position;
    Quaternion _rotation;
    Vector3 _scale;
};

// A DetachedCopy made in pieces (Engine::CopyInPieces), so that copying a
// large tree ahead can spread over frames: each Step copies the next objects
// with their components, in the order a copy in one go makes them, and keeps
// its place. Once no piece is left, Take gives what CopyAhead gives (the
// same creation order, the same map).
//
// The original is a detached tree (a template): no hook of a scene reaches
// it, so it stays as it was between pieces as long as its owner leaves it
// alone, which is the owner's to keep (a field changed between pieces is not
// seen). What the engine can see it checks as each piece begins: an original
// that has entered a scene is refused (its hooks may have changed it), and
// one whose objects not yet copied were destroyed or moved is copied afresh.
// Letting an unfinished copy go leaves nothing behind: no hook has run on it.
class TreeCopy {
public:
    // No bound: the rest in one piece.
    static constexpr size_t Whole = static_cast<size_t>(-1);

    TreeCopy() = default;
    // What is moved from is empty.
    TreeCopy(TreeCopy&& other) noexcept { *this = std::move(other); }
    TreeCopy& operator=(TreeCopy&& other) noexcept;
    // Whether a copy is under way or done and not yet taken.
    explicit operator bool() const noexcept { return _engine != nullptr; }
    bool Done() const noexcept { return _engine && _done; }
    // Copies objects (each with its components) until `upTo` objects and
    // components are made, at least one object; whether any is left. An
    // original destroyed since the copy began is an argument error.
    bool Step(size_t upTo);
    // The finished copy, emptying this; before the last piece an invalid
    // operation.
    DetachedCopy Take();
    // Objects and components made so far (again from 0 when started afresh).
    size_t Made() const noexcept { return _count; }

private:
    friend class Engine;
    struct Open {
        std::shared_ptr<const SceneObject> From;
        SceneObject* To;
        size_t Next;                          // the next child of From to copy
        const SceneObject* Last = nullptr;    // the child copied before it
    };
    Engine* _engine = nullptr;
    std::shared_ptr<const SceneObject> _original;
    DetachedCopy _copy;
    std::vector<Open> _open;
    size_t _count = 0;
    size_t _pieces = 0;  // pieces before this one since the copy began
    bool _ordered = false;   // the creation order is kept, for Place
    bool _inPieces = false;  // the original must stay detached between pieces
    bool _done = false;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the game code talks to; null when there is none.
    static Engine* Current() noexcept;

    // ---- objects
    // A new active root object in the active scene, or a child of `parent`.
    std::shared_ptr<SceneObject> CreateObject(std::string name, SceneObject* parent = nullptr);
    // A new object outside every scene (a template's): never woken or updated.
    std::shared_ptr<SceneObject> CreateDetachedObject(std::string name);
    // A deep copy (object, children, components) placed under `parent` (or
    // as a root of the active scene). With `worldPositionStays` the copy keeps
    // the original's world placement, otherwise its local one. The copies'
    // creation hooks run, then they wake when active.
    std::shared_ptr<SceneObject> Instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                                             bool worldPositionStays = false);
    // The first half of Instantiate, done ahead: the copied tree, no hook run.
    DetachedCopy CopyAhead(const SceneObject& original);
    // The same copy made in pieces (see TreeCopy); the original must be
    // detached (not in a scene) and alive, else an argument error.
    TreeCopy CopyInPieces(const SceneObject& original);
    // The second half: places a copy made ahead (emptying it) as Instantiate
    // places its own, with the original's placement as it was when copied.
    std::shared_ptr<SceneObject> Place(DetachedCopy&& copy, SceneObject* parent = nullptr,
                                       bool worldPositionStays = false);

    // Destroys the object (with its children) at the end of this frame; a
    // second call, or one on a destroyed object, does nothing.
    void Destroy(SceneObject* obj);
    void Destroy(const std::shared_ptr<SceneObject>& obj) { Destroy(obj.get()); }
    // Destroys after `delay` seconds of scaled time.
    void Destroy(const std::shared_ptr<SceneObject>& obj, float delay);
    void Destroy(Component* component);
    // Destroys now: hooks run before this returns; memory goes at the end of the frame.
    void DestroyImmediate(SceneObject* obj);
    // The root of `obj` survives scene loads.
    void KeepAcrossLoads(SceneObject* obj);

    // The roots of the loaded scenes and the kept objects, in order.
    const std::vector<std::shared_ptr<SceneObject>>& RootObjects() const noexcept { return _roots; }
    // An active object by name (anywhere) or by a "/" path from a root; null when none.
    std::shared_ptr<SceneObject> Find(std::string_view nameOrPath) const;
    // The first live component of type T on an active object, depth first in root order.
    template <class T>
    std::shared_ptr<T> FindObjectOfType() const;
    template <class T>
    std::vector<std::shared_ptr<T>> FindObjectsOfType() const;

    // ---- frame and time
    // Runs one frame of `deltaSeconds` real time (negative or NaN counts as 0).
    void Step(float deltaSeconds);
    // What a window may do once a frame is drawn, ahead of the next Step:
    // the build of a scene due at its start (SceneManager::BuildDueLoad).
    void AfterDraw();
    // Runs one frame of the real time that passed on Tessil::Clock since the
    // last Tick (at most MaximumDeltaTime).
    void Tick();

    float DeltaTime() const noexcept { return _deltaTime; }
    // Whether a Step is running (its delta is this frame's, not the last one's).
    bool InFrame() const noexcept { return _inFrame; }
    float UnscaledDeltaTime() const noexcept { return _unscaledDeltaTime; }
    float Time() const noexcept { return static_cast<float>(_time); }
    float UnscaledTime() const noexcept { return static_cast<float>(_unscaledTime); }
    double TimeExact() const noexcept { return _time; }
    double UnscaledTimeExact() const noexcept { return _unscaledTime; }
    // Time of the clock that `kind` names.
    double TimeOf(TimeKind kind) const noexcept { return kind == TimeKind::Scaled ? _time : _unscaledTime; }
    double DeltaOf(TimeKind kind) const noexcept { return kind == TimeKind::Scaled ? _deltaTime : _unscaledDeltaTime; }
    float TimeScale() const noexcept { return _timeScale; }
    // Negative and NaN scales count as 0.
    void SetTimeScale(float scale) noexcept;
    float FixedDeltaTime() const noexcept { return _fixedDeltaTime; }
    // Steps of zero or less (or NaN) are refused with an out-of-range error.
    void SetFixedDeltaTime(float seconds);
    // The time inside the fixed step being run (or of the last one).
    float FixedTime() const noexcept { return static_cast<float>(_fixedTime); }
    // The longest frame the fixed accumulator takes in: a long stall runs at
    // most this much game time of fixed steps.
    float MaximumDeltaTime() const noexcept { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds) noexcept { _maximumDeltaTime = seconds > 0 ? seconds : _maximumDeltaTime; }
    int64_t FrameCount() const noexcept { return _frameCount; }
    int32_t TargetFrameRate() const noexcept { return _targetFrameRate; }
    void SetTargetFrameRate(int32_t fps) noexcept { _targetFrameRate = fps; }
    // Real seconds since this engine was made, on Tessil::Clock.
    double RealtimeSinceStartup() const;
    // Frees what was destroyed while `clock` (seconds) says less than
    // `seconds` went by in the frame's release, the oldest first; the rest
    // waits for the next frames (and goes at the latest with the engine).
    // Without a clock everything destroyed is freed at the end of its frame.
    // Nothing waiting is alive or reachable from the scene: it only holds
    // memory, and its destructors run later.
    void SetReleaseBudget(double seconds, std::function<double()> clock);
    // Destroyed objects and components whose memory waits to be freed (an
    // object counts once, with whatever it still holds).
    size_t WaitingRelease() const noexcept { return _graveyard.size() + _releasing.size(); }

    // ---- delayed and repeating calls
    using CallId = uint64_t;
    // Runs `call` once `delay` seconds of `kind` time have passed (in phase 5
    // of a later frame). With an owner, nothing runs once the owner is gone.
    CallId DelayedCall(float delay, std::function<void()> call, TimeKind kind = TimeKind::Scaled,
                       Handle<EngineObject> owner = {});
    // Runs `call` after `delay`, then every `interval` seconds (at most once a
    // frame; an interval of zero or less means every frame).
    CallId RepeatingCall(float delay, float interval, std::function<void()> call, TimeKind kind = TimeKind::Scaled,
                         Handle<EngineObject> owner = {});
    // False when no such call is waiting.
    bool CancelCall(CallId id);
    // Cancels every call whose owner is `owner`.
    int32_t CancelCalls(const EngineObject* owner);
    int32_t PendingCallCount() const noexcept { return static_cast<int32_t>(_calls.size()); }
    // The next number of the common insertion order of timed things.
    uint64_t NextSequence() noexcept { return ++_sequence; }
    void AddFrameTimed(IFrameTimed* timed);
    void RemoveFrameTimed(IFrameTimed* timed);

    // ---- main-thread queue: drained at the start of every fixed step
    Tessil::Collections::ActionQueue& MainThreadQueue() noexcept { return _mainQueue; }

    // ---- application events, sent to the live components of active objects
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // ---- services
    SceneManager& Scenes() noexcept { return *_scenes; }
    TemplateLibrary& Templates() noexcept { return *_templates; }
    // The tweens of this engine, advanced in phase 5.
    TweenSystem& Tweens() noexcept { return *_tweens; }
    // Where audio sources play (headless: a record of what was played).
    AudioOutput& Audio() noexcept { return *_audio; }
    // Sprites and materials loaded by resource path.
    SpriteLibrary& SpriteAssets() noexcept { return _spriteAssets; }
    Input& GetInput() noexcept { return _input; }
    Application& App() noexcept { return _app; }
    VisualRandom& Random() noexcept { return _random; }
    ScreenInfo& Screen() noexcept { return _screen; }
    const ScreenInfo& Screen() const noexcept { return _screen; }

    // Runs a hook, logging whatever it throws.
    template <class F>
    static void Guard(const char* hook, F&& f) noexcept;
    static void LogHookFailure(const char* hook) noexcept;

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneManager;
    friend class Camera;
    friend class TreeCopy;

    struct TimedCall {
        CallId Id;
        uint64_t Sequence;
        TimeKind Kind;
        double Start;
        double Delay;
        double Interval;  // < 0: once
        std::function<void()> Call;
        Handle<EngineObject> Owner;
        bool HasOwner;
        std::shared_ptr<bool> Cancelled;
    };

    void RegisterComponent(Component* c);
    void MergePendingComponents();
    void RunStarts();
    void RunFixedSteps();
    void RunList(std::vector<Component*>& list, uint32_t hook);
    void RunDueCalls();
    void RunDestructions();
    void ReleaseDead();
    void SortLists();

    // Activation (Awake/OnEnable/OnDisable) of `obj` and its subtree after a change.
    void RefreshActive(SceneObject& obj);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void DestroyTree(SceneObject& obj);
    void DestroyComponentNow(Component& c);
    void Bury(std::shared_ptr<SceneObject> obj) { _graveyard.push_back(Grave{std::move(obj), nullptr}); }
    void Bury(std::shared_ptr<Component> c) { _graveyard.push_back(Grave{nullptr, std::move(c)}); }
    // Frees the oldest waiting entry; a tree held by nothing else is taken
    // apart first, its components and children freed next, one by one.
    void ReleaseOne();
    void AddRoot(const std::shared_ptr<SceneObject>& obj, int32_t sceneId);
    // Marks a subtree as part of the scene and registers its components.
    void EnterScene(SceneObject& obj);
    void RemoveRoot(const SceneObject* obj);
    std::vector<std::shared_ptr<SceneObject>>* SiblingsOf(SceneObject& obj);
    // An object and its components copied (no children), noted in `copy`'s
    // map and lists; how many objects and components it made.
    size_t CopyOne(const SceneObject& from, DetachedCopy& copy, bool ordered, std::shared_ptr<SceneObject>& out);
    // The next piece of `copy` (see TreeCopy::Step).
    bool CopySome(TreeCopy& copy, size_t upTo);
    TreeCopy StartCopy(const SceneObject& original, bool inPieces, bool ordered);
    static bool SameShape(const SceneObject& original, const SceneObject& copy);
    void FrameDueMoment(double due, TimeKind kind, double& moment) const;
    // Upkeep of the name counts (see _namesInScene).
    void CountName(const std::string& name, int32_t delta);
    void RenameInScene(const SceneObject& obj, const std::string& from, const std::string& to);

    // Time.
    double _time = 0, _unscaledTime = 0, _fixedTime = 0;
    double _accumulator = 0;
    float _deltaTime = 0, _unscaledDeltaTime = 0;
    float _timeScale = 1, _fixedDeltaTime = 0.02f, _maximumDeltaTime = 1.0f / 3.0f;
    int64_t _frameCount = 0;
    int32_t _targetFrameRate = -1;
    Tessil::DateTime _startedAt;
    Tessil::DateTime _lastTick;
    bool _ticked = false;

    // Objects and per-frame lists (raw pointers into live components; dead
    // ones are removed before their memory is released).
    std::vector<std::shared_ptr<SceneObject>> _roots;
    std::vector<Component*> _pending;
    std::vector<Component*> _startList;
    std::vector<Component*> _updateList, _lateList, _fixedList;
    bool _listsDirty = false;   // a component died or changed its order
    bool _inFrame = false;
    std::vector<std::shared_ptr<SceneObject>> _destroyQueue;
    std::vector<std::shared_ptr<Component>> _componentDestroyQueue;
    // The dead waiting to be freed: buried this frame, then released oldest
    // first (_releasing), under the release budget when there is one.
    struct Grave {
        std::shared_ptr<SceneObject> Object;
        std::shared_ptr<Component> Part;
    };
    std::vector<Grave> _graveyard;
    std::deque<Grave> _releasing;
    double _releaseBudget = 0;
    std::function<double()> _releaseClock;

    // Timed calls.
    std::vector<TimedCall> _calls;
    std::vector<TimedCall> _callsAdded;  // added during phase 5: join after it
    bool _runningDue = false;
    CallId _nextCallId = 0;
    uint64_t _sequence = 0;
    std::vector<IFrameTimed*> _frameTimed;
    // Per-frame work lists, kept across frames so that a steady frame
    // allocates nothing: the timers walked, the calls collected, the calls run.
    std::vector<IFrameTimed*> _timedThisFrame;
    std::vector<DueCall> _due;
    std::vector<DueCall> _dueRunning;
    std::vector<DueOrderKey> _dueOrder;
    // Cameras between OnEnable and OnDisable: Camera::Main asks every frame,
    // from several views, and a walk of the scene for it allocated each time.
    std::vector<Camera*> _enabledCameras;
    // The components and children an activation change walks (RefreshActive).
    std::vector<void*> _activating;
    // How many live objects that entered a scene bear each name. Every object
    // Find can reach is one of these, so a name counted 0 is found nowhere and
    // needs no walk (windows look for objects most scenes do not have).
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> _namesInScene;

    Tessil::Collections::ActionQueue _mainQueue;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<TemplateLibrary> _templates;
    std::unique_ptr<TweenSystem> _tweens;
    std::unique_ptr<AudioOutput> _audio;
    Input _input;
    SpriteLibrary _spriteAssets;
    Application _app;
    VisualRandom _random;
    ScreenInfo _screen;
};

template <class F>
void Engine::Guard(const char* hook, F&& f) noexcept {
    try {
        f();
    } catch (...) {
        LogHookFailure(hook);
    }
}

template <class T>
std::shared_ptr<T> Engine::FindObjectOfType() const {
    for (const auto& r : _roots) {
        if (!r->ActiveInHierarchy()) continue;
        if (auto c = r->GetComponentInChildren<T>(false)) return c;
    }
    return nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> Engine::FindObjectsOfType() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& r : _roots) {
        if (!r->ActiveInHierarchy()) continue;
        for (auto& c : r->GetComponentsInChildren<T>(false)) out.push_back(std::move(c));
    }
    return out;
}

}  // namespace Platform
