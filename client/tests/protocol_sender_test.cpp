// The protocol sender on a game client whose transport is the test: each
// send's reply type, default channel and pass-through of method and channel;
// the order of a received message (updater, future, event); and the events'
// subscription rules.
#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "client/tests/ProtocolSenderRows.h"

using namespace Tessil;
using namespace Tessil::Networking;
using namespace Tessil::Networking::Testing;
using namespace Varnik::Protocol;
using namespace Varnik::Protocol::Updaters;
using namespace VarnikClientTest;

namespace VarnikClientTest::SenderRows {

// The parts together make up the message table. A further part has to be added here and in
// AllSendRows, or its events and sends go unchecked.
void EventCounter::Attach(ProtocolSender& sender) {
    AttachPart1(*this, sender);
    AttachPart2(*this, sender);
    AttachPart3(*this, sender);
}

// Runs one row through a full round trip: send, inspect the frame, feed in the reply, then check
// the future, the channel and the events. Its ASSERTs return from this function only, so the
// caller's loop carries on with the next row.
void CheckSend(ProtocolSender& sender, FakeTransport& client, const SendRow& row) {
    SCOPED_TRACE(row.Request().Name());
    const int32_t channel = row.DefaultChannel;
    client.ClearFrames();
    // A counter of its own for each row, so the totals below start at zero.
    EventCounter counter;
    counter.Attach(sender);
    // Request and reply are created from their runtime classes, which lets one function serve rows
    // of different types through Object pointers.
    const std::shared_ptr<Object> request = row.Request().CreateInstance();
    std::shared_ptr<Object> got;
    // The row stores the future's result in got, which therefore has to outlive the delivery of
    // the reply below.
    const auto future = row.Send(sender, request, channel, got);
    ASSERT_TRUE(future);
    auto frames = client.Frames();
    ASSERT_EQ(frames.size(), 1u);
    // Compares pointers: the frame must carry the caller's own object, not a copy.
    EXPECT_EQ(frames[0].Object.ObjectAs<Object>(), request);
    EXPECT_EQ(frames[0].Method, NetworkDeliveryMethods::ReliableOrdered);
    EXPECT_EQ(frames[0].Channel, channel);
    // Busy here and free after the reply: the two checks together show that the request was parked
    // on this channel and that its reply released it.
    EXPECT_TRUE(client.IsChannelBusy(channel));
    const std::shared_ptr<Object> reply = row.Reply().CreateInstance();
    // The static type is only Object, so the key is looked up from the row's runtime class.
    client.NotifyPacket(ObjectType::GetTypeKey(&row.Reply()), Value(reply), NetworkDeliveryMethods::ReliableOrdered,
                        channel);
    EXPECT_EQ(got, reply);
    EXPECT_FALSE(client.IsChannelBusy(channel));
    // EmptyResult has no event, so it must count nothing. Another reply must raise exactly one
    // event, the one named after its type.
    if (&row.Reply() == &EmptyResult::StaticClass()) {
        EXPECT_EQ(counter.Total, 0);
    } else {
        EXPECT_EQ(counter.Total, 1);
        ASSERT_EQ(counter.Names.size(), 1u);
        EXPECT_EQ(counter.Names[0], row.Reply().Name());
    }
}

}  // namespace VarnikClientTest::SenderRows

using namespace VarnikClientTest::SenderRows;

