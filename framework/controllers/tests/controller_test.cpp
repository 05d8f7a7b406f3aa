// Script controllers: the globals a script defines and is given, look-ups,
// activators, parse-once, and what hostile or broken scripts get.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "framework/controllers/ControlBindings.h"
#include "framework/controllers/DefaultActivator.h"
#include "framework/controllers/JsController.h"
#include "framework/controllers/JsControllerManager.h"
#include "framework/controllers/tests/ScriptTestSupport.h"

namespace {

using namespace Tessil;
using namespace Tessil::Extensions;
using namespace Tessil::Extensions::JavaScript;
using Controlling::State;
using Controlling::StateMachine;
using Controlling::Trigger;
using Platform::Script::ScriptErrorKind;
using Platform::Script::ScriptException;
using ScriptTest::ManagerTest;
using ScriptTest::StoreScript;

// The key is what scripts read as ctx.EventKey; the default serves tests that do not look at it.
FunctionContextPtr Ctx(const char* key = "update") { return std::make_shared<FunctionContext>(String(key)); }

// Parses the text anew and runs its top level while constructing, so an error there leaves this
// call. The fixed name is the one that script errors report. Without an environment GetType finds
// no types, so scripts that need State or StateMachine must be given one.
std::shared_ptr<JsController> Make(const std::string& text, std::shared_ptr<JsEnvironment> env = nullptr) {
    return std::make_shared<JsController>(std::move(env), JsProgram::Parse(String("Test/Controller.js"), String(text)));
}
std::shared_ptr<JsController> MakeWith(const std::string& text, Platform::Script::ScriptLimits limits) {
    return std::make_shared<JsController>(nullptr, JsProgram::Parse(String("Test/Controller.js"), String(text)),
                                          std::move(limits));
}

// A budget that work checked for its results cannot reach on any machine, so
// that a slow or busy one never cuts it short.
Platform::Script::ScriptLimits Roomy() {
    Platform::Script::ScriptLimits limits;
    limits.TimeBudget = std::chrono::hours(1);
    return limits;
}

// The budget counted in the engine's own checks of it: its clock moves 1 ms
// on every reading, whatever the machine is doing.
struct CountedClock {
    // Shared with the lambda that Limits returns, so a test can still read the count while the
    // engine holds its own copy of the clock. The first reading gives 1 ms, the second 2 ms.
    std::shared_ptr<std::atomic<int64_t>> Reads = std::make_shared<std::atomic<int64_t>>(0);
    Platform::Script::ScriptLimits Limits() const {
        Platform::Script::ScriptLimits limits;
        limits.Now = [reads = Reads] { return std::chrono::milliseconds(reads->fetch_add(1) + 1); };
        return limits;
    }
};

double Number(JsController& c, const char* name) { return c.Engine().GetGlobal(name).AsNumber(); }

// Hands the exception back so that the caller can check its kind, line and reason. When nothing is
// thrown, the test is marked as failed and an empty Runtime error is returned, so the caller's
// checks still run. An exception of another type passes through.
ScriptException ExpectScriptError(const std::function<void()>& f) {
    try {
        f();
    } catch (const ScriptException& e) {
        return e;
    }
    ADD_FAILURE() << "no ScriptException";
    return ScriptException(ScriptErrorKind::Runtime, "", 0, "");
}

TEST(JsControllerTest, OnlyTheDefinedGlobalsAreCalled) {
    auto c = Make("var actions = 0; function DoAction(ctx) { actions++; lastKey = ctx.EventKey; } var lastKey;");
    // Five operations without a global of their name: each must return quietly and leave the count
    // at 0. DoAction, the one the script defines, is called after them.
    for (auto op : {&JsController::Start, &JsController::Stop, &JsController::Enter, &JsController::Exit,
                    &JsController::Update})
        ((*c).*op)(Ctx());
    EXPECT_EQ(Number(*c, "actions"), 0);
    c->DoAction(Ctx("press"));
    EXPECT_EQ(Number(*c, "actions"), 1);
    EXPECT_EQ(c->Engine().GetGlobal("lastKey").AsString(), "press");
    // The script defines no look-up functions either, and a missing one answers null rather than
    // raising an error.
    EXPECT_EQ(c->GetController("x"), nullptr);
    EXPECT_EQ(c->GetTrigger("x"), nullptr);
    EXPECT_EQ(c->GetState("x"), nullptr);
    EXPECT_EQ(c->GetStateMachine("x"), nullptr);
}

TEST(JsControllerTest, EachOperationCallsItsGlobalWithTheContext) {
    // The functions are made by assignment at run time: the top level's this, passed as forEach's
    // second argument, is the global object, so this[n] creates a global. A different key per
    // operation makes a call sent to the wrong function show in the log.
    auto c = Make(
        "var log = [];"
        "['Start','Stop','Enter','Exit','Update','DoAction'].forEach(function(n) {"
        "  this[n] = function(ctx) { log.push(n + ':' + ctx.EventKey); };"
        "}, this);");
    c->Start(Ctx("a"));
    c->Stop(Ctx("b"));
    c->Enter(Ctx("c"));
    c->Exit(Ctx("d"));
    c->Update(Ctx("e"));
    c->DoAction(Ctx("f"));
    c->Engine().Run("var joined = log.join(',');");
    EXPECT_EQ(c->Engine().GetGlobal("joined").AsString(), "Start:a,Stop:b,Enter:c,Exit:d,Update:e,DoAction:f");
}

TEST(JsControllerTest, GlobalsAreReadOnceAfterTheTopLevel) {
    auto c = Make("var n = 0; function Update() { n++; } function Later() { this.Enter = function() { n += 100; }; }");
    // Later is called as a plain function in non-strict code, so its this is the global object and
    // Enter does become a global. The amounts tell the cases apart: a late Enter alone would give
    // 101, a late Update alone 1000, and both together 1100.
    c->Engine().Run("Later(); Update = function() { n += 1000; };");
    c->Enter(Ctx());
    c->Update(Ctx());
    // The Update read at build time still runs; the late Enter is not seen.
    EXPECT_EQ(Number(*c, "n"), 1);
}

TEST(JsControllerTest, LookUpsCountOnlyHostObjectsOfTheRequestedClass) {
    // GetState answers by name with a state, a trigger, the number 3 or, for other names, a plain
    // object, so one function covers right and wrong results. GetStateMachine is served by the
    // script function called StateStateManager; a script must use that name to be asked.
    auto c = Make(
        "var sm = GetActivator(GetType('Tessil.Controlling.StateMachine')).CreateInstance();"
        "var st = GetActivator(GetType('Tessil.Controlling.State')).CreateInstance('S');"
        "var tr = GetActivator(GetType('Tessil.Controlling.Trigger')).CreateInstance('T');"
        "function GetState(name) { return name == 'state' ? st : name == 'trigger' ? tr : name == 'num' ? 3 : {}; }"
        "function GetTrigger(name) { return name == 'trigger' ? tr : st; }"
        "function StateStateManager(name) { return name == 'sm' ? sm : undefined; }"
        "function GetController(name) { return null; }",
        JsControllerManager::Environment());
    ASSERT_TRUE(c->GetState("state"));
    EXPECT_EQ(c->GetState("state")->GetName(), String("S"));
    // A trigger is a host object but of the wrong class, 3 is no object, and "object" gets the
    // plain one. All three must count as not found, without an error.
    for (const char* other : {"trigger", "num", "object"}) EXPECT_EQ(c->GetState(other), nullptr) << other;
    ASSERT_TRUE(c->GetTrigger("trigger"));
    EXPECT_EQ(c->GetTrigger("trigger")->Key(), String("T"));
    EXPECT_EQ(c->GetTrigger("state"), nullptr);
    EXPECT_TRUE(c->GetStateMachine("sm"));
    EXPECT_EQ(c->GetStateMachine("x"), nullptr);
    EXPECT_EQ(c->GetController("x"), nullptr);
    // The same host object each time.
    EXPECT_EQ(c->GetState("state"), c->GetState("state"));
}

// Update is called three times, with the flag at its initial true, then false, then true again.
// The false in the log also shows that a disabled controller still runs its Update: the flag is
// information for the script, not a gate on the operation.
TEST(JsControllerTest, IsEnabledIsVisibleToTheScriptAtOnce) {
    auto c = Make("var seen = []; function Update() { seen.push(IsEnabled); }");
    c->Update(Ctx());
    c->SetIsEnabled(false);
    // Run executes text without going through an operation, so the new value must already be in
    // the global and not wait for the next Update.
    c->Engine().Run("var now = IsEnabled;");
    EXPECT_FALSE(c->Engine().GetGlobal("now").AsBoolean());
    c->Update(Ctx());
    c->SetIsEnabled(true);
    c->Update(Ctx());
    c->Engine().Run("var joined = seen.join(',');");
    EXPECT_EQ(c->Engine().GetGlobal("joined").AsString(), "true,false,true");
    c->Engine().Run("var d = GetDefaultValue();");
    EXPECT_TRUE(c->Engine().GetGlobal("d").IsNull());
}

TEST(JsControllerTest, ActivatorsOfTheControllerAndTheDefaultOne) {
    auto c = Make("var a = GetActivator(GetType('Tessil.Controlling.TriggerCollection'));"
                  "var same = a === GetActivator(GetType('Tessil.Controlling.TriggerCollection'));"
                  "var tc = a.CreateInstance();",
                  JsControllerManager::Environment());
    const HostType tcType = &TriggerCollectionBinding();
    // No activator was added for this type, so a default one is made on demand and kept; asking
    // again must give the same object, or scripts comparing activators would see two.
    auto first = c->GetActivator(tcType);
    EXPECT_TRUE(std::dynamic_pointer_cast<DefaultActivator>(first));
    EXPECT_EQ(c->GetActivator(tcType), first);
    // The instance the script made must be a real host object of this class, not just a script
    // object that looks like one.
    EXPECT_TRUE(JsBindings::Unwrap(c->Engine().GetGlobal("tc"), TriggerCollectionBinding()));
    // The state and trigger activators are the controller's own.
    EXPECT_TRUE(std::dynamic_pointer_cast<JsController::StateActivator>(c->GetActivator(&StateBinding())));
    EXPECT_TRUE(std::dynamic_pointer_cast<JsController::TriggerActivator>(c->GetActivator(&TriggerBinding())));
    // Without an environment a default activator is kept by the controller.
    auto bare = Make("");
    auto d = bare->GetActivator(&StateMachineBinding());
    EXPECT_EQ(bare->GetActivator(&StateMachineBinding()), d);

    EXPECT_THROW(c->GetActivator(nullptr), ArgumentNullException);
    // The same null from a script must arrive as a script error that still names the argument,
    // since a host exception has to cross the engine to reach the caller.
    auto err = ExpectScriptError([&] { c->Engine().Run("GetActivator(null);"); });
    EXPECT_NE(err.Reason().find("typeRef"), std::string::npos) << err.Reason();
    // A type's name is not a type: scripts pass what GetType returned, and a string is refused by
    // the argument check instead of being looked up.
    err = ExpectScriptError([&] { c->Engine().Run("GetActivator('Tessil.Controlling.State');"); });
    EXPECT_EQ(err.Reason(), "TypeError: GetActivator: argument 1 must be a type (got string)");
    // Written out rather than with EXPECT_THROW because the parameter name matters: the type is
    // good here, so the complaint must be about the activator. The last check turns it round, with
    // a null type and a good activator.
    try {
        c->AddActivator<State>(nullptr);
        ADD_FAILURE();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "activator");
    }
    EXPECT_THROW(c->AddActivator(nullptr, first), ArgumentNullException);
}

