// A scripted tutorial as the script host will run one: a controller with a
// three-state machine and triggers, stepped by the engine's fixed step, whose
// callbacks act only through the platform functions' binding tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/environment/LocalTime.h"
#include "framework/ludra/ControllerPlatform.h"
#include "framework/ludra/LudraPlatform.h"
#include "framework/ludra/tests/HostTestSupport.h"

namespace Tessil::Extensions {
namespace {

using Controlling::ContextAction;
using Ludra::LudraPlatform;
using LudraDez::LudraDezApplication;
using LudraDez::Testing::HostTest;
using LudraDez::Testing::Trace;

// Takes the first function whose name matches and calls it with the caller's context. An unknown
// name throws, so a misspelt binding ends the test instead of passing as an empty result.
Value CallScript(std::span<const ScriptFunction> table, std::string_view name, const FunctionContextPtr& ctx,
                 std::vector<Value> args) {
    for (const auto& f : table)
        if (name == f.Name) return f.Call(ctx, args);
    throw InvalidOperationException("no function " + std::string(name));
}
Value Controllers(std::string_view name, const FunctionContextPtr& ctx, std::vector<Value> args) {
    return CallScript(ControllerPlatform::Functions(), name, ctx, std::move(args));
}
Value Engine(std::string_view name, const FunctionContextPtr& ctx, std::vector<Value> args = {}) {
    return CallScript(LudraPlatform::Functions(), name, ctx, std::move(args));
}

// The clock value goes through Value::ToString, which prints 26 and not 26.0; the expected trace
// depends on that form.
std::string At() { return " t=" + Value(LocalTime::Time()).ToString(); }

// What a script controller builds: Intro moves on by itself after 2 s, Play
// waits for a press (its "skip" trigger stays off), Done can go back to Play.
class TutorialController : public Controller {
public:
    explicit TutorialController(std::shared_ptr<Trace> out) : Out(std::move(out)) {}

    void Start(const FunctionContextPtr& ctx) override {
        Machine = std::make_shared<StateMachine>();
        // No code here names a start state: with this flag the machine enters the state that was
        // added first, Intro, which the trace shows happening within step 1.
        Machine->AutoChangeToFirstState = true;
        auto intro = Traced("Intro", [](const FunctionContextPtr& c) {
            // The script's own object, printed through the engine's log.
            Value mine = Engine("GetMySceneObject", c);
            Engine("Print", c, {Value(mine.ObjectAs<SceneObjectRef>()->GetName())});
        });
        // Counted in seconds from the entry: Intro is entered at t=0.25 and left at t=2.25. The
        // next state is the one added after it.
        intro->AutoChangeToNextState = 2;
        auto play = Traced("Play", [this](const FunctionContextPtr& c) {
            // Tap is still null when this lambda is made; it is read through this at entry, after
            // the lines below have set it. A trigger does nothing until it is enabled.
            Controllers("SetTriggerEnabled", c, {Value(Tap), Value(true)});
        });
        auto done = Traced("Done", nullptr);
        Tap = std::make_shared<Trigger>(String("tap"), [this](const FunctionContextPtr& c) {
            // Done is looked up when the press arrives, as it joins the machine only at the end of
            // Start. The press at t=25 leads to the change at t=26.
            Controllers("ChangeStateDelayed", c, {Value(Machine->GetStateByName("Done")), Value(1.0)});
        });
        Tap->AddEvent("press");
        auto skip = std::make_shared<Trigger>(String("skip"), [this](const FunctionContextPtr&) {
            Out->push_back("skip ran");
        });
        skip->AddEvent("skip");
        skip->AddEvent("press");
        auto restart = std::make_shared<Trigger>(String("restart"), [this](const FunctionContextPtr& c) {
            Controllers("ChangeToPrevisouState", c, {Value(Machine)});
        });
        restart->AddEvent("restart");
        play->AddTrigger(Tap);
        play->AddTrigger(skip);
        done->AddTrigger(restart);
        // The order of adding sets both the first state and what follows Intro, so it is part of
        // the script's meaning.
        for (const auto& s : std::vector<std::shared_ptr<State>>{intro, play, done}) Machine->AddState(s);
        Machine->Enter(ctx);
    }
    void Stop(const FunctionContextPtr& ctx) override { Machine->Exit(ctx); }
    void Update(const FunctionContextPtr& ctx) override { Machine->Update(ctx); }
    void DoAction(const FunctionContextPtr& ctx) override { Machine->DoAction(ctx); }
    std::shared_ptr<Trigger> GetTrigger(const String& name) override { return Machine->FindTrigger(name); }

