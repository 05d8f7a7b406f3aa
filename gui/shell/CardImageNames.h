#pragma once
// The templates of the card pictures: a member's name under
// "CardImagePrefabs/" is the resource path of one picture's template.
#include <cstdint>
#include <string>

#include "gui/shell/ShellNamespace.h"

namespace VarnikScripts::GuiComponent {

enum class CardImageNames : int32_t {
    PetCardImage = 0,
    LevelCardImage = 1,
    HotpotCardImage = 2,
    FoodImage = 3,
    SkillImage = 4,
    GameSystemImage = 5,
    PieceImage = 6,
    ProfessionImage = 7,
};

inline constexpr const char* CardImagePrefabsFolder = "CardImagePrefabs/";
// One whole template per currency key lives under this folder.
inline constexpr const char* CurrencyCardFolder = "CurrencyCard/";

// The member's name; empty for a value that names no member.
std::string CardImageName(CardImageNames name);
// "CardImagePrefabs/" and the member's name.
std::string CardImagePath(CardImageNames name);

}  // namespace VarnikScripts::GuiComponent
