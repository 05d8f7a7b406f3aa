/*
 * Picks the texts a view prints for a pet card, choosing between attack and defence wording by
 * side. Skill names and descriptions go through the card's definition, while the pet's name comes
 * from the card itself.
 */
#include "game/views/CardHelper.h"

#include "model/definitions/PetInfo.h"
#include "model/player/PlayerPetItem.h"
#include "texts/EnumTexts.h"
#include "texts/TextHelper.h"

namespace Varnik::Views {

namespace {
// Folds an absent card and a card without a definition into one null, so callers need a single
// check.
std::shared_ptr<Model::PetInfo> InfoOf(const std::shared_ptr<Model::PlayerPetItem>& petItem) {
    return petItem ? petItem->GetPetObject() : nullptr;
}
}  // namespace

std::string CardHelper::GetPetDescriptions(Model::PlayerSides side,
                                           const std::shared_ptr<Model::PlayerPetItem>& petItem) {
    auto info = InfoOf(petItem);
    if (!info) return std::string();
    if (side == Model::PlayerSides::MySide) {
        if (info->AttackSkill != Model::AttackSkillTypes::None)
            return Model::Texts::AttackSkillTypesText::GetDescription(info->AttackSkill);
        // Reached when the attack skill is None, so the buff's text stands in for the skill's.
        return Model::Texts::AttackAbilitiesText::GetDescription(info->AttackBuff);
    }
    if (info->DefendSkill != Model::DefendSkillTypes::None)
        return Model::Texts::DefendSkillTypesText::GetDescription(info->DefendSkill);
    return Model::Texts::DefendAbilitiesText::GetDescription(info->DefendBuff);
}

std::string CardHelper::GetPetName(const std::shared_ptr<Model::PlayerPetItem>& petItem) {
    if (!petItem) return std::string();
    // Needs no definition, so a card lacking one still gets its name looked up.
    return Varnik::TextHelper::GetPetName(petItem->Pet);
}

std::string CardHelper::GetSkillName(Model::PlayerSides side, const std::shared_ptr<Model::PlayerPetItem>& petItem) {
    auto info = InfoOf(petItem);
    if (!info) return std::string();
    if (side == Model::PlayerSides::MySide) return Model::Texts::AttackSkillTypesText::GetText(info->AttackSkill);
    return Model::Texts::DefendSkillTypesText::GetText(info->DefendSkill);
}

}  // namespace Varnik::Views