TEST(JsControllerTest, StatesAndTriggersCallTheScriptsFunctions) {
    // The callbacks after a state's name are enter, exit and update, in that order, with null for
    // one not wanted. State b has just an update callback, so entering it logs nothing.
    auto c = Make(
        "var log = [];"
        "var ctl = GetType('Tessil.Extensions.ControllerPlatform');"
        "var sm = GetActivator(GetType('Tessil.Controlling.StateMachine')).CreateInstance();"
        "var states = GetActivator(GetType('Tessil.Controlling.State'));"
        "var a = states.CreateInstance('A', function(ctx) { log.push('enter A ' + ctx.EventKey); },"
        "                                  function(ctx) { log.push('exit A'); });"
        "var b = states.CreateInstance('B', null, null, function(ctx) { log.push('update B'); });"
        "sm.AddState(a); sm.AddState(b);"
        "var go = GetActivator(GetType('Tessil.Controlling.Trigger')).CreateInstance('go', function(ctx) {"
        "  log.push('go ' + this.IsEnabled); ctl.ChangeState(ctx, b); });"
        "go.AddEvent('press'); a.AddTrigger(go);"
        "function Start(ctx) { sm.ChangeState(ctx, a); }"
        "function DoAction(ctx) { sm.DoAction(ctx); }"
        "function Update(ctx) { sm.Update(ctx); }"
        "function GetTrigger(name) { return sm.FindTrigger(name); }",
        JsControllerManager::Environment());
    c->Start(Ctx("start"));
    c->DoAction(Ctx("press"));  // the trigger starts disabled
    // The controller has just the name to go by; the script's GetTrigger turns it into the trigger
    // by asking the state machine.
    c->SetTriggerEnabled("go", true);
    // The same press now fires: the trigger logs "go true" and changes to b, whose entry is
    // preceded by "exit A". The Update after it then reaches b and no longer a.
    c->DoAction(Ctx("press"));
    c->Update(Ctx());
    c->Engine().Run("var joined = log.join('|');");
    // The callbacks run with the global object as this.
    EXPECT_EQ(c->Engine().GetGlobal("joined").AsString(), "enter A start|go true|exit A|update B");
}

