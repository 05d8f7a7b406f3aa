#include "framework/controllers/ControlBindings.h"

#include <array>
#include <mutex>

#include "framework/controllers/DefaultActivator.h"
#include "framework/controllers/JsController.h"
#include "framework/core/data/DataStorage.h"
#include "framework/ludra/ControllerPlatform.h"
#include "framework/ludra/LudraPlatform.h"
#include "framework/ludra/TessilPlatform.h"
#include "framework/reactive/StateMachine.h"
#include "framework/reactive/Trigger.h"

namespace Tessil::Extensions::JavaScript {

using Controlling::State;
using Controlling::StateMachine;
using Controlling::Trigger;
using Controlling::TriggerCollection;
using Script::ScriptCall;
using Script::ScriptClass;
using Script::ScriptMember;
using Script::ScriptValue;

namespace {

FunctionContextPtr Ctx(ScriptCall& call, int index) { return JsConvert<FunctionContextPtr>::From(call, index); }

ScriptValue Texts(const std::vector<std::string>& items) {
    std::vector<ScriptValue> out;
    out.reserve(items.size());
    for (const auto& s : items) out.push_back(ScriptValue::String(s));
    return ScriptValue::List(std::move(out));
}

ScriptValue Nothing() { return ScriptValue(); }

// A member calling f(self, call) on the bound object.
template <class T, class F>
ScriptMember Method(const char* name, const ScriptClass& (*binding)(), F f) {
    return {name, [binding, f](ScriptCall& call) { return f(*SelfAs<T>(call, binding()), call); }, {}, {}};
}

template <class T, class G>
ScriptMember Getter(const char* name, const ScriptClass& (*binding)(), G g) {
    return {name, {}, [binding, g](ScriptCall& call) { return g(*SelfAs<T>(call, binding())); }, {}};
}

template <class T, class G, class S>
ScriptMember Property(const char* name, const ScriptClass& (*binding)(), G g, S s) {
    return {name,
            {},
            [binding, g](ScriptCall& call) { return g(*SelfAs<T>(call, binding())); },
            [binding, s](ScriptCall& call) {
                s(*SelfAs<T>(call, binding()), call);
                return ScriptValue();
            }};
}

// Context operations: Enter(ctx), Exit(ctx), ...
template <class T>
ScriptMember ContextOp(const char* name, const ScriptClass& (*binding)(), void (T::*op)(const FunctionContextPtr&)) {
    return Method<T>(name, binding, [op](T& self, ScriptCall& call) {
        (self.*op)(Ctx(call, 0));
        return Nothing();
    });
}

// --- values of the platform tables -------------------------------------------------

// Vectors are three numbers; nothing a script passes needs more items.
constexpr std::size_t kMaxListItems = 16;

Value ToFramework(ScriptCall& call, int index, ScriptKind kind) {
    const ScriptValue v = call.Arg(index);
    switch (v.GetKind()) {
        case ScriptValue::Kind::Undefined:
        case ScriptValue::Kind::Null: return Value();
        case ScriptValue::Kind::Boolean: return Value(v.AsBoolean());
        case ScriptValue::Kind::Number: return Value(v.AsNumber());
        case ScriptValue::Kind::String: return Value(v.AsString());
        case ScriptValue::Kind::Host:
            if (v.AsHost().Class != &JsBindings::FunctionContextClass()) {
                if (auto p = v.AsHost().Lock()) return Value(JsBindings::FromVoid(p));
            }
            break;
        case ScriptValue::Kind::Object:
            if (kind == ScriptKind::Vector3) {
                auto list = std::make_shared<ListValue>();
                list->Element = &ClassOf<double>();
                for (const ScriptValue& item : call.ListArg(index, kMaxListItems))
                    list->Items.push_back(item.GetKind() == ScriptValue::Kind::Number ? Value(item.AsNumber()) : Value());
                return Value(list);
            }
            break;
        default: break;
    }
    // Anything else is text for Print, and a wrong kind for the table's checks.
    return Value(call.TextOf(index));
}

ScriptValue FromFramework(const Value& v, ScriptKind kind) {
    if (kind == ScriptKind::Void) return ScriptValue();
    if (const auto* list = std::get_if<std::shared_ptr<ListValue>>(&v.storage())) {
        std::vector<ScriptValue> items;
        if (*list)
            for (const Value& item : (*list)->Items) items.push_back(JsBindings::ToScript(item));
        return ScriptValue::List(std::move(items));
    }
    return JsBindings::ToScript(v);
}

std::vector<ScriptMember> PlatformStatics(std::span<const ScriptFunction> functions) {
    std::vector<ScriptMember> members;
    for (const ScriptFunction& f : functions) members.push_back({f.Name, PlatformFunction(f), {}, {}});
    return members;
}

ScriptClass Named(const char* name) {
    ScriptClass c;
    c.Name = name;
    return c;
}

}  // namespace

Script::HostFunction PlatformFunction(const ScriptFunction& function) {
    const ScriptFunction* fn = &function;  // the tables live for the process
    return [fn](ScriptCall& call) {
        std::array<Value, 8> args;
        const std::size_t n = std::min(fn->Arguments.size(), args.size());
        for (std::size_t i = 0; i < n; ++i) args[i] = ToFramework(call, static_cast<int>(i) + 1, fn->Arguments[i].Kind);
        const Value result = fn->Call(Ctx(call, 0), std::span<const Value>(args.data(), n));
        return FromFramework(result, fn->Result);
    };
}

const ScriptClass& ControllerBinding() {
    static const ScriptClass cls = [] {
        ScriptClass c = Named("Tessil.Controller");
        auto b = &ControllerBinding;
        c.Members = {
            Property<Controller>(
                "IsEnabled", b, [](Controller& s) { return ScriptValue::Boolean(s.IsEnabled()); },
                [](Controller& s, ScriptCall& call) { s.SetIsEnabled(call.Boolean(0)); }),
            Method<Controller>("SetTriggerEnabled", b, [](Controller& s, ScriptCall& call) {
                s.SetTriggerEnabled(String(call.Text(0)), call.Boolean(1));
                return Nothing();
            }),
            Method<Controller>("GetTriggerEnabled", b, [](Controller& s, ScriptCall& call) {
                return ScriptValue::Boolean(s.GetTriggerEnabled(String(call.Text(0))));
            }),
            ContextOp<Controller>("Start", b, &Controller::Start),
            ContextOp<Controller>("Stop", b, &Controller::Stop),
            ContextOp<Controller>("Enter", b, &Controller::Enter),
            ContextOp<Controller>("Exit", b, &Controller::Exit),
            ContextOp<Controller>("Update", b, &Controller::Update),
            ContextOp<Controller>("DoAction", b, &Controller::DoAction),
            Method<Controller>("GetController", b, [](Controller& s, ScriptCall& call) {
                return JsBindings::Wrap(std::shared_ptr<Object>(s.GetController(JsConvert<String>::From(call, 0))));
            }),
            Method<Controller>("GetTrigger", b, [](Controller& s, ScriptCall& call) {
                return JsBindings::Wrap(std::shared_ptr<Object>(s.GetTrigger(JsConvert<String>::From(call, 0))));
            }),
            Method<Controller>("GetStateMachine", b, [](Controller& s, ScriptCall& call) {
                return JsBindings::Wrap(std::shared_ptr<Object>(s.GetStateMachine(JsConvert<String>::From(call, 0))));
            }),
            Method<Controller>("GetState", b, [](Controller& s, ScriptCall& call) {
                return JsBindings::Wrap(std::shared_ptr<Object>(s.GetState(JsConvert<String>::From(call, 0))));
            }),
        };
        return c;
    }();
    return cls;
}

const ScriptClass& StateBinding() {
    static const ScriptClass cls = [] {
        ScriptClass c = Named("Tessil.Controlling.State");
        auto b = &StateBinding;
        c.Members = {
            Getter<State>("Name", b, [](State& s) { return JsConvert<String>::To(s.GetName()); }),
            Getter<State>("Index", b, [](State& s) { return ScriptValue::Number(s.Index()); }),
            Getter<State>("StateMachine", b,
                          [](State& s) { return JsBindings::Wrap(std::shared_ptr<Object>(s.GetStateMachine())); }),
            Getter<State>("IsEntered", b, [](State& s) { return ScriptValue::Boolean(s.IsEntered()); }),
            Property<State>(
                "AutoChangeToNextState", b, [](State& s) { return ScriptValue::Number(s.AutoChangeToNextState); },
                [](State& s, ScriptCall& call) { s.AutoChangeToNextState = call.Single(0); }),
            Method<State>("AddTrigger", b, [](State& s, ScriptCall& call) {
                s.AddTrigger(ArgOrNullAs<Trigger>(call, 0, TriggerBinding()));
                return Nothing();
            }),
            Method<State>("AddController", b, [](State& s, ScriptCall& call) {
                s.AddController(ArgOrNullAs<Controller>(call, 0, ControllerBinding()));
                return Nothing();
            }),
            Method<State>("AddStateMachine", b, [](State& s, ScriptCall& call) {
                s.AddStateMachine(ArgOrNullAs<StateMachine>(call, 0, StateMachineBinding()));
                return Nothing();
            }),
            Method<State>("GetTrigger", b, [](State& s, ScriptCall& call) {
                return JsBindings::Wrap(std::shared_ptr<Object>(s.GetTrigger(JsConvert<String>::From(call, 0))));
            }),
            ContextOp<State>("Enter", b, &State::Enter),
            ContextOp<State>("Exit", b, &State::Exit),
            ContextOp<State>("Update", b, &State::Update),
            ContextOp<State>("DoAction", b, &State::DoAction),
        };
        return c;
    }();
    return cls;
}

const ScriptClass& StateMachineBinding() {
    static const ScriptClass cls = [] {
        ScriptClass c = Named("Tessil.Controlling.StateMachine");
        auto b = &StateMachineBinding;
        auto state = [](ScriptCall& call, int i) { return ArgOrNullAs<State>(call, i, StateBinding()); };
        auto wrap = [](const std::shared_ptr<State>& s) { return JsBindings::Wrap(std::shared_ptr<Object>(s)); };
        c.Members = {
            Method<StateMachine>("AddState", b, [state](StateMachine& s, ScriptCall& call) {
                s.AddState(state(call, 0));
                return Nothing();
            }),
            Method<StateMachine>("GetStateByIndex", b, [wrap](StateMachine& s, ScriptCall& call) {
                return wrap(s.GetStateByIndex(call.Int32(0)));
            }),
            Method<StateMachine>("GetStateByName", b, [wrap](StateMachine& s, ScriptCall& call) {
                return wrap(s.GetStateByName(JsConvert<String>::From(call, 0)));
            }),
            Getter<StateMachine>("CurrentState", b, [wrap](StateMachine& s) { return wrap(s.CurrentState()); }),
            Property<StateMachine>(
                "AutoChangeToFirstState", b, [](StateMachine& s) { return ScriptValue::Boolean(s.AutoChangeToFirstState); },
                [](StateMachine& s, ScriptCall& call) { s.AutoChangeToFirstState = call.Boolean(0); }),
            Method<StateMachine>("FindTrigger", b, [](StateMachine& s, ScriptCall& call) {
                return JsBindings::Wrap(std::shared_ptr<Object>(s.FindTrigger(JsConvert<String>::From(call, 0))));
            }),
            ContextOp<StateMachine>("Enter", b, &StateMachine::Enter),
            ContextOp<StateMachine>("Exit", b, &StateMachine::Exit),
            ContextOp<StateMachine>("Update", b, &StateMachine::Update),
            ContextOp<StateMachine>("DoAction", b, &StateMachine::DoAction),
            ContextOp<StateMachine>("ResetState", b, &StateMachine::ResetState),
            Method<StateMachine>("ChangeState", b, [state](StateMachine& s, ScriptCall& call) {
                return ScriptValue::Boolean(s.ChangeState(Ctx(call, 0), state(call, 1)));
            }),
            Method<StateMachine>("ChangeStateDelayed", b, [state](StateMachine& s, ScriptCall& call) {
                return ScriptValue::Boolean(s.ChangeStateDelayed(Ctx(call, 0), state(call, 1), call.Single(2)));
            }),
            Method<StateMachine>("ChangeToNextState", b, [](StateMachine& s, ScriptCall& call) {
                return ScriptValue::Boolean(s.ChangeToNextState(Ctx(call, 0)));
            }),
            Method<StateMachine>("ChangeToNextStateDelayed", b, [](StateMachine& s, ScriptCall& call) {
                return ScriptValue::Boolean(s.ChangeToNextStateDelayed(Ctx(call, 0), call.Single(1)));
            }),
            Method<StateMachine>("ChangeToPreviousState", b, [](StateMachine& s, ScriptCall& call) {
                return ScriptValue::Boolean(s.ChangeToPreviousState(Ctx(call, 0)));
            }),
            Method<StateMachine>("ChangeToPreviousStateDelayed", b, [](StateMachine& s, ScriptCall& call) {
                return ScriptValue::Boolean(s.ChangeToPreviousStateDelayed(Ctx(call, 0), call.Single(1)));
            }),
        };
        c.Constructor = [](ScriptCall&) { return JsBindings::Wrap(std::make_shared<StateMachine>()); };
        return c;
    }();
    return cls;
}

const ScriptClass& TriggerBinding() {
    static const ScriptClass cls = [] {
        ScriptClass c = Named("Tessil.Controlling.Trigger");
        auto b = &TriggerBinding;
        c.Members = {
            Getter<Trigger>("Key", b, [](Trigger& t) { return JsConvert<String>::To(t.Key()); }),
            Getter<Trigger>("Events", b, [](Trigger& t) { return Texts(t.Events()); }),
            Getter<Trigger>("Collection", b,
                            [](Trigger& t) { return JsBindings::Wrap(std::shared_ptr<Object>(t.Collection())); }),
            Property<Trigger>(
                "IsEnabled", b, [](Trigger& t) { return ScriptValue::Boolean(t.IsEnabled); },
                [](Trigger& t, ScriptCall& call) { t.IsEnabled = call.Boolean(0); }),
            Method<Trigger>("AddEvent", b, [](Trigger& t, ScriptCall& call) {
                t.AddEvent(JsConvert<String>::From(call, 0));
                return Nothing();
            }),
            ContextOp<Trigger>("DoAction", b, &Trigger::DoAction),
        };
        return c;
    }();
    return cls;
}

const ScriptClass& TriggerCollectionBinding() {
    static const ScriptClass cls = [] {
        ScriptClass c = Named("Tessil.Controlling.TriggerCollection");
        auto b = &TriggerCollectionBinding;
        c.Members = {
            Method<TriggerCollection>("AddTrigger", b, [](TriggerCollection& s, ScriptCall& call) {
                s.AddTrigger(ArgOrNullAs<Trigger>(call, 0, TriggerBinding()));
                return Nothing();
            }),
            Method<TriggerCollection>("GetTrigger", b, [](TriggerCollection& s, ScriptCall& call) {
                return JsBindings::Wrap(std::shared_ptr<Object>(s.GetTrigger(JsConvert<String>::From(call, 0))));
            }),
            ContextOp<TriggerCollection>("DoAction", b, &TriggerCollection::DoAction),
            Getter<TriggerCollection>("HandledEvents", b, [](TriggerCollection& s) { return Texts(s.HandledEvents()); }),
        };
        c.Constructor = [](ScriptCall&) { return JsBindings::Wrap(std::make_shared<TriggerCollection>()); };
        return c;
    }();
    return cls;
}

const ScriptClass& SceneObjectBinding() {
    static const ScriptClass cls = [] {
        ScriptClass c = Named("Tessil.Extensions.SceneObjectRef");
        auto b = &SceneObjectBinding;
        c.Members = {
            Getter<SceneObjectRef>("Name", b, [](SceneObjectRef& s) { return JsConvert<String>::To(s.GetName()); }),
            Getter<SceneObjectRef>("IsAlive", b, [](SceneObjectRef& s) { return ScriptValue::Boolean(s.Handle.IsAlive()); }),
        };
        return c;
    }();
    return cls;
}

const ScriptClass& DataStorageBinding() {
    static const ScriptClass cls = [] {
        ScriptClass c = Named("Tessil.DataStorage");
        // Read-only: the raw text stored under a name (the first item's).
        c.Statics = {
            {"GetRawText", [](ScriptCall& call) {
                 auto list = DataStorage::GetRawData(JsConvert<String>::From(call, 0));
                 if (!list || list->empty() || !list->front()) return ScriptValue::Null();
                 return JsConvert<String>::To(list->front()->Data);
             }, {}, {}},
        };
        return c;
    }();
    return cls;
}

const ScriptClass& ControllerPlatformBinding() {
    static const ScriptClass cls = [] {
        ScriptClass c = Named("Tessil.Extensions.ControllerPlatform");
        c.Statics = PlatformStatics(ControllerPlatform::Functions());
        return c;
    }();
    return cls;
}

const ScriptClass& LudraPlatformBinding() {
    static const ScriptClass cls = [] {
        ScriptClass c = Named("Tessil.Extensions.Ludra.LudraPlatform");
        c.Statics = PlatformStatics(Ludra::LudraPlatform::Functions());
        return c;
    }();
    return cls;
}

const ScriptClass& TessilPlatformBinding() {
    static const ScriptClass cls = [] {
        ScriptClass c = Named("Tessil.TessilPlatform");
        c.Statics = PlatformStatics(TessilPlatform::Functions());
        return c;
    }();
    return cls;
}

void RegisterControlBindings() {
    static std::once_flag once;
    std::call_once(once, [] {
        JsBindings::Register(Controller::StaticClass(), ControllerBinding());
        JsBindings::Register(State::StaticClass(), StateBinding());
        JsBindings::Register(StateMachine::StaticClass(), StateMachineBinding());
        JsBindings::Register(Trigger::StaticClass(), TriggerBinding());
        JsBindings::Register(TriggerCollection::StaticClass(), TriggerCollectionBinding());
        JsBindings::Register(SceneObjectRef::StaticClass(), SceneObjectBinding());
        JsBindings::Register(ControllerPlatform::StaticClass(), ControllerPlatformBinding());
        JsBindings::Register(Ludra::LudraPlatform::StaticClass(), LudraPlatformBinding());
        JsBindings::Register(TessilPlatform::StaticClass(), TessilPlatformBinding());
        JsBindings::Register(DefaultActivator::StaticClass(), DefaultActivator::Binding());
        JsBindings::Register(JsController::StateActivator::StaticClass(), JsController::StateActivator::Binding());
        JsBindings::Register(JsController::TriggerActivator::StaticClass(), JsController::TriggerActivator::Binding());
    });
}

}  // namespace Tessil::Extensions::JavaScript
