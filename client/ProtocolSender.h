#pragma once
// The client's typed door to the game server, generated from the message
// table: one Send method per request, each with the request's reply type and
// default channel, and one event per incoming message (reply or push), named
// after the message with "Notify" appended, in table order.
//
// A received message reaches its updater first, then (for a reply) the
// request's future and the caller's result callback, and only then the
// event; an error reply reaches only the future. The network client does that
// ordering; the sender only re-announces what it is handed.
#include <cstdint>
#include <memory>

#include "client/ProtocolEvent.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Future.h"
#include "framework/net/NetworkCommand.h"
#include "framework/net/NetworkPackages.h"
#include "framework/net/NetworkRequest.h"
#include "protocol/ProtocolCatalog.h"

namespace Varnik::Protocol::Updaters {

inline constexpr const char* TessilNamespace = "Varnik.Protocol.Updaters";

// The events' members are compiled once, in the sender's sources
// (ProtocolSenderEvents1.cpp to 3, a part of the table each, with
// VARNIK_SENDER_EVENT_INSTANCE); every other file that subscribes or raises
// only calls them.
#define VARNIK_SENDER_EVENT_EXTERN(C, Role, Reply, Channel) \
    VARNIK_PROTOCOL_IF_INCOMING(Role, extern template class ProtocolEvent<C>;)
VARNIK_PROTOCOL_MESSAGES(VARNIK_SENDER_EVENT_EXTERN)
#undef VARNIK_SENDER_EVENT_EXTERN
#define VARNIK_SENDER_EVENT_INSTANCE(C, Role, Reply, Channel) \
    VARNIK_PROTOCOL_IF_INCOMING(Role, template class ProtocolEvent<C>;)

class ProtocolSender final : public Tessil::Networking::NetworkSender {
    TESSIL_CLASS(ProtocolSender, Tessil::Networking::NetworkSender)

    using DeliveryMethods = Tessil::Networking::NetworkDeliveryMethods;
    template <class R>
    using FutureOf = std::shared_ptr<Tessil::IFutureOf<std::shared_ptr<R>>>;

    // Registers a receiver for every incoming message; bind it with SetRequester.
    ProtocolSender();

    // Send followed by the request's name, as SendStartCooking(request, method,
    // channel): ArgumentNullException (no name, no message of its own) for an
    // absent request, before anything is sent.
    // Method and channel go to the request object unchanged: it sends Default
    // as ReliableOrdered and refuses a channel out of range.
    // Defined out of line (VARNIK_SENDER_SEND_DEFINITION), a part of the table
    // per source: inline, every file including this header would instantiate
    // the futures of every reply type.
#define VARNIK_SENDER_SEND(C, Role, Reply, Channel)                                                                   \
    VARNIK_PROTOCOL_IF_REQUEST(                                                                                       \
        Role,                                                                                                         \
        FutureOf<Reply> Send##C(const std::shared_ptr<C>& request, DeliveryMethods method = DeliveryMethods::Default, \
                                int32_t channel = Channel);)
    VARNIK_PROTOCOL_MESSAGES(VARNIK_SENDER_SEND)
#undef VARNIK_SENDER_SEND

    // The events, one per incoming message in table order.
#define VARNIK_SENDER_EVENT(C, Role, Reply, Channel) VARNIK_PROTOCOL_IF_INCOMING(Role, ProtocolEvent<C> C##Notify;)
    VARNIK_PROTOCOL_MESSAGES(VARNIK_SENDER_EVENT)
#undef VARNIK_SENDER_EVENT

    ~ProtocolSender() override;

private:
    template <class Reply, class Message>
    FutureOf<Reply> SendRequest(const std::shared_ptr<Message>& request, DeliveryMethods method, int32_t channel);
};

template <class Reply, class Message>
ProtocolSender::FutureOf<Reply> ProtocolSender::SendRequest(const std::shared_ptr<Message>& request,
                                                            DeliveryMethods method, int32_t channel) {
    if (!request) throw Tessil::ArgumentNullException();
    Tessil::Networking::NetworkRequest* requester = this->Request();
    if (!requester) throw Tessil::InvalidOperationException("The protocol sender is not bound to a request object.");
    return requester->template Send<Reply>(Tessil::Value(request), method, channel);
}

// The definition of one row's Send method, for the sender's sources.
#define VARNIK_SENDER_SEND_DEFINITION(C, Role, Reply, Channel)                                      \
    VARNIK_PROTOCOL_IF_REQUEST(Role, ProtocolSender::FutureOf<Reply> ProtocolSender::Send##C(      \
                                         const std::shared_ptr<C>& request, DeliveryMethods method, \
                                         int32_t channel) { return SendRequest<Reply>(request, method, channel); })

// Registers ProtocolSender as the implementation of the family "Protocol.ktype", once per process.
class ProtocolSenderInitializer {
public:
    ProtocolSenderInitializer() { Initialize(); }
    static void Initialize();
};

}  // namespace Varnik::Protocol::Updaters
