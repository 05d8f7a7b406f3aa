// Host objects and functions as scripts see them: only the bound members,
// class checks on every call, errors in both directions.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/script/ScriptEngine.h"

using namespace Platform::Script;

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

struct Lamp {
    virtual ~Lamp() = default;
    bool On = false;
    int Presses = 0;
    std::string Label = "lamp";
    bool Alive = true;
};
struct ColourLamp : Lamp {
    std::string Colour = "red";
};
struct Other {};

const ScriptClass& LampClass();

std::shared_ptr<Lamp> SelfLamp(ScriptCall& c) { return std::static_pointer_cast<Lamp>(c.Self(LampClass())); }

const ScriptClass& LampClass() {
    static const ScriptClass cls = [] {
        ScriptClass c;
        c.Name = "Test.Lamp";
        c.Members = {
            {"Press", [](ScriptCall& call) {
                 auto lamp = SelfLamp(call);
                 lamp->On = !lamp->On;
                 return ScriptValue::Number(++lamp->Presses);
             }, {}, {}},
            {"IsOn", {}, [](ScriptCall& call) { return ScriptValue::Boolean(SelfLamp(call)->On); },
             [](ScriptCall& call) {
                 SelfLamp(call)->On = call.Boolean(0);
                 return ScriptValue();
             }},
            {"Label", {}, [](ScriptCall& call) { return ScriptValue::String(SelfLamp(call)->Label); }, {}},
            {"Fail", [](ScriptCall&) -> ScriptValue { throw std::runtime_error("bulb blown"); }, {}, {}},
        };
        c.Statics = {
            {"Make", [](ScriptCall&) { return ScriptValue::Host(HostRef::Shared(LampClass(), std::make_shared<Lamp>())); },
             {}, {}},
        };
        c.Constructor = [](ScriptCall& call) {
            auto lamp = std::make_shared<Lamp>();
            if (call.Count() > 0) lamp->Label = call.Text(0);
            return ScriptValue::Host(HostRef::Shared(LampClass(), lamp));
        };
        return c;
    }();
    return cls;
}

const ScriptClass& ColourLampClass() {
    static const ScriptClass cls = [] {
        ScriptClass c;
        c.Name = "Test.ColourLamp";
        c.Base = &LampClass();
        c.Members = {{"Colour", {}, [](ScriptCall& call) {
                          auto lamp = std::static_pointer_cast<ColourLamp>(
                              std::static_pointer_cast<Lamp>(call.Self(ColourLampClass())));
                          return ScriptValue::String(lamp->Colour);
                      }, {}}};
        return c;
    }();
    return cls;
}

// A class whose objects the host owns: scripts hold them weakly.
const ScriptClass& WeakLampClass() {
    static const ScriptClass cls = [] {
        ScriptClass c;
        c.Name = "Test.WeakLamp";
        c.Base = &LampClass();
        c.IsAlive = [](const void* p, uint64_t) { return static_cast<const Lamp*>(p)->Alive; };
        return c;
    }();
    return cls;
}

const ScriptClass& OtherClass() {
    static const ScriptClass cls = [] {
        ScriptClass c;
        c.Name = "Test.Other";
        return c;
    }();
    return cls;
}

ScriptValue Wrap(const std::shared_ptr<Lamp>& lamp, const ScriptClass& cls = LampClass()) {
    return ScriptValue::Host(HostRef::Shared(cls, std::static_pointer_cast<void>(lamp)));
}

// Hands a lamp to the host and back: Use(lamp) presses it.
ScriptValue UseFunction() {
    return ScriptValue::Function("Use", [](ScriptCall& call) {
        auto lamp = std::static_pointer_cast<Lamp>(call.Host(0, LampClass()));
        lamp->Presses += 10;
        return ScriptValue();
    });
}

}  // namespace

