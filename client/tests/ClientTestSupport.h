#pragma once
// Shared by the client tests: the families registered, a game client whose
// transport is the test, the sender bound to it, replies and pushes handed to
// the client as the transport would, and each incoming message's event by type.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/ProtocolSender.h"
#include "framework/core/types/ObjectType.h"
#include "framework/net/testing/FakeTransport.h"
#include "framework/net/testing/NetTestRecords.h"
#include "framework/net/testing/RecordingDevice.h"
#include "model/quest/QuestModelFormatter.h"
#include "model/registry/ModelFormatter.h"
#include "protocol/ProtocolFormatter.h"

namespace VarnikClientTest {

using Tessil::Networking::NetworkDeliveryMethods;
using Varnik::Protocol::Updaters::ProtocolEvent;
using Varnik::Protocol::Updaters::ProtocolSender;

inline void InitializeFamilies() {
    NetTest::RegisterNetTestFamily();
    Varnik::Model::ModelFormatter::Initialize();
    Varnik::QuestModel::QuestModelFormatter::Initialize();
    Varnik::Protocol::ProtocolFormatter::Initialize();
}

template <class T>
Tessil::String KeyOf() {
    return Tessil::ObjectType::GetTypeKey(&T::StaticClass());
}

// The event of incoming message T.
template <class T>
ProtocolEvent<T>& EventOf(ProtocolSender& sender);
#define VARNIK_TEST_EVENT_OF(C, Role, Reply, Channel)                                              \
    VARNIK_PROTOCOL_IF_INCOMING(                                                                   \
        Role, template <> inline ProtocolEvent<Varnik::Protocol::C>& EventOf<Varnik::Protocol::C>( \
                  ProtocolSender & sender) { return sender.C##Notify; })
VARNIK_PROTOCOL_MESSAGES(VARNIK_TEST_EVENT_OF)
#undef VARNIK_TEST_EVENT_OF

// A connected game client with the sender bound to it; logs go to a recording device.
class ClientFixture : public ::testing::Test {
protected:
    void SetUp() override {
        InitializeFamilies();
        client = std::make_unique<Tessil::Networking::Testing::FakeTransport>();
        client->SetName(Tessil::String("GameClient"));
        client->ReportConnected();
        sender = std::make_unique<ProtocolSender>();
        sender->SetRequester(client.get());
    }
    void TearDown() override {
        sender.reset();
        client.reset();
    }

    // A reply on `channel` as the transport hands it over.
    template <class T>
    void Reply(const std::shared_ptr<T>& body, int32_t channel) {
        client->NotifyPacket(KeyOf<T>(), Tessil::Value(body), NetworkDeliveryMethods::ReliableOrdered, channel);
    }
    void ReplyError(const char* status, int32_t channel) {
        auto error = std::make_shared<Tessil::ErrorResult>(Tessil::String(status), Tessil::String("refused"),
                                                           Tessil::String("server"));
        client->NotifyPacket(KeyOf<Tessil::ErrorResult>(), Tessil::Value(error),
                             NetworkDeliveryMethods::ReliableOrdered, channel);
    }
    // A push, on the channel past the result channels as the server sends it.
    template <class T>
    void Push(const std::shared_ptr<T>& body) {
        client->NotifyPacket(KeyOf<T>(), Tessil::Value(body), NetworkDeliveryMethods::ReliableUnordered, 0);
    }

    Tessil::Networking::Testing::ScopedDevice device;
    std::unique_ptr<Tessil::Networking::Testing::FakeTransport> client;
    std::unique_ptr<ProtocolSender> sender;
};

}  // namespace VarnikClientTest
