// The start-up component over the client's own table: every family
// registered once and before the first module, every module before the first
// hook, the hooks in the table's order with the application's last, a second
// wake that changes nothing, and a step that throws named in the log with the
// host left unstarted.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppSubSystem.h"
#include "app/GameNetworkSubSystem.h"
#include "app/Host.h"
#include "app/AudioSubSystem.h"
#include "app/testing/LoggedInWorld.h"
#include "app/Startup.h"
#include "client/LoginModelSender.h"
#include "client/ProtocolSender.h"
#include "framework/core/types/ObjectType.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/monitor/StateMonitorModel.h"
#include "framework/monitor/StateMonitorUpdaters.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/DezTree.h"
#include "platform/engine/Engine.h"
#include "registry/AppPrefs.h"
#include "registry/NetworkSettings.h"

namespace {

using Tessil::ObjectType;
using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Tessil::Dez::VirtualDom::DezNode;
using Tessil::Dez::VirtualDom::DezTree;
using Tessil::LudraDez::DezModule;
using Tessil::LudraDez::LudraDezApplication;
using namespace Varnik::App;

// The type families the table registers (the GUI function table's aside).
const std::vector<std::string> FamilyKeys{
    "Platform/ControllerPlatform.ktype", "Platform/TessilPlatform.ktype", "Platform/LudraPlatform.ktype",
    "Client/ClientModel.ktype",          "GuiTypes.ktype",               "LoginModel.ktype",
    "Model.ktype",                       "QuestModel.ktype",             "ModelServer.ktype",
    "ModelClient.ktype",                 "Protocol.ktype",               "StandardAssets/StateMonitor/StateMonitorModel.ktype"};

// A family registered twice shows as 2 under its key. Reading an absent key with operator[] gives
// 0, so a missing family fails a comparison with 1 as well.
std::map<std::string, int> FamilyCounts() {
    std::map<std::string, int> counts;
    for (const auto& f : ObjectType::Families()) ++counts[std::string(f->AssetKey())];
    return counts;
}

std::size_t ImplementCount(const std::string& key) { return ObjectType::GetAssetImplements(String(key)).size(); }

// Types are matched by the address of their class object, not by name.
bool Implements(const std::string& key, const Tessil::RuntimeClass& type) {
    for (const auto& i : ObjectType::GetAssetImplements(String(key)))
        if (i->ServiceType() == &type) return true;
    return false;
}

// Adds the node's own listeners to those of its whole subtree: a node with 2 listeners and two
// leaf children with 1 and 3 gives 6.
int ListenersUnder(const DezNode& node) {
    int n = node.ListenerCount();
    for (const auto& c : node.ChildNodes()) n += ListenersUnder(*c);
    return n;
}
int TreeListeners() { return ListenersUnder(*DezTree::Global()->RootNode()); }

// Writes each hook it hears; made right after the module it names, so its
// hooks run right after that module's.
class HookProbe final : public DezModule {
public:
    // Keeps a reference to the caller's trace, so the trace must outlive the host that holds the
    // probe.
    HookProbe(std::string name, std::vector<std::string>& trace) : _name(std::move(name)), _trace(trace) {}
    void OnAwake() override { Write("Awake"); }
    void OnStart() override { Write("Start"); }

private:
    void Write(const std::string& hook) {
        // The instance can be null while hooks run, so it is tested before it is asked whether it
        // drains.
        const auto application = LudraDezApplication::Instance();
        // Whether the application's own start hook has run (it starts its drain).
        const bool appStarted = application && application->IsDraining();
        // A hook normally reads "Start Bootstrapper". Had the application started first, the
        // suffix would be added and the comparison with the expected trace would fail.
        _trace.push_back(hook + " " + _name + (appStarted ? " (application started)" : ""));
    }
    std::string _name;
    std::vector<std::string>& _trace;
};

class StartupTest : public ::testing::Test {
protected:
    StartupTest() { Fresh(); }
    // Closing here is needed because members are destroyed in reverse order: left to themselves,
    // the trace and the error list would go before the engine and host that refer to them.
    ~StartupTest() override { Close(); }

