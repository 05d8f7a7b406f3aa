// The interface itself: programs, globals, calls, text, and script values
// held by the host.
#include <gtest/gtest.h>

#include "platform/script/ScriptEngine.h"
#include "platform/script/ScriptText.h"

using namespace Platform::Script;

namespace {

// Returns the error by value so that a test can check several of its fields. Any other exception
// type passes through and fails the test in gtest. ADD_FAILURE records the failure but does not
// leave the function, hence the dummy exception that follows it.
ScriptException ExpectScriptError(const std::function<void()>& f) {
    try {
        f();
    } catch (const ScriptException& e) {
        return e;
    }
    ADD_FAILURE() << "no ScriptException";
    return ScriptException(ScriptErrorKind::Runtime, "", 0, "");
}

}  // namespace

TEST(ScriptProgramTest, OneParseRunsInManyEngines) {
    auto program = ScriptProgram::Parse("Counter.js", "var n = 0; function Next() { return ++n; }");
    ASSERT_FALSE(program->Bytecode().empty());
    ScriptEngine a("a"), b("b");
    a.Run(*program);
    b.Run(*program);
    ScriptValue nextA = a.GetGlobal("Next");
    // The counter lives in the engine, not in the program or the function handle, so these two
    // calls depend on their order.
    EXPECT_EQ(nextA.Call({}).AsNumber(), 1);
    EXPECT_EQ(nextA.Call({}).AsNumber(), 2);
    // Each engine has its own globals.
    EXPECT_EQ(b.GetGlobal("Next").Call({}).AsNumber(), 1);
}

TEST(ScriptProgramTest, SyntaxErrorNamesScriptAndLine) {
    auto e = ExpectScriptError([] { ScriptProgram::Parse("Tutorial/Bad.js", "var a = 1;\nvar b = ;\n"); });
    EXPECT_EQ(e.Kind(), ScriptErrorKind::Syntax);
    EXPECT_EQ(e.ScriptName(), "Tutorial/Bad.js");
    EXPECT_EQ(e.Line(), 2);
    EXPECT_NE(e.Reason().find("SyntaxError"), std::string::npos) << e.Reason();
    // rfind with position 0 can match only at the very start, which makes this a prefix test:
    // what() must begin with name, line and reason.
    EXPECT_EQ(std::string(e.what()).rfind("Tutorial/Bad.js:2: SyntaxError", 0), 0u) << e.what();
}

// The cap is inclusive: two slashes and 2^20 - 2 letters make exactly 1048576 bytes and parse,
// while the last case puts eleven more characters around 2^20 letters and must fail.
TEST(ScriptProgramTest, RejectsTextsOverTheCapOrNotUtf8) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"stray continuation byte", "var a = '\x80';"},
        {"overlong slash", "var a = '\xC0\xAF';"},
        {"encoded surrogate", "var a = '\xED\xA0\x80';"},
        {"past U+10FFFF", "var a = '\xF4\x90\x80\x80';"},
        {"truncated sequence", "var a = '\xE4\xB8"},
        {"over the cap", "var a = '" + std::string(std::size_t(1) << 20, 'x') + "';"},
    };
    for (const Case& c : cases) {
        auto e = ExpectScriptError([&] { ScriptProgram::Parse("t.js", c.text); });
        // The kind matters: Input rather than Syntax shows that the text was turned away before
        // the parser judged it. The truncated case also lacks its closing quote, so a parser
        // reaching it would have reported Syntax.
        EXPECT_EQ(e.Kind(), ScriptErrorKind::Input) << c.what;
    }
    // Just under the cap, and real multi-byte text, parse.
    EXPECT_NO_THROW(ScriptProgram::Parse("t.js", "//" + std::string((std::size_t(1) << 20) - 2, 'x')));
    EXPECT_NO_THROW(ScriptProgram::Parse("t.js", "var a = '\xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x8D\xB2';"));
}

TEST(ScriptEngineTest, RuntimeErrorKeepsLineAndEngineStaysUsable) {
    ScriptEngine e("Level/1.js");
    // The throw stands on the fourth line of this text, and calls++ runs before it, so a failing
    // call is counted too.
    e.Run("var calls = 0;\nfunction Update(x) {\n  calls++;\n  if (x) throw new Error('boom');\n}\n");
    ScriptValue update = e.GetGlobal("Update");
    auto err = ExpectScriptError([&] { update.Call({ScriptValue::Boolean(true)}); });
    EXPECT_EQ(err.Kind(), ScriptErrorKind::Runtime);
    EXPECT_EQ(err.ScriptName(), "Level/1.js");
    EXPECT_EQ(err.Line(), 4);
    EXPECT_EQ(err.Reason(), "Error: boom");
    update.Call({ScriptValue::Boolean(false)});
    // One failed and one successful call make 2, which shows that the error neither undid the
    // script's state nor blocked the next entry.
    EXPECT_EQ(e.GetGlobal("calls").AsNumber(), 2);

    // A thrown value that is not an error, and a reference error.
    err = ExpectScriptError([&] { e.Run("throw 42;"); });
    // A thrown number has no message property, so the reason is its plain text form.
    EXPECT_EQ(err.Reason(), "42");
    err = ExpectScriptError([&] { e.Run("nothing.here = 1;"); });
    EXPECT_NE(err.Reason().find("ReferenceError"), std::string::npos);
    // A thrown object whose toString itself throws still gives a reason.
    err = ExpectScriptError([&] { e.Run("throw { toString: function() { throw 1; } };"); });
    EXPECT_FALSE(err.Reason().empty());
}

