/*
 * Runs a StateMonitor against a MonitorServer held by the same fixture and checks both sides: what
 * the client reports about itself and what the server recorded in `server.Got`. A typical test
 * starts the monitor, waits for the login, feeds it log items or pushes notices, and steps it with
 * Update until the expected batches have arrived. Work done on other threads is awaited through
 * `device->WaitUntil`, and silence is shown by a short wait that has to run out. The snapshot
 * tests call the node builders directly and need no connection. The last test follows one secret
 * through the console, the network log and the monitor.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/environment/Logs.h"
#include "framework/net/CredentialMask.h"
#include "framework/monitor/StateMonitor.h"
#include "framework/monitor/tests/MonitorServer.h"
#include "framework/net/testing/NetTestRecords.h"
#include "framework/net/testing/RecordingDevice.h"

using namespace StateMonitoring;
using StateMonitoring::Testing::MonitorServer;
using Tessil::LogMessageType;
using Tessil::NetworkDirection;
using Tessil::String;
using Tessil::Value;
using Tessil::Dez::Mapping::DezMapper;
using Tessil::Dez::VirtualDom::DezTree;
using Tessil::Networking::Testing::ScopedDevice;

namespace MonitorTest {
// The same text is the prefix of the names expected further down, such as "MonitorTest.Command".
inline constexpr const char* TessilNamespace = "MonitorTest";
// Provided and resolved in the mapping snapshot test, where its collection has to show up.
class Service : public Tessil::Object {
    TESSIL_CLASS(Service, Tessil::Object)
};
// Provided and disposed of at once, so its collection exists but is empty and has to be missing
// from the snapshot.
class Unused : public Tessil::Object {
    TESSIL_CLASS(Unused, Tessil::Object)
};
// Passed to DoNotProvide and never provided, which puts its short name under the Disabled branch.
class Blocked : public Tessil::Object {
    TESSIL_CLASS(Blocked, Tessil::Object)
};
class Command : public Tessil::Object {
    TESSIL_CLASS(Command, Tessil::Object)
};
// The body stays empty because the test looks at which handler was resolved, not at what the
// handler does.
class CommandHandler : public Tessil::Dez::Mapping::IDezHandler<Command> {
public:
    void Handle(const std::shared_ptr<Command>&) override {}
};
}  // namespace MonitorTest

namespace {

// Length of the waits that are expected to fail. A passing run spends the full 300 ms at every
// use, so it trades test time against the chance to notice a late message.
constexpr auto Quiet = std::chrono::milliseconds(300);

// Leaves the monitor created but not started, so a test can still change LoginIP, add event
// handlers or withhold replies before the first connection.
class MonitorClientTest : public ::testing::Test {
protected:
    MonitorClientTest() {
        // The fixture is built anew for each test, so this registration is repeated within one
        // process and has to tolerate that.
        NetTest::RegisterNetTestFamily();
        // Create also offers the monitor through the mapper, which is why
        // `mapper->Get<StateMonitor>()` finds it and why it turns up in the mapping snapshot.
        monitor = StateMonitor::Create(tree, mapper);
        monitor->PacketFormat = Tessil::PacketFormats::Bson;
        // The server is an earlier member, so its port is already known here. It has to be set
        // before Start, which is what connects.
        monitor->LoginPort = server.Server.Port();
    }
    ~MonitorClientTest() override {
        // Stop clears the tree, so a null Tree marks a monitor the test has already stopped.
        if (monitor->Tree()) monitor->Stop();
    }

    // Waits for an idle channel as well as for the flag: a batch or snapshot needs the channel
    // free, and the login request may still hold it when the flag goes up. ASSERT_TRUE needs a
    // void function and leaves this helper only, so after a failed login the calling test still
    // runs on.
    void StartAndLogIn() {
        monitor->Start();
        ASSERT_TRUE(device->WaitUntil([&] { return monitor->IsLoggedIn() && !ChannelBusy(); }));
    }
    // Client() is null until a Start has got past the address check, so call this after a
    // successful Start only.
    bool ChannelBusy() const { return monitor->Client()->IsChannelBusy(StateMonitor::MonitorChannel); }
    // The text travels as a string Value and therefore arrives in quotes: Log("first") is seen by
    // the server as "\"first\"".
    void Log(const char* text) {
        monitor->AddNetworkLog(LogMessageType::Info, NetworkDirection::Upload, String("Game"), String("c"), Value(text));
    }
    // Steps until the server holds `count` batches.
    bool StepUntilBatches(std::size_t count) {
        // Each poll calls Update, because pending items go out from there; waiting alone would
        // never fill the server. The count runs from the start of the test, so the second batch is
        // awaited with 2, not with 1.
        return device->WaitUntil([&] {
            monitor->Update();
            return server.Got.LogCount() >= count;
        });
    }
    // Joins the items of all batches in order of arrival. An item without a value still takes a
    // place, as "(none)", so an index here matches the same index in `server.Got.Items()`.
    std::vector<std::string> ItemTexts() {
        std::vector<std::string> out;
        for (const auto& i : server.Got.Items()) out.push_back(i->Value ? i->Value->Text.str() : "(none)");
        return out;
    }

    // Members are built top to bottom and destroyed bottom to top: the device is there before the
    // server and the monitor and outlives both, and the server is still up when the fixture lets
    // go of its monitor.
    ScopedDevice device;
    MonitorServer server;
    std::shared_ptr<DezTree> tree = std::make_shared<DezTree>();
    std::shared_ptr<DezMapper> mapper = std::make_shared<DezMapper>();
    std::shared_ptr<StateMonitor> monitor;
};

}  // namespace

// Each call passes one null and one good argument, and the parameter name is compared, so two
// swapped checks would be noticed. FAIL() is reached when nothing was thrown; it returns from the
// test and is not itself caught.
TEST(StateMonitorCreateTest, NeedsATreeAndAMapper) {
    auto tree = std::make_shared<DezTree>();
    auto mapper = std::make_shared<DezMapper>();
    try {
        StateMonitor::Create(nullptr, mapper);
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "tree");
    }
    try {
        StateMonitor::Create(tree, nullptr);
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "mapper");
    }
}

TEST_F(MonitorClientTest, LogsInUnderItsNameAndStopsCleanly) {
    EXPECT_EQ(mapper->Get<StateMonitor>(), monitor);
    // Raised on the channel's thread, after the logged-in flag is set.
    std::atomic<bool> loggedInSeen = false;
    // Added before the login starts, since the event can fire before StartAndLogIn returns. The
    // flag stores the whole condition as it stood at the moment of the event: the right sender,
    // and IsLoggedIn already true.
    monitor->LoggedIn.Add([&](Tessil::Object* sender, const Tessil::EventArgsBase&) {
        loggedInSeen = sender == monitor.get() && monitor->IsLoggedIn();
    });
    StartAndLogIn();
    EXPECT_EQ(server.Got.Logins, (std::vector<std::string>{"default"}));
    // The flag and this line are not set in one step, so the text is awaited and not checked at
    // once.
    EXPECT_TRUE(device->WaitUntil([&] { return device->HasText("State monitor logged in."); }));
    EXPECT_TRUE(device->WaitUntil([&] { return loggedInSeen.load(); }));
    // Has to match the monitor's own wording, spelling included; the two change together.
    EXPECT_TRUE(device->HasText("State monitor connecting... Packet foramt : Bson, Compressed : False"));
    // Its own traffic stays out of the network log.
    EXPECT_TRUE(device->NetworkLogs().empty());

    monitor->Stop();
    EXPECT_TRUE(device->HasText("State monitor stopped."));
    EXPECT_EQ(monitor->Tree(), nullptr);
    EXPECT_EQ(monitor->Mapper(), nullptr);
    EXPECT_EQ(monitor->Sender(), nullptr);
    EXPECT_EQ(mapper->Get<StateMonitor>(), nullptr);
    // Stop closes the client but keeps it, so Client() can still be asked afterwards.
    EXPECT_FALSE(monitor->Client()->IsConnected());
    EXPECT_TRUE(monitor->IsLoggedIn());  // never reset

    // Stopped: neither a full-state request nor a log item goes out.
    monitor->SendState();
    Log("late");
    EXPECT_EQ(monitor->PendingCount(), 0u);
}

// Comparing the client pointer shows that neither a second Start nor a Start after Stop replaces
// the client. The accepted count and the login count confirm the same from the server's side.
TEST_F(MonitorClientTest, StartTwiceMakesOneClientAndNoneAfterStop) {
    monitor->Start();
    const auto client = monitor->Client();
    monitor->Start();
    EXPECT_EQ(monitor->Client(), client);
    ASSERT_TRUE(device->WaitUntil([&] { return monitor->IsLoggedIn(); }));
    monitor->Stop();
    monitor->Start();
    EXPECT_EQ(monitor->Client(), client);
    EXPECT_FALSE(device->WaitUntil([&] { return server.Server.AcceptedCount() > 1; }, Quiet));
    EXPECT_EQ(server.Got.LoginCount(), 1u);
}

// The addresses cover a private network, the wildcard address, a host name and an IPv6 form that
// wraps an IPv4 address. Each one has to be refused before a client is made, hence the null
// Client().
TEST_F(MonitorClientTest, OnlyLoopbackAddressesAreContacted) {
    for (const char* ip : {"10.0.0.1", "0.0.0.0", "example.com", "", "::ffff:10.0.0.1"}) {
        SCOPED_TRACE(ip);
        // Without this, the refusal logged for the previous address would satisfy the check for
        // the next one.
        device->ClearLogs();
        monitor->LoginIP = String(ip);
        monitor->Start();
        EXPECT_EQ(monitor->Client(), nullptr);
        EXPECT_TRUE(device->HasTextContaining("State monitor refused to connect"));
    }
    EXPECT_EQ(server.Server.AcceptedCount(), 0u);
    // A refused Start does not use the monitor up: the same object logs in once the address is a
    // loopback one.
    monitor->LoginIP = String("127.0.0.1");
    StartAndLogIn();
}

// An item logged before the login is dropped, not queued, so "too early" must not appear among the
// texts at the end.
TEST_F(MonitorClientTest, NothingIsKeptBeforeTheConnectionIsUp) {
    Log("too early");
    EXPECT_EQ(monitor->PendingCount(), 0u);
    StartAndLogIn();
    Log("first");
    // Switching off has two effects: "off" is not taken in, and Update leaves the waiting "first"
    // where it is, so the count stays at 1. Switching on again sends that item.
    monitor->LogEnabled(false);
    Log("off");
    monitor->Update();
    EXPECT_EQ(monitor->PendingCount(), 1u);
    monitor->LogEnabled(true);
    ASSERT_TRUE(StepUntilBatches(1));
    EXPECT_EQ(ItemTexts(), (std::vector<std::string>{"\"first\""}));
    const auto item = server.Got.Items().at(0);
    // The logging enums passed by Log arrive as their monitor counterparts, and its two strings
    // arrive as the session and channel ids.
    EXPECT_EQ(item->Priority, MonitorLogMessageType::Info);
    EXPECT_EQ(item->Direction, MonitorNetworkDirection::Upload);
    EXPECT_EQ(item->SessionId, String("Game"));
    EXPECT_EQ(item->ChannelId, String("c"));
}

// While "a" and "b" wait for their reply, "c" and "d" collect on the client. Once the reply is let
// through, both leave together, which gives two batches of two items and not three or four small
// ones.
TEST_F(MonitorClientTest, OneBatchIsInFlightAndTheNextGathersMeanwhile) {
    StartAndLogIn();
    // The server still records what it receives but does not answer, which keeps the client's
    // channel busy.
    server.Server.HoldReplies(true);
    Log("a");
    Log("b");
    ASSERT_TRUE(StepUntilBatches(1));
    Log("c");
    Log("d");
    // Update keeps being called during the wait, so the missing second batch is due to the
    // unanswered first one and not to a lack of stepping.
    EXPECT_FALSE(device->WaitUntil(
        [&] {
            monitor->Update();
            return server.Got.LogCount() > 1;
        },
        Quiet));
    EXPECT_EQ(monitor->PendingCount(), 2u);
    // Two calls are needed: this one lets later replies through, and ReleaseReplies then sends the
    // ones held so far.
    server.Server.HoldReplies(false);
    server.Server.ReleaseReplies();
    ASSERT_TRUE(StepUntilBatches(2));
    // Logs is read directly, so the test takes the lock itself. It does so after the last wait,
    // which leaves the server free to record while the test is polling.
    std::lock_guard<std::mutex> g(server.Got.Lock);
    EXPECT_EQ(server.Got.Logs[0]->Items.size(), 2u);
    EXPECT_EQ(server.Got.Logs[1]->Items.size(), 2u);
    EXPECT_EQ(server.Got.Logs[1]->Items[1]->Value->Text, String("\"d\""));
}

// With a limit of 3, logging 1 to 5 pushes out 1 and 2 and keeps 3, 4 and 5. The second batch
// opens with a warning that names the 2 dropped items, so the server ends up with five texts: "in
// flight", the warning, and the three survivors.
TEST_F(MonitorClientTest, AFullBatchDropsTheOldestAndSaysHowMany) {
    StartAndLogIn();
    server.Server.HoldReplies(true);
    Log("in flight");
    ASSERT_TRUE(StepUntilBatches(1));
    // Lowered after "in flight" has left, so that item does not count towards the limit.
    monitor->MaxPendingItems(3);
    for (const char* t : {"1", "2", "3", "4", "5"}) Log(t);
    EXPECT_EQ(monitor->PendingCount(), 3u);
    server.Server.HoldReplies(false);
    server.Server.ReleaseReplies();
    ASSERT_TRUE(StepUntilBatches(2));
    std::vector<std::string> texts = ItemTexts();
    ASSERT_EQ(texts.size(), 5u);
    // Skips the first batch's single item and the warning.
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 2, texts.end()),
              (std::vector<std::string>{"\"3\"", "\"4\"", "\"5\""}));
    EXPECT_NE(texts[1].find("dropped 2 network log items"), std::string::npos) << texts[1];
    EXPECT_EQ(server.Got.Items()[1]->Priority, MonitorLogMessageType::Warning);
}

// The login request arrives but stays unanswered, so the pushed LoginResult is the one thing that
// can raise the flag. The "logged in." line belongs to the answered request and must not appear
// here.
TEST_F(MonitorClientTest, APushedLoginResultAlsoLogsIn) {
    server.Server.WithholdReplies(true);
    monitor->Start();
    ASSERT_TRUE(device->WaitUntil([&] { return server.Got.LoginCount() == 1; }));
    EXPECT_FALSE(monitor->IsLoggedIn());
    server.Push(Value(std::make_shared<LoginResult>()));
    EXPECT_TRUE(device->WaitUntil([&] { return monitor->IsLoggedIn(); }));
    EXPECT_FALSE(device->HasText("State monitor logged in."));
}

// A request that meets a busy channel is dropped, not postponed. After the channel is free a new
// request is needed, and it yields one state with the tree first and the mapping second.
TEST_F(MonitorClientTest, AFullStateRequestWhileABatchWaitsGetsNoSnapshot) {
    StartAndLogIn();
    server.Server.HoldReplies(true);
    Log("waiting");
    ASSERT_TRUE(StepUntilBatches(1));
    server.Push(Value(std::make_shared<RequestFullStateNotify>()));
    EXPECT_FALSE(device->WaitUntil([&] { return server.Got.StateCount() > 0; }, Quiet));

    server.Server.HoldReplies(false);
    server.Server.ReleaseReplies();
    // Released replies still have to reach the client; pushing before the channel is idle would
    // lose the second request like the first.
    ASSERT_TRUE(device->WaitUntil([&] { return !ChannelBusy(); }));
    server.Push(Value(std::make_shared<RequestFullStateNotify>()));
    ASSERT_TRUE(device->WaitUntil([&] { return server.Got.StateCount() == 1; }));
    std::lock_guard<std::mutex> g(server.Got.Lock);
    const auto& nodes = server.Got.States[0]->Nodes;
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->Text, String("DezTree"));
    EXPECT_EQ(nodes[1]->Text, String("DezMapping"));
}

// Of the four notices, the first has no keys, the second has a foreign key and the third is of
// another type. The last one names the included key twice and may raise the event once: it counts
// per notice, not per matching key.
TEST_F(MonitorClientTest, AssetNoticesRaiseTheEventOnlyForIncludedKeys) {
    std::atomic<int> raised = 0;  // raised on the channel's thread
    monitor->AssetUpdated.Add([&](Tessil::Object*, const Tessil::EventArgsBase&) { ++raised; });
    monitor->AddIncludedAssetKey(String("Ui/Main"));
    StartAndLogIn();
    auto notice = [](std::vector<String> keys) {
        auto n = std::make_shared<AssetUpdateNotify>();
        n->AssetKeys = std::move(keys);
        return Value(n);
    };
    server.Push(notice({}));
    server.Push(notice({String("Other")}));
    server.Push(Value(std::make_shared<RequestConsoleCommandNotify>()));
    server.Push(notice({String("Other"), String("Ui/Main"), String("Ui/Main")}));
    // This wait ends at the first raise; the quiet one after it shows that no other notice and no
    // repeated key adds another.
    ASSERT_TRUE(device->WaitUntil([&] { return raised > 0; }));
    EXPECT_FALSE(device->WaitUntil([&] { return raised > 1; }, Quiet));
}

// The same kinds of calls are made twice. With the switch off they leave nothing pending, so
// whatever the server receives comes from the second round.
TEST_F(MonitorClientTest, StoreAndMapperEventsAreLoggedOnlyWhenSwitchedOn) {
    StartAndLogIn();
    tree->SetData("Player.Gold", Value(int32_t{5}));
    tree->UpdateData("Player.Gold");
    mapper->ProvideHandler<MonitorTest::Command>(std::make_shared<MonitorTest::CommandHandler>());
    mapper->Handle(std::make_shared<MonitorTest::Command>());
    EXPECT_EQ(monitor->PendingCount(), 0u);

    monitor->LogDezEnabled(true);
    // One entry names a full path, the other a prefix that covers "LudraDez.ClassActive". The two
    // SetData calls on them below must leave no item.
    monitor->AddDisabledPath("UpdateAction");
    monitor->AddDisabledPrefix(String("LudraDez"));
    tree->SetData("UpdateAction", Value(int32_t{1}));
    tree->SetData("LudraDez.ClassActive", Value(true));
    tree->SetData("Player.Gold", Value(int32_t{6}));
    tree->UpdateData("Player.Gold");
    mapper->Handle(std::make_shared<MonitorTest::Command>());
    ASSERT_TRUE(StepUntilBatches(1));
    std::vector<std::string> seen;
    for (const auto& i : server.Got.Items()) {
        // For these items the session id carries the kind of event and the channel id the path or
        // the type. Setting Player.Gold to 6 therefore reads "Dez.Set Player.Gold 6", while an
        // update carries no value and shows null.
        seen.push_back(i->SessionId.str() + " " + i->ChannelId.str() + " " + i->Value->Text.str());
        EXPECT_EQ(i->Priority, MonitorLogMessageType::Debug);
        EXPECT_EQ(i->Direction, MonitorNetworkDirection::None);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Dez.Set Player.Gold 6", "Dez.Update Player.Gold null",
                                              "Mapper.Handler MonitorTest.Command \"MonitorTest.CommandHandler\""}));
}

// The builder is static and works on any tree, so the monitor is never started here. "b.x" makes a
// folder "b" that has to stay apart from the value "B".
TEST_F(MonitorClientTest, TheTreeSnapshotSortsNodesAndMasksSecretKeys) {
    tree->SetData("b.x", Value(int32_t{1}));
    tree->SetData("B", Value("upper"));
    tree->SetData("a", Value("text"));
    tree->SetData("Login.Password", Value("hunter2"));
    // One listener on "a", so that its Info has to begin with "@1 ".
    auto listener = tree->AddDataListener<Tessil::String>("a", Tessil::Delegate<void(Tessil::String)>([](Tessil::String) {}));
    auto root = StateMonitor::CreateDezTreeNode(*tree);
    EXPECT_EQ(root->Name, String("DezTree"));
    EXPECT_EQ(root->Icon, String("*CoreIcon|Node"));
    std::vector<std::string> texts;
    for (const auto& c : root->ChildNodes) texts.push_back(c->Text.str());
    // The order ignores case first: plain byte order would put "B" and "Login" before "a", and
    // insertion order would start with "b".
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "B", "Login"}));

    const auto& a = *root->ChildNodes[0];
    EXPECT_EQ(a.Name, String("Dez"));
    EXPECT_EQ(a.Preview, String("\"text\""));
    const auto node = tree->FindNode("a");
    // The counter is read from the node, so the test does not fix how many steps one SetData adds.
    EXPECT_EQ(a.Info.str(), "@" + std::to_string(node->ListenerCount()) + " #" + std::to_string(node->Counter()));
    EXPECT_EQ(a.Info.str().substr(0, 3), "@1 ");
    EXPECT_EQ(a.Icon, String("*CoreIcon|Value"));
    EXPECT_EQ(root->ChildNodes[1]->Icon, String("*CoreIcon|Folder"));
    EXPECT_EQ(root->ChildNodes[1]->ChildNodes.at(0)->Text, String("x"));
    const auto& password = *root->ChildNodes[3]->ChildNodes.at(0);
    EXPECT_EQ(password.Text, String("Password"));
    EXPECT_EQ(password.Preview, String(Tessil::Networking::CredentialMask::Mask));
}

TEST_F(MonitorClientTest, TheMappingSnapshotListsOnlyUsedCollectionsAndAlwaysTheDisabled) {
    // The handle is held and not disposed of: as the Unused line below shows, disposing of it
    // takes the object out again.
    auto offer = mapper->Provide<MonitorTest::Service>(std::make_shared<MonitorTest::Service>());
    mapper->Get<MonitorTest::Service>();
    mapper->Provide<MonitorTest::Unused>(std::make_shared<MonitorTest::Unused>())->Dispose();
    auto root = monitor->CreateDezMappingNode(*mapper);
    EXPECT_EQ(root->Icon, String("*CoreIcon|Mapping"));
    std::vector<std::string> kinds;
    for (const auto& c : root->ChildNodes) kinds.push_back(c->Text.str() + " " + c->Icon.str());
    EXPECT_EQ(kinds, (std::vector<std::string>{"Object *CoreIcon|Object", "Handler *CoreIcon|Command",
                                               "Producer *CoreIcon|Produce", "Assembler *CoreIcon|Produce",
                                               "Mediator *CoreIcon|Mediator", "Disabled *CoreIcon|Remove"}));
    // Unlike an emptied type collection, the Disabled branch is listed even with nothing in it, so
    // index 5 is valid in both snapshots.
    EXPECT_TRUE(root->ChildNodes[5]->ChildNodes.empty());
    // The monitor itself and the service; the emptied collection is left out.
    std::vector<std::string> types;
    for (const auto& t : root->ChildNodes[0]->ChildNodes) types.push_back(t->Text.str());
    EXPECT_EQ(types, (std::vector<std::string>{"Service", "StateMonitor"}));
    const auto& service = *root->ChildNodes[0]->ChildNodes[0];
    EXPECT_EQ(service.Name, String("Type"));
    EXPECT_EQ(service.Preview, String("[1 items]"));
    ASSERT_EQ(service.ChildNodes.size(), 1u);
    EXPECT_EQ(service.ChildNodes[0]->Preview, String("Preset"));
    EXPECT_EQ(service.ChildNodes[0]->Info, String("#1(0)"));
    EXPECT_EQ(service.Info, String("#1(0)"));

    mapper->DoNotProvide<MonitorTest::Blocked>();
    auto again = monitor->CreateDezMappingNode(*mapper);
    ASSERT_EQ(again->ChildNodes[5]->ChildNodes.size(), 1u);
    EXPECT_EQ(again->ChildNodes[5]->ChildNodes[0]->Text, String("Blocked"));
}

TEST_F(MonitorClientTest, AReconnectedClientLogsInAgain) {
    StartAndLogIn();
    EXPECT_TRUE(device->WaitUntil([&] { return device->HasText("State monitor logged in."); }));
    // Added once the first login has been logged, so any count would come from the second one.
    std::atomic<int> loggedIn = 0;
    monitor->LoggedIn.Add([&](Tessil::Object*, const Tessil::EventArgsBase&) { ++loggedIn; });
    // A request that waits past the channel's time-out makes the client reconnect.
    server.Server.HoldReplies(true);
    Log("stuck");
    ASSERT_TRUE(StepUntilBatches(1));
    // With a span of zero, the batch that is already waiting is overdue at once.
    monitor->Client()->ChannelTimeOutSpan(Tessil::TimeSpan(0));
    // ReleaseReplies is left out on purpose of the scenario: the second login gets its answer
    // while the stuck batch stays unanswered.
    server.Server.HoldReplies(false);
    monitor->SendState();
    ASSERT_TRUE(device->WaitUntil([&] { return server.Got.LoginCount() == 2; }));
    EXPECT_TRUE(device->WaitUntil([&] { return device->HasText("State monitor host relogged in."); }));
    EXPECT_EQ(server.Got.Logins, (std::vector<std::string>{"default", "default"}));
    EXPECT_EQ(loggedIn, 0);  // a re-login raises no event
}

// Uses no fixture because the monitor has to be destroyed while the tree and the mapper live on.
// It is never started, so the handlers checked first were attached by Create.
TEST(StateMonitorLifetimeTest, AGoneMonitorLeavesTheStoreEvents) {
    ScopedDevice device;
    auto tree = std::make_shared<DezTree>();
    auto mapper = std::make_shared<DezMapper>();
    auto monitor = StateMonitor::Create(tree, mapper);
    EXPECT_TRUE(tree->PathSet.HasHandlers());
    EXPECT_TRUE(mapper->HandlerResolved.HasHandlers());
    monitor->Stop();
    EXPECT_TRUE(tree->PathSet.HasHandlers());  // Stop keeps them
    // By now the mapper no longer offers the monitor, and the checks below hold only if its
    // destructor runs here. Another owner of the pointer would keep the handlers attached.
    monitor.reset();
    EXPECT_FALSE(tree->PathSet.HasHandlers());
    EXPECT_FALSE(tree->PathUpdate.HasHandlers());
    EXPECT_FALSE(tree->PathDoAction.HasHandlers());
    EXPECT_FALSE(mapper->HandlerResolved.HasHandlers());
    EXPECT_FALSE(mapper->ProducerResolved.HasHandlers());
    EXPECT_FALSE(mapper->AssemblerResolved.HasHandlers());
}

// One secret-bearing line through the three places a log entry is shown: the
// console (any device's plain log), the network log, and the state monitor.
// Each shows it masked the same way, and the record logged stays untouched.
TEST_F(MonitorClientTest, ASecretInALogLineIsMaskedOnTheConsoleTheNetworkLogAndTheMonitor) {
    const std::string line = R"(login refused {"Password":"hunter2","MD5":"tok123"} for bob)";
    const std::string masked = R"(login refused {"Password":"******","MD5":"******"} for bob)";
    // Pins the expected text first, so a later mismatch points at the place that shows the line
    // and not at the masking itself.
    ASSERT_EQ(Tessil::Networking::CredentialMask::Scrub(line), masked);
    StartAndLogIn();
    // Clears what the login logged; the count of two network entries below depends on it.
    device->ClearLogs();

    Tessil::Logs::LogInfo(line);
    Tessil::Logs::AddNetworkLog(LogMessageType::Info, NetworkDirection::Upload, String("Game"), String("c"),
                                Tessil::LogMessage(line));
    // A record holds its secrets in members and not in text, so this entry checks a second way of
    // masking.
    auto login = std::make_shared<NetTest::TestLogin>();
    login->UserName = String("bob");
    login->Password = String("hunter2");
    login->MD5 = String("tok123");
    Tessil::Logs::AddNetworkLog(LogMessageType::Info, NetworkDirection::Upload, String("Game"), String("c"),
                                Tessil::LogMessage("TestLogin", Value(login)));
    Log(line.c_str());
    ASSERT_TRUE(StepUntilBatches(1));

    EXPECT_TRUE(device->HasText(masked));
    const auto network = device->NetworkLogs();
    ASSERT_EQ(network.size(), 2u);
    EXPECT_EQ(network[0].Text, masked);
    auto shown = network[1].Data.ObjectAs<NetTest::TestLogin>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Password, String("******"));
    EXPECT_EQ(shown->MD5, String("******"));
    EXPECT_EQ(shown->UserName, String("bob"));
    EXPECT_EQ(login->Password, String("hunter2"));  // a masked copy was logged
    {
        std::lock_guard<std::mutex> g(server.Got.Lock);
        ASSERT_EQ(server.Got.Logs[0]->Items.size(), 1u);
        // The expected text goes through FromObject too, which puts the same quotes around both
        // sides.
        EXPECT_EQ(server.Got.Logs[0]->Items[0]->Value->Text, StateNode::FromObject(Value(masked))->Text);
    }
    // Sweeps all entries, so a secret in a line that no check above names is found as well.
    for (const auto& entry : device->Logs()) {
        EXPECT_EQ(entry.Text.find("hunter2"), std::string::npos) << entry.Text;
        EXPECT_EQ(entry.Text.find("tok123"), std::string::npos) << entry.Text;
    }
}
