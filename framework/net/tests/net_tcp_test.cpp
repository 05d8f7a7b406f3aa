/*
 * Runs the TCP client and its socket channel over real loopback connections. The TcpTest cases
 * talk to a LoopbackServer that answers with EchoCommand, while the SocketChannelTest cases drive
 * a channel directly against a bare socket that reads on demand. Two threads meet throughout: the
 * socket thread receives frames, and the main thread runs queued work when the device is pumped or
 * waited on. WaitUntil drains that queue and SpinUntil does not, so the choice between them
 * decides whether a queued reply can be handled during a wait. Tests that depend on timeouts
 * install a ManualClock, which TearDown removes again.
 */
#include <bson/bson.h>
#include <gtest/gtest.h>
#include <lz4.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/base/Clock.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/core/types/ObjectType.h"
#include "framework/net/NetworkCommand.h"
#include "framework/net/SocketChannel.h"
#include "framework/net/TcpNetworkClient.h"
#include "framework/net/testing/LoopbackServer.h"
#include "framework/net/testing/NetTestRecords.h"
#include "framework/net/testing/RecordingDevice.h"

using namespace Tessil;
using namespace Tessil::Networking;
using namespace Tessil::Networking::Client;
using namespace Tessil::Networking::Testing;
using NetTest::TestReply;
using NetTest::TestRequest;

namespace {

// Answers a request with its id; "missing" fails with DataNotFound.
class EchoCommand final : public NetworkCommandOf<TestRequest, TestReply> {
public:
    String FullName() const override { return String("NetTest.Echo"); }
    bool IsPublicCommand() const override { return true; }

protected:
    std::shared_ptr<TestReply> Execute(NetworkSession*, const INetworkInfo&,
                                       const std::shared_ptr<TestRequest>& request) override {
        // The thrown status code travels back to the client, where the future reports it through
        // OnError as "DataNotFound" in place of a result.
        if (request->Text == "missing") throw ExecuteException(String("DataNotFound").str(), "no such thing");
        return NetTest::MakeReply(request->Id, "echo");
    }
};

// What a future delivered, written from whichever thread completes it.
struct Outcome {
    std::mutex Lock;
    std::vector<int32_t> Ids;
    std::vector<std::string> Errors;
    std::thread::id Thread;
    // Counts results and errors together, so a wait for 1 ends whichever way the request finished;
    // a second completion would show as 2.
    std::size_t Count() {
        std::lock_guard<std::mutex> g(Lock);
        return Ids.size() + Errors.size();
    }
    std::vector<std::string> ErrorCodes() {
        std::lock_guard<std::mutex> g(Lock);
        return Errors;
    }
};

// Both callbacks share ownership of the outcome, so a reply that comes after the test dropped its
// handle still writes to live memory. Id and thread are stored under one lock: once Count returns
// 1 for a result, Thread is set as well.
std::shared_ptr<Outcome> Watch(const std::shared_ptr<IFutureOf<std::shared_ptr<TestReply>>>& future) {
    auto o = std::make_shared<Outcome>();
    future->OnResult([o](const std::shared_ptr<TestReply>& r) {
        std::lock_guard<std::mutex> g(o->Lock);
        o->Ids.push_back(r->Id);
        o->Thread = std::this_thread::get_id();
    });
    future->OnError([o](const std::shared_ptr<ErrorResult>& e) {
        std::lock_guard<std::mutex> g(o->Lock);
        o->Errors.push_back(e->StatusCode.str());
    });
    return o;
}

// Builds a five-byte frame header: one fixed byte, then the length with its low byte first. 2048
// is 0x800 and gives 00 08 00 00.
std::vector<uint8_t> HeaderWithLength(int32_t length) {
    std::vector<uint8_t> out{0x61};
    // Shifting the unsigned copy keeps negative lengths well defined: -1 becomes 0xFFFFFFFF and is
    // written as four FF bytes.
    const auto n = static_cast<uint32_t>(length);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(n >> (8 * i)));
    return out;
}

// Waits without draining the main-thread queue; bounded like every wait on a real socket.
bool SpinUntil(const std::function<bool()>& done) {
    // Uses the steady clock directly, so a test that freezes Clock with a ManualClock still times
    // out here after five seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class TcpTest : public ::testing::Test {
protected:
    void SetUp() override {
        NetTest::RegisterNetTestFamily();
        server.AddCommand(std::make_shared<EchoCommand>());
        server.Start();
    }
    // Some tests replace the global clock; without this reset the next test would inherit a clock
    // that stands still.
    void TearDown() override { Clock::ResetForTests(); }

    auto Send(NetworkClient& client, int32_t id, int32_t channel = 1, const char* text = "ping") {
        return client.Send<TestReply>(Value(NetTest::MakeRequest(id, text)), NetworkDeliveryMethods::Default, channel);
    }
    bool ConnectAndWait(TcpNetworkClient& client) {
        client.Connect("127.0.0.1", server.Port());
        // Both ends are awaited: the client can be connected before the server has created its
        // session, and some tests go on to use Sessions().back().
        return device->WaitUntil([&] { return client.IsConnected() && server.SessionCount() > 0; });
    }
    std::size_t CountText(const std::string& text) {
        std::size_t n = 0;
        // Compares whole texts, so "TcpNetworkClient closed" does not count an entry that ends in
        // a full stop.
        for (const auto& l : device->Logs()) n += l.Text == text ? 1 : 0;
        return n;
    }

    ScopedDevice device;
    LoopbackServer server;
};

}  // namespace

