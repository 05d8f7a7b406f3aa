#pragma once
// Senders and updaters, the plug-in points of generated protocol code, and
// (below them) the server-side commands with their families.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/String.h"
#include "framework/core/types/Exchange.h"
#include "framework/core/types/Object.h"
#include "framework/core/types/RuntimeClass.h"
#include "framework/core/types/Value.h"
#include "framework/net/NetworkPackages.h"
#include "framework/net/NetworkRequest.h"

namespace Tessil::Networking {

class NetworkClient;

// The base of generated senders: bound to one request object, it hands each
// received package to the receiver registered for the package's exact
// run-time class (no base classes, no interfaces).
class NetworkSender : public Object {
    TESSIL_CLASS(NetworkSender, Object)

    using Receiver = std::function<void(const Value&)>;

    NetworkSender() = default;
    NetworkSender(const NetworkSender&) = delete;
    NetworkSender& operator=(const NetworkSender&) = delete;
    ~NetworkSender() override;

    NetworkRequest* Request() const noexcept { return _request; }
    // Rebinds to `request` (none unbinds); the same request again changes nothing.
    // The sender must be unbound, or destroyed, before its request goes.
    void SetRequester(NetworkRequest* request);

protected:
    // ArgumentException for a class registered twice; set-up only.
    void RegisterReceiver(const RuntimeClass* type, Receiver receiver);
    template <class T>
    void RegisterReceiver(std::function<void(const std::shared_ptr<T>&)> receiver) {
        RegisterReceiver(&T::StaticClass(), [receiver = std::move(receiver)](const Value& package) {
            receiver(std::static_pointer_cast<T>(package.AsObject()));
        });
    }

private:
    void Request_PackageReceived(const PackageEventArgs& e) const;

    NetworkRequest* _request = nullptr;
    std::shared_ptr<IDisposable> _subscription;
    // Filled by the constructor of a derived sender, then only read.
    std::unordered_map<const RuntimeClass*, Receiver> _receivers;
};

// Handles the packages of one type key (its name) before anyone else sees them.
class NetworkUpdater : public Object, public IExchangableObject {
    TESSIL_ASSET_KIND(NetworkUpdater, "DStruct")
    TESSIL_CLASS(NetworkUpdater, Object)

    NetworkUpdater() = default;
    explicit NetworkUpdater(String name) : _name(std::move(name)) {}

    String GetName() const override { return _name; }
    void SetName(const String& name) override { _name = name; }
    // Packages handled so far.
    int32_t Counter() const noexcept { return _counter.load(std::memory_order_relaxed); }

    // `request` is the request sent, for a reply; none for a push.
    virtual void ExecuteUpdater(NetworkClient& client, const Value& request, const INetworkInfo& resultInfo) = 0;
    // An updater has no properties of its own to show.
    void ExchangeProperty(IExchange&) override {}

protected:
    void CountPackage() noexcept { _counter.fetch_add(1, std::memory_order_relaxed); }

private:
    String _name;
    std::atomic<int32_t> _counter{0};
};

// An updater of the bodies of one record class T.
template <class T>
class NetworkUpdaterOf : public NetworkUpdater {
public:
    using NetworkUpdater::NetworkUpdater;

    // A body that is none stays none; one of another class raises InvalidCastException.
    void ExecuteUpdater(NetworkClient& client, const Value& request, const INetworkInfo& resultInfo) override {
        CountPackage();
        std::shared_ptr<T> result;
        if (const Value& body = resultInfo.Body(); !body.IsNone()) {
            result = body.template ObjectAs<T>();
            if (!result) {
                const RuntimeClass* cls = body.GetClass();
                throw InvalidCastException("Unable to cast object of type '" + (cls ? cls->Name() : std::string()) +
                                           "' to type '" + T::StaticClass().Name() + "'.");
            }
        }
        Execute(client, request, result, resultInfo);
    }

    virtual void Execute(NetworkClient& client, const Value& request, const std::shared_ptr<T>& result,
                         const INetworkInfo& info) = 0;
};

// A named, versioned set of updaters keyed by name, in registration order. A
// client takes the updaters over with RegisterUpdaterFamily.
class NetworkUpdaterFamily : public Object, public IExchangableObject {
    TESSIL_ASSET_KIND(NetworkUpdaterFamily, "DTypeLibrary")
    TESSIL_CLASS(NetworkUpdaterFamily, Object)

    NetworkUpdaterFamily() = default;
    NetworkUpdaterFamily(String name, String version) : _name(std::move(name)), _version(std::move(version)) {}

    String GetName() const override { return _name; }
    const String& Version() const noexcept { return _version; }
    std::string ToString() const override;

    // ArgumentNullException("updater") for none, ArgumentNullException("key")
    // for a nameless one, ArgumentException for a name already present.
    void RegisterUpdater(std::shared_ptr<NetworkUpdater> updater);
    const std::vector<std::shared_ptr<NetworkUpdater>>& Updaters() const noexcept { return _updaters; }
    // The updater registered under the info's key runs; nothing happens without one.
    void ExecuteUpdater(NetworkClient& client, const Value& request, const INetworkInfo& resultInfo);
    // Offers each updater under its name, in registration order; what comes back is ignored.
    void ExchangeProperty(IExchange& exchange) override;

private:
    String _name;
    String _version;
    std::vector<std::shared_ptr<NetworkUpdater>> _updaters;
    std::unordered_map<std::string, std::size_t> _byName;
};

// The server-side handler of one request type, and a family of them.
class NetworkCommand : public Object {
    TESSIL_ASSET_KIND(NetworkCommand, "DStruct")
    TESSIL_CLASS(NetworkCommand, Object)
};

class NetworkCommandFamily : public Object {
    TESSIL_ASSET_KIND(NetworkCommandFamily, "DTypeLibrary")
    TESSIL_CLASS(NetworkCommandFamily, Object)
};

}  // namespace Tessil::Networking
