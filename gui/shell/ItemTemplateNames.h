#pragma once
// The templates of the GUI's list item views: a member's name under
// "ItemPrefabs/" is the resource path of one item's template.
#include <cstdint>
#include <string>

#include "gui/shell/ShellNamespace.h"

namespace VarnikScripts::GuiComponent {

enum class ItemTemplateNames : int32_t {
    PetCard = 0,
    Hotpot = 1,
    SlotHotpot = 2,
    SlotCooking = 3,
    SlotBattleState = 4,
    SlotTVBattle = 5,
    TVPetCard = 6,
    AdditionBox = 7,
    Castle = 8,
};

inline constexpr const char* ItemPrefabsFolder = "ItemPrefabs/";

// The member's name; empty for a value that names no member.
std::string ItemTemplateName(ItemTemplateNames name);
// "ItemPrefabs/" and the member's name.
std::string ItemTemplatePath(ItemTemplateNames name);

}  // namespace VarnikScripts::GuiComponent
