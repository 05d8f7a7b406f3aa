#include "framework/net/NetworkCommand.h"

#include "framework/net/NetworkClient.h"

namespace Tessil::Networking {

// ------------------------------------------------------------ NetworkSender

NetworkSender::~NetworkSender() {
    if (_subscription) _subscription->Dispose();
}

void NetworkSender::SetRequester(NetworkRequest* request) {
    if (request == _request) return;
    if (_subscription) {
        _subscription->Dispose();
        _subscription.reset();
    }
    _request = request;
    if (_request) {
        _subscription = _request->PackageReceived.Subscribe(
            [this](Object*, const PackageEventArgs& e) { Request_PackageReceived(e); });
    }
}

void NetworkSender::RegisterReceiver(const RuntimeClass* type, Receiver receiver) {
    if (!type) throw ArgumentNullException("key");
    if (!receiver) throw ArgumentNullException("value");
    if (!_receivers.emplace(type, std::move(receiver)).second)
        throw ArgumentException("An item with the same key has already been added. Key: " + type->Name());
}

void NetworkSender::Request_PackageReceived(const PackageEventArgs& e) const {
    // The exact class only: a receiver of a base class does not see derived packages.
    const RuntimeClass* type = e.Package().GetClass();
    if (!type) return;
    auto it = _receivers.find(type);
    if (it != _receivers.end()) it->second(e.Package());
}

// ------------------------------------------------------------ NetworkUpdaterFamily

std::string NetworkUpdaterFamily::ToString() const {
    if (!_name.IsNull()) return _name.str();
    return Object::ToString();
}

void NetworkUpdaterFamily::RegisterUpdater(std::shared_ptr<NetworkUpdater> updater) {
    if (!updater) throw ArgumentNullException("updater");
    const String name = updater->GetName();
    if (name.IsNull()) throw ArgumentNullException("key");
    if (_byName.count(name.str()))
        throw ArgumentException("An item with the same key has already been added. Key: " + name.str());
    _byName.emplace(name.str(), _updaters.size());
    _updaters.push_back(std::move(updater));
}

void NetworkUpdaterFamily::ExecuteUpdater(NetworkClient& client, const Value& request, const INetworkInfo& resultInfo) {
    auto it = _byName.find(resultInfo.Key().str());
    if (it == _byName.end() || resultInfo.Key().IsNull()) return;
    _updaters[it->second]->ExecuteUpdater(client, request, resultInfo);
}

void NetworkUpdaterFamily::ExchangeProperty(IExchange& exchange) {
    for (const auto& updater : _updaters) exchange.Exchange(updater->GetName().view(), Value(updater));
}

}  // namespace Tessil::Networking