TEST(JsControllerTest, ScriptErrorsLeaveTheOperationAndTheControllerGoesOn) {
    // The throw stands on the fourth line of the text, after n++ on the third. The failed call
    // therefore still counts, and the second call brings n to 2: an error undoes nothing the
    // script did before it.
    auto c = Make("var n = 0;\nfunction Update(ctx) {\n  n++;\n  if (n == 1) throw new Error('first update');\n}\n");
    auto err = ExpectScriptError([&] { c->Update(Ctx()); });
    EXPECT_EQ(err.ScriptName(), "Test/Controller.js");
    EXPECT_EQ(err.Line(), 4);
    EXPECT_EQ(err.Reason(), "Error: first update");
    c->Update(Ctx());
    EXPECT_EQ(Number(*c, "n"), 2);

    // An error of the top level leaves the constructor.
    err = ExpectScriptError([] { Make("var x = 1;\nundefinedFunction();"); });
    EXPECT_EQ(err.Line(), 2);
    // A loop in an operation ends with the timeout, naming the controller.
    auto spin = Make("function Update() { for (;;) {} }");
    err = ExpectScriptError([&] { spin->Update(Ctx()); });
    EXPECT_EQ(err.Kind(), ScriptErrorKind::Timeout);
    EXPECT_EQ(err.ScriptName(), "Test/Controller.js");
    // An allocation past the heap's cap ends with the memory error.
    auto hog = Make("var keep; function Update() { keep = new ArrayBuffer(100 * 1024 * 1024); }");
    err = ExpectScriptError([&] { hog->Update(Ctx()); });
    EXPECT_EQ(err.Kind(), ScriptErrorKind::Memory);
}

