#pragma once
// The per-request checks of the protocol sender's tests, a part of the message
// table per file (protocol_sender_sends1_test.cpp to 3) so that no one file
// instantiates the sends and futures of every request.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "client/tests/ClientTestSupport.h"

namespace VarnikClientTest::SenderRows {

using namespace Tessil;
using namespace Tessil::Networking;
using namespace Tessil::Networking::Testing;
using namespace Varnik::Protocol;
using namespace Varnik::Protocol::Updaters;

// Counts every event of the sender while it lives.
struct EventCounter {
    int Total = 0;
    std::vector<std::string> Names;
    std::vector<std::function<void()>> Detach;
    EventCounter() = default;
    EventCounter(const EventCounter&) = delete;
    ~EventCounter() {
        for (auto& d : Detach) d();
    }
    // Subscribes to every event of the sender.
    void Attach(ProtocolSender& sender);
};

template <class R>
constexpr bool IsEmptyReply = std::is_same_v<R, EmptyResult>;

// Sends one request with the defaults, checks its frame, answers it with a
// new reply and checks the future and the events.
template <class C, class R>
void CheckSend(ProtocolSender& sender, FakeTransport& client,
               ProtocolSender::FutureOf<R> (ProtocolSender::*send)(const std::shared_ptr<C>&, NetworkDeliveryMethods,
                                                                   int32_t),
               int32_t channel) {
    SCOPED_TRACE(C::StaticClass().Name());
    client.ClearFrames();
    EventCounter counter;
    counter.Attach(sender);
    auto request = std::make_shared<C>();
    auto future = (sender.*send)(request, NetworkDeliveryMethods::Default, channel);
    ASSERT_TRUE(future);
    auto frames = client.Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Object.template ObjectAs<C>(), request);
    EXPECT_EQ(frames[0].Method, NetworkDeliveryMethods::ReliableOrdered);
    EXPECT_EQ(frames[0].Channel, channel);
    EXPECT_TRUE(client.IsChannelBusy(channel));
    std::shared_ptr<R> got;
    future->OnResult([&](const std::shared_ptr<R>& r) { got = r; });
    auto reply = std::make_shared<R>();
    client.NotifyPacket(KeyOf<R>(), Value(reply), NetworkDeliveryMethods::ReliableOrdered, channel);
    EXPECT_EQ(got, reply);
    EXPECT_FALSE(client.IsChannelBusy(channel));
    if constexpr (IsEmptyReply<R>) {
        EXPECT_EQ(counter.Total, 0);
    } else {
        EXPECT_EQ(counter.Total, 1);
        ASSERT_EQ(counter.Names.size(), 1u);
        EXPECT_EQ(counter.Names[0], R::StaticClass().Name());
    }
}

struct SendRow {
    const char* Name;
    int32_t DefaultChannel;
    std::function<void(ProtocolSender&, FakeTransport&)> Check;
    // Sends a new request with every argument left to its default.
    std::function<void(ProtocolSender&)> SendWithDefaults;
    std::function<void(ProtocolSender&)> SendNull;
};

#define VARNIK_TEST_SEND_ROW(C, Role, Reply, Channel)                                                    \
    VARNIK_PROTOCOL_IF_REQUEST(Role,                                                                     \
                               SendRow{#C, Channel,                                                      \
                                       [](ProtocolSender& s, FakeTransport& c) {                         \
                                           CheckSend<C, Reply>(s, c, &ProtocolSender::Send##C, Channel); \
                                       },                                                                \
                                       [](ProtocolSender& s) { s.Send##C(std::make_shared<C>()); },      \
                                       [](ProtocolSender& s) { s.Send##C(nullptr); }}, )

// The rows of the table's parts, in table order.
std::span<const SendRow> SendRowsPart1();
std::span<const SendRow> SendRowsPart2();
std::span<const SendRow> SendRowsPart3();
// Subscribes the counter to the events of a part's incoming messages.
void AttachPart1(EventCounter& counter, ProtocolSender& sender);
void AttachPart2(EventCounter& counter, ProtocolSender& sender);
void AttachPart3(EventCounter& counter, ProtocolSender& sender);

// The subscription of one incoming row's event, for the parts' files.
#define VARNIK_TEST_COUNT(C, Role, Reply, Channel)                                                       \
    VARNIK_PROTOCOL_IF_INCOMING(Role, {                                                                  \
        ProtocolEvent<C>::Handler h([&counter](const std::shared_ptr<C>&) {                              \
            ++counter.Total;                                                                             \
            counter.Names.emplace_back(#C);                                                              \
        });                                                                                              \
        sender.C##Notify.Subscribe(h);                                                                   \
        counter.Detach.emplace_back([&sender, h] { sender.C##Notify.Unsubscribe(h); });                  \
    })

}  // namespace VarnikClientTest::SenderRows