TEST(ScriptHostTest, ScriptsReachOnlyTheBoundMembers) {
    auto lamp = std::make_shared<Lamp>();
    ScriptEngine e("Lamp.js");
    e.SetGlobal("lamp", Wrap(lamp));
    e.Run(
        "var n = lamp.Press();"
        "var on = lamp.IsOn;"
        "lamp.IsOn = false;"
        "var label = lamp.Label;"
        "var hidden = [typeof lamp.Presses, typeof lamp.On, typeof lamp.Alive].join(',');");
    EXPECT_EQ(e.GetGlobal("n").AsNumber(), 1);
    EXPECT_TRUE(e.GetGlobal("on").AsBoolean());
    EXPECT_FALSE(lamp->On);
    EXPECT_EQ(e.GetGlobal("label").AsString(), "lamp");
    EXPECT_EQ(e.GetGlobal("hidden").AsString(), "undefined,undefined,undefined");
    // A read-only property stays as it is.
    e.Run("lamp.Label = 'x'; var label2 = lamp.Label;");
    EXPECT_EQ(e.GetGlobal("label2").AsString(), "lamp");
}

TEST(ScriptHostTest, WrappedObjectsComeBackAsTheSameHostObject) {
    auto lamp = std::make_shared<ColourLamp>();
    ScriptEngine e("Lamp.js");
    e.SetGlobal("lamp", Wrap(lamp, ColourLampClass()));
    e.Run("var colour = lamp.Colour; lamp.Press();");  // a base member on a subclass
    EXPECT_EQ(e.GetGlobal("colour").AsString(), "red");
    EXPECT_EQ(lamp->Presses, 1);

    ScriptValue back = e.GetGlobal("lamp");
    EXPECT_EQ(back.HostAs(LampClass()).get(), static_cast<Lamp*>(lamp.get()));
    EXPECT_EQ(back.HostAs(ColourLampClass()).get(), static_cast<Lamp*>(lamp.get()));
    EXPECT_EQ(back.HostAs(OtherClass()), nullptr);
    // An object that only inherits from a wrapper is a plain script object.
    e.Run("var fake = Object.create(lamp);");
    EXPECT_EQ(e.GetGlobal("fake").GetKind(), ScriptValue::Kind::Object);
}

TEST(ScriptHostTest, HostCallsWithWrongKindsRaiseScriptErrors) {
    auto lamp = std::make_shared<Lamp>();
    ScriptEngine e("Lamp.js");
    e.SetGlobal("lamp", Wrap(lamp));
    e.SetGlobal("other", ScriptValue::Host(HostRef::Shared(OtherClass(), std::make_shared<Other>())));
    e.SetGlobal("Use", UseFunction());
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"Use();", "Use: argument 1 must be Test.Lamp (got undefined)"},
        {"Use(null);", "Use: argument 1 must be Test.Lamp (got null)"},
        {"Use(3);", "Use: argument 1 must be Test.Lamp (got number)"},
        {"Use({});", "Use: argument 1 must be Test.Lamp (got object)"},
        {"Use(other);", "Use: argument 1 must be Test.Lamp (got Test.Other)"},
        {"Use(Object.create(lamp));", "Use: argument 1 must be Test.Lamp (got object)"},
        {"lamp.IsOn = 'yes';", "IsOn: argument 1 must be a boolean (got string)"},
        {"lamp.Press.call(other);", "Press: called on host object, not on a Test.Lamp"},
        {"lamp.Press.call({});", "Press: called on object, not on a Test.Lamp"},
    };
    for (const Case& c : cases) {
        auto err = ExpectScriptError([&] { e.Run(c.text); });
        EXPECT_EQ(err.Kind(), ScriptErrorKind::Runtime);
        EXPECT_EQ(err.Reason(), std::string("TypeError: ") + c.reason) << c.text;
    }
    EXPECT_EQ(lamp->Presses, 0);
    // A script can catch such an error and go on.
    e.Run("var caught = ''; try { Use(3); } catch (x) { caught = x.name; } Use(lamp);");
    EXPECT_EQ(e.GetGlobal("caught").AsString(), "TypeError");
    EXPECT_EQ(lamp->Presses, 10);
}

