#pragma once
// What the hotpot and cooking slot views share: showing and hiding widgets,
// the locked slot's light, the server's clock, remaining times, the view's
// own id, and the slot requests sent on channel 1 with their errors handed
// to the mapper.
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/base/DateTime.h"
#include "framework/core/types/Results.h"
#include "framework/ludra/DezBehaviour.h"
#include "framework/reactive/DezMapper.h"
#include "gui/home/HomeNamespace.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent::HotpotViews {

inline constexpr int32_t RequestChannel = 1;

inline void Show(const Platform::Handle<Platform::SceneObject>& obj, bool shown) {
    if (auto o = obj.Lock()) o->SetActive(shown);
}
template <class T>
void Show(const Platform::Handle<T>& component, bool shown) {
    if (auto c = component.Lock())
        if (auto* owner = c->Owner()) owner->SetActive(shown);
}
template <class T>
bool Shown(const Platform::Handle<T>& component) {
    auto c = component.Lock();
    auto* owner = c ? c->Owner() : nullptr;
    return owner && owner->ActiveSelf();
}
inline bool Shown(const Platform::Handle<Platform::SceneObject>& obj) {
    auto o = obj.Lock();
    return o && o->ActiveSelf();
}

// Shown with its looping glow, or hidden with the glow stopped.
void SetLight(const Platform::Handle<Platform::Image>& light, bool on);
void SetText(const Platform::Handle<Platform::Text>& text, const std::string& content);

// The server's time now (the device's clock without a data cache).
Tessil::DateTime ServerNow();
// "h:mm:ss" in total hours.
std::string RemainingText(Tessil::TimeSpan span);
// "ClientText.LvOpen" with the level.
std::string OpenLevelLine(int32_t level);
// The player's gold; 0 without a record.
int32_t PlayerGold();

// The view's reactive id (its tree component's), else its object's name.
std::string OwnId(const Platform::Component& view);
void DestroySceneObject(Platform::SceneObject* obj);

// A failed request's result to the mapper (the OK dialog with its status text).
void ReportError(const std::shared_ptr<Tessil::ErrorResult>& error);

// Runs `send` with the client's sender; none without one. A throw is
// reported as a client error of `request`.
template <class F>
auto Send(const char* request, F&& send) -> decltype(send(std::declval<Varnik::Protocol::Updaters::ProtocolSender&>())) {
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    if (!sender) return {};
    try {
        return send(*sender);
    } catch (const std::exception& e) {
        ReportError(std::make_shared<Tessil::ErrorResult>(Tessil::String("ClientError"), Tessil::String(e.what()),
                                                          Tessil::String(request)));
        return {};
    }
}

// A reply that finds `view` gone (or destroyed) does nothing.
template <class T>
std::function<std::shared_ptr<T>()> Alive(const std::shared_ptr<T>& view) {
    std::weak_ptr<T> weak = view;
    return [weak]() -> std::shared_ptr<T> {
        auto me = weak.lock();
        return me && me->IsAlive() ? me : nullptr;
    };
}

}  // namespace VarnikScripts::GuiComponent::HotpotViews
