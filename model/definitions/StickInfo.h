#pragma once
// A stick definition: picture, base length, how runs matched on it pop, the
// energy limit and start-up flag, a score-reduction curve and the attack and
// defend abilities it gives; and the ability entries that sticks and pets
// list (an ability kind, its value curve by level, its icon and static mode).
#include <memory>
#include <optional>
#include <vector>

#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class ValueLevelUpInfo;
class PlayerPetItem;

// StaticMode: an entry of a pet in a side's pet row counts when true; the
// entries of a buff card's pet and stick count when false.
#define VARNIK_FIELDS_AttackAbilityInfo(F)                     \
    F(AttackAbilities, Ability, AttackAbilities::None)         \
    F(Tessil::String, LevelUps)                                \
    F(SkillIcons, Icon, SkillIcons::None)                      \
    F(bool, StaticMode, false)
class AttackAbilityInfo : public Tessil::Object {
    TESSIL_RECORD(AttackAbilityInfo, Tessil::Object, VARNIK_FIELDS_AttackAbilityInfo)

    std::shared_ptr<ValueLevelUpInfo> GetLevelUpsObject() const;
    // The curve at index level - 1; no value without a curve.
    std::optional<float> GetValue(int32_t level) const;
    // The same with the level shifted by the ArrayStartIndex of the rarity's
    // card level-up table (unshifted without a table). Fails with a
    // null-reference error without a game configuration.
    std::optional<float> GetValue(int32_t level, RareValue rare) const;
    // The curve's grade; None without a curve.
    ValueLevelQuality GetValueQuality() const;
};
TESSIL_FIELD_NAMES(AttackAbilityInfoFields, VARNIK_FIELDS_AttackAbilityInfo)

#define VARNIK_FIELDS_DefendAbilityInfo(F)                     \
    F(DefendAbilities, Ability, DefendAbilities::None)         \
    F(Tessil::String, LevelUps)                                \
    F(SkillIcons, Icon, SkillIcons::None)                      \
    F(bool, StaticMode, false)
class DefendAbilityInfo : public Tessil::Object {
    TESSIL_RECORD(DefendAbilityInfo, Tessil::Object, VARNIK_FIELDS_DefendAbilityInfo)

    std::shared_ptr<ValueLevelUpInfo> GetLevelUpsObject() const;
    std::optional<float> GetValue(int32_t level) const;
    std::optional<float> GetValue(int32_t level, RareValue rare) const;
    ValueLevelQuality GetValueQuality() const;
};
TESSIL_FIELD_NAMES(DefendAbilityInfoFields, VARNIK_FIELDS_DefendAbilityInfo)

// The ability lists share their names with the enums, which are therefore
// spelled with their namespace inside the class. Absent (empty) entries of the
// lists are skipped by every look-up.
#define VARNIK_FIELDS_StickInfo(F)                                                     \
    F(int32_t, ImageIndex, 0)                                                          \
    F(int32_t, StickLength, 0)                                                         \
    F(StickMatchPopMode, MatchPopMode, StickMatchPopMode::Normal)                      \
    F(bool, LimitOneEnergy, false)                                                     \
    F(bool, IsStartupStick, false)                                                     \
    F(Tessil::String, ReduceScore)                                                     \
    F(std::vector<std::shared_ptr<AttackAbilityInfo>>, AttackAbilities)                \
    F(std::vector<std::shared_ptr<DefendAbilityInfo>>, DefendAbilities)
class StickInfo : public Tessil::Object {
    TESSIL_RECORD(StickInfo, Tessil::Object, VARNIK_FIELDS_StickInfo)

    // Whether an entry has the ability, whatever its static mode / with that static mode.
    bool HasAttackAbility(Varnik::Model::AttackAbilities ability) const;
    bool HasAttackAbility(Varnik::Model::AttackAbilities ability, bool staticMode) const;
    bool HasDefendAbility(Varnik::Model::DefendAbilities ability) const;
    bool HasDefendAbility(Varnik::Model::DefendAbilities ability, bool staticMode) const;

    // The value of the first entry with the ability (and static mode) at a
    // level for a rarity; no value without such an entry.
    std::optional<float> GetAttackAbilityValue(Varnik::Model::AttackAbilities ability, int32_t level,
                                               RareValue rare) const;
    std::optional<float> GetAttackAbilityValue(Varnik::Model::AttackAbilities ability, int32_t level, RareValue rare,
                                               bool staticMode) const;
    std::optional<float> GetDefendAbilityValue(Varnik::Model::DefendAbilities ability, int32_t level,
                                               RareValue rare) const;
    std::optional<float> GetDefendAbilityValue(Varnik::Model::DefendAbilities ability, int32_t level, RareValue rare,
                                               bool staticMode) const;

    std::shared_ptr<ValueLevelUpInfo> GetReduceScoreObject() const;
    // Thousandths of (the reduction curve at the card's level, 1 without a
    // curve) times the card's score rate, rounded half to even.
    float GetScoreReduce(const PlayerPetItem& petItem) const;
};
TESSIL_FIELD_NAMES(StickInfoFields, VARNIK_FIELDS_StickInfo)

}  // namespace Varnik::Model
