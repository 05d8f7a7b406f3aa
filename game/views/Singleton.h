#pragma once
// The one scene component of a type: found in the loaded scenes or created on
// an object of its own that survives scene loads.
//
// Per T the state is T's own: the cached instance, the lock and the quitting
// flag. A class that derives from Singleton<itself> sets its flag when its
// component is destroyed, and from then on Instance() gives none for the rest
// of the process (so nothing re-creates it while the application shuts down).
// A T that does not derive from it never sets the flag: a destroyed one is
// found or created anew on the next call.
#include <memory>
#include <mutex>
#include <string>

#include "platform/engine/Engine.h"

namespace Varnik::Helpers {

template <class T>
class Singleton : public Platform::Component {
public:
    static std::shared_ptr<T> Instance() {
        if (State().applicationIsQuitting) return nullptr;
        std::lock_guard<std::recursive_mutex> lock(State()._lock);
        std::shared_ptr<T> cached = State()._instance.Lock();
        if (!cached || cached->IsGoingAway()) {
            Platform::Engine* engine = Platform::Engine::Current();
            if (!engine) return nullptr;
            const auto found = engine->template FindObjectsOfType<T>();
            cached = found.empty() ? nullptr : found.front();
            State()._instance = cached;
            if (found.size() > 1) return cached;
            if (!cached) {
                auto obj = engine->CreateObject("(singleton) " + T::StaticClass().Name());
                cached = obj->template AddComponent<T>();
                State()._instance = cached;
                engine->KeepAcrossLoads(obj.get());
            }
        }
        return cached;
    }

    static bool IsQuitting() noexcept { return State().applicationIsQuitting; }

    // Tests only: a fresh state for T.
    static void ResetForTests() {
        State()._instance.Reset();
        State().applicationIsQuitting = false;
    }

    void OnDestroy() override { State().applicationIsQuitting = true; }

private:
    struct StaticState {
        Platform::Handle<T> _instance;
        std::recursive_mutex _lock;
        bool applicationIsQuitting = false;
    };
    static StaticState& State() {
        static StaticState state;
        return state;
    }
};

}  // namespace Varnik::Helpers
