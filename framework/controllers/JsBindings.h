#pragma once
// Which framework classes scripts may reach, and how their objects and C++
// values cross into a script. A class reaches scripts only through a binding
// table registered here; an object of a class without one wraps as null.
//
// Framework objects (Tessil::Object) are wrapped as a shared reference to
// their Object base, so every binding of the family unwraps the same way.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "framework/core/base/String.h"
#include "framework/core/types/FunctionContext.h"
#include "framework/core/types/Object.h"
#include "platform/script/ScriptEngine.h"

namespace Tessil::Extensions::JavaScript {

namespace Script = ::Platform::Script;

class JsBindings {
public:
    // Registers the binding table of a framework class (later wins).
    static void Register(const RuntimeClass& type, const Script::ScriptClass& binding);
    // The binding of the class, or of its nearest bound base; null when none.
    static const Script::ScriptClass* Find(const RuntimeClass& type);
    // The binding of exactly this class; null when none.
    static const Script::ScriptClass* FindExact(const RuntimeClass& type);

    // An object as scripts see it: its nearest bound class; null when the
    // object is absent or its class is not bound.
    static Script::ScriptValue Wrap(const std::shared_ptr<Object>& obj);
    // The Object behind a wrapped value of the given binding (or a subclass).
    static std::shared_ptr<Object> Unwrap(const Script::ScriptValue& value, const Script::ScriptClass& binding);
    static std::shared_ptr<Object> FromVoid(const std::shared_ptr<void>& p) { return std::static_pointer_cast<Object>(p); }

    // A framework value as scripts see it: numbers, texts, booleans and bound
    // objects as themselves, other kinds as their invariant text.
    static Script::ScriptValue ToScript(const Value& value);

    // The function context travels as a host object of its own class.
    static const Script::ScriptClass& FunctionContextClass();
    static Script::ScriptValue Wrap(const std::shared_ptr<FunctionContext>& ctx);
};

template <class T>
std::shared_ptr<T> SelfAs(Script::ScriptCall& call, const Script::ScriptClass& binding) {
    return std::dynamic_pointer_cast<T>(JsBindings::FromVoid(call.Self(binding)));
}

template <class T>
std::shared_ptr<T> ArgAs(Script::ScriptCall& call, int index, const Script::ScriptClass& binding) {
    return std::dynamic_pointer_cast<T>(JsBindings::FromVoid(call.Host(index, binding)));
}

template <class T>
std::shared_ptr<T> ArgOrNullAs(Script::ScriptCall& call, int index, const Script::ScriptClass& binding) {
    return std::dynamic_pointer_cast<T>(JsBindings::FromVoid(call.HostOrNull(index, binding)));
}

// Conversions between C++ values and script values, for the typed
// registrations (AddAction, AddFunc).
template <class T, class = void>
struct JsConvert;

template <>
struct JsConvert<bool> {
    static bool From(Script::ScriptCall& c, int i) { return c.Boolean(i); }
    static Script::ScriptValue To(bool v) { return Script::ScriptValue::Boolean(v); }
};
template <>
struct JsConvert<int32_t> {
    static int32_t From(Script::ScriptCall& c, int i) { return c.Int32(i); }
    static Script::ScriptValue To(int32_t v) { return Script::ScriptValue::Number(v); }
};
template <>
struct JsConvert<float> {
    static float From(Script::ScriptCall& c, int i) { return c.Single(i); }
    static Script::ScriptValue To(float v) { return Script::ScriptValue::Number(v); }
};
template <>
struct JsConvert<double> {
    static double From(Script::ScriptCall& c, int i) { return c.Number(i); }
    static Script::ScriptValue To(double v) { return Script::ScriptValue::Number(v); }
};
template <>
struct JsConvert<std::string> {
    static std::string From(Script::ScriptCall& c, int i) { return c.Text(i); }
    static Script::ScriptValue To(const std::string& v) { return Script::ScriptValue::String(v); }
};
template <>
struct JsConvert<String> {
    static String From(Script::ScriptCall& c, int i) {
        if (c.Arg(i).IsNullish()) return String();
        return String(c.Text(i));
    }
    static Script::ScriptValue To(const String& v) {
        return v.IsNull() ? Script::ScriptValue::Null() : Script::ScriptValue::String(v.str());
    }
};
template <>
struct JsConvert<Script::ScriptValue> {
    static Script::ScriptValue From(Script::ScriptCall& c, int i) { return c.Arg(i); }
    static Script::ScriptValue To(Script::ScriptValue v) { return v; }
};
template <>
struct JsConvert<std::shared_ptr<FunctionContext>> {
    static std::shared_ptr<FunctionContext> From(Script::ScriptCall& c, int i) {
        return std::static_pointer_cast<FunctionContext>(c.HostOrNull(i, JsBindings::FunctionContextClass()));
    }
    static Script::ScriptValue To(const std::shared_ptr<FunctionContext>& v) { return JsBindings::Wrap(v); }
};
// Framework objects: the argument must be a wrapped object of T's binding.
template <class T>
struct JsConvert<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static std::shared_ptr<T> From(Script::ScriptCall& c, int i) {
        const Script::ScriptClass* binding = JsBindings::Find(ClassOf<T>());
        if (!binding) c.Fail(std::string(ClassOf<T>().QualifiedName()) + " is not exposed to scripts");
        return std::dynamic_pointer_cast<T>(JsBindings::FromVoid(c.HostOrNull(i, *binding)));
    }
    static Script::ScriptValue To(const std::shared_ptr<T>& v) { return JsBindings::Wrap(std::shared_ptr<Object>(v)); }
};

}  // namespace Tessil::Extensions::JavaScript
