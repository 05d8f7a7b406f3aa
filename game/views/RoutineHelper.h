#pragma once
// The one persistent component on which long-running work (the resource
// download) runs its step-wise routines and named delayed calls.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "helpers/HelpersNamespace.h"

namespace Varnik::Helpers {

class RoutineHelper final : public Platform::Component {
    TESSIL_CLASS(RoutineHelper, Platform::Component)
    static constexpr const char* ObjectName = "RoutineHelper";

    // The helper, created on first use or after the previous one was
    // destroyed, on an object kept across scene loads. None without an engine.
    static std::shared_ptr<RoutineHelper> Instance();

    // A routine is a step function called once a frame until it returns false.
    using RoutineId = uint64_t;
    RoutineId StartRoutine(std::function<bool()> step);
    // False when no such routine runs.
    bool StopRoutine(RoutineId id);
    void StopAllRoutines();
    int32_t RunningRoutines() const noexcept { return static_cast<int32_t>(_routines.size()); }

    // A named call after `delay` seconds; a second schedule under the same
    // name replaces the first.
    void ScheduleCall(const std::string& name, float delay, std::function<void()> call);
    // False when no call of that name is waiting.
    bool CancelCall(const std::string& name);
    bool IsCallScheduled(const std::string& name) const;

    // Adds an action to the wait list, run once on the first frame that finds
    // the wait time still at 1.
    void WaitSecond(std::function<void()> action);

    void Update() override;
    void OnDestroy() override;

private:
    float _waitTime = 1;
    std::vector<std::function<void()>> _waitList;
    std::map<RoutineId, std::function<bool()>> _routines;
    RoutineId _nextRoutine = 0;
    std::map<std::string, Platform::Engine::CallId> _calls;
};

}  // namespace Varnik::Helpers
