#pragma once
// A queue of actions that any thread may fill and one thread drains. The queue
// holds its re-entrant lock while a drain runs, so a running action may queue
// on the same queue (it runs in the next drain) or drain it nested.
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
    std::recursive_mutex _lock;
    std::vector<Action> _actions;
    // The buffer of the previous drain, reused so a steady drain allocates nothing.
    std::vector<Action> _spare;
};

}  // namespace Tessil::Collections