TEST_F(TcpTest, RequestIsAnsweredThroughTheMainThreadQueue) {
    TcpNetworkClient client(PacketFormats::Bson, true, true, true);
    client.SetName(String("Login"));
    std::atomic<int> connected{0};
    auto connect = client.Connect("127.0.0.1", server.Port());
    connect->OnResult([&](const std::any&) { connected.fetch_add(1); });
    ASSERT_TRUE(device->WaitUntil([&] { return client.IsConnected(); }));
    ASSERT_TRUE(device->WaitUntil([&] { return connected.load() == 1; }));

    auto ok = Watch(Send(client, 7));
    // Channel 2 lets this request be outstanding together with the one on channel 1, and a failure
    // here must not touch the other's result.
    auto missing = Watch(Send(client, 8, 2, "missing"));
    ASSERT_TRUE(device->WaitUntil([&] { return ok->Count() == 1 && missing->Count() == 1; }));
    EXPECT_EQ(ok->Ids, (std::vector<int32_t>{7}));
    // WaitUntil drains on this thread, so equality shows that the reply went through the queue and
    // was not handled where it was read.
    EXPECT_EQ(ok->Thread, std::this_thread::get_id()) << "delivered by the drained queue";
    EXPECT_EQ(missing->Ids.size(), 0u);
    EXPECT_EQ(missing->ErrorCodes(), (std::vector<std::string>{"DataNotFound"}));
    EXPECT_TRUE(device->HasText("TcpNetworkClient connected."));
    EXPECT_FALSE(client.IsChannelBusy(1));
}

TEST_F(TcpTest, WithoutQueueingRepliesAreHandledOnTheSocketThread) {
    TcpNetworkClient client(PacketFormats::Bson, true, false, false);
    ASSERT_TRUE(ConnectAndWait(client));
    // The reply waits until the watch is attached: a reply that beat it would
    // run the watch at once on this thread, as a finished future does.
    server.HoldReplies(true);
    auto reply = Watch(Send(client, 5));
    // SpinUntil leaves the queue alone: if the reply were queued by mistake, nothing would run it
    // and the wait below would fail.
    ASSERT_TRUE(SpinUntil([&] { return server.RequestCount() > 0; }));
    server.HoldReplies(false);
    server.ReleaseReplies();
    ASSERT_TRUE(SpinUntil([&] { return reply->Count() == 1; }));
    // Held while reading the fields directly. The mutex is not recursive, so Count and ErrorCodes
    // must not be called from here on.
    std::lock_guard<std::mutex> g(reply->Lock);
    EXPECT_EQ(reply->Ids, (std::vector<int32_t>{5}));
    EXPECT_NE(reply->Thread, std::this_thread::get_id());
    EXPECT_EQ(device->QueuedCount(), 0u);
}

// A request is logged once it is out, and its reply may be read at once: on
// the socket thread or through the main-thread queue, the request's entry
// still comes first, every time.
TEST_F(TcpTest, EachRequestIsLoggedBeforeItsReply) {
    for (const bool queued : {false, true}) {
        device->ClearLogs();
        // The last constructor argument turns queueing of replies on or off; both modes have to
        // give the same order.
        TcpNetworkClient client(PacketFormats::Bson, true, true, queued);
        ASSERT_TRUE(ConnectAndWait(client)) << queued;
        device->ClearLogs();
        constexpr int kTrips = 50;
        for (int i = 0; i < kTrips; ++i) {
            auto reply = Watch(Send(client, i));
            // Waiting out each trip before the next send gives a strict alternation: request at 0,
            // reply at 1, request at 2 and so on.
            ASSERT_TRUE(device->WaitUntil([&] { return reply->Count() == 1; })) << queued << " " << i;
        }
        const auto logs = device->NetworkLogs();
        ASSERT_EQ(logs.size(), 2u * kTrips) << queued;
        for (std::size_t i = 0; i < logs.size(); ++i) {
            const bool request = i % 2 == 0;
            EXPECT_EQ(logs[i].Direction, request ? NetworkDirection::Upload : NetworkDirection::Download)
                << queued << " " << i;
            EXPECT_EQ(logs[i].Text, request ? "TestRequest" : "TestReply") << queued << " " << i;
            EXPECT_EQ(logs[i].ChannelId, "ReliableOrdered:1") << queued << " " << i;
        }
    }
}

