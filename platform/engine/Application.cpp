#include "platform/engine/Application.h"

namespace Platform {

void Application::Log(LogType type, const std::string& message, const std::string& stackTrace) {
    // A handler that fails must not take the log down with it (the log is
    // what reports failures).
    LogMessageReceived.Invoke(message, stackTrace, type);
}

}  // namespace Platform