namespace {

// The tests use the fixture's client, sender and device. Unlike in the login tests, the second
// argument of its Reply is the channel, not the delivery method.
class ProtocolSenderTest : public ClientFixture {};

// Every request's row, in table order.
const std::vector<SendRow>& AllSendRows() {
    // Built on the first call and shared by the tests afterwards; the local static makes that
    // initialisation happen once.
    static const std::vector<SendRow> rows = [] {
        std::vector<SendRow> all;
        for (auto part : {SendRowsPart1(), SendRowsPart2(), SendRowsPart3()})
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }();
    return rows;
}

// Notes the order of what a reply reaches.
class TraceUpdater : public NetworkUpdaterOf<GameLoginResult> {
public:
    // Keeps a reference to the test's vector, so the vector must still be alive whenever a
    // GameLoginResult reaches the client that holds this updater.
    explicit TraceUpdater(std::vector<std::string>& trace)
        : NetworkUpdaterOf<GameLoginResult>(KeyOf<GameLoginResult>()), _trace(trace) {}
    void Execute(NetworkClient&, const Value&, const std::shared_ptr<GameLoginResult>&, const INetworkInfo&) override {
        _trace.emplace_back("updater");
    }

private:
    std::vector<std::string>& _trace;
};

// The same trace for a message the server sends unasked, with the same lifetime rule for the
// vector.
class PushTraceUpdater : public NetworkUpdaterOf<CharacterLevelUpNotify> {
public:
    explicit PushTraceUpdater(std::vector<std::string>& trace)
        : NetworkUpdaterOf<CharacterLevelUpNotify>(KeyOf<CharacterLevelUpNotify>()), _trace(trace) {}
    void Execute(NetworkClient&, const Value&, const std::shared_ptr<CharacterLevelUpNotify>&,
                 const INetworkInfo&) override {
        _trace.emplace_back("updater");
    }

private:
    std::vector<std::string>& _trace;
};

// A subscriber as the GUI has them: it removes its handler with one made anew.
class Listener {
public:
    // One entry for each call: the level from OnLevelUp, -1 for a null push, 0 from OnOther. The
    // sequence thus tells which handler ran and when.
    std::vector<int32_t> Levels;
    // Runs inside OnLevelUp, after the level is noted, so a test can alter the subscriptions in
    // the middle of a raise. Empty unless a test sets it.
    std::function<void()> During;
    void OnLevelUp(const std::shared_ptr<CharacterLevelUpNotify>& push) {
        Levels.push_back(push ? push->CharacterLevel : -1);
        if (During) During();
    }
    void OnOther(const std::shared_ptr<CharacterLevelUpNotify>&) { Levels.push_back(0); }
};

std::shared_ptr<CharacterLevelUpNotify> LevelUp(int32_t level) {
    auto push = std::make_shared<CharacterLevelUpNotify>();
    push->CharacterLevel = level;
    return push;
}

using LevelHandler = ProtocolEvent<CharacterLevelUpNotify>::Handler;

}  // namespace

TEST_F(ProtocolSenderTest, EverySendGivesItsRepliesFutureOnItsDefaultChannel) {
    // The loop would pass just as well over a shorter list; the fixed count catches a part or a
    // row that dropped out. Change it together with the table.
    ASSERT_EQ(AllSendRows().size(), 60u);
    for (const auto& row : AllSendRows()) CheckSend(*sender, *client, row);
}

TEST_F(ProtocolSenderTest, DefaultsAreTheTablesChannelAndTheDefaultMethod) {
    for (const auto& row : AllSendRows()) {
        SCOPED_TRACE(row.Name);
        client->ClearFrames();
        // The row passes neither method nor channel, so the frame shows the defaults declared by
        // the sender itself.
        row.SendWithDefaults(*sender);
        auto frames = client->Frames();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].Channel, row.DefaultChannel);
        // Default goes out as ReliableOrdered; the request object maps it, not the sender.
        EXPECT_EQ(frames[0].Method, NetworkDeliveryMethods::ReliableOrdered);
        // Free the channel for the next row.
        Reply(std::make_shared<EmptyResult>(), row.DefaultChannel);
    }
    // The batched quest progress has channel 6 as its default, though its one caller passes 5.
    client->ClearFrames();
    sender->SendModifyQuestProgress(std::make_shared<ModifyQuestProgress>());
    EXPECT_EQ(client->Frames().at(0).Channel, 6);
}

TEST_F(ProtocolSenderTest, AnAbsentRequestFailsBeforeAnythingIsSent) {
    for (const auto& row : AllSendRows()) {
        SCOPED_TRACE(row.Name);
        // A try block instead of EXPECT_THROW, because the exception's parameter name is checked
        // too. ADD_FAILURE reports a call that returns normally, and the loop then goes on.
        try {
            row.SendNull(*sender);
            ADD_FAILURE() << "no exception";
        } catch (const ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), "");
        }
    }
    // Checked once after the loop: a single frame or parked request from any row would show here.
    EXPECT_EQ(client->FrameCount(), 0u);
    for (int32_t channel = 0; channel < client->ResultChannelSize(); ++channel)
        EXPECT_FALSE(client->IsChannelBusy(channel));
}

