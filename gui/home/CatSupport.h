#pragma once
// What the cats and their windows share: the mapper handler that forwards a
// record to a window while it lives, a button subscription that reaches its
// owner only while it lives, a cache event followed for a component's life,
// the server's now, and a request whose failure to send is shown as an error.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/helpers/DisposeCollector.h"
#include "framework/core/types/Results.h"
#include "framework/reactive/DezEvents.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/Disposables.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent::CatSupport {

// Hands each record to `show` of the window while the window is alive.
template <class W, class T>
class WindowHandler final : public Tessil::Dez::Mapping::IDezHandler<T> {
public:
    using Show = void (W::*)(const std::shared_ptr<T>&);
    WindowHandler(std::weak_ptr<W> window, Show show) : _window(std::move(window)), _show(show) {}
    void Handle(const std::shared_ptr<T>& value) override {
        if (auto me = _window.lock(); me && me->IsAlive()) ((*me).*_show)(value);
    }

private:
    std::weak_ptr<W> _window;
    Show _show;
};

// A click of `button` (when it exists) calls `action` on the living owner.
template <class W, class B>
void OnClick(Tessil::DisposeCollectorPtr& listeners, const Platform::Handle<B>& button, std::weak_ptr<W> weak,
             std::function<void(W&)> action) {
    auto b = button.Lock();
    if (!b) return;
    listeners += b->OnClick.Subscribe([weak = std::move(weak), action = std::move(action)] {
        if (auto me = weak.lock(); me && me->IsAlive()) action(*me);
    });
}

// Adds `callback` to the cache's `event` and removes it with `listeners`.
template <class M, class C>
void Follow(Tessil::DisposeCollectorPtr& listeners, M event, C callback) {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    if (!cache) return;
    auto handle = typename std::remove_reference_t<decltype((*cache).*event)>::Callback(std::move(callback));
    ((*cache).*event).AddListener(handle);
    std::weak_ptr<Varnik::Client::ClientGameDataCache> weakCache = cache;
    listeners += std::make_shared<Tessil::Dez::DisposableAction>([weakCache, event, handle] {
        if (auto c = weakCache.lock()) ((*c).*event).RemoveListener(handle);
    });
}

// The server's now; none before the cache has a server clock.
inline std::optional<Tessil::DateTime> ServerNow() {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    const auto& clock = cache ? cache->ServerTime() : nullptr;
    if (!clock) return std::nullopt;
    return clock->ServerNow();
}

inline std::shared_ptr<Varnik::Model::GameData> Data() {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    return cache ? cache->Data() : nullptr;
}

inline void ShowError(const std::shared_ptr<Tessil::ErrorResult>& error) {
    if (error) Tessil::Dez::Mapping::DezMapper::Global()->Handle<Tessil::ErrorResult>(error);
}

// Sends through the client's sender; a request that cannot be sent at all is
// shown as an error and gives no future.
template <class Future, class F>
Future Send(const char* what, F&& send) {
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    if (!sender) return nullptr;
    try {
        return send(*sender);
    } catch (const std::exception& e) {
        ShowError(std::make_shared<Tessil::ErrorResult>(Tessil::String("ClientError"), Tessil::String(e.what()),
                                                        Tessil::String(what)));
        return nullptr;
    }
}

// A rate whose denominator is zero or less counts as done.
inline float Rate(double value, double max) { return max > 0 ? static_cast<float>(value / max) : 1.0f; }

inline void SetActive(const Platform::Handle<Platform::SceneObject>& object, bool active) {
    if (auto o = object.Lock()) o->SetActive(active);
}

}  // namespace VarnikScripts::GuiComponent::CatSupport
