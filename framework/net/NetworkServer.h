#pragma once
// The server side of the framework's networking. The client never runs a
// server; the class is kept so that shared code can name it.
#include <functional>

#include "framework/core/base/EventArgs.h"
#include "framework/core/types/Object.h"

namespace Tessil {

class NetworkServer : public SystemObject {
    TESSIL_CLASS(NetworkServer, SystemObject)
    // Raised with the session's identifier.
    EventList<Object*, const EventArgs<String>&> SessionOpened;
    EventList<Object*, const EventArgs<String>&> SessionClosed;
};

}  // namespace Tessil
