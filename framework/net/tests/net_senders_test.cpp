/*
 * Checks how incoming packages are dispatched on the client side without a real socket: a sender
 * that follows one transport at a time, a typed updater, and a family of updaters. The tests push
 * a Value into a FakeTransport, or call an updater directly, and then look at what the callbacks
 * and recording updaters collected. A sender picks its receiver by the package's class, whereas a
 * family picks its updater by the key in the network info. The fixture registers the test records
 * before each test body.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/types/ObjectType.h"
#include "framework/net/NetworkClient.h"
#include "framework/net/NetworkCommand.h"
#include "framework/net/testing/FakeTransport.h"
#include "framework/net/testing/NetTestRecords.h"
#include "framework/net/testing/RecordingDevice.h"

using namespace Tessil;
using namespace Tessil::Networking;
using namespace Tessil::Networking::Testing;
using NetTest::DerivedReply;
using NetTest::TestPush;
using NetTest::TestReply;

namespace {

// A sender in the generated pattern: one receiver per reply and push class,
// each handing the typed package to a public callback field.
class TestSender : public NetworkSender {
public:
    // Both callbacks may stay empty: the receivers test them at dispatch, so a test can assign
    // them after construction or leave one out.
    std::function<void(const std::shared_ptr<TestReply>&)> TestReplyNotify;
    std::function<void(const std::shared_ptr<TestPush>&)> TestPushNotify;

    TestSender() {
        // The receivers capture this, so they act on the callbacks of this very object.
        RegisterReceiver<TestReply>([this](const std::shared_ptr<TestReply>& p) {
            if (TestReplyNotify) TestReplyNotify(p);
        });
        RegisterReceiver<TestPush>([this](const std::shared_ptr<TestPush>& p) {
            if (TestPushNotify) TestPushNotify(p);
        });
    }
    // The constructor has already taken TestPush, so calling this makes the duplicate registration
    // fail.
    void RegisterTwice() { RegisterReceiver<TestPush>([](const std::shared_ptr<TestPush>&) {}); }
};

class RecordingUpdater : public NetworkUpdaterOf<TestPush> {
public:
    explicit RecordingUpdater(const char* name) : NetworkUpdaterOf<TestPush>(String(name)) {}
    std::vector<int32_t> Seen;
    void Execute(NetworkClient&, const Value&, const std::shared_ptr<TestPush>& result, const INetworkInfo&) override {
        // A null result is stored as -1, which lets a test tell an empty package from no call at
        // all.
        Seen.push_back(result ? result->Value : -1);
    }
};

class SenderTest : public ::testing::Test {
protected:
    void SetUp() override { NetTest::RegisterNetTestFamily(); }
    ScopedDevice device;
};

}  // namespace

TEST_F(SenderTest, RebindingMovesTheSenderToTheNewClient) {
    FakeTransport a, b;
    TestSender sender;
    std::vector<int32_t> pushes;
    sender.TestPushNotify = [&](const std::shared_ptr<TestPush>& p) { pushes.push_back(p->Value); };

    sender.SetRequester(&a);
    sender.SetRequester(&a);  // the same request again attaches no second handler
    a.OnPackageReceived(Value(NetTest::MakePush(1)));
    sender.SetRequester(&b);
    // By now the sender is bound to b, so 2 must be lost; 4 is lost in the same way after the null
    // requester detaches it.
    a.OnPackageReceived(Value(NetTest::MakePush(2)));
    b.OnPackageReceived(Value(NetTest::MakePush(3)));
    sender.SetRequester(nullptr);
    b.OnPackageReceived(Value(NetTest::MakePush(4)));
    EXPECT_EQ(pushes, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(sender.Request(), nullptr);
}

TEST_F(SenderTest, DispatchesByTheExactClassOnly) {
    FakeTransport client;
    TestSender sender;
    sender.SetRequester(&client);
    int replies = 0;
    sender.TestReplyNotify = [&](const std::shared_ptr<TestReply>&) { ++replies; };
    // None of these three reaches the TestReply receiver: a derived class, an empty value and a
    // class without a receiver. The plain reply below shows that the receiver does work.
    client.OnPackageReceived(Value(std::make_shared<DerivedReply>()));
    client.OnPackageReceived(Value());
    client.OnPackageReceived(Value(std::make_shared<NetTest::Unhandled>()));
    EXPECT_EQ(replies, 0);
    client.OnPackageReceived(Value(NetTest::MakeReply(1)));
    EXPECT_EQ(replies, 1);
    EXPECT_THROW(sender.RegisterTwice(), ArgumentException);
}

TEST_F(SenderTest, SenderDestroyedBeforeItsClientLeavesNoHandler) {
    FakeTransport client;
    {
        TestSender sender;
        sender.SetRequester(&client);
        EXPECT_EQ(client.PackageReceived.Count(), 1);
    }
    // The sender has to detach its handler on destruction, or the client would keep calling into a
    // dead object.
    EXPECT_EQ(client.PackageReceived.Count(), 0);
}

TEST_F(SenderTest, TypedUpdaterCountsAndCasts) {
    FakeTransport client;
    RecordingUpdater updater("NetTest.ktype|TestPush");
    updater.ExecuteUpdater(client, Value(), NetworkInfo(String("k"), Value(NetTest::MakePush(5)),
                                                        NetworkDeliveryMethods::ReliableUnordered, 0));
    // An empty value is passed on as a null pointer, hence the -1 in Seen.
    updater.ExecuteUpdater(client, Value(), NetworkInfo(String("k"), Value(), NetworkDeliveryMethods::ReliableUnordered, 0));
    EXPECT_THROW(updater.ExecuteUpdater(client, Value(), NetworkInfo(String("k"), Value(NetTest::MakeReply(1)),
                                                                     NetworkDeliveryMethods::ReliableUnordered, 0)),
                 InvalidCastException);
    EXPECT_EQ(updater.Seen, (std::vector<int32_t>{5, -1}));
    // The failed cast counts too: three calls, but just two reached Execute.
    EXPECT_EQ(updater.Counter(), 3);
    EXPECT_EQ(updater.GetName(), "NetTest.ktype|TestPush");
}

TEST_F(SenderTest, UpdaterFamilyRegistersByNameAndDispatchesByKey) {
    FakeTransport client;
    NetworkUpdaterFamily family(String("NetTest.ktype"), String());
    EXPECT_EQ(family.ToString(), "NetTest.ktype");
    EXPECT_EQ(NetworkUpdaterFamily().ToString(), "Tessil.Networking.NetworkUpdaterFamily");
    auto push = std::make_shared<RecordingUpdater>("NetTest.ktype|TestPush");
    auto other = std::make_shared<RecordingUpdater>("NetTest.ktype|Other");
    family.RegisterUpdater(push);
    family.RegisterUpdater(other);
    EXPECT_THROW(family.RegisterUpdater(nullptr), ArgumentNullException);
    EXPECT_THROW(family.RegisterUpdater(std::make_shared<RecordingUpdater>("NetTest.ktype|TestPush")),
                 ArgumentException);
    // A null name has its own exception, distinct from the one for a name already taken.
    EXPECT_THROW(family.RegisterUpdater(std::make_shared<RecordingUpdater>(nullptr)), ArgumentNullException);
    EXPECT_EQ(family.Updaters().size(), 2u);

    family.ExecuteUpdater(client, Value(), NetworkInfo(String("NetTest.ktype|TestPush"), Value(NetTest::MakePush(9)),
                                                       NetworkDeliveryMethods::ReliableUnordered, 0));
    // A key that no updater carries is ignored without an exception, so Seen keeps just the 9.
    family.ExecuteUpdater(client, Value(), NetworkInfo(String("NetTest.ktype|Nothing"), Value(NetTest::MakePush(8)),
                                                       NetworkDeliveryMethods::ReliableUnordered, 0));
    EXPECT_EQ(push->Seen, (std::vector<int32_t>{9}));
    EXPECT_TRUE(other->Seen.empty());
}
