#pragma once
// How a data layer treats an entry whose key one of its indexes already holds.
#include <cstdint>

#include "framework/core/types/RuntimeClass.h"

namespace Tessil {

// Default, Override: the new entry replaces the old one in its place.
// Ignore: the old entry stays. Throw: the duplicate fails with an argument error.
// Any other value enters nothing into the key indexes.
TESSIL_ENUM(DataConflictMode, Default = 0, Override = 1, Ignore = 2, Throw = 3)

}  // namespace Tessil