TEST_F(TcpTest, PushesReachTheirUpdaterOnTheMainThread) {
    TcpNetworkClient client(PacketFormats::Bson, true, true, true);
    std::vector<int32_t> pushes;
    std::thread::id where;
    // Local updater that writes into the test's own variables. No lock is needed as long as
    // Execute runs on the main thread during a wait, which is what the test checks through _where.
    class PushUpdater final : public NetworkUpdaterOf<NetTest::TestPush> {
    public:
        // The updater's name is the type key of TestPush, because incoming pushes are matched to
        // updaters by that key.
        PushUpdater(std::vector<int32_t>& seen, std::thread::id& where)
            : NetworkUpdaterOf(ObjectType::GetTypeKey(&NetTest::TestPush::StaticClass())), _seen(seen), _where(where) {}
        void Execute(NetworkClient&, const Value&, const std::shared_ptr<NetTest::TestPush>& p,
                     const INetworkInfo&) override {
            _seen.push_back(p->Value);
            _where = std::this_thread::get_id();
        }

    private:
        std::vector<int32_t>& _seen;
        std::thread::id& _where;
    };
    client.AddUpdater(std::make_shared<PushUpdater>(pushes, where));
    ASSERT_TRUE(ConnectAndWait(client));
    for (int i = 0; i < 3; ++i) server.PushAll(Value(NetTest::MakePush(i)), NetworkDeliveryMethods::ReliableUnordered, 1);
    ASSERT_TRUE(device->WaitUntil([&] { return pushes.size() == 3; }));
    EXPECT_EQ(pushes, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_F(TcpTest, BadFramesCloseTheConnectionFailTheRequestAndTheNextConnectWorks) {
    // One malformed frame per case. MaxBody is the client's limit for it, and Blob tells whether
    // body bytes follow the header.
    struct Case {
        const char* Name;
        int32_t MaxBody;
        std::vector<uint8_t> Bytes;
        bool Blob;
    };
    // The first two send a bare header, so the length has to be refused before any body arrives;
    // the third announces 2048 bytes to a client that takes at most 1024 and really sends them.
    const std::vector<Case> cases{
        {"negative length", 16 * 1024 * 1024, HeaderWithLength(-1), false},
        {"16 MiB + 1", 16 * 1024 * 1024, HeaderWithLength(16 * 1024 * 1024 + 1), false},
        {"2 KiB against 1 KiB", 1024, HeaderWithLength(2048), true},
    };
    for (const Case& c : cases) {
        TcpNetworkClient client(PacketFormats::Bson, true, true, true);
        client.MaxBodySize(c.MaxBody);
        ASSERT_TRUE(ConnectAndWait(client)) << c.Name;
        // The held reply keeps a request outstanding, which the closing connection then has to
        // fail.
        server.HoldReplies(true);
        auto waiting = Watch(Send(client, 1));
        ASSERT_TRUE(device->WaitUntil([&] { return server.RequestCount() > 0; })) << c.Name;
        auto session = server.Sessions().back();
        std::vector<uint8_t> bytes = c.Bytes;
        if (c.Blob) bytes.resize(bytes.size() + 2048, 0x20);
        session->WriteRaw(bytes);
        ASSERT_TRUE(device->WaitUntil([&] { return waiting->Count() == 1; })) << c.Name;
        EXPECT_EQ(waiting->ErrorCodes(), (std::vector<std::string>{"ConnectionClosed"})) << c.Name;
        EXPECT_TRUE(device->HasText("TcpNetworkClient error")) << c.Name;
        EXPECT_TRUE(device->HasTextContaining("Invalid package body length")) << c.Name;

        server.HoldReplies(false);
        server.ReleaseReplies();
        ASSERT_TRUE(ConnectAndWait(client)) << c.Name;
        auto next = Watch(Send(client, 2));
        ASSERT_TRUE(device->WaitUntil([&] { return next->Count() == 1; })) << c.Name;
        EXPECT_EQ(next->Ids, (std::vector<int32_t>{2})) << c.Name;
        server.DropAll();
        device->ClearLogs();
    }
}

// A frame of a TestPush in BSON behind LZ4, holding `nulls` more members
// than its own, and announcing `announced` bytes when that is not zero.
std::vector<uint8_t> PushFrame(int32_t value, std::size_t nulls, int32_t announced = 0) {
    bson_t doc = BSON_INITIALIZER;
    bson_append_utf8(&doc, "@type", 5, "NetTest.ktype|TestPush", -1);
    bson_append_int32(&doc, "Value", 5, value);
    // Each null with an empty key takes two bytes, a type byte and the key's terminator. So 8u <<
    // 20 of them make 16 MiB that compress very well, while 70000 make about 140 KB.
    for (std::size_t i = 0; i < nulls; ++i) bson_append_null(&doc, "", 0);
    const auto raw = static_cast<int32_t>(doc.len);
    // Reserves the worst case for LZ4 plus four bytes in front for the uncompressed length; the
    // body is cut to its real size below.
    std::vector<uint8_t> body(4 + static_cast<std::size_t>(LZ4_compressBound(raw)));
    // A non-zero announced replaces the true length, so the prefix can claim 16 MiB for a tiny
    // document.
    std::memcpy(body.data(), announced ? &announced : &raw, 4);
    const int block = LZ4_compress_default(reinterpret_cast<const char*>(bson_get_data(&doc)),
                                           reinterpret_cast<char*>(body.data() + 4), raw, static_cast<int>(body.size() - 4));
    bson_destroy(&doc);
    body.resize(4 + static_cast<std::size_t>(block));
    // The header counts the compressed body including its four-byte prefix, not the size after
    // expansion.
    std::vector<uint8_t> frame = HeaderWithLength(static_cast<int32_t>(body.size()));
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

// Packets that would cost far more than their size to decode are refused by
// name, and the connection goes on as after any undecodable frame.
TEST_F(TcpTest, OversizedPacketsAreDroppedByNameAndTheConnectionStays) {
    TcpNetworkClient client(PacketFormats::Bson, true, true, true);
    std::vector<int32_t> pushes;
    class PushUpdater final : public NetworkUpdaterOf<NetTest::TestPush> {
    public:
        explicit PushUpdater(std::vector<int32_t>& seen)
            : NetworkUpdaterOf(ObjectType::GetTypeKey(&NetTest::TestPush::StaticClass())), _seen(seen) {}
        void Execute(NetworkClient&, const Value&, const std::shared_ptr<NetTest::TestPush>& p,
                     const INetworkInfo&) override {
            _seen.push_back(p->Value);
        }

    private:
        std::vector<int32_t>& _seen;
    };
    client.AddUpdater(std::make_shared<PushUpdater>(pushes));
    ASSERT_TRUE(ConnectAndWait(client));
    std::vector<uint8_t> bytes;
    // Good frames stand at both ends: 1 shows that the updater works, and 5 that decoding picks up
    // again after three refusals. Frame 2 really expands to 16 MiB, 3 just claims to, and 4 stays
    // small but has too many members.
    for (const auto& f : {PushFrame(1, 0), PushFrame(2, 8u << 20), PushFrame(3, 0, 16 * 1024 * 1024),
                          PushFrame(4, 70000), PushFrame(5, 0)})
        bytes.insert(bytes.end(), f.begin(), f.end());
    // Two 64 KiB frames that would expand to 16 MiB and one of 70000 members.
    ASSERT_LT(bytes.size(), 200u * 1024u);
    // One write for the five frames makes the client find each boundary from the header lengths,
    // also past the frames it refuses.
    server.Sessions().back()->WriteRaw(bytes);
    ASSERT_TRUE(device->WaitUntil([&] { return pushes.size() == 2; }));
    EXPECT_EQ(pushes, (std::vector<int32_t>{1, 5}));
    EXPECT_TRUE(client.IsConnected());
    std::vector<std::string> dropped;
    for (const auto& l : device->Logs())
        if (l.Text.find("dropped a package") != std::string::npos) dropped.push_back(l.Text);
    ASSERT_EQ(dropped.size(), 3u);
    for (const auto& d : dropped) EXPECT_NE(d.find(": message \"NetTest.ktype|TestPush\": "), std::string::npos) << d;
    // The log order follows the frame order. Frames 2 and 3 fail on size, as 16777216 is above
    // 1048576. Frame 4 passes that check with about 140 KB and fails on its member count, 70000
    // against 65536.
    EXPECT_NE(dropped[0].find("(at most 1048576)"), std::string::npos) << dropped[0];
    EXPECT_NE(dropped[1].find("(at most 1048576)"), std::string::npos) << dropped[1];
    EXPECT_NE(dropped[2].find("more than 65536 members"), std::string::npos) << dropped[2];
    // And it still answers.
    auto next = Watch(Send(client, 6));
    ASSERT_TRUE(device->WaitUntil([&] { return next->Count() == 1; }));
    EXPECT_EQ(next->Ids, (std::vector<int32_t>{6}));
}

TEST_F(TcpTest, PlainClientReportsThePeersCloseAndReconnects) {
    TcpNetworkClient client(PacketFormats::Bson, true, true, true);
    std::atomic<int> closed{0}, reconnected{0};
    client.Closed.Add([&](Object*, const EventArgsBase&) { closed.fetch_add(1); });
    client.Reconnected.Add([&](Object*, const EventArgsBase&) { reconnected.fetch_add(1); });
    ASSERT_TRUE(ConnectAndWait(client));
    server.DropAll();
    // Nothing in the test calls Connect a second time, so this wait succeeds only if the client
    // reconnects by itself.
    ASSERT_TRUE(device->WaitUntil([&] { return reconnected.load() == 1; }));
    EXPECT_EQ(closed.load(), 1);
    EXPECT_TRUE(device->HasText("TcpNetworkClient closed."));
    // The client's connect can finish before the server's thread counts the accept.
    EXPECT_TRUE(device->WaitUntil([&] { return server.AcceptedCount() == 2u; })) << server.AcceptedCount();
    client.Close(String("bye"));
    EXPECT_TRUE(device->HasText("TcpNetworkClient.ClientDisconnect() is invoked"));
}

TEST_F(TcpTest, ConnectFailureWithoutReconnectFailsTheConnectFuture) {
    // A refused port: a listener that is gone.
    const int32_t port = server.Port();
    server.Stop();
    TcpNetworkClient client(PacketFormats::Bson, true, true, true);
    // With reconnecting off, the first failure is final and reaches the connect future as
    // ClientError.
    client.TryReconnect(false);
    std::atomic<int> errors{0};
    client.Connect("127.0.0.1", port)->OnError([&](const auto& e) {
        if (e->StatusCode == "ClientError") errors.fetch_add(1);
    });
    ASSERT_TRUE(device->WaitUntil([&] { return errors.load() == 1; }));
    EXPECT_TRUE(device->HasText(" encounter SocketException"));
}

TEST_F(TcpTest, ConnectTimeOutIsASocketError) {
    // A listener whose backlog is full and never accepted: further SYNs go unanswered.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, because a blocking connect to the full backlog would stop the test right
        // here.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(fd);
    }
    TcpNetworkClient client(PacketFormats::Bson, true, true, true);
    client.TryReconnect(false);
    client.ConnectTimeout(TimeSpan::FromMilliseconds(300));
    std::atomic<int> errors{0};
    client.Connect("127.0.0.1", port)->OnError([&](const auto&) { errors.fetch_add(1); });
    const bool failed = device->WaitUntil([&] { return errors.load() == 1; });
    // The sockets are closed before the fatal assertion, which would otherwise return early and
    // leak them.
    for (int fd : fillers) ::close(fd);
    ::close(listener);
    ASSERT_TRUE(failed);
    EXPECT_TRUE(device->HasTextContaining("Connection timed out : 127.0.0.1:" + std::to_string(port)));
}

TEST_F(TcpTest, LongTermClientRetriesOnItsTimerAndKeepsItsStateAcrossSocketFailures) {
    auto clock = std::make_shared<ManualClock>();
    // Clock time now stands still except for Advance, so the timers below can be tested to the
    // exact tick.
    Clock::SetForTests(clock);
    LongTermTcpNetworkClient client(PacketFormats::Bson, true, true, true);
    EXPECT_EQ(client.ReconnectTimeSpan(), TimeSpan::FromSeconds(5));
    EXPECT_EQ(client.EndPoint()->ToString(), "0.0.0.0:0");
    const std::string attempt = "Try reconnecting to 0.0.0.0:0...";
    // Attempts follow the timer: none at 0 s, the first at 5 s, none at 9 s, the second at 10 s.
    // The interval is thus counted from the previous attempt, and exactly five seconds is enough.
    client.Update();
    EXPECT_EQ(CountText(attempt), 0u);
    clock->Advance(TimeSpan::FromSeconds(5));
    client.Update();
    EXPECT_EQ(CountText(attempt), 1u);
    // The failure is awaited before time moves on, so the next Update meets a finished attempt and
    // not one in progress.
    ASSERT_TRUE(device->WaitUntil([&] { return CountText("TcpNetworkClient error") >= 1; }));
    clock->Advance(TimeSpan::FromSeconds(4));
    client.Update();
    EXPECT_EQ(CountText(attempt), 1u);
    clock->Advance(TimeSpan::FromSeconds(1));
    client.Update();
    EXPECT_EQ(CountText(attempt), 2u);
    ASSERT_TRUE(device->WaitUntil([&] { return CountText("TcpNetworkClient error") >= 2; }));

    std::atomic<int> closed{0}, reconnected{0};
    client.Closed.Add([&](Object*, const EventArgsBase&) { closed.fetch_add(1); });
    client.Reconnected.Add([&](Object*, const EventArgsBase&) { reconnected.fetch_add(1); });
    ASSERT_TRUE(ConnectAndWait(client));
    server.HoldReplies(true);
    auto parked = Watch(Send(client, 1));
    ASSERT_TRUE(device->WaitUntil([&] { return server.RequestCount() == 1; }));
    server.DropAll();
    ASSERT_TRUE(device->WaitUntil([&] { return CountText("TcpNetworkClient closed") == 1; }));
    // The request stays pending across the lost socket and keeps its channel; neither Closed nor
    // an error is raised yet.
    EXPECT_EQ(closed.load(), 0);
    EXPECT_TRUE(client.IsChannelBusy(1)) << "no clean-up on a long-term socket failure";
    // The limit is exclusive: at exactly 7 s the request still waits, and one tick later the
    // health check fails it and starts the reconnect.
    clock->Advance(TimeSpan::FromSeconds(7));
    client.HealthCheck();
    EXPECT_EQ(parked->Count(), 0u);
    clock->Advance(TimeSpan::FromTicks(1));
    client.HealthCheck();
    EXPECT_EQ(parked->ErrorCodes(), (std::vector<std::string>{"ConnectionClosed"}));
    ASSERT_TRUE(device->WaitUntil([&] { return reconnected.load() == 1; }));
    EXPECT_EQ(closed.load(), 0);
}

TEST_F(TcpTest, HealthCheckReconnectWhileTheOldCloseIsInFlightReconnectsOnce) {
    auto clock = std::make_shared<ManualClock>();
    Clock::SetForTests(clock);
    TcpNetworkClient client(PacketFormats::Bson, true, true, true);
    std::atomic<int> reconnected{0};
    client.Reconnected.Add([&](Object*, const EventArgsBase&) { reconnected.fetch_add(1); });
    ASSERT_TRUE(ConnectAndWait(client));
    server.HoldReplies(true);
    auto old = Watch(Send(client, 1));
    ASSERT_TRUE(device->WaitUntil([&] { return server.RequestCount() == 1; }));
    clock->Advance(TimeSpan::FromSeconds(8));
    // The server drops the connection while the health check reconnects.
    server.DropAll();
    // Called without a wait in between: the close seen by the socket thread and the reconnect from
    // the health check overlap, and both could lead to a new connection.
    client.HealthCheck();
    ASSERT_TRUE(device->WaitUntil([&] { return reconnected.load() >= 1 && client.IsConnected(); }));
    EXPECT_EQ(old->ErrorCodes(), (std::vector<std::string>{"ConnectionClosed"}));
    server.HoldReplies(false);
    auto probe = Watch(Send(client, 3, 4));
    ASSERT_TRUE(device->WaitUntil([&] { return probe->Count() == 1; }));
    EXPECT_EQ(reconnected.load(), 1);
    EXPECT_EQ(server.AcceptedCount(), 2u) << "exactly one reconnect";
}

TEST_F(TcpTest, LateReplyOfTheOldConnectionReachesNoRequestOfTheNewOne) {
    auto clock = std::make_shared<ManualClock>();
    Clock::SetForTests(clock);
    TcpNetworkClient client(PacketFormats::Bson, true, true, true);
    ASSERT_TRUE(ConnectAndWait(client));
    server.HoldReplies(true);
    auto old = Watch(Send(client, 1));
    ASSERT_TRUE(device->WaitUntil([&] { return server.RequestCount() == 1; }));
    // The reply arrives and waits in the main-thread queue, undrained.
    server.HoldReplies(false);
    server.ReleaseReplies();
    // Waiting with WaitUntil would drain the queue and deliver the reply too early; the test needs
    // it to stay queued until Pump.
    ASSERT_TRUE(SpinUntil([&] { return device->QueuedCount() > 0; }));
    clock->Advance(TimeSpan::FromSeconds(8));
    client.HealthCheck();
    EXPECT_EQ(old->ErrorCodes(), (std::vector<std::string>{"ConnectionClosed"}));
    ASSERT_TRUE(SpinUntil([&] { return client.IsConnected(); }));
    // With the server's answers withheld, the old reply is the one thing that could complete the
    // new request. Both use channel 1, so matching by channel alone would hand it to the wrong
    // one.
    server.WithholdReplies(true);
    auto fresh = Watch(Send(client, 2));
    // Now the old reply is handled: it belongs to an earlier connection.
    device->Pump();
    EXPECT_EQ(fresh->Count(), 0u);
    EXPECT_TRUE(client.IsChannelBusy(1));
    // Still just the ConnectionClosed error: the late reply does not complete the old future a
    // second time either.
    EXPECT_EQ(old->Count(), 1u);
}

// Connection events run on the socket thread without the client's lock: a
// Connected handler that waits for the main thread's queue is served while
// the main thread keeps sending (each Send takes the lock).
TEST_F(TcpTest, AConnectedHandlerWaitingForTheMainThreadDoesNotDeadlockItsSends) {
    struct Wait {
        std::mutex Lock;
        std::condition_variable Done;
        // Ran is the condition itself and Done merely the wake-up; with the flag, an action that
        // runs before the handler starts to wait is not missed.
        bool Ran = false;
    };
    TcpNetworkClient client(PacketFormats::Bson, true, false, true);
    std::atomic<bool> handlerDone{false};
    std::atomic<bool> served{false};
    client.Connected.Add([&](Object*, const EventArgsBase&) {
        // Shared with the queued action, which may still run after the handler has given up and
        // returned.
        auto wait = std::make_shared<Wait>();
        QueuedAction::Do([wait] {
            std::lock_guard<std::mutex> g(wait->Lock);
            wait->Ran = true;
            wait->Done.notify_all();
        });
        std::unique_lock<std::mutex> l(wait->Lock);
        served = wait->Done.wait_for(l, std::chrono::seconds(5), [&] { return wait->Ran; });
        handlerDone = true;
    });
    client.Connect("127.0.0.1", server.Port());
    // Longer than the handler's own five seconds, so if the sends block on the lock, the test ends
    // with handlerDone set and served false, which names the cause.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!handlerDone && std::chrono::steady_clock::now() < deadline) {
        client.Send(Value(NetTest::MakeRequest(1, "ping")));
        device->Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(handlerDone.load());
    EXPECT_TRUE(served.load()) << "the main thread was held on the client's lock";
    EXPECT_TRUE(client.IsConnected());
}

// A handler that drops the last handle of its channel on the channel's own
// thread: the thread runs on and ends on live members (clean under
// AddressSanitizer), and the channel goes once its thread is done.
TEST_F(TcpTest, AChannelReleasedOnItsOwnThreadEndsCleanly) {
    // Holds the channel that holds the handler that holds this struct. Moving Channel out in
    // OnConnected breaks the cycle, which would otherwise keep them alive.
    struct Shared {
        std::mutex Lock;
        std::condition_variable Stored;
        std::shared_ptr<SocketChannel> Channel;
        std::atomic<bool> Gone{false};
        std::atomic<bool> Released{false};
    };
    class Releasing final : public SocketChannel::Handler {
    public:
        explicit Releasing(std::shared_ptr<Shared> s) : _s(std::move(s)) {}
        // The channel owns the handler, so this destructor running is the sign that the channel
        // itself is gone.
        ~Releasing() override { _s->Gone = true; }
        void OnConnected() override {
            // Declared outside the locked block, so the mutex is free again when the channel is
            // released.
            std::shared_ptr<SocketChannel> last;
            {
                std::unique_lock<std::mutex> l(_s->Lock);
                // OnConnected may run before Connect has returned the handle to the test, so it
                // waits until the handle is stored.
                _s->Stored.wait_for(l, std::chrono::seconds(5), [&] { return _s->Channel != nullptr; });
                last = std::move(_s->Channel);
            }
            _s->Released = last != nullptr;
            last.reset();  // the last handle, on the channel's own thread
        }
        void OnPackage(ObjectPackageInfo&&) override {}
        void OnError(std::exception_ptr) override {}
        void OnClosed() override {}

    private:
        std::shared_ptr<Shared> _s;
    };
    auto shared = std::make_shared<Shared>();
    TessilPackageFilter filter;
    const IPEndPoint target(IPAddress::Parse("127.0.0.1"), server.Port());
    auto channel = SocketChannel::Connect(target, filter, std::make_unique<Releasing>(shared), SocketChannel::Options{});
    {
        std::lock_guard<std::mutex> g(shared->Lock);
        shared->Channel = std::move(channel);
        shared->Stored.notify_all();
    }
    EXPECT_TRUE(SpinUntil([&] { return shared->Gone.load(); }));
    EXPECT_TRUE(shared->Released.load());
}

namespace {

// A peer that accepts one connection on 127.0.0.1 and reads nothing until told.
class SilentPeer {
public:
    SilentPeer() {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_listener, 1);
        socklen_t length = sizeof address;
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
    }
    ~SilentPeer() {
        if (_fd >= 0) ::close(_fd);
        ::close(_listener);
    }
    int Port() const { return _port; }
    bool Accept() {
        _fd = ::accept(_listener, nullptr, nullptr);
        if (_fd < 0) return false;
        // Puts a five-second limit on each recv, so a lost byte makes Read return short instead of
        // hanging the test.
        timeval limit{5, 0};
        setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        return true;
    }
    // Reads exactly n bytes, or fewer when the stream ends or stalls for 5 s.
    std::vector<uint8_t> Read(std::size_t n) {
        std::vector<uint8_t> got(n);
        std::size_t at = 0;
        while (at < n) {
            const ssize_t r = ::recv(_fd, got.data() + at, n - at, 0);
            // Zero is the end of the stream and a negative value an error or the time limit; both
            // end the read with what has come so far.
            if (r <= 0) break;
            at += static_cast<std::size_t>(r);
        }
        got.resize(at);
        return got;
    }

private:
    int _listener = -1;
    int _fd = -1;
    int _port = 0;
};

// Written on the channel's thread and polled by the test, hence atomics for the counters and a
// mutex for the text.
struct ChannelReports {
    std::atomic<int> Connected{0}, Errors{0}, Closed{0};
    std::mutex Lock;
    std::string Error;  // guarded by Lock
};

class ReportingHandler final : public SocketChannel::Handler {
public:
    explicit ReportingHandler(std::shared_ptr<ChannelReports> r) : _r(std::move(r)) {}
    void OnConnected() override { _r->Connected.fetch_add(1); }
    void OnPackage(ObjectPackageInfo&&) override {}
    void OnError(std::exception_ptr error) override {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            std::lock_guard<std::mutex> g(_r->Lock);
            _r->Error = e.what();
        }
        // Counted after the text is stored, so whoever sees the count can already read the
        // message.
        _r->Errors.fetch_add(1);
    }
    void OnClosed() override { _r->Closed.fetch_add(1); }

private:
    // Shared with the test, as the channel's thread may still report after the test has let go of
    // the channel.
    std::shared_ptr<ChannelReports> _r;
};

// A channel connecting to a silent peer, with its reports.
struct SilentLink {
    explicit SilentLink(SocketChannel::Options options = {})
        : channel(SocketChannel::Connect(IPEndPoint(IPAddress::Parse("127.0.0.1"), peer.Port()), filter,
                                         std::make_unique<ReportingHandler>(reports), options)) {}
    // Members are initialised in declaration order, so the peer listens and the reports and filter
    // exist before the constructor connects the channel.
    SilentPeer peer;
    std::shared_ptr<ChannelReports> reports = std::make_shared<ChannelReports>();
    TessilPackageFilter filter;
    std::shared_ptr<SocketChannel> channel;  // declared last: it goes before the filter it uses
};

}  // namespace

