#pragma once
// The script functions over state machines, triggers and controllers, and
// the formatter that registers their class. Every function takes the calling
// script's context first. The state and machine functions accept a missing
// state or machine and then do nothing or give the stated default; the
// trigger and controller functions require theirs.
//
// Changes are logged to the engine's debug log only when the machine made or
// scheduled them; a refused change logs nothing.
#include <span>

#include "framework/ludra/ScriptBinding.h"
#include "framework/reactive/StateMachine.h"

namespace Tessil::Extensions {

using Controlling::State;
using Controlling::StateMachine;
using Controlling::Trigger;

class ControllerPlatform : public Object {
    TESSIL_CLASS(ControllerPlatform, Object)

    static void ChangeState(const FunctionContextPtr& ctx, const std::shared_ptr<State>& state);
    static void ChangeStateDelayed(const FunctionContextPtr& ctx, const std::shared_ptr<State>& state, float delay);
    static void ChangeToNextState(const FunctionContextPtr& ctx, const std::shared_ptr<StateMachine>& stateMachine);
    static void ChangeToNextStateDelayed(const FunctionContextPtr& ctx, const std::shared_ptr<StateMachine>& stateMachine,
                                         float delay);
    // Scripts know these two by these names.
    static void ChangeToPrevisouState(const FunctionContextPtr& ctx, const std::shared_ptr<StateMachine>& stateMachine);
    static void ChangeToPrevisouStateDelayed(const FunctionContextPtr& ctx,
                                             const std::shared_ptr<StateMachine>& stateMachine, float delay);
    static void ResetState(const FunctionContextPtr& ctx, const std::shared_ptr<StateMachine>& stateMachine);
    static int32_t GetStateIndex(const FunctionContextPtr& ctx, const std::shared_ptr<State>& state);
    static String GetStateName(const FunctionContextPtr& ctx, const std::shared_ptr<State>& state);
    static bool GetStateEntered(const FunctionContextPtr& ctx, const std::shared_ptr<State>& state);
    static std::shared_ptr<State> GetStateByIndex(const FunctionContextPtr& ctx,
                                                  const std::shared_ptr<StateMachine>& stateMachine, int32_t index);
    static std::shared_ptr<State> GetStateByName(const FunctionContextPtr& ctx,
                                                 const std::shared_ptr<StateMachine>& stateMachine, const String& name);
    static void SetTriggerEnabled(const FunctionContextPtr& ctx, const std::shared_ptr<Trigger>& trigger, bool enabled);
    static bool GetTriggerEnabled(const FunctionContextPtr& ctx, const std::shared_ptr<Trigger>& trigger);
    static void SetControllerEnabled(const FunctionContextPtr& ctx, const std::shared_ptr<Controller>& controller,
                                     bool enabled);
    static bool GetControllerEnabled(const FunctionContextPtr& ctx, const std::shared_ptr<Controller>& controller);

    // The sixteen functions, in the order above.
    static std::span<const ScriptFunction> Functions();
};

// The same family once more under another class; no script reaches it.
class SystemPlatform final : public ControllerPlatform {
    TESSIL_CLASS(SystemPlatform, ControllerPlatform)
};

// Registers the empty family "Platform/ControllerPlatform.ktype" and the
// class, once per process.
class ControllerPlatformFormatter {
public:
    ControllerPlatformFormatter() { Initialize(); }
    static void Initialize();

private:
    static inline bool _init = false;
};

// Registers nothing: it only sets its flag.
class SystemPlatformFormatter {
public:
    SystemPlatformFormatter() { Initialize(); }
    static void Initialize() {
        if (_init) return;
        _init = true;
    }

private:
    static inline bool _init = false;
};

}  // namespace Tessil::Extensions
