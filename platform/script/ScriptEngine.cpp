// The one place that talks to Duktape. Every operation on a heap runs inside
// duk_safe_call, so no error ever reaches the interpreter's fatal handler;
// host functions catch every C++ exception and raise the script error after
// their C++ frames are done with.
#include "platform/script/ScriptEngine.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <unordered_map>

#include "duktape.h"
#include "platform/script/ScriptText.h"

// Asked inside a catch (...). When it answers true, the exception must be thrown on and not turned
// into a host error: Duktape can be built to unwind with C++ exceptions, and swallowing one would
// cut the way to the enclosing protected call.
bool PlatformScriptIsEngineUnwind();

namespace Platform::Script {
namespace Detail {

namespace {

// Hidden symbols cannot be reached by ordinary script property access. The first key holds a
// wrapper's host slot number, the second the ScriptClass pointer of a type function, the third the
// Target pointer of a host function, and the last the most recent error value in the heap stash.
constexpr const char* kHostKey = DUK_HIDDEN_SYMBOL("h");
constexpr const char* kTypeKey = DUK_HIDDEN_SYMBOL("t");
constexpr const char* kTargetKey = DUK_HIDDEN_SYMBOL("p");
constexpr const char* kErrorKey = DUK_HIDDEN_SYMBOL("err");

// An error raised for the script, placed at the script's own line, not ours.
#define PushScriptError(ctx, code, ...) \
    duk_push_error_object_raw((ctx), (code), nullptr, 0, __VA_ARGS__)

// Bytes in front of every block, so realloc and free know its size; 16 keeps
// the alignment malloc gives.
constexpr std::size_t kHeader = 16;

// The clock used when the limits supply none. It is monotonic, so setting the system time does not
// move a deadline.
std::chrono::nanoseconds SteadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

// The interpreter's view of one heap: the memory account and the time budget.
// It is the heap's user data, so the allocator and the timeout check reach it.
struct HeapState {
    // Leads from the C callbacks, which get just a context or the user data, back to the engine.
    EngineCore* Core = nullptr;
    // Cap and Used count the bytes the interpreter asked for, without the header in front of each
    // block.
    std::size_t Cap = 0;
    std::size_t Used = 0;
    // Says that a request was refused, not that the script failed: Duktape may collect garbage and
    // try again. ErrorFromTop uses it to tell a memory error from an ordinary one.
    bool CapHit = false;
    bool Armed = false;
    // Stays set until the next outermost entry, so a script that catches the timeout error is
    // stopped again at the next check.
    bool TimedOut = false;
    std::chrono::nanoseconds Deadline{};
    // Points at the function inside the engine's own Limits, so the two must stay together at
    // fixed addresses. An empty function falls back to the steady clock.
    const std::function<std::chrono::nanoseconds()>* Now = nullptr;

    std::chrono::nanoseconds ReadNow() const { return (Now && *Now) ? (*Now)() : SteadyNow(); }
};

namespace {

// Returns null for size 0 and for a refusal, and only the refusal marks CapHit.
void* HeapAlloc(void* udata, duk_size_t size) {
    auto* h = static_cast<HeapState*>(udata);
    if (size == 0) return nullptr;
    // Written with subtractions so that no sum can overflow. With a cap of 100 and 70 in use, 30
    // more is granted (70 > 70 is false) and 40 is refused (70 > 60).
    if (size > h->Cap || h->Used > h->Cap - size) {
        h->CapHit = true;
        return nullptr;
    }
    auto* base = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!base) return nullptr;
    // The size goes in by memcpy at the start of the header, and HeapFree and HeapRealloc read it
    // back the same way. The interpreter gets the address behind the header.
    std::memcpy(base, &size, sizeof size);
    h->Used += size;
    return base + kHeader;
}

void HeapFree(void* udata, void* ptr) {
    if (!ptr) return;
    auto* h = static_cast<HeapState*>(udata);
    auto* base = static_cast<unsigned char*>(ptr) - kHeader;
    std::size_t size;
    std::memcpy(&size, base, sizeof size);
    // Gives back the size recorded in the header, so Used falls by what the last alloc or realloc
    // of this block left there.
    h->Used -= size;
    std::free(base);
}

// Follows the C convention: a null block means allocate, size 0 means free.
void* HeapRealloc(void* udata, void* ptr, duk_size_t size) {
    auto* h = static_cast<HeapState*>(udata);
    if (!ptr) return HeapAlloc(udata, size);
    if (size == 0) {
        HeapFree(udata, ptr);
        return nullptr;
    }
    auto* base = static_cast<unsigned char*>(ptr) - kHeader;
    std::size_t old;
    std::memcpy(&old, base, sizeof old);
    // Only growth is checked against the cap, and only by the extra bytes; a shrinking block
    // passes even when the account is full.
    if (size > old) {
        const std::size_t more = size - old;
        if (more > h->Cap || h->Used > h->Cap - more) {
            h->CapHit = true;
            return nullptr;  // the old block stays valid
        }
    }
    // The header moves along with the block. On failure the old block and its recorded size stay
    // as they were, so the account must not be touched before this has succeeded.
    auto* grown = static_cast<unsigned char*>(std::realloc(base, size + kHeader));
    if (!grown) return nullptr;
    std::memcpy(grown, &size, sizeof size);
    // Replaces the old size by the new one: with 100 in use, growing a block from 30 to 50 gives
    // 120.
    h->Used = h->Used - old + size;
    return grown + kHeader;
}

// Reached only by a bug of ours (an unprotected entry): the interpreter's
// state is unknown, so stop the process loudly instead of running on.
[[noreturn]] void HeapFatal(void*, const char* msg) {
    std::fprintf(stderr, "script interpreter: fatal error: %s\n", msg ? msg : "(none)");
    std::fflush(stderr);
    std::abort();
}


// The interpreter checks the time budget between instructions only, so a
// built-in that walks an array-like natively (join over {length: 4294967295},
// a sort of a sparse object) runs for minutes inside one instruction. These
// built-ins are replaced at heap creation by wrappers that hand anything up
// to kNativeLength elements to the original and do longer ones in script code
// (joins in dense chunks of that size), with the budget checked as they go;
// their results are the standard ones. The originals stay in the closure,
// out of the scripts' reach.
constexpr int kNativeLength = 4096;
// Counts elements that are present and not undefined. Up to 65536 of them are copied into a dense
// array and sorted by the original; more go through the script's own merge sort.
constexpr int kNativeDenseSort = 1 << 16;
// Evaluates to a function that the constructor calls with the check, the chunk size and the dense
// sort limit. Its put replaces one method and keeps the original in a closure. With a chunk of
// 4096, a join over 10000 elements runs as 4096, 4096 and 1808, joined by the separator. Loops
// without a call to check run as script instructions, where the interpreter itself looks at the
// budget. The merge takes the right element only when it is strictly smaller, which keeps equal
// elements in order.
constexpr const char* kArrayGuards = R"JS((function (check, cap, dense) {
'use strict';
var AP = Array.prototype, apply = Reflect.apply, define = Object.defineProperty, floor = Math.floor;
var nJoin = AP.join, nLocale = AP.toLocaleString, nSort = AP.sort;
function put(name, big) {
    var native = AP[name];
    define(AP, name, { value: function () {
        if (this === null || this === undefined) return apply(native, this, arguments);
        var o = Object(this), n = o.length >>> 0;
        if (n <= cap) return apply(native, o, arguments);
        return big(o, n, arguments);
    }, writable: true, enumerable: false, configurable: true });
}
function callable(f) { if (typeof f !== 'function') throw new TypeError('not callable'); }
function chunked(o, n, sep, join) {
    var s = '';
    for (var i = 0; i < n; i += cap) {
        check();
        var end = i + cap < n ? i + cap : n, c = new Array(end - i);
        for (var k = i; k < end; k++) if (k in o) c[k - i] = o[k];
        var part = apply(join, c, [sep]);
        s = i === 0 ? part : s + sep + part;
    }
    return s;
}
function start(v, n) { v = +v || 0; v = v < 0 ? Math.ceil(v) : floor(v); return v < 0 ? (v + n < 0 ? 0 : v + n) : (v > n ? n : v); }
put('join', function (o, n, a) { return chunked(o, n, a[0] === undefined ? ',' : String(a[0]), nJoin); });
put('toLocaleString', function (o, n) { return chunked(o, n, ',', nLocale); });
put('reverse', function (o, n) {
    for (var lo = 0, mid = floor(n / 2); lo < mid; lo++) {
        if ((lo & 1023) === 0) check();
        var hi = n - lo - 1, le = lo in o, he = hi in o;
        if (le && he) { var t = o[lo]; o[lo] = o[hi]; o[hi] = t; }
        else if (he) { o[lo] = o[hi]; delete o[hi]; }
        else if (le) { o[hi] = o[lo]; delete o[lo]; }
    }
    return o;
});
put('sort', function (o, n, a) {
    var cmp = a[0];
    if (cmp !== undefined) callable(cmp);
    var v = [], m = 0, undef = 0, i;
    for (i = 0; i < n; i++) {
        if ((i & 1023) === 0) check();
        if (i in o) { var x = o[i]; if (x === undefined) undef++; else v[m++] = x; }
    }
    // What is left is dense: the original sorts that quickly up to a size.
    if (m <= dense) v = apply(nSort, v, cmp === undefined ? [] : [cmp]);
    else v = merge(v, m, cmp === undefined
        ? function (x, y) { x = String(x); y = String(y); return x < y ? -1 : (x > y ? 1 : 0); }
        : function (x, y) { var r = +cmp(x, y); return r === r ? r : 0; });
    for (i = 0; i < m; i++) o[i] = v[i];
    for (; i < m + undef; i++) o[i] = undefined;
    for (; i < n; i++) { if ((i & 1023) === 0) check(); if (i in o) delete o[i]; }
    return o;
});
function merge(v, m, before) {
    var w = new Array(m);
    for (var width = 1; width < m; width *= 2) {
        for (var lo = 0; lo < m; lo += 2 * width) {
            check();
            var mid = lo + width < m ? lo + width : m, hi = lo + 2 * width < m ? lo + 2 * width : m, p = lo, q = mid, k = lo;
            while (p < mid && q < hi) w[k++] = before(v[q], v[p]) < 0 ? v[q++] : v[p++];
            while (p < mid) w[k++] = v[p++];
            while (q < hi) w[k++] = v[q++];
        }
        var t = v; v = w; w = t;
    }
    return v;
}
function each(name, body) {
    put(name, function (o, n, a) {
        var f = a[0], self = a[1];
        callable(f);
        return body(o, n, function (k) { return apply(f, self, [o[k], k, o]); });
    });
}
each('forEach', function (o, n, f) { for (var k = 0; k < n; k++) if (k in o) f(k); });
each('some', function (o, n, f) { for (var k = 0; k < n; k++) if (k in o && f(k)) return true; return false; });
each('every', function (o, n, f) { for (var k = 0; k < n; k++) if (k in o && !f(k)) return false; return true; });
each('map', function (o, n, f) { var r = new Array(n); for (var k = 0; k < n; k++) if (k in o) r[k] = f(k); return r; });
each('filter', function (o, n, f) {
    var r = [], m = 0;
    for (var k = 0; k < n; k++) if (k in o) { var x = o[k]; if (f(k)) r[m++] = x; }
    return r;
});
function reduce(name, down) {
    put(name, function (o, n, a) {
        var f = a[0], k = down ? n - 1 : 0, step = down ? -1 : 1, acc, have = a.length > 1;
        callable(f);
        if (have) acc = a[1];
        for (; k >= 0 && k < n; k += step) {
            if (!(k in o)) continue;
            if (!have) { acc = o[k]; have = true; continue; }
            acc = f(acc, o[k], k, o);
        }
        if (!have) throw new TypeError('empty array and no initial value');
        return acc;
    });
}
reduce('reduce', false);
reduce('reduceRight', true);
put('indexOf', function (o, n, a) {
    for (var k = a.length > 1 ? start(a[1], n) : 0; k < n; k++) if (k in o && o[k] === a[0]) return k;
    return -1;
});
put('lastIndexOf', function (o, n, a) {
    var k = n - 1;
    if (a.length > 1) { k = +a[1] || 0; k = k < 0 ? n + Math.ceil(k) : (k > n - 1 ? n - 1 : floor(k)); }
    for (; k >= 0; k--) if (k in o && o[k] === a[0]) return k;
    return -1;
});
put('slice', function (o, n, a) {
    var k = start(a[0], n), end = a[1] === undefined ? n : start(a[1], n), r = [], m = 0;
    for (; k < end; k++, m++) if (k in o) r[m] = o[k];
    r.length = m;
    return r;
});
}))JS";

}  // namespace
}  // namespace Detail
}  // namespace Platform::Script

