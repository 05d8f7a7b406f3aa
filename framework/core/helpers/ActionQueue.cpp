#include "framework/core/helpers/ActionQueue.h"

#include <exception>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"

namespace Tessil::Collections {

namespace {

// A failing action must not take the rest of the batch with it, nor may a
// failing log call.
void RunGuarded(const ActionQueue::Action& action) noexcept {
    try {
        action();
    } catch (const std::exception& e) {
        try {
            Logs::LogError(e);
        } catch (...) {
        }
    } catch (...) {
        try {
            Logs::LogError("Queued action failed with an unknown error.");
        } catch (...) {
        }
    }
}

}  // namespace

void ActionQueue::QueueAction(Action action) {
    if (!action) throw ArgumentNullException("action");
    std::lock_guard<std::mutex> guard(_queueLock);
    _actions.push_back(std::move(action));
}

void ActionQueue::Update() {
    std::lock_guard<std::recursive_mutex> drain(_drainLock);
    std::vector<Action> batch;
    {
        // Take the batch and leave an empty list (the spare buffer) for the
        // actions queued while it runs: they run in the next drain.
        std::lock_guard<std::mutex> guard(_queueLock);
        if (_actions.empty()) return;
        batch.swap(_spare);
        batch.clear();
        batch.swap(_actions);
    }
    for (const Action& action : batch) RunGuarded(action);
    batch.clear();
    std::lock_guard<std::mutex> guard(_queueLock);
    if (batch.capacity() > _spare.capacity()) _spare = std::move(batch);
}

}  // namespace Tessil::Collections