// Frames sent while the peer reads nothing fill the socket and then wait in
// the channel's queue: the bytes the caller keeps are copied as they are
// when sent, frames given over are kept, and the peer gets every byte once,
// in the order sent, when it reads.
TEST(SocketChannelTest, FramesThatMustWaitAreKeptAsSentAndArriveInOrder) {
    SilentLink link;
    SilentPeer& peer = link.peer;
    const auto& reports = link.reports;
    const auto& channel = link.channel;
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(SpinUntil([&] { return channel->IsConnected(); }));
    // Far more than loopback's socket buffers take before the peer reads.
    constexpr std::size_t kFrame = 64 * 1024;
    constexpr int kFrames = 200;
    std::vector<uint8_t> kept(kFrame);
    for (int i = 0; i < kFrames; ++i) {
        const auto mark = static_cast<uint8_t>(i);
        // Every third frame is given over as a temporary vector; the others pass a view of the one
        // reused buffer.
        if (i % 3 == 0) {
            ASSERT_TRUE(channel->Send(std::vector<uint8_t>(kFrame, mark))) << i;
        } else {
            std::fill(kept.begin(), kept.end(), mark);
            ASSERT_TRUE(channel->Send(std::span<const uint8_t>(kept))) << i;
            std::fill(kept.begin(), kept.end(), 0xEE);  // the caller's buffer is written again at once
        }
    }
    const std::vector<uint8_t> got = peer.Read(kFrame * kFrames);
    ASSERT_EQ(got.size(), kFrame * kFrames);
    for (int i = 0; i < kFrames; ++i) {
        // A frame that had kept a view of the reused buffer would show a later frame's mark or
        // 0xEE, which is 238 and above the highest mark of 199.
        const auto begin = got.begin() + static_cast<std::ptrdiff_t>(i * kFrame);
        EXPECT_EQ(std::count(begin, begin + static_cast<std::ptrdiff_t>(kFrame), static_cast<uint8_t>(i)),
                  static_cast<std::ptrdiff_t>(kFrame))
            << "frame " << i;
    }
    EXPECT_EQ(reports->Errors.load(), 0);
    EXPECT_TRUE(channel->IsConnected());
}

