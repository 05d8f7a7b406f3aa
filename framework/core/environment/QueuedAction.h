#pragma once
#include <functional>

namespace Tessil {

// The one hand-over of work from other threads to the main thread.
class QueuedAction {
public:
    // With the default device the action runs at once on the calling thread;
    // with a platform device later, on the main thread.
    static void Do(std::function<void()> action);
};

}  // namespace Tessil
