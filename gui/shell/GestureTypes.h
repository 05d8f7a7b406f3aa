#pragma once
// The carousel drag's gesture kinds, directions and phases, with the names
// its log line uses.
#include <cstdint>

#include "gui/shell/ShellNamespace.h"

namespace VarnikScripts::GuiComponent {

enum class NowGesture : int32_t { None = 0, Drag = 1, Swipe = 2 };
enum class GestureDirection : int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
// The phase of one press: the direction is not known yet, then known.
enum class GestureP : int32_t { None = 0, Direction = 1, Drag = 2 };

const char* NameOf(NowGesture gesture) noexcept;
const char* NameOf(GestureDirection direction) noexcept;
const char* NameOf(GestureP phase) noexcept;

}  // namespace VarnikScripts::GuiComponent
