/*
 * Checks what a JsEnvironment passes on to script engines and looks up by name, and how
 * ControllerManager pools controllers by name and class. An environment test fills `env` first and
 * then calls Configured, which builds an engine, applies the environment and runs a script.
 * Results come back through script globals or through variables the callbacks capture. Types are
 * compared by address, so the bindings have to stay single objects. Each test gets a fresh
 * environment, but the controller pools are static and are reset around each test that uses them.
 */
#include <gtest/gtest.h>

#include "framework/controllers/ControllerManager.h"
#include "framework/controllers/DefaultActivator.h"
#include "framework/controllers/JsEnvironment.h"
#include "framework/core/types/ObjectType.h"

namespace Tessil::Tests {
inline constexpr const char* TessilNamespace = "Tessil.Tests";

// A host class with a script binding and a constructor scripts may call.
class Gadget : public Object {
    TESSIL_CLASS(Gadget, Object)
    int Clicks = 0;
};

class PlainController : public Controller {
    TESSIL_CLASS(PlainController, Controller)
};
class OtherController : public Controller {
    TESSIL_CLASS(OtherController, Controller)
};

}  // namespace Tessil::Tests

namespace {

using namespace Tessil;
using namespace Tessil::Extensions;
using namespace Tessil::Extensions::JavaScript;
using Platform::Script::ScriptCall;
using Platform::Script::ScriptClass;
using Platform::Script::ScriptEngine;
using Platform::Script::ScriptException;
using Platform::Script::ScriptValue;
using Tests::Gadget;

// The binding is a function-local static, so its address stays the same for the whole run. Tests
// compare the HostType pointers that lookups return with this address; a binding built anew on
// each call would break them.
const ScriptClass& GadgetBinding() {
    static const ScriptClass cls = [] {
        ScriptClass c;
        c.Name = "Tessil.Tests.Gadget";
        // Calling GadgetBinding() inside the lambda is fine because it runs only when a script
        // calls Click, after the static is complete. A call while the static is still being built
        // would re-enter its own initialisation. The increment comes before the return, so the
        // first click of a new gadget gives 1.
        c.Members = {{"Click", [](ScriptCall& call) {
                          return ScriptValue::Number(++SelfAs<Gadget>(call, GadgetBinding())->Clicks);
                      }, {}, {}}};
        // CreateInstance of the default activator depends on this constructor too; a type without
        // one gives a script TypeError there.
        c.Constructor = [](ScriptCall&) { return JsBindings::Wrap(std::make_shared<Gadget>()); };
        return c;
    }();
    return cls;
}

// Leaves Constructor unset, which makes it the failing case for CreateInstance. It also serves as
// a second type that can be told apart from GadgetBinding() by address.
const ScriptClass& NoConstructorBinding() {
    static const ScriptClass cls = [] {
        ScriptClass c;
        c.Name = "Tessil.Tests.Fixed";
        return c;
    }();
    return cls;
}

class JsEnvironmentTest : public ::testing::Test {
protected:
    // Ties the C++ class to its binding, which the calls that name only the class, such as
    // AddType<Gadget>(), need in order to find it. It runs before each test of the fixture, so
    // registering the same pair repeatedly has to be accepted.
    void SetUp() override { JsBindings::Register(Gadget::StaticClass(), GadgetBinding()); }

    // An engine configured by the environment, running a script.
    ScriptEngine Configured(const char* text = "") {
        ScriptEngine engine("Env.js");
        // The globals must be in place before the script runs, since the script may call them at
        // its top level.
        env.ConfigEngine(engine);
        engine.Run(text);
        return engine;
    }

    JsEnvironment env;
};

// Runs f and returns the caught exception by value, so that the caller can look at its reason or
// parameter name. An exception that is not an E is not caught here and leaves the function.
template <class E>
E ExpectThrow(const std::function<void()>& f) {
    try {
        f();
    } catch (const E& e) {
        // An exception derived from E is caught as well; the copy keeps only its E part.
        return e;
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so a value still has to be
    // returned.
    ADD_FAILURE() << "no exception";
    // ScriptException is built from explicit arguments. With if constexpr the E() branch is not
    // compiled for it, so only the other exception types need a default constructor.
    if constexpr (std::is_same_v<E, ScriptException>) return ScriptException(Platform::Script::ScriptErrorKind::Runtime, "", 0, "");
    else return E();
}

TEST_F(JsEnvironmentTest, LaterCallbackOfANameWinsAndValuesOverrideCallbacks) {
    std::vector<std::string> calls;
    env.AddAction("Say", std::function<void()>([&] { calls.push_back("first"); }));
    env.AddAction("Other", std::function<void()>([&] { calls.push_back("other"); }));
    env.AddAction("Say", std::function<void()>([&] { calls.push_back("second"); }));
    // Three additions under two names leave two entries. ASSERT stops the test here if the count
    // is wrong, before Items()[0] is read.
    ASSERT_EQ(env.Delegates().Count(), 2u);
    EXPECT_EQ(env.Delegates().Items()[0].first, "Say");  // the replaced entry keeps its place
    Configured("Say(); Other();");
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "other"}));

    // "Other" is now both a callback and a value. The type seen by the script shows which one the
    // engine got: "number" rather than "function".
    env.AddValue("Other", ScriptValue::Number(5));
    ScriptEngine e = Configured("var t = typeof Other;");
    EXPECT_EQ(e.GetGlobal("t").AsString(), "number");
}

