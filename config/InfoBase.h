#pragma once
// Shared by every header of the configuration tables: the namespace's dotted
// name, from which the class and enum descriptors take their qualified names.
#include "framework/core/types/Object.h"

namespace Varnik::Infos {

inline constexpr const char* TessilNamespace = "Varnik.Infos";

}  // namespace Varnik::Infos
