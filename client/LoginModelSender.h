#pragma once
// The typed door to the login server: one Send method per request of
// "LoginModel.ktype", each returning the future of its reply, and one event
// per reply. A reply reaches the request's future (and the caller's result
// callbacks) first and the event after; an error reply reaches only the
// future. The network client does that ordering.
//
// The updater family and its two updaters exist for the registry; they change
// nothing, and the login-server client has none registered.
#include <cstdint>
#include <memory>

#include "client/LoginModel.h"
#include "client/ProtocolEvent.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Future.h"
#include "framework/net/NetworkCommand.h"
#include "framework/net/NetworkPackages.h"
#include "framework/net/NetworkRequest.h"

namespace Varnik::LoginModel {

class LoginModelSender final : public Tessil::Networking::NetworkSender {
    TESSIL_CLASS(LoginModelSender, Tessil::Networking::NetworkSender)

    using DeliveryMethods = Tessil::Networking::NetworkDeliveryMethods;
    template <class R>
    using FutureOf = std::shared_ptr<Tessil::IFutureOf<std::shared_ptr<R>>>;
    template <class T>
    using Event = Varnik::Protocol::Updaters::ProtocolEvent<T>;

    // Registers the receivers of both replies; bind it with SetRequester.
    LoginModelSender();

    // Send followed by the request's name: ArgumentNullException for an
    // absent request, before anything is sent. The login server takes
    // everything on channel 1.
#define VARNIK_LOGIN_SEND(C, Reply)                                                                               \
    FutureOf<Reply> Send##C(const std::shared_ptr<C>& request, DeliveryMethods method = DeliveryMethods::Default, \
                            int32_t channel = 1) {                                                                \
        return SendRequest<Reply>(request, method, channel);                                                      \
    }
    VARNIK_LOGIN_REQUESTS(VARNIK_LOGIN_SEND)
#undef VARNIK_LOGIN_SEND

#define VARNIK_LOGIN_EVENT(C) Event<C> C##Notify;
    VARNIK_LOGIN_REPLIES(VARNIK_LOGIN_EVENT)
#undef VARNIK_LOGIN_EVENT

private:
    template <class Reply, class Request>
    FutureOf<Reply> SendRequest(const std::shared_ptr<Request>& request, DeliveryMethods method, int32_t channel) {
        if (!request) throw Tessil::ArgumentNullException("request");
        Tessil::Networking::NetworkRequest* requester = this->Request();
        if (!requester) throw Tessil::InvalidOperationException("The login sender is not bound to a request object.");
        return requester->template Send<Reply>(Tessil::Value(request), method, channel);
    }
};

// The updater of one reply: named by the reply's type key, does nothing.
template <class T>
class LoginReplyUpdater final : public Tessil::Networking::NetworkUpdaterOf<T> {
public:
    Tessil::String GetName() const override;
    void Execute(Tessil::Networking::NetworkClient&, const Tessil::Value&, const std::shared_ptr<T>&,
                 const Tessil::Networking::INetworkInfo&) override {}
};
#define VARNIK_LOGIN_UPDATER_ALIAS(C) using C##Updater = LoginReplyUpdater<C>;
VARNIK_LOGIN_REPLIES(VARNIK_LOGIN_UPDATER_ALIAS)
#undef VARNIK_LOGIN_UPDATER_ALIAS

class LoginModelUpdaterFamily final : public Tessil::Networking::NetworkUpdaterFamily {
    TESSIL_CLASS(LoginModelUpdaterFamily, Tessil::Networking::NetworkUpdaterFamily)

    LoginModelUpdaterFamily();
};

// Registers LoginModelSender as the implementation of "LoginModel.ktype", once per process.
class LoginModelSenderInitializer {
public:
    LoginModelSenderInitializer() { Initialize(); }
    static void Initialize();
};

// Registers LoginModelUpdaterFamily as the implementation of "LoginModel.ktype", once per process.
class LoginModelUpdaterInitializer {
public:
    LoginModelUpdaterInitializer() { Initialize(); }
    static void Initialize();
};

}  // namespace Varnik::LoginModel
