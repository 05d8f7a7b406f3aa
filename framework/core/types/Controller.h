#pragma once
// The scripted controller base. The registry knows it by the key "DController"
// (its asset kind) so that scripts can name it; controllers are never read,
// written, copied or compared through the registry.
//
// A controller receives six operations, each with the function context of the
// call. States, state machines and triggers live with the reactive store
// (Tessil::Controlling); here they are only named, so the look-ups return
// pointers to types this layer never completes.
#include <memory>

#include "framework/core/base/String.h"
#include "framework/core/types/FunctionContext.h"
#include "framework/core/types/Object.h"

namespace Tessil {

namespace Controlling {
class State;
class StateMachine;
class Trigger;
}  // namespace Controlling

using FunctionContextPtr = std::shared_ptr<FunctionContext>;

class IController {
public:
    virtual ~IController() = default;
    virtual void Start(const FunctionContextPtr& ctx) = 0;
    virtual void Stop(const FunctionContextPtr& ctx) = 0;
    virtual void Enter(const FunctionContextPtr& ctx) = 0;
    virtual void Exit(const FunctionContextPtr& ctx) = 0;
    virtual void Update(const FunctionContextPtr& ctx) = 0;
    virtual void DoAction(const FunctionContextPtr& ctx) = 0;
};

class Controller : public Object, public IController {
    TESSIL_ASSET_KIND(Controller, "DController")
    TESSIL_CLASS(Controller, Object)

    void Start(const FunctionContextPtr&) override {}
    void Stop(const FunctionContextPtr&) override {}
    void Enter(const FunctionContextPtr&) override {}
    void Exit(const FunctionContextPtr&) override {}
    void Update(const FunctionContextPtr&) override {}
    void DoAction(const FunctionContextPtr&) override {}
    virtual std::shared_ptr<Controller> GetController(const String&) { return nullptr; }
    virtual std::shared_ptr<Controlling::Trigger> GetTrigger(const String&) { return nullptr; }
    virtual std::shared_ptr<Controlling::StateMachine> GetStateMachine(const String&) { return nullptr; }
    virtual std::shared_ptr<Controlling::State> GetState(const String&) { return nullptr; }
    // After every write of IsEnabled, changed or not.
    virtual void OnEnabledChanged() {}

    bool IsEnabled() const noexcept { return _isEnabled; }
    // Stores the flag, then runs OnEnabledChanged. The flag gates nothing
    // here: subclasses and drivers decide what it means.
    void SetIsEnabled(bool enabled);

    // The trigger GetTrigger finds, switched; nothing when there is none.
    // (Templates, so that only callers that know triggers complete them.)
    template <class T = Controlling::Trigger>
    void SetTriggerEnabled(const String& name, bool enabled) {
        std::shared_ptr<T> trigger = GetTrigger(name);
        if (trigger) trigger->IsEnabled = enabled;
    }
    // True only when GetTrigger finds a trigger and it is enabled.
    template <class T = Controlling::Trigger>
    bool GetTriggerEnabled(const String& name) {
        std::shared_ptr<T> trigger = GetTrigger(name);
        return trigger && trigger->IsEnabled;
    }

private:
    bool _isEnabled = true;
};

}  // namespace Tessil
