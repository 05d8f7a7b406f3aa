#pragma once
// The binding tables of the script platform functions. Each platform
// function is a plain C++ function whose first parameter is the function
// context of the calling script; a table lists, per function, the name
// scripts call it by, its arguments after the context (name and kind), the
// kind of its result, and an invoker. The script host walks the tables and
// exposes each entry; nothing here knows the interpreter.
//
// Values cross as Tessil::Value:
//   Any          any value (Print)
//   Bool         a bool
//   Int          any number, truncated toward zero and saturated (NaN is 0)
//   Float        any number, as a float
//   Text         a text, or absent
//   Vector3      a list of three numbers (x, y, z); results are lists of three floats
//   SceneObject  a SceneObjectRef (a weak handle), or the scene object itself; results are SceneObjectRefs
//   State, StateMachine, Trigger, Controller   the object itself, or absent
//   Void         (results only) nothing
//
// Invoke converts the arguments (a missing trailing argument counts as
// absent) and calls the function. Every failure is thrown to the host, which
// reports it to the calling script: an absent required argument as
// ArgumentNullException, a value of the wrong kind or a destroyed object as
// ArgumentException (both naming the argument), a missing main camera as
// InvalidOperationException, the functions left unbuilt as
// NotImplementedException.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/Numeric.h"
#include "framework/core/types/Controller.h"
#include "framework/core/types/Value.h"
#include "platform/engine/SceneObject.h"

namespace Tessil::Extensions {

inline constexpr const char* TessilNamespace = "Tessil.Extensions";

enum class ScriptKind : uint8_t {
    Void, Any, Bool, Int, Float, Text, Vector3, SceneObject, State, StateMachine, Trigger, Controller,
};

struct ScriptArgument {
    const char* Name;
    ScriptKind Kind;
};

struct ScriptFunction;
using ScriptInvoker = Value (*)(const ScriptFunction& function, const FunctionContextPtr& ctx,
                                std::span<const Value> args);

struct ScriptFunction {
    const char* Name;
    std::vector<ScriptArgument> Arguments;
    ScriptKind Result;
    ScriptInvoker Invoke;

