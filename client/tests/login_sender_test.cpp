// The login sender on a client whose transport is the test: every send's
// frame and reply, the refusal of an absent request, the order of a reply's
// callbacks and event, the initialisers and the updaters that change nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/LoginModelFormatter.h"
#include "client/LoginModelSender.h"
#include "client/tests/ClientTestSupport.h"
#include "framework/core/types/ObjectType.h"

using namespace Tessil;
using namespace Tessil::Networking;
using namespace Tessil::Networking::Testing;
using namespace Varnik::LoginModel;
using Varnik::Model::AccountStatusCode;

namespace {

// Fixture that joins a LoginModelSender to a FakeTransport. Requests go out through the sender and
// are read back from the transport's frames; replies are fed in by hand through Reply, so nothing
// arrives unless a test asks for it.
class LoginSenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Message families and the login formatter come first, so that the types are set up before
        // a test sends one or looks up its key.
        VarnikClientTest::InitializeFamilies();
        LoginModelFormatter::Initialize();
        client = std::make_unique<FakeTransport>();
        client->SetName(String("AccountClient"));
        client->ReportConnected();
        sender = std::make_unique<LoginModelSender>();
        // The sender gets a raw pointer; ownership stays with the fixture, which must keep the
        // transport alive as long as the sender is bound to it.
        sender->SetRequester(client.get());
    }
    void TearDown() override {
        // The sender goes before the transport it points to. The other order would leave it
        // holding a dangling pointer during its own destruction.
        sender.reset();
        client.reset();
    }
    template <class T>
    void Reply(const std::shared_ptr<T>& body, NetworkDeliveryMethods method = NetworkDeliveryMethods::ReliableOrdered) {
        // The key comes from the static type T, so pass a pointer to the concrete message type,
        // not to a base. The packet arrives on channel 1, where the sends wait for their replies.
        client->NotifyPacket(VarnikClientTest::KeyOf<T>(), Value(body), method, 1);
    }

    // Declared first, so it is constructed before the transport and the sender and destroyed after
    // them.
    ScopedDevice device;
    std::unique_ptr<FakeTransport> client;
    std::unique_ptr<LoginModelSender> sender;
};

}  // namespace

