#pragma once
// Event arguments carrying one value, their handler type, and the event list
// that raises handlers over a snapshot: a handler may subscribe or unsubscribe
// (itself or others) while it is being called, and handlers may be added and
// removed from any thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "framework/core/base/IDisposable.h"


namespace Tessil {

class Object;  // the sender of an event

// The empty event arguments that every event-argument class derives from.
class EventArgsBase {
public:
    virtual ~EventArgsBase() = default;
    static const EventArgsBase& Empty() {
        static const EventArgsBase empty;
        return empty;
    }
};

template <class T>
class EventArgs : public EventArgsBase {
public:
    explicit EventArgs(T value) : Value(std::move(value)) {}
    const T Value;
};

template <class T>
using EventArgsHandler = std::function<void(Object* sender, const EventArgs<T>& e)>;

template <class... Args>
class EventList {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = uint64_t;

    EventList() : _state(std::make_shared<State>()) {}
    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;

    // Adds a handler; the id removes it again. An empty handler is ignored (0).
    HandlerId Add(Handler handler) { return _state->Add(std::move(handler)); }
    bool Remove(HandlerId id) { return _state->Remove(id); }

    // Adds a handler; disposing the result removes it. The subscription may
    // outlive the list.
    std::shared_ptr<IDisposable> Subscribe(Handler handler) {
        const HandlerId id = Add(std::move(handler));
        return std::make_shared<Subscription>(_state, id);
    }

    void Clear() { _state->Replace(std::make_shared<const Entries>()); }
    int32_t Count() const { return static_cast<int32_t>(_state->Size()); }
    // Without taking the list's lock: raising an event nobody listens to costs one load.
    bool IsEmpty() const { return _state->Size() == 0; }

    // Calls the handlers present when the call starts, in order of addition.
    // A failing handler ends the call; the failure goes to the caller.
    template <class... A>
    void Invoke(A&&... args) const {
        const std::shared_ptr<const Entries> snapshot = _state->Snapshot();
        for (const Entry& e : *snapshot) e.handler(args...);
    }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    using Entries = std::vector<Entry>;

    // The handler list is never changed in place: every change builds a new
    // one, so an invocation keeps walking the list it started with.
    class State {
    public:
        State() : _entries(std::make_shared<const Entries>()) {}

        HandlerId Add(Handler handler) {
            if (!handler) return 0;
            std::lock_guard<std::mutex> guard(_lock);
            auto next = std::make_shared<Entries>(*_entries);
            const HandlerId id = ++_lastId;
            next->push_back(Entry{id, std::move(handler)});
            _entries = std::move(next);
            _size.store(_entries->size(), std::memory_order_release);
            return id;
        }
        bool Remove(HandlerId id) {
            std::lock_guard<std::mutex> guard(_lock);
            for (std::size_t i = 0; i < _entries->size(); ++i) {
                if ((*_entries)[i].id != id) continue;
                auto next = std::make_shared<Entries>(*_entries);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                _entries = std::move(next);
                _size.store(_entries->size(), std::memory_order_release);
                return true;
            }
            return false;
        }
        void Replace(std::shared_ptr<const Entries> entries) {
            std::lock_guard<std::mutex> guard(_lock);
            _entries = std::move(entries);
            _size.store(_entries->size(), std::memory_order_release);
        }
        std::shared_ptr<const Entries> Snapshot() const {
            std::lock_guard<std::mutex> guard(_lock);
            return _entries;
        }
        std::size_t Size() const noexcept { return _size.load(std::memory_order_acquire); }

    private:
        mutable std::mutex _lock;
        std::atomic<std::size_t> _size{0};
        std::shared_ptr<const Entries> _entries;
        HandlerId _lastId = 0;
    };

    class Subscription : public IDisposable {
    public:
        Subscription(const std::shared_ptr<State>& state, HandlerId id) : _state(state), _id(id) {}
        void Dispose() override {
            if (auto state = _state.lock()) state->Remove(_id);
            _state.reset();
        }

    private:
        std::weak_ptr<State> _state;
        HandlerId _id;
    };

    std::shared_ptr<State> _state;
};

}  // namespace Tessil
