#pragma once
// A queue of actions that any thread may fill and one thread drains.
//
// Thread rules: producers take only the short queue lock, which is never held
// while an action runs, so a socket thread queueing a packet never waits for a
// running game action. A drain takes the whole batch under that lock and runs
// it outside it, under a separate re-entrant drain lock: actions run in order
// of arrival, one drain at a time, and a running action may queue on the same
// queue (it runs in the next drain) or drain it nested (running what was queued
// since its batch was taken).
#include <functional>
#include <mutex>
#include <vector>

namespace Tessil::Collections {

class ActionQueue {
public:
    using Action = std::function<void()>;

    ActionQueue() = default;
    ActionQueue(const ActionQueue&) = delete;
    ActionQueue& operator=(const ActionQueue&) = delete;

    // An empty action fails with an argument-null error naming "action".
    void QueueAction(Action action);

    // Runs the actions queued so far, in order of arrival. A failing action is
    // logged and the rest of the batch still runs.
    void Update();

private:
    std::mutex _queueLock;             // guards _actions and _spare; held only to move them
    std::recursive_mutex _drainLock;   // held while a batch runs
    std::vector<Action> _actions;
    // The buffer of the previous drain, reused so a steady drain allocates nothing.
    std::vector<Action> _spare;
};

}  // namespace Tessil::Collections