TEST_F(ProtocolSenderTest, MethodAndChannelPassUnchanged) {
    auto brief = std::make_shared<GetBattleBrief>();
    // Another method: sent as asked, nothing parked, a future that never calls back.
    auto future = sender->SendGetBattleBrief(brief, NetworkDeliveryMethods::Unreliable, 9);
    ASSERT_TRUE(future);
    auto frames = client->Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Method, NetworkDeliveryMethods::Unreliable);
    EXPECT_EQ(frames[0].Channel, 9);
    // The channel stays free, since only a send that waits for a reply occupies it.
    EXPECT_FALSE(client->IsChannelBusy(9));
    // A channel the caller names replaces the default.
    sender->SendGetBattleBrief(brief, NetworkDeliveryMethods::ReliableOrdered, 12);
    // The frames are not cleared in between, so index 0 is the unreliable send and index 1 is this
    // one.
    EXPECT_EQ(client->Frames().at(1).Channel, 12);
    EXPECT_TRUE(client->IsChannelBusy(12));
    // Out of range is the request object's argument error, raised to the caller.
    for (const int32_t channel : {32, -1}) {
        // One value too high and one negative. The message has to repeat the offending number, for
        // instance "Channel number out of range : 32".
        try {
            sender->SendGetBattleBrief(brief, NetworkDeliveryMethods::Default, channel);
            ADD_FAILURE() << channel;
        } catch (const ArgumentException& e) {
            EXPECT_EQ(std::string(e.what()), "Channel number out of range : " + std::to_string(channel));
        }
    }
    // Still the two frames from before: the rejected calls sent nothing.
    EXPECT_EQ(client->FrameCount(), 2u);
}

TEST_F(ProtocolSenderTest, BothLoginsGiveGameLoginResultFuturesAndOneEventEach) {
    int events = 0;
    sender->GameLoginResultNotify.Subscribe([&](const std::shared_ptr<GameLoginResult>&) { ++events; });
    std::shared_ptr<GameLoginResult> debugResult, gameResult;
    // The type is spelled out instead of auto, so the build breaks if either login stops giving a
    // GameLoginResult future.
    ProtocolSender::FutureOf<GameLoginResult> debug = sender->SendDebugLogin(std::make_shared<DebugLogin>());
    debug->OnResult([&](const std::shared_ptr<GameLoginResult>& r) { debugResult = r; });
    auto first = std::make_shared<GameLoginResult>();
    // This reply also frees channel 1, which the second login needs for its own request.
    Reply(first, 1);
    EXPECT_EQ(debugResult, first);
    EXPECT_EQ(events, 1);
    ProtocolSender::FutureOf<GameLoginResult> game = sender->SendGameLogin(std::make_shared<GameLogin>());
    game->OnResult([&](const std::shared_ptr<GameLoginResult>& r) { gameResult = r; });
    auto second = std::make_shared<GameLoginResult>();
    Reply(second, 1);
    EXPECT_EQ(gameResult, second);
    // The count runs on across both logins: one event from the first, one from the second.
    EXPECT_EQ(events, 2);
    // The two public-info requests share their reply and its event.
    int infos = 0;
    sender->GetPlayerPublicInfoResultNotify.Subscribe(
        [&](const std::shared_ptr<GetPlayerPublicInfoResult>&) { ++infos; });
    sender->SendGetPlayerPublicInfoByPubId(std::make_shared<GetPlayerPublicInfoByPubId>());
    Reply(std::make_shared<GetPlayerPublicInfoResult>(), 1);
    sender->SendGetPlayerPublicInfo(std::make_shared<GetPlayerPublicInfo>());
    Reply(std::make_shared<GetPlayerPublicInfoResult>(), 1);
    // One event for each of the two requests, counted by a single subscription.
    EXPECT_EQ(infos, 2);
}