    std::shared_ptr<State> Traced(const std::string& name, ContextAction onEnter) {
        // One record shared by the three lambdas: they capture the pointer by copy, so a count
        // made in update is seen in exit. Entry resets it, which is why Play reports 95 updates on
        // its first visit and 35 on its second.
        auto updates = std::make_shared<std::pair<int, std::string>>();
        return std::make_shared<State>(
            String(name),
            [this, name, onEnter, updates](const FunctionContextPtr& c) {
                *updates = {0, std::string()};
                Out->push_back("enter " + name + " (" + c->EventKey.str() + ")" + At());
                if (onEnter) onEnter(c);
            },
            [this, name, updates](const FunctionContextPtr& c) {
                Out->push_back(name + " updated " + std::to_string(updates->first) + " times from" + updates->second);
                Out->push_back("exit " + name + " (" + c->EventKey.str() + ")" + At());
            },
            [updates](const FunctionContextPtr&) {
                if (updates->first++ == 0) updates->second = At();
            });
    }

    std::shared_ptr<Trace> Out;
    std::shared_ptr<StateMachine> Machine;
    std::shared_ptr<Trigger> Tap;
};

// The fake script host: one context per fixed step, the pointer read through
// the platform, events by key at fixed steps.
class Driver : public Platform::Component {
public:
    void FixedUpdate() override {
        ++Step;
        auto ctx = std::make_shared<FunctionContext>(String("update"));
        // GetMySceneObject finds the script's object through this argument; here it is the driver
        // itself, hence the line "log: driver".
        ctx->SetArgument("MyObject", Value(Self<Platform::Component>()));
        auto event = [&](const char* key) {
            Script->DoAction(std::make_shared<FunctionContext>(ctx, String(key)));
        };
        // Start creates the machine, so it must come before the first event or update, which both
        // go straight to it.
        if (Step == 1) Script->Start(ctx);
        if (Engine("GetMouseButtonDown", ctx, {Value(0)}) == Value(true)) event("press");
        if (Step == 50) event("skip");
        if (Step == 150) {
            // The trigger is enabled before its event is sent; the other way round the event would
            // find it off and Done would stay.
            Controllers("SetTriggerEnabled", ctx, {Value(Script->GetTrigger("restart")), Value(true)});
            event("restart");
        }
        // Update runs after the events, so Play, entered again at step 150, already counts an
        // update at t=37.5, while Done gets its last at step 149: steps 105 to 149 make 45.
        Script->Update(ctx);
    }
    std::shared_ptr<TutorialController> Script;
    int Step = 0;
};

TEST_F(HostTest, AScriptedMachineRunsTwoHundredFixedSteps) {
    LudraDezApplication::Initialize();  // the engine's fixed-step clock becomes LocalTime
    // A quarter is exact in binary floating point, so 200 additions leave no rounding error in the
    // printed times, and each engine step of 0.25 makes one fixed step.
    engine->SetFixedDeltaTime(0.25f);
    auto out = std::make_shared<Trace>();
    engine->App().LogMessageReceived.Add(
        [out](const std::string& message, const std::string&, Platform::LogType) { out->push_back("log: " + message); });
    auto driver = engine->CreateObject("driver")->AddComponent<Driver>();
    driver->Script = std::make_shared<TutorialController>(out);
    engine->Step(0);  // the driver starts
    for (int frame = 1; frame <= 200; ++frame) {
        if (frame == 100 || frame == 180) engine->GetInput().FeedPointerDown(0);
        if (frame == 101 || frame == 181) engine->GetInput().FeedPointerUp(0);
        engine->Step(0.25f);
    }
    ASSERT_EQ(driver->Step, 200);
    driver->Script->Stop(std::make_shared<FunctionContext>(String("stop")));

    // A delayed change logs its line when it is asked for, a second before the exit; the change to
    // the previous state logs after the exit and entry it caused.
    EXPECT_EQ(*out, (Trace{
                        "enter Intro (update) t=0.25",
                        "log: driver",
                        "Intro updated 9 times from t=0.25",
                        "exit Intro (update) t=2.25",
                        "enter Play (update) t=2.25",
                        "log: Changing to state delayed : Done",
                        "Play updated 95 times from t=2.5",
                        "exit Play (update) t=26",
                        "enter Done (update) t=26",
                        "Done updated 45 times from t=26.25",
                        "exit Done (restart) t=37.5",
                        "enter Play (restart) t=37.5",
                        "log: Changing to previous state : Play",
                        "log: Changing to state delayed : Done",
                        "Play updated 35 times from t=37.5",
                        "exit Play (update) t=46",
                        "enter Done (update) t=46",
                        "Done updated 16 times from t=46.25",
                        "exit Done (stop) t=50",
                    }));
}

}  // namespace
}  // namespace Tessil::Extensions
