/*
 * Checks the host's life from construction through start, steps and quit, mostly by comparing a
 * shared trace or the captured console lines with exact expected lists. Modules write to the trace
 * from their hooks, and queued actions and a fake monitor write to the same one, so a single
 * comparison fixes the order among them. Tests initialize the application, obtain the singleton
 * that makes it beat, advance the engine by fixed steps, and clear the trace or console between
 * phases so that later checks see just what is new. Scene lookup by class and the set of scene
 * objects are tested against live and destroyed objects.
 */
#include <atomic>
#include <thread>

#include "framework/core/environment/Logs.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/ludra/LudraDezCollection.h"
#include "framework/ludra/tests/HostTestSupport.h"

namespace Tessil::LudraDez::Testing {
namespace {

using Platform::LogType;
using Trace = std::vector<std::string>;

TEST_F(HostTest, HooksReachModulesInConstructionOrderWithTheApplicationLast) {
    auto a = AddModule("A");
    auto b = AddModule("B");
    auto c = AddModule("C");
    // The application stops after C: the drain is still subscribed in C's stop hook.
    bool drainingAtCStop = false;
    // Runs inside Quit, so it records the state at that moment. A check after Quit would find the
    // drain gone already.
    c->AtStop = [&] { drainingAtCStop = LudraDezApplication::Instance()->IsDraining(); };

    LudraDezApplication::Initialize();
    auto app = LudraDezApplication::Instance();
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->IsDraining());
    EXPECT_EQ(*trace, (Trace{"A:Awake", "B:Awake", "C:Awake", "A:Start", "B:Start", "C:Start"}));

    trace->clear();
    LudraDezApplication::Initialize();  // running: nothing made, nothing fired
    EXPECT_TRUE(trace->empty());
    EXPECT_EQ(LudraDezApplication::Instance(), app);

    LudraDezApplication::Quit();
    // Quit works in two passes: all modules stop before the first is destroyed, so a module can
    // still rely on the others while stopping.
    EXPECT_EQ(*trace, (Trace{"A:Stop", "B:Stop", "C:Stop", "A:Destroy", "B:Destroy", "C:Destroy"}));
    EXPECT_TRUE(drainingAtCStop);
    EXPECT_FALSE(app->IsDraining());
    EXPECT_EQ(LudraDezApplication::Instance(), nullptr);