// Called by the interpreter with the heap's user data; a result other than 0 makes it raise its
// timeout error. Outside an armed entry it answers 0. Once the deadline is reached the answer is
// kept in TimedOut, so later checks do not depend on the clock.
extern "C" int PlatformScriptTimeoutCheck(void* udata) {
    auto* h = static_cast<Platform::Script::Detail::HeapState*>(udata);
    if (!h || !h->Armed) return 0;
    if (h->TimedOut || h->ReadNow() >= h->Deadline) {
        h->TimedOut = true;
        return 1;
    }
    return 0;
}

namespace Platform::Script::Detail {
namespace {

// The budget check the array wrappers call between chunks: past the deadline
// it raises the interpreter's own timeout error.
duk_ret_t ArrayGuardCheck(duk_context* ctx) {
    // The user data handed to duk_create_heap comes back with the memory functions, which gives
    // this C function the HeapState without a global.
    duk_memory_functions funcs;
    duk_get_memory_functions(ctx, &funcs);
    // duk_error does not return; the return statement only satisfies the signature.
    if (PlatformScriptTimeoutCheck(funcs.udata)) return duk_error(ctx, DUK_ERR_RANGE_ERROR, "execution timeout");
    return 0;
}

}  // namespace
}  // namespace Platform::Script::Detail

namespace Platform::Script {

const char* ToString(ScriptErrorKind kind) noexcept {
    switch (kind) {
        case ScriptErrorKind::Syntax: return "Syntax";
        case ScriptErrorKind::Runtime: return "Runtime";
        case ScriptErrorKind::Timeout: return "Timeout";
        case ScriptErrorKind::Memory: return "Memory";
        case ScriptErrorKind::Input: return "Input";
    }
    // Reached for a value outside the enumeration, which is then reported as the general kind.
    return "Runtime";
}

namespace {
std::string FullMessage(const std::string& name, int line, const std::string& reason) {
    std::string m = name;
    if (line > 0) m += ":" + std::to_string(line);
    m += ": ";
    m += reason;
    return m;
}
}  // namespace

// The base is initialised first and builds its message from the strings while they are whole; the
// members take them over afterwards.
ScriptException::ScriptException(ScriptErrorKind kind, std::string scriptName, int line, std::string reason)
    : Tessil::Exception(FullMessage(scriptName, line, reason)),
      _kind(kind),
      _scriptName(std::move(scriptName)),
      _line(line),
      _reason(std::move(reason)) {}

namespace Detail {

// Ties one stash slot to the script values that share it. The engine is held weakly, so a value
// left over in the host does not keep the heap alive, and the slot is given back once, when the
// last copy goes.
struct ScriptRef {
    std::weak_ptr<EngineCore> Core;
    uint32_t Slot = 0;
    // Only declared here, because the body needs the complete EngineCore.
    ~ScriptRef();
};

// What a host-function trampoline calls: the function and the name it reports.
struct Target {
    // Both are borrowed addresses. The name and the function must stay where they are for as long
    // as a script can call the target.
    const std::string* Name;
    const HostFunction* Fn;
};

// Owns one heap and everything the host keeps for it. ToValue needs the core to be owned by a
// shared_ptr, because the references it makes take weak_from_this; Parse gets by with a core on
// the stack since it converts no values.
class EngineCore : public std::enable_shared_from_this<EngineCore> {
public:
    EngineCore(std::string name, ScriptLimits limits) : Name(std::move(name)), Limits(std::move(limits)) {
        Heap.Core = this;
        Heap.Cap = Limits.MemoryCap;
        Heap.Now = &Limits.Now;
        // The allocator is already in use during this call, so Cap must be set before it. A null
        // result means that the heap could not be built, for instance because the cap is too
        // small.
        Ctx = duk_create_heap(HeapAlloc, HeapRealloc, HeapFree, &Heap, HeapFatal);
        if (!Ctx) throw ScriptException(ScriptErrorKind::Memory, Name, 0, "RangeError: cannot create the heap");
        // Scripts get the standard library only: the Duktape object would let
        // them set finalizers, inspect internals and build coroutines.
        try {
            // The set-up runs as a normal entry, under the time budget and the memory cap. An
            // error in it ends the construction.
            Enter([](duk_context* ctx) {
                duk_push_global_object(ctx);
                duk_del_prop_string(ctx, -1, "Duktape");
                duk_pop(ctx);
                // Leaves the wrapper-installing function on the stack; the three values pushed
                // after it are its arguments, in the order check, cap, dense.
                duk_eval_string(ctx, kArrayGuards);
                duk_push_c_function(ctx, ArrayGuardCheck, 0);
                duk_push_int(ctx, kNativeLength);
                duk_push_int(ctx, kNativeDenseSort);
                duk_call(ctx, 3);
            });
        } catch (...) {
            // The destructor does not run for an object whose constructor throws, so the heap has
            // to be destroyed here.
            duk_destroy_heap(Ctx);
            throw;
        }
    }