TEST_F(JsEnvironmentTest, CallbacksReachOnlyEnginesConfiguredAfterThem) {
    ScriptEngine before = Configured();
    env.AddFunc("Late", std::function<int32_t()>([] { return 3; }));
    ScriptEngine after = Configured();
    // typeof on an undeclared name gives "undefined" instead of throwing, so the script can probe
    // for a callback that this engine never received.
    before.Run("var t = typeof Late;");
    after.Run("var t = typeof Late, v = Late();");
    EXPECT_EQ(before.GetGlobal("t").AsString(), "undefined");
    EXPECT_EQ(after.GetGlobal("t").AsString(), "function");
    EXPECT_EQ(after.GetGlobal("v").AsNumber(), 3);
}

TEST_F(JsEnvironmentTest, TypedCallbacksConvertTheirArguments) {
    std::string seen;
    // The last parameter is a String because it can hold null, which the callback writes out as
    // "null".
    env.AddAction("Log", std::function<void(std::string, int32_t, bool, String)>(
                             [&](std::string s, int32_t n, bool b, String maybe) {
                                 seen = s + "|" + std::to_string(n) + "|" + (b ? "T" : "F") + "|" +
                                        (maybe.IsNull() ? "null" : maybe.str());
                             }));
    env.AddFunc("Scale", std::function<float(float, double)>([](float a, double b) { return a * static_cast<float>(b); }));
    env.AddFunc("Clicks", std::function<int32_t(std::shared_ptr<Gadget>)>(
                              [](std::shared_ptr<Gadget> g) { return g ? g->Clicks : -1; }));
    auto g = std::make_shared<Gadget>();
    g->Clicks = 4;
    env.AddValue("gadget", JsBindings::Wrap(g));

    // 1e12 does not fit in an int32_t and arrives as the largest one, 2147483647. Scale gives 1.5
    // * 2 = 3. A null gadget reaches the callback as an empty pointer, which it answers with -1.
    ScriptEngine e = Configured(
        "Log('a', 1e12, true, null); var first = 1;"
        "var s = Scale(1.5, 2); var c = Clicks(gadget), none = Clicks(null);");
    EXPECT_EQ(seen, "a|2147483647|T|null");
    EXPECT_EQ(e.GetGlobal("s").AsNumber(), 3);
    EXPECT_EQ(e.GetGlobal("c").AsNumber(), 4);
    EXPECT_EQ(e.GetGlobal("none").AsNumber(), -1);

    // Wrong kinds are script errors naming the function and the argument.
    struct Case {
        const char* text;
        const char* reason;
    };
    // Numbers and strings are not turned into each other, unlike in plain script code. An argument
    // left out, as in Log('a', 1), is reported as undefined of the wrong kind.
    const Case cases[] = {
        {"Log(1, 1, true, null);", "TypeError: Log: argument 1 must be a string (got number)"},
        {"Log('a', 'b', true, null);", "TypeError: Log: argument 2 must be a number (got string)"},
        {"Log('a', 1);", "TypeError: Log: argument 3 must be a boolean (got undefined)"},
        {"Clicks({});", "TypeError: Clicks: argument 1 must be Tessil.Tests.Gadget (got object)"},
    };
    for (const Case& c : cases) {
        // The same engine runs each case, so a script that threw must leave it able to run the
        // next one.
        auto err = ExpectThrow<ScriptException>([&] { e.Run(c.text); });
        EXPECT_EQ(err.Reason(), c.reason) << c.text;
    }
}

