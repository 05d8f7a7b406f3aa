// The batched quest progress and the error reports end to end: a TCP game
// client (BSON with LZ4, replies through the main-thread queue) talking to
// the loopback server, which records what arrives and can hold its replies.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "client/ClientErrorReporter.h"
#include "client/QuestProgressBatcher.h"
#include "client/tests/ClientTestSupport.h"
#include "framework/net/TcpNetworkClient.h"
#include "framework/net/testing/LoopbackServer.h"

using namespace Tessil;
using namespace Tessil::Networking;
using namespace Tessil::Networking::Client;
using namespace Tessil::Networking::Testing;
using namespace Varnik::Protocol;
using namespace VarnikClientTest;
using Varnik::Client::ClientErrorReporter;
using Varnik::Client::QuestProgressBatcher;

namespace {

// What one request brought to the server: its channel and body.
template <class T>
struct Arrivals {
    mutable std::mutex Lock;
    std::vector<int32_t> Channels;
    std::vector<std::shared_ptr<T>> Bodies;
    void Add(int32_t channel, std::shared_ptr<T> body) {
        std::lock_guard<std::mutex> g(Lock);
        Channels.push_back(channel);
        Bodies.push_back(std::move(body));
    }
    std::size_t Count() const {
        std::lock_guard<std::mutex> g(Lock);
        return Bodies.size();
    }
    std::shared_ptr<T> At(std::size_t i) const {
        std::lock_guard<std::mutex> g(Lock);
        return Bodies.at(i);
    }
    int32_t ChannelAt(std::size_t i) const {
        std::lock_guard<std::mutex> g(Lock);
        return Channels.at(i);
    }
};

// Takes the progress; refuses the next batch when told to.
class ProgressCommand final : public NetworkCommandOf<ModifyQuestProgress, EmptyResult> {
public:
    explicit ProgressCommand(Arrivals<ModifyQuestProgress>& arrivals) : _arrivals(arrivals) {}
    String FullName() const override { return String("Varnik.Quest.ModifyQuestProgress"); }
    bool IsPublicCommand() const override { return true; }
    std::atomic<bool> FailNext{false};

protected:
    std::shared_ptr<EmptyResult> Execute(NetworkSession*, const INetworkInfo& info,
                                         const std::shared_ptr<ModifyQuestProgress>& request) override {
        _arrivals.Add(info.Channel(), request);
        if (FailNext.exchange(false)) throw ExecuteException("QuestNotFound", "no such quest");
        return std::make_shared<EmptyResult>();
    }

private:
    Arrivals<ModifyQuestProgress>& _arrivals;
};

class ReportCommand final : public NetworkCommandOf<DebugClientError, DebugClientErrorResult> {
public:
    explicit ReportCommand(Arrivals<DebugClientError>& arrivals) : _arrivals(arrivals) {}
    String FullName() const override { return String("Varnik.Debug.DebugClientError"); }
    bool IsPublicCommand() const override { return true; }

protected:
    std::shared_ptr<DebugClientErrorResult> Execute(NetworkSession*, const INetworkInfo& info,
                                                    const std::shared_ptr<DebugClientError>& request) override {
        _arrivals.Add(info.Channel(), request);
        return std::make_shared<DebugClientErrorResult>();
    }

private:
    Arrivals<DebugClientError>& _arrivals;
};

std::shared_ptr<ModifyQuestProgressItem> Item(const char* quest, int32_t index, int32_t increment) {
    auto item = std::make_shared<ModifyQuestProgressItem>();
    item->Quest = String(quest);
    item->ItemIndex = index;
    item->ValueIncrement = increment;
    return item;
}

// The quest keys of a batch, in order.
std::vector<std::string> Quests(const std::shared_ptr<ModifyQuestProgress>& batch) {
    std::vector<std::string> quests;
    for (const auto& item : batch->Items) quests.push_back(item ? item->Quest.str() : std::string("-"));
    return quests;
}

class ClientLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitializeFamilies();
        progress = std::make_shared<ProgressCommand>(progressArrivals);
        server.AddCommand(progress);
        server.AddCommand(std::make_shared<ReportCommand>(reportArrivals));
        server.Start();
        client = std::make_unique<TcpNetworkClient>(PacketFormats::Bson, true, true, true);
        client->SetName(String("GameClient"));
        sender = std::make_unique<ProtocolSender>();
        sender->SetRequester(client.get());
    }
    void TearDown() override {
        sender.reset();
        client.reset();
        server.Stop();
    }
    bool Connect() {
        client->Connect("127.0.0.1", server.Port());
        return device->WaitUntil([&] { return client->IsConnected() && server.SessionCount() > 0; });
    }
    // Pumps the main-thread queue until the channel's reply has been handled.
    bool WaitIdle(int32_t channel) {
        return device->WaitUntil([&] { return !client->IsChannelBusy(channel); });
    }
    // For what must not happen: a short bounded wait that is expected to run out.
    bool ArrivesSoon(const std::function<bool()>& done) {
        return device->WaitUntil(done, std::chrono::milliseconds(150));
    }

    ScopedDevice device;
    Arrivals<ModifyQuestProgress> progressArrivals;
    Arrivals<DebugClientError> reportArrivals;
    std::shared_ptr<ProgressCommand> progress;
    LoopbackServer server{PacketFormats::Bson, true};
    std::unique_ptr<TcpNetworkClient> client;
    std::unique_ptr<ProtocolSender> sender;
};

}  // namespace

