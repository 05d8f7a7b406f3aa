/*
 * Offers state machines, triggers and controllers to scripts as static functions that take the
 * call's context first. Functions lists them with their parameter and result kinds and an Invoker
 * for each, and the formatter's Initialize registers the family and the class. State and machine
 * functions accept null and do nothing or return a neutral result, while trigger and controller
 * functions throw on null. State changes are logged only when the machine reports success.
 */
#include "framework/ludra/ControllerPlatform.h"

#include "framework/core/types/ObjectType.h"
#include "platform/engine/Engine.h"

namespace Tessil::Extensions {

namespace {

// The engine's debug log; nothing without a running engine.
void Log(const std::string& text) {
    // Current may give null, in which case the text is dropped.
    if (auto* engine = Platform::Engine::Current()) engine->App().Log(Platform::LogType::Log, text);
}

// Lets the log lines be built even when a machine has no current state; the name is then empty.
std::string NameOf(const std::shared_ptr<State>& state) { return state ? state->GetName().str() : std::string(); }

}  // namespace

// The machine is taken from the state itself, so a script passes only the target. A state that
// belongs to no machine is ignored without an error or a log line.
void ControllerPlatform::ChangeState(const FunctionContextPtr& ctx, const std::shared_ptr<State>& state) {
    if (!state) return;
    auto machine = state->GetStateMachine();
    if (!machine) return;
    if (machine->ChangeState(ctx, state)) Log("Changing to state : " + NameOf(state));
}

void ControllerPlatform::ChangeStateDelayed(const FunctionContextPtr& ctx, const std::shared_ptr<State>& state,
                                            float delay) {
    if (!state) return;
    auto machine = state->GetStateMachine();
    if (!machine) return;
    // The line is logged once the machine accepts the request, and it names the requested state,
    // not the current one.
    if (machine->ChangeStateDelayed(ctx, state, delay)) Log("Changing to state delayed : " + NameOf(state));
}

void ControllerPlatform::ChangeToNextState(const FunctionContextPtr& ctx, const std::shared_ptr<StateMachine>& m) {
    // CurrentState is read after the change, so the log names the state moved to and not the one
    // left.
    if (m && m->ChangeToNextState(ctx)) Log("Changing to next state : " + NameOf(m->CurrentState()));
}

void ControllerPlatform::ChangeToNextStateDelayed(const FunctionContextPtr& ctx, const std::shared_ptr<StateMachine>& m,
                                                  float delay) {
    // No name is logged, unlike in the immediate form, as the target isn't passed in and
    // CurrentState is only read after an immediate change.
    if (m && m->ChangeToNextStateDelayed(ctx, delay)) Log("Changing to next state delayed.");
}

// The spelling of this name is part of the script interface: the function table carries the same
// text, so changing it there would break scripts that call it.
void ControllerPlatform::ChangeToPrevisouState(const FunctionContextPtr& ctx, const std::shared_ptr<StateMachine>& m) {
    if (m && m->ChangeToPreviousState(ctx)) Log("Changing to previous state : " + NameOf(m->CurrentState()));
}

void ControllerPlatform::ChangeToPrevisouStateDelayed(const FunctionContextPtr& ctx,
                                                      const std::shared_ptr<StateMachine>& m, float delay) {
    if (m && m->ChangeToPreviousStateDelayed(ctx, delay)) Log("Changing to previous state delayed.");
}

void ControllerPlatform::ResetState(const FunctionContextPtr& ctx, const std::shared_ptr<StateMachine>& m) {
    // The one state change here that writes no log line, whether or not the machine had anything
    // to reset.
    if (m) m->ResetState(ctx);
}

int32_t ControllerPlatform::GetStateIndex(const FunctionContextPtr&, const std::shared_ptr<State>& state) {
    // -1 stands for no state, so a script can tell it from a first index of 0.
    return state ? state->Index() : -1;
}

String ControllerPlatform::GetStateName(const FunctionContextPtr&, const std::shared_ptr<State>& state) {
    // Without a state the result is a default String rather than an error.
    return state ? state->GetName() : String();
}

bool ControllerPlatform::GetStateEntered(const FunctionContextPtr&, const std::shared_ptr<State>& state) {
    // A missing state counts as not entered, so a script needs no null check before asking.
    return state && state->IsEntered();
}

std::shared_ptr<State> ControllerPlatform::GetStateByIndex(const FunctionContextPtr&,
                                                           const std::shared_ptr<StateMachine>& m, int32_t index) {
    // A missing machine gives a null state, which the functions above that take a state accept. A
    // lookup can therefore be passed straight to ChangeState.
    return m ? m->GetStateByIndex(index) : nullptr;
}

std::shared_ptr<State> ControllerPlatform::GetStateByName(const FunctionContextPtr&,
                                                          const std::shared_ptr<StateMachine>& m, const String& name) {
    return m ? m->GetStateByName(name) : nullptr;
}

void ControllerPlatform::SetTriggerEnabled(const FunctionContextPtr&, const std::shared_ptr<Trigger>& trigger,
                                           bool enabled) {
    // Null throws here, unlike in the state functions, so a script that names a missing trigger
    // gets an error instead of a call without effect.
    if (!trigger) throw ArgumentNullException("trigger");
    trigger->IsEnabled = enabled;
}

bool ControllerPlatform::GetTriggerEnabled(const FunctionContextPtr&, const std::shared_ptr<Trigger>& trigger) {
    if (!trigger) throw ArgumentNullException("trigger");
    return trigger->IsEnabled;
}

void ControllerPlatform::SetControllerEnabled(const FunctionContextPtr&, const std::shared_ptr<Controller>& controller,
                                              bool enabled) {
    if (!controller) throw ArgumentNullException("controller");
    // Goes through the controller's setter, whereas a trigger's flag is written directly.
    controller->SetIsEnabled(enabled);
}

bool ControllerPlatform::GetControllerEnabled(const FunctionContextPtr&, const std::shared_ptr<Controller>& controller) {
    if (!controller) throw ArgumentNullException("controller");
    return controller->IsEnabled();
}

std::span<const ScriptFunction> ControllerPlatform::Functions() {
    using K = ScriptKind;
    using P = ControllerPlatform;
    // Built on the first call and kept until the program ends, which keeps the returned span
    // valid. Each row gives the script name, the parameters in order without the context, the
    // result kind and the invoker. Rows must follow the signatures: ChangeStateDelayed takes a
    // state and a float, so its row lists State and then Float. A function without a row isn't in
    // the list handed out.
    static const std::vector<ScriptFunction> table = {
        {"ChangeState", {{"state", K::State}}, K::Void, Invoker<&P::ChangeState>},
        {"ChangeStateDelayed", {{"state", K::State}, {"delay", K::Float}}, K::Void, Invoker<&P::ChangeStateDelayed>},
        {"ChangeToNextState", {{"stateMachine", K::StateMachine}}, K::Void, Invoker<&P::ChangeToNextState>},
        {"ChangeToNextStateDelayed", {{"stateMachine", K::StateMachine}, {"delay", K::Float}}, K::Void,
         Invoker<&P::ChangeToNextStateDelayed>},
        {"ChangeToPrevisouState", {{"stateMachine", K::StateMachine}}, K::Void, Invoker<&P::ChangeToPrevisouState>},
        {"ChangeToPrevisouStateDelayed", {{"stateMachine", K::StateMachine}, {"delay", K::Float}}, K::Void,
         Invoker<&P::ChangeToPrevisouStateDelayed>},
        {"ResetState", {{"stateMachine", K::StateMachine}}, K::Void, Invoker<&P::ResetState>},
        {"GetStateIndex", {{"state", K::State}}, K::Int, Invoker<&P::GetStateIndex>},
        {"GetStateName", {{"state", K::State}}, K::Text, Invoker<&P::GetStateName>},
        {"GetStateEntered", {{"state", K::State}}, K::Bool, Invoker<&P::GetStateEntered>},
        {"GetStateByIndex", {{"stateMachine", K::StateMachine}, {"index", K::Int}}, K::State,
         Invoker<&P::GetStateByIndex>},
        {"GetStateByName", {{"stateMachine", K::StateMachine}, {"name", K::Text}}, K::State,
         Invoker<&P::GetStateByName>},
        {"SetTriggerEnabled", {{"trigger", K::Trigger}, {"enabled", K::Bool}}, K::Void, Invoker<&P::SetTriggerEnabled>},
        {"GetTriggerEnabled", {{"trigger", K::Trigger}}, K::Bool, Invoker<&P::GetTriggerEnabled>},
        {"SetControllerEnabled", {{"controller", K::Controller}, {"enabled", K::Bool}}, K::Void,
         Invoker<&P::SetControllerEnabled>},
        {"GetControllerEnabled", {{"controller", K::Controller}}, K::Bool, Invoker<&P::GetControllerEnabled>},
    };
    return table;
}

void ControllerPlatformFormatter::Initialize() {
    // Makes repeated calls harmless: the family and class are registered once. The flag is set
    // before registering, so a call that comes back here during registration returns at once.
    if (_init) return;
    _init = true;
    ObjectType::RegisterFamily(std::make_shared<TypeFamily>(String("Platform/ControllerPlatform.ktype")));
    ObjectType::RegisterClassType(&ControllerPlatform::StaticClass());
}

}  // namespace Tessil::Extensions
