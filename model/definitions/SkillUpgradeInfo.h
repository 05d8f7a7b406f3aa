#pragma once
// One upgrade table of a pet: eight values at level 1 and the steps that each
// add a level and move one value by one. The per-level tables are expanded on
// first read and kept; they are not part of the record's data.
#include <cstdint>
#include <vector>

#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

// Items: the steps in level order; step k leads from level k to level k + 1.
#define VARNIK_FIELDS_SkillUpgradeInfo(F)          \
    F(int32_t, StickLength, 0)                     \
    F(int32_t, SkillEnergy, 0)                     \
    F(int32_t, SkillValue, 0)                      \
    F(int32_t, SkillPower, 0)                      \
    F(int32_t, BuffDuration, 0)                    \
    F(int32_t, Attack, 0)                          \
    F(int32_t, GroupAttack, 0)                     \
    F(int32_t, Multiple, 0)                        \
    F(std::vector<SkillUpgradeTypes>, Items)
class SkillUpgradeInfo : public Tessil::Object {
    TESSIL_RECORD(SkillUpgradeInfo, Tessil::Object, VARNIK_FIELDS_SkillUpgradeInfo)

    // The value at a level (1 is the first), clamped to the table: level 1 or
    // below reads the first entry, past the end the last, an empty table 0.
    int32_t GetSkillEnergy(int32_t level) const;
    int32_t GetSkillValue(int32_t level) const;
    int32_t GetSkillPower(int32_t level) const;
    int32_t GetBuffDuration(int32_t level) const;
    int32_t GetAttack(int32_t level) const;
    int32_t GetStickLength(int32_t level) const;
    // These two tables have no level-1 entry: their entry k is the value after
    // k + 1 steps, so a step of theirs shows one level earlier.
    int32_t GetGroupAttack(int32_t level) const;
    int32_t GetMultiple(int32_t level) const;

private:
    void Calculate() const;
    int32_t Read(const std::vector<int32_t>& table, int32_t level) const;

    // Built once from the fields on the first read; never stored, cloned or compared.
    mutable bool _init = false;
    mutable std::vector<int32_t> _skillEnergies;
    mutable std::vector<int32_t> _skillValues;
    mutable std::vector<int32_t> _skillPowers;
    mutable std::vector<int32_t> _durations;
    mutable std::vector<int32_t> _attacks;
    mutable std::vector<int32_t> _stickLengths;
    mutable std::vector<int32_t> _groupAttacks;
    mutable std::vector<int32_t> _multiples;
};
TESSIL_FIELD_NAMES(SkillUpgradeInfoFields, VARNIK_FIELDS_SkillUpgradeInfo)

}  // namespace Varnik::Model
