// The types of the pets, sticks and skills.
#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/SkillUpgradeInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/registry/ModelTypeCatalog.h"

namespace Varnik::Model {

// Enters each type in the caller's catalog by its own line, Record for the classes with fields and
// Enum for the enumerations. The attack and defend enums are distinct types with their own
// numbering, so each side is entered separately.
void AddDefinitionModelTypes(ModelTypeCatalog& c) {
    c.Record<StickInfo>();
    c.Enum<StickMatchPopMode>();
    c.Record<PetInfo>();
    c.Record<SkillUpgradeInfo>();
    c.Enum<SkillUpgradeTypes>();
    c.Enum<AttackSkillTypes>();
    c.Enum<DefendSkillTypes>();
    c.Enum<AttackAbilities>();
    c.Enum<DefendAbilities>();
    // These two are records, close as their names are to the enums AttackAbilities and
    // DefendAbilities just above.
    c.Record<AttackAbilityInfo>();
    c.Record<DefendAbilityInfo>();
    c.Record<ValueLevelUpInfo>();
    c.Enum<ValueLevelQuality>();
    c.Enum<SkillIcons>();
    c.Enum<PlayerSides>();
    c.Enum<BattleSides>();
    c.Enum<DamageModes>();
    c.Enum<PetFoodType>();
    c.Enum<AreaModes>();
    c.Enum<SkillOpenAreaMode>();
    c.Enum<CardProfession>();
    c.Enum<PieceFindOptions>();
    c.Enum<CharacterAbilities>();
}

}  // namespace Varnik::Model