TEST_F(ClientLoopbackTest, QuestProgressGoesOutOneBatchAtATimeOnChannelFive) {
    ASSERT_TRUE(Connect());
    QuestProgressBatcher batcher([this] { return sender.get(); });
    server.HoldReplies(true);
    batcher.Handle(Item("Quest_A", 0, 1));
    ASSERT_TRUE(device->WaitUntil([&] { return progressArrivals.Count() == 1; }));
    EXPECT_EQ(progressArrivals.ChannelAt(0), 5);
    EXPECT_EQ(Quests(progressArrivals.At(0)), (std::vector<std::string>{"Quest_A"}));

    // The reply is held: what comes meanwhile waits, step after step.
    batcher.Handle(Item("Quest_B", 1, 2));
    batcher.Handle(Item("Quest_C", 0, 3));
    batcher.Update();
    batcher.Update();
    EXPECT_FALSE(ArrivesSoon([&] { return progressArrivals.Count() > 1; }));
    EXPECT_EQ(batcher.Pending().size(), 2u);

    // The server refuses the next batch; its reply is held as well.
    progress->FailNext.store(true);
    server.ReleaseReplies();
    ASSERT_TRUE(WaitIdle(5));
    batcher.Update();
    ASSERT_TRUE(device->WaitUntil([&] { return progressArrivals.Count() == 2; }));
    EXPECT_EQ(Quests(progressArrivals.At(1)), (std::vector<std::string>{"Quest_B", "Quest_C"}));
    EXPECT_EQ(progressArrivals.At(1)->Items[1]->ValueIncrement, 3);
    batcher.Handle(Item("Quest_D", 2, 1));

    // The refusal puts the failed items behind the newer one; the next step sends them all.
    server.HoldReplies(false);
    server.ReleaseReplies();
    ASSERT_TRUE(WaitIdle(5));
    ASSERT_EQ(batcher.Pending().size(), 3u);
    batcher.Update();
    ASSERT_TRUE(device->WaitUntil([&] { return progressArrivals.Count() == 3; }));
    EXPECT_EQ(Quests(progressArrivals.At(2)), (std::vector<std::string>{"Quest_D", "Quest_B", "Quest_C"}));
    ASSERT_TRUE(WaitIdle(5));
    EXPECT_TRUE(batcher.Pending().empty());
}

TEST_F(ClientLoopbackTest, ErrorReportsGoOutOnePerStepWhileConnectedAndIdle) {
    ClientErrorReporter reporter([this] { return sender.get(); }, [] { return true; },
                                 [] { return String("http://res.example/"); });
    reporter.Report("Login failed: MD5=abc", "at Login()");
    reporter.Report("second", "at Next()");
    // Not connected yet: nothing goes out.
    reporter.Update();
    EXPECT_EQ(reporter.PendingCount(), 2u);

    ASSERT_TRUE(Connect());
    reporter.Update();
    // The reply is not handled before the queue is pumped: channel 6 is still busy.
    reporter.Update();
    EXPECT_EQ(reporter.PendingCount(), 1u);
    ASSERT_TRUE(device->WaitUntil([&] { return reportArrivals.Count() == 1; }));
    auto first = reportArrivals.At(0);
    EXPECT_EQ(reportArrivals.ChannelAt(0), 6);
    EXPECT_EQ(first->Error, "Login failed: MD5=******");
    EXPECT_EQ(first->Detial, "at Login()");
    EXPECT_EQ(first->Operator, "zu");
    EXPECT_EQ(first->AppVersion, "0.869");
    EXPECT_EQ(first->ResUrl, "http://res.example/");

    ASSERT_TRUE(WaitIdle(6));
    reporter.Update();
    ASSERT_TRUE(device->WaitUntil([&] { return reportArrivals.Count() == 2; }));
    EXPECT_EQ(reportArrivals.At(1)->Error, "second");
    EXPECT_EQ(reporter.PendingCount(), 0u);
    EXPECT_FALSE(device->HasTextContaining("abc"));
}
