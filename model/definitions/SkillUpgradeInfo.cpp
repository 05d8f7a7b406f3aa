/*
 * Expands the level-1 values and the step list into one table per value, then answers level
 * queries from those tables. Each getter goes through Read, which runs Calculate on the first
 * query and clamps the level to the table. The record's fields must be final before that first
 * query, because Read does not rebuild the tables once _init is set.
 */
#include "model/definitions/SkillUpgradeInfo.h"

#include <algorithm>

#include "model/definitions/DefinitionMath.h"

namespace Varnik::Model {

// Carries eight running values through the steps and appends them after each one. With SkillEnergy
// 3 and the steps Energy, Attack, Energy, the energy table becomes 3, 2, 2, 1.
void SkillUpgradeInfo::Calculate() const {
    _init = true;
    for (auto* t : {&_skillEnergies, &_skillValues, &_skillPowers, &_durations, &_attacks, &_stickLengths,
                    &_groupAttacks, &_multiples})
        t->clear();
    // Negative starting values are raised to 0 before the first append, so level 1 cannot read
    // below 0.
    int32_t energy = std::max(SkillEnergy, 0);
    int32_t value = std::max(SkillValue, 0);
    int32_t power = std::max(SkillPower, 0);
    int32_t duration = std::max(BuffDuration, 0);
    int32_t attack = std::max(Attack, 0);
    int32_t groupAttack = std::max(GroupAttack, 0);
    int32_t multiple = std::max(Multiple, 0);
    int32_t stickLength = std::max(StickLength, 0);
    _skillEnergies.push_back(energy);
    _skillValues.push_back(value);
    _skillPowers.push_back(power);
    _durations.push_back(duration);
    _attacks.push_back(attack);
    _stickLengths.push_back(stickLength);
    for (const SkillUpgradeTypes step : Items) {
        switch (step) {
            // Energy is the one value that a step lowers.
            case SkillUpgradeTypes::Energy: energy = WrapAdd(energy, -1); break;
            case SkillUpgradeTypes::Value: value = WrapAdd(value, 1); break;
            case SkillUpgradeTypes::Power: power = WrapAdd(power, 1); break;
            case SkillUpgradeTypes::Duration: duration = WrapAdd(duration, 1); break;
            case SkillUpgradeTypes::Attack: attack = WrapAdd(attack, 1); break;
            case SkillUpgradeTypes::GroupAttack: groupAttack = WrapAdd(groupAttack, 1); break;
            case SkillUpgradeTypes::Multiple: multiple = WrapAdd(multiple, 1); break;
            case SkillUpgradeTypes::StickLength: stickLength = WrapAdd(stickLength, 1); break;
            // An unknown step kind changes no value but still adds a level that repeats the
            // previous one.
            default: break;
        }
        // Stops energy at 0, and also resets to 0 a value that wrapped past the int32 maximum.
        for (int32_t* v : {&energy, &value, &power, &duration, &attack, &groupAttack, &multiple, &stickLength})
            if (*v < 0) *v = 0;
        _skillEnergies.push_back(energy);
        _skillValues.push_back(value);
        _skillPowers.push_back(power);
        _durations.push_back(duration);
        _attacks.push_back(attack);
        _stickLengths.push_back(stickLength);
        // With GroupAttack 1 and a single GroupAttack step, this table holds just 2, so level 1
        // already reads 2. Without steps both tables stay empty and read 0.
        _groupAttacks.push_back(groupAttack);
        _multiples.push_back(multiple);
    }
}

int32_t SkillUpgradeInfo::Read(const std::vector<int32_t>& table, int32_t level) const {
    // The table parameter refers to the member vector itself, so the entries that Calculate adds
    // here are visible to the read below.
    if (!_init) Calculate();
    return AtLevel(table, level, 0);
}

int32_t SkillUpgradeInfo::GetSkillEnergy(int32_t level) const { return Read(_skillEnergies, level); }
int32_t SkillUpgradeInfo::GetSkillValue(int32_t level) const { return Read(_skillValues, level); }
int32_t SkillUpgradeInfo::GetSkillPower(int32_t level) const { return Read(_skillPowers, level); }
int32_t SkillUpgradeInfo::GetBuffDuration(int32_t level) const { return Read(_durations, level); }
int32_t SkillUpgradeInfo::GetAttack(int32_t level) const { return Read(_attacks, level); }
int32_t SkillUpgradeInfo::GetStickLength(int32_t level) const { return Read(_stickLengths, level); }
int32_t SkillUpgradeInfo::GetGroupAttack(int32_t level) const { return Read(_groupAttacks, level); }
int32_t SkillUpgradeInfo::GetMultiple(int32_t level) const { return Read(_multiples, level); }

}  // namespace Varnik::Model