    ~EngineCore() {
        if (Ctx) {
            // Our finalizers run while the heap goes; give them a budget like any call.
            Heap.Deadline = Heap.ReadNow() + Limits.TimeBudget;
            Heap.Armed = true;
            duk_context* ctx = Ctx;
            // Cleared before the heap goes, so code called from the finalizers finds no engine:
            // StashRelease returns at once and a new Entry throws instead of using a heap in
            // destruction.
            Ctx = nullptr;
            duk_destroy_heap(ctx);
        }
        // Whatever the heap did not finalize is released here.
        HostSlots.clear();
    }

    // --- protected execution -------------------------------------------------

    // Counts nested entries and arms the time budget at the outermost one.
    class Entry {
    public:
        // Both refusals come before anything is changed, because the destructor does not run when
        // the constructor throws.
        explicit Entry(EngineCore& core) : _core(core) {
            if (!core.Ctx) throw ScriptException(ScriptErrorKind::Input, core.Name, 0, "Error: the engine is gone");
            if (core.Depth >= core.Limits.MaxNesting)
                throw ScriptException(ScriptErrorKind::Runtime, core.Name, 0,
                                      "RangeError: host and script calls nested too deeply");
            // Nested entries keep the running deadline. A host function that calls back into the
            // script does not win fresh time, and flags raised by the inner call remain for the
            // outer one.
            if (core.Depth == 0) {
                core.Heap.TimedOut = false;
                core.Heap.CapHit = false;
                core.Heap.Deadline = core.Heap.ReadNow() + core.Limits.TimeBudget;
                core.Heap.Armed = true;
            }
            ++core.Depth;
        }
        ~Entry() {
            // Disarms at the outermost exit, also when an exception is leaving.
            if (--_core.Depth == 0) _core.Heap.Armed = false;
        }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    private:
        EngineCore& _core;
    };

    template <class F>
    struct SafeBody {
        // Carries the function into the C callback and an exception back out, since duk_safe_call
        // passes on just one pointer.
        F* Fn;
        std::exception_ptr Error;
    };

    template <class F>
    static duk_ret_t RunSafeBody(duk_context* ctx, void* udata) {
        auto* body = static_cast<SafeBody<F>*>(udata);
        try {
            (*body->Fn)(ctx);
        } catch (...) {
            // This must be asked before the exception is stored; the interpreter's own unwinding
            // has to reach duk_safe_call.
            if (PlatformScriptIsEngineUnwind()) throw;
            // A host exception is parked here so that it does not cross the interpreter's C
            // frames. Protected throws it again on the other side.
            body->Error = std::current_exception();
            duk_set_top(ctx, 0);
            duk_push_undefined(ctx);
        }
        return 1;
    }

    // Runs fn(ctx) as a protected call leaving one value. A script error
    // becomes a ScriptException; a C++ exception from fn leaves as it is.
    template <class F>
    void Protected(F&& fn, const std::string& scriptName, ScriptErrorKind kind = ScriptErrorKind::Runtime) {
        SafeBody<std::remove_reference_t<F>> body{&fn, nullptr};
        const duk_int_t rc = duk_safe_call(Ctx, &RunSafeBody<std::remove_reference_t<F>>, &body, 0, 1);
        // Looked at before rc, because a body that stored a C++ exception returned normally and rc
        // then reports success.
        if (body.Error) {
            duk_pop(Ctx);
            std::rethrow_exception(body.Error);
        }
        if (rc != DUK_EXEC_SUCCESS) {
            // The exception is built while the error is still on the stack; after the pop the
            // value could be collected.
            ScriptException e = ErrorFromTop(scriptName, kind);
            duk_pop(Ctx);
            throw e;
        }
        duk_pop(Ctx);  // the body's value: the stack is as it was
    }

    // One entry from the host: the budget, the protected call, and a call
    // that ran out of time fails even when the script caught the timeout.
    template <class F>
    void Enter(F&& fn) {
        // Declared first, so the budget stays armed during the protected call and while its error
        // is read.
        Entry entry(*this);
        Protected(fn, Name);
        // Only the outermost entry reports this. Without it a script that wraps an endless loop in
        // try and catch would seem to have finished normally.
        if (Depth == 1 && Heap.TimedOut)
            throw ScriptException(ScriptErrorKind::Timeout, Name, 0, "RangeError: execution timeout");
    }

    // Turns the error on the stack top into an exception, and keeps the error
    // value so that it can pass unchanged through a host function.
    ScriptException ErrorFromTop(const std::string& scriptName, ScriptErrorKind kind) {
        // These defaults remain if reading the error itself fails, for example in a getter or a
        // toString of the script.
        std::string reason = "Error";
        int line = 0;
        // Looking at an error value can run script code, so it happens in a protected call of its
        // own.
        auto read = [&](duk_context* ctx) {
            // [ ... err ]
            duk_dup(ctx, -1);
            duk_push_heap_stash(ctx);
            // Puts the stash below the copied error: [ err stash err ]. The store takes the copy
            // and the pop the stash, which leaves the error alone on the stack.
            duk_swap_top(ctx, -2);
            duk_put_prop_string(ctx, -2, kErrorKey);
            duk_pop(ctx);
            if (duk_is_error(ctx, -1)) {
                duk_get_prop_string(ctx, -1, "lineNumber");
                if (duk_is_number(ctx, -1)) {
                    const double n = duk_get_number(ctx, -1);
                    // The bounds keep the conversion to int in range, and a NaN fails both
                    // comparisons. Anything else leaves the line at 0, unknown.
                    if (n >= 1 && n < 1e9) line = static_cast<int>(n);
                }
                duk_pop(ctx);
            }
            // Coercion replaces the value in place, so it works on a copy.
            duk_dup(ctx, -1);
            reason = ToHostString(ctx, -1, true);
            duk_pop(ctx);
        };
        SafeBody<decltype(read)> body{&read, nullptr};
        // The safe call consumes this copy; the original stays for the caller to pop.
        duk_dup_top(Ctx);
        (void)duk_safe_call(Ctx, &RunSafeBody<decltype(read)>, &body, 1, 1);
        duk_pop(Ctx);
        // The timeout wins over the memory cap, and the cap changes only the general Runtime kind.
        // A syntax error therefore stays Syntax even if an allocation was refused on the way.
        if (Heap.TimedOut) kind = ScriptErrorKind::Timeout;
        else if (Heap.CapHit && kind == ScriptErrorKind::Runtime) kind = ScriptErrorKind::Memory;
        ScriptException e(kind, scriptName, line, std::move(reason));
        e.Origin = this;
        // The stash keeps a single error, so the serial says whether an exception still belongs to
        // the stored value. InvokeHost compares it.
        e.ErrorSerial = ++ErrorSerial;
        return e;
    }

    // --- strings -------------------------------------------------------------

    // The interpreter keeps strings as CESU-8; the host wants UTF-8.
    static std::string ToHostString(duk_context* ctx, duk_idx_t idx, bool coerce) {
        // With coerce any value becomes text, and the stack entry at idx is overwritten by it, so
        // callers pass a copy. Without coerce a value that is not a string gives an empty result.
        // The length is carried along, so embedded zero characters survive.
        duk_size_t len = 0;
        const char* s = coerce ? duk_safe_to_lstring(ctx, idx, &len) : duk_get_lstring(ctx, idx, &len);
        if (!s) return {};
        return CesuToUtf8(std::string_view(s, len));
    }

    static void PushHostString(duk_context* ctx, std::string_view text) {
        // The two encodings differ only above U+FFFF, where CESU-8 writes a surrogate pair in 6
        // bytes instead of 4. Other text goes in without a conversion.
        if (NeedsCesu(text)) {
            const std::string cesu = Utf8ToCesu(text);
            duk_push_lstring(ctx, cesu.data(), cesu.size());
        } else {
            duk_push_lstring(ctx, text.data(), text.size());
        }
    }

