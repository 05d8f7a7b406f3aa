#pragma once
// What the card page's pending choice of a slot will do: place a pet that is
// not in the deck (Equip) or move one of the deck's pets (Swap).
#include <cstdint>

#include "gui/cards/CardsNamespace.h"

namespace VarnikScripts::GuiComponent {

enum class EquipActionModes : int32_t { None = 0, Equip = 1, Swap = 2 };

}  // namespace VarnikScripts::GuiComponent
