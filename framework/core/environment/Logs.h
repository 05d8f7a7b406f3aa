#pragma once
// Logging front: each call goes to the installed device unformatted, with no
// level filter.
#include "framework/core/base/String.h"
#include "framework/core/environment/LogMessage.h"

namespace Tessil {

class Logs {
public:
    static void LogDebug(const LogMessage& message);
    static void LogInfo(const LogMessage& message);
    static void LogWarning(const LogMessage& message);
    static void LogError(const LogMessage& message);
    static void AddLog(LogMessageType type, const LogMessage& message);
    static void AddNetworkLog(LogMessageType type, NetworkDirection direction, const String& sessionId,
                              const String& channelId, const LogMessage& message);
};

}  // namespace Tessil