TEST_F(LoginSenderTest, EverySendGoesOnChannelOneAndGetsItsReply) {
// One block for each request type C and reply type R. Frames are cleared first so that the count
// of one belongs to this send alone. The ASSERT sits directly in the test body, so a wrong frame
// count ends the whole test and skips the remaining pairs, while a failed EXPECT lets them run.
#define VARNIK_TEST_SEND(C, R)                                                               \
    {                                                                                        \
        SCOPED_TRACE(#C);                                                                    \
        client->ClearFrames();                                                               \
        auto request = std::make_shared<C>();                                                \
        std::shared_ptr<R> got;                                                              \
        sender->Send##C(request)->OnResult([&](const std::shared_ptr<R>& r) { got = r; });   \
        auto frames = client->Frames();                                                      \
        ASSERT_EQ(frames.size(), 1u);                                                        \
        EXPECT_EQ(frames[0].Object.ObjectAs<C>(), request);                                  \
        EXPECT_EQ(frames[0].Method, NetworkDeliveryMethods::ReliableOrdered);                \
        EXPECT_EQ(frames[0].Channel, 1);                                                     \
        auto reply = std::make_shared<R>();                                                  \
        Reply(reply);                                                                        \
        EXPECT_EQ(got, reply);                                                               \
        EXPECT_FALSE(client->IsChannelBusy(1));                                              \
    }
    // The table supplies the pairs, so a request added there is covered without a change here.
    VARNIK_LOGIN_REQUESTS(VARNIK_TEST_SEND)
#undef VARNIK_TEST_SEND
}

TEST_F(LoginSenderTest, AnAbsentRequestFailsBeforeTheNetwork) {
    EXPECT_THROW(sender->SendCheckVersionV2(nullptr), ArgumentNullException);
    EXPECT_THROW(sender->SendPasswordLoginV2(nullptr), ArgumentNullException);
    EXPECT_THROW(sender->SendAndroidCPLoginV2_1(nullptr), ArgumentNullException);
    // No frame and a free channel show that the throw came before the send had any effect.
    EXPECT_EQ(client->FrameCount(), 0u);
    EXPECT_FALSE(client->IsChannelBusy(1));
    LoginModelSender unbound;
    // The request is a real object here, so the exception can only concern the missing requester
    // and not a null argument.
    EXPECT_THROW(unbound.SendMD5LoginV2(std::make_shared<MD5LoginV2>()), InvalidOperationException);
}

TEST_F(LoginSenderTest, TheEventFollowsTheResultCallbacksAndOnlyForSubscribers) {
    // Nobody listens: the reply still reaches its future.
    bool delivered = false;
    sender->SendAndroidMachineCodeLoginV2(std::make_shared<AndroidMachineCodeLoginV2>())
        ->OnResult([&](const std::shared_ptr<UserLoginResultV2>&) { delivered = true; });
    Reply(std::make_shared<UserLoginResultV2>());
    EXPECT_TRUE(delivered);

    std::vector<std::string> order;
    // The handlers are named objects because Unsubscribe further down needs the same handler that
    // was subscribed.
    LoginModelSender::Event<UserLoginResultV2>::Handler onLogin(
        [&](const std::shared_ptr<UserLoginResultV2>& r) { order.push_back("event " + std::to_string(r->PlayerId)); });
    LoginModelSender::Event<CheckVersionResultV2>::Handler onVersion(
        [&](const std::shared_ptr<CheckVersionResultV2>&) { order.push_back("version event"); });
    sender->UserLoginResultV2Notify.Subscribe(onLogin);
    sender->CheckVersionResultV2Notify.Subscribe(onVersion);
    // Two callbacks on one future, to show that they run in the order they were added and both
    // ahead of the event.
    sender->SendMD5LoginV2(std::make_shared<MD5LoginV2>())
        ->OnResult([&](const std::shared_ptr<UserLoginResultV2>&) { order.push_back("result 1"); })
        .OnResult([&](const std::shared_ptr<UserLoginResultV2>&) { order.push_back("result 2"); });
    auto reply = std::make_shared<UserLoginResultV2>();
    // The number comes back in the text "event 7", which proves that the event was handed this
    // reply's body.
    reply->PlayerId = 7;
    Reply(reply);
    // The version handler is subscribed too, yet adds no entry: a reply raises the event of its
    // own type only.
    EXPECT_EQ(order, (std::vector<std::string>{"result 1", "result 2", "event 7"}));

    // An error reply reaches only the future's error callbacks.
    order.clear();
    sender->SendCheckVersionV2(std::make_shared<CheckVersionV2>())
        ->OnResult([&](const std::shared_ptr<CheckVersionResultV2>&) { order.push_back("result"); })
        .OnError([&](const std::shared_ptr<ErrorResult>& e) { order.push_back("error " + e->StatusCode.str()); });
    // The error takes the place of the version reply on channel 1. The version handler is still
    // subscribed, so its silence shows that the event was not raised.
    Reply(std::make_shared<ErrorResult>(String("InternalError"), String("x"), String("login")));
    EXPECT_EQ(order, (std::vector<std::string>{"error InternalError"}));

    // A reply type outside a reply raises its event as well.
    order.clear();
    Reply(std::make_shared<CheckVersionResultV2>(), NetworkDeliveryMethods::ReliableUnordered);
    EXPECT_EQ(order, (std::vector<std::string>{"version event"}));

    // Only the login handler is removed. The version handler stays, but the next reply is not of
    // its type, so the order must remain empty.
    sender->UserLoginResultV2Notify.Unsubscribe(onLogin);
    order.clear();
    sender->SendMD5LoginV2(std::make_shared<MD5LoginV2>());
    Reply(reply);
    EXPECT_TRUE(order.empty());
}

TEST(LoginModelInitializers, RegisterEachImplementationOnce) {
    VarnikClientTest::InitializeFamilies();
    LoginModelFormatter::Initialize();
    // Both the sender and the updater family are registered under the same asset name, so the
    // entries are filtered by the address of their service class.
    auto implements = [](const RuntimeClass& type) {
        std::vector<std::shared_ptr<AssetImplementInfo>> found;
        for (const auto& info : ObjectType::GetAssetImplements(String("LoginModel.ktype")))
            if (info->ServiceType() == &type) found.push_back(info);
        return found;
    };
    // Constructing an initialiser is enough to have its class registered. The second pair of
    // objects and the direct Initialize call must then add nothing.
    LoginModelSenderInitializer sender;
    LoginModelUpdaterInitializer updaters;
    const auto senders = implements(LoginModelSender::StaticClass());
    const auto families = implements(LoginModelUpdaterFamily::StaticClass());
    ASSERT_EQ(senders.size(), 1u);
    ASSERT_EQ(families.size(), 1u);
    LoginModelSenderInitializer again;
    LoginModelUpdaterInitializer againUpdaters;
    LoginModelSenderInitializer::Initialize();
    // Compares shared pointers, so the entries must be the very same objects; replacing one with
    // an equal entry would fail as well.
    EXPECT_EQ(implements(LoginModelSender::StaticClass()), senders);
    EXPECT_EQ(implements(LoginModelUpdaterFamily::StaticClass()), families);
}

TEST(LoginModelUpdaters, AreNamedByTheirReplyAndChangeNothing) {
    VarnikClientTest::InitializeFamilies();
    LoginModelFormatter::Initialize();
    LoginModelUpdaterFamily family;
    EXPECT_EQ(family.GetName(), "LoginModel.ktype");
    EXPECT_TRUE(family.Version().IsNull());
    // The order matters below, where index 1 is taken to be the updater of UserLoginResultV2.
    ASSERT_EQ(family.Updaters().size(), 2u);
    EXPECT_EQ(family.Updaters()[0]->GetName(), "LoginModel.ktype|CheckVersionResultV2");
    EXPECT_EQ(family.Updaters()[1]->GetName(), "LoginModel.ktype|UserLoginResultV2");

    FakeTransport client;
    auto reply = std::make_shared<UserLoginResultV2>();
    reply->Result = AccountStatusCode::Successful;
    reply->MD5 = String("tok");
    // A copy is needed because the updater receives the reply itself; comparing the reply with its
    // own pointer could never show a change.
    const Value before = ObjectType::CloneObject(Value(reply), Value(), false);
    // The key names the second updater, which is the one whose counter is read next.
    family.ExecuteUpdater(client, Value(), NetworkInfo(String("LoginModel.ktype|UserLoginResultV2"), Value(reply),
                                                       NetworkDeliveryMethods::ReliableOrdered, 1));
    // Without this check the comparison below would also pass if no updater had run at all.
    EXPECT_EQ(family.Updaters()[1]->Counter(), 1);
    EXPECT_TRUE(ObjectType::ObjectEquals(before, Value(reply)));
}
