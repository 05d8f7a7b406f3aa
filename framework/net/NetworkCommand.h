#pragma once
// Network commands and updaters and their families. The networking layer
// completes them; here they carry what the type registry declares of them.
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/types/Exchange.h"
#include "framework/core/types/Object.h"

namespace Tessil {

class NetworkCommand : public Object {
    TESSIL_ASSET_KIND(NetworkCommand, "DStruct")
    TESSIL_CLASS(NetworkCommand, Object)
};

class NetworkCommandFamily : public Object {
    TESSIL_ASSET_KIND(NetworkCommandFamily, "DTypeLibrary")
    TESSIL_CLASS(NetworkCommandFamily, Object)
};

class NetworkUpdater : public Object, public IExchangableObject {
    TESSIL_ASSET_KIND(NetworkUpdater, "DStruct")
    TESSIL_CLASS(NetworkUpdater, Object)
    // An updater has no properties of its own to show.
    void ExchangeProperty(IExchange&) override {}
};

class NetworkUpdaterFamily : public Object, public IExchangableObject {
    TESSIL_ASSET_KIND(NetworkUpdaterFamily, "DTypeLibrary")
    TESSIL_CLASS(NetworkUpdaterFamily, Object)

    void Add(String key, std::shared_ptr<NetworkUpdater> updater) {
        _updaters.emplace_back(std::move(key), std::move(updater));
    }
    const std::vector<std::pair<String, std::shared_ptr<NetworkUpdater>>>& Updaters() const noexcept {
        return _updaters;
    }
    // Offers each updater under its key, in table order; what comes back is ignored.
    void ExchangeProperty(IExchange& exchange) override {
        for (const auto& [key, updater] : _updaters) exchange.Exchange(key.view(), Value(updater));
    }

private:
    std::vector<std::pair<String, std::shared_ptr<NetworkUpdater>>> _updaters;
};

}  // namespace Tessil