TEST_F(ProtocolSenderTest, AReplyReachesItsUpdaterThenItsFutureThenItsEvent) {
    std::vector<std::string> trace;
    // The three stages write to one vector, so its contents give their relative order directly.
    client->AddUpdater(std::make_shared<TraceUpdater>(trace));
    sender->GameLoginResultNotify.Subscribe(
        [&](const std::shared_ptr<GameLoginResult>&) { trace.emplace_back("event"); });
    auto future = sender->SendGameLogin(std::make_shared<GameLogin>());
    future->OnResult([&](const std::shared_ptr<GameLoginResult>&) { trace.emplace_back("result"); });
    Reply(std::make_shared<GameLoginResult>(), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"updater", "result", "event"}));
    // Nobody on the future.
    trace.clear();
    sender->SendGameLogin(std::make_shared<GameLogin>());
    Reply(std::make_shared<GameLoginResult>(), 1);
    // With no callback on the future only its entry disappears; updater and event keep their
    // order.
    EXPECT_EQ(trace, (std::vector<std::string>{"updater", "event"}));
    // Nothing parked on the channel at all.
    trace.clear();
    ASSERT_FALSE(client->IsChannelBusy(1));
    Reply(std::make_shared<GameLoginResult>(), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"updater", "event"}));
}

TEST_F(ProtocolSenderTest, APushReachesItsUpdaterThenItsEventThenTheClientsNotification) {
    std::vector<std::string> trace;
    client->AddUpdater(std::make_shared<PushTraceUpdater>(trace));
    sender->CharacterLevelUpNotifyNotify.Subscribe([&](const std::shared_ptr<CharacterLevelUpNotify>& push) {
        trace.push_back("event " + std::to_string(push->CharacterLevel));
    });
    // The subscription is kept so that it can be disposed of below.
    auto subscription = client->NotifyPackageReceived.Subscribe(
        [&](Object*, const PackageEventArgs&) { trace.emplace_back("notify"); });
    Push(LevelUp(7));
    // The level in "event 7" shows that the event handler received the pushed object, and its
    // place shows that it ran before the client's general notification.
    EXPECT_EQ(trace, (std::vector<std::string>{"updater", "event 7", "notify"}));
    // The handler refers to the local trace, while the client lives on until the fixture is torn
    // down. Disposing of it here keeps it from being called with a dead reference.
    subscription->Dispose();
}

TEST_F(ProtocolSenderTest, AnErrorReplyFailsOnlyTheFuture) {
    EventCounter counter;
    // Listens to the events of the whole table, so a wrongly raised one is noticed whatever its
    // type.
    counter.Attach(*sender);
    std::shared_ptr<ErrorResult> failure;
    bool result = false;
    auto future = sender->SendClaimQuestReward(std::make_shared<ClaimQuestReward>());
    future->OnResult([&](const std::shared_ptr<ClaimQuestRewardResult>&) { result = true; });
    future->OnError([&](const std::shared_ptr<ErrorResult>& e) { failure = e; });
    ReplyError("QuestNotCompleted", 1);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->StatusCode, "QuestNotCompleted");
    EXPECT_FALSE(result);
    EXPECT_EQ(counter.Total, 0);
    // A reply of another type fails the future and still raises that type's event.
    std::shared_ptr<ErrorResult> cast;
    sender->SendClaimQuestReward(std::make_shared<ClaimQuestReward>())
        ->OnError([&](const std::shared_ptr<ErrorResult>& e) { cast = e; });
    // This arrives on channel 1, where the quest reward request is waiting. It ends that request
    // although the type does not fit: the future gets "InvalidCast", and the event follows the
    // type that really arrived.
    Reply(std::make_shared<FinishBattleResult>(), 1);
    ASSERT_TRUE(cast);
    EXPECT_EQ(cast->StatusCode, "InvalidCast");
    EXPECT_EQ(counter.Names, (std::vector<std::string>{"FinishBattleResult"}));
}

TEST_F(ProtocolSenderTest, MessagesOfAnotherFamilyAndEmptyResultsRaiseNothing) {
    EventCounter counter;
    counter.Attach(*sender);
    Push(NetTest::MakePush(3));
    auto reply = NetTest::MakeReply(4);
    // No request of this sender is waiting on channel 2, so the message meets no future here.
    Reply(reply, 2);
    Push(std::make_shared<EmptyResult>());
    // A message of the family that is no incoming one has no receiver either.
    Push(std::make_shared<ModifyQuestProgressItem>());
    EXPECT_EQ(counter.Total, 0);
    // The sender still dispatches afterwards.
    Push(LevelUp(2));
    // Rules out a dead sender as the reason for the zero above: the counter works, and the earlier
    // messages simply have no event in it.
    EXPECT_EQ(counter.Names, (std::vector<std::string>{"CharacterLevelUpNotify"}));
}