TEST(ScriptHostTest, HostExceptionsBecomeScriptErrors) {
    auto lamp = std::make_shared<Lamp>();
    ScriptEngine e("Lamp.js");
    e.SetGlobal("lamp", Wrap(lamp));
    e.SetGlobal("Odd", ScriptValue::Function("Odd", [](ScriptCall&) -> ScriptValue { throw 17; }));
    auto err = ExpectScriptError([&] { e.Run("\n\nlamp.Fail();"); });
    EXPECT_EQ(err.Reason(), "Error: Fail: bulb blown");
    EXPECT_EQ(err.Line(), 3);
    err = ExpectScriptError([&] { e.Run("Odd();"); });
    EXPECT_EQ(err.Reason(), "Error: Odd: host error");
    e.Run("var m; try { lamp.Fail(); } catch (x) { m = x.message; }");
    EXPECT_EQ(e.GetGlobal("m").AsString(), "Fail: bulb blown");
}

TEST(ScriptHostTest, ScriptErrorsPassThroughHostFunctionsUnchanged) {
    ScriptEngine e("Relay.js");
    // The host calls a script callback, which throws: the outer caller sees
    // the callback's own error and line.
    e.SetGlobal("Relay", ScriptValue::Function("Relay", [](ScriptCall& call) {
                    return call.FunctionOrNone(0).Call({});
                }));
    e.Run("function Inner() {\n  throw new RangeError('inner');\n}\n");
    auto err = ExpectScriptError([&] { e.Run("var r = 0;\n\n\nRelay(Inner);"); });
    EXPECT_EQ(err.Reason(), "RangeError: inner");
    EXPECT_EQ(err.Line(), 2);
    e.Run("var name; try { Relay(Inner); } catch (x) { name = x.name; }");
    EXPECT_EQ(e.GetGlobal("name").AsString(), "RangeError");
}

TEST(ScriptHostTest, TypeReferencesGiveStaticsAndConstructors) {
    ScriptEngine e("Types.js");
    e.SetGlobal("LampType", ScriptValue::Type(LampClass()));
    e.SetGlobal("OtherType", ScriptValue::Type(OtherClass()));
    e.Run(
        "var a = LampType.Make(); a.Press();"
        "var b = new LampType('hall');"
        "var label = b.Label;"
        "var typeName = LampType.name;");
    EXPECT_EQ(e.GetGlobal("label").AsString(), "hall");
    EXPECT_EQ(e.GetGlobal("typeName").AsString(), "Test.Lamp");
    EXPECT_EQ(e.GetGlobal("LampType").AsType(), &LampClass());
    EXPECT_NE(e.GetGlobal("a").HostAs(LampClass()), nullptr);

    auto err = ExpectScriptError([&] { e.Run("new OtherType();"); });
    EXPECT_EQ(err.Reason(), "TypeError: Test.Other cannot be constructed by scripts");
    err = ExpectScriptError([&] { e.Run("LampType();"); });
    EXPECT_EQ(err.Reason(), "TypeError: Test.Lamp cannot be constructed by scripts");
    // The same reference each time.
    e.SetGlobal("LampType2", ScriptValue::Type(LampClass()));
    e.Run("var same = LampType === LampType2;");
    EXPECT_TRUE(e.GetGlobal("same").AsBoolean());
}

TEST(ScriptHostTest, DestroyedObjectsRaiseErrorsAndWrapAsNull) {
    auto lamp = std::make_shared<Lamp>();
    ScriptEngine e("Weak.js");
    e.SetGlobal("lamp", ScriptValue::Host(HostRef::WeakRef(WeakLampClass(), lamp)));
    e.SetGlobal("Use", UseFunction());
    e.Run("lamp.Press(); Use(lamp);");
    EXPECT_EQ(lamp->Presses, 11);
    // The script does not keep a weakly held object alive.
    EXPECT_EQ(lamp.use_count(), 1);

    lamp->Alive = false;  // destroyed, memory still there
    auto err = ExpectScriptError([&] { e.Run("lamp.Press();"); });
    EXPECT_EQ(err.Reason(), "TypeError: Press: the Test.Lamp is destroyed");
    err = ExpectScriptError([&] { e.Run("Use(lamp);"); });
    EXPECT_EQ(err.Reason(), "TypeError: Use: argument 1 (Test.Lamp) is destroyed");
    lamp.reset();  // memory gone
    err = ExpectScriptError([&] { e.Run("lamp.Press();"); });
    EXPECT_EQ(err.Reason(), "TypeError: Press: the Test.Lamp is destroyed");
    // A dead object handed to a script is null.
    e.SetGlobal("dead", ScriptValue::Host(HostRef::WeakRef(WeakLampClass(), std::weak_ptr<Lamp>())));
    e.Run("var isNull = dead === null;");
    EXPECT_TRUE(e.GetGlobal("isNull").AsBoolean());
}