    // --- host references in the heap -----------------------------------------

    struct HostSlot {
        HostRef Ref;
        void* Wrapper = nullptr;  // the heap object that owns the slot
        bool Used = false;
    };

    // Takes the most recently freed slot first and grows the table only when none is free. The
    // index, not an address, is stored in the wrapper, so growth does not disturb existing
    // wrappers.
    uint32_t TakeHostSlot(HostRef ref) {
        uint32_t i;
        if (!FreeHostSlots.empty()) {
            i = FreeHostSlots.back();
            FreeHostSlots.pop_back();
        } else {
            i = static_cast<uint32_t>(HostSlots.size());
            HostSlots.emplace_back();
        }
        HostSlots[i].Ref = std::move(ref);
        HostSlots[i].Used = true;
        return i;
    }

    void ReleaseHostSlot(uint32_t i) {
        // A second release of the same slot, or an index out of range, does nothing.
        if (i >= HostSlots.size() || !HostSlots[i].Used) return;
        HostSlot& s = HostSlots[i];
        // The bookkeeping is finished before the object can go, because its destructor may take a
        // slot and grow the table, which would invalidate s.
        s.Used = false;
        s.Wrapper = nullptr;
        HostRef gone = std::move(s.Ref);
        s.Ref = HostRef();
        FreeHostSlots.push_back(i);
        // `gone` releases the object last: its destructor may come back here.
    }

    static duk_ret_t FinalizeWrapper(duk_context* ctx) {
        // Wrappers inherit this finalizer from their prototype, and so does an object that a
        // script creates from a wrapper. Such an object also inherits the slot number, so the
        // pointer comparison below is what keeps its end from releasing the slot of the real
        // wrapper.
        EngineCore* core = CoreOf(ctx);
        if (duk_get_prop_string(ctx, 0, kHostKey) && duk_is_number(ctx, -1)) {
            const double n = duk_get_number(ctx, -1);
            if (n >= 0 && core) {
                const auto i = static_cast<uint32_t>(n);
                if (i < core->HostSlots.size() && core->HostSlots[i].Wrapper == duk_get_heapptr(ctx, 0))
                    core->ReleaseHostSlot(i);
            }
        }
        duk_pop(ctx);
        // Marks the object as done, so running the finalizer on it again finds no valid slot.
        duk_push_int(ctx, -1);
        duk_put_prop_string(ctx, 0, kHostKey);
        return 0;
    }

    static EngineCore* CoreOf(duk_context* ctx) {
        // Works in static callbacks, which have no other way to the engine than the heap's user
        // data.
        duk_memory_functions funcs;
        duk_get_memory_functions(ctx, &funcs);
        return funcs.udata ? static_cast<HeapState*>(funcs.udata)->Core : nullptr;
    }

    // --- stash references ------------------------------------------------------

    // Stores the value at idx in the stash and returns its slot.
    uint32_t StashPut(duk_context* ctx, duk_idx_t idx) {
        // A negative index would shift when the stash is pushed, so it is made absolute first.
        idx = duk_normalize_index(ctx, idx);
        uint32_t slot;
        // Freed numbers are used again before new ones, which keeps the stash's numeric keys close
        // together. The stored error lives in the same stash under a hidden key and cannot clash
        // with them.
        if (!FreeStashSlots.empty()) {
            slot = FreeStashSlots.back();
            FreeStashSlots.pop_back();
        } else {
            slot = NextStashSlot++;
        }
        duk_push_heap_stash(ctx);
        duk_dup(ctx, idx);
        duk_put_prop_index(ctx, -2, slot);
        duk_pop(ctx);
        return slot;
    }

    static void StashGet(duk_context* ctx, uint32_t slot) {
        duk_push_heap_stash(ctx);
        duk_get_prop_index(ctx, -1, slot);
        // Removes the stash from below the value, so the net effect is one value pushed.
        duk_remove(ctx, -2);
    }

    void StashRelease(uint32_t slot) noexcept {
        // After the heap has gone there is nothing to delete.
        if (!Ctx) return;
        auto del = [slot](duk_context* ctx) {
            duk_push_heap_stash(ctx);
            duk_del_prop_index(ctx, -1, slot);
            duk_pop(ctx);
        };
        SafeBody<decltype(del)> body{&del, nullptr};
        // A reference can be dropped in the middle of a call or between calls. Inside a call the
        // running deadline must stay; outside, the deletion gets a budget of its own, since
        // dropping a value may run finalizers.
        const bool armed = Heap.Armed;
        if (!armed) {
            Heap.Deadline = Heap.ReadNow() + Limits.TimeBudget;
            Heap.Armed = true;
        }
        // The number becomes available again only after the deletion has reported success; reusing
        // it earlier would mix up two values.
        if (duk_safe_call(Ctx, &RunSafeBody<decltype(del)>, &body, 0, 1) == DUK_EXEC_SUCCESS)
            FreeStashSlots.push_back(slot);
        duk_pop(Ctx);
        if (!armed) Heap.Armed = false;
    }

    // --- prototypes and type references --------------------------------------

    static duk_ret_t HostTrampoline(duk_context* ctx) {
        // One C function serves all host functions; the function object being called carries the
        // Target that tells them apart.
        EngineCore* core = CoreOf(ctx);
        duk_push_current_function(ctx);
        duk_get_prop_string(ctx, -1, kTargetKey);
        auto* target = static_cast<const Target*>(duk_get_pointer(ctx, -1));
        // The arguments must be alone on the stack again, because ScriptCall takes its argument
        // count from the stack top.
        duk_pop_2(ctx);
        if (!core || !target) return DUK_RET_TYPE_ERROR;
        if (!core->InvokeHost(ctx, *target, false)) return duk_throw(ctx);
        return 1;
    }

    static duk_ret_t TypeTrampoline(duk_context* ctx) {
        EngineCore* core = CoreOf(ctx);
        duk_push_current_function(ctx);
        duk_get_prop_string(ctx, -1, kTypeKey);
        auto* cls = static_cast<const ScriptClass*>(duk_get_pointer(ctx, -1));
        duk_pop_2(ctx);
        if (!core || !cls) return DUK_RET_TYPE_ERROR;
        // A call without new is refused just like a class that has no constructor.
        if (!duk_is_constructor_call(ctx) || !cls->Constructor) {
            const std::string msg = cls->Name + " cannot be constructed by scripts";
            PushScriptError(ctx, DUK_ERR_TYPE_ERROR, "%s", msg.c_str());
            return duk_throw(ctx);
        }
        // A Target on the stack is enough here, since InvokeHost uses it only during the call.
        // Functions made by PushTarget need one that stays.
        const Target target{&cls->Name, &cls->Constructor};
        if (!core->InvokeHost(ctx, target, true)) return duk_throw(ctx);
        return 1;
    }

    void PushTarget(duk_context* ctx, const std::string& name, const HostFunction& fn) {
        // A deque keeps the addresses of its elements when it grows at the end, and the function
        // objects hold such addresses. Entries are not removed while the engine lives. The name
        // and fn passed in must live as long.
        Targets.push_back(Target{&name, &fn});
        duk_push_c_function(ctx, HostTrampoline, DUK_VARARGS);
        duk_push_pointer(ctx, &Targets.back());
        duk_put_prop_string(ctx, -2, kTargetKey);
        SetFunctionName(ctx, name);
    }

    // `name` of a function is read-only to scripts; the host defines it.
    static void SetFunctionName(duk_context* ctx, const std::string& name) {
        duk_push_string(ctx, "name");
        PushHostString(ctx, name);
        duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_FORCE);
    }

    // Defines the members on the object at the stack top.
    void DefineMembers(duk_context* ctx, const std::vector<ScriptMember>& members) {
        // An absolute index, since names and functions are pushed on top of the object below.
        const duk_idx_t obj = duk_get_top_index(ctx);
        for (const ScriptMember& m : members) {
            PushHostString(ctx, m.Name);
            // A member becomes an accessor only through its getter; a setter alone does not define
            // one.
            if (m.Getter) {
                // Enumerable but not configurable: the HAVE bit without its value bit sets the
                // attribute to false. The name, the getter and, if there is one, the setter must
                // be pushed in this order.
                duk_uint_t flags = DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_HAVE_CONFIGURABLE |
                                   DUK_DEFPROP_HAVE_ENUMERABLE | DUK_DEFPROP_ENUMERABLE;
                PushTarget(ctx, m.Name, m.Getter);
                if (m.Setter) {
                    PushTarget(ctx, m.Name, m.Setter);
                    flags |= DUK_DEFPROP_HAVE_SETTER;
                }
                duk_def_prop(ctx, obj, flags);
            } else if (m.Method) {
                PushTarget(ctx, m.Name, m.Method);
                // Methods are neither writable, configurable nor enumerable, so a script cannot
                // replace them on the prototype and a for-in loop does not list them.
                duk_def_prop(ctx, obj, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_HAVE_WRITABLE | DUK_DEFPROP_HAVE_CONFIGURABLE |
                                           DUK_DEFPROP_HAVE_ENUMERABLE);
            } else {
                // A member with neither getter nor method is skipped, and its name is taken off
                // again to keep the stack level.
                duk_pop(ctx);
            }
        }
    }