TEST_F(JsEnvironmentTest, NamesAndArgumentsAreChecked) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* param;
    };
    // The plain and the typed overloads are separate entry points, so each has its own row. The
    // last column is the parameter name the exception must carry.
    const Case cases[] = {
        {"action without name", [&] { env.AddAction("", std::function<void()>([] {})); }, "name"},
        {"typed action, absent name", [&] { env.AddAction(String(), std::function<void(bool)>([](bool) {})); }, "name"},
        {"func without name", [&] { env.AddFunc("", std::function<int32_t()>([] { return 0; })); }, "name"},
        {"value without name", [&] { env.AddValue("", ScriptValue()); }, "name"},
        {"delegate without name", [&] { env.AddDelegate("", [](ScriptCall&) { return ScriptValue(); }); }, "name"},
        {"null type", [&] { env.AddType(HostType(nullptr)); }, "type"},
        {"null type with name", [&] { env.AddType(HostType(nullptr), "X"); }, "type"},
        {"type with empty name", [&] { env.AddType(&GadgetBinding(), ""); }, "name"},
        {"typed type with empty name", [&] { env.AddType<Gadget>(""); }, "name"},
        {"activator of null type", [&] { env.AddActivator(HostType(nullptr), std::make_shared<Gadget>()); }, "type"},
        {"null activator", [&] { env.AddActivator(&GadgetBinding(), nullptr); }, "activator"},
        {"typed null activator", [&] { env.AddActivator<Gadget>(nullptr); }, "activator"},
        {"activator lookup of null", [&] { env.GetActivator(nullptr); }, "type"},
    };
    for (const Case& c : cases) {
        auto err = ExpectThrow<ArgumentException>(c.call);
        EXPECT_EQ(err.ParamName(), c.param) << c.what;
    }
    // Nothing was registered by a failed call.
    EXPECT_EQ(env.Types().Count(), 0u);
    EXPECT_EQ(env.Activators().Count(), 0u);
    EXPECT_EQ(env.Delegates().Count(), 0u);
    EXPECT_EQ(env.Values().Count(), 0u);
}

TEST_F(JsEnvironmentTest, TypesByFullNameAndByGivenName) {
    env.AddType<Gadget>();
    env.AddType<Gadget>("Gizmo");
    // One class under two names makes two entries, and both lead to the same binding.
    ASSERT_EQ(env.Types().Count(), 2u);
    EXPECT_EQ(env.GetType("Tessil.Tests.Gadget"), &GadgetBinding());
    EXPECT_EQ(env.GetType("Gizmo"), &GadgetBinding());
    // A lookup that finds nothing, or has an empty name, gives nullptr; only registration throws
    // on a bad name.
    EXPECT_EQ(env.GetType("Tessil.Tests.Nothing"), nullptr);
    EXPECT_EQ(env.GetType(""), nullptr);
    // A later type under a name replaces the earlier one.
    env.AddType(&NoConstructorBinding(), "Gizmo");
    EXPECT_EQ(env.GetType("Gizmo"), &NoConstructorBinding());
}

// Two families: one the environment exposes, one standing for the model.
void RegisterScriptTestFamilies() {
    // Families go into a static registry that outlives the test. The flag keeps a repeated run in
    // the same process from registering them again.
    static bool done = false;
    if (done) return;
    done = true;
    auto open = std::make_shared<TypeFamily>(String("ScriptTest.ktype"));
    // Gadget has a script binding and PlainController has none, which gives the lookup both of its
    // cases within one exposed family.
    open->RegisterClassType(&Gadget::StaticClass(), String("ScriptTest.ktype|Gadget"), String());
    open->RegisterClassType(&Tests::PlainController::StaticClass(), String("ScriptTest.ktype|Plain"), String());
    ObjectType::RegisterFamily(open);
    auto closed = std::make_shared<TypeFamily>(String("ScriptModel.ktype"));
    closed->RegisterClassType(&Tests::OtherController::StaticClass(), String("ScriptModel.ktype|Secret"), String());
    ObjectType::RegisterFamily(closed);
}

