/*
 * Drives state machines, states, controllers and triggers by hand and compares the order of their
 * callbacks with an expected list of strings. The fixture holds one shared trace, which the traced
 * states, the recording controllers and the trigger lambdas append to, and one device whose time
 * stands still until a test moves it. A test builds a machine, passes in contexts whose event keys
 * reappear in the trace, and then checks the trace together with the current and pending state.
 * Delays therefore elapse by setting the clock and calling Update, with no real waiting. The
 * environment is shared by the whole process, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/environment/Environment.h"
#include "framework/core/environment/LocalTime.h"
#include "framework/core/testing/CollectingDevice.h"
#include "framework/reactive/StateMachine.h"

namespace Tessil::Controlling {
namespace {

using Trace = std::vector<std::string>;

// A device whose clock the test sets.
class ClockDevice final : public Testing::CollectingDevice {
public:
    // Time moves only by assignment to Now, so every call between two assignments sees the same
    // instant.
    float Time() const override { return Now; }
    float Now = 0;
};

// Writes one line per callback into a trace that states can share, so the order between a state
// and its controllers shows up in a single list. The name prefix keeps several recorders apart.
class RecordingController : public Controller {
public:
    RecordingController(std::shared_ptr<Trace> t, std::string n) : Out(std::move(t)), Name(std::move(n)) {}
    void Enter(const FunctionContextPtr&) override { Out->push_back(Name + ".Enter"); }
    void Exit(const FunctionContextPtr&) override { Out->push_back(Name + ".Exit"); }
    void Update(const FunctionContextPtr&) override { Out->push_back(Name + ".Update"); }
    // Of the callbacks here, this one alone records the event key; Enter, Exit and Update leave
    // the context out, hence "ctl.Do k" but plain "ctl.Enter".
    void DoAction(const FunctionContextPtr& ctx) override { Out->push_back(Name + ".Do " + ctx->EventKey.str()); }
    // The flag is read inside the hook, so the line shows the value that is already in force when
    // the hook runs.
    void OnEnabledChanged() override { Out->push_back(Name + (IsEnabled() ? ".On" : ".Off")); }
    // This override connects the base class's lookups by name, such as SetTriggerEnabled, to the
    // collection below.
    std::shared_ptr<Trigger> GetTrigger(const String& name) override { return Triggers.GetTrigger(name); }
    std::shared_ptr<Trace> Out;
    std::string Name;
    TriggerCollection Triggers;
};

class StateMachineTest : public ::testing::Test {
protected:
    // Members with default initializers are built before this body runs, so device already exists
    // when it is installed. The reset has to come first, or it would undo the installation.
    StateMachineTest() {
        Environment::ResetForTests();
        Environment::InitializeDevice(device);
    }
    // A destructor body runs before the members are destroyed, so the environment is reset while
    // device still exists.
    ~StateMachineTest() override { Environment::ResetForTests(); }

    // A state whose callbacks write "<name>.enter <event key>" and so on.
    std::shared_ptr<State> Traced(const std::string& name) {
        // The callbacks take their own reference to the trace instead of capturing the fixture.
        auto t = trace;
        // Makes one callback per verb. With the name "A" and the key "k", write("enter") records
        // "A.enter k"; a null context leaves out the key and its space and records "A.enter". The
        // verb is kept as a bare pointer, which works because the callers pass string literals.
        auto write = [t, name](const char* what) {
            return [t, name, what](const FunctionContextPtr& ctx) {
                t->push_back(name + "." + what + (ctx ? " " + ctx->EventKey.str() : std::string()));
            };
        };
        return std::make_shared<State>(String(name), write("enter"), write("exit"), write("update"));
    }
    // States are added in list order and their indexes follow it: {"A", "B", "C"} gives A index 0,
    // B index 1 and C index 2.
    std::shared_ptr<StateMachine> Machine(std::initializer_list<const char*> names) {
        auto m = std::make_shared<StateMachine>();
        for (const char* n : names) m->AddState(Traced(n));
        return m;
    }
    static FunctionContextPtr Ctx(const std::string& key) { return std::make_shared<FunctionContext>(String(key)); }

    std::shared_ptr<ClockDevice> device = std::make_shared<ClockDevice>();
    std::shared_ptr<Trace> trace = std::make_shared<Trace>();
};

TEST_F(StateMachineTest, ChangesNeverWrapAndTheCurrentStateRunsNoCallback) {
    auto m = Machine({"A", "B", "C"});
    auto ctx = Ctx("k");
    EXPECT_FALSE(m->ChangeToNextState(ctx));  // no current state
    EXPECT_FALSE(m->ChangeToPreviousStateDelayed(ctx, 1));
    EXPECT_TRUE(m->ChangeState(ctx, m->GetStateByName("A")));
    EXPECT_FALSE(m->ChangeToPreviousState(ctx));
    // Changing to the state that is already current returns false and must not run its exit and
    // enter again. The trace below proves it: the four changes that succeed leave seven lines, one
    // for the first enter and two for each later change.
    EXPECT_FALSE(m->ChangeState(ctx, m->GetStateByName("A")));
    EXPECT_TRUE(m->ChangeToNextState(ctx));
    EXPECT_TRUE(m->ChangeToNextState(ctx));
    EXPECT_FALSE(m->ChangeToNextState(ctx));
    EXPECT_FALSE(m->ChangeToNextStateDelayed(ctx, 1));
    EXPECT_TRUE(m->ChangeToPreviousState(ctx));
    EXPECT_EQ(*trace, (Trace{"A.enter k", "A.exit k", "B.enter k", "B.exit k", "C.enter k", "C.exit k", "B.enter k"}));
    EXPECT_EQ(m->CurrentState()->Index(), 1);
    EXPECT_TRUE(m->CurrentState()->IsEntered());

    // A state of another machine is refused at once and delayed.
    auto other = Machine({"X"});
    EXPECT_FALSE(m->ChangeState(ctx, other->GetStateByIndex(0)));
    EXPECT_FALSE(m->ChangeStateDelayed(ctx, other->GetStateByIndex(0), 0));
    EXPECT_FALSE(m->ChangeState(ctx, nullptr));
    // The valid indexes are 0 to 2, so 3 is the first one past the end. Failed lookups, by index
    // or by name, return null and do not throw.
    EXPECT_EQ(m->GetStateByIndex(3), nullptr);
    EXPECT_EQ(m->GetStateByIndex(-1), nullptr);
    EXPECT_EQ(m->GetStateByName(""), nullptr);
    EXPECT_EQ(m->GetStateByName("Z"), nullptr);
}

TEST_F(StateMachineTest, ANullDelayedChangeCancelsOrIsRefused) {
    auto m = Machine({"A", "B"});
    auto ctx = Ctx("k");
    EXPECT_FALSE(m->ChangeStateDelayed(ctx, nullptr, 1));  // no current state: null equals it
    m->ChangeState(ctx, m->GetStateByIndex(0));
    // Unlike the null change above, this one is accepted and stays pending, which gives the next
    // null change something to cancel.
    EXPECT_TRUE(m->ChangeStateDelayed(ctx, m->GetStateByIndex(1), 1));
    EXPECT_EQ(m->PendingState(), m->GetStateByIndex(1));
    EXPECT_TRUE(m->ChangeStateDelayed(ctx, nullptr, 1));
    EXPECT_EQ(m->PendingState(), nullptr);
    // Far beyond the delay of 1, so a change that was still pending would happen in this update.
    device->Now = 10;
    m->Update(ctx);
    EXPECT_EQ(m->CurrentState()->Index(), 0);
    // A delay of 0 or less changes at the next update.
    EXPECT_TRUE(m->ChangeStateDelayed(ctx, m->GetStateByIndex(1), -1));
    // B is entered with the context of the update that carries out the change: the trace ends in
    // "u", not in the "k" that was passed when the change was scheduled.
    m->Update(Ctx("u"));
    EXPECT_EQ(m->CurrentState()->Index(), 1);
    EXPECT_EQ(trace->back(), "B.enter u");
}

// B is entered at 1 with a delay of 2, so its change is due at 3. In that update the state's own
// update callback runs first, then B's exit and C's enter; C gets its first update one step later,
// at 3.25.
TEST_F(StateMachineTest, AnAutomaticChangeHappensInTheFirstDueUpdate) {
    auto m = Machine({"A", "B", "C"});
    m->GetStateByIndex(1)->AutoChangeToNextState = 2;
    m->GetStateByIndex(2)->AutoChangeToNextState = 2;
    device->Now = 1;
    m->ChangeState(Ctx("t1"), m->GetStateByIndex(1));
    // PendingSince holds the time at which the change was scheduled, here 1, and not the time at
    // which it falls due.
    EXPECT_FLOAT_EQ(m->PendingSince(), 1);
    trace->clear();
    // Multiples of 0.25 are exact in a float, so t reaches exactly 3 and the test can tell "due at
    // 3" from "due just after 3".
    for (float t = 1.25f; t <= 3.5f; t += 0.25f) {
        device->Now = t;
        m->Update(Ctx("t" + Value(t).ToString()));
    }
    EXPECT_EQ(*trace, (Trace{"B.update t1.25", "B.update t1.5", "B.update t1.75", "B.update t2", "B.update t2.25",
                             "B.update t2.5", "B.update t2.75", "B.update t3", "B.exit t3", "C.enter t3",
                             "C.update t3.25", "C.update t3.5"}));
    // The last state has no next one: entering it scheduled nothing.
    EXPECT_EQ(m->PendingState(), nullptr);
}

// A is entered and left twice, once through the machine and once directly, yet each callback
// appears once. Within a state the order is its own callback, then the nested machine, then the
// controller, for enter, update and exit alike.
TEST_F(StateMachineTest, EnterAndExitAreIdempotentAndNestedPartsFollow) {
    auto nested = Machine({"N1"});
    // Without this flag the nested machine would have no current state after A is entered, and N1
    // would leave no lines.
    nested->AutoChangeToFirstState = true;
    auto a = Traced("A");
    a->AddStateMachine(nested);
    a->AddController(std::make_shared<RecordingController>(trace, "ctl"));
    auto m = std::make_shared<StateMachine>();
    m->AddState(a);
    m->AutoChangeToFirstState = true;
    auto ctx = Ctx("k");
    m->Enter(ctx);
    a->Enter(ctx);
    m->Update(ctx);
    m->DoAction(ctx);
    m->Exit(ctx);
    a->Exit(ctx);
    EXPECT_EQ(*trace, (Trace{"A.enter k", "N1.enter k", "ctl.Enter", "A.update k", "N1.update k", "ctl.Update",
                             "ctl.Do k", "A.exit k", "N1.exit k", "ctl.Exit"}));
    EXPECT_EQ(m->CurrentState(), nullptr);
    EXPECT_EQ(nested->CurrentState(), nullptr);

    // With no states there is no first one to change to; entering and resetting must then leave
    // the machine without a current state and must not throw.
    auto empty = std::make_shared<StateMachine>();
    empty->AutoChangeToFirstState = true;
    empty->Enter(ctx);
    empty->ResetState(ctx);
    EXPECT_EQ(empty->CurrentState(), nullptr);
}

TEST_F(StateMachineTest, AddingStatesChecksNamesAndOwners) {
    auto m = Machine({"A", "B"});
    try {
        m->AddState(Traced("B"));
        // Reached only if the duplicate name was accepted; FAIL then ends the test.
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Name exists : B");
    }
    // The refused state left nothing behind: the count is unchanged and "B" still finds the first
    // B.
    EXPECT_EQ(m->Count(), 2);
    EXPECT_EQ(m->GetStateByName("B")->Index(), 1);
    // This state's name is taken as well, but the expected exception differs from the one for a
    // duplicate name, so ownership is checked before names.
    EXPECT_THROW(m->AddState(m->GetStateByIndex(0)), ArgumentException);
    EXPECT_THROW(m->AddState(nullptr), ArgumentNullException);
    EXPECT_THROW(State(String(""), nullptr), ArgumentNullException);
    EXPECT_EQ(m->GetStateByIndex(0)->GetStateMachine(), m);
}

TEST_F(StateMachineTest, MutuallyChangingStatesStopAtTheNestingLimit) {
    auto m = std::make_shared<StateMachine>();
    // The callbacks are held by the states and the states by the machine. A shared pointer
    // captured here would close that circle and the machine would never be freed.
    std::weak_ptr<StateMachine> weak = m;
    int enters = 0;
    auto toOther = [weak, &enters](const char* other) {
        return [weak, other, &enters](const FunctionContextPtr& ctx) {
            ++enters;
            auto machine = weak.lock();
            machine->ChangeState(ctx, machine->GetStateByName(other));
        };
    };
    m->AddState(std::make_shared<State>(String("A"), toOther("B")));
    m->AddState(std::make_shared<State>(String("B"), toOther("A")));
    m->AddState(std::make_shared<State>(String("C")));
    // Each enter callback starts the next change before its own has returned, so A, B, A and so on
    // nest until the limit throws. The exception passes through all those callbacks to this call.
    EXPECT_THROW(m->ChangeState(Ctx("k"), m->GetStateByName("A")), InvalidOperationException);
    EXPECT_EQ(enters, StateMachine::MaxNestedChanges);
    // The aborted chain leaves some state current, not none. Which of the two it is depends on the
    // limit, so the test does not name it.
    ASSERT_NE(m->CurrentState(), nullptr);
    // The machine works afterwards.
    EXPECT_TRUE(m->ChangeState(Ctx("k"), m->GetStateByName("C")));
    EXPECT_EQ(m->CurrentState()->GetName().str(), "C");
}

TEST_F(StateMachineTest, TriggersHandleTheirEventsOnceEnabled) {
    auto ctl = std::make_shared<RecordingController>(trace, "ctl");
    auto t1 = std::make_shared<Trigger>(String("T1"), [this](const FunctionContextPtr& c) {
        trace->push_back("T1 " + c->EventKey.str());
    });
    auto t2 = std::make_shared<Trigger>(String("T2"), [this](const FunctionContextPtr& c) {
        trace->push_back("T2 " + c->EventKey.str());
    });
    t1->AddEvent("go");
    // Adding the same event again is accepted but has no effect; Events() below lists "go" once.
    t1->AddEvent("go");
    t2->AddEvent("go");
    t2->AddEvent("stop");
    ctl->Triggers.AddTrigger(t1);
    ctl->Triggers.AddTrigger(t2);
    // Once a trigger belongs to a collection its events are fixed. The empty name in the next
    // check raises a different exception although the trigger is already added, so the name is
    // checked first.
    EXPECT_THROW(t1->AddEvent("late"), InvalidOperationException);
    EXPECT_THROW(t1->AddEvent(""), ArgumentNullException);
    EXPECT_THROW(ctl->Triggers.AddTrigger(std::make_shared<Trigger>(String("T1"))), InvalidOperationException);
    EXPECT_THROW(ctl->Triggers.DoAction(nullptr), ArgumentNullException);
    EXPECT_EQ(t1->Events(), (std::vector<std::string>{"go"}));
    // The collection merges the events of its triggers: "go" is handled by both but listed once,
    // in the order of first appearance.
    EXPECT_EQ(ctl->Triggers.HandledEvents(), (std::vector<std::string>{"go", "stop"}));

    ctl->Triggers.DoAction(Ctx("go"));  // new triggers are disabled
    EXPECT_TRUE(trace->empty());
    ctl->SetTriggerEnabled("T1", true);
    ctl->SetTriggerEnabled("T2", true);
    // Enabling an unknown name does nothing and does not throw; reading it back gives false.
    ctl->SetTriggerEnabled("nothing", true);
    EXPECT_FALSE(ctl->GetTriggerEnabled("nothing"));
    EXPECT_TRUE(ctl->GetTriggerEnabled("T1"));
    // Triggers that share an event run in the order they were added, T1 before T2. "stop" reaches
    // T2 alone, and the empty and unknown keys run nothing.
    ctl->Triggers.DoAction(Ctx("go"));
    ctl->Triggers.DoAction(Ctx("stop"));
    ctl->Triggers.DoAction(Ctx(""));
    ctl->Triggers.DoAction(Ctx("other"));
    EXPECT_EQ(*trace, (Trace{"T1 go", "T2 go", "T2 stop"}));

    // The enabled hook runs on every write, changed or not.
    trace->clear();
    ctl->SetIsEnabled(true);
    ctl->SetIsEnabled(false);
    EXPECT_EQ(*trace, (Trace{"ctl.On", "ctl.Off"}));
}

TEST_F(StateMachineTest, FindTriggerTakesTheLowerState) {
    auto m = Machine({"A", "B"});
    auto inB = std::make_shared<Trigger>(String("K"));
    auto inA = std::make_shared<Trigger>(String("K"));
    // B's trigger is added first on purpose: finding A's shows that the state index decides, not
    // the order of adding.
    m->GetStateByIndex(1)->AddTrigger(inB);
    m->GetStateByIndex(0)->AddTrigger(inA);
    EXPECT_EQ(m->FindTrigger("K"), inA);
    EXPECT_EQ(m->FindTrigger("none"), nullptr);
    EXPECT_EQ(inA->Collection(), m->GetStateByIndex(0)->Triggers());
    // A state passes actions to its triggers only while entered.
    inA->IsEnabled = true;
    int runs = 0;
    auto counted = std::make_shared<Trigger>(String("C"), [&runs](const FunctionContextPtr&) { ++runs; });
    counted->AddEvent("e");
    counted->IsEnabled = true;
    m->GetStateByIndex(0)->AddTrigger(counted);
    // No state is current yet, so this action must not count. Only the one after the change does,
    // which leaves runs at 1.
    m->DoAction(Ctx("e"));
    m->ChangeState(Ctx("k"), m->GetStateByIndex(0));
    m->DoAction(Ctx("e"));
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace Tessil::Controlling