    void PushPrototype(duk_context* ctx, const ScriptClass& cls) {
        // Prototypes are found by the address of the class description, so there must be one
        // description for each type, and it must stay in place while the engine lives.
        auto it = Prototypes.find(&cls);
        if (it != Prototypes.end()) {
            StashGet(ctx, it->second);
            return;
        }
        duk_push_object(ctx);
        // Builds the base first if needed, so the script's prototype chain mirrors the chain of
        // Base pointers and inherited members are defined once.
        if (cls.Base) {
            PushPrototype(ctx, *cls.Base);
            duk_set_prototype(ctx, -2);
        }
        DefineMembers(ctx, cls.Members);
        // Set on the prototype, so each wrapper has the finalizer without a property of its own.
        duk_push_c_function(ctx, FinalizeWrapper, 1);
        duk_set_finalizer(ctx, -2);
        Prototypes.emplace(&cls, StashPut(ctx, -1));
    }

    void PushType(duk_context* ctx, const ScriptClass& cls) {
        auto it = Types.find(&cls);
        if (it != Types.end()) {
            StashGet(ctx, it->second.first);
            return;
        }
        duk_push_c_function(ctx, TypeTrampoline, DUK_VARARGS);
        duk_push_pointer(ctx, const_cast<ScriptClass*>(&cls));
        duk_put_prop_string(ctx, -2, kTypeKey);
        SetFunctionName(ctx, cls.Name);
        DefineMembers(ctx, cls.Statics);
        // Keeps the heap pointer beside the stash slot. The stash holds the function, so the
        // pointer stays valid, and TypeOf compares with it.
        Types.emplace(&cls, std::make_pair(StashPut(ctx, -1), duk_get_heapptr(ctx, -1)));
    }

    // The wrappers made last, so that an object handed over on every call (the
    // context of each update) reuses its wrapper instead of making and
    // finalizing one per call. A cached wrapper keeps its object until it is
    // pushed out of the cache or the engine goes.
    struct CachedWrapper {
        // Used for comparison only; ownership lies with the host slot.
        const void* Object = nullptr;
        const ScriptClass* Class = nullptr;
        uint32_t StashSlot = 0;
        uint32_t HostSlot = 0;
    };
    static constexpr std::size_t kWrapperCache = 16;

    void PushHost(duk_context* ctx, const HostRef& ref) {
        // An empty reference or a destroyed object becomes null for the script.
        std::shared_ptr<void> object = ref.Class ? ref.Lock() : nullptr;
        if (!object) {
            duk_push_null(ctx);
            return;
        }
        for (const CachedWrapper& c : WrapperCache) {
            // An address alone does not prove identity, because a new object may get the memory of
            // an old one. The slot's reference must therefore still lock to this very object.
            if (c.Object == object.get() && c.Class == ref.Class && c.HostSlot < HostSlots.size() &&
                HostSlots[c.HostSlot].Used && HostSlots[c.HostSlot].Ref.Lock() == object) {
                StashGet(ctx, c.StashSlot);
                return;
            }
        }
        duk_push_object(ctx);
        PushPrototype(ctx, *ref.Class);
        duk_set_prototype(ctx, -2);
        const uint32_t slot = TakeHostSlot(ref);
        // Records which heap object owns the slot. HostSlotOf and the finalizer accept a slot
        // number only from this object.
        HostSlots[slot].Wrapper = duk_get_heapptr(ctx, -1);
        duk_push_uint(ctx, slot);
        duk_put_prop_string(ctx, -2, kHostKey);

        CachedWrapper& entry = WrapperCache[NextCached];
        // The cache is a ring: after entry 15 comes entry 0, and the oldest wrapper makes room.
        NextCached = (NextCached + 1) % kWrapperCache;
        // Eviction drops only the cache's hold. A wrapper that a script still refers to keeps
        // working, and its host slot is released by the finalizer; pushing the same object again
        // makes a second wrapper, which is not === to the first.
        if (entry.Object) {
            duk_push_heap_stash(ctx);
            duk_del_prop_index(ctx, -1, entry.StashSlot);
            duk_pop(ctx);
            FreeStashSlots.push_back(entry.StashSlot);
        }
        entry = CachedWrapper{object.get(), ref.Class, StashPut(ctx, -1), slot};
    }

    void PushHostFunction(duk_context* ctx, const std::shared_ptr<const ScriptValue::HostFunctionInfo>& info) {
        auto it = HostFunctions.find(info.get());
        if (it != HostFunctions.end()) {
            StashGet(ctx, it->second.second);
            return;
        }
        PushTarget(ctx, info->Name, info->Fn);
        // The map holds the shared info, which keeps the name and function behind the Target alive
        // and prevents its address from being reused. The same host function value thus reaches
        // scripts as the same function object.
        HostFunctions.emplace(info.get(), std::make_pair(info, StashPut(ctx, -1)));
    }

    // --- value conversion ------------------------------------------------------

    void PushValue(duk_context* ctx, const ScriptValue& v) {
        // Leaves exactly one value on the stack for each kind; the callers count on that.
        switch (v.GetKind()) {
            case ScriptValue::Kind::Undefined: duk_push_undefined(ctx); return;
            case ScriptValue::Kind::Null: duk_push_null(ctx); return;
            case ScriptValue::Kind::Boolean: duk_push_boolean(ctx, std::get<bool>(v._v)); return;
            case ScriptValue::Kind::Number: duk_push_number(ctx, std::get<double>(v._v)); return;
            case ScriptValue::Kind::String: PushHostString(ctx, std::get<std::string>(v._v)); return;
            case ScriptValue::Kind::Host: PushHost(ctx, std::get<HostRef>(v._v)); return;
            case ScriptValue::Kind::Type: PushType(ctx, *std::get<const ScriptClass*>(v._v)); return;
            case ScriptValue::Kind::HostFunction:
                PushHostFunction(ctx, std::get<std::shared_ptr<const ScriptValue::HostFunctionInfo>>(v._v));
                return;
            case ScriptValue::Kind::List: {
                const auto& items = std::get<std::shared_ptr<const std::vector<ScriptValue>>>(v._v);
                // A list is copied into a new array at each push, so changes made by the script do
                // not reach the host's list.
                duk_push_array(ctx);
                duk_uarridx_t i = 0;
                for (const ScriptValue& item : *items) {
                    PushValue(ctx, item);
                    duk_put_prop_index(ctx, -2, i++);
                }
                return;
            }
            case ScriptValue::Kind::Function:
            case ScriptValue::Kind::Object: {
                const auto& box = std::get<ScriptValue::RefBox>(v._v);
                if (box.Ref && box.Ref->Core.lock().get() == this) {
                    StashGet(ctx, box.Ref->Slot);
                } else {
                    duk_push_undefined(ctx);  // a value of another engine means nothing here
                }
                return;
            }
        }
        duk_push_undefined(ctx);
    }

    // The host slot of a wrapper at idx, or -1 (also for objects that merely
    // inherit from a wrapper).
    int64_t HostSlotOf(duk_context* ctx, duk_idx_t idx) {
        // The result is wider than a slot index so that -1 can stand for none.
        int64_t slot = -1;
        if (duk_get_prop_string(ctx, idx, kHostKey) && duk_is_number(ctx, -1)) {
            const double n = duk_get_number(ctx, -1);
            // Compared as doubles before the conversion, so the cast stays in range.
            if (n >= 0 && n < static_cast<double>(HostSlots.size())) {
                const auto i = static_cast<uint32_t>(n);
                // For an object made with Object.create(w), the number read is that of w, but the
                // slot's owner is w and not this object, so it is not taken for a wrapper.
                if (HostSlots[i].Used && HostSlots[i].Wrapper == duk_get_heapptr(ctx, idx)) slot = i;
            }
        }
        duk_pop(ctx);
        return slot;
    }