TEST_F(ProtocolSenderTest, HandlersAreRemovedByAnEqualDelegateTheLastOneFirst) {
    auto listener = std::make_shared<Listener>();
    auto& event = sender->CharacterLevelUpNotifyNotify;
    // A stranger leaves the event as it is, without complaint.
    event.Unsubscribe(LevelHandler::Bind(listener, &Listener::OnLevelUp));
    // An empty handler matches nothing and must be accepted just as quietly.
    event.Unsubscribe(LevelHandler());
    EXPECT_TRUE(event.IsEmpty());
    event.Subscribe(LevelHandler::Bind(listener, &Listener::OnLevelUp));
    event.Subscribe(LevelHandler::Bind(listener, &Listener::OnOther));
    event.Subscribe(LevelHandler::Bind(listener, &Listener::OnLevelUp));
    Push(LevelUp(5));
    // The handlers run in the order of subscription, and the same handler may be present twice: 5
    // from the first, 0 from OnOther, 5 from the third.
    EXPECT_EQ(listener->Levels, (std::vector<int32_t>{5, 0, 5}));
    // A handler made anew from the same object and member removes the last one subscribed.
    listener->Levels.clear();
    event.Unsubscribe(LevelHandler::Bind(listener, &Listener::OnLevelUp));
    Push(LevelUp(6));
    // The order tells which duplicate went. Removing the first one would have left {0, 6}.
    EXPECT_EQ(listener->Levels, (std::vector<int32_t>{6, 0}));
    // The same member on another object is another handler.
    auto other = std::make_shared<Listener>();
    event.Unsubscribe(LevelHandler::Bind(other, &Listener::OnLevelUp));
    // The handler of the other object matched nothing, so one OnLevelUp and one OnOther remain.
    EXPECT_EQ(event.Count(), 2);
    event.Unsubscribe(LevelHandler::Bind(listener, &Listener::OnLevelUp));
    event.Unsubscribe(LevelHandler::Bind(listener, &Listener::OnOther));
    EXPECT_TRUE(event.IsEmpty());
    listener->Levels.clear();
    Push(LevelUp(7));
    EXPECT_TRUE(listener->Levels.empty());
}

TEST_F(ProtocolSenderTest, ARaiseCallsTheHandlersItBeganWith) {
    auto& event = sender->CharacterLevelUpNotifyNotify;
    auto self = std::make_shared<Listener>();
    auto after = std::make_shared<Listener>();
    auto late = std::make_shared<Listener>();
    // The first handler removes itself and adds another while it runs.
    self->During = [&] {
        event.Unsubscribe(LevelHandler::Bind(self, &Listener::OnLevelUp));
        event.Subscribe(LevelHandler::Bind(late, &Listener::OnLevelUp));
    };
    // Has to be subscribed ahead of the next handler, so that the list changes while a call is
    // still outstanding.
    event.Subscribe(LevelHandler::Bind(self, &Listener::OnLevelUp));
    event.Subscribe(LevelHandler::Bind(after, &Listener::OnLevelUp));
    // The raise works through the list as it stood at its start: self and after are called, while
    // late, added on the way, is not.
    Push(LevelUp(1));
    EXPECT_EQ(self->Levels, (std::vector<int32_t>{1}));
    EXPECT_EQ(after->Levels, (std::vector<int32_t>{1}));
    EXPECT_TRUE(late->Levels.empty());
    // The second raise sees the changed list: self is gone, after gets 2, and late gets its first
    // call.
    Push(LevelUp(2));
    EXPECT_EQ(self->Levels, (std::vector<int32_t>{1}));
    EXPECT_EQ(after->Levels, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(late->Levels, (std::vector<int32_t>{2}));
}

TEST_F(ProtocolSenderTest, AFailingHandlerEndsItsRaiseOnly) {
    auto& event = sender->CharacterLevelUpNotifyNotify;
    std::vector<int32_t> seen;
    event.Subscribe([&](const std::shared_ptr<CharacterLevelUpNotify>& p) {
        seen.push_back(p->CharacterLevel);
        // Only level 1 fails, so the same pair of handlers can show both the broken raise and a
        // complete one.
        if (p->CharacterLevel == 1) throw std::runtime_error("view gone");
    });
    // Notes the negated level, which keeps its entries apart from those of the first handler.
    event.Subscribe([&](const std::shared_ptr<CharacterLevelUpNotify>& p) { seen.push_back(-p->CharacterLevel); });
    // The network client logs the failure and its delivery goes on.
    EXPECT_NO_THROW(Push(LevelUp(1)));
    // No -1 in the list: the exception ended the raise before the second handler's turn.
    EXPECT_EQ(seen, (std::vector<int32_t>{1}));
    EXPECT_TRUE(device->HasTextContaining("view gone"));
    Push(LevelUp(2));
    // Both handlers are still subscribed after the failure, so level 2 adds 2 and then -2.
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, -2}));
    // Raised directly, the failure reaches the caller.
    EXPECT_THROW(event.Raise(LevelUp(1)), std::runtime_error);
}