    // A host and an engine as a new process has them.
    void Fresh() {
        // The old host must be gone first; assignment alone would build the new one while the old
        // one still lived.
        Close();
        host = std::make_unique<Host>();
        engine = std::make_unique<Platform::Engine>();
        errors.clear();
        // The handler keeps error lines only. It captures the fixture, so the engine must not
        // outlive it.
        engine->App().LogMessageReceived.Add([this](const std::string& message, const std::string&, Platform::LogType type) {
            if (type == Platform::LogType::Error) errors.push_back(message);
        });
        // New in-memory services for every start, installed before any wake, so that no preference
        // or setting carries over from an earlier one.
        services.Services = Platform::Services::ServiceSet::InMemory();
        Varnik::Client::AppPrefs::Install(services.Services.Preferences, services.Services.Paths);
        Varnik::Client::NetworkSettings::UseSettings(*services.Services.Settings);
        // An empty list also marks the moment before the first module, when the families are
        // counted, so a repeated start must clear it.
        made.clear();
        trace.clear();
    }
    // Does nothing without a host, as on the constructor's first call. The start-up component was
    // given a reference to the host, so the engine that holds the component is released before the
    // host.
    void Close() {
        if (!host) return;
        host->Stop();
        engine.reset();
        host.reset();
    }

    // The client's plan, each module followed by its probe and counted.
    StartupPlan ProbedPlan() {
        StartupPlan plan = Startup::ClientPlan(services);
        for (auto& row : plan.Modules) {
            // Rows without a maker stay empty, so the names collected match those from FilledRows.
            if (!row.Make) continue;
            // The captures copy the name and the original maker before the row's maker is
            // replaced, so the wrapper calls the original and not itself.
            row.Make = [this, name = row.Name, make = row.Make](Host& h) {
                // Every registration is in before the first module.
                if (made.empty()) familiesAtFirstModule = FamilyCounts();
                // The name and the probe follow the maker, so a module whose maker throws leaves
                // neither behind.
                make(h);
                made.push_back(name);
                h.Add<HookProbe>(name, trace);
            };
        }
        return plan;
    }

    // Each call makes a new object with a new component, as loading the scene again would. Adding
    // the component runs the wake, so its result can be read as soon as this returns.
    std::shared_ptr<Startup> Wake(StartupPlan plan) {
        auto holder = engine->CreateObject("Startup");
        return holder->AddComponent<Startup>(*host, std::move(plan));
    }