// The loop looks at the outgoing queue only when a frame was queued: a frame
// sent before the connection is up, and frames that must wait after the
// queue has run empty and the loop has gone back to waiting, still go out,
// in order, round after round.
TEST(SocketChannelTest, FramesQueuedBeforeConnectingOrAfterAnIdleSpellGoOut) {
    SilentLink link;
    SilentPeer& peer = link.peer;
    const auto& reports = link.reports;
    const auto& channel = link.channel;
    // Not yet accepted: the connection cannot be up, so the frame waits.
    const std::vector<uint8_t> early{1, 2, 3, 4, 5};
    // Sent without asking for IsConnected first: Send has to take a frame whether or not the
    // connection is up yet.
    ASSERT_TRUE(channel->Send(std::span<const uint8_t>(early)));
    ASSERT_TRUE(peer.Accept());
    EXPECT_EQ(peer.Read(early.size()), early);

    constexpr std::size_t kFrame = 64 * 1024;
    constexpr int kFrames = 40;  // beyond loopback's socket buffers: the later frames are queued
    for (int round = 0; round < 5; ++round) {
        // Marks run on over the rounds, from 0 up to 4 * 40 + 39 = 199, so a frame left over from
        // an earlier round would be noticed.
        for (int i = 0; i < kFrames; ++i)
            ASSERT_TRUE(channel->Send(std::vector<uint8_t>(kFrame, static_cast<uint8_t>(round * kFrames + i))))
                << round << " " << i;
        const std::vector<uint8_t> got = peer.Read(kFrame * kFrames);
        ASSERT_EQ(got.size(), kFrame * kFrames) << round;
        for (int i = 0; i < kFrames; ++i) {
            const auto begin = got.begin() + static_cast<std::ptrdiff_t>(i * kFrame);
            ASSERT_EQ(std::count(begin, begin + static_cast<std::ptrdiff_t>(kFrame),
                                 static_cast<uint8_t>(round * kFrames + i)),
                      static_cast<std::ptrdiff_t>(kFrame))
                << round << " " << i;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the loop waits again with nothing queued
    }
    EXPECT_EQ(reports->Errors.load(), 0);
    EXPECT_TRUE(channel->IsConnected());
}

// Over the outgoing bound the connection fails, whichever way the bytes were
// handed over, and no later frame is taken.
TEST(SocketChannelTest, FramesOverTheOutgoingBoundFailTheConnection) {
    for (const bool kept : {true, false}) {
        SocketChannel::Options options;
        // 256 KiB is the size of four frames, so the bound is reached soon after the socket's
        // buffers are full.
        options.MaxOutgoing = 256 * 1024;
        SilentLink link(options);
        SilentPeer& peer = link.peer;
    const auto& reports = link.reports;
    const auto& channel = link.channel;
        ASSERT_TRUE(peer.Accept());
        ASSERT_TRUE(SpinUntil([&] { return channel->IsConnected(); }));
        const std::vector<uint8_t> frame(64 * 1024, 0x41);
        int taken = 0;
        const auto send = [&] {
            // Picks the overload: the span leaves the bytes with the caller, the vector hands over
            // a copy made for the call. A true kept selects the span.
            return kept ? channel->Send(std::span<const uint8_t>(frame)) : channel->Send(std::vector<uint8_t>(frame));
        };
        // The socket's own buffers first, then the bound: far fewer than this many frames.
        while (taken < 100000 && send()) ++taken;
        // Stopping short of 100000 means that Send refused a frame; the cap merely keeps the loop
        // finite if it never does.
        ASSERT_LT(taken, 100000) << kept;
        // Closed is awaited and Errors read afterwards, so the error has to be reported before the
        // close, and exactly once.
        ASSERT_TRUE(SpinUntil([&] { return reports->Closed.load() == 1; })) << kept;
        EXPECT_EQ(reports->Errors.load(), 1) << kept;
        {
            std::lock_guard<std::mutex> g(reports->Lock);
            EXPECT_EQ(reports->Error, "Outgoing queue is full") << kept;
        }
        EXPECT_FALSE(send()) << kept;
        EXPECT_FALSE(channel->IsConnected()) << kept;
    }
}
