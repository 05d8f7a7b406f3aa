#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/types/ObjectType.h"
#include "framework/monitor/StateMonitorUpdaters.h"
#include "framework/net/testing/FakeTransport.h"
#include "framework/net/testing/RecordingDevice.h"

using namespace StateMonitoring;
using namespace StateMonitoring::Updaters;
using Tessil::ObjectType;
using Tessil::String;
using Tessil::Value;
using Tessil::Networking::NetworkDeliveryMethods;
using Tessil::Networking::NetworkInfo;
using Tessil::Networking::Testing::FakeTransport;
using Tessil::Networking::Testing::ScopedDevice;

namespace {

class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tessil::ResultFormatter::Initialize();
        StateMonitorModelFormatter::Initialize();
    }
    ScopedDevice device;
};

std::string KeyOf(const Tessil::RuntimeClass& c) { return StateMonitorModelFormatter::TypeKeyOf(c).str(); }

}  // namespace

TEST_F(UpdaterTest, SenderSendsTheFourRequestsOnTheBoundClient) {
    FakeTransport client;
    client.ReportConnected();
    StateMonitorModelSender sender;
    EXPECT_THROW(sender.SendLogin(std::make_shared<Login>(), NetworkDeliveryMethods::Default, 1),
                 Tessil::InvalidOperationException);
    sender.SetRequester(&client);
    EXPECT_THROW(sender.SendLogin(nullptr, NetworkDeliveryMethods::Default, 1), Tessil::ArgumentNullException);
    EXPECT_EQ(client.FrameCount(), 0u);

    sender.SendLogin(std::make_shared<Login>(), NetworkDeliveryMethods::Default, 1);
    sender.SendFullStateUpdate(std::make_shared<FullStateUpdate>(), NetworkDeliveryMethods::Default, 2);
    sender.SendLog(std::make_shared<Log>(), NetworkDeliveryMethods::Default, 3);
    sender.SendNetworkLog(std::make_shared<NetworkLog>(), NetworkDeliveryMethods::Default, 4);
    const auto frames = client.Frames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_NE(frames[0].Object.ObjectAs<Login>(), nullptr);
    EXPECT_NE(frames[3].Object.ObjectAs<NetworkLog>(), nullptr);
    EXPECT_EQ(frames[0].Method, NetworkDeliveryMethods::ReliableOrdered);
    EXPECT_EQ(frames[3].Channel, 4);
    EXPECT_TRUE(client.IsChannelBusy(1));
    sender.SetRequester(nullptr);
}

TEST_F(UpdaterTest, SenderHandsEachReceivedMessageToItsCallbackWhenSet) {
    FakeTransport client;
    StateMonitorModelSender sender;
    sender.SetRequester(&client);
    std::vector<std::string> seen;
    sender.LoginResultNotify = [&](const std::shared_ptr<LoginResult>&) { seen.push_back("LoginResult"); };
    sender.AssetUpdateNotifyNotify = [&](const std::shared_ptr<AssetUpdateNotify>& m) {
        seen.push_back("Asset:" + m->AssetKeys.at(0).str());
    };
    auto notify = std::make_shared<AssetUpdateNotify>();
    notify->AssetKeys = {String("k")};
    client.OnPackageReceived(Value(std::make_shared<LoginResult>()));
    client.OnPackageReceived(Value(notify));
    // No callback set: nothing happens.
    client.OnPackageReceived(Value(std::make_shared<RequestConsoleCommandNotify>()));
    client.OnPackageReceived(Value(std::make_shared<GetAssetsResult>()));
    EXPECT_EQ(seen, (std::vector<std::string>{"LoginResult", "Asset:k"}));
    sender.SetRequester(nullptr);
}

TEST_F(UpdaterTest, FamilyHoldsAnUpdaterPerReceivedMessageInOrder) {
    StateMonitorModelUpdaterFamily family;
    EXPECT_EQ(family.GetName(), String(StateMonitorModelFormatter::FamilyKey));
    EXPECT_TRUE(family.Version().IsNull());
    std::vector<std::string> names;
    for (const auto& u : family.Updaters()) names.push_back(u->GetName().str());
    EXPECT_EQ(names, (std::vector<std::string>{
                         KeyOf(LoginResult::StaticClass()), KeyOf(FullStateUpdateResult::StaticClass()),
                         KeyOf(LogResult::StaticClass()), KeyOf(NetworkLogResult::StaticClass()),
                         KeyOf(AddCommandHintsResult::StaticClass()), KeyOf(GetAssetResult::StaticClass()),
                         KeyOf(GetAssetsResult::StaticClass()), KeyOf(RequestFullStateNotify::StaticClass()),
                         KeyOf(RequestConsoleCommandNotify::StaticClass()), KeyOf(AssetUpdateNotify::StaticClass())}));
    EXPECT_EQ(family.Updaters()[0]->GetClass().Name(), "LoginResultUpdater");

    // A client without a monitor: the updaters find none and do nothing.
    FakeTransport client;
    for (const auto& u : family.Updaters()) {
        const Value body = ObjectType::CreateObject(u->GetName());
        EXPECT_NO_THROW(u->ExecuteUpdater(client, Value(), NetworkInfo(u->GetName(), body,
                                                                         NetworkDeliveryMethods::ReliableUnordered, 1)));
    }
}

TEST_F(UpdaterTest, InitializersRegisterTheirImplementationsOnce) {
    StateMonitorModelSenderInitializer first;
    StateMonitorModelSenderInitializer second;
    StateMonitorModelUpdaterInitializer third;
    StateMonitorModelUpdaterInitializer::Initialize();
    int senders = 0;
    int families = 0;
    for (const auto& info : ObjectType::GetAssetImplements(String(StateMonitorModelFormatter::FamilyKey))) {
        if (info->ServiceType() == &StateMonitorModelSender::StaticClass()) ++senders;
        if (info->ServiceType() == &StateMonitorModelUpdaterFamily::StaticClass()) ++families;
    }
    EXPECT_EQ(senders, 1);
    EXPECT_EQ(families, 1);
}
