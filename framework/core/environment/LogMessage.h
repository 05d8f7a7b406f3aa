#pragma once
// Log entry kinds and the message of an entry. A message is "any object": a
// text or an error; it reaches the device unformatted.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "framework/core/base/EventArgs.h"
#include "framework/core/base/String.h"

namespace Tessil {

enum class LogMessageType : int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3 };

enum class NetworkDirection : int32_t { None = 0, Upload = 1, Download = 2 };

struct LogMessage {
    std::string Text;
    // Set when the message is an error; Text then holds its message.
    std::exception_ptr Error;

    LogMessage() = default;
    LogMessage(std::string text) : Text(std::move(text)) {}
    LogMessage(std::string_view text) : Text(text) {}
    LogMessage(const char* text) : Text(text ? text : "") {}
    LogMessage(const String& text) : Text(text.str()) {}
    // Keeps the error itself when it is the one being handled (inside a catch).
    LogMessage(const std::exception& error);
    LogMessage(std::exception_ptr error);

    bool IsError() const noexcept { return static_cast<bool>(Error); }
    std::string ToString() const { return Text; }
};

// Event data of a runtime log entry.
class RuntimeLogEventArgs : public EventArgsBase {
public:
    RuntimeLogEventArgs(LogMessageType type, LogMessage message) : Type(type), Message(std::move(message)) {}
    LogMessageType Type;
    LogMessage Message;
};

}  // namespace Tessil