    const ScriptClass* TypeOf(duk_context* ctx, duk_idx_t idx) {
        const ScriptClass* cls = nullptr;
        if (duk_get_prop_string(ctx, idx, kTypeKey) && duk_is_pointer(ctx, -1)) {
            auto* p = static_cast<const ScriptClass*>(duk_get_pointer(ctx, -1));
            // The pointer is looked up among the known types before it is used, and the function
            // must be the recorded one; an object that inherits the key from it does not count.
            auto it = Types.find(p);
            if (it != Types.end() && it->second.second == duk_get_heapptr(ctx, idx)) cls = p;
        }
        duk_pop(ctx);
        return cls;
    }

    // Primitives are copied. A wrapper turns back into its host reference and a type function into
    // its class, while other objects stay in the heap and are represented by a stash slot.
    ScriptValue ToValue(duk_context* ctx, duk_idx_t idx) {
        idx = duk_normalize_index(ctx, idx);
        switch (duk_get_type(ctx, idx)) {
            case DUK_TYPE_NONE:
            case DUK_TYPE_UNDEFINED: return ScriptValue();
            case DUK_TYPE_NULL: return ScriptValue::Null();
            case DUK_TYPE_BOOLEAN: return ScriptValue::Boolean(duk_get_boolean(ctx, idx) != 0);
            case DUK_TYPE_NUMBER: return ScriptValue::Number(duk_get_number(ctx, idx));
            case DUK_TYPE_STRING: return ScriptValue::String(ToHostString(ctx, idx, false));
            case DUK_TYPE_OBJECT: {
                const int64_t slot = HostSlotOf(ctx, idx);
                if (slot >= 0) {
                    ScriptValue v;
                    v._v = HostSlots[static_cast<uint32_t>(slot)].Ref;
                    return v;
                }
                if (const ScriptClass* cls = TypeOf(ctx, idx)) return ScriptValue::Type(*cls);
                break;
            }
            default: break;
        }
        // Arrays arrive here too: they become an Object reference, not a List. Use
        // ScriptCall::ListArg to copy an argument's items out.
        auto ref = std::make_shared<ScriptRef>();
        ref->Core = weak_from_this();
        ref->Slot = StashPut(ctx, idx);
        ScriptValue v;
        // Whether the value can be called is decided once, here, and later separates
        // Kind::Function from Kind::Object.
        v._v = ScriptValue::RefBox{std::move(ref), duk_is_callable(ctx, idx) != 0};
        return v;
    }

    // --- host calls --------------------------------------------------------------

    void PushStoredError(duk_context* ctx) {
        duk_push_heap_stash(ctx);
        duk_get_prop_string(ctx, -1, kErrorKey);
        duk_remove(ctx, -2);
    }

    // Calls a host function and leaves its result, or the error to throw, on
    // the stack. The error is thrown by the caller, after this frame is gone.
    bool InvokeHost(duk_context* ctx, const Target& target, bool constructing) {
        try {
            ScriptCall call(*this, ctx, *target.Name);
            ScriptValue result = (*target.Fn)(call);
            // A constructor must give a live host object. ScriptValue::Host turns a dead one into
            // null, which is refused here as well.
            if (constructing && result.GetKind() != ScriptValue::Kind::Host) {
                PushScriptError(ctx, DUK_ERR_TYPE_ERROR, "%s: constructor gave no object", target.Name->c_str());
                return false;
            }
            PushValue(ctx, result);
            return true;
        } catch (const ScriptException& e) {
            // The stored value may be used only if it comes from this engine and no later error
            // has replaced it. Otherwise a new error carries the message of the exception.
            if (e.Origin == this && e.ErrorSerial == ErrorSerial) {
                PushStoredError(ctx);  // the script's own error travels on unchanged
            } else {
                // Messages go through %s, so a percent sign in them is not read as a format.
                PushScriptError(ctx, DUK_ERR_ERROR, "%s", e.what());
            }
        } catch (const ScriptTypeError& e) {
            // The handlers run from specific to general. ScriptTypeError already names the
            // function in its message, so no name is put in front.
            PushScriptError(ctx, DUK_ERR_TYPE_ERROR, "%s", e.what());
        } catch (const Tessil::ArgumentException& e) {
            if (e.ParamName().empty()) {
                PushScriptError(ctx, DUK_ERR_TYPE_ERROR, "%s: %s", target.Name->c_str(), e.what());
            } else {
                PushScriptError(ctx, DUK_ERR_TYPE_ERROR, "%s: %s (Parameter '%s')", target.Name->c_str(), e.what(),
                                e.ParamName().c_str());
            }
        } catch (const std::bad_alloc&) {
            PushScriptError(ctx, DUK_ERR_RANGE_ERROR, "%s: out of memory", target.Name->c_str());
        } catch (const std::exception& e) {
            PushScriptError(ctx, DUK_ERR_ERROR, "%s: %s", target.Name->c_str(), e.what());
        } catch (...) {
            // The interpreter's own unwinding can pass through here, for instance from PushValue,
            // and must go on.
            if (PlatformScriptIsEngineUnwind()) throw;
            PushScriptError(ctx, DUK_ERR_ERROR, "%s: host error", target.Name->c_str());
        }
        return false;
    }

    ScriptValue CallFunction(const ScriptValue& fn, const ScriptValue* self, std::span<const ScriptValue> args) {
        ScriptValue out;
        Enter([&](duk_context* ctx) {
            // Room for the arguments plus the function and its this value: 3 arguments need 5
            // entries.
            duk_require_stack(ctx, static_cast<duk_idx_t>(args.size()) + 2);
            // A value that is not callable, or a function of another engine, which arrives as
            // undefined, makes the call below raise a TypeError. It leaves as a ScriptException.
            PushValue(ctx, fn);
            if (self) PushValue(ctx, *self);
            else duk_push_global_object(ctx);
            for (const ScriptValue& a : args) PushValue(ctx, a);
            duk_call_method(ctx, static_cast<duk_idx_t>(args.size()));
            // Converted inside the protected call, because storing the result in the stash can run
            // out of memory.
            out = ToValue(ctx, -1);
        });
        return out;
    }

    std::string Name;
    ScriptLimits Limits;
    HeapState Heap;
    duk_context* Ctx = nullptr;
    // The number of entries under way. It decides who arms the budget, who disarms it and when
    // nesting is refused.
    int Depth = 0;
    uint64_t ErrorSerial = 0;
    std::vector<HostSlot> HostSlots;
    std::vector<uint32_t> FreeHostSlots;
    uint32_t NextStashSlot = 0;
    std::vector<uint32_t> FreeStashSlots;
    std::deque<Target> Targets;
    std::array<CachedWrapper, kWrapperCache> WrapperCache{};
    std::size_t NextCached = 0;
    std::unordered_map<const ScriptClass*, uint32_t> Prototypes;
    std::unordered_map<const ScriptClass*, std::pair<uint32_t, void*>> Types;
    std::unordered_map<const ScriptValue::HostFunctionInfo*,
                       std::pair<std::shared_ptr<const ScriptValue::HostFunctionInfo>, uint32_t>>
        HostFunctions;
};

// If the engine is gone, its stash went with the heap and nothing is left to release.
ScriptRef::~ScriptRef() {
    if (auto core = Core.lock()) core->StashRelease(Slot);
}

}  // namespace Detail

using Detail::EngineCore;

// --- HostRef, ScriptClass, ScriptValue -------------------------------------------

HostRef HostRef::Shared(const ScriptClass& cls, std::shared_ptr<void> object) {
    HostRef r;
    // A null object gives an empty reference without a class, which scripts see as null.
    if (!object) return r;
    r.Class = &cls;
    r.Strong = std::move(object);
    return r;
}

// The serial is handed back to the class's IsAlive check together with the address.
HostRef HostRef::WeakRef(const ScriptClass& cls, std::weak_ptr<void> object, uint64_t serial) {
    HostRef r;
    r.Class = &cls;
    r.Weak = std::move(object);
    r.Serial = serial;
    return r;
}

std::shared_ptr<void> HostRef::Lock() const {
    // A shared reference keeps its object alive, so IsAlive is not asked for it.
    if (Strong) return Strong;
    std::shared_ptr<void> p = Weak.lock();
    // The memory of a weakly held object may still exist after the host has declared the object
    // dead; the class's check decides that case.
    if (p && Class && Class->IsAlive && !Class->IsAlive(p.get(), Serial)) return nullptr;
    return p;
}

