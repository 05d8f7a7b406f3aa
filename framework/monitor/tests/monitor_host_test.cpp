/*
 * Runs the monitor inside a LudraDezApplication instead of creating it by hand. The fixture
 * registers the monitor with the host and points the login port at a test server; each test then
 * sets the switch, initialises the application and moves it on with fixed steps. The first test
 * shows that nothing connects without the switch. The second sends a login with secrets over a
 * separate game connection, looks for it on the monitor server in masked form, and then requests a
 * snapshot that has to be read on the main thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/ludra/tests/HostTestSupport.h"
#include "framework/monitor/StateMonitor.h"
#include "framework/monitor/tests/MonitorServer.h"
#include "framework/net/CredentialMask.h"
#include "framework/net/TcpNetworkClient.h"
#include "framework/net/testing/NetTestRecords.h"

using namespace StateMonitoring;
using StateMonitoring::Testing::MonitorServer;
using Tessil::String;
using Tessil::Value;
using Tessil::LudraDez::LudraDezApplication;
using Tessil::LudraDez::LudraDezSingleton;

namespace {

// The game's side: answers a login with a reply.
class GameLoginCommand final : public Tessil::Networking::NetworkCommandOf<NetTest::TestLogin, NetTest::TestReply> {
public:
    String FullName() const override { return String("Game.Login"); }
    bool IsPublicCommand() const override { return true; }

protected:
    std::shared_ptr<NetTest::TestReply> Execute(Tessil::Networking::NetworkSession*,
                                                const Tessil::Networking::INetworkInfo&,
                                                const std::shared_ptr<NetTest::TestLogin>&) override {
        // The request is not looked at; the test needs a finished exchange, not a real login.
        return NetTest::MakeReply(1, "welcome");
    }
};

class MonitorHostTest : public Tessil::LudraDez::Testing::HostTest {
protected:
    MonitorHostTest() {
        NetTest::RegisterNetTestFamily();
        // Registration and port both have to be in place before Initialize, which the tests call
        // themselves so that they can set MonitorEnabled first.
        StateMonitor::RegisterWithHost();
        LudraDezApplication::MonitorLoginPort = monitorServer.Server.Port();
    }
    // Runs before the members are destroyed, so the application is gone before the monitor server
    // is. The second test has already called Quit by then, so a repeated call has to be harmless.
    ~MonitorHostTest() override { LudraDezApplication::Quit(); }

    // Runs fixed steps (each drains the main-thread queue) until `done` holds.
    bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        // A steady clock keeps the timeout right when the system time is changed.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            // Steps on the calling thread, which makes the test's own thread the main thread. The
            // condition is checked after the step, and the short sleep then gives the network
            // threads time to run.
            FixedSteps(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    std::shared_ptr<StateMonitor> Monitor() const {
        auto app = LudraDezApplication::Instance();
        // Null without an application, without a monitor, or with a monitor of another type, so
        // one check by the caller covers all three.
        return app ? std::dynamic_pointer_cast<StateMonitor>(app->Monitor()) : nullptr;
    }

    MonitorServer monitorServer;
};

// Looks at direct children only and passes over null ones.
bool HasChild(const StateNode& node, const std::string& text) {
    for (const auto& c : node.ChildNodes)
        if (c && c->Text.str() == text) return true;
    return false;
}

}  // namespace

// The port leads to a listening server, so an attempt to connect would be accepted and counted
// within the 300 ms.
TEST_F(MonitorHostTest, WithoutTheDeveloperSettingNoMonitorExistsAndNothingConnects) {
    LudraDezApplication::Initialize();
    LudraDezSingleton::Instance();
    EXPECT_EQ(LudraDezApplication::Instance()->Monitor(), nullptr);
    EXPECT_FALSE(StepUntil([&] { return monitorServer.Server.AcceptedCount() > 0; }, std::chrono::milliseconds(300)));
}

TEST_F(MonitorHostTest, SecretsStayMaskedAndTheSnapshotIsBuiltOnTheMainThread) {
    // Has to be set before Initialize; the first test shows that no monitor exists without it.
    LudraDezApplication::MonitorEnabled = true;
    // A value the snapshot reads through a getter that notes its thread.
    std::vector<std::thread::id> readOn;
    auto computed = Tessil::Dez::VirtualDom::DezTree::Global()->SetComputedData<int32_t>(
        "Probe.Value", Tessil::Delegate<int32_t()>([&] {
            readOn.push_back(std::this_thread::get_id());
            return 7;
        }),
        Tessil::Delegate<void(int32_t)>());
    LudraDezApplication::Initialize();
    LudraDezSingleton::Instance();
    auto monitor = Monitor();
    ASSERT_NE(monitor, nullptr);
    ASSERT_TRUE(StepUntil([&] { return monitor->IsLoggedIn(); }));
    EXPECT_EQ(monitorServer.Got.Logins, (std::vector<std::string>{"default"}));

    // The game's own connection, whose traffic the host forwards to the monitor.
    Tessil::Networking::Testing::LoopbackServer game(Tessil::PacketFormats::Bson, true);
    game.AddCommand(std::make_shared<GameLoginCommand>());
    game.Start();
    Tessil::Networking::Client::TcpNetworkClient client(Tessil::PacketFormats::Bson, true, true, true);
    client.Connect("127.0.0.1", game.Port());
    ASSERT_TRUE(StepUntil([&] { return client.IsConnected(); }));
    auto login = std::make_shared<NetTest::TestLogin>();
    login->UserName = String("bob");
    login->Password = String("hunter2");
    login->MD5 = String("tok123");
    bool replied = false;
    client.Send<NetTest::TestReply>(Value(login), Tessil::Networking::NetworkDeliveryMethods::Default, 1)
        ->OnResult([&](const std::shared_ptr<NetTest::TestReply>&) { replied = true; });
    ASSERT_TRUE(StepUntil([&] { return replied; }));

    // The monitor server sees the logged login with the secrets masked.
    const std::string mask(Tessil::Networking::CredentialMask::Mask);
    std::shared_ptr<StateNode> logged;
    // Other traffic may be logged as well, so the items are searched for the record's short name
    // instead of being taken by position.
    ASSERT_TRUE(StepUntil([&] {
        for (const auto& item : monitorServer.Got.Items())
            if (item->Value && item->Value->Text == String("{TestLogin}")) logged = item->Value;
        return logged != nullptr;
    }));
    EXPECT_TRUE(HasChild(*logged, "Password : " + mask));
    EXPECT_TRUE(HasChild(*logged, "MD5 : " + mask));
    EXPECT_TRUE(HasChild(*logged, "UserName : bob"));
    // The raw bytes are searched too, since a secret could sit in a field that the node checks
    // above do not read. Finding "bob" first shows that the search works on this stream.
    const std::string bytes = monitorServer.Tap->Bytes();
    EXPECT_NE(bytes.find("bob"), std::string::npos);  // the tap sees plain text
    EXPECT_EQ(bytes.find("hunter2"), std::string::npos);
    EXPECT_EQ(bytes.find("tok123"), std::string::npos);

    // A full-state request: one snapshot, read on the main thread.
    ASSERT_TRUE(StepUntil([&] { return !monitor->Client()->IsChannelBusy(StateMonitor::MonitorChannel); }));
    // Forgets earlier reads so that the thread check covers the snapshot. The wait before it is
    // needed because a request that meets a busy channel gets no snapshot.
    readOn.clear();
    monitorServer.Push(Value(std::make_shared<RequestFullStateNotify>()));
    ASSERT_TRUE(StepUntil([&] { return monitorServer.Got.StateCount() == 1; }));
    EXPECT_FALSE(StepUntil([&] { return monitorServer.Got.StateCount() > 1; }, std::chrono::milliseconds(200)));
    {
        std::lock_guard<std::mutex> g(monitorServer.Got.Lock);
        const auto& nodes = monitorServer.Got.States[0]->Nodes;
        ASSERT_EQ(nodes.size(), 2u);
        EXPECT_EQ(nodes[0]->Text, String("DezTree"));
        EXPECT_EQ(nodes[1]->Text, String("DezMapping"));
        EXPECT_TRUE(HasChild(*nodes[0], "Probe"));
    }
    // Without this check the loop below would pass even if the getter had never been called.
    ASSERT_FALSE(readOn.empty());
    for (const auto& id : readOn) EXPECT_EQ(id, std::this_thread::get_id());

    client.Close(String("bye"));
    game.Stop();
    LudraDezApplication::Quit();
    // The test's own pointer keeps the monitor alive after Quit, so its closed client can still be
    // examined.
    EXPECT_NE(monitor->Client(), nullptr);
    EXPECT_FALSE(monitor->Client()->IsConnected());
    // The getter writes to a local of this test while the tree it is set on is global, so it has
    // to be removed before the test returns.
    computed->Dispose();
}
