#pragma once
// The definition of one pet: when it becomes available, its rarity, food,
// profession and stick, its attack and defence skills with their upgrade
// tables and abilities, and the effects of its skills. The static catalogue of
// all pet definitions (by unlock level, by rarity, by favourite food,
// unlockable in chests) is built by CreateCache after the definitions load.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/SkillUpgradeInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class CardLevelUpInfo;
class ValueLevelUpInfo;
class EffectActorInfo;

// "FavorateFood" is the wire name. "_EffAtk" and "_EffDef" are carried and read
// by no rule. The ability lists share their names with the enums, which are
// therefore spelled with their namespace inside the class.
#define VARNIK_FIELDS_PetInfo(F)                                                             \
    F(int32_t, Version, 0)                                                                   \
    F(bool, Enabled, false)                                                                  \
    F(bool, Abandoned, false)                                                                \
    F(bool, UnlockInChest, false)                                                            \
    F(int32_t, UnlockCharacterLevel, 0)                                                      \
    F(int32_t, UnlockRankLevel, 0)                                                           \
    F(RareValue, Rare, RareValue::Normal)                                                    \
    F(PetFoodType, FavorateFood, PetFoodType::EnergyBall)                                    \
    F(Tessil::String, ScoreRate)                                                             \
    F(Tessil::String, PetAsStick)                                                            \
    TESSIL_WIRE_FIELD(F, "_EffAtk", int32_t, EffAtk_, 0)                                     \
    TESSIL_WIRE_FIELD(F, "_EffDef", int32_t, EffDef_, 0)                                     \
    F(CardProfession, Profession, CardProfession::Neutral)                                   \
    F(bool, ProfessionLock, false)                                                           \
    F(std::shared_ptr<SkillUpgradeInfo>, Upgrades)                                           \
    F(AttackSkillTypes, AttackSkill, AttackSkillTypes::None)                                 \
    F(SkillIcons, AttackSkillIcon, SkillIcons::None)                                         \
    F(PieceFindOptions, AttackFindOption, PieceFindOptions::None)                            \
    F(SkillOpenAreaMode, AttackOpenAreaMode, SkillOpenAreaMode::None)                        \
    F(Varnik::Model::AttackAbilities, AttackBuff, Varnik::Model::AttackAbilities::None)      \
    F(std::shared_ptr<SkillUpgradeInfo>, AttackUpgrades)                                     \
    F(std::vector<std::shared_ptr<AttackAbilityInfo>>, AttackAbilities)                      \
    F(Tessil::String, AttackEffectActor)                                                     \
    F(DefendSkillTypes, DefendSkill, DefendSkillTypes::None)                                 \
    F(SkillIcons, DefendSkillIcon, SkillIcons::None)                                         \
    F(PieceFindOptions, DefendFindOption, PieceFindOptions::None)                            \
    F(SkillOpenAreaMode, DefendCloseAreaMode, SkillOpenAreaMode::None)                       \
    F(Varnik::Model::DefendAbilities, DefendBuff, Varnik::Model::DefendAbilities::None)      \
    F(std::shared_ptr<SkillUpgradeInfo>, DefendUpgrades)                                     \
    F(std::vector<std::shared_ptr<DefendAbilityInfo>>, DefendAbilities)                      \
    F(Tessil::String, DefendEffectActor)
class PetInfo : public Tessil::Object {
    TESSIL_RECORD(PetInfo, Tessil::Object, VARNIK_FIELDS_PetInfo)

    // Unlock levels above this join no level list: the lists are one entry per level.
    static constexpr int32_t MaxUnlockLevel = 65535;

    // ---- The catalogue ----

    // Rebuilds the catalogue: character-level lists, rank-level lists, the
    // favourite-food index and the chest set, in this order.
    static void CreateCache();

    // Keys of the pets that unlock at exactly that level; empty out of range.
    static const std::vector<Tessil::String>& GetPetsInCharacterLevel(int32_t charLevel);
    static const std::vector<Tessil::String>& GetPetsInRankLevel(int32_t rankLevel);
    // Keys of every pet unlocked at or below that level (clamped to the lists);
    // empty for a rarity outside the four.
    static const std::vector<Tessil::String>& GetPetsByCharacterLevel(int32_t level);
    static const std::vector<Tessil::String>& GetPetsByCharacterLevel(int32_t level, RareValue rare);
    // The same by the rank level of a battle rank (the battle configuration's
    // band index plus 1). Fails with a null-reference error without a battle
    // configuration.
    static const std::vector<Tessil::String>& GetPetsByRank(int32_t rank);
    static const std::vector<Tessil::String>& GetPetsByRank(int32_t rank, RareValue rare);
    static std::vector<Tessil::String> GetPetsByFavFood(PetFoodType foodType);
    static bool ContainsFoodPet(PetFoodType foodType, const Tessil::String& pet);
    static bool IsUnlockableInChest(const Tessil::String& pet);