// A class counts as one of itself. Classes are compared by address, so a copy of a description
// would not match.
bool ScriptClass::IsA(const ScriptClass& other) const noexcept {
    for (const ScriptClass* c = this; c; c = c->Base)
        if (c == &other) return true;
    return false;
}

ScriptValue ScriptValue::Host(HostRef ref) {
    if (!ref.Class || !ref.Lock()) return Null();
    ScriptValue v;
    v._v = std::move(ref);
    return v;
}

ScriptValue ScriptValue::List(std::vector<ScriptValue> items) {
    ScriptValue v;
    // The items are shared and const, so copying the value does not copy the list.
    v._v = std::make_shared<const std::vector<ScriptValue>>(std::move(items));
    return v;
}

const std::vector<ScriptValue>& ScriptValue::AsList() const {
    if (auto* l = std::get_if<std::shared_ptr<const std::vector<ScriptValue>>>(&_v)) return **l;
    throw Tessil::InvalidCastException("The script value is not a list.");
}

ScriptValue ScriptValue::Function(std::string name, HostFunction fn) {
    ScriptValue v;
    // Each call makes a new identity. To give a script the same function object twice, keep this
    // value and pass it again.
    v._v = std::make_shared<const HostFunctionInfo>(HostFunctionInfo{std::move(name), std::move(fn)});
    return v;
}

ScriptValue::Kind ScriptValue::GetKind() const noexcept {
    // The numbers follow the order of the alternatives in the variant and must change with it.
    // Alternative 7 covers both functions and plain objects and is split by its flag.
    switch (_v.index()) {
        case 0: return Kind::Undefined;
        case 1: return Kind::Null;
        case 2: return Kind::Boolean;
        case 3: return Kind::Number;
        case 4: return Kind::String;
        case 5: return Kind::Host;
        case 6: return Kind::Type;
        case 7: return std::get<RefBox>(_v).IsFunction ? Kind::Function : Kind::Object;
        case 8: return Kind::HostFunction;
        default: return Kind::List;
    }
}

// The As... readers do not convert: a value of another kind raises InvalidCastException.
bool ScriptValue::AsBoolean() const {
    if (const bool* b = std::get_if<bool>(&_v)) return *b;
    throw Tessil::InvalidCastException("The script value is not a boolean.");
}

double ScriptValue::AsNumber() const {
    if (const double* d = std::get_if<double>(&_v)) return *d;
    throw Tessil::InvalidCastException("The script value is not a number.");
}

const std::string& ScriptValue::AsString() const {
    if (const std::string* s = std::get_if<std::string>(&_v)) return *s;
    throw Tessil::InvalidCastException("The script value is not a string.");
}

const HostRef& ScriptValue::AsHost() const {
    if (const HostRef* h = std::get_if<HostRef>(&_v)) return *h;
    throw Tessil::InvalidCastException("The script value is not a host object.");
}

const ScriptClass* ScriptValue::AsType() const {
    if (auto* t = std::get_if<const ScriptClass*>(&_v)) return *t;
    throw Tessil::InvalidCastException("The script value is not a type reference.");
}

// Null covers a value that is no host object, one of an unrelated class and one that has been
// destroyed; nothing is thrown.
std::shared_ptr<void> ScriptValue::HostAs(const ScriptClass& cls) const {
    const HostRef* h = std::get_if<HostRef>(&_v);
    if (!h || !h->Class || !h->Class->IsA(cls)) return nullptr;
    return h->Lock();
}

// Meant for functions and objects held by reference. Other kinds, such as a number, give false.
bool ScriptValue::IsLive() const noexcept {
    const RefBox* box = std::get_if<RefBox>(&_v);
    return box && box->Ref && !box->Ref->Core.expired();
}

ScriptValue ScriptValue::Call(std::span<const ScriptValue> args) const {
    const RefBox* box = std::get_if<RefBox>(&_v);
    // A value that is no script function, or whose engine is gone, quietly gives undefined. Host
    // functions end here too, as they are stored differently. Errors raised by the script still
    // leave as exceptions.
    if (!box || !box->IsFunction || !box->Ref) return ScriptValue();
    // Holding the core here keeps the engine alive until the call returns, even if the script's
    // work drops its last other owner.
    std::shared_ptr<EngineCore> core = box->Ref->Core.lock();
    if (!core || !core->Ctx) return ScriptValue();
    return core->CallFunction(*this, nullptr, args);
}

// --- ScriptCall ---------------------------------------------------------------------

namespace {
const char* KindName(ScriptValue::Kind k) {
    switch (k) {
        case ScriptValue::Kind::Undefined: return "undefined";
        case ScriptValue::Kind::Null: return "null";
        case ScriptValue::Kind::Boolean: return "boolean";
        case ScriptValue::Kind::Number: return "number";
        case ScriptValue::Kind::String: return "string";
        case ScriptValue::Kind::Host: return "host object";
        case ScriptValue::Kind::Type: return "type";
        case ScriptValue::Kind::Function:
        case ScriptValue::Kind::HostFunction: return "function";
        case ScriptValue::Kind::Object: return "object";
        case ScriptValue::Kind::List: return "array";
    }
    return "value";
}
}  // namespace

// The stack top is the argument count only while the stack is level, so helpers that push must pop
// before they return.
int ScriptCall::Count() const noexcept { return static_cast<int>(duk_get_top(static_cast<duk_context*>(_ctx))); }

ScriptValue ScriptCall::Arg(int index) const {
    auto* ctx = static_cast<duk_context*>(_ctx);
    // An argument that was not passed looks the same as one passed as undefined.
    if (index < 0 || index >= Count()) return ScriptValue();
    return _core->ToValue(ctx, index);
}

ScriptValue ScriptCall::This() const {
    auto* ctx = static_cast<duk_context*>(_ctx);
    duk_push_this(ctx);
    ScriptValue v = _core->ToValue(ctx, -1);
    duk_pop(ctx);
    return v;
}

// Throws in each case. Indexes count from 0 in code and from 1 in messages: index 1 with a string
// gives "argument 2 must be a number (got string)". For a host object the class name replaces the
// general word.
void ScriptCall::Wrong(int index, std::string_view expected) const {
    const ScriptValue v = Arg(index);
    std::string got = KindName(v.GetKind());
    if (v.GetKind() == ScriptValue::Kind::Host && v.AsHost().Class) got = v.AsHost().Class->Name;
    throw ScriptTypeError(*_name + ": argument " + std::to_string(index + 1) + " must be " + std::string(expected) +
                          " (got " + got + ")");
}

void ScriptCall::Fail(std::string message) const { throw ScriptTypeError(*_name + ": " + message); }

bool ScriptCall::Boolean(int index) const {
    auto* ctx = static_cast<duk_context*>(_ctx);
    // Truthy values are not accepted. The index must not be negative, because Duktape would count
    // it from the stack top.
    if (index >= Count() || !duk_is_boolean(ctx, index)) Wrong(index, "a boolean");
    return duk_get_boolean(ctx, index) != 0;
}

double ScriptCall::Number(int index) const {
    auto* ctx = static_cast<duk_context*>(_ctx);
    if (index >= Count() || !duk_is_number(ctx, index)) Wrong(index, "a number");
    return duk_get_number(ctx, index);
}

