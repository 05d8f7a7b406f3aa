#pragma once
// A pet card that the player owns. The card stores no definition data: every
// rule reads the pet definition named by Pet at the moment of the call, so a
// changed definition changes every derived value at once. Battle objects and
// views share the very card the player data cache holds.
#include <memory>
#include <optional>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class PetInfo;
class CardLevelUpInfo;
class CardLevelUpItem;

#define VARNIK_FIELDS_PlayerPetItem(F)             \
    F(Tessil::String, Pet)                         \
    F(int32_t, Version, 0)                         \
    F(int32_t, Level, 0)                           \
    F(int32_t, CardNum, 0)                         \
    F(bool, IsNew, false)                          \
    F(int32_t, Strengthen, 0)                      \
    F(Tessil::DateTime, CDStartTimeStamp)          \
    F(Tessil::DateTime, CDEndTimeStamp)
class PlayerPetItem : public Tessil::Object {
    TESSIL_RECORD(PlayerPetItem, Tessil::Object, VARNIK_FIELDS_PlayerPetItem)

    // Without a definition every answer below is neutral (Normal, Any, false,
    // 0, no value, None, empty) unless it says otherwise. With one, the rules
    // that read the game or shop configuration fail with a null-reference
    // error naming it when the definitions hold none.

    // The pet definition stored under Pet, or null.
    std::shared_ptr<PetInfo> GetPetObject() const;
    RareValue GetRare() const;
    PetFoodType GetFavFood() const;
    bool GetIsStick() const;
    // Enabled and not abandoned.
    bool GetIsEnabled() const;
    // Fails with an invalid-operation error "Pet is abandoned : " or "Pet is
    // not enabled : " followed by Pet (abandoned first), and "PetInfo key is
    // not defined : " followed by Pet without a definition.
    void AssertIsValid() const;

    // The level-up table of the pet's rarity.
    std::shared_ptr<CardLevelUpInfo> GetCardLevelUpInfo() const;
    // The step from Level to Level + 1; none at or past the cap.
    std::shared_ptr<CardLevelUpItem> GetNextLevel() const;
    // Enough cards collected for the next step.
    bool CanLevelup() const;
    // The step at Level, clamped into the table.
    std::shared_ptr<CardLevelUpItem> GetLevelUp() const;
    // The same with the pet's definition already read.
    std::shared_ptr<CardLevelUpItem> GetLevelUp(const PetInfo& pet) const;

    // Once per level reached.
    bool CanStrengthen() const noexcept { return Strengthen < Level; }
    int32_t GetRestStrengthenTimes() const noexcept;
    // Rings for the next strengthening at the card's level; 0 without a definition.
    int32_t GetStrengthenRing() const;
    // The strengthened rate once the card has been strengthened at all.
    float GetScoreRate() const;
    float GetScoreRate(bool strengthen) const;

    // The strengthening cool-down, on this machine's UTC clock.
    void UpdateCoolDownTimeStamp();
    void ClearCoolDownTimeStamp();
    bool IsInCD() const;
    // Diamonds that clear the rest of the cool-down: the whole seconds left
    // (truncated), converted by the shop configuration; 0 when none are left.
    int32_t ClearCDDiamond() const;

    // Abilities at the card's level. The one-argument GetAbilityValue adds the
    // non-static and the static value (each 0 when absent) and always has a
    // value when the definition exists.
    std::optional<float> GetAbilityValue(AttackAbilities ability, bool staticMode) const;
    std::optional<float> GetAbilityValue(DefendAbilities ability, bool staticMode) const;
    std::optional<float> GetAbilityValue(AttackAbilities ability) const;
    std::optional<float> GetAbilityValue(DefendAbilities ability) const;
    std::optional<float> GetBuffValue(AttackAbilities ability) const;
    std::optional<float> GetBuffValue(DefendAbilities ability) const;
    bool HasPetAbility(AttackAbilities ability, bool staticMode) const;
    bool HasPetAbility(DefendAbilities ability, bool staticMode) const;
    bool HasPetAbility(AttackAbilities ability) const;
    bool HasPetAbility(DefendAbilities ability) const;
    bool HasPetBuff(AttackAbilities ability) const;
    bool HasPetBuff(DefendAbilities ability) const;
    bool HasPetBuffOrAbility(AttackAbilities ability) const;
    bool HasPetBuffOrAbility(DefendAbilities ability) const;
    // The grade of the first entry of that ability, whatever its static mode.
    ValueLevelQuality GetAbilityQuality(AttackAbilities ability) const;
    ValueLevelQuality GetAbilityQuality(DefendAbilities ability) const;
    // The abilities of the definition's lists, in list order, duplicates kept.
    std::vector<AttackAbilities> GetAttackAbilities() const;
    std::vector<DefendAbilities> GetDefendAbilities() const;

    // The side's values at Level + levelOffset; 0 for a side outside the two.
    int32_t GetSkillEnergy(PlayerSides side, int32_t levelOffset) const;
    int32_t GetSkillValue(PlayerSides side, int32_t levelOffset) const;
    int32_t GetSkillPower(PlayerSides side, int32_t levelOffset) const;
    int32_t GetBuffDuration(PlayerSides side, int32_t levelOffset) const;
    int32_t GetAttack(PlayerSides side, int32_t levelOffset) const;
    int32_t GetStickLength(PlayerSides side, int32_t levelOffset) const;
    int32_t GetGroupAttack(PlayerSides side, int32_t levelOffset) const;
    int32_t GetMultiple(PlayerSides side, int32_t levelOffset) const;
    // The attack skill for MySide, the defence skill for any other side.
    bool HasSkill(PlayerSides side) const;

    // The larger of the two sides' values at Level + levelOffset.
    int32_t GetBuffDuration(int32_t levelOffset) const;
    int32_t GetAttack(int32_t levelOffset) const;
    int32_t GetStickLength(int32_t levelOffset) const;
    int32_t GetGroupAttack(int32_t levelOffset) const;
    int32_t GetMultiple(int32_t levelOffset) const;

    // What the next level adds on that side (negative where a value falls).
    int32_t GetLevelUpIncrement_SkillEnergy(PlayerSides side) const;
    int32_t GetLevelUpIncrement_SkillValue(PlayerSides side) const;
    int32_t GetLevelUpIncrement_SkillPower(PlayerSides side) const;
    int32_t GetLevelUpIncrement_BuffDuration(PlayerSides side) const;
    int32_t GetLevelUpIncrement_Attack(PlayerSides side) const;
    int32_t GetLevelUpIncrement_StickLength(PlayerSides side) const;

private:
    using SideValue = int32_t (PetInfo::*)(int32_t, PlayerSides) const;
    using LargerValue = int32_t (PetInfo::*)(int32_t) const;
    int32_t ValueAt(SideValue get, PlayerSides side, int32_t levelOffset) const;
    int32_t ValueAt(LargerValue get, int32_t levelOffset) const;
    int32_t Increment(SideValue get, PlayerSides side) const;
};
TESSIL_FIELD_NAMES(PlayerPetItemFields, VARNIK_FIELDS_PlayerPetItem)

}  // namespace Varnik::Model
