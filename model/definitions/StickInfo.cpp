/*
 * Finds the abilities that a stick lists, works out their values by level and rarity, and computes
 * the stick's score reduction. Attack and defend entries share the templates below, which rely on
 * both types having the same member names. A value query scans the list, passes the first match to
 * its GetValue, shifts the level by rarity and then reads the entry's curve. Two stick lookups of
 * the game configuration are defined at the end.
 */
#include "model/definitions/StickInfo.h"

#include "model/definitions/DefinitionMath.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/Cards.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {

template <class Entry>
std::optional<float> EntryValue(const Entry& entry, int32_t level) {
    const auto curve = entry.GetLevelUpsObject();
    if (!curve) return std::nullopt;
    // Levels count from 1 and curve indexes from 0, so level 1 reads index 0.
    return curve->GetValue(WrapSub(level, 1));
}

template <class Entry>
std::optional<float> EntryValue(const Entry& entry, int32_t level, RareValue rare) {
    // A missing table leaves the level as it is, but a missing game configuration throws, even for
    // an entry that has no curve. With an ArrayStartIndex of 2, level 3 becomes 5 and reads curve
    // index 4.
    if (const auto table = RequireTazenGameConfig().GetCardLevelUpInfo(rare))
        level = WrapAdd(level, table->ArrayStartIndex);
    return EntryValue(entry, level);
}

// The grade depends on neither level nor rarity, so this works without a game configuration.
template <class Entry>
ValueLevelQuality EntryQuality(const Entry& entry) {
    const auto curve = entry.GetLevelUpsObject();
    return curve ? curve->Quality : ValueLevelQuality::None;
}

// The pointer gives three cases: null accepts either mode, otherwise the entry must equal the mode
// pointed to. Callers pass the address of their own parameter, which lives as long as this call.
template <class List, class Ability>
bool HasEntry(const List& list, Ability ability, const bool* staticMode) {
    for (const auto& e : list)
        if (e && e->Ability == ability && (!staticMode || e->StaticMode == *staticMode)) return true;
    return false;
}

template <class List, class Ability>
std::optional<float> FirstValue(const List& list, Ability ability, int32_t level, RareValue rare,
                                const bool* staticMode) {
    // The search ends at the first match even if that entry has no curve. The result is then empty
    // although a later entry might have a value, so a true HasEntry does not promise a value here.
    for (const auto& e : list)
        if (e && e->Ability == ability && (!staticMode || e->StaticMode == *staticMode))
            return e->GetValue(level, rare);
    return std::nullopt;
}

}  // namespace

std::shared_ptr<ValueLevelUpInfo> AttackAbilityInfo::GetLevelUpsObject() const {
    return ModelData::Get<ValueLevelUpInfo>(LevelUps);
}
std::optional<float> AttackAbilityInfo::GetValue(int32_t level) const { return EntryValue(*this, level); }
std::optional<float> AttackAbilityInfo::GetValue(int32_t level, RareValue rare) const {
    return EntryValue(*this, level, rare);
}
ValueLevelQuality AttackAbilityInfo::GetValueQuality() const { return EntryQuality(*this); }

std::shared_ptr<ValueLevelUpInfo> DefendAbilityInfo::GetLevelUpsObject() const {
    return ModelData::Get<ValueLevelUpInfo>(LevelUps);
}
std::optional<float> DefendAbilityInfo::GetValue(int32_t level) const { return EntryValue(*this, level); }
std::optional<float> DefendAbilityInfo::GetValue(int32_t level, RareValue rare) const {
    return EntryValue(*this, level, rare);
}
ValueLevelQuality DefendAbilityInfo::GetValueQuality() const { return EntryQuality(*this); }

bool StickInfo::HasAttackAbility(Varnik::Model::AttackAbilities ability) const {
    return HasEntry(AttackAbilities, ability, nullptr);
}
bool StickInfo::HasAttackAbility(Varnik::Model::AttackAbilities ability, bool staticMode) const {
    return HasEntry(AttackAbilities, ability, &staticMode);
}
bool StickInfo::HasDefendAbility(Varnik::Model::DefendAbilities ability) const {
    return HasEntry(DefendAbilities, ability, nullptr);
}
bool StickInfo::HasDefendAbility(Varnik::Model::DefendAbilities ability, bool staticMode) const {
    return HasEntry(DefendAbilities, ability, &staticMode);
}

std::optional<float> StickInfo::GetAttackAbilityValue(Varnik::Model::AttackAbilities ability, int32_t level,
                                                      RareValue rare) const {
    return FirstValue(AttackAbilities, ability, level, rare, nullptr);
}
std::optional<float> StickInfo::GetAttackAbilityValue(Varnik::Model::AttackAbilities ability, int32_t level,
                                                      RareValue rare, bool staticMode) const {
    return FirstValue(AttackAbilities, ability, level, rare, &staticMode);
}
std::optional<float> StickInfo::GetDefendAbilityValue(Varnik::Model::DefendAbilities ability, int32_t level,
                                                      RareValue rare) const {
    return FirstValue(DefendAbilities, ability, level, rare, nullptr);
}
std::optional<float> StickInfo::GetDefendAbilityValue(Varnik::Model::DefendAbilities ability, int32_t level,
                                                      RareValue rare, bool staticMode) const {
    return FirstValue(DefendAbilities, ability, level, rare, &staticMode);
}

std::shared_ptr<ValueLevelUpInfo> StickInfo::GetReduceScoreObject() const {
    return ModelData::Get<ValueLevelUpInfo>(ReduceScore);
}

// The curve is read at the card's level itself, not one below it as for abilities. A curve value
// of 0.25 and a score rate of 1.5 give 0.375, returned as 375.
float StickInfo::GetScoreReduce(const PlayerPetItem& petItem) const {
    const auto curve = GetReduceScoreObject();
    const float value = curve ? curve->GetValue(petItem.Level) : 1.0f;
    const float rate = petItem.GetScoreRate(petItem.Strengthen > 0);
    const float product = value * rate;
    // The multiplications stay in single precision and only the result is widened for rounding.
    // Computing in double or reordering them could move a result across a half.
    const float thousandths = product * 1000.0f;
    // Ties go to the even neighbour: 62.5 gives 62 and 187.5 gives 188.
    return static_cast<float>(RoundHalfEven(static_cast<double>(thousandths)));
}

// This and the next method belong to the game configuration but are defined here, where
// StickInfo.h is included; TazenGameConfig.cpp does not include it directly.
std::shared_ptr<StickInfo> TazenGameConfig::GetDefaultStickObject() const {
    return ModelData::Get<StickInfo>(DefaultStick);
}

std::shared_ptr<StickInfo> TazenGameConfig::GetLv0BranchStickObject() const {
    return ModelData::Get<StickInfo>(Lv0BranchStick);
}

}  // namespace Varnik::Model
