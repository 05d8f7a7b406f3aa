#pragma once
// Secrets in logged records: the record logged with an entry reaches devices
// with every secret member masked (SecretText), as its text does.
#include <any>

#include "framework/core/types/Value.h"

namespace Tessil {

// The value with every secret member of its records masked and its texts
// scrubbed, nested records and lists followed to a depth of 8. A value
// without secrets is returned as it is; otherwise the records on the way to a
// secret are copies, so that the records logged stay untouched. A secret held
// as something other than text is cleared.
Value MaskSecrets(const Value& value);

// The log entries' data mask: a Value is masked, anything else kept.
std::any MaskLoggedData(const std::any& data);

}  // namespace Tessil