TEST_F(ProtocolSenderTest, ConcurrentSubscriptionsLoseNoHandler) {
    auto& event = sender->CurrencyUpdateNotifyNotify;
    constexpr int Threads = 4;
    constexpr int PerThread = 200;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < PerThread; ++i) {
                event.Subscribe([&](const std::shared_ptr<CurrencyUpdateNotify>&) { ++calls; });
            }
        });
    }
    // All threads must be finished before the count is read, or subscriptions still under way
    // would be missing from it.
    for (auto& t : threads) t.join();
    // 4 threads with 200 subscriptions each make 800. If two threads changed the list from the
    // same earlier state, one handler would be lost and the count would fall short.
    EXPECT_EQ(event.Count(), Threads * PerThread);
    Push(std::make_shared<CurrencyUpdateNotify>());
    // Counts calls as well as entries: one push has to reach each of the 800 handlers.
    EXPECT_EQ(calls.load(), Threads * PerThread);
}

TEST_F(ProtocolSenderTest, AnUnboundSenderRefusesToSend) {
    ProtocolSender unbound;
    EXPECT_EQ(unbound.Request(), nullptr);
    // The request is not null, so what is refused is the missing requester.
    EXPECT_THROW(unbound.SendHeartBeat(std::make_shared<HeartBeat>()), InvalidOperationException);
    // Rebinding moves the receivers with it.
    Listener listener;
    FakeTransport other;
    other.ReportConnected();
    sender->SetRequester(&other);
    int events = 0;
    sender->CharacterLevelUpNotifyNotify.Subscribe([&](const std::shared_ptr<CharacterLevelUpNotify>&) { ++events; });
    // Push delivers to the fixture's client, which the sender has left, so the event must stay
    // silent.
    Push(LevelUp(1));
    EXPECT_EQ(events, 0);
    // The same message handed to the new client directly; this one has to arrive.
    other.NotifyPacket(KeyOf<CharacterLevelUpNotify>(), Value(LevelUp(1)), NetworkDeliveryMethods::ReliableUnordered,
                       0);
    EXPECT_EQ(events, 1);
    // The new client is a local that is destroyed before the fixture's sender. Unbinding first
    // leaves the sender without a pointer to it.
    sender->SetRequester(nullptr);
}

TEST(ProtocolSenderInitializer, RegistersTheSenderForTheFamilyOnce) {
    InitializeFamilies();
    // Reads the registry afresh at each call and keeps only entries whose service class is
    // ProtocolSender, so other classes registered for the asset do not affect the count.
    auto senders = [] {
        std::vector<std::shared_ptr<AssetImplementInfo>> found;
        for (const auto& info : ObjectType::GetAssetImplements(String("Protocol.ktype")))
            if (info->ServiceType() == &ProtocolSender::StaticClass()) found.push_back(info);
        return found;
    };
    ProtocolSenderInitializer first;
    auto registered = senders();
    ASSERT_EQ(registered.size(), 1u);
    // Asking for the base class NetworkSender must lead to this sender, so the lookup needs only
    // the asset name and the base.
    EXPECT_EQ(ObjectType::ResolveAssetImplementType(String("Protocol.ktype"), &NetworkSender::StaticClass()),
              &ProtocolSender::StaticClass());
    ProtocolSenderInitializer second;
    ProtocolSenderInitializer::Initialize();
    auto again = senders();
    ASSERT_EQ(again.size(), 1u);
    // The same entry: nothing was registered a second time.
    EXPECT_EQ(again[0], registered[0]);
}
