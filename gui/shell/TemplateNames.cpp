/*
 * Maps enum values to template names and paths by using each value as an index into a constant
 * table.
 */
#include <array>

#include "gui/shell/CardImageNames.h"
#include "gui/shell/ItemTemplateNames.h"

namespace VarnikScripts::GuiComponent {

namespace {

template <std::size_t N>
std::string NameAt(const std::array<const char*, N>& names, int32_t index) {
    // The sign is tested before the cast to unsigned; -1, or 9 in a table of nine, gives an empty
    // string.
    return index >= 0 && static_cast<std::size_t>(index) < N ? std::string(names[static_cast<std::size_t>(index)])
                                                             : std::string();
}

// The position in the table is the enum's number, so the order here must follow ItemTemplateNames:
// value 2 gives "SlotHotpot".
constexpr std::array<const char*, 9> ItemNames = {"PetCard",         "Hotpot",       "SlotHotpot",
                                                  "SlotCooking",     "SlotBattleState", "SlotTVBattle",
                                                  "TVPetCard",       "AdditionBox",  "Castle"};
constexpr std::array<const char*, 8> CardNames = {"PetCardImage", "LevelCardImage",  "HotpotCardImage",
                                                  "FoodImage",    "SkillImage",      "GameSystemImage",
                                                  "PieceImage",   "ProfessionImage"};

}  // namespace

std::string ItemTemplateName(ItemTemplateNames name) { return NameAt(ItemNames, static_cast<int32_t>(name)); }
// A value outside the table leaves the folder alone as the path.
std::string ItemTemplatePath(ItemTemplateNames name) { return ItemPrefabsFolder + ItemTemplateName(name); }
std::string CardImageName(CardImageNames name) { return NameAt(CardNames, static_cast<int32_t>(name)); }
std::string CardImagePath(CardImageNames name) { return CardImagePrefabsFolder + CardImageName(name); }

}  // namespace VarnikScripts::GuiComponent
