#pragma once
// Statuses of info nodes; written by member name, Normal not at all.
#include "framework/core/types/RuntimeClass.h"

namespace Tessil::NodeQuery {

TESSIL_ENUM(TextStatus, Normal = 0, Info = 1, Warning = 2, Error = 3, Comment = 4, Anonymous = 5, Disabled = 6,
            ReferenceA = 7, ReferenceB = 8, ReferenceC = 9)

}  // namespace Tessil::NodeQuery
