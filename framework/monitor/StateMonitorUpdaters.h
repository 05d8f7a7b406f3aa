#pragma once
// The typed bindings of the monitor's message family to the network client,
// generated from the family's message table: the sender (a send operation
// per request the monitor sends, a callback per received message) and the
// updater family (an updater per received message, which acts on the
// monitor found as the client's StateMonitor service).
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Future.h"
#include "framework/monitor/StateMonitorModel.h"
#include "framework/net/NetworkClient.h"
#include "framework/net/NetworkCommand.h"

namespace StateMonitoring {
class StateMonitor;
}

namespace StateMonitoring::Updaters {

inline constexpr const char* TessilNamespace = "StateMonitoring.Updaters";

class StateMonitorModelSender final : public Tessil::Networking::NetworkSender {
    TESSIL_CLASS(StateMonitorModelSender, Tessil::Networking::NetworkSender)

    using DeliveryMethods = Tessil::Networking::NetworkDeliveryMethods;
    template <class R>
    using FutureOf = std::shared_ptr<Tessil::IFutureOf<std::shared_ptr<R>>>;

    // Registers a receiver for every received message; bind it with SetRequester.
    StateMonitorModelSender();

    // SendLogin, SendFullStateUpdate, SendLog, SendNetworkLog:
    // ArgumentNullException("request") for an absent request; otherwise the
    // bound request object's typed send.
#define STATE_MONITOR_SENDER_SEND(C, Role, Reply, FIELDS)                                                   \
    STATE_MONITOR_IF_SEND(Role, FutureOf<Reply> Send##C(const std::shared_ptr<C>& request,                   \
                                                        DeliveryMethods method, int32_t channel) {           \
        return SendRequest<Reply>(request, method, channel);                                                \
    })
    STATE_MONITOR_MESSAGES(STATE_MONITOR_SENDER_SEND)
#undef STATE_MONITOR_SENDER_SEND

    // One callback per received message, called when set.
#define STATE_MONITOR_SENDER_CALLBACK(C, Role, Reply, FIELDS) \
    STATE_MONITOR_IF_INCOMING(Role, std::function<void(const std::shared_ptr<C>&)> C##Notify;)
    STATE_MONITOR_MESSAGES(STATE_MONITOR_SENDER_CALLBACK)
#undef STATE_MONITOR_SENDER_CALLBACK

private:
    template <class Reply, class Request>
    FutureOf<Reply> SendRequest(const std::shared_ptr<Request>& request, DeliveryMethods method, int32_t channel) {
        if (!request) throw Tessil::ArgumentNullException("request");
        Tessil::Networking::NetworkRequest* requester = this->Request();
        if (!requester) throw Tessil::InvalidOperationException("The state monitor sender is not bound to a client.");
        return requester->template Send<Reply>(Tessil::Value(request), method, channel);
    }
};

// What a received message of class T does to the monitor; nothing unless
// specialised in the source.
template <class T>
struct Arrival {
    static void On(StateMonitor&, const std::shared_ptr<T>&) {}
};
template <>
struct Arrival<LoginResult> {
    static void On(StateMonitor& monitor, const std::shared_ptr<LoginResult>& message);
};
template <>
struct Arrival<RequestFullStateNotify> {
    static void On(StateMonitor& monitor, const std::shared_ptr<RequestFullStateNotify>& message);
};
template <>
struct Arrival<AssetUpdateNotify> {
    static void On(StateMonitor& monitor, const std::shared_ptr<AssetUpdateNotify>& message);
};

// The updater of one received message, keyed by its type key.
template <class T>
class StateMonitorUpdater : public Tessil::Networking::NetworkUpdaterOf<T> {
public:
    StateMonitorUpdater() : Tessil::Networking::NetworkUpdaterOf<T>(StateMonitorModelFormatter::TypeKeyOf(T::StaticClass())) {}

    void Execute(Tessil::Networking::NetworkClient& client, const Tessil::Value&, const std::shared_ptr<T>& message,
                 const Tessil::Networking::INetworkInfo&) override;
};

#define STATE_MONITOR_UPDATER(C, Role, Reply, FIELDS)                  \
    STATE_MONITOR_IF_INCOMING(Role, class C##Updater final : public StateMonitorUpdater<C>{ \
                                        TESSIL_CLASS(C##Updater, Tessil::Networking::NetworkUpdater)};)
STATE_MONITOR_MESSAGES(STATE_MONITOR_UPDATER)
#undef STATE_MONITOR_UPDATER

// The ten updaters in table order, under the family's key and no version.
class StateMonitorModelUpdaterFamily final : public Tessil::Networking::NetworkUpdaterFamily {
    TESSIL_CLASS(StateMonitorModelUpdaterFamily, Tessil::Networking::NetworkUpdaterFamily)
    StateMonitorModelUpdaterFamily();
};

// Each registers its class as the implementation of the family key, once per process.
class StateMonitorModelSenderInitializer {
public:
    StateMonitorModelSenderInitializer() { Initialize(); }
    static void Initialize();
};

class StateMonitorModelUpdaterInitializer {
public:
    StateMonitorModelUpdaterInitializer() { Initialize(); }
    static void Initialize();
};

}  // namespace StateMonitoring::Updaters
