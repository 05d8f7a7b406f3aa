#include "platform/engine/Application.h"

#include "framework/core/environment/Logs.h"

namespace Platform {

void Application::Log(LogType type, const std::string& message, const std::string& stackTrace) {
    // A handler that fails must not take the log down with it (the log is
    // what reports failures).
    try {
        LogMessageReceived.Invoke(message, stackTrace, type);
    } catch (const std::exception& e) {
        Tessil::Logs::LogError(Tessil::LogMessage(e));
    } catch (...) {
        Tessil::Logs::LogError(Tessil::LogMessage("A debug log handler failed."));
    }
}

}  // namespace Platform