TEST_F(JsEnvironmentTest, RegistryTypesOnlyOfExposedFamilies) {
    RegisterScriptTestFamilies();
    // Makes sure the type really is in the registry. Otherwise the nullptr expected further down
    // could simply mean that the registration had failed.
    ASSERT_TRUE(ObjectType::GetTypeInfo(String("ScriptModel.ktype|Secret")));
    EXPECT_EQ(env.GetType("ScriptTest.ktype|Gadget"), nullptr);  // nothing is open by default
    env.ExposeFamily("ScriptTest.ktype");
    // A bound class gives its binding; an unbound one a table without members.
    EXPECT_EQ(env.GetType("ScriptTest.ktype|Gadget"), &GadgetBinding());
    HostType plain = env.GetType("ScriptTest.ktype|Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Name, "ScriptTest.ktype|Plain");
    EXPECT_TRUE(plain->Members.empty());
    // The table made for an unbound class is kept: a second lookup returns the same pointer, so
    // scripts see one identity for the type.
    EXPECT_EQ(env.GetType("ScriptTest.ktype|Plain"), plain);
    // Types of other families stay out of reach, whatever their name.
    EXPECT_EQ(env.GetType("ScriptModel.ktype|Secret"), nullptr);
    EXPECT_EQ(env.GetType("ScriptTest.ktype|Nothing"), nullptr);

    // A registry type registered by its description, under its full name.
    env.AddType(*ObjectType::GetTypeInfo(String("ScriptModel.ktype|Secret")));
    // Registering the single type makes it reachable although its family is still not exposed.
    EXPECT_NE(env.GetType("ScriptModel.ktype|Secret"), nullptr);
}

TEST_F(JsEnvironmentTest, DefaultActivatorIsMadeOnceAndMakesBoundTypes) {
    std::shared_ptr<Object> a = env.GetActivator(&GadgetBinding());
    auto d = std::dynamic_pointer_cast<DefaultActivator>(a);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Type(), &GadgetBinding());
    // The second request returns the object made by the first, so an activator can be compared by
    // identity.
    EXPECT_EQ(env.GetActivator(&GadgetBinding()), a);

    env.AddValue("activator", JsBindings::Wrap(a));
    env.AddValue("fixed", JsBindings::Wrap(env.GetActivator(&NoConstructorBinding())));
    // CreateInstance runs the binding's constructor, which makes a gadget with Clicks at 0; the
    // one Click raises it to 1.
    ScriptEngine e = Configured("var g = activator.CreateInstance(); var n = g.Click();");
    EXPECT_EQ(e.GetGlobal("n").AsNumber(), 1);
    EXPECT_TRUE(JsBindings::Unwrap(e.GetGlobal("g"), GadgetBinding()));
    auto err = ExpectThrow<ScriptException>([&] { e.Run("fixed.CreateInstance();"); });
    EXPECT_EQ(err.Reason(), "TypeError: CreateInstance: Tessil.Tests.Fixed has no constructor that scripts may call");

    // A registered activator wins over the default one.
    auto mine = std::make_shared<Gadget>();
    env.AddActivator<Gadget>(mine);
    EXPECT_EQ(env.GetActivator(&GadgetBinding()), mine);
    EXPECT_THROW(DefaultActivator(nullptr), ArgumentNullException);
}

class ControllerManagerTest : public ::testing::Test {
protected:
    // The pools are static, so names left by an earlier test would make RegisterController throw
    // here. The reset in TearDown does the same for whatever runs next.
    void SetUp() override { ControllerManager::ResetForTests(); }
    void TearDown() override { ControllerManager::ResetForTests(); }
};

TEST_F(ControllerManagerTest, PoolsByNameRecycleByClass) {
    ControllerManager::RegisterController<Tests::PlainController>("Plain");
    auto a = ControllerManager::GetController("Plain");
    ASSERT_TRUE(std::dynamic_pointer_cast<Tests::PlainController>(a));
    // The first controller is still in use, so the pool has to make another. That second one is
    // dropped without being recycled, which leaves `a` as the only one to reuse below.
    EXPECT_NE(ControllerManager::GetController("Plain"), a);
    // No name is passed here: the pool is found by the controller's class, which is why a class
    // may belong to only one pool.
    ControllerManager::RecycleController(a);
    EXPECT_EQ(ControllerManager::GetController("Plain"), a);
    EXPECT_EQ(ControllerManager::GetController("Missing"), nullptr);
    EXPECT_EQ(ControllerManager::GetController(""), nullptr);
    EXPECT_EQ(ControllerManager::GetController(String()), nullptr);
    // Controllers of classes without a pool are ignored.
    ControllerManager::RecycleController(std::make_shared<Tests::OtherController>());
    ControllerManager::RecycleController(nullptr);
}

TEST_F(ControllerManagerTest, RepeatedNamesAndClassesFail) {
    ControllerManager::RegisterController<Tests::PlainController>("Plain");
    auto err = ExpectThrow<ArgumentException>([] { ControllerManager::RegisterController<Tests::OtherController>("Plain"); });
    EXPECT_EQ(err.Message(), "An item with the same key has already been added. Key: Plain");
    // The repeated name is refused before the class is entered, so the failed call leaves
    // OtherController unregistered.
    EXPECT_FALSE(ControllerManager::IsRegistered(Tests::OtherController::StaticClass()));
    // A new name for a registered class: fails after the name was added.
    EXPECT_THROW(ControllerManager::RegisterController<Tests::PlainController>("Again"), ArgumentException);
    // Here the name stays behind, so an exception from RegisterController does not mean that
    // nothing changed.
    EXPECT_TRUE(ControllerManager::IsRegistered("Again"));
    // An empty name throws when registering, whereas GetController("") just returns nullptr.
    EXPECT_THROW(ControllerManager::RegisterController<Tests::PlainController>(""), ArgumentNullException);
}

}  // namespace
