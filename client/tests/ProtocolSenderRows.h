#pragma once
// The per-request rows of the protocol sender's tests, a part of the message
// table per file (protocol_sender_sends1_test.cpp to 3) so that no one file
// instantiates the sends and futures of every request. A row holds only what
// needs the request's type; the check itself (CheckSend) is one function.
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

// Sends a new `request` (of class C) on `channel` with the default method; the
// reply that reaches the future lands in `got`. Gives the future, kept alive
// by the caller until the reply has come, or null when there is none.
template <class C, class R, auto Send>
std::shared_ptr<void> SendWatched(ProtocolSender& sender, const std::shared_ptr<Object>& request, int32_t channel,
                                  std::shared_ptr<Object>& got) {
    auto future = (sender.*Send)(std::static_pointer_cast<C>(request), NetworkDeliveryMethods::Default, channel);
    if (future) future->OnResult([&got](const std::shared_ptr<R>& r) { got = r; });
    return future;
}

struct SendRow {
    const char* Name;
    int32_t DefaultChannel;
    const RuntimeClass& (*Request)();
    const RuntimeClass& (*Reply)();
    std::shared_ptr<void> (*Send)(ProtocolSender&, const std::shared_ptr<Object>&, int32_t, std::shared_ptr<Object>&);
    // Sends a new request with every argument left to its default.
    void (*SendWithDefaults)(ProtocolSender&);
    void (*SendNull)(ProtocolSender&);
};

// Sends one request on its default channel, checks its frame, answers it with
// a new reply and checks the future and the events.
void CheckSend(ProtocolSender& sender, FakeTransport& client, const SendRow& row);

#define VARNIK_TEST_SEND_ROW(C, Role, Reply, Channel)                                                   \
    VARNIK_PROTOCOL_IF_REQUEST(Role, SendRow{#C, Channel, &C::StaticClass, &Reply::StaticClass,          \
                                             &SendWatched<C, Reply, &ProtocolSender::Send##C>,           \
                                             [](ProtocolSender& s) { s.Send##C(std::make_shared<C>()); }, \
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
