// The second part of the registry's handles.
#include "registry/RexesHandles.h"

#define VARNIK_REX_PART 2
#include "registry/RexesPart.h"
