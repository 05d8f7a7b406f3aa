#pragma once
// Events of the store. DezEventHandle is the plain multicast event of zero or
// one argument (not synchronised); DezSyncEvent is the tree's and the
// mapper's event, whose subscription is safe from any thread.
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "framework/core/types/Object.h"
#include "framework/reactive/Delegate.h"

namespace Tessil::Dez {

template <class... Ts>
class IDezEvent {
public:
    virtual ~IDezEvent() = default;
    virtual void AddListener(Delegate<void(Ts...)> callback) = 0;
    virtual void RemoveListener(const Delegate<void(Ts...)>& callback) = 0;
};

template <class... Ts>
class DezEventHandle : public IDezEvent<Ts...> {
public:
    using Callback = Delegate<void(Ts...)>;

    // The same callback may be added more than once; it then runs once per addition.
    void AddListener(Callback callback) override {
        if (!callback) return;
        auto next = std::make_shared<List>(_list ? *_list : List());
        next->push_back(std::move(callback));
        _list = std::move(next);
    }
    // Removes the last addition of an equal callback.
    void RemoveListener(const Callback& callback) override {
        if (!_list || !callback) return;
        for (std::size_t i = _list->size(); i-- > 0;) {
            if ((*_list)[i] == callback) {
                auto next = std::make_shared<List>(*_list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                _list = next->empty() ? nullptr : std::move(next);
                return;
            }
        }
    }
    // Calls the callbacks present when the call starts, in the order of adding.
    template <class... A>
    void Invoke(A&&... args) const {
        const std::shared_ptr<const List> snapshot = _list;
        if (!snapshot) return;
        for (const Callback& c : *snapshot) c(args...);
    }
    int32_t Count() const noexcept { return _list ? static_cast<int32_t>(_list->size()) : 0; }

private:
    using List = std::vector<Callback>;
    std::shared_ptr<const List> _list;
};

// An event with a sender and an argument record. Handlers are added and
// removed under a lock by replacing the list; raising walks the list as it
// was, and costs one atomic read while nobody listens.
template <class Args>
class DezSyncEvent {
public:
    using Handler = Delegate<void(Object* sender, const Args& e)>;

    void AddHandler(Handler handler) {
        if (!handler) return;
        std::lock_guard<std::mutex> guard(_lock);
        auto next = std::make_shared<List>(_list ? *_list : List());
        next->push_back(std::move(handler));
        _list = std::move(next);
        _any.store(true, std::memory_order_release);
    }
    void RemoveHandler(const Handler& handler) {
        std::lock_guard<std::mutex> guard(_lock);
        if (!_list) return;
        for (std::size_t i = _list->size(); i-- > 0;) {
            if ((*_list)[i] == handler) {
                auto next = std::make_shared<List>(*_list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                _list = next->empty() ? nullptr : std::move(next);
                _any.store(_list != nullptr, std::memory_order_release);
                return;
            }
        }
    }
    bool HasHandlers() const noexcept { return _any.load(std::memory_order_acquire); }

    // Builds the arguments only when somebody listens.
    template <class Make>
    void Raise(Object* sender, Make&& make) const {
        if (!HasHandlers()) return;
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard<std::mutex> guard(_lock);
            snapshot = _list;
        }
        if (!snapshot) return;
        const Args e = make();
        for (const Handler& h : *snapshot) h(sender, e);
    }

private:
    using List = std::vector<Handler>;
    mutable std::mutex _lock;
    std::shared_ptr<const List> _list;
    std::atomic<bool> _any{false};
};

}  // namespace Tessil::Dez