    trace->clear();
    // With no application running, a second Quit fires no hooks.
    LudraDezApplication::Quit();
    EXPECT_TRUE(trace->empty());
}

TEST_F(HostTest, ModulesAreOfferedByTheirClass) {
    auto a = AddModule("A");
    // The lookup succeeds before Initialize, so a module can be found by its class as soon as it
    // has been added.
    EXPECT_EQ(Dez::Mapping::DezMapper::Global()->Get<TraceModule>(), a);
    LudraDezApplication::Initialize();
    EXPECT_EQ(Dez::Mapping::DezMapper::Global()->Get<LudraDezApplication>(), LudraDezApplication::Instance());
}

TEST_F(HostTest, ConsoleAnnouncesTheApplicationAfterItsConstructionAndBeforeAwake) {
    auto a = AddModule("A");
    std::vector<std::string> seenAtAwake;
    LudraDezApplication::UpdateAction();  // touching the class writes nothing
    EXPECT_TRUE(console.empty());
    Dez::VirtualDom::DezAction<> awake = DezModule::AwakeAction();
    // The listener copies the console lines at the moment of awake. Finding both lines there
    // proves that "initialized." is written before the awake hooks run.
    awake.AddActionListener(Delegate<void()>([&] { seenAtAwake = Lines(LogType::Log); }));
    LudraDezApplication::Initialize();
    const std::vector<std::string> expected{"LudraNodeApplication initializing...", "LudraNodeApplication initialized."};
    EXPECT_EQ(Lines(LogType::Log), expected);
    EXPECT_EQ(seenAtAwake, expected);
    EXPECT_EQ(Environment::GetDevice(), LudraDezDevice::Instance());
}

TEST_F(HostTest, EachStepRunsModulesWorkThenTheDrainAndThreadsQueueForTheNextStep) {
    AddModule("A");
    AddModule("B");
    LudraDezApplication::Initialize();
    // Nothing beats before a singleton exists.
    FixedSteps(1);
    // Two awakes and two starts make four entries, so the step above ran no module work.
    EXPECT_EQ(trace->size(), 4u);
    // Asking for the instance is what creates the singleton; the next fixed step then brings the
    // first beat.
    ASSERT_NE(LudraDezSingleton::Instance(), nullptr);
    FixedSteps(1);
    EXPECT_EQ(*trace, (Trace{"A:Awake", "B:Awake", "A:Start", "B:Start", "A:Step", "B:Step"}));

    trace->clear();
    std::thread worker([this] { QueuedAction::Do([this] { trace->push_back("queued"); }); });
    // Joined before the check, so an empty trace means the action was queued and not run on the
    // worker, rather than that the worker was slow.
    worker.join();
    EXPECT_TRUE(trace->empty());  // not on the socket thread
    FixedSteps(1);
    EXPECT_EQ(*trace, (Trace{"A:Step", "B:Step", "queued"}));
}

TEST_F(HostTest, ActionsQueuedBeforeInitializeRunAtTheFirstDrainAndAfterQuitAreDropped) {
    QueuedAction::Do([this] { trace->push_back("early"); });
    LudraDezApplication::Initialize();
    LudraDezSingleton::Instance();
    // The second step shows that a drained action leaves the queue: "early" appears once, not
    // twice.
    FixedSteps(2);
    EXPECT_EQ(*trace, (Trace{"early"}));

    LudraDezApplication::Quit();
    console.clear();
    QueuedAction::Do([this] { trace->push_back("late"); });
    QueuedAction::Do([this] { trace->push_back("later"); });
    EXPECT_EQ(Lines(LogType::Warning).size(), 1u);  // once, not per action
    LudraDezApplication::Initialize();
    // A new application and two more steps do not bring back "late" or "later", so they were
    // discarded and not held for the next start.
    FixedSteps(2);
    EXPECT_EQ(*trace, (Trace{"early"}));
    // A network log without a monitor goes nowhere and is no error.
    Logs::AddNetworkLog(LogMessageType::Info, NetworkDirection::Upload, String("s"), String("c"), LogMessage("x"));
}

TEST_F(HostTest, ModuleFailingEveryStepStillLetsTheQueueDrainAndIsLogged) {
    auto a = AddModule("A");
    a->StepThrows = true;
    AddModule("B");
    LudraDezApplication::Initialize();
    LudraDezSingleton::Instance();
    FixedSteps(1);  // the singleton starts and beats
    trace->clear();
    // The first beat has already logged a failure. Clearing here leaves exactly one error for each
    // of the three steps below.
    console.clear();
    for (int i = 0; i < 3; ++i) {
        QueuedAction::Do([this, i] { trace->push_back("queued" + std::to_string(i)); });
        FixedSteps(1);
    }
    // B's work is skipped in a failed firing; the queue is not.
    EXPECT_EQ(*trace, (Trace{"A:Step", "queued0", "A:Step", "queued1", "A:Step", "queued2"}));
    ASSERT_EQ(Lines(LogType::Error).size(), 3u);
    EXPECT_EQ(Lines(LogType::Error)[0], "step of A failed");
}

TEST_F(HostTest, DeviceLogLevelsReachTheConsole) {
    LudraDezApplication::Initialize();
    console.clear();
    // type has no meaning when written is false, since there is then no console line to compare.
    struct Case {
        int level;
        bool written;
        LogType type;
    };
    // Levels 0 and 1 both become plain log lines, 2 a warning and 3 an error. The values 7 and -1
    // lie on either side of that range and must write nothing.
    for (const Case& c : {Case{0, true, LogType::Log}, Case{1, true, LogType::Log}, Case{2, true, LogType::Warning},
                          Case{3, true, LogType::Error}, Case{7, false, LogType::Log}, Case{-1, false, LogType::Log}}) {
        console.clear();
        LudraDezDevice::Instance()->AddLog(static_cast<LogMessageType>(c.level), LogMessage("entry"));
        // Adds the level to the message of any check that fails in the rest of this pass.
        SCOPED_TRACE(c.level);
        if (!c.written) {
            EXPECT_TRUE(console.empty());
            continue;
        }
        ASSERT_EQ(console.size(), 1u);
        EXPECT_EQ(console[0].Type, c.type);
        EXPECT_EQ(console[0].Text, "entry");
    }
}

TEST_F(HostTest, ConsoleHandlerThatLogsFailuresDoesNotLoop) {
    LudraDezApplication::Initialize();
    int calls = 0;
    engine->App().LogMessageReceived.Add([&](const std::string&, const std::string&, LogType) {
        // Counted before the throw, so a repeated call would show even though the handler does not
        // finish.
        ++calls;
        throw InvalidOperationException("handler broke");
    });
    Logs::LogInfo("x");
    EXPECT_EQ(calls, 1);  // the failure it reports is not fed back to it
}

// Empty on purpose of the lookup: its class identity is what the device and the mapper search for.
class Marker : public Platform::Component {
    TESSIL_CLASS(Marker, Platform::Component)
};
// A second class of its own, so that withholding it from the mapper leaves lookups of Marker
// unaffected.
class HiddenMarker : public Platform::Component {
    TESSIL_CLASS(HiddenMarker, Platform::Component)
};
inline constexpr const char* TessilNamespace = "Tessil.LudraDez.Testing";

TEST_F(HostTest, DeviceAndResolverFindLiveSceneComponentsByClass) {
    LudraDezApplication::Initialize();
    auto& device = *LudraDezDevice::Instance();
    EXPECT_EQ(device.Location(), "VarnikClient");
    EXPECT_TRUE(device.GetEnvironmentConfig("anything").IsNull());
    EXPECT_EQ(device.GetService(typeid(TraceModule)), nullptr);
    // No marked object is in the scene yet, so the search ends with null instead of creating a
    // component.
    EXPECT_EQ(device.GetService(typeid(Marker)), nullptr);

    auto obj = engine->CreateObject("marked");
    auto marker = obj->AddComponent<Marker>();
    // The service comes back without its type, so the raw addresses are compared.
    EXPECT_EQ(device.GetService(typeid(Marker)).get(), static_cast<void*>(marker.get()));
    EXPECT_EQ(Environment::GetService<Marker>(), marker);
    // Not provided, yet resolved through the scene.
    const auto& mapper = Dez::Mapping::DezMapper::Global();
    EXPECT_EQ(mapper->Get<Marker>(), marker);
    EXPECT_EQ(mapper->Get<Platform::Component>() != nullptr, true);

    auto hidden = obj->AddComponent<HiddenMarker>();
    // The component is live in the scene, yet the mapper returns null: excluding a class also
    // switches off the fallback to the scene for it.
    mapper->DoNotProvide<HiddenMarker>();
    EXPECT_EQ(mapper->Get<HiddenMarker>(), nullptr);

    // Takes effect without a step, so the lookups below must miss at once and not return a
    // remembered component.
    engine->DestroyImmediate(obj.get());
    EXPECT_EQ(mapper->Get<Marker>(), nullptr);
    EXPECT_EQ(device.GetService(typeid(Marker)), nullptr);

    FixedSteps(3);
    EXPECT_FLOAT_EQ(device.Time(), engine->FixedTime());
    // Guards the comparison above, which would also pass if both clocks stood at zero.
    EXPECT_GT(device.Time(), 0.0f);
}

TEST_F(HostTest, DestroyingTheSingletonQuitsForGood) {
    AddModule("A");
    LudraDezApplication::Initialize();
    auto singleton = LudraDezSingleton::Instance();
    ASSERT_NE(singleton, nullptr);
    EXPECT_EQ(LudraDezSingleton::Instance(), singleton);
    ASSERT_NE(engine->Find("[LudraDez]"), nullptr);
    trace->clear();
    // Queues the destruction; the step that follows carries it out and takes the application down
    // with it.
    engine->Destroy(singleton->OwnerShared());
    FixedSteps(1);
    EXPECT_EQ(LudraDezApplication::Instance(), nullptr);
    // Queued for destruction, it no longer beats in that frame.
    EXPECT_EQ(*trace, (Trace{"A:Stop", "A:Destroy"}));
    // Unlike the first request in a running host, this one does not create a new singleton after
    // the old one was destroyed.
    EXPECT_EQ(LudraDezSingleton::Instance(), nullptr);
    EXPECT_EQ(engine->Find("[LudraDez]"), nullptr);
    // The app module's own quit afterwards does nothing.
    LudraDezApplication::Quit();
    EXPECT_EQ(trace->size(), 2u);
}

TEST_F(HostTest, AnExistingSingletonIsTakenAndOnlyItBeats) {
    auto first = engine->CreateObject("one")->AddComponent<LudraDezSingleton>();
    auto second = engine->CreateObject("two")->AddComponent<LudraDezSingleton>();
    // With two candidates in the scene the first is taken, and no object named "[LudraDez]" is
    // created beside them.
    EXPECT_EQ(LudraDezSingleton::Instance(), first);
    EXPECT_EQ(engine->Find("[LudraDez]"), nullptr);
    AddModule("A");
    LudraDezApplication::Initialize();
    trace->clear();
    FixedSteps(1);
    // If the second singleton beat as well, one step would give "A:Step" twice.
    EXPECT_EQ(*trace, (Trace{"A:Step"}));
}

// ---- state monitor

struct FakeMonitor : IStateMonitor {
    explicit FakeMonitor(std::shared_ptr<Trace> t) : Out(std::move(t)) {}
    void Update() override { Out->push_back("monitor:Step"); }
    void Start() override { Out->push_back("monitor:Start"); }
    void Stop() override { Out->push_back("monitor:Stop"); }
    void Configure(const StateMonitorSettings& s) override { Settings = s; }
    void ExcludePath(const Dez::DezPath& path) override { Excluded.push_back(path.ToString()); }
    void AddNetworkLog(LogMessageType, NetworkDirection direction, const String& sessionId, const String&,
                       const LogMessage& message) override {
        // Joins session, direction number and text, so a download of "m" in session "s1" reads
        // "s1/2/m". The level and the second string are left out.
        NetworkLogs.push_back(sessionId.str() + "/" + std::to_string(static_cast<int>(direction)) + "/" + message.Text);
    }
    std::shared_ptr<Trace> Out;
    StateMonitorSettings Settings;
    std::vector<std::string> Excluded;
    std::vector<std::string> NetworkLogs;
};

class MonitorTest : public HostTest {
protected:
    MonitorTest() {
        // The factory keeps the monitor it hands out so that tests can look inside it, and counts
        // its calls so that they can tell whether one was made.
        LudraDezApplication::RegisterStateMonitorFactory(
            [this](const std::shared_ptr<Dez::VirtualDom::DezTree>& tree, const std::shared_ptr<Dez::Mapping::DezMapper>& mapper) {
                ++made;
                EXPECT_EQ(tree, Dez::VirtualDom::DezTree::Global());
                EXPECT_EQ(mapper, Dez::Mapping::DezMapper::Global());
                monitor = std::make_shared<FakeMonitor>(trace);
                return monitor;
            });
    }
    int made = 0;
    std::shared_ptr<FakeMonitor> monitor;
};

TEST_F(MonitorTest, OffByDefaultSoNoneIsMade) {
    EXPECT_FALSE(LudraDezApplication::MonitorEnabled);
    LudraDezApplication::Initialize();
    EXPECT_EQ(made, 0);
    EXPECT_EQ(LudraDezApplication::Instance()->Monitor(), nullptr);
}

TEST_F(MonitorTest, EnabledMonitorWorksFirstEachStepAndFollowsTheApplication) {
    // Both settings have to be in place before Initialize, which makes and configures the monitor.
    LudraDezApplication::MonitorEnabled = true;
    LudraDezApplication::MonitorLoginName = "dev";
    AddModule("A");
    LudraDezApplication::Initialize();
    ASSERT_EQ(made, 1);
    EXPECT_EQ(LudraDezApplication::Instance()->Monitor(), monitor);
    // The monitor starts after the modules because the application, which owns its start, comes
    // last in the start order.
    EXPECT_EQ(*trace, (Trace{"A:Awake", "A:Start", "monitor:Start"}));
    EXPECT_EQ(monitor->Excluded, (std::vector<std::string>{"UpdateAction", "SccondAction", "DelayCall",
                                                          "LudraDez.ClassEnable.NormalButton",
                                                          "LudraDez.ClassActive.NormalButton"}));
    EXPECT_EQ(monitor->Settings.LoginName.str(), "dev");
    EXPECT_EQ(monitor->Settings.LoginIP.str(), "127.0.0.1");
    EXPECT_EQ(monitor->Settings.LoginPort, 44772);
    EXPECT_EQ(monitor->Settings.PacketFormat, PacketFormats::Bson);

    LudraDezSingleton::Instance();
    trace->clear();
    QueuedAction::Do([this] { trace->push_back("queued"); });
    FixedSteps(2);
    // Two steps are traced: the monitor comes before the modules in both, and the queued action
    // runs once, at the end of the first.
    EXPECT_EQ(*trace, (Trace{"monitor:Step", "A:Step", "queued", "monitor:Step", "A:Step"}));

    Logs::AddNetworkLog(LogMessageType::Info, NetworkDirection::Download, String("s1"), String("c"), LogMessage("m"));
    EXPECT_EQ(monitor->NetworkLogs, (std::vector<std::string>{"s1/2/m"}));

    trace->clear();
    LudraDezApplication::Quit();
    // The monitor stops with the application, after the last module's stop but before the first
    // destroy.
    EXPECT_EQ(*trace, (Trace{"A:Stop", "monitor:Stop", "A:Destroy"}));
    FixedSteps(1);
    // The trace is unchanged after another step, so the stopped monitor gets no more updates.
    EXPECT_EQ(*trace, (Trace{"A:Stop", "monitor:Stop", "A:Destroy"}));
}

// Built on the plain fixture, which registers no factory in this test, so enabling the monitor has
// nothing to make it with.
TEST_F(HostTest, EnabledMonitorWithoutAFactoryWarnsOnceAndRunsWithout) {
    LudraDezApplication::MonitorEnabled = true;
    LudraDezApplication::Initialize();
    EXPECT_EQ(LudraDezApplication::Instance()->Monitor(), nullptr);
    EXPECT_EQ(Lines(LogType::Warning).size(), 1u);
}

// ---- the collection

TEST_F(HostTest, CollectionKeepsLiveSceneObjectsOnce) {
    LudraDezCollection set;
    auto a = engine->CreateObject("a");
    auto b = engine->CreateObject("b");
    set.AddSceneObject(a);
    set.AddSceneObject(a);
    set.AddSceneObject(nullptr);
    set.AddSceneObject(b);
    // Four additions leave two members: the repeated object and the null are ignored.
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(set.ToString(), "[2 game objects]");
    EXPECT_FALSE(set.RemoveSceneObject(nullptr));
    // An object that was not added is reported as not removed, just like null.
    EXPECT_FALSE(set.RemoveSceneObject(engine->CreateObject("c")));
    engine->DestroyImmediate(b.get());
    // The destroyed object drops out without a call to remove it, and the text then counts one as
    // well.
    auto live = set.GetObjects();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0], a);
    EXPECT_EQ(set.ToString(), "[1 game objects]");
    EXPECT_TRUE(set.RemoveSceneObject(a));
    EXPECT_EQ(set.Count(), 0);

    // It is tree data.
    auto shared = std::make_shared<LudraDezCollection>();
    shared->AddSceneObject(a);
    Dez::VirtualDom::DezTree::Global()->SetData("LudraDez.Id.a", shared);
    // The tree returns the same shared collection, not a copy, so later additions through either
    // pointer are seen by both.
    EXPECT_EQ(Dez::VirtualDom::DezTree::Global()->GetData<std::shared_ptr<LudraDezCollection>>("LudraDez.Id.a"), shared);
}

}  // namespace
}  // namespace Tessil::LudraDez::Testing
