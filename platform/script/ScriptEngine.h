#pragma once
// The JavaScript interpreter behind one small interface: parse a text into a
// program, create an engine, run a text or a program, set and read globals,
// call a function, wrap a host object, give a reference to a host type.
//
// Script texts are downloaded, so untrusted. Every engine has its own heap
// with a memory cap, every call from the host has a time budget, every entry
// is a protected call, and every failure leaves as one ScriptException with
// the script's name, line and message; the engine stays usable afterwards.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "platform/script/ScriptValue.h"

namespace Platform::Script {

struct ScriptLimits {
    std::size_t MemoryCap = std::size_t(8) << 20;          // bytes per heap
    std::chrono::nanoseconds TimeBudget = std::chrono::milliseconds(100);  // per call from the host
    std::size_t SourceCap = std::size_t(1) << 20;          // bytes of script text
    // Host entries nested through host functions (script, host, script, ...),
    // so that such recursion ends long before the thread's stack does.
    int MaxNesting = 64;
    // The monotonic clock that the time budget reads; steady_clock when empty.
    std::function<std::chrono::nanoseconds()> Now;
};

enum class ScriptErrorKind : uint8_t {
    Syntax,   // the text does not parse
    Runtime,  // the script threw, or a host function failed
    Timeout,  // the call ran past its time budget
    Memory,   // the heap reached its memory cap
    Input,    // the text is too large, not UTF-8, or the engine is busy/gone
};

const char* ToString(ScriptErrorKind kind) noexcept;

class ScriptException : public Tessil::Exception {
public:
    ScriptException(ScriptErrorKind kind, std::string scriptName, int line, std::string reason);
    ScriptErrorKind Kind() const noexcept { return _kind; }
    const std::string& ScriptName() const noexcept { return _scriptName; }
    int Line() const noexcept { return _line; }  // 0 when unknown
    // The interpreter's message ("ReferenceError: x is not defined").
    const std::string& Reason() const noexcept { return _reason; }

    // Set by the engine that raised it, so the script error can travel on
    // unchanged when it passes back through a host function of that engine.
    const void* Origin = nullptr;
    uint64_t ErrorSerial = 0;

private:
    ScriptErrorKind _kind;
    std::string _scriptName;
    int _line;
    std::string _reason;
};

// Whether a text may be handed to the parser: strict UTF-8 (no overlong forms,
// surrogates or code points past U+10FFFF).
bool IsValidUtf8(std::string_view text) noexcept;

// One source text compiled once. Each engine loads the compiled form, so the
// text is never parsed again; the compiled form is made here and never taken
// from outside.
class ScriptProgram {
public:
    // Throws ScriptException (Input for a text over the cap or not UTF-8,
    // Syntax with the line for a parse error).
    static std::shared_ptr<const ScriptProgram> Parse(std::string name, std::string_view text,
                                                      const ScriptLimits& limits = {});

    const std::string& Name() const noexcept { return _name; }
    std::span<const uint8_t> Bytecode() const noexcept { return _bytecode; }

private:
    ScriptProgram(std::string name, std::vector<uint8_t> bytecode)
        : _name(std::move(name)), _bytecode(std::move(bytecode)) {}
    std::string _name;
    std::vector<uint8_t> _bytecode;
};

class ScriptEngineRef;

// One interpreter heap. A cheap handle: copies share the heap, which goes
// with the last copy. Single-threaded.
class ScriptEngine {
public:
    explicit ScriptEngine(std::string name, ScriptLimits limits = {});

    const std::string& Name() const noexcept;
    const ScriptLimits& Limits() const noexcept;

    // Runs a program's top level (its global declarations land in this engine).
    void Run(const ScriptProgram& program);
    // Parses and runs a text.
    void Run(std::string_view text);

    void SetGlobal(std::string_view name, const ScriptValue& value);
    ScriptValue GetGlobal(std::string_view name);
    ScriptValue Global();

    // Calls a function value with the global object as this.
    ScriptValue Call(const ScriptValue& function, std::span<const ScriptValue> args);
    ScriptValue Call(const ScriptValue& function, const ScriptValue& self, std::span<const ScriptValue> args);

    // Bytes in use on the heap.
    std::size_t MemoryInUse() const noexcept;

    ScriptEngineRef Weak() const;

private:
    friend class ScriptEngineRef;
    explicit ScriptEngine(std::shared_ptr<Detail::EngineCore> core) : _core(std::move(core)) {}
    std::shared_ptr<Detail::EngineCore> _core;
};

// A weak handle that does not keep the heap alive (host objects that scripts
// hold would otherwise keep their own engine alive).
class ScriptEngineRef {
public:
    ScriptEngineRef() = default;
    bool IsLive() const noexcept { return !_core.expired(); }
    // The engine, or nothing when it is gone.
    std::optional<ScriptEngine> Lock() const;

private:
    friend class ScriptEngine;
    explicit ScriptEngineRef(std::weak_ptr<Detail::EngineCore> core) : _core(std::move(core)) {}
    std::weak_ptr<Detail::EngineCore> _core;
};

}  // namespace Platform::Script
