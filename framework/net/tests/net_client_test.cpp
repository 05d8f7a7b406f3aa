/*
 * Drives a NetworkClient through a FakeTransport and checks what reaches futures, updaters,
 * receivers, events and the log. A typical test sends a request, hands a package or a connection
 * event to the client, then reads what was recorded. Time comes from a ManualClock, so a request
 * times out only when a test advances it. The fixture's client begins connected but not started;
 * tests that expect a reconnect call Start first, because Reconnect does nothing otherwise.
 * Updaters, senders and event handlers push into one trace vector, which makes the order of the
 * stages visible.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/base/Clock.h"
#include "framework/core/base/IOException.h"
#include "framework/core/codecs/PacketFormatter.h"
#include "framework/core/types/ObjectType.h"
#include "framework/net/NetworkClient.h"
#include "framework/net/testing/FakeTransport.h"
#include "framework/net/testing/NetTestRecords.h"
#include "framework/net/testing/RecordingDevice.h"

using namespace Tessil;
using namespace Tessil::Networking;
using namespace Tessil::Networking::Testing;
using NetTest::TestPush;
using NetTest::TestReply;
using NetTest::TestRequest;

namespace {

using ReplyFuture = std::shared_ptr<IFutureOf<std::shared_ptr<TestReply>>>;

// An empty body gets a default String as its key; another body gets the key of its class, in the
// same GetTypeKey form the updaters below are named with.
String KeyOf(const Value& body) { return body.IsNone() ? String() : ObjectType::GetTypeKey(body.GetClass()); }

// Records what it sees into a shared trace; fails on demand.
template <class T>
class TraceUpdater : public NetworkUpdaterOf<T> {
public:
    // Keeps a reference to the caller's vector, so the vector must be alive whenever a package is
    // delivered to this updater.
    TraceUpdater(std::vector<std::string>& trace, const char* label)
        : NetworkUpdaterOf<T>(ObjectType::GetTypeKey(&T::StaticClass())), _trace(trace), _label(label) {}
    bool Fail = false;
    // Request the client passed to the last run; None means the package answered no parked
    // request.
    Value LastRequest;
    void Execute(NetworkClient&, const Value& request, const std::shared_ptr<T>&, const INetworkInfo&) override {
        _trace.push_back(_label);
        LastRequest = request;
        // Throws after the entry is pushed, so the trace shows the run even when the updater
        // fails.
        if (Fail) throw std::runtime_error("cache refused");
    }

private:
    std::vector<std::string>& _trace;
    std::string _label;
};

// Named after the key of ErrorResult, so it runs for an error that arrives as a push. An error
// that answers a request must not reach it, and the tests register it to prove both.
class ErrorUpdater : public NetworkUpdater {
public:
    explicit ErrorUpdater(std::vector<std::string>& trace)
        : NetworkUpdater(ObjectType::GetTypeKey(&ErrorResult::StaticClass())), _trace(trace) {}
    void ExecuteUpdater(NetworkClient&, const Value&, const INetworkInfo&) override { _trace.push_back("error updater"); }

private:
    std::vector<std::string>& _trace;
};

class TraceSender : public NetworkSender {
public:
    // The three receivers push the same word, so a trace tells that a receiver ran but not for
    // which type. A test calls SetRequester afterwards to tie the sender to its client.
    explicit TraceSender(std::vector<std::string>& trace) {
        RegisterReceiver<TestReply>([&trace](const std::shared_ptr<TestReply>&) { trace.push_back("receiver"); });
        RegisterReceiver<TestPush>([&trace](const std::shared_ptr<TestPush>&) { trace.push_back("receiver"); });
        RegisterReceiver<ErrorResult>([&trace](const std::shared_ptr<ErrorResult>&) { trace.push_back("receiver"); });
    }
};

class ClientTest : public ::testing::Test {
protected:
    // SetConnected changes only the state of the fake transport and no Connect has run. The client
    // can therefore send, but it does not count as started.
    void SetUp() override {
        NetTest::RegisterNetTestFamily();
        Clock::SetForTests(clock);
        client.SetName(String("Game"));
        client.SetConnected(true);
    }
    // The clock override is static and would otherwise carry over into the next test.
    void TearDown() override { Clock::ResetForTests(); }

    // A started, connected client, as after a successful Connect.
    void Start() {
        // Connect takes another path on a connected client: it completes at once or disconnects
        // first. The transport is marked as down so that a real attempt is made, which
        // ReportConnected then completes.
        client.SetConnected(false);
        client.Connect("127.0.0.1", 4000);
        client.ReportConnected();
    }
    // An out-of-range channel makes this throw. A closed connection or a busy channel does not: it
    // returns a future that has already failed.
    ReplyFuture SendOn(int32_t channel, NetworkDeliveryMethods method = NetworkDeliveryMethods::Default) {
        return client.Send<TestReply>(Value(NetTest::MakeRequest(channel)), method, channel);
    }
    // Hands over a body that is already decoded, the way a transport would. It runs on the calling
    // thread, so callbacks and updaters have finished when it returns and a test can check results
    // on the next line.
    void Deliver(const Value& body, int32_t channel,
                 NetworkDeliveryMethods method = NetworkDeliveryMethods::ReliableOrdered) {
        client.NotifyPacket(KeyOf(body), body, method, channel);
    }
    // Completion record of one future.
    struct Outcome {
        int Results = 0;
        std::vector<std::string> Errors;
        std::shared_ptr<TestReply> Reply;
    };
    // Both callbacks share ownership of the Outcome, so it stays valid while the future holds
    // them, even if the test drops the returned pointer. A future that has already completed calls
    // back during registration, so an immediate failure is recorded on return.
    static std::shared_ptr<Outcome> Watch(const ReplyFuture& future) {
        auto o = std::make_shared<Outcome>();
        future->OnResult([o](const std::shared_ptr<TestReply>& r) {
            ++o->Results;
            o->Reply = r;
        });
        future->OnError([o](const std::shared_ptr<ErrorResult>& e) { o->Errors.push_back(e->StatusCode.str()); });
        return o;
    }

    // Members are destroyed in reverse order, so the client goes first, while the clock and the
    // device still exist.
    ScopedDevice device;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    FakeTransport client;
};

}  // namespace

// The first size is the number of channels and must not be 0. The second is the index where
// send-only channels begin: with 32 channels both 33 and -1 are refused, while 0 with 4 channels
// is accepted and leaves no channel that waits for a reply.
TEST_F(ClientTest, ConstructionChecksItsSizes) {
    struct Case {
        int32_t Channels, Results;
        const char* Message;
    };
    for (const Case& c : {Case{0, 0, "channelSize value invalid"}, Case{32, 33, "sendOnlyIndexStart value invalid"},
                          Case{32, -1, "sendOnlyIndexStart value invalid"}}) {
        try {
            FakeTransport bad(c.Channels, c.Results);
            // Reached only when the constructor accepted sizes it has to refuse.
            ADD_FAILURE() << c.Channels << "," << c.Results;
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.Message(), c.Message);
            EXPECT_EQ(e.ParamName(), "channelSize");
        }
    }
    FakeTransport sendOnly(4, 0);
    EXPECT_EQ(sendOnly.EndPoint()->ToString(), "0.0.0.0:0");
    EXPECT_EQ(sendOnly.LastEndPoint(), nullptr);
}

// These are mistakes of the caller, so Send throws instead of returning a failed future. Neither a
// frame nor a log entry may be left behind, which shows that the checks come first.
TEST_F(ClientTest, BadChannelsAndRequestsAreRefusedBeforeAnything) {
    for (int32_t channel : {32, -1}) {
        try {
            SendOn(channel);
            ADD_FAILURE() << channel;
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.Message(), "Channel number out of range : " + std::to_string(channel));
        }
    }
    EXPECT_THROW(client.Send<TestReply>(Value(), NetworkDeliveryMethods::Default, 1), ArgumentNullException);
    EXPECT_THROW(client.Send(Value()), ArgumentNullException);
    EXPECT_EQ(client.FrameCount(), 0u);
    EXPECT_TRUE(device->Logs().empty());
}

// A closed connection is not a mistake of the caller: the future fails with ConnectionClosed,
// nothing is written and channel 3 stays free.
TEST_F(ClientTest, SendingWhileClosedFailsWithConnectionClosed) {
    client.SetConnected(false);
    auto o = Watch(SendOn(3));
    EXPECT_EQ(o->Errors, (std::vector<std::string>{"ConnectionClosed"}));
    EXPECT_EQ(client.FrameCount(), 0u);
    EXPECT_FALSE(client.IsChannelBusy(3));
    auto logs = device->NetworkLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].Text, "Game send TestRequest Channel=3, but connection is closed.");
    EXPECT_EQ(logs[0].Type, LogMessageType::Warning);
    // Nothing left the client, so the direction is None and not Upload. The channel id below shows
    // that Default had been resolved to ReliableOrdered by the time the entry was made.
    EXPECT_EQ(logs[0].Direction, NetworkDirection::None);
    EXPECT_EQ(logs[0].ChannelId, "ReliableOrdered:3");
    EXPECT_EQ(logs[0].SessionId, "Game");

    std::shared_ptr<ErrorResult> error;
    SendOn(3)->OnError([&](const auto& e) { error = e; });
    // An error the client makes itself takes its location from the device.
    EXPECT_EQ(error->Location, RecordingDevice::TestLocation);

    device->ClearLogs();
    // The form without a reply type has no future to fail, so it returns false. It uses channel 0,
    // as the text shows, and its warning is found among the plain entries.
    EXPECT_FALSE(client.Send(Value(NetTest::MakeRequest(1))));
    ASSERT_EQ(device->PlainLogs().size(), 1u);
    EXPECT_EQ(device->PlainLogs()[0].Text, "Game send TestRequest Channel=0, but connection is closed.");
}

// The method is resolved before the package goes out, so the transport and the log both see
// ReliableOrdered although the caller passed Default.
TEST_F(ClientTest, DefaultIsSentAndLoggedAsReliableOrdered) {
    client.Formatter(PacketFormatter::CreatePacketFormatter(PacketFormats::Binary));
    auto request = NetTest::MakeRequest(1);
    auto future = client.Send<TestReply>(Value(request), NetworkDeliveryMethods::Default, 1);
    auto frames = client.Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Method, NetworkDeliveryMethods::ReliableOrdered);
    EXPECT_FALSE(frames[0].Body.empty());
    EXPECT_TRUE(client.IsChannelBusy(1));
    auto logs = device->NetworkLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].ChannelId, "ReliableOrdered:1");
    EXPECT_EQ(logs[0].Direction, NetworkDirection::Upload);
    // The entry carries the request itself; its text names the record and nothing of its content.
    EXPECT_EQ(logs[0].Text, "TestRequest");
    // Compares pointers: the entry holds the same request object, not a copy of it.
    EXPECT_EQ(logs[0].Data.ObjectAs<TestRequest>(), request);
}

namespace {
// Fails every encode, as a body the formatter cannot write does.
class FailingFormatter final : public PacketFormatter {
public:
    // Not reached here, because Deliver passes a body that needs no decoding.
    ObjectReadResult Decode(std::span<const uint8_t>, int32_t, int32_t) override {
        throw InvalidOperationException("not used");
    }
    void Encode(BinaryDataWriter&, const Value&) override { throw InvalidOperationException("cannot encode"); }
};
}  // namespace

// The entry is made once the transport has the package, and also when it
// refuses it: the caller gets the transport's error, the log the same entry,
// and a refused request parks nothing.
TEST_F(ClientTest, APackageIsLoggedAfterTheTransportTakesItOrRefusesIt) {
    struct Case {
        bool Fails;
        bool Replied;
    };
    for (const Case& c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        // The four rounds share one client. The log is cleared and the frame count is taken anew,
        // so that each round checks only its own effect.
        device->ClearLogs();
        const std::size_t framesBefore = client.FrameCount();
        if (c.Fails) client.Formatter(std::make_shared<FailingFormatter>());
        else client.Formatter(PacketFormatter::CreatePacketFormatter(PacketFormats::Binary));
        // The form with a reply goes to channel 2 and the plain form to channel 0, which is why
        // the expected channel ids differ below.
        const auto send = [&] {
            if (c.Replied) SendOn(2);
            else client.Send(Value(NetTest::MakeRequest(2)));
        };
        if (c.Fails) {
            EXPECT_THROW(send(), InvalidOperationException) << c.Replied;
            EXPECT_EQ(client.FrameCount(), framesBefore) << c.Replied;
        } else {
            send();
            EXPECT_EQ(client.FrameCount(), framesBefore + 1) << c.Replied;
        }
        const auto logs = device->NetworkLogs();
        ASSERT_EQ(logs.size(), 1u) << c.Fails << c.Replied;
        EXPECT_EQ(logs[0].Direction, NetworkDirection::Upload);
        EXPECT_EQ(logs[0].Text, "TestRequest");
        EXPECT_EQ(logs[0].ChannelId, c.Replied ? "ReliableOrdered:2" : "ReliableOrdered:0");
        // Just one of the four combinations may occupy the channel: a request that expects a reply
        // and that the transport has taken.
        EXPECT_EQ(client.IsChannelBusy(2), c.Replied && !c.Fails) << c.Fails;
        // Answers the parked request to free the channel. Without it the second round, a plain
        // send, would still find channel 2 busy where false is expected.
        if (c.Replied && !c.Fails) Deliver(Value(NetTest::MakeReply(2)), 2);
    }
}

// No reply is expected for ReliableUnordered on any channel tried here, nor for an ordered request
// on a send-only channel: with 8 channels and a start of 4, channel 5 is one. Both frames are
// still sent, but nothing is parked, and the comparison is by pointer because one empty future is
// shared.
TEST_F(ClientTest, RequestsThatExpectNoReplyGetTheSharedEmptyFuture) {
    auto unordered = SendOn(1, NetworkDeliveryMethods::ReliableUnordered);
    EXPECT_EQ(unordered, Networking::EmptyFuture<std::shared_ptr<TestReply>>::Empty());
    FakeTransport sendOnly(8, 4);
    sendOnly.SetConnected(true);
    auto future = sendOnly.Send<TestReply>(Value(NetTest::MakeRequest(1)), NetworkDeliveryMethods::ReliableOrdered, 5);
    EXPECT_EQ(future, Networking::EmptyFuture<std::shared_ptr<TestReply>>::Empty());
    EXPECT_EQ(client.FrameCount(), 1u);
    EXPECT_EQ(sendOnly.FrameCount(), 1u);
    EXPECT_FALSE(client.IsChannelBusy(1));
    EXPECT_FALSE(sendOnly.IsChannelBusy(5));
}

// A channel holds one parked request at a time. A further request is refused, and if the parked
// one is older than 7 s the refusal also sets off a reconnect. The client must be started for
// that, hence the call to Start.
TEST_F(ClientTest, SecondRequestOnABusyChannelFailsAndAnOldOneReconnects) {
    Start();
    auto first = Watch(SendOn(1));
    auto second = Watch(SendOn(1));
    // The refused request writes no frame and leaves the first one parked without an error.
    EXPECT_EQ(second->Errors, (std::vector<std::string>{"ChannelNotIdle"}));
    EXPECT_EQ(client.FrameCount(), 1u);
    EXPECT_TRUE(first->Errors.empty());
    EXPECT_TRUE(device->HasText("Game send TestRequest Channel=1, but channel is not idle."));
    EXPECT_EQ(client.ReconnectCalls(), 0);

    clock->Advance(TimeSpan::FromSeconds(7));
    Watch(SendOn(1));
    EXPECT_EQ(client.ReconnectCalls(), 0) << "exactly 7 s is not yet a time-out";

    // The limit is strict, so the smallest step past 7 s is enough. The third request is still
    // refused with ChannelNotIdle, while the reconnect it causes fails the first with
    // ConnectionClosed and frees the channel.
    clock->Advance(TimeSpan(1));
    auto third = Watch(SendOn(1));
    EXPECT_EQ(third->Errors, (std::vector<std::string>{"ChannelNotIdle"}));
    EXPECT_EQ(first->Errors, (std::vector<std::string>{"ConnectionClosed"}));
    EXPECT_EQ(client.ReconnectCalls(), 1);
    EXPECT_EQ(client.DisconnectReasons().back(), "Reconnect");
    EXPECT_TRUE(device->HasText("Game channel 1 time out, reconnecting..."));
    EXPECT_TRUE(device->HasText("Game reconnecting to 127.0.0.1:4000...(0)"));
    EXPECT_FALSE(client.IsChannelBusy(1));
    // Four requests were made, but only the first ever reached the transport.
    EXPECT_EQ(client.FrameCount(), 1u);
}

// The delivery method of the incoming package decides whether it may complete the request parked
// on its channel. A matching type and channel are not enough.
TEST_F(ClientTest, MethodDecidesBetweenReplyAndPush) {
    std::vector<std::string> trace;
    client.AddUpdater(std::make_shared<TraceUpdater<TestReply>>(trace, "updater"));
    // Default (0) is a reply.
    auto a = Watch(SendOn(1));
    Deliver(Value(NetTest::MakeReply(1)), 1, NetworkDeliveryMethods::Default);
    EXPECT_EQ(a->Results, 1);
    // ReliableUnordered (3) is a push on any channel, even one with a parked request.
    auto b = Watch(SendOn(2));
    Deliver(Value(NetTest::MakeReply(2)), 2, NetworkDeliveryMethods::ReliableUnordered);
    EXPECT_EQ(b->Results, 0);
    EXPECT_TRUE(client.IsChannelBusy(2));
    // Header methods 6 and 7 name no member: pushes too.
    Deliver(Value(NetTest::MakeReply(2)), 2, static_cast<NetworkDeliveryMethods>(7));
    EXPECT_EQ(b->Results, 0);
    // One reply and two pushes: the updater ran for all three, though neither push completed the
    // request on channel 2.
    EXPECT_EQ(trace.size(), 3u);
}

// Fixes the order of the stages. For a reply, ChannelReceived comes first, then the updater, the
// callbacks of the future and last the senders' receivers, so a callback can count on the updater
// having run.
TEST_F(ClientTest, ReplyTraceRunsUpdaterBeforeTheFutureAndTheSenders) {
    std::vector<std::string> trace;
    auto updater = std::make_shared<TraceUpdater<TestReply>>(trace, "updater");
    client.AddUpdater(updater);
    TraceSender sender(trace);
    sender.SetRequester(&client);
    client.ChannelReceived.Add([&](Object*, const ChannelPackageEventArgs& e) {
        trace.push_back("ChannelReceived " + std::to_string(e.Channel()));
    });
    client.NotifyPackageReceived.Add([&](Object*, const PackageEventArgs&) { trace.push_back("notify"); });
    client.ChannelSending.Add([&](Object*, const ChannelPackageEventArgs& e) {
        trace.push_back("ChannelSending " + std::to_string(e.Channel()));
    });

    auto request = NetTest::MakeRequest(1);
    auto future = client.Send<TestReply>(Value(request), NetworkDeliveryMethods::Default, 1);
    future->OnResult([&](const std::shared_ptr<TestReply>&) { trace.push_back("result"); });
    // Latency is measured from send to reply on the manual clock, so this step is the exact 250 ms
    // expected below.
    clock->Advance(TimeSpan::FromMilliseconds(250));
    Deliver(Value(NetTest::MakeReply(1)), 1);
    // There is no "notify" entry: a reply raises ChannelReceived, while the pushes further down
    // raise NotifyPackageReceived instead, after the receivers.
    EXPECT_EQ(trace, (std::vector<std::string>{"ChannelSending 1", "ChannelReceived 1", "updater", "result",
                                               "receiver"}));
    EXPECT_EQ(updater->LastRequest.ObjectAs<TestRequest>(), request);
    EXPECT_FALSE(client.IsChannelBusy(1));
    ASSERT_EQ(client.Latencies().size(), 1u);
    EXPECT_EQ(client.Latencies()[0], TimeSpan::FromMilliseconds(250));

    trace.clear();
    // Delivered once before an updater for TestPush exists and once after. The first run shows
    // only receiver and notify; the second has the updater in front of them.
    Deliver(Value(NetTest::MakePush(4)), 5, NetworkDeliveryMethods::ReliableUnordered);
    client.AddUpdater(std::make_shared<TraceUpdater<TestPush>>(trace, "push updater"));
    Deliver(Value(NetTest::MakePush(4)), 5, NetworkDeliveryMethods::ReliableUnordered);
    EXPECT_EQ(trace, (std::vector<std::string>{"receiver", "notify", "push updater", "receiver", "notify"}));

    trace.clear();
    client.AddUpdater(std::make_shared<ErrorUpdater>(trace));
    // An error that arrives as a push ends with its updater. The sender has a receiver for
    // ErrorResult and the notify handler is still attached, yet neither adds to the trace.
    Deliver(Value(std::make_shared<ErrorResult>(String("DataNotFound"), String(), String())), 5,
            NetworkDeliveryMethods::ReliableUnordered);
    EXPECT_EQ(trace, (std::vector<std::string>{"error updater"}));
}

// The updater and the receiver for ErrorResult are registered only to show that they stay silent
// when the error answers a request.
TEST_F(ClientTest, ErrorReplyReachesOnlyTheRequestersErrorCallbacks) {
    std::vector<std::string> trace;
    client.AddUpdater(std::make_shared<ErrorUpdater>(trace));
    TraceSender sender(trace);
    sender.SetRequester(&client);
    auto a = Watch(SendOn(1));
    auto error = std::make_shared<ErrorResult>(String("DataNotFound"), String("gone"), String("server"));
    std::shared_ptr<ErrorResult> seen;
    SendOn(2)->OnError([&](const auto& e) { seen = e; });
    Deliver(Value(error), 1);
    EXPECT_EQ(a->Errors, (std::vector<std::string>{"DataNotFound"}));
    EXPECT_EQ(a->Results, 0);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(seen, nullptr) << "another channel's request is untouched";
    // An error is an answer too, so it yields a latency like a normal reply.
    EXPECT_EQ(client.Latencies().size(), 1u);

    // Nothing parked: the error is dropped after ChannelReceived.
    int received = 0;
    client.ChannelReceived.Add([&](Object*, const ChannelPackageEventArgs&) { ++received; });
    Deliver(Value(error), 1);
    EXPECT_EQ(received, 1);
    EXPECT_TRUE(trace.empty());
}

// A TestPush arrives where a TestReply is awaited. The future cannot take it and fails with
// InvalidCast, but the updater and the receiver go by the body's own type and run as usual.
TEST_F(ClientTest, ReplyOfTheWrongTypeFailsInvalidCastButOthersStillSeeIt) {
    std::vector<std::string> trace;
    client.AddUpdater(std::make_shared<TraceUpdater<TestPush>>(trace, "updater"));
    TraceSender sender(trace);
    sender.SetRequester(&client);
    auto a = Watch(SendOn(1));
    Deliver(Value(NetTest::MakePush(1)), 1);
    EXPECT_EQ(a->Errors, (std::vector<std::string>{"InvalidCast"}));
    EXPECT_EQ(trace, (std::vector<std::string>{"updater", "receiver"}));

    // A reply with nothing parked still runs its updater (with no request) and the senders.
    trace.clear();
    auto updater = std::make_shared<TraceUpdater<TestReply>>(trace, "reply updater");
    // Preset to a value, so that the IsNone check below proves the updater was handed None and did
    // not merely keep its initial state.
    updater->LastRequest = Value(1);
    client.AddUpdater(updater);
    Deliver(Value(NetTest::MakeReply(3)), 3);
    EXPECT_EQ(trace, (std::vector<std::string>{"reply updater", "receiver"}));
    EXPECT_TRUE(updater->LastRequest.IsNone());
}

// An empty package still ends the parked request, as InvalidCast. Out-of-range channels on
// incoming packages do not throw, unlike in Send, since the number comes from the other side.
// Without the range check, -1, 32 or 1000000 would reach outside the channel slots.
TEST_F(ClientTest, EmptyPackagesAndOutOfRangeChannelsNeverIndexTheSlots) {
    auto a = Watch(SendOn(1));
    Deliver(Value(), 1);
    EXPECT_EQ(a->Errors, (std::vector<std::string>{"InvalidCast"}));
    EXPECT_TRUE(device->HasText("Game receive empty package."));
    Deliver(Value(NetTest::MakeReply(1)), -1);
    Deliver(Value(NetTest::MakeReply(1)), 32);
    Deliver(Value(NetTest::MakeReply(1)), 1000000);
    Deliver(Value(NetTest::MakeReply(1)), -5, NetworkDeliveryMethods::ReliableUnordered);
    // Asking about a channel that does not exist gives false and does not throw.
    EXPECT_FALSE(client.IsChannelBusy(-1));
    EXPECT_FALSE(client.IsChannelBusy(32));
}

// At 4 s the waiting request only makes the signal weak. After the second step it is 8 s old, past
// the 7 s limit, so HealthCheck fails it and reconnects without another Send being needed.
TEST_F(ClientTest, HealthCheckReportsWeakThenReconnects) {
    Start();
    auto a = Watch(SendOn(1));
    clock->Advance(TimeSpan::FromSeconds(4));
    client.HealthCheck();
    EXPECT_TRUE(client.IsSignalWeak());
    EXPECT_TRUE(a->Errors.empty());
    EXPECT_EQ(client.ReconnectCalls(), 0);

    clock->Advance(TimeSpan::FromSeconds(4));
    client.HealthCheck();
    EXPECT_EQ(a->Errors, (std::vector<std::string>{"ConnectionClosed"}));
    EXPECT_EQ(client.ReconnectCalls(), 1);
    EXPECT_EQ(client.RetryTimes(), 1);
    EXPECT_TRUE(device->HasText("Game channel 1 time out, reconnecting..."));
    // The reconnect has dropped the transport's connection; it reports it later.
    client.SetConnected(true);
    // The connection is back and no request is left waiting, so the weak signal is taken back.
    client.HealthCheck();
    EXPECT_FALSE(client.IsSignalWeak());
}

// The two halves differ only in Start. With TryReconnect on and the connection down, the signal
// counts as weak only for a client that was started.
TEST_F(ClientTest, AClientNeverStartedIsNotWeakThoughItWillReconnect) {
    client.TryReconnect(true);
    client.SetConnected(false);
    EXPECT_FALSE(client.IsSignalWeak());
    Start();
    client.TryReconnect(true);
    client.SetConnected(false);
    EXPECT_TRUE(client.IsSignalWeak());
}

// The fixture's client is connected but not started. After 8 s the signal is weak, yet the request
// is not failed, since failing it is part of a reconnect that does not take place here.
TEST_F(ClientTest, HealthCheckOfAStoppedClientDoesNotReconnect) {
    auto a = Watch(SendOn(1));
    clock->Advance(TimeSpan::FromSeconds(8));
    client.HealthCheck();
    EXPECT_TRUE(client.IsSignalWeak());
    EXPECT_TRUE(a->Errors.empty()) << "Reconnect does nothing unless started";
    EXPECT_EQ(client.ConnectCalls(), 0);
}

// A second Connect during a pending attempt hands back the same future and does not start the
// transport again, but its address replaces the first one. A single ReportConnected then completes
// the callbacks registered through both handles.
TEST_F(ClientTest, ConnectWhilePendingReturnsTheSameFuture) {
    client.SetConnected(false);
    auto first = client.Connect("127.0.0.1", 4000);
    auto second = client.Connect("::1", 4001);
    EXPECT_EQ(first, second);
    EXPECT_EQ(client.StartCalls(), 1);
    EXPECT_EQ(client.EndPoint()->ToString(), "[::1]:4001");
    EXPECT_EQ(client.LastEndPoint(), client.EndPoint());
    int results = 0;
    first->OnResult([&](const std::any&) { ++results; });
    second->OnResult([&](const std::any&) { ++results; });
    client.ReportConnected();
    EXPECT_EQ(results, 2);
    // Registered after the connection: runs at once.
    first->OnResult([&](const std::any&) { ++results; });
    EXPECT_EQ(results, 3);
    EXPECT_TRUE(device->HasText("Game connecting to 127.0.0.1:4000..."));
    EXPECT_TRUE(device->HasText("Game connected."));
}

// Connecting to the end point object already in use gives a completed future and does not touch
// the transport, so the count stays at 1.
TEST_F(ClientTest, ConnectToTheConnectedEndPointCompletesAtOnce) {
    Start();
    auto endPoint = client.EndPoint();
    int results = 0;
    client.Connect(endPoint)->OnResult([&](const std::any&) { ++results; });
    EXPECT_EQ(results, 1);
    EXPECT_EQ(client.ConnectCalls(), 1);
    // Address and port are the same as before, but this overload makes a new end point object. The
    // test expects that to count as another end point: a disconnect followed by a second connect.
    client.Connect("127.0.0.1", 4000);
    EXPECT_EQ(client.DisconnectReasons().back(), "Client connect to another end point");
    EXPECT_EQ(client.ConnectCalls(), 2);
}

// Connect takes complete numeric addresses only, so a host name and a three-part address are
// refused. The checks after the failed calls show that neither the started state nor the last end
// point was touched.
TEST_F(ClientTest, BadAddressesAreRefusedBeforeAnythingChanges) {
    client.SetConnected(false);
    EXPECT_THROW(client.Connect("localhost", 80), FormatException);
    EXPECT_THROW(client.Connect("1.2.3", 80), FormatException);
    // Length 10 takes in the NUL behind the nine characters of the address. Code that stopped at
    // the NUL would wrongly accept it.
    EXPECT_THROW(client.Connect(std::string_view("127.0.0.1\0", 10), 80), FormatException);
    for (int32_t port : {-1, 65536}) {
        try {
            client.Connect("127.0.0.1", port);
            ADD_FAILURE() << port;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "port");
        }
    }
    EXPECT_THROW(client.Connect(EndPointPtr()), ArgumentNullException);
    EXPECT_FALSE(client.IsStarted());
    EXPECT_EQ(client.StartCalls(), 0);
    EXPECT_EQ(client.LastEndPoint(), nullptr);
    // Ports 0 and 65535 are the two ends of the valid range. The second call comes while the first
    // attempt is pending and still reaches the transport, hence the count of 2.
    client.Connect("0.0.0.0", 0);
    client.Connect("::", 65535);
    EXPECT_EQ(client.ConnectCalls(), 2);
}

// The first connection after a start raises Connected and a later one Reconnected. Close ends that
// run, so the next connection raises Connected again. A handler listens for Closed too, but a
// Close by the owner does not raise it.
TEST_F(ClientTest, ConnectedThenReconnectedThenConnectedAgainAfterClose) {
    std::vector<std::string> events;
    client.Connected.Add([&](Object*, const EventArgsBase&) { events.push_back("Connected"); });
    client.Reconnected.Add([&](Object*, const EventArgsBase&) { events.push_back("Reconnected"); });
    client.Closed.Add([&](Object*, const EventArgsBase&) { events.push_back("Closed"); });
    Start();
    client.ReportConnected();  // the transport re-established the connection itself
    client.Close(String("bye"));
    EXPECT_FALSE(client.IsStarted());
    EXPECT_EQ(client.DisconnectReasons().back(), "bye");
    client.Close(String("again"));  // ignored when not started
    EXPECT_EQ(client.DisconnectReasons().back(), "bye");
    client.Connect("127.0.0.1", 4000);
    client.ReportConnected();
    EXPECT_EQ(events, (std::vector<std::string>{"Connected", "Reconnected", "Connected"}));
}

// Unlike Close by the owner, a close reported by the transport raises Closed and leads to a
// reconnect. It fails the requests on both channels.
TEST_F(ClientTest, TransportCloseFailsParkedRequestsRaisesClosedAndReconnects) {
    Start();
    int closed = 0;
    client.Closed.Add([&](Object*, const EventArgsBase&) { ++closed; });
    auto a = Watch(SendOn(1));
    auto b = Watch(SendOn(2));
    client.ReportClosed();
    EXPECT_EQ(a->Errors, (std::vector<std::string>{"ConnectionClosed"}));
    EXPECT_EQ(b->Errors, (std::vector<std::string>{"ConnectionClosed"}));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(client.ReconnectCalls(), 1);
    EXPECT_TRUE(device->HasText("Game connection closed."));

    // With TryReconnect off, another reported close leaves the count at 1.
    client.TryReconnect(false);
    client.ReportClosed();
    EXPECT_EQ(client.ReconnectCalls(), 1);
}

// The outcome depends on TryReconnect. When it is off, an error fails the pending attempt and the
// client stays started. When it is on, the client closes itself with the reason "Client error",
// and the attempt must still fail so that its caller is not left waiting.
TEST_F(ClientTest, TransportErrorClosesOrFailsTheConnectAttempt) {
    client.SetConnected(false);
    client.TryReconnect(false);
    std::vector<std::string> errors;
    client.Connect("127.0.0.1", 4000)->OnError([&](const auto& e) { errors.push_back(e->StatusCode.str()); });
    client.ReportError(std::make_exception_ptr(IOException("refused")));
    EXPECT_EQ(errors, (std::vector<std::string>{"ClientError"}));
    EXPECT_TRUE(client.IsStarted());
    EXPECT_TRUE(device->HasText("Game encounter IOException"));
    EXPECT_TRUE(device->HasText("refused"));

    client.TryReconnect(true);
    errors.clear();
    auto future = client.Connect("127.0.0.1", 4000);
    future->OnError([&](const auto& e) { errors.push_back(e->StatusCode.str()); });
    client.ReportError(std::make_exception_ptr(IOException("reset")));
    EXPECT_FALSE(client.IsStarted()) << "the client closes itself";
    EXPECT_EQ(client.DisconnectReasons().back(), "Client error");
    EXPECT_EQ(errors, (std::vector<std::string>{"ClientError"})) << "the connect attempt is not left waiting";
    // A close by the owner drops a pending attempt without calling it.
    errors.clear();
    client.Connect("127.0.0.1", 4000)->OnError([&](const auto& e) { errors.push_back(e->StatusCode.str()); });
    client.Close(String("bye"));
    EXPECT_TRUE(errors.empty());
}

// A family adds its updaters one at a time, so a name that is already taken stops the registration
// halfway: those added before it stay registered.
TEST_F(ClientTest, UpdaterFamiliesAndUpdaterNames) {
    std::vector<std::string> trace;
    auto family = std::make_shared<NetworkUpdaterFamily>(String("NetTest.ktype"), String());
    family->RegisterUpdater(std::make_shared<TraceUpdater<TestPush>>(trace, "push"));
    client.RegisterUpdaterFamily(family);
    EXPECT_NE(client.GetUpdater(String("NetTest.ktype|TestPush")), nullptr);

    // The family name is not part of an updater's name. Both updaters go by their type key, so
    // TestReply is added and TestPush collides with the one from the first family.
    auto second = std::make_shared<NetworkUpdaterFamily>(String("Other"), String());
    second->RegisterUpdater(std::make_shared<TraceUpdater<TestReply>>(trace, "reply"));
    second->RegisterUpdater(std::make_shared<TraceUpdater<TestPush>>(trace, "push again"));
    try {
        client.RegisterUpdaterFamily(second);
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Updater name is already registered : NetTest.ktype|TestPush");
    }
    EXPECT_NE(client.GetUpdater(String("NetTest.ktype|TestReply")), nullptr) << "those before it stay";
    EXPECT_THROW(client.RegisterUpdaterFamily(nullptr), ArgumentNullException);
    EXPECT_THROW(client.AddUpdater(nullptr), ArgumentNullException);
    // AddUpdater accepts a name in use and replaces its updater, where RegisterUpdaterFamily
    // throws. The exception caught here comes from the updater without a name.
    try {
        client.AddUpdater(std::make_shared<TraceUpdater<TestPush>>(trace, "x"));  // replaces
        auto nameless = std::make_shared<ErrorUpdater>(trace);
        nameless->SetName(String());
        client.AddUpdater(nameless);
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Name is not set.");
        EXPECT_EQ(e.ParamName(), "updater");
    }
    // An updater for TestPush is still registered, so the empty trace shows that the switch holds
    // it back.
    client.DisableUpdater(true);
    Deliver(Value(NetTest::MakePush(1)), 4, NetworkDeliveryMethods::Unreliable);
    EXPECT_TRUE(trace.empty());
}

// An exception in the updater takes the place of the result: the future gets ClientError with the
// exception's text and no result callback. The receivers run all the same.
TEST_F(ClientTest, FailingUpdaterFailsTheRequestWithClientErrorAndTheChannelGoesOn) {
    std::vector<std::string> trace;
    auto updater = std::make_shared<TraceUpdater<TestReply>>(trace, "updater");
    updater->Fail = true;
    client.AddUpdater(updater);
    TraceSender sender(trace);
    sender.SetRequester(&client);
    auto future = SendOn(1);
    int results = 0;
    std::shared_ptr<ErrorResult> error;
    future->OnResult([&](const auto&) { ++results; });
    future->OnError([&](const auto& e) { error = e; });
    Deliver(Value(NetTest::MakeReply(1)), 1);
    EXPECT_EQ(results, 0);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->StatusCode, "ClientError");
    EXPECT_EQ(error->Message, "cache refused");
    EXPECT_EQ(error->Location, RecordingDevice::TestLocation);
    EXPECT_EQ(trace, (std::vector<std::string>{"updater", "receiver"}));
    EXPECT_TRUE(device->HasText("Game updater NetTest.ktype|TestReply failed : cache refused"));
    bool logged = false;
    for (const auto& l : device->PlainLogs())
        logged = logged || (l.Type == LogMessageType::Error && l.IsError);
    EXPECT_TRUE(logged) << "the exception itself travels with the entry";

    // The same updater now succeeds on the same channel, which shows that the failure left nothing
    // parked.
    updater->Fail = false;
    auto next = Watch(SendOn(1));
    Deliver(Value(NetTest::MakeReply(2)), 1);
    EXPECT_EQ(next->Results, 1);
}

// Exceptions are caught around each handler and callback on its own. The throw from "result 1"
// therefore keeps neither "result 2" nor the receiver from running.
TEST_F(ClientTest, FailingCallbacksAndHandlersAreLoggedAndLaterStagesRun) {
    std::vector<std::string> trace;
    client.AddUpdater(std::make_shared<TraceUpdater<TestReply>>(trace, "updater"));
    TraceSender sender(trace);
    sender.SetRequester(&client);
    client.ChannelReceived.Add([&](Object*, const ChannelPackageEventArgs&) {
        trace.push_back("ChannelReceived");
        throw std::runtime_error("handler broke");
    });
    auto future = SendOn(1);
    future->OnResult([&](const auto&) {
        trace.push_back("result 1");
        throw std::runtime_error("callback broke");
    });
    future->OnResult([&](const auto&) { trace.push_back("result 2"); });
    Deliver(Value(NetTest::MakeReply(1)), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"ChannelReceived", "updater", "result 1", "result 2", "receiver"}));
    EXPECT_TRUE(device->HasText("Game ChannelReceived handler failed : handler broke"));
    EXPECT_TRUE(device->HasText("Game request callback failed : callback broke"));
    EXPECT_FALSE(client.IsChannelBusy(1));

    // The same on clean-up: every parked request completes.
    Start();
    auto a = SendOn(1);
    // The exception on channel 1 must not keep the request on channel 2 from completing.
    a->OnError([](const auto&) { throw std::runtime_error("cleanup callback broke"); });
    auto b = Watch(SendOn(2));
    client.Close(String("bye"));
    EXPECT_EQ(b->Errors, (std::vector<std::string>{"ConnectionClosed"}));
}

// Callbacks run with the client's lock held, and the lock lets the same thread in again. Sending
// on channel 1 from the callback works at once, while the other thread's send on channel 2 waits
// until Deliver is done. That makes 2 frames during the callback and 3 after it.
TEST_F(ClientTest, ResultCallbackMaySendAgainAtOnceWhileAnotherThreadWaits) {
    std::atomic<bool> otherStarted{false};
    std::atomic<bool> otherSent{false};
    std::thread other;
    std::size_t framesDuringCallback = 0;
    // Starts as true, so the expectation below fails if the callback never runs.
    bool otherSentDuringCallback = true;
    std::shared_ptr<ReplyFuture::element_type> again;
    auto first = SendOn(1);
    first->OnResult([&](const auto&) {
        // The callback spins until this thread is running. Otherwise the other send might not have
        // begun yet, and its absence would prove little.
        other = std::thread([&] {
            otherStarted.store(true);
            SendOn(2);
            otherSent.store(true);
        });
        while (!otherStarted.load()) std::this_thread::yield();
        again = SendOn(1);  // the channel is free again and this thread holds the lock
        framesDuringCallback = client.FrameCount();
        otherSentDuringCallback = otherSent.load();
    });
    Deliver(Value(NetTest::MakeReply(1)), 1);
    // Joined only after Deliver returns. A join inside the callback would deadlock, because the
    // other thread waits for the lock that the callback's thread holds.
    other.join();
    EXPECT_EQ(framesDuringCallback, 2u);
    EXPECT_FALSE(otherSentDuringCallback) << "another thread's Send waits for the handler";
    EXPECT_TRUE(client.IsChannelBusy(1));
    EXPECT_TRUE(client.IsChannelBusy(2));
    EXPECT_EQ(client.FrameCount(), 3u);
}

// Walks through cases that leave entries in other tests: a send, a busy channel, an empty package
// and a send while closed. With both switches off, none of them may log.
TEST_F(ClientTest, LoggingSwitches) {
    client.LogEvent(false);
    client.LogErrorEvent(false);
    SendOn(1);
    SendOn(1);
    Deliver(Value(), 1);
    client.SetConnected(false);
    SendOn(2);
    EXPECT_TRUE(device->Logs().empty());
}

// A service is found by the type argument it was added under; before that the lookup gives null.
TEST_F(ClientTest, ServicesByType) {
    auto formatter = PacketFormatter::CreatePacketFormatter(PacketFormats::Json);
    EXPECT_EQ(client.GetService<PacketFormatter>(), nullptr);
    client.AddService<PacketFormatter>(formatter);
    EXPECT_EQ(client.GetService<PacketFormatter>(), formatter);
}

// Goes through the overload that takes raw bytes, with input written by the client's own
// formatter. Its result tells whether a package was decoded: bytes that do not decode give false
// and no exception.
TEST_F(ClientTest, DecodingBytesDropsWhatDoesNotDecode) {
    client.Formatter(PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true));
    BinaryDataWriter writer;
    client.Formatter()->Encode(writer, Value(NetTest::MakeReply(5)));
    std::vector<uint8_t> bytes = writer.ToBytes();
    auto a = Watch(SendOn(1));
    EXPECT_TRUE(client.NotifyPacket(bytes, 0, static_cast<int32_t>(bytes.size()),
                                    NetworkDeliveryMethods::ReliableOrdered, 1));
    ASSERT_EQ(a->Results, 1);
    EXPECT_EQ(a->Reply->Id, 5);
    std::vector<uint8_t> garbage{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(client.NotifyPacket(garbage, 0, 8, NetworkDeliveryMethods::ReliableOrdered, 1));
    EXPECT_FALSE(client.NotifyPacket(garbage, 4, 8, NetworkDeliveryMethods::ReliableOrdered, 1));
}