int32_t ScriptCall::Int32(int index) const {
    const double d = Number(index);
    // Converting a double outside the int range is undefined in C++, so NaN and the extremes are
    // handled first. 3.9 gives 3, -3.9 gives -3, and 1e10 gives 2147483647.
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (d <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(d);
}

float ScriptCall::Single(int index) const { return static_cast<float>(Number(index)); }

std::string ScriptCall::Text(int index) const {
    auto* ctx = static_cast<duk_context*>(_ctx);
    if (index >= Count() || !duk_is_string(ctx, index)) Wrong(index, "a string");
    return EngineCore::ToHostString(ctx, index, false);
}

std::shared_ptr<void> ScriptCall::Host(int index, const ScriptClass& cls) const {
    // A wrong class or a destroyed object already throws in there, so null means that the argument
    // was null, undefined or not passed, which is an error here.
    std::shared_ptr<void> p = HostOrNull(index, cls);
    if (!p) {
        const ScriptValue v = Arg(index);
        if (v.GetKind() == ScriptValue::Kind::Host) Fail("argument " + std::to_string(index + 1) + " (" + cls.Name + ") is destroyed");
        Wrong(index, cls.Name);
    }
    return p;
}

std::shared_ptr<void> ScriptCall::HostOrNull(int index, const ScriptClass& cls) const {
    const ScriptValue v = Arg(index);
    if (v.IsNullish()) return nullptr;
    if (v.GetKind() != ScriptValue::Kind::Host || !v.AsHost().Class || !v.AsHost().Class->IsA(cls)) Wrong(index, cls.Name);
    std::shared_ptr<void> p = v.AsHost().Lock();
    // A destroyed object is reported and not returned as null, so the caller can take null to mean
    // that the script passed none.
    if (!p) Fail("argument " + std::to_string(index + 1) + " (" + cls.Name + ") is destroyed");
    return p;
}

std::shared_ptr<void> ScriptCall::Self(const ScriptClass& cls) const {
    const ScriptValue v = This();
    // Scripts can detach a method and call it on anything, so the class of this is checked at each
    // call.
    if (v.GetKind() != ScriptValue::Kind::Host || !v.AsHost().Class || !v.AsHost().Class->IsA(cls))
        Fail("called on " + std::string(KindName(v.GetKind())) + ", not on a " + cls.Name);
    std::shared_ptr<void> p = v.AsHost().Lock();
    if (!p) Fail("the " + cls.Name + " is destroyed");
    return p;
}

ScriptValue ScriptCall::FunctionOrNone(int index) const {
    ScriptValue v = Arg(index);
    // None comes back as undefined, whether the script passed null, undefined or nothing.
    if (v.IsNullish()) return ScriptValue();
    if (v.GetKind() != ScriptValue::Kind::Function) Wrong(index, "a function");
    return v;
}

std::vector<ScriptValue> ScriptCall::ListArg(int index, std::size_t maxItems) const {
    auto* ctx = static_cast<duk_context*>(_ctx);
    if (index >= Count() || !duk_is_array(ctx, index)) Wrong(index, "an array");
    const duk_size_t n = duk_get_length(ctx, index);
    // Checked before the reserve: a script can set an array's length to billions without filling
    // it.
    if (n > maxItems) Fail("argument " + std::to_string(index + 1) + " has more than " + std::to_string(maxItems) + " items");
    std::vector<ScriptValue> items;
    items.reserve(n);
    for (duk_size_t i = 0; i < n; ++i) {
        // A hole in the array reads as undefined, and the list keeps its length. Each item is
        // popped at once, so the stack does not grow with the array.
        duk_get_prop_index(ctx, index, static_cast<duk_uarridx_t>(i));
        items.push_back(_core->ToValue(ctx, -1));
        duk_pop(ctx);
    }
    return items;
}

std::string ScriptCall::TextOf(int index) const {
    auto* ctx = static_cast<duk_context*>(_ctx);
    if (index >= Count()) return "undefined";
    // The coercion overwrites its stack entry, so a copy is converted and the argument keeps its
    // type for later reads.
    duk_dup(ctx, index);
    std::string text = EngineCore::ToHostString(ctx, -1, true);
    duk_pop(ctx);
    return text;
}

const ScriptClass& ScriptCall::TypeArg(int index) const {
    const ScriptValue v = Arg(index);
    if (v.GetKind() != ScriptValue::Kind::Type) Wrong(index, "a type");
    // The class outlives the local value, which only holds a pointer to it.
    return *v.AsType();
}

// --- ScriptProgram ------------------------------------------------------------------

namespace {

void CheckText(const std::string& name, std::string_view text, const ScriptLimits& limits) {
    // The size in bytes is checked first, so an oversized text is refused without being scanned.
    if (text.size() > limits.SourceCap)
        throw ScriptException(ScriptErrorKind::Input, name, 0,
                              "Error: script text of " + std::to_string(text.size()) + " bytes exceeds the cap of " +
                                  std::to_string(limits.SourceCap));
    if (!IsValidUtf8(text)) throw ScriptException(ScriptErrorKind::Input, name, 0, "Error: script text is not UTF-8");
}

}  // namespace

// Compiles the text in an engine of its own and takes away just the bytecode, which other engines
// can then load. A failure to compile is reported as Syntax, unless time ran out.
std::shared_ptr<const ScriptProgram> ScriptProgram::Parse(std::string name, std::string_view text,
                                                          const ScriptLimits& limits) {
    CheckText(name, text, limits);
    EngineCore core(name, limits);
    std::vector<uint8_t> bytecode;
    // Entry and Protected are used directly because Enter would report errors as Runtime. The
    // entry is declared after the core, so it ends before the core is destroyed.
    EngineCore::Entry entry(core);
    core.Protected(
        [&](duk_context* ctx) {
            // Becomes the file name of the compiled code: the compile call takes it from the
            // stack.
            EngineCore::PushHostString(ctx, name);
            duk_compile_lstring_filename(ctx, 0, text.data(), text.size());
            duk_dump_function(ctx);
            duk_size_t size = 0;
            const void* p = duk_get_buffer(ctx, -1, &size);
            // Copied out while the buffer is still on the stack; it goes away with the temporary
            // engine.
            bytecode.assign(static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + size);
        },
        name, ScriptErrorKind::Syntax);
    return std::shared_ptr<const ScriptProgram>(new ScriptProgram(std::move(name), std::move(bytecode)));
}

// --- ScriptEngine -------------------------------------------------------------------

ScriptEngine::ScriptEngine(std::string name, ScriptLimits limits)
    : _core(std::make_shared<EngineCore>(std::move(name), std::move(limits))) {}

const std::string& ScriptEngine::Name() const noexcept { return _core->Name; }
const ScriptLimits& ScriptEngine::Limits() const noexcept { return _core->Limits; }
// Leaves out the headers the allocator adds, so the process uses somewhat more than this.
std::size_t ScriptEngine::MemoryInUse() const noexcept { return _core->Heap.Used; }

void ScriptEngine::Run(const ScriptProgram& program) {
    _core->Enter([&](duk_context* ctx) {
        const auto code = program.Bytecode();
        void* buf = duk_push_fixed_buffer(ctx, code.size());
        // With no bytes the source pointer may be null, which memcpy does not allow.
        if (!code.empty()) std::memcpy(buf, code.data(), code.size());
        // Duktape does not validate bytecode when loading it, so the program must come from Parse
        // in a build with the same Duktape.
        duk_load_function(ctx);
        duk_call(ctx, 0);
    });
}

void ScriptEngine::Run(std::string_view text) {
    // Parsing happens in a separate heap, so a syntax error leaves this engine untouched. Parsing
    // and running each get the full time budget.
    const auto program = ScriptProgram::Parse(_core->Name, text, _core->Limits);
    Run(*program);
}

void ScriptEngine::SetGlobal(std::string_view name, const ScriptValue& value) {
    _core->Enter([&](duk_context* ctx) {
        duk_push_global_object(ctx);
        EngineCore::PushHostString(ctx, name);
        _core->PushValue(ctx, value);
        // Takes the name and the value from above the global object; the store can run a setter,
        // which the entry covers.
        duk_put_prop(ctx, -3);
    });
}

ScriptValue ScriptEngine::GetGlobal(std::string_view name) {
    ScriptValue out;
    _core->Enter([&](duk_context* ctx) {
        duk_push_global_object(ctx);
        EngineCore::PushHostString(ctx, name);
        duk_get_prop(ctx, -2);
        // A name that is not defined gives undefined. The conversion stays inside the entry
        // because it may store a reference in the stash.
        out = _core->ToValue(ctx, -1);
    });
    return out;
}

ScriptValue ScriptEngine::Global() {
    ScriptValue out;
    _core->Enter([&](duk_context* ctx) {
        duk_push_global_object(ctx);
        out = _core->ToValue(ctx, -1);
    });
    return out;
}

ScriptValue ScriptEngine::Call(const ScriptValue& function, std::span<const ScriptValue> args) {
    // Without a self the function gets the global object as its this value.
    return _core->CallFunction(function, nullptr, args);
}

ScriptValue ScriptEngine::Call(const ScriptValue& function, const ScriptValue& self, std::span<const ScriptValue> args) {
    return _core->CallFunction(function, &self, args);
}

ScriptEngineRef ScriptEngine::Weak() const { return ScriptEngineRef(_core); }

std::optional<ScriptEngine> ScriptEngineRef::Lock() const {
    std::shared_ptr<Detail::EngineCore> core = _core.lock();
    // A core whose heap is already being torn down counts as gone. Otherwise the returned engine
    // shares ownership and keeps the heap alive.
    if (!core || !core->Ctx) return std::nullopt;
    return ScriptEngine(std::move(core));
}

}  // namespace Platform::Script