// Built-ins that loop inside the interpreter's own code (the matcher's
// backtracking, array methods over a huge length) check the call's budget as
// a script loop does: the call ends at the first checks past it, and the
// controller answers the next call.
TEST(JsControllerTest, BuiltInsThatRunLongEndWithTheTimeout) {
    // The closing '!' keeps both patterns from matching, so the matcher tries every way to split
    // the run of a's, and each further a about doubles them. The other bodies claim a huge length
    // with at most one element present, up to 4294967295, the greatest length an array can have.
    const char* bodies[] = {
        "/^(a+)+$/.test('aaaaaaaaaaaaaaaaaaaaaaaaaa!')",
        "/^(a+)+$/.test('aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa!')",
        "Array.prototype.join.call({length: 4294967295}, '')",
        "Array.prototype.reverse.call({length: 4294967295})",
        "Array.prototype.sort.call({length: 1e6, 0: 1})",
        "var a = []; a.length = 4294967295; a.indexOf(1)",
    };
    for (const char* body : bodies) {
        const CountedClock clock;
        auto c = MakeWith(std::string("var calls = 0; function Update() { calls++; ") + body + "; }", clock.Limits());
        // Building the controller may read the clock too, so the count starts here and covers the
        // Update call alone.
        const int64_t before = clock.Reads->load();
        auto err = ExpectScriptError([&] { c->Update(Ctx()); });
        const int64_t checks = clock.Reads->load() - before;
        EXPECT_EQ(err.Kind(), ScriptErrorKind::Timeout) << body << ": " << err.what();
        EXPECT_EQ(err.Reason(), "RangeError: execution timeout") << body;
        // 100 ms of budget are 100 readings; a few more are the entry's and the last chunk's.
        EXPECT_GE(checks, 100) << body;
        EXPECT_LT(checks, 110) << body;
        // The engine must take new work after the timeout. Update had already counted one call, so
        // reading 10 shows that this assignment ran.
        c->Engine().Run("calls = 10;");
        EXPECT_EQ(Number(*c, "calls"), 10) << body;
    }
}

