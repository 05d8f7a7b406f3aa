// The third part of the registry's handles.
#include "registry/RexesHandles.h"

#define VARNIK_REX_PART 3
#include "registry/RexesPart.h"
