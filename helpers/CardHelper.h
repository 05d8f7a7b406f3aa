#pragma once
// Every text a screen shows for a card, a pet card or a rarity: the key of a
// card, the names of a pet, its skill and its passive abilities, the
// descriptions of a skill and of the whole pet, the next level's preview, the
// coloured value labels of abilities, the tests that decide whether a
// description gets its side prefix, the colours of a rarity, the picture and
// type names of a hotpot and the chest quality of a rarity.
//
// The words come from the text records (client texts and enum texts); this
// class only chooses the key, the arguments and the order of the pieces.
// Definitions and texts are downloaded data, so a missing pet, stick, series
// or text gives the empty text or the enum texts' "miss-" forms, never an
// exception. Main thread only: the two list builders share one text buffer.
#include <memory>
#include <string>

#include "framework/core/base/String.h"
#include "gui/viewmodels/ViewObject.h"
#include "helpers/HelpersNamespace.h"
#include "model/battle/HotpotInfo.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelData.h"
#include "platform/engine/Math.h"

namespace Varnik::Model {
class Card;
class PetInfo;
class PlayerPetItem;
class PlayerStickItem;
class CardLevelUpInfo;
class CardLevelUpItem;
}  // namespace Varnik::Model

namespace Varnik::Helpers {

class CardHelper {
public:
    CardHelper() = delete;

    // The stick of a stick card, the pet of a pet card, the member name of a
    // magic-item card's item, the level of a level card; empty otherwise.
    static std::string GetCardKey(const std::shared_ptr<Model::Card>& card);
    // The definition of that type stored under the key, or none.
    template <class T>
    static std::shared_ptr<T> GetCardInfo(const Tessil::String& key) {
        return Model::ModelData::Get<T>(key);
    }

    static std::string GetPetName(const std::shared_ptr<Model::PlayerPetItem>& item);
    // My side's attack skill, the defender's defence skill: a buff's plain
    // text, a weapon's stick name or the skill's text with its value and power.
    static std::string GetSkillName(Model::PlayerSides side, const std::shared_ptr<Model::PlayerPetItem>& item);
    static std::string GetAbilityName(Model::AttackAbilities ability, float value);
    // ProtectGold is a rate: its name shows it as a percentage (value × 100).
    static std::string GetAbilityName(Model::DefendAbilities ability, float value);

    // The skill list when the pet has a skill on that side, else the ability list.
    static std::string GetPetDescriptions(Model::PlayerSides side, const std::shared_ptr<Model::PlayerPetItem>& item);
    // The skill's description, two line breaks, then per passive ability of
    // the side the passive mark, its name and a line break.
    static std::string GetSkillDescriptions(Model::PlayerSides side,
                                            const std::shared_ptr<Model::PlayerPetItem>& item);
    // Per passive ability of the side its name and a line break.
    static std::string GetAbilityDescriptions(Model::PlayerSides side,
                                              const std::shared_ptr<Model::PlayerPetItem>& item);
    // The description of the pet's skill on that side at its current level.
    static std::string GetSkillDescription(const std::shared_ptr<Model::PlayerPetItem>& item, Model::PlayerSides side);
    static std::string GetSkillDescription(Model::AttackSkillTypes type, int32_t value, int32_t power);
    static std::string GetSkillDescription(Model::DefendSkillTypes type, int32_t value, int32_t power);
    static std::string GetAbilityDescription(Model::AttackAbilities ability, float value, bool prefix);
    static std::string GetAbilityDescription(Model::DefendAbilities ability, float value, bool prefix);

    // The next level's preview of the pet's skill on that side.
    static std::string GetSkillLevelUpPreview(const std::shared_ptr<Model::PlayerPetItem>& item,
                                              Model::PlayerSides side);
    static std::string GetSkillLevelUpPreview(Model::AttackSkillTypes type, int32_t value, int32_t power);
    static std::string GetSkillLevelUpPreview(Model::DefendSkillTypes type, int32_t value, int32_t power);
    static std::string GetSkillPreview(Model::AttackSkillTypes type, int32_t value, int32_t power);
    static std::string GetSkillPreview(Model::DefendSkillTypes type, int32_t value, int32_t power);
    static std::string GetAbilityLevelUpPreview(Model::AttackAbilities ability, float value);
    static std::string GetAbilityLevelUpPreview(Model::DefendAbilities ability, float value);
    static std::string GetAbilityPreview(Model::AttackAbilities ability, float value);
    // ProtectGold previewed as a percentage, as it is named.
    static std::string GetAbilityPreview(Model::DefendAbilities ability, float value);

    // The value in colour with its unit word, or empty for an ability
    // without a label; counts take the value truncated toward zero.
    static std::string GetAbilityValueName(Model::AttackAbilities ability, float value);
    static std::string GetAbilityValueName(Model::DefendAbilities ability, float value);
    static int32_t GetAbilitiesIconIndex(const std::shared_ptr<Model::PlayerPetItem>& item,
                                         Model::AttackAbilities ability);
    static int32_t GetAbilitiesIconIndex(const std::shared_ptr<Model::PlayerPetItem>& item,
                                         Model::DefendAbilities ability);

    // Whether a description gets its side's prefix (attack) or is shown at
    // all (defence); a buff skill answers with its buff's test.
    static bool CanDisplayDescriptionPrefix(Model::AttackAbilities ability);
    static bool CanDisplayDescriptionPrefix(Model::AttackSkillTypes type);
    static bool CanDisplayDescriptionPrefix(Model::AttackSkillTypes type, Model::AttackAbilities buff);
    static bool CanDisplayAttackDescriptionPrefix(const std::shared_ptr<Model::PetInfo>& info);
    static bool CanDisplay(Model::DefendAbilities ability);
    static bool CanDisplay(Model::DefendSkillTypes type);
    static bool CanDisplay(Model::DefendSkillTypes type, Model::DefendAbilities buff);
    static bool CanDisplayDefendSkill(const std::shared_ptr<Model::PetInfo>& info);

    // Equip and UnEquip are the player's own cards.
    static bool IsMyCard(ClientModel::CardUseState state);

    // Sticks have no level-up table: always none, so no stick levels up.
    static std::shared_ptr<Model::CardLevelUpInfo> GetCardLevelUpInfo(
        const std::shared_ptr<Model::PlayerStickItem>& stick);
    static std::shared_ptr<Model::CardLevelUpItem> GetNextLevel(const std::shared_ptr<Model::PlayerStickItem>& stick);
    static bool CanLevelup(const std::shared_ptr<Model::PlayerStickItem>& stick);

    // "0" for a main level, its series' icon (or "0" without a series) for a
    // side level, empty for an unknown key and every other kind. Spelled so.
    static std::string GetLevelResousrceKey(const Tessil::String& levelKey);
    static std::string GetValueLevelQuality(Model::ValueLevelQuality quality);
    static Platform::Color GetRareColor(Model::RareValue rare);
    // Eight hex digits RGBA without a number sign.
    static std::string GetRareHtmlColor(Model::RareValue rare);
    static std::string GetHotpotRes(bool has, const Tessil::String& key);
    static Model::ChestQuality GetRareChestQuality(Model::RareValue rare);
    static std::string GetHotpotTypeName(Model::HotpotTypes type);
};

}  // namespace Varnik::Helpers