// Below those sizes the wrapped built-ins give the standard results, and over
// them a short array-like still does.
TEST(JsControllerTest, WrappedArrayBuiltInsKeepTheirResults) {
    auto c = MakeWith(
        "var big = {length: 5000}; big[0] = 'b'; big[4999] = 'a'; big[7] = undefined;"
        "var dense = []; for (var i = 0; i < 5000; i++) dense[i] = (i * 7919) % 5000;"
        "var out = [];",
        Roomy());
    // The order counts, as sort and reverse work in place. Sorting big moves 'a', 'b' and
    // undefined to 0, 1 and 2 and leaves holes after them, which the next three parts read. The
    // sorts of dense work on copies, so slice(4998) still sees 4162 and 2081, and the reverse
    // after it puts 2081 first.
    const char* parts[] = {
        "[3, 1, 2].sort().join()",
        "[1, 2, 3].reverse().join('-')",
        "Array.prototype.join.call(big, '').length",
        "Array.prototype.sort.call(big)[1]",
        "big[2] === undefined && (2 in big) && !(3 in big) && !(4999 in big)",
        "Array.prototype.indexOf.call(big, 'b')",
        "Array.prototype.lastIndexOf.call(big, undefined)",
        "dense.slice().sort(function (x, y) { return x - y; }).slice(0, 3).join()",
        "dense.map(function (x) { return x + 1; }).filter(function (x) { return x < 4; }).sort().join()",
        "dense.reduce(function (s, x) { return s + x; }, 0)",
        "dense.slice(4998).join()",
        "dense.reverse()[0]",
        "Array.prototype.slice.call(big, 4998).length",
    };
    // One run and one push per part, so a wrong result shows at its own place in the joined text.
    for (const char* part : parts) c->Engine().Run(std::string("out.push(") + part + ");");
    c->Engine().Run("out = out.join('|');");
    EXPECT_EQ(c->Engine().GetGlobal("out").AsString(),
              "1,2,3|3-2-1|2|b|true|1|2|0,1,2|1,2,3|12497500|4162,2081|2081|2");
}

TEST(JsControllerTest, ScriptsReachOnlyAllowListedTypes) {
    auto c = Make(
        "var names = ['Tessil.DataStorage', 'Tessil.Controlling.TriggerCollection', 'Tessil.Controlling.Trigger',"
        "  'Tessil.Controlling.StateMachine', 'Tessil.Controlling.State', 'Tessil.Extensions.ControllerPlatform',"
        "  'Tessil.Extensions.Ludra.LudraPlatform', 'Tessil.TessilPlatform', 'Platform/LudraPlatform.ktype|Vector3'];"
        "var found = names.map(function(n) { return GetType(n) !== null; }).join(',');"
        "var hidden = ['Model.ktype|GameData', 'Tessil.Controller', 'DController', 'Tessil.Extensions.SystemPlatform',"
        "  'Tessil.Extensions.JavaScript.JsController', 'Nothing.At.All', ''].map(function(n) {"
        "  return GetType(n); }).join(',');",
        JsControllerManager::Environment());
    EXPECT_EQ(c->Engine().GetGlobal("found").AsString(), "true,true,true,true,true,true,true,true,true");
    // Joining writes null as nothing, so seven refused names leave six commas. A type that got
    // through would put its text between them.
    EXPECT_EQ(c->Engine().GetGlobal("hidden").AsString(), ",,,,,,");
    // Without an environment a script names no types at all.
    auto bare = Make("var t = GetType('Tessil.Controlling.State');");
    EXPECT_TRUE(bare->Engine().GetGlobal("t").IsNull());
}

