#pragma once
// The event of one incoming message type of the protocol sender. Handlers are
// keyed delegates: a handler made anew from the same object and member
// removes the one subscribed earlier (the last equal one). Subscribing and
// unsubscribing replace the whole list with a compare-and-swap, so they are
// safe from any thread; a raise calls the list as it was when it began.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/types/Value.h"
#include "framework/reactive/Delegate.h"

namespace Varnik::Protocol::Updaters {

template <class T>
class ProtocolEvent {
public:
    using Handler = Tessil::Delegate<void(const std::shared_ptr<T>&)>;
    using HandlerList = std::vector<Handler>;

    ProtocolEvent() = default;
    ProtocolEvent(const ProtocolEvent&) = delete;
    ProtocolEvent& operator=(const ProtocolEvent&) = delete;

    // Appends the handler; the same one twice runs twice. The absent handler is ignored.
    void Subscribe(Handler handler);

    // Removes the last handler equal to this one; a stranger changes nothing.
    void Unsubscribe(const Handler& handler);

    // The handlers now subscribed, or null when there are none.
    std::shared_ptr<const HandlerList> Snapshot() const noexcept { return _handlers.load(std::memory_order_acquire); }
    bool IsEmpty() const noexcept { return !Snapshot(); }
    int32_t Count() const noexcept {
        auto list = Snapshot();
        return list ? static_cast<int32_t>(list->size()) : 0;
    }

    // Calls the handlers of the moment in subscription order. A handler that
    // throws ends the raise; the failure goes to the caller.
    void Raise(const std::shared_ptr<T>& message) const;

    // The receiver's form: nothing is looked at or converted while nobody
    // listens. The package is of exactly T (the sender dispatches by class).
    void Dispatch(const Tessil::Value& package) const;

private:
    // A marker list that means "leave the list as it is".
    static const std::shared_ptr<HandlerList>& Unchanged();

    template <class Make>
    void Replace(Make&& make);

    // Never holds an empty list: no handlers is null, so a raise costs one load.
    std::atomic<std::shared_ptr<const HandlerList>> _handlers;
};

// The members are defined out of the class, so not inline: the sender's
// sources instantiate them once for every incoming message of the table
// (extern in ProtocolSender.h), and a file that subscribes to the events
// compiles none of them again.

template <class T>
void ProtocolEvent<T>::Subscribe(Handler handler) {
    if (!handler) return;
    Replace([&](const HandlerList* old) {
        auto next = std::make_shared<HandlerList>();
        if (old) {
            next->reserve(old->size() + 1);
            *next = *old;
        }
        next->push_back(handler);
        return next;
    });
}

template <class T>
void ProtocolEvent<T>::Unsubscribe(const Handler& handler) {
    if (!handler) return;
    Replace([&](const HandlerList* old) -> std::shared_ptr<HandlerList> {
        if (!old) return nullptr;
        for (std::size_t i = old->size(); i-- > 0;) {
            if ((*old)[i] == handler) {
                if (old->size() == 1) return nullptr;
                auto next = std::make_shared<HandlerList>(*old);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                return next;
            }
        }
        return Unchanged();
    });
}

template <class T>
void ProtocolEvent<T>::Raise(const std::shared_ptr<T>& message) const {
    const auto list = Snapshot();
    if (!list) return;
    for (const Handler& h : *list) h(message);
}

template <class T>
void ProtocolEvent<T>::Dispatch(const Tessil::Value& package) const {
    const auto list = Snapshot();
    if (!list) return;
    const auto message = std::static_pointer_cast<T>(package.AsObject());
    for (const Handler& h : *list) h(message);
}

template <class T>
const std::shared_ptr<typename ProtocolEvent<T>::HandlerList>& ProtocolEvent<T>::Unchanged() {
    static const std::shared_ptr<HandlerList> marker = std::make_shared<HandlerList>();
    return marker;
}

template <class T>
template <class Make>
void ProtocolEvent<T>::Replace(Make&& make) {
    std::shared_ptr<const HandlerList> old = _handlers.load(std::memory_order_acquire);
    for (;;) {
        std::shared_ptr<const HandlerList> next = make(old.get());
        if (next == Unchanged()) return;
        if (_handlers.compare_exchange_weak(old, next, std::memory_order_acq_rel, std::memory_order_acquire))
            return;
    }
}

}  // namespace Varnik::Protocol::Updaters
