#pragma once
// The home screens' windows and views share the GUI shell's namespace, under
// which the scripts and the mapper know them.
#include "gui/shell/ShellNamespace.h"