TEST(JsControllerTest, DestroyedAndWrongArgumentsRaiseScriptErrors) {
    auto c = Make(
        "var ctl = GetType('Tessil.Extensions.ControllerPlatform');"
        "var sm = GetActivator(GetType('Tessil.Controlling.StateMachine')).CreateInstance();",
        JsControllerManager::Environment());
    struct Case {
        const char* text;
        const char* contains;
    };
    // All cases run on one controller, so each refused call must also leave ctl and sm usable for
    // the next. The texts are fragments of the reason, which may say more. The last case borrows
    // CreateInstance and calls it on the state machine: a bound function has to check its this
    // before treating it as an activator.
    const Case cases[] = {
        {"sm.AddState(null);", "Value cannot be null"},
        {"sm.AddState(42);", "argument 1 must be Tessil.Controlling.State (got number)"},
        {"sm.ChangeStateDelayed(null, null, 'soon');", "argument 3 must be a number"},
        {"ctl.SetTriggerEnabled(null, 5, true);", "SetTriggerEnabled"},
        {"ctl.GetStateIndex(null, sm);", "GetStateIndex"},
        {"GetActivator(GetType('Tessil.Controlling.State')).CreateInstance('');", "CreateInstance"},
        {"GetActivator(GetType('Tessil.Controlling.State')).CreateInstance.call(sm, 'x');",
         "called on host object, not on a Tessil.Extensions.JavaScript.JsController.StateActivator"},
    };
    for (const Case& k : cases) {
        auto err = ExpectScriptError([&] { c->Engine().Run(k.text); });
        EXPECT_NE(err.Reason().find(k.contains), std::string::npos) << k.text << " -> " << err.Reason();
    }
}

TEST(JsControllerTest, CallbacksOutlivingTheirControllerDoNothing) {
    // Declared outside the block so that the state outlives the controller and engine its enter
    // callback belongs to.
    std::shared_ptr<State> kept;
    {
        auto c = Make("var n = 0; var st = GetActivator(GetType('Tessil.Controlling.State'))"
                      ".CreateInstance('S', function() { n++; }); function GetState() { return st; }",
                      JsControllerManager::Environment());
        kept = c->GetState("S");
        ASSERT_TRUE(kept);
        kept->Enter(Ctx());
        EXPECT_EQ(Number(*c, "n"), 1);
        // Left again here, so that the Enter after the block is a new entry and not a repeated
        // one.
        kept->Exit(Ctx());
    }
    kept->Enter(Ctx());  // the engine is gone: nothing runs, nothing breaks
    // The state's own bookkeeping does not depend on the script: it counts as entered though its
    // callback did nothing.
    EXPECT_TRUE(kept->IsEntered());
}

// The base resets the storage and the manager before and after each test, so the program counts
// below start from zero.
class JsControllerManagerTest : public ManagerTest {};

