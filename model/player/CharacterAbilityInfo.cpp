/*
 * Answers which abilities a profession may hold from one fixed table of booleans, a row for each
 * profession and a column for each ability. Look-ups go through Mask(), which fills the table on
 * its first call, so SetupAbilityMask merely moves that work earlier and may be left out. The
 * table is shared by all records, and the Professions and Abilities stored in a record play no
 * part in the answers.
 */
#include "model/player/CharacterAbilityInfo.h"

#include <initializer_list>

#include "model/definitions/StickInfo.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {

// Must pass before a profession becomes a row index: cast to size_t, a negative value would turn
// into a huge index.
bool InTable(CardProfession profession) {
    const auto p = static_cast<int32_t>(profession);
    return p >= 0 && p < CharacterAbilityInfo::ProfessionCount;
}

CharacterAbilityInfo::AbilityMask BuildMask() {
    using P = CardProfession;
    using A = CharacterAbilities;
    // Value-initialised, so each cell starts false and a pair not listed below stays forbidden.
    CharacterAbilityInfo::AbilityMask mask{};
    auto allow = [&](A ability, std::initializer_list<P> professions) {
        // Indexes without a range check, so a profession or ability named below must lie under
        // ProfessionCount and AbilityCount. Raise those constants before listing a member beyond
        // them.
        for (P p : professions) mask[static_cast<std::size_t>(p)][static_cast<std::size_t>(ability)] = true;
    };
    allow(A::FoodCount6, {P::Cooking, P::Warrior, P::Energy, P::Spell, P::Potion});
    allow(A::DishLength2, {P::Cooking, P::Warrior, P::Energy, P::Spell, P::Potion});
    allow(A::DishFloating, {P::Cooking, P::Energy, P::Spell, P::Potion});
    allow(A::StickMakeDish, {P::Cooking});
    allow(A::StickMakeRainbow, {P::Cooking});
    allow(A::StickTouch, {P::Cooking, P::Warrior, P::Energy, P::Spell, P::Potion});
    allow(A::StickSiblingPop, {P::Cooking, P::Warrior, P::Spell, P::Potion});
    allow(A::EnergyEachStep, {P::Cooking});
    allow(A::Energy2EachStep, {P::Energy});
    allow(A::CastSkillAddHalfShield, {P::Warrior});
    allow(A::Match45AddShield, {P::Warrior});
    allow(A::Match6AddShield, {P::Warrior});
    allow(A::Match45AddEnergy, {P::Energy});
    allow(A::Match6AddEnergy, {P::Energy});
    allow(A::AddStepShieldEachStep, {P::Warrior});
    allow(A::EnergyBallStorage, {P::Energy});
    allow(A::Match45DrawCard, {P::Spell});
    allow(A::Match6DrawCard, {P::Spell});
    allow(A::FillEnergyFoodEachStep, {P::Spell});
    allow(A::Match45AddHp, {P::Potion});
    allow(A::Match6AddHp, {P::Potion});
    // AddHpEachStep belongs to no profession.
    allow(A::ClearObstacleEachStep, {P::Potion});
    return mask;
}

}  // namespace

const CharacterAbilityInfo::AbilityMask& CharacterAbilityInfo::Mask() {
    // C++ runs this initialiser once even when threads race to the first call; afterwards the
    // table is only read.
    static const AbilityMask mask = BuildMask();
    return mask;
}

void CharacterAbilityInfo::SetupAbilityMask() { (void)Mask(); }

bool CharacterAbilityInfo::ContainsAbility(CardProfession profession, CharacterAbilities ability) {
    const auto a = static_cast<int32_t>(ability);
    if (!InTable(profession) || a < 0 || a >= AbilityCount) return false;
    return Mask()[static_cast<std::size_t>(profession)][static_cast<std::size_t>(a)];
}

std::vector<CharacterAbilities> CharacterAbilityInfo::GetProfessionAbilities(CardProfession profession) {
    std::vector<CharacterAbilities> abilities;
    if (!InTable(profession)) return abilities;
    const auto& row = Mask()[static_cast<std::size_t>(profession)];
    for (int32_t a = 0; a < AbilityCount; ++a)
        if (row[static_cast<std::size_t>(a)]) abilities.push_back(static_cast<CharacterAbilities>(a));
    return abilities;
}

std::shared_ptr<StickInfo> CharacterAbilityInfo::GetBaseStickObject() const {
    return ModelData::Get<StickInfo>(BaseStick);
}

}  // namespace Varnik::Model
