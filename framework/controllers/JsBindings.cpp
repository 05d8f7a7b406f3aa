/*
 * Keeps a process-wide map from framework classes to script binding tables and uses it to carry
 * objects and values across the script boundary. Wrapping looks up the object's class, climbing to
 * a bound base if needed, and pairs the table with a shared reference; unwrapping goes back
 * through the same table. Function contexts and board cells have tables built here on first use.
 * Only the cell's table enters the map, since contexts are wrapped directly with their own.
 */
#include "framework/controllers/JsBindings.h"

#include <type_traits>
#include <unordered_map>
#include <variant>

namespace Tessil::Extensions::JavaScript {

namespace {

std::unordered_map<const RuntimeClass*, const Script::ScriptClass*>& Table() {
    // Built on the first call, so a Register that runs during static initialization still finds a
    // live map. The map holds bare pointers, so a registered table has to outlive every look-up;
    // function-local statics do.
    static std::unordered_map<const RuntimeClass*, const Script::ScriptClass*> table;
    return table;
}

}  // namespace

void JsBindings::Register(const RuntimeClass& type, const Script::ScriptClass& binding) { Table()[&type] = &binding; }

const Script::ScriptClass* JsBindings::FindExact(const RuntimeClass& type) {
    auto it = Table().find(&type);
    return it == Table().end() ? nullptr : it->second;
}

const Script::ScriptClass* JsBindings::Find(const RuntimeClass& type) {
    // Starts at the class itself, so its own table beats an inherited one. If C derives from B and
    // only B is bound, C yields B's table.
    for (const RuntimeClass* c = &type; c; c = c->Base())
        if (const Script::ScriptClass* b = FindExact(*c)) return b;
    return nullptr;
}

Script::ScriptValue JsBindings::Wrap(const std::shared_ptr<Object>& obj) {
    if (!obj) return Script::ScriptValue::Null();
    const Script::ScriptClass* binding = Find(obj->GetClass());
    if (!binding) return Script::ScriptValue::Null();
    return Script::ScriptValue::Host(Script::HostRef::Shared(*binding, std::static_pointer_cast<void>(obj)));
}

std::shared_ptr<Object> JsBindings::Unwrap(const Script::ScriptValue& value, const Script::ScriptClass& binding) {
    return FromVoid(value.HostAs(binding));
}

Script::ScriptValue JsBindings::ToScript(const Value& value) {
    return std::visit(
        [](const auto& v) -> Script::ScriptValue {
            using V = std::decay_t<decltype(v)>;
            // The order of the tests matters: bool is also an arithmetic type, so testing it later
            // would turn true into the number 1. Numbers go through double, which holds integers
            // exactly only up to 2^53; 9007199254740993 would arrive as 9007199254740992.
            if constexpr (std::is_same_v<V, std::monostate>) return Script::ScriptValue::Null();
            else if constexpr (std::is_same_v<V, bool>) return Script::ScriptValue::Boolean(v);
            else if constexpr (std::is_arithmetic_v<V>) return Script::ScriptValue::Number(static_cast<double>(v));
            else if constexpr (std::is_same_v<V, std::string>) return Script::ScriptValue::String(v);
            else if constexpr (std::is_same_v<V, std::shared_ptr<Object>>) return JsBindings::Wrap(v);
            else return Script::ScriptValue::String(Value(v).ToString());
        },
        value.storage());
}

const Script::ScriptClass& JsBindings::FunctionContextClass() {
    static const Script::ScriptClass cls = [] {
        using Script::ScriptCall;
        using Script::ScriptValue;
        // Casts straight from void to FunctionContext, which is valid because the matching Wrap
        // stores the pointer as exactly that type. Going through FromVoid here would read it as an
        // Object.
        auto self = [](ScriptCall& c) {
            return std::static_pointer_cast<FunctionContext>(c.Self(FunctionContextClass()));
        };
        Script::ScriptClass c;
        c.Name = "Tessil.FunctionContext";
        // What scripts read of a context: its key, its value and its arguments.
        c.Members = {
            {"EventKey", {}, [self](ScriptCall& call) { return JsConvert<String>::To(self(call)->EventKey); }, {}},
            {"Value", {}, [self](ScriptCall& call) { return JsBindings::ToScript(self(call)->Value_); }, {}},
            {"GetArgument", [self](ScriptCall& call) {
                 return JsBindings::ToScript(self(call)->GetArgument(String(call.Text(0))));
             }, {}, {}},
        };
        return c;
    }();
    return cls;
}

Script::ScriptValue JsBindings::Wrap(const std::shared_ptr<FunctionContext>& ctx) {
    if (!ctx) return Script::ScriptValue::Null();
    return Script::ScriptValue::Host(Script::HostRef::Shared(FunctionContextClass(), std::static_pointer_cast<void>(ctx)));
}

const Script::ScriptClass& JsBindings::UVPositionClass() {
    using Cell = Varnik::Functions::UVPosition;
    static const Script::ScriptClass& cls = []() -> const Script::ScriptClass& {
        using Script::ScriptCall;
        using Script::ScriptValue;
        // Static rather than returned by value: the member lambdas name this table without
        // capturing it, and Register keeps its address. A copy would leave scripts and the
        // registry with two different tables.
        static Script::ScriptClass c;
        c.Name = "Varnik.Functions.UVPosition";
        auto self = [](ScriptCall& call) { return std::static_pointer_cast<Cell>(FromVoid(call.Self(c))); };
        // Builds the getter and setter of one int32 field from a member pointer, so cell.U = 3 in
        // a script writes 3 to Cell::U of the shared C++ object. The name is filled in by the
        // caller.
        auto field = [self](int32_t Cell::*member) {
            return Script::ScriptMember{
                {}, {}, [self, member](ScriptCall& call) { return ScriptValue::Number((*self(call)).*member); },
                [self, member](ScriptCall& call) {
                    (*self(call)).*member = call.Int32(0);
                    return ScriptValue();
                }};
        };
        auto u = field(&Cell::U);
        u.Name = "U";
        auto v = field(&Cell::V);
        v.Name = "V";
        c.Members = {u, v};
        // new UVPosition() is (0, 0); new UVPosition(u, v) the cell.
        c.Constructor = [](ScriptCall& call) {
            // Only a call with no arguments takes the default cell; with a single argument the
            // second is still read.
            auto cell = call.Count() == 0 ? std::make_shared<Cell>() : std::make_shared<Cell>(call.Int32(0), call.Int32(1));
            return JsConvert<std::shared_ptr<Cell>>::To(cell);
        };
        Register(Cell::StaticClass(), c);
        return c;
    }();
    return cls;
}

}  // namespace Tessil::Extensions::JavaScript