TEST(ScriptHostTest, AnObjectHandedOverAgainKeepsItsWrapper) {
    auto lamp = std::make_shared<Lamp>();
    ScriptEngine e("Same.js");
    e.Run("var seen = []; function Take(x) { seen.push(x); }");
    ScriptValue take = e.GetGlobal("Take");
    take.Call({Wrap(lamp)});
    take.Call({Wrap(lamp)});
    take.Call({Wrap(std::make_shared<Lamp>())});
    e.Run("var same = seen[0] === seen[1], other = seen[0] !== seen[2];");
    EXPECT_TRUE(e.GetGlobal("same").AsBoolean());
    EXPECT_TRUE(e.GetGlobal("other").AsBoolean());
    // The same object under another class is another wrapper.
    take.Call({Wrap(lamp, WeakLampClass())});
    e.Run("var asOther = seen[3] !== seen[0];");
    EXPECT_TRUE(e.GetGlobal("asOther").AsBoolean());
}

TEST(ScriptHostTest, ScriptsReleaseHostObjectsTheyDrop) {
    auto lamp = std::make_shared<Lamp>();
    {
        ScriptEngine e("Hold.js");
        e.SetGlobal("lamp", Wrap(lamp));
        e.Run("var copies = []; for (var i = 0; i < 10; i++) copies.push(lamp);");
        EXPECT_GT(lamp.use_count(), 1);
        e.SetGlobal("lamp", ScriptValue::Null());
        e.Run("copies = null;");
        // The wrapper cache still holds the last wrappers made; others push it out.
        for (int i = 0; i < 32; ++i) e.SetGlobal("other", Wrap(std::make_shared<Lamp>()));
        e.SetGlobal("other", ScriptValue::Null());
        EXPECT_EQ(lamp.use_count(), 1);
        e.SetGlobal("again", Wrap(lamp));
        EXPECT_GT(lamp.use_count(), 1);
    }
    // The engine going releases what its scripts still held.
    EXPECT_EQ(lamp.use_count(), 1);
}

TEST(ScriptHostTest, ListsCrossAsArraysAndAnyValueHasAText) {
    ScriptEngine e("Lists.js");
    e.SetGlobal("Double", ScriptValue::Function("Double", [](ScriptCall& call) {
                    std::vector<ScriptValue> out;
                    for (const ScriptValue& v : call.ListArg(0, 3)) out.push_back(ScriptValue::Number(v.AsNumber() * 2));
                    return ScriptValue::List(std::move(out));
                }));
    e.SetGlobal("Show", ScriptValue::Function("Show", [](ScriptCall& call) { return ScriptValue::String(call.TextOf(0)); }));
    e.Run("var d = Double([1, 2, 3]); var text = d.join(',') + ' ' + Array.isArray(d);"
          "var shown = [Show({ toString: function() { return 'me'; } }), Show(), Show(null), Show([1, 2])].join('|');");
    EXPECT_EQ(e.GetGlobal("text").AsString(), "2,4,6 true");
    EXPECT_EQ(e.GetGlobal("shown").AsString(), "me|undefined|null|1,2");
    auto err = ExpectScriptError([&] { e.Run("Double([1, 2, 3, 4]);"); });
    EXPECT_EQ(err.Reason(), "TypeError: Double: argument 1 has more than 3 items");
    err = ExpectScriptError([&] { e.Run("Double('abc');"); });
    EXPECT_EQ(err.Reason(), "TypeError: Double: argument 1 must be an array (got string)");
    // A text form that never ends is cut by the budget like any loop.
    ScriptLimits quick;
    quick.TimeBudget = std::chrono::milliseconds(20);
    ScriptEngine q("Lists.js", quick);
    q.SetGlobal("Show", ScriptValue::Function("Show", [](ScriptCall& call) { return ScriptValue::String(call.TextOf(0)); }));
    err = ExpectScriptError([&] { q.Run("Show({ toString: function() { for (;;) {} } });"); });
    EXPECT_EQ(err.Kind(), ScriptErrorKind::Timeout);
}
