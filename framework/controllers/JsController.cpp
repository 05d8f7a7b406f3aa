/*
 * Runs a script in a private engine and forwards controller operations to the functions it
 * defines. Construction installs the host globals and activators, runs the program once, then
 * keeps the script's entry points as values. Later operations pass the wrapped context to the kept
 * function, while look-ups pass a name and unwrap the returned object. Host functions held by the
 * script reach the controller through a shared cell that the destructor clears, so they can
 * outlive it.
 */
#include "framework/controllers/JsController.h"

#include "framework/controllers/ControlBindings.h"
#include "framework/controllers/DefaultActivator.h"

namespace Tessil::Extensions::JavaScript {

using Controlling::State;
using Controlling::StateMachine;
using Controlling::Trigger;
using Script::ScriptCall;
using Script::ScriptValue;

namespace {

// A state or trigger callback: the script function with the global object as
// this and the wrapped context as its one argument. Once the engine is gone
// the call does nothing.
Controlling::ContextAction ScriptCallback(ScriptValue fn) {
    // No function gives an empty action, not one that wraps a call to nothing, so the receiving
    // state or trigger can tell that no callback was set.
    if (fn.GetKind() != ScriptValue::Kind::Function) return {};
    return [fn = std::move(fn)](const FunctionContextPtr& ctx) { fn.Call({JsBindings::Wrap(ctx)}); };
}

// Every host function that needs the controller goes through here first. The cell is shared with
// the lambdas, so it can still be read after the controller is destroyed; it then holds null and
// the script gets an error.
JsController& Owner(const std::shared_ptr<JsController*>& self, ScriptCall& call) {
    if (!*self) call.Fail("the controller is gone");
    return **self;
}

}  // namespace

JsController::JsController(const String& source) : JsController(nullptr, source) {}

JsController::JsController(std::shared_ptr<JsEnvironment> environment, const String& source)
    : JsController(std::move(environment), JsProgram::Parse(String(), source)) {}

JsController::JsController(std::shared_ptr<const JsProgram> program) : JsController(nullptr, std::move(program)) {}

JsController::JsController(std::shared_ptr<JsEnvironment> environment, std::shared_ptr<const JsProgram> program)
    : JsController(std::move(environment), std::move(program), Script::ScriptLimits()) {}

JsController::JsController(std::shared_ptr<JsEnvironment> environment, std::shared_ptr<const JsProgram> program,
                           Script::ScriptLimits limits)
    : _environment(std::move(environment)),
      _engine(program ? program->Name() : std::string("(script)"), std::move(limits)),
      _self(std::make_shared<JsController*>(this)) {
    // The engine is initialized before this check runs, which is why its name has a fallback for a
    // null program; without it the initializer would dereference null before this exception could
    // be thrown.
    if (!program) throw ArgumentNullException("program");
    // Has to come before Build: AddActivator for State and Trigger looks up their exact bindings
    // and throws ArgumentException when one is not registered.
    RegisterControlBindings();
    Build(program);
}

// Clears the cell itself, not just this reference to it, so every copy captured by a host function
// sees the null.
JsController::~JsController() { *_self = nullptr; }

void JsController::Build(const std::shared_ptr<const JsProgram>& program) {
    // The environment configures the engine first, and the controller's own globals are set after
    // it.
    if (_environment) _environment->ConfigEngine(_engine);

    // The lambdas capture this shared cell instead of the raw this pointer, which would dangle if
    // the script's functions were called after the controller is gone.
    auto self = _self;
    _engine.SetGlobal("IsEnabled", ScriptValue::Boolean(IsEnabled()));
    _engine.SetGlobal("GetDefaultValue", ScriptValue::Function("GetDefaultValue", [](ScriptCall&) {
                          return ScriptValue::Null();
                      }));
    _engine.SetGlobal("GetActivator", ScriptValue::Function("GetActivator", [self](ScriptCall& call) {
                          JsController& me = Owner(self, call);
                          const ScriptValue arg = call.Arg(0);
                          // Checked before TypeArg so that null or undefined is reported as a
                          // missing typeRef.
                          if (arg.IsNullish()) throw ArgumentNullException("typeRef");
                          return JsBindings::Wrap(me.GetActivator(&call.TypeArg(0)));
                      }));
    _engine.SetGlobal("GetType", ScriptValue::Function("GetType", [self](ScriptCall& call) {
                          JsController& me = Owner(self, call);
                          HostType type = me.GetType(JsConvert<String>::From(call, 0));
                          return type ? ScriptValue::Type(*type) : ScriptValue::Null();
                      }));
    // Registered before the program runs, so top-level script code can already ask for the
    // activators of State and Trigger and build with them.
    AddActivator<State>(std::make_shared<StateActivator>(&_engine));
    AddActivator<Trigger>(std::make_shared<TriggerActivator>(&_engine));

    // Executes the top-level code, which is what defines the globals read below; reading them any
    // earlier would find them undefined. An exception from the script leaves the constructor.
    _engine.Run(program->Program());

    // The script's entry points, read once: globals defined later are not seen.
    _doAction = _engine.GetGlobal("DoAction");
    _enter = _engine.GetGlobal("Enter");
    _exit = _engine.GetGlobal("Exit");
    _start = _engine.GetGlobal("Start");
    _stop = _engine.GetGlobal("Stop");
    _update = _engine.GetGlobal("Update");
    _getController = _engine.GetGlobal("GetController");
    _getTrigger = _engine.GetGlobal("GetTrigger");
    _getState = _engine.GetGlobal("GetState");
    _getStateManager = _engine.GetGlobal("StateStateManager");
}

void JsController::CallScript(const ScriptValue& fn, const FunctionContextPtr& ctx) {
    // An undefined value means that the script defines no such function, which makes the operation
    // optional: a script with only Update ignores Start and Stop. Any other value is handed to the
    // engine to call.
    if (fn.IsUndefined()) return;
    const ScriptValue arg = JsBindings::Wrap(ctx);
    _engine.Call(fn, std::span<const ScriptValue>(&arg, 1));
}

ScriptValue JsController::CallLookup(const ScriptValue& fn, const String& name) {
    if (fn.IsUndefined()) return ScriptValue();
    // A null name reaches the script as null, not as an empty text.
    const ScriptValue arg = JsConvert<String>::To(name);
    return _engine.Call(fn, std::span<const ScriptValue>(&arg, 1));
}

void JsController::Start(const FunctionContextPtr& ctx) { CallScript(_start, ctx); }
void JsController::Stop(const FunctionContextPtr& ctx) { CallScript(_stop, ctx); }
void JsController::Enter(const FunctionContextPtr& ctx) { CallScript(_enter, ctx); }
void JsController::Exit(const FunctionContextPtr& ctx) { CallScript(_exit, ctx); }
void JsController::Update(const FunctionContextPtr& ctx) { CallScript(_update, ctx); }
void JsController::DoAction(const FunctionContextPtr& ctx) { CallScript(_doAction, ctx); }

// A look-up counts only when the script gives a host object of the class asked for.
std::shared_ptr<Controller> JsController::GetController(const String& name) {
    return std::dynamic_pointer_cast<Controller>(JsBindings::Unwrap(CallLookup(_getController, name), ControllerBinding()));
}

std::shared_ptr<Trigger> JsController::GetTrigger(const String& name) {
    return std::dynamic_pointer_cast<Trigger>(JsBindings::Unwrap(CallLookup(_getTrigger, name), TriggerBinding()));
}

std::shared_ptr<StateMachine> JsController::GetStateMachine(const String& name) {
    return std::dynamic_pointer_cast<StateMachine>(
        JsBindings::Unwrap(CallLookup(_getStateManager, name), StateMachineBinding()));
}

std::shared_ptr<State> JsController::GetState(const String& name) {
    return std::dynamic_pointer_cast<State>(JsBindings::Unwrap(CallLookup(_getState, name), StateBinding()));
}

// The global holds a copy of the flag, so it has to be written again on each change. A script that
// saved IsEnabled in a variable of its own keeps the old value.
void JsController::OnEnabledChanged() { _engine.SetGlobal("IsEnabled", ScriptValue::Boolean(IsEnabled())); }

void JsController::AddActivator(HostType type, std::shared_ptr<Object> activator) {
    if (!type) throw ArgumentNullException("type");
    if (!activator) throw ArgumentNullException("activator");
    // The key is the address of a binding table, so an activator is found only for that same
    // table, not for the tables of derived or base classes.
    _activators.Set(type, std::move(activator));
}

std::shared_ptr<Object> JsController::GetActivator(HostType type) {
    if (!type) throw ArgumentNullException("typeRef");
    if (const auto* a = _activators.Find(type)) return *a;
    // With an environment its answer is final: no default activator is made here, whatever it
    // returns.
    if (_environment) return _environment->GetActivator(type);
    auto activator = std::make_shared<DefaultActivator>(type);
    // Kept so that a second request for the same type gets the same activator object.
    _activators.Set(type, activator);
    return activator;
}

HostType JsController::GetType(const String& name) const {
    // Without an environment no name resolves, so the script's GetType gives null.
    return _environment ? _environment->GetType(name) : nullptr;
}

// --- activators ---------------------------------------------------------------------

JsController::StateActivator::StateActivator(const Script::ScriptEngine* engine) {
    if (!engine) throw ArgumentNullException("engine");
    _engine = engine->Weak();
}

const Script::ScriptClass& JsController::StateActivator::Binding() {
    static const Script::ScriptClass cls = [] {
        // The callback below calls Binding() again, which is fine because it runs only once a
        // script calls it, when this static is complete. Calling it directly in this initializer
        // would re-enter the initialization.
        Script::ScriptClass c;
        c.Name = "Tessil.Extensions.JavaScript.JsController.StateActivator";
        c.Members = {{"CreateInstance", [](ScriptCall& call) {
                          (void)SelfAs<StateActivator>(call, Binding());
                          // Argument 0 is the name and arguments 1 to 3 are callbacks, passed to
                          // State in that order. The self look-up above drops its result, since
                          // the new state takes nothing from the activator.
                          auto state = std::make_shared<State>(JsConvert<String>::From(call, 0),
                                                               ScriptCallback(call.FunctionOrNone(1)),
                                                               ScriptCallback(call.FunctionOrNone(2)),
                                                               ScriptCallback(call.FunctionOrNone(3)));
                          return JsBindings::Wrap(std::shared_ptr<Object>(state));
                      }, {}, {}}};
        return c;
    }();
    return cls;
}

JsController::TriggerActivator::TriggerActivator(const Script::ScriptEngine* engine) {
    if (!engine) throw ArgumentNullException("engine");
    _engine = engine->Weak();
}

const Script::ScriptClass& JsController::TriggerActivator::Binding() {
    static const Script::ScriptClass cls = [] {
        Script::ScriptClass c;
        c.Name = "Tessil.Extensions.JavaScript.JsController.TriggerActivator";
        c.Members = {{"CreateInstance", [](ScriptCall& call) {
                          (void)SelfAs<TriggerActivator>(call, Binding());
                          // Like the state's CreateInstance, but with a single callback: argument
                          // 0 is the name, argument 1 the function.
                          auto trigger = std::make_shared<Trigger>(JsConvert<String>::From(call, 0),
                                                                   ScriptCallback(call.FunctionOrNone(1)));
                          return JsBindings::Wrap(std::shared_ptr<Object>(trigger));
                      }, {}, {}}};
        return c;
    }();
    return cls;
}

}  // namespace Tessil::Extensions::JavaScript
