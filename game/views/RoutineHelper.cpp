/*
 * Instance supplies a single live helper, and its Update drives the work: first the wait list,
 * then one step of each routine. Named calls run on the engine's timer instead, with _calls
 * mapping each name to its pending engine call. Callbacks may call back into the helper, so the
 * maps are updated and walked in an order that allows this.
 */
#include "game/views/RoutineHelper.h"

#include <utility>

namespace Varnik::Helpers {

namespace {
Platform::Handle<RoutineHelper>& InstanceHandle() {
    static Platform::Handle<RoutineHelper> instance;
    return instance;
}
}  // namespace

std::shared_ptr<RoutineHelper> RoutineHelper::Instance() {
    // A helper already marked for destruction can still be locked, so it is passed over and
    // replaced by a new one.
    if (auto live = InstanceHandle().Lock(); live && !live->IsGoingAway()) return live;
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine) return nullptr;
    auto obj = engine->CreateObject(ObjectName);
    engine->KeepAcrossLoads(obj.get());
    auto helper = obj->AddComponent<RoutineHelper>();
    InstanceHandle() = helper;
    return helper;
}

RoutineHelper::RoutineId RoutineHelper::StartRoutine(std::function<bool()> step) {
    if (!step) return 0;
    // Ids start at 1, which leaves 0 to mean that no routine was started.
    const RoutineId id = ++_nextRoutine;
    _routines.emplace(id, std::move(step));
    return id;
}

bool RoutineHelper::StopRoutine(RoutineId id) { return _routines.erase(id) > 0; }

void RoutineHelper::StopAllRoutines() { _routines.clear(); }

void RoutineHelper::ScheduleCall(const std::string& name, float delay, std::function<void()> call) {
    CancelCall(name);
    Platform::Handle<Platform::EngineObject> owner(Self<Platform::EngineObject>());
    const auto id = GetEngine().DelayedCall(
        delay,
        [this, name, call = std::move(call)] {
            // Removed before the call runs, so the call can schedule its own name again; erasing
            // afterwards would drop that new entry.
            _calls.erase(name);
            if (call) call();
        },
        Platform::TimeKind::Scaled, owner);
    _calls[name] = id;
}

bool RoutineHelper::CancelCall(const std::string& name) {
    auto it = _calls.find(name);
    if (it == _calls.end()) return false;
    GetEngine().CancelCall(it->second);
    _calls.erase(it);
    return true;
}

bool RoutineHelper::IsCallScheduled(const std::string& name) const { return _calls.count(name) > 0; }

void RoutineHelper::WaitSecond(std::function<void()> action) {
    if (action) _waitList.push_back(std::move(action));
}

void RoutineHelper::Update() {
    if (_waitTime == 1) {
        _waitTime = 0;
        // The list is kept: the actions ran once because the wait time is spent.
        const auto actions = _waitList;
        for (const auto& action : actions) Platform::Engine::Guard("RoutineHelper.WaitSecond", action);
    }
    // A step may start or stop routines: walk the ids present now.
    std::vector<RoutineId> ids;
    ids.reserve(_routines.size());
    for (const auto& [id, step] : _routines) ids.push_back(id);
    for (RoutineId id : ids) {
        // Looked up again because an earlier step in this frame may have stopped this routine.
        // Routines started during the walk wait for the next frame.
        auto it = _routines.find(id);
        if (it == _routines.end()) continue;
        // Runs a copy, since a step that stops its own routine erases the stored function while it
        // is still executing.
        auto step = it->second;
        bool more = false;
        Platform::Engine::Guard("RoutineHelper.Routine", [&] { more = step(); });
        if (!more) _routines.erase(id);
    }
}

void RoutineHelper::OnDestroy() {
    _routines.clear();
    // The scheduled lambdas hold a raw this pointer, so none may stay pending after the helper
    // goes.
    for (const auto& [name, id] : _calls) GetEngine().CancelCall(id);
    _calls.clear();
}

}  // namespace Varnik::Helpers
