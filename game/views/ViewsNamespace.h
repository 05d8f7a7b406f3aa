#pragma once
// The registry name of the scene views' namespace, for their classes. The
// window system below the views shares the namespace and holds the name.
#include "gui/windows/WindowsNamespace.h"
