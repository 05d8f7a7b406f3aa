#include "framework/monitor/StateMonitorUpdaters.h"

#include <atomic>

#include "framework/core/types/ObjectType.h"
#include "framework/monitor/StateMonitor.h"

namespace StateMonitoring::Updaters {

StateMonitorModelSender::StateMonitorModelSender() {
#define STATE_MONITOR_SENDER_RECEIVER(C, Role, Reply, FIELDS)                              \
    STATE_MONITOR_IF_INCOMING(Role, RegisterReceiver<C>([this](const std::shared_ptr<C>& m) { \
                                  if (C##Notify) C##Notify(m);                              \
                              });)
    STATE_MONITOR_MESSAGES(STATE_MONITOR_SENDER_RECEIVER)
#undef STATE_MONITOR_SENDER_RECEIVER
}

void Arrival<LoginResult>::On(StateMonitor& monitor, const std::shared_ptr<LoginResult>&) { monitor.MarkLoggedIn(); }

void Arrival<RequestFullStateNotify>::On(StateMonitor& monitor, const std::shared_ptr<RequestFullStateNotify>&) {
    // Arrives on the socket's thread; the snapshot is built on the main thread.
    monitor.RequestState();
}

void Arrival<AssetUpdateNotify>::On(StateMonitor& monitor, const std::shared_ptr<AssetUpdateNotify>& message) {
    if (message) monitor.HandleAssetUpdatedNotify(message->AssetKeys);
}

template <class T>
void StateMonitorUpdater<T>::Execute(Tessil::Networking::NetworkClient& client, const Tessil::Value&,
                                     const std::shared_ptr<T>& message, const Tessil::Networking::INetworkInfo&) {
    if (auto monitor = StateMonitor::Of(client)) Arrival<T>::On(*monitor, message);
}

#define STATE_MONITOR_INSTANTIATE_UPDATER(C, Role, Reply, FIELDS) \
    STATE_MONITOR_IF_INCOMING(Role, template class StateMonitorUpdater<C>;)
STATE_MONITOR_MESSAGES(STATE_MONITOR_INSTANTIATE_UPDATER)
#undef STATE_MONITOR_INSTANTIATE_UPDATER

StateMonitorModelUpdaterFamily::StateMonitorModelUpdaterFamily()
    : NetworkUpdaterFamily(Tessil::String(StateMonitorModelFormatter::FamilyKey), Tessil::String()) {
#define STATE_MONITOR_REGISTER_UPDATER(C, Role, Reply, FIELDS) \
    STATE_MONITOR_IF_INCOMING(Role, RegisterUpdater(std::make_shared<C##Updater>());)
    STATE_MONITOR_MESSAGES(STATE_MONITOR_REGISTER_UPDATER)
#undef STATE_MONITOR_REGISTER_UPDATER
}

void StateMonitorModelSenderInitializer::Initialize() {
    static std::atomic<int> state{0};
    Tessil::ObjectType::InitializeOnce(state, [] {
        Tessil::ObjectType::RegisterAssetImplement(Tessil::String(StateMonitorModelFormatter::FamilyKey),
                                                   &StateMonitorModelSender::StaticClass(), nullptr);
    });
}

void StateMonitorModelUpdaterInitializer::Initialize() {
    static std::atomic<int> state{0};
    Tessil::ObjectType::InitializeOnce(state, [] {
        Tessil::ObjectType::RegisterAssetImplement(Tessil::String(StateMonitorModelFormatter::FamilyKey),
                                                   &StateMonitorModelUpdaterFamily::StaticClass(), nullptr);
    });
}

}  // namespace StateMonitoring::Updaters