TEST_F(JsControllerManagerTest, OneParseManyControllers) {
    StoreScript("Tutorial/Count.ktrigger", "var n = 0; function Update() { n++; }");
    auto a = std::dynamic_pointer_cast<JsController>(JsControllerManager::GetController("Tutorial/Count.ktrigger"));
    auto b = std::dynamic_pointer_cast<JsController>(JsControllerManager::GetController("Tutorial/Count.ktrigger"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Two controllers, one parsed text. The counts of 2 and 1 below show that sharing the program
    // does not share variables, since each controller has its own engine.
    EXPECT_EQ(JsControllerManager::ProgramCount(), 1u);
    a->Update(Ctx());
    a->Update(Ctx());
    b->Update(Ctx());
    EXPECT_EQ(Number(*a, "n"), 2);
    EXPECT_EQ(Number(*b, "n"), 1);
    // A changed text under the name is not parsed again.
    StoreScript("Tutorial/Count.ktrigger", "var n = 100;");
    auto c = std::dynamic_pointer_cast<JsController>(JsControllerManager::GetController("Tutorial/Count.ktrigger"));
    // The stored text now sets n to 100, so 0 proves that the third controller came from the
    // program parsed first.
    EXPECT_EQ(Number(*c, "n"), 0);
}

TEST_F(JsControllerManagerTest, MissingNamesAreTriedAgainAndBadTextsCacheNothing) {
    // Asked for before its text exists: the null must not be remembered, or the request after
    // StoreScript would fail too. The next two lines tell an empty name from an absent one; both
    // give null.
    EXPECT_EQ(JsControllerManager::GetController("Tutorial/Late.ktrigger"), nullptr);
    EXPECT_EQ(JsControllerManager::GetController(""), nullptr);
    EXPECT_EQ(JsControllerManager::GetController(String()), nullptr);
    StoreScript("Tutorial/Late.ktrigger", "var here = true;");
    EXPECT_TRUE(JsControllerManager::GetController("Tutorial/Late.ktrigger"));

    StoreScript("Tutorial/Broken.ktrigger", "function Update( {");
    auto err = ExpectScriptError([] { JsControllerManager::GetController("Tutorial/Broken.ktrigger"); });
    EXPECT_EQ(err.Kind(), ScriptErrorKind::Syntax);
    EXPECT_EQ(err.ScriptName(), "Tutorial/Broken.ktrigger");
    EXPECT_EQ(err.Line(), 1);
    // The one program is that of Late.ktrigger. The broken text added none, which is why the
    // corrected text under the same name is parsed and accepted below.
    EXPECT_EQ(JsControllerManager::ProgramCount(), 1u);
    StoreScript("Tutorial/Broken.ktrigger", "function Update() {}");
    EXPECT_TRUE(JsControllerManager::GetController("Tutorial/Broken.ktrigger"));

    // One long comment of 2 + 1048576 characters: valid as a script, so nothing but its size can
    // make it fail, and the kind is Input rather than Syntax.
    StoreScript("Tutorial/Huge.ktrigger", "//" + std::string(std::size_t(1) << 20, 'x'));
    err = ExpectScriptError([] { JsControllerManager::GetController("Tutorial/Huge.ktrigger"); });
    EXPECT_EQ(err.Kind(), ScriptErrorKind::Input);
}

TEST_F(JsControllerManagerTest, TheDataStorageBuildsControllersFromRawData) {
    JsControllerManager manager;  // registers the resolver
    // The text is handed over directly and never stored under the name, so the controller can come
    // from this item alone.
    auto data = std::make_shared<RawStringData>(String("Script"), String("function DoAction() {}"));
    auto c = DataStorage::CreateObjectFromRawData<Controller>(String("Tutorial/Raw.ktrigger"), data);
    EXPECT_TRUE(std::dynamic_pointer_cast<JsController>(c));
    // An empty name gives null even with a usable text at hand.
    EXPECT_EQ(JsControllerManager::CreateController("", data), nullptr);
    JsControllerManager::RecycleController(c);  // nothing is pooled
}

TEST_F(JsControllerManagerTest, EnvironmentCallbacksReachOnlyLaterControllers) {
    // The script notes at its top level whether Hello exists, so t keeps the answer from the
    // moment its controller was built: "undefined" before AddAction, "function" after it.
    StoreScript("Tutorial/Env.ktrigger", "var t = typeof Hello;");
    auto before = std::dynamic_pointer_cast<JsController>(JsControllerManager::GetController("Tutorial/Env.ktrigger"));
    JsControllerManager::Environment()->AddAction("Hello", std::function<void()>([] {}));
    auto after = std::dynamic_pointer_cast<JsController>(JsControllerManager::GetController("Tutorial/Env.ktrigger"));
    EXPECT_EQ(before->Engine().GetGlobal("t").AsString(), "undefined");
    EXPECT_EQ(after->Engine().GetGlobal("t").AsString(), "function");
    // A type added later reaches the existing controller at once.
    JsControllerManager::Environment()->AddType(&ControllerBinding(), "Late.Controller");
    // Run on the older controller on purpose: GetType asks the environment at the call, unlike
    // functions, which were copied in when the engine was set up.
    before->Engine().Run("var late = GetType('Late.Controller') !== null;");
    EXPECT_TRUE(before->Engine().GetGlobal("late").AsBoolean());
}

}  // namespace

namespace {
TEST(JsControllerTest, ManyUpdatesWithOneContext) {
    auto c = Make("var n = 0; function Update(ctx) { n++; }");
    // Made once, outside the loop, so the same host object enters the engine 100000 times. An
    // error in any call would leave the loop as an exception, and the exact count shows that no
    // call was dropped.
    auto ctx = Ctx();
    for (int i = 0; i < 100000; ++i) c->Update(ctx);
    EXPECT_EQ(Number(*c, "n"), 100000);
}
}  // namespace
