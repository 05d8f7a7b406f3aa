// Hostile scripts: none of them may crash, hang or exhaust the process, and
// the engine answers normally afterwards.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "platform/script/ScriptEngine.h"

using namespace Platform::Script;
using namespace std::chrono_literals;

namespace {

ScriptException ExpectScriptError(const std::function<void()>& f) {
    try {
        f();
    } catch (const ScriptException& e) {
        return e;
    }
    ADD_FAILURE() << "no ScriptException";
    return ScriptException(ScriptErrorKind::Runtime, "", 0, "");
}

// A clock that moves 10 ms on every reading, so budgets run out without
// waiting on the machine.
ScriptLimits FastClock() {
    auto t = std::make_shared<std::atomic<int64_t>>(0);
    ScriptLimits limits;
    limits.Now = [t] { return std::chrono::nanoseconds(t->fetch_add(10'000'000)); };
    return limits;
}

// Room for the slow builds (sanitizers), so that the limit under test is the
// one that ends the script.
ScriptLimits Roomy() {
    ScriptLimits limits;
    limits.TimeBudget = std::chrono::seconds(20);
    return limits;
}

void ExpectUsable(ScriptEngine& e) {
    e.Run("var after = 1 + 1;");
    EXPECT_EQ(e.GetGlobal("after").AsNumber(), 2);
}

}  // namespace

TEST(ScriptLimitsTest, LoopsEndWithTheTimeoutError) {
    const char* loops[] = {
        "while (true) {}",
        "for (;;) { try { while (true) {} } catch (e) {} }",  // swallowing the timeout does not help
        "function f() { for (;;) {} } f();",
        "var o = { toString: function() { for (;;) {} } }; String(o);",
        "[3, 1, 2].sort(function() { for (;;) {} });",
    };
    for (const char* text : loops) {
        ScriptEngine e("Tutorial/Loop.js", FastClock());
        auto err = ExpectScriptError([&] { e.Run(text); });
        EXPECT_EQ(err.Kind(), ScriptErrorKind::Timeout) << text << ": " << err.what();
        EXPECT_EQ(err.ScriptName(), "Tutorial/Loop.js");
        ExpectUsable(e);
    }
}

TEST(ScriptLimitsTest, RealBudgetEndsALoopCalledThroughAFunction) {
    ScriptEngine e("Level/Spin.js");
    e.Run("function Update(ctx) { while (true) {} }");
    const auto start = std::chrono::steady_clock::now();
    auto err = ExpectScriptError([&] { e.GetGlobal("Update").Call({ScriptValue::Null()}); });
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(err.Kind(), ScriptErrorKind::Timeout);
    EXPECT_GE(took, 100ms);
    EXPECT_LT(took, 5s);  // the budget, not a hang
    ExpectUsable(e);
}

TEST(ScriptLimitsTest, AllocationsPastTheCapEndWithTheMemoryError) {
    const char* hogs[] = {
        "var s = 'x'.repeat(100 * 1024 * 1024);",
        "var b = new ArrayBuffer(100 * 1024 * 1024);",
        "var a = []; for (var i = 0; i < 1e8; i++) a.push({ i: i });",
        "var s = 'ab'; for (var i = 0; i < 40; i++) s = s + s; s.charCodeAt(0);",
    };
    for (const char* text : hogs) {
        ScriptEngine e("Level/Hog.js", Roomy());
        auto err = ExpectScriptError([&] { e.Run(text); });
        EXPECT_EQ(err.Kind(), ScriptErrorKind::Memory) << text << ": " << err.what();
        EXPECT_LE(e.MemoryInUse(), e.Limits().MemoryCap);
        e.Run("a = null; s = null; b = null;");
        ExpectUsable(e);
    }
}

TEST(ScriptLimitsTest, DeepNestingStopsAtTheRecursionLimits) {
    struct Case {
        const char* what;
        std::string text;
        ScriptErrorKind kind;
    };
    const std::string parens = std::string(100000, '(') + "1" + std::string(100000, ')');
    const std::string arrays = std::string(100000, '[') + std::string(100000, ']');
    const Case cases[] = {
        {"nested parentheses", "var a = " + parens + ";", ScriptErrorKind::Syntax},
        {"nested array literals", "var a = " + arrays + ";", ScriptErrorKind::Syntax},
        {"nested functions", [] {
             std::string s;
             for (int i = 0; i < 5000; ++i) s += "function f" + std::to_string(i) + "() {";
             return s + std::string(5000, '}');
         }(), ScriptErrorKind::Syntax},
        {"script recursion", "function f(n) { return f(n + 1) + 1; } f(0);", ScriptErrorKind::Runtime},
        {"deep JSON", "JSON.parse('" + std::string(50000, '[') + std::string(50000, ']') + "');",
         ScriptErrorKind::Runtime},
        {"deep regular expression", "new RegExp('" + std::string(20000, '(') + std::string(20000, ')') + "');",
         ScriptErrorKind::Runtime},
        {"recursion through natives",
         "var o = {}; o.toString = function() { return String(o); }; String(o);", ScriptErrorKind::Runtime},
        {"deep structure stringified",
         "var a = []; for (var i = 0; i < 100000; i++) a = [a]; JSON.stringify(a);", ScriptErrorKind::Runtime},
    };
    for (const Case& c : cases) {
        ScriptEngine e("Level/Deep.js", Roomy());
        auto err = ExpectScriptError([&] { e.Run(c.text); });
        EXPECT_EQ(err.Kind(), c.kind) << c.what << ": " << err.what();
        ExpectUsable(e);
    }
}

TEST(ScriptLimitsTest, HostAndScriptCallsNestOnlySoDeep) {
    ScriptEngine e("Level/Bounce.js");
    // A host function that calls back into the script: unbounded ping-pong.
    e.SetGlobal("Bounce", ScriptValue::Function("Bounce", [](ScriptCall& call) {
                    return call.FunctionOrNone(0).Call({call.Arg(0)});
                }));
    e.Run("function Ping(self) { return Bounce(self); }");
    auto err = ExpectScriptError([&] { e.Run("Bounce(Ping);"); });
    EXPECT_NE(err.Reason().find("nested too deeply"), std::string::npos) << err.what();
    ExpectUsable(e);
}

TEST(ScriptLimitsTest, InterpreterInternalsAreOutOfReach) {
    ScriptEngine e("Level/Probe.js");
    e.Run("var kinds = [typeof Duktape, typeof require, typeof print].join(',');");
    EXPECT_EQ(e.GetGlobal("kinds").AsString(), "undefined,undefined,undefined");
}

TEST(ScriptLimitsTest, TooSmallACapFailsCleanly) {
    ScriptLimits tiny;
    tiny.MemoryCap = 1024;
    auto err = ExpectScriptError([&] { ScriptEngine e("tiny", tiny); });
    EXPECT_EQ(err.Kind(), ScriptErrorKind::Memory);
}
