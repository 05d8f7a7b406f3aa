#pragma once
// A controller whose operations and look-ups call functions that its script
// defines as globals. Each controller runs its script in an engine of its
// own; the shared environment decides which host types and functions the
// script sees, and the script builds its states and triggers through
// activators. The controller drives nothing by itself: what the script
// builds runs only when the script's own functions call it.
#include <memory>
#include <string>

#include "framework/controllers/JsEnvironment.h"
#include "framework/controllers/JsProgram.h"
#include "framework/core/types/Controller.h"
#include "framework/reactive/StateMachine.h"
#include "framework/reactive/Trigger.h"

namespace Tessil::Extensions::JavaScript {

class JsController : public Controller {
    TESSIL_CLASS(JsController, Controller)

    // The name is the controller's name in errors; a source text is parsed
    // here, so its errors leave the constructor.
    explicit JsController(const String& source);
    JsController(std::shared_ptr<JsEnvironment> environment, const String& source);
    explicit JsController(std::shared_ptr<const JsProgram> program);
    JsController(std::shared_ptr<JsEnvironment> environment, std::shared_ptr<const JsProgram> program);
    // With the engine's own limits (its memory cap, the time budget of each call).
    JsController(std::shared_ptr<JsEnvironment> environment, std::shared_ptr<const JsProgram> program,
                 Script::ScriptLimits limits);
    ~JsController() override;

    void Start(const FunctionContextPtr& ctx) override;
    void Stop(const FunctionContextPtr& ctx) override;
    void Enter(const FunctionContextPtr& ctx) override;
    void Exit(const FunctionContextPtr& ctx) override;
    void Update(const FunctionContextPtr& ctx) override;
    void DoAction(const FunctionContextPtr& ctx) override;
    std::shared_ptr<Controller> GetController(const String& name) override;
    std::shared_ptr<Controlling::Trigger> GetTrigger(const String& name) override;
    std::shared_ptr<Controlling::StateMachine> GetStateMachine(const String& name) override;
    std::shared_ptr<Controlling::State> GetState(const String& name) override;
    void OnEnabledChanged() override;

    // The controller's own activator of a type (errors naming "type" or "activator").
    void AddActivator(HostType type, std::shared_ptr<Object> activator);
    template <class T>
    void AddActivator(std::shared_ptr<Object> activator) {
        if (!activator) throw ArgumentNullException("activator");
        const Script::ScriptClass* b = JsBindings::FindExact(ClassOf<T>());
        if (!b) throw ArgumentException(ClassOf<T>().QualifiedName() + " has no script binding", "type");
        AddActivator(b, std::move(activator));
    }
    // What the script calls as "GetActivator": the controller's own, else the
    // environment's, else (without one) a default activator kept here.
    std::shared_ptr<Object> GetActivator(HostType type);
    // What the script calls as "GetType": the environment's types; without an
    // environment, none.
    HostType GetType(const String& name) const;

    const std::shared_ptr<JsEnvironment>& Environment() const noexcept { return _environment; }
    Script::ScriptEngine& Engine() noexcept { return _engine; }

    // The activators of State and Trigger: they make states and triggers whose
    // callbacks call the script's functions.
    class StateActivator : public Object {
        TESSIL_CLASS(StateActivator, Object)
        explicit StateActivator(const Script::ScriptEngine* engine);
        static const Script::ScriptClass& Binding();

    private:
        Script::ScriptEngineRef _engine;
    };
    class TriggerActivator : public Object {
        TESSIL_CLASS(TriggerActivator, Object)
        explicit TriggerActivator(const Script::ScriptEngine* engine);
        static const Script::ScriptClass& Binding();

    private:
        Script::ScriptEngineRef _engine;
    };

private:
    void Build(const std::shared_ptr<const JsProgram>& program);
    void CallScript(const Script::ScriptValue& fn, const FunctionContextPtr& ctx);
    Script::ScriptValue CallLookup(const Script::ScriptValue& fn, const String& name);

    JsTable<HostType, std::shared_ptr<Object>> _activators;
    std::shared_ptr<JsEnvironment> _environment;
    Script::ScriptEngine _engine;
    Script::ScriptValue _doAction, _enter, _exit, _start, _stop, _update;
    Script::ScriptValue _getController, _getTrigger, _getState, _getStateManager;
    // The host functions the script holds reach the controller through this,
    // which the controller clears when it goes.
    std::shared_ptr<JsController*> _self;
};

}  // namespace Tessil::Extensions::JavaScript