    Value Call(const FunctionContextPtr& ctx, std::span<const Value> args) const { return Invoke(*this, ctx, args); }
};

// A scene object as scripts hold it: a handle that reads as empty once the
// object is destroyed, so a script never keeps an object alive or reaches a
// dead one.
class SceneObjectRef final : public Object {
    TESSIL_CLASS(SceneObjectRef, Object)
    SceneObjectRef() = default;
    explicit SceneObjectRef(Platform::Handle<Platform::SceneObject> handle) : Handle(std::move(handle)) {}
    String GetName() const override {
        auto o = Handle.Lock();
        return o ? o->GetName() : String();
    }
    Platform::Handle<Platform::SceneObject> Handle;
};

// ---- conversions

namespace detail {

inline bool IsNumber(const Value& v) {
    switch (v.Kind()) {
        case ValueKind::Byte: case ValueKind::SByte: case ValueKind::Int16: case ValueKind::UInt16:
        case ValueKind::Int32: case ValueKind::UInt32: case ValueKind::Int64: case ValueKind::UInt64:
        case ValueKind::Single: case ValueKind::Double:
            return true;
        default:
            return false;
    }
}

inline double NumberOf(const Value& v) {
    return std::visit(
        [](const auto& x) -> double {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_arithmetic_v<X> && !std::is_same_v<X, bool>) return static_cast<double>(x);
            else return 0.0;
        },
        v.storage());
}

[[noreturn]] inline void WrongKind(const char* name, const char* kind) {
    throw ArgumentException(std::string(name) + " must be " + kind + ".", name);
}

template <class T>
struct ScriptValue;

template <>
struct ScriptValue<Value> {
    static Value From(const Value& v, const char*) { return v; }
    static Value To(Value v) { return v; }
};
template <>
struct ScriptValue<bool> {
    static bool From(const Value& v, const char* name) {
        if (v.IsNone()) throw ArgumentNullException(name);
        if (!v.Is<bool>()) WrongKind(name, "a bool");
        return v.As<bool>();
    }
    static Value To(bool b) { return Value(b); }
};
template <>
struct ScriptValue<int32_t> {
    static int32_t From(const Value& v, const char* name) {
        if (v.IsNone()) throw ArgumentNullException(name);
        if (!IsNumber(v)) WrongKind(name, "a number");
        return SaturatingTruncate<int32_t>(NumberOf(v));
    }
    static Value To(int32_t i) { return Value(i); }
};
template <>
struct ScriptValue<float> {
    static float From(const Value& v, const char* name) {
        if (v.IsNone()) throw ArgumentNullException(name);
        if (!IsNumber(v)) WrongKind(name, "a number");
        return NarrowToSingle(NumberOf(v));
    }
    static Value To(float f) { return Value(f); }
};
template <>
struct ScriptValue<String> {
    static String From(const Value& v, const char* name) {
        if (v.IsNone()) return String();
        if (!v.Is<std::string>()) WrongKind(name, "a text");
        return String(v.As<std::string>());
    }
    static Value To(const String& s) { return Value(s); }
};
template <>
struct ScriptValue<Platform::Vector3> {
    static Platform::Vector3 From(const Value& v, const char* name) {
        if (v.IsNone()) throw ArgumentNullException(name);
        const auto* list = std::get_if<std::shared_ptr<ListValue>>(&v.storage());
        if (!list || !*list || (*list)->Items.size() != 3) WrongKind(name, "a list of three numbers");
        float xyz[3];
        for (std::size_t i = 0; i < 3; ++i) {
            const Value& item = (*list)->Items[i];
            if (!IsNumber(item)) WrongKind(name, "a list of three numbers");
            xyz[i] = NarrowToSingle(NumberOf(item));
        }
        return Platform::Vector3(xyz[0], xyz[1], xyz[2]);
    }
    static Value To(Platform::Vector3 p) {
        return Value(MakeList(ClassOf<float>(), std::vector<float>{p.x, p.y, p.z}));
    }
};
template <>
struct ScriptValue<Platform::Handle<Platform::SceneObject>> {
    static Platform::Handle<Platform::SceneObject> From(const Value& v, const char* name) {
        if (v.IsNone()) return {};
        if (auto ref = v.ObjectAs<SceneObjectRef>()) return ref->Handle;
        if (auto obj = v.ObjectAs<Platform::SceneObject>()) return obj;
        WrongKind(name, "a scene object");
    }
    static Value To(const Platform::Handle<Platform::SceneObject>& h) {
        if (!h.IsAlive()) return Value();
        return Value(std::make_shared<SceneObjectRef>(h));
    }
};
template <class T>
struct ScriptValue<std::shared_ptr<T>> {
    static std::shared_ptr<T> From(const Value& v, const char* name) {
        if (v.IsNone()) return nullptr;
        auto t = v.ObjectAs<T>();
        if (!t) WrongKind(name, ("a " + T::StaticClass().Name()).c_str());
        return t;
    }
    static Value To(const std::shared_ptr<T>& t) { return Value(t); }
};

template <class F>
struct Binder;

template <class R, class... A>
struct Binder<R (*)(const FunctionContextPtr&, A...)> {
    template <R (*F)(const FunctionContextPtr&, A...), std::size_t... I>
    static Value Call(const ScriptFunction& fn, const FunctionContextPtr& ctx, std::span<const Value> args,
                      std::index_sequence<I...>) {
        static const Value none;
        auto arg = [&](std::size_t i) -> const Value& { return i < args.size() ? args[i] : none; };
        auto name = [&](std::size_t i) { return i < fn.Arguments.size() ? fn.Arguments[i].Name : "argument"; };
        if constexpr (std::is_void_v<R>) {
            F(ctx, ScriptValue<std::decay_t<A>>::From(arg(I), name(I))...);
            return Value();
        } else {
            return ScriptValue<std::decay_t<R>>::To(F(ctx, ScriptValue<std::decay_t<A>>::From(arg(I), name(I))...));
        }
    }
    template <R (*F)(const FunctionContextPtr&, A...)>
    static Value Invoke(const ScriptFunction& fn, const FunctionContextPtr& ctx, std::span<const Value> args) {
        return Call<F>(fn, ctx, args, std::index_sequence_for<A...>{});
    }
};

}  // namespace detail

// The invoker of a platform function: &Invoker<&ControllerPlatform::ChangeState>.
template <auto F>
inline constexpr ScriptInvoker Invoker = &detail::Binder<decltype(F)>::template Invoke<F>;

}  // namespace Tessil::Extensions