TEST(ScriptEngineTest, GlobalsRoundTripEveryKind) {
    ScriptEngine e("g");
    e.SetGlobal("b", ScriptValue::Boolean(true));
    e.SetGlobal("n", ScriptValue::Number(2.5));
    e.SetGlobal("s", ScriptValue::String("\xE7\x81\xAB\xE9\x94\x85 \xF0\x9F\x8D\xB2"));
    e.SetGlobal("z", ScriptValue::Null());
    // typeof null is "object" in JavaScript, so z is compared with === instead.
    e.Run("var len = s.length; var kinds = [typeof b, typeof n, typeof s, z === null].join(',');");
    EXPECT_EQ(e.GetGlobal("kinds").AsString(), "boolean,number,string,true");
    // Two CJK characters, a space and one character past U+FFFF as a surrogate pair.
    EXPECT_EQ(e.GetGlobal("len").AsNumber(), 5);
    EXPECT_EQ(e.GetGlobal("s").AsString(), "\xE7\x81\xAB\xE9\x94\x85 \xF0\x9F\x8D\xB2");
    // Reading a name that was never set gives undefined and does not throw.
    EXPECT_TRUE(e.GetGlobal("missing").IsUndefined());
    EXPECT_EQ(e.GetGlobal("z").GetKind(), ScriptValue::Kind::Null);

    // The doubled backslash leaves the escape for the JavaScript parser, so the source stays valid
    // UTF-8 while the resulting string holds a lone surrogate.
    e.Run("var o = { a: 1 }; function f() {} var lone = '\\uD800x';");
    EXPECT_EQ(e.GetGlobal("o").GetKind(), ScriptValue::Kind::Object);
    EXPECT_EQ(e.GetGlobal("f").GetKind(), ScriptValue::Kind::Function);
    // A lone surrogate has no UTF-8 form.
    EXPECT_EQ(e.GetGlobal("lone").AsString(), "\xEF\xBF\xBDx");
    // An object handed back reaches the same script object.
    e.SetGlobal("o2", e.GetGlobal("o"));
    // For objects === compares identity, so a copy made on the way through the host would give
    // false.
    e.Run("var same = (o === o2);");
    EXPECT_TRUE(e.GetGlobal("same").AsBoolean());
}

TEST(ScriptEngineTest, ScriptFunctionOutlivingItsEngineDoesNothing) {
    ScriptValue f;
    {
        // The only handle to this heap ends with the block, while f is declared outside and
        // survives it. A held function must therefore not keep its engine alive.
        ScriptEngine e("short");
        e.Run("function F() { return 7; }");
        f = e.GetGlobal("F");
        EXPECT_TRUE(f.IsLive());
        EXPECT_EQ(f.Call({}).AsNumber(), 7);
    }
    EXPECT_FALSE(f.IsLive());
    EXPECT_TRUE(f.Call({}).IsUndefined());
}

TEST(ScriptEngineTest, ValuesOfAnotherEngineMeanNothingThere) {
    ScriptEngine a("a"), b("b");
    a.Run("var o = {};");
    // Handing over a foreign object is not an error; the receiving script just sees undefined.
    b.SetGlobal("o", a.GetGlobal("o"));
    b.Run("var t = typeof o;");
    EXPECT_EQ(b.GetGlobal("t").AsString(), "undefined");
}

TEST(ScriptEngineTest, HeldValuesAreReleasedWithTheirLastHandle) {
    ScriptEngine e("mem");
    // repeat builds the long string at run time, so each call allocates anew instead of sharing
    // one constant.
    e.Run("function Make() { return 'x'.repeat(20000); } function Obj() { return { s: Make() }; }");
    ScriptValue obj = e.GetGlobal("Obj");
    // Whatever the first call allocates once is then already part of the baseline.
    obj.Call({});  // warm up
    const std::size_t before = e.MemoryInUse();
    // Each result is a temporary that dies at the end of its statement, which must release the
    // script object. Were all 200 kept, their 4 MB would still fit the default 8 MiB cap, so the
    // comparison below would catch it, not a Memory error.
    for (int i = 0; i < 200; ++i) (void)obj.Call({});
    // 200 objects of 20 kB each would be 4 MB; released ones leave the heap where it was.
    EXPECT_LT(e.MemoryInUse(), before + 512 * 1024);
}

TEST(ScriptEngineTest, ManyEntriesLeaveTheHeapAsItWas) {
    ScriptEngine e("calls");
    e.Run("var n = 0; function Tick(x) { n++; }");
    ScriptValue tick = e.GetGlobal("Tick");
    tick.Call({ScriptValue::Number(1)});
    const std::size_t before = e.MemoryInUse();
    // The 64 KiB allowance comes to about 1.3 bytes per round, so even one small value left behind
    // each time would exceed it.
    for (int i = 0; i < 50000; ++i) {
        tick.Call({ScriptValue::Number(i)});
        (void)e.GetGlobal("n");
    }
    // The call before the baseline counts as well: 1 + 50000.
    EXPECT_EQ(e.GetGlobal("n").AsNumber(), 50001);
    // Nothing is left behind per entry (a value a call left on the stack would show here).
    EXPECT_LT(e.MemoryInUse(), before + 64 * 1024);
}

TEST(ScriptTextTest, CesuAndUtf8Convert) {
    const std::string pot = "\xF0\x9F\x8D\xB2";  // U+1F372
    const std::string cesu = Utf8ToCesu(pot);
    EXPECT_EQ(cesu, "\xED\xA0\xBC\xED\xBD\xB2");
    EXPECT_EQ(CesuToUtf8(cesu), pot);
    // The literals are split because b is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    EXPECT_EQ(CesuToUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(CesuToUtf8("plain"), "plain");
    // Three-byte characters lead with E0 to EF, below the F0 that NeedsCesu looks for.
    EXPECT_FALSE(NeedsCesu("\xE4\xBD\xA0"));
    EXPECT_TRUE(NeedsCesu(pot));
}
