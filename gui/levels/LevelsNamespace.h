#pragma once
// The match windows are GUI components: they share the namespace the scripts
// and the mapper know the shell's by ("VarnikScripts.GuiComponent").
#include "gui/shell/ShellNamespace.h"
