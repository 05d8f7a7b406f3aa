#pragma once
// The value a log entry is about, when it carries one (see LogMessage::Data).
#include <any>

#include "framework/core/environment/LogMessage.h"
#include "framework/core/types/Value.h"

namespace Tessil {

// The logged value, or none when the entry carries no value.
inline Value LoggedValue(const LogMessage& message) {
    if (const auto* v = std::any_cast<Value>(&message.Data)) return *v;
    return Value();
}

}  // namespace Tessil
