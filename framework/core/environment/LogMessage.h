#pragma once
// Log entry kinds and the message of an entry. A message is "any object": a
// text, an error, or a logged object (a request, a received body) beside a
// short text naming it; it reaches the device unformatted.
#include <any>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "framework/core/base/EventArgs.h"
#include "framework/core/base/String.h"

namespace Tessil {

class RuntimeClass;

enum class LogMessageType : int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3 };
// The level's descriptor ("Tessil.LogMessageType"), so that a level can travel
// as a value (the on-screen log action takes one). The logs sit below the type
// descriptors, so it is only declared here and defined with them
// (types/RuntimeClass.cpp); ClassOf<LogMessageType>() finds it.
const RuntimeClass& TessilEnumClass(LogMessageType*);

enum class NetworkDirection : int32_t { None = 0, Upload = 1, Download = 2 };

struct LogMessage {
    std::string Text;
    // Set when the message is an error; Text then holds its message.
    std::exception_ptr Error;
    // The object logged, when the entry is about one. Text then names it
    // briefly, so that none of the object's field values reach a console line;
    // a device that shows the object renders it itself. It is held opaquely
    // here (the logs sit below the value types); records log a Tessil::Value,
    // read back with LoggedValue (types/LoggedValue.h).
    std::any Data;

    LogMessage() = default;
    LogMessage(std::string text) : Text(std::move(text)) {}
    LogMessage(std::string_view text) : Text(text) {}
    LogMessage(const char* text) : Text(text ? text : "") {}
    LogMessage(const String& text) : Text(text.str()) {}
    // Keeps the error itself when it is the one being handled (inside a catch).
    LogMessage(const std::exception& error);
    LogMessage(std::exception_ptr error);
    LogMessage(std::string text, std::any data) : Text(std::move(text)), Data(std::move(data)) {}

    bool IsError() const noexcept { return static_cast<bool>(Error); }
    bool HasData() const noexcept { return Data.has_value(); }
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
