#pragma once
// What crosses between the host and a script: values, wrapped host objects,
// the binding tables that say what a script may reach of a host class, and
// the argument reader a host function gets. Nothing here names the
// interpreter; ScriptEngine.cpp is the one place that does.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "framework/core/base/Exceptions.h"

namespace Platform::Script {

class ScriptCall;
class ScriptClass;
class ScriptValue;
namespace Detail {
class EngineCore;
struct ScriptRef;
}  // namespace Detail

// A host object as a script holds it: its class and a shared reference, or,
// for objects whose owner decides their life (scene objects), a weak one that
// the class's liveness check confirms on every use.
struct HostRef {
    const ScriptClass* Class = nullptr;
    std::shared_ptr<void> Strong;
    std::weak_ptr<void> Weak;
    uint64_t Serial = 0;  // for the class's liveness check

    static HostRef Shared(const ScriptClass& cls, std::shared_ptr<void> object);
    static HostRef WeakRef(const ScriptClass& cls, std::weak_ptr<void> object, uint64_t serial = 0);

    // The object while it exists and is alive, else null.
    std::shared_ptr<void> Lock() const;
    bool IsEmpty() const noexcept { return !Strong && Weak.expired() && Class == nullptr; }
};

// A host function: reads its arguments from the call and returns its result.
// Any exception it throws reaches the script as a script error.
using HostFunction = std::function<ScriptValue(ScriptCall&)>;

struct ScriptMember {
    std::string Name;
    HostFunction Method;  // a callable member when set
    HostFunction Getter;  // a property when set
    HostFunction Setter;  // a writable property when set too
};

// The binding table of one host class: the only members a script can reach.
// Classes are compared by address and must live for the process (keep them in
// function-local statics). All classes of one base chain wrap the same kind
// of pointer (the chain's root class), so a base's members work on a subclass.
class ScriptClass {
public:
    std::string Name;                    // the full type name scripts see
    const ScriptClass* Base = nullptr;   // members and IsA follow it
    std::vector<ScriptMember> Members;   // on instances
    std::vector<ScriptMember> Statics;   // on the type reference
    HostFunction Constructor;            // `new` on the type reference, when set
    // For weak references: whether the locked object still counts as alive.
    bool (*IsAlive)(const void* object, uint64_t serial) = nullptr;

    bool IsA(const ScriptClass& other) const noexcept;
};

// A value held by the host. Script objects and functions stay reachable in the
// interpreter while a host value refers to them; once their engine is gone
// they are dead references, and calling one does nothing.
class ScriptValue {
public:
    enum class Kind : uint8_t { Undefined, Null, Boolean, Number, String, Host, Type, Function, Object, HostFunction, List };

    ScriptValue() noexcept = default;
    static ScriptValue Null() { return ScriptValue(NullTag{}); }
    static ScriptValue Boolean(bool v) { return ScriptValue(v); }
    static ScriptValue Number(double v) { return ScriptValue(v); }
    static ScriptValue String(std::string v) { return ScriptValue(std::move(v)); }
    // A wrapped host object; an empty or dead reference wraps as null.
    static ScriptValue Host(HostRef ref);
    // The interpreter's reference to a host type.
    static ScriptValue Type(const ScriptClass& cls) { return ScriptValue(&cls); }
    // Values that a script receives as a new array.
    static ScriptValue List(std::vector<ScriptValue> items);
    // A host function that becomes a script function when handed to a script.
    static ScriptValue Function(std::string name, HostFunction fn);

    Kind GetKind() const noexcept;
    bool IsUndefined() const noexcept { return GetKind() == Kind::Undefined; }
    bool IsNull() const noexcept { return GetKind() == Kind::Null; }
    bool IsNullish() const noexcept { return IsUndefined() || IsNull(); }
    bool IsCallable() const noexcept { return GetKind() == Kind::Function || GetKind() == Kind::HostFunction; }

    bool AsBoolean() const;  // kind errors throw InvalidCastException
    double AsNumber() const;
    const std::string& AsString() const;
    const HostRef& AsHost() const;
    const ScriptClass* AsType() const;
    const std::vector<ScriptValue>& AsList() const;

    // The wrapped host object when this is one of the class or a subclass, else null.
    std::shared_ptr<void> HostAs(const ScriptClass& cls) const;

    // Calls a script function with the engine's global object as this.
    // Nothing happens (undefined) when the engine is gone or this is no script
    // function. Errors throw ScriptException.
    ScriptValue Call(std::span<const ScriptValue> args) const;
    ScriptValue Call(std::initializer_list<ScriptValue> args) const {
        return Call(std::span<const ScriptValue>(args.begin(), args.size()));
    }
    // Whether the engine of a script function or object still exists.
    bool IsLive() const noexcept;

    struct HostFunctionInfo {
        std::string Name;
        HostFunction Fn;
    };

private:
    friend class Detail::EngineCore;
    struct NullTag {};
    struct RefBox {
        std::shared_ptr<Detail::ScriptRef> Ref;
        bool IsFunction;
    };
    explicit ScriptValue(NullTag) : _v(NullTag{}) {}
    explicit ScriptValue(bool v) : _v(v) {}
    explicit ScriptValue(double v) : _v(v) {}
    explicit ScriptValue(std::string v) : _v(std::move(v)) {}
    explicit ScriptValue(const ScriptClass* v) : _v(v) {}

    std::variant<std::monostate, NullTag, bool, double, std::string, HostRef, const ScriptClass*, RefBox,
                 std::shared_ptr<const HostFunctionInfo>, std::shared_ptr<const std::vector<ScriptValue>>>
        _v;
};

// A wrong or missing argument of a host function, as the script sees it: a
// TypeError naming the function and the argument.
class ScriptTypeError : public Tessil::Exception {
public:
    using Tessil::Exception::Exception;
};

// The arguments of one host function call. Reads past the end give undefined.
class ScriptCall {
public:
    int Count() const noexcept;
    const std::string& FunctionName() const noexcept { return *_name; }
    ScriptValue Arg(int index) const;
    ScriptValue This() const;

    // Typed reads: a wrong kind throws ScriptTypeError naming the function and
    // the argument (counted from 1).
    bool Boolean(int index) const;
    double Number(int index) const;
    int32_t Int32(int index) const;  // saturating, NaN as 0
    float Single(int index) const;
    std::string Text(int index) const;
    // A live host object of the class or a subclass; absent, destroyed or of
    // another kind throws.
    std::shared_ptr<void> Host(int index, const ScriptClass& cls) const;
    // As Host, but undefined and null give null.
    std::shared_ptr<void> HostOrNull(int index, const ScriptClass& cls) const;
    std::shared_ptr<void> Self(const ScriptClass& cls) const;
    // A script function, or undefined for undefined and null; other kinds throw.
    ScriptValue FunctionOrNone(int index) const;
    // The items of a script array of at most maxItems; anything else throws.
    std::vector<ScriptValue> ListArg(int index, std::size_t maxItems) const;
    // Any value as the script's own text form (String(value)); never throws
    // for the value's sake.
    std::string TextOf(int index) const;
    // A type reference; anything else throws.
    const ScriptClass& TypeArg(int index) const;

    [[noreturn]] void Fail(std::string message) const;

private:
    friend class Detail::EngineCore;
    ScriptCall(Detail::EngineCore& core, void* ctx, const std::string& name) : _core(&core), _ctx(ctx), _name(&name) {}
    [[noreturn]] void Wrong(int index, std::string_view expected) const;
    Detail::EngineCore* _core;
    void* _ctx;
    const std::string* _name;
};

}  // namespace Platform::Script
