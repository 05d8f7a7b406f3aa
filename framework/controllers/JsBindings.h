#pragma once
// Which framework classes scripts may reach, and how their objects and C++
// values cross into a script. A class reaches scripts only through a binding
// table registered here; an object of a class without one wraps as null.
//
// Framework objects (Tessil::Object) are wrapped as a shared reference to
// their Object base, so every binding of the family unwraps the same way.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/base/String.h"
#include "framework/core/types/FunctionContext.h"
#include "framework/core/types/Object.h"
#include "gui/types/GuiTypes.h"
#include "platform/engine/Math.h"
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

    // The board cell of the script functions: properties U and V, made by
    // scripts with `new` on its type (or its activator) from two numbers.
    // Registered for its class on first use.
    static const Script::ScriptClass& UVPositionClass();
    // The most cells one array argument may carry.
    static constexpr std::size_t MaxPositions = 4096;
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
// 64-bit integers travel as script numbers: a fraction is cut off, a value
// past the range saturates and NaN reads as 0.
template <>
struct JsConvert<int64_t> {
    static int64_t From(Script::ScriptCall& c, int i) {
        const double d = c.Number(i);
        if (std::isnan(d)) return 0;
        if (d >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
        if (d <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(d);
    }
    static Script::ScriptValue To(int64_t v) { return Script::ScriptValue::Number(static_cast<double>(v)); }
};
// Enum values by number; a number that names no member passes as that number.
template <class E>
struct JsConvert<E, std::enable_if_t<std::is_enum_v<E>>> {
    static E From(Script::ScriptCall& c, int i) { return static_cast<E>(c.Int32(i)); }
    static Script::ScriptValue To(E v) { return Script::ScriptValue::Number(static_cast<double>(static_cast<int64_t>(v))); }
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

// A board cell: a wrapped cell, or null for none.
template <>
struct JsConvert<std::shared_ptr<Varnik::Functions::UVPosition>> {
    static std::shared_ptr<Varnik::Functions::UVPosition> From(Script::ScriptCall& c, int i) {
        return std::dynamic_pointer_cast<Varnik::Functions::UVPosition>(
            JsBindings::FromVoid(c.HostOrNull(i, JsBindings::UVPositionClass())));
    }
    static Script::ScriptValue To(const std::shared_ptr<Varnik::Functions::UVPosition>& v) {
        if (!v) return Script::ScriptValue::Null();
        return Script::ScriptValue::Host(
            Script::HostRef::Shared(JsBindings::UVPositionClass(), std::static_pointer_cast<void>(std::shared_ptr<Object>(v))));
    }
};
// An array of cells (at most MaxPositions); an entry that is no cell is an
// argument error, a null entry stays absent.
template <>
struct JsConvert<std::vector<std::shared_ptr<Varnik::Functions::UVPosition>>> {
    static std::vector<std::shared_ptr<Varnik::Functions::UVPosition>> From(Script::ScriptCall& c, int i) {
        std::vector<std::shared_ptr<Varnik::Functions::UVPosition>> out;
        for (const Script::ScriptValue& item : c.ListArg(i, JsBindings::MaxPositions)) {
            if (item.IsNullish()) {
                out.push_back(nullptr);
                continue;
            }
            auto cell = std::dynamic_pointer_cast<Varnik::Functions::UVPosition>(
                JsBindings::FromVoid(item.HostAs(JsBindings::UVPositionClass())));
            if (!cell) c.Fail("argument " + std::to_string(i + 1) + " must be an array of UVPosition");
            out.push_back(std::move(cell));
        }
        return out;
    }
    static Script::ScriptValue To(const std::vector<std::shared_ptr<Varnik::Functions::UVPosition>>& v) {
        std::vector<Script::ScriptValue> items;
        items.reserve(v.size());
        for (const auto& cell : v) items.push_back(JsConvert<std::shared_ptr<Varnik::Functions::UVPosition>>::To(cell));
        return Script::ScriptValue::List(std::move(items));
    }
};
// A world position as an array of three numbers [x, y, z].
template <>
struct JsConvert<Platform::Vector3> {
    static Platform::Vector3 From(Script::ScriptCall& c, int i) {
        const auto items = c.ListArg(i, 3);
        if (items.size() != 3) c.Fail("argument " + std::to_string(i + 1) + " must be an array of three numbers");
        float xyz[3];
        for (int k = 0; k < 3; ++k) {
            if (items[static_cast<std::size_t>(k)].GetKind() != Script::ScriptValue::Kind::Number)
                c.Fail("argument " + std::to_string(i + 1) + " must be an array of three numbers");
            xyz[k] = static_cast<float>(items[static_cast<std::size_t>(k)].AsNumber());
        }
        return Platform::Vector3(xyz[0], xyz[1], xyz[2]);
    }
    static Script::ScriptValue To(const Platform::Vector3& v) {
        return Script::ScriptValue::List(
            {Script::ScriptValue::Number(v.x), Script::ScriptValue::Number(v.y), Script::ScriptValue::Number(v.z)});
    }
};

// A host function over a plain function, its arguments and result converted
// with JsConvert: a wrong or missing argument is the call's argument error
// naming it. A function context may be left out (it reads as null).
template <class R, class... A>
Script::HostFunction StaticFunction(R (*fn)(A...)) {
    return [fn](Script::ScriptCall& call) {
        constexpr bool optional[] = {std::is_same_v<std::decay_t<A>, std::shared_ptr<FunctionContext>>..., false};
        for (int i = call.Count(); i < static_cast<int>(sizeof...(A)); ++i)
            if (!optional[i]) call.Fail(call.FunctionName() + ": argument " + std::to_string(i + 1) + " is missing");
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            std::tuple<std::decay_t<A>...> args{JsConvert<std::decay_t<A>>::From(call, static_cast<int>(I))...};
            if constexpr (std::is_void_v<R>) {
                std::apply(fn, std::move(args));
                return Script::ScriptValue();
            } else {
                return JsConvert<std::decay_t<R>>::To(std::apply(fn, std::move(args)));
            }
        }(std::index_sequence_for<A...>{});
    };
}

}  // namespace Tessil::Extensions::JavaScript