    std::unique_ptr<Host> host;
    std::unique_ptr<Platform::Engine> engine;
    StartupServices services;
    // Names of the modules whose makers returned, hook lines in the order heard, and error
    // messages from the engine's log.
    std::vector<std::string> made, trace, errors;
    std::map<std::string, int> familiesAtFirstModule;
};

// The client's module table in its order.
const std::vector<std::string> ModuleRows{"AppSubSystem",          "MappingSubSystem",        "ResourceSubSystem",
                                          "CardImageSubSystem",    "GuiSubSystem",            "DataSubSystem",
                                          "AccountNetworkSubSystem", "GameNetworkSubSystem", "ControllerSubSystem",
                                          "AudioSubSystem",        "SupportSubSystem",        "FinishReportSubSystem",
                                          "GameSceneSubSystem",    "Bootstrapper"};

// The rows the table fills (a row whose module is not built yet makes nothing).
std::vector<std::string> FilledRows(const StartupServices& services) {
    // Asks the table again instead of repeating the names, so the expected lists follow the table
    // when a row is filled.
    std::vector<std::string> names;
    for (const auto& row : Startup::Modules(services))
        if (row.Make) names.push_back(row.Name);
    return names;
}

TEST_F(StartupTest, TheTablesKeepTheirOrder) {
    const auto registrations = Startup::Registrations();
    // An ASSERT, because the lines below index up to row 20.
    ASSERT_EQ(registrations.size(), 21u);
    EXPECT_EQ(registrations[0].Name, Startup::GuiFunctionRow);
    EXPECT_EQ(registrations[2].Name, "JsControllerManager");
    EXPECT_EQ(registrations[16].Name, "DescriptorFormatter");
    EXPECT_EQ(registrations[20].Name, "StateMonitorModelUpdaterInitializer");
    // Starts at 1: the GUI function row at index 0 is not required to have a function to run.
    for (std::size_t i = 1; i < registrations.size(); ++i) EXPECT_TRUE(registrations[i].Run) << registrations[i].Name;
    auto modules = Startup::Modules(services);
    std::vector<std::string> names;
    for (const auto& m : modules) names.push_back(m.Name);
    EXPECT_EQ(names, ModuleRows);
    EXPECT_EQ(modules[8].Name, Startup::ControllerRow);
    // Row returns a reference into the list it is given, not a copy. The failing-step test relies
    // on this to replace a maker in place.
    EXPECT_EQ(&Startup::Row(modules, "DataSubSystem"), &modules[5]);
    EXPECT_THROW(Startup::Row(modules, "NoSuchSubSystem"), Tessil::InvalidOperationException);
}

TEST_F(StartupTest, TheFirstWakeRegistersEveryFamilyOnceThenMakesTheModulesThenStartsTheHost) {
    // Set to a value other than 60 so that the check below shows the wake changed it.
    engine->SetTargetFrameRate(-1);
    auto startup = Wake(ProbedPlan());
    // The message is built only when the check fails, so the failure is not dereferenced when
    // there is none.
    ASSERT_FALSE(startup->Failure()) << startup->Failure()->Step << ": " << startup->Failure()->Message;
    EXPECT_EQ(engine->TargetFrameRate(), 60);

    // Counted at two moments: 1 before the first module shows that registration came first, and 1
    // after the wake shows that no module registered the family again.
    for (const auto& key : FamilyKeys) {
        EXPECT_EQ(familiesAtFirstModule[key], 1) << key << " before the first module";
        EXPECT_EQ(FamilyCounts()[key], 1) << key;
    }
    EXPECT_TRUE(Implements("LoginModel.ktype", Varnik::LoginModel::LoginModelSender::StaticClass()));
    EXPECT_TRUE(Implements("LoginModel.ktype", Varnik::LoginModel::LoginModelUpdaterFamily::StaticClass()));
    EXPECT_TRUE(Implements("Protocol.ktype", Varnik::Protocol::Updaters::ProtocolSender::StaticClass()));
    const std::string monitor = StateMonitoring::StateMonitorModelFormatter::FamilyKey;
    EXPECT_TRUE(Implements(monitor, StateMonitoring::Updaters::StateMonitorModelSender::StaticClass()));
    EXPECT_TRUE(Implements(monitor, StateMonitoring::Updaters::StateMonitorModelUpdaterFamily::StaticClass()));
    for (const char* bare : {"EmptyResult", "ErrorResult", "TypeInfoDescriptor", "FieldDescriptor"})
        EXPECT_TRUE(ObjectType::GetTypeInfo(String(bare))) << bare;

    EXPECT_EQ(made, FilledRows(services));
    // The comparison above would still hold if the table lost rows, since both sides would shrink;
    // this sets a floor.
    EXPECT_GE(made.size(), 11u);
    ASSERT_TRUE(LudraDezApplication::Instance());
    EXPECT_EQ(host->Application(), LudraDezApplication::Instance());
    EXPECT_TRUE(LudraDezApplication::Instance()->IsDraining());
}

TEST_F(StartupTest, AwakeHooksRunInTableOrderThenStartHooksFromTheAppModuleToTheApplications) {
    auto startup = Wake(ProbedPlan());
    ASSERT_FALSE(startup->Failure());
    std::vector<std::string> expected;
    for (const auto& m : FilledRows(services)) expected.push_back("Awake " + m);
    for (const auto& m : FilledRows(services)) expected.push_back("Start " + m);
    // Checked first because the lines below index into the trace. With n filled rows there are 2n
    // lines, so index n, half the size, is the first start hook.
    ASSERT_EQ(trace.size(), expected.size());
    EXPECT_EQ(trace.front(), "Awake AppSubSystem");
    EXPECT_EQ(trace[expected.size() / 2], "Start AppSubSystem");
    EXPECT_EQ(trace.back(), "Start Bootstrapper");
    // No probe saw the application's start hook: it runs after the last module's.
    EXPECT_EQ(trace, expected);
    EXPECT_TRUE(LudraDezApplication::Instance()->IsDraining());
}

TEST_F(StartupTest, ASecondWakeChangesNoRegistryMapperOrListenerAndSetsNoFrameRate) {
    auto first = Wake(ProbedPlan());
    ASSERT_FALSE(first->Failure());
    // Everything recorded from here on is the state after the first wake, to be compared with the
    // state after the second.
    const auto families = FamilyCounts();
    std::map<std::string, std::size_t> implements;
    for (const auto& key : FamilyKeys) implements[key] = ImplementCount(key);
    const int listeners = TreeListeners();
    const auto application = LudraDezApplication::Instance();
    const auto appModule = DezMapper::Global()->Get<AppSubSystem>();
    const auto gameModule = DezMapper::Global()->Get<GameNetworkSubSystem>();
    const auto traceBefore = trace;
    // Emptied so that a module made by the second wake shows up; the trace is left alone and
    // compared with its copy.
    made.clear();
    // The first wake sets 60, so a second wake that set the rate would be seen as a change from
    // 30.
    engine->SetTargetFrameRate(30);

    // The scene loaded again: a new component wakes.
    auto second = Wake(ProbedPlan());
    EXPECT_FALSE(second->Failure());
    EXPECT_EQ(engine->TargetFrameRate(), 30);
    EXPECT_TRUE(made.empty()) << "a module was made again";
    EXPECT_EQ(trace, traceBefore) << "a hook ran again";
    EXPECT_EQ(FamilyCounts(), families);
    for (const auto& key : FamilyKeys) EXPECT_EQ(ImplementCount(key), implements[key]) << key;
    EXPECT_EQ(TreeListeners(), listeners);
    // Compares pointers: a new instance in an equal state would fail.
    EXPECT_EQ(LudraDezApplication::Instance(), application);
    EXPECT_EQ(DezMapper::Global()->Get<AppSubSystem>(), appModule);
    EXPECT_EQ(DezMapper::Global()->Get<GameNetworkSubSystem>(), gameModule);
}

// A constructor that throws ends the wake there: what came before stays, the
// host does not start, and the error names the step.
TEST_F(StartupTest, AThrowingStepEndsTheWakeNamedAndLeavesTheHostUnstarted) {
    // The flag says which table holds the failing step: the registrations or the modules.
    struct Case {
        const char* failing;
        bool registration;
        std::vector<std::string> madeBefore;
    };
    // A failing registration comes before any module, so none is made. GameNetworkSubSystem is the
    // eighth row, so the seven before it are made and stay.
    const std::vector<Case> cases{
        {"ModelFormatter", true, {}},
        {"GameNetworkSubSystem", false,
         {"AppSubSystem", "MappingSubSystem", "ResourceSubSystem", "CardImageSubSystem", "GuiSubSystem",
          "DataSubSystem", "AccountNetworkSubSystem"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        // Each case needs a new host, or the modules and families of the case before would still
        // be there.
        Fresh();
        // Declared before the plan, whose functions refer to it.
        int laterRegistrations = 0;

        StartupPlan plan = ProbedPlan();
        bool after = false;
        // Replaces the failing row with one that throws and every filled row after it with a
        // counter. When a module is to fail, no name matches and all the registrations stay real.
        for (auto& r : plan.Registrations) {
            if (c.registration && r.Name == c.failing) {
                r.Run = [] { throw std::runtime_error("the family's table is broken"); };
                after = true;
            } else if (after && r.Run) {
                r.Run = [&laterRegistrations] { ++laterRegistrations; };
            }
        }
        // This replaces the probed maker, so the failing row records no name and adds no probe.
        if (!c.registration)
            Startup::Row(plan.Modules, c.failing).Make = [](Host&) {
                // Another exception type than in the registration case; both must be reported with
                // the same message.
                throw Tessil::InvalidOperationException("the family's table is broken");
            };
        engine->SetTargetFrameRate(-1);
        auto startup = Wake(std::move(plan));

        ASSERT_TRUE(startup->Failure());
        EXPECT_EQ(startup->Failure()->Step, c.failing);
        EXPECT_EQ(startup->Failure()->Message, "the family's table is broken");
        // Compares the whole list, so a second error line would fail too.
        EXPECT_EQ(errors,
                  std::vector<std::string>{std::string("Start-up failed at ") + c.failing + ": the family's table is broken"});
        EXPECT_EQ(made, c.madeBefore);
        EXPECT_EQ(laterRegistrations, 0);
        EXPECT_EQ(LudraDezApplication::Instance(), nullptr);
        EXPECT_TRUE(trace.empty()) << "a hook ran";
        // The frame rate is set even though the wake failed.
        EXPECT_EQ(engine->TargetFrameRate(), 60);
    }
}

// The logged-in world wakes the start-up over the client's table: the
// module in its controller slot is made in that row, after the game network
// module and before the audio module, and the test's own modules come last.
TEST(StartupWorld, TheWorldsSlotsTakeTheirPlacesInTheTable) {
    // Without content the world makes no data module, which is checked at the end.
    struct World : Varnik::App::Testing::LoggedInWorld {
        World() { withContent = false; }
    } world;
    std::vector<std::string> seen;
    auto look = [&seen](const std::string& who) {
        return [&seen, who](Host&) {
            const auto& mapper = DezMapper::Global();
            seen.push_back(who + (mapper->Get<GameNetworkSubSystem>() ? " after game" : "") +
                           (mapper->Get<AudioSubSystem>() ? " after audio" : ""));
        };
    };
    // Without the audio module the last entry could not show that it comes after audio.
    world.withAudio = true;
    world.controllerModule = look("controller");
    world.lastModules = {look("last")};
    world.Start();
    ASSERT_TRUE(world.startup);
    EXPECT_FALSE(world.startup->Failure());
    // The first entry has no "after audio", which places the controller row between the game
    // network and audio rows.
    EXPECT_EQ(seen, (std::vector<std::string>{"controller after game", "last after game after audio"}));
    EXPECT_TRUE(world.audio);
    EXPECT_TRUE(world.game);
    EXPECT_FALSE(world.data);
    EXPECT_EQ(world.hostApp.lock(), LudraDezApplication::Instance());
}

}  // namespace