    // Whether the definition of that key is enabled; false without one.
    static bool GetPetKeyIsEnabled(const Tessil::String& pet);
    // Whether an NPC of that character level may field the pet: it must reach
    // the pet's unlock level and its rarity's threshold (lower for chest pets).
    static bool CanNpcUse(const Tessil::String& pet, int32_t npcCharLevel);

    // The display name: the text stored under the pet's asset key, or under the
    // key itself when no pet has it; "miss-text:" and the key without a text.
    static std::string GetPetName(const Tessil::String& key);
    static std::string GetPetName(const std::shared_ptr<PetInfo>& info);

    // ---- One pet ----

    bool GetIsEnabled() const noexcept { return Enabled && !Abandoned; }
    // FavorateFood is that food, or Any.
    bool MatchFood(PetFoodType foodType) const noexcept;
    // Fails with an invalid-operation error for a pet the storage does not hold
    // ("PetInfo key is not defined", also for no pet), an abandoned one and a
    // disabled one.
    void AssertIsValid() const { AssertIsValid(this); }
    static void AssertIsValid(const PetInfo* pet);

    std::shared_ptr<ValueLevelUpInfo> GetScoreRateObject() const;
    std::shared_ptr<StickInfo> GetPetAsStickObject() const;
    std::shared_ptr<EffectActorInfo> GetAttackEffectActorObject() const;
    std::shared_ptr<EffectActorInfo> GetDefendEffectActorObject() const;

    // The card level-up table of the pet's rarity, or null. Fails with a
    // null-reference error without a game configuration.
    std::shared_ptr<CardLevelUpInfo> GetCardLevelUpInfo() const;
    // The number of level steps of that table; 0 without one.
    int32_t GetLevelMax() const;
    // The score-rate curve at level - 1 for the pet's rarity, times the battle
    // configuration's StrengthenEffectRate when strengthened; 0 without a curve.
    float GetScoreRate(int32_t level, bool strengthen) const;

    // The first own entry with that ability and static mode.
    std::shared_ptr<AttackAbilityInfo> GetAbility(Varnik::Model::AttackAbilities ability, bool staticMode) const;
    std::shared_ptr<DefendAbilityInfo> GetAbility(Varnik::Model::DefendAbilities ability, bool staticMode) const;
    bool HasPetAbility(Varnik::Model::AttackAbilities ability, bool staticMode) const;
    bool HasPetAbility(Varnik::Model::DefendAbilities ability, bool staticMode) const;
    std::optional<float> GetAbilityValue(Varnik::Model::AttackAbilities ability, int32_t level, bool staticMode) const;
    std::optional<float> GetAbilityValue(Varnik::Model::DefendAbilities ability, int32_t level, bool staticMode) const;

    // The pet's buff carries its buff ability, or else what its stick has.
    bool HasBuffAbility(Varnik::Model::AttackAbilities ability) const;
    bool HasBuffAbility(Varnik::Model::DefendAbilities ability) const;
    // The side's skill value for the buff ability, else the stick's value.
    std::optional<float> GetBuffValue(Varnik::Model::AttackAbilities ability, int32_t level) const;
    std::optional<float> GetBuffValue(Varnik::Model::DefendAbilities ability, int32_t level) const;

    // The common table's value plus the side's table's value at the level (a
    // table the data leaves out counts 0); 0 for a side outside the two.
    int32_t GetSkillEnergy(int32_t level, PlayerSides side) const;
    int32_t GetSkillValue(int32_t level, PlayerSides side) const;
    int32_t GetSkillPower(int32_t level, PlayerSides side) const;
    int32_t GetBuffDuration(int32_t level, PlayerSides side) const;
    int32_t GetAttack(int32_t level, PlayerSides side) const;
    int32_t GetGroupAttack(int32_t level, PlayerSides side) const;
    int32_t GetMultiple(int32_t level, PlayerSides side) const;
    // The two tables' stick lengths plus the stick's own; 0 for a pet that is no stick.
    int32_t GetStickLength(int32_t level, PlayerSides side) const;
    // The larger of the two sides' values.
    int32_t GetBuffDuration(int32_t level) const;
    int32_t GetAttack(int32_t level) const;
    int32_t GetStickLength(int32_t level) const;
    int32_t GetGroupAttack(int32_t level) const;
    int32_t GetMultiple(int32_t level) const;

private:
    const SkillUpgradeInfo* SideTable(PlayerSides side) const noexcept;
    int32_t SideValue(int32_t level, PlayerSides side, int32_t (SkillUpgradeInfo::*get)(int32_t) const) const;
};
TESSIL_FIELD_NAMES(PetInfoFields, VARNIK_FIELDS_PetInfo)

}  // namespace Varnik::Model
