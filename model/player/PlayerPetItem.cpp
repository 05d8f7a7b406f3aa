/*
 * Answers questions about one owned pet card by combining its stored Level, CardNum and Strengthen
 * with the pet definition and the game configuration. Nearly every method first fetches the
 * definition through GetPetObject, returns a neutral answer if there is none, and then passes the
 * card's level on to the definition or to a configuration table. The side and larger-of-both
 * values all run through ValueAt and Increment, which take the PetInfo getter as a member pointer.
 * Only the two cool-down updaters write to the card; spending cards or raising the level is left
 * to the caller.
 */
#include "model/player/PlayerPetItem.h"

#include "framework/core/base/Clock.h"
#include "framework/core/helpers/ArrayHelper.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/ShopConfig.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/registry/Cards.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {

using Tessil::Helpers::ArrayHelper;

// Adds through unsigned values because signed overflow is undefined in C++; an extreme level
// offset therefore wraps instead.
int32_t WrapAdd(int32_t a, int32_t b) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t WrapSub(int32_t a, int32_t b) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// now plus whole seconds, kept inside the representable range.
Tessil::DateTime AddSecondsClamped(const Tessil::DateTime& now, int32_t seconds) {
    // The seconds are widened to 64 bits before the multiplication; a 32-bit product of seconds
    // and ticks would overflow for quite ordinary durations.
    int64_t ticks = now.Ticks() + int64_t{seconds} * Tessil::TimeSpan::TicksPerSecond;
    if (ticks < 0) ticks = 0;
    if (ticks > Tessil::DateTime::MaxTicks) ticks = Tessil::DateTime::MaxTicks;
    return Tessil::DateTime(ticks, Tessil::DateTimeKind::Utc);
}

// Turns a tick difference into whole seconds. Truncation makes 1.9 seconds count as 1 and 0.5 as
// 0, and the limits keep the narrowing cast from changing the sign of a very long span.
int32_t SaturatedSeconds(int64_t ticks) noexcept {
    const int64_t seconds = ticks / Tessil::TimeSpan::TicksPerSecond;  // toward zero
    if (seconds > INT32_MAX) return INT32_MAX;
    if (seconds < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(seconds);
}

template <class List, class Ability>
ValueLevelQuality QualityOf(const List& entries, Ability ability) {
    // Null entries are skipped, and the first match wins when an ability is listed more than once.
    for (const auto& entry : entries)
        if (entry && entry->Ability == ability) return entry->GetValueQuality();
    return ValueLevelQuality::None;
}

// Ability comes first in the template list so that callers can name it, while List is deduced from
// the argument.
template <class Ability, class List>
std::vector<Ability> AbilitiesOf(const List& entries) {
    std::vector<Ability> abilities;
    for (const auto& entry : entries)
        if (entry) abilities.push_back(entry->Ability);
    return abilities;
}

}  // namespace

// The definition is looked up again on each call, so methods here keep the result in a local and
// use that one object for the whole answer.
std::shared_ptr<PetInfo> PlayerPetItem::GetPetObject() const { return ModelData::Get<PetInfo>(Pet); }

RareValue PlayerPetItem::GetRare() const {
    auto pet = GetPetObject();
    return pet ? pet->Rare : RareValue::Normal;
}

PetFoodType PlayerPetItem::GetFavFood() const {
    auto pet = GetPetObject();
    return pet ? pet->FavorateFood : PetFoodType::Any;
}

bool PlayerPetItem::GetIsStick() const {
    auto pet = GetPetObject();
    return pet && pet->GetPetAsStickObject() != nullptr;
}

bool PlayerPetItem::GetIsEnabled() const {
    auto pet = GetPetObject();
    return pet && pet->GetIsEnabled();
}

void PlayerPetItem::AssertIsValid() const {
    auto pet = GetPetObject();
    // The fields are tested one by one, rather than through GetIsEnabled, so that the message
    // tells which condition failed.
    if (!pet) throw Tessil::InvalidOperationException("PetInfo key is not defined : " + Pet.str());
    if (pet->Abandoned) throw Tessil::InvalidOperationException("Pet is abandoned : " + Pet.str());
    if (!pet->Enabled) throw Tessil::InvalidOperationException("Pet is not enabled : " + Pet.str());
}

std::shared_ptr<CardLevelUpInfo> PlayerPetItem::GetCardLevelUpInfo() const {
    auto pet = GetPetObject();
    return pet ? RequireTazenGameConfig().GetCardLevelUpInfo(pet->Rare) : nullptr;
}

std::shared_ptr<CardLevelUpItem> PlayerPetItem::GetNextLevel() const {
    auto table = GetCardLevelUpInfo();
    // The list index is the level being left. In a table of three steps, Level 2 yields the last
    // one and Level 3 yields null.
    return table ? ArrayHelper::GetListItemSafe(table->LevelUps, Level) : nullptr;
}

bool PlayerPetItem::CanLevelup() const {
    auto next = GetNextLevel();
    // A null step means that no further level exists, so the answer is false however many cards
    // were collected. Nothing is deducted here.
    return next && CardNum >= next->CardNum;
}

std::shared_ptr<CardLevelUpItem> PlayerPetItem::GetLevelUp() const {
    auto pet = GetPetObject();
    return pet ? GetLevelUp(*pet) : nullptr;
}

std::shared_ptr<CardLevelUpItem> PlayerPetItem::GetLevelUp(const PetInfo& pet) const {
    auto table = RequireTazenGameConfig().GetCardLevelUpInfo(pet.Rare);
    // Unlike GetNextLevel, a level past the end still finds a step: with three entries, Level 3
    // gives the entry at index 2.
    return table ? ArrayHelper::GetListItemMinMax(table->LevelUps, Level) : nullptr;
}

// At Level 5 with Strengthen 3 the result is 2. It goes negative if Strengthen exceeds Level, a
// case in which CanStrengthen is false.
int32_t PlayerPetItem::GetRestStrengthenTimes() const noexcept { return WrapSub(Level, Strengthen); }

int32_t PlayerPetItem::GetStrengthenRing() const {
    auto pet = GetPetObject();
    // The price depends on rarity and Level, not on Strengthen, so several strengthenings pending
    // at one level are each quoted the same.
    return pet ? RequireTazenGameConfig().GetStrengthenRing(pet->Rare, Level) : 0;
}

// Only whether the card was ever strengthened matters: Strengthen 1 and Strengthen 5 select the
// same rate at the same level.
float PlayerPetItem::GetScoreRate() const { return GetScoreRate(Strengthen > 0); }

float PlayerPetItem::GetScoreRate(bool strengthen) const {
    auto pet = GetPetObject();
    return pet ? pet->GetScoreRate(Level, strengthen) : 0.0f;
}

// Starts the cool-down for the pet's rarity. Without a definition both stamps keep their old
// values.
void PlayerPetItem::UpdateCoolDownTimeStamp() {
    auto pet = GetPetObject();
    if (!pet) return;
    // Read before either stamp is written, so a missing game configuration throws with the card
    // unchanged.
    const int32_t seconds = RequireTazenGameConfig().GetStrengthenCD(pet->Rare);
    // One clock reading serves both stamps; two readings would make the span differ slightly from
    // the configured seconds.
    const Tessil::DateTime now = Tessil::Clock::UtcNow();
    CDStartTimeStamp = now;
    CDEndTimeStamp = AddSecondsClamped(now, seconds);
}

// Both stamps get the same moment. IsInCD asks for an end strictly later than now, so the
// cool-down counts as over at once.
void PlayerPetItem::ClearCoolDownTimeStamp() {
    const Tessil::DateTime now = Tessil::Clock::UtcNow();
    CDStartTimeStamp = now;
    CDEndTimeStamp = now;
}

bool PlayerPetItem::IsInCD() const {
    // Zero ticks is the stamp of a card whose cool-down was never set, and it is answered without
    // reading the clock.
    if (CDEndTimeStamp.Ticks() == 0) return false;
    return CDEndTimeStamp.Ticks() > Tessil::Clock::UtcNow().Ticks();
}

int32_t PlayerPetItem::ClearCDDiamond() const {
    // In the last fraction of a second this truncates to 0, so the price is already 0 while IsInCD
    // still returns true. A stamp of zero ticks gives a large negative span and also costs
    // nothing.
    const int32_t seconds = SaturatedSeconds(CDEndTimeStamp.Ticks() - Tessil::Clock::UtcNow().Ticks());
    // Nothing left costs nothing, with or without a shop configuration.
    if (seconds <= 0) return 0;
    auto shop = ShopConfig::Default();
    if (!shop) throw Tessil::NullReferenceException("ShopConfig.Default is null");
    return shop->ConvertDiamondFromCDTime(seconds);
}

std::optional<float> PlayerPetItem::GetAbilityValue(AttackAbilities ability, bool staticMode) const {
    auto pet = GetPetObject();
    // The definition may hold no such ability in the requested mode; that absence is passed on as
    // an empty optional.
    return pet ? pet->GetAbilityValue(ability, Level, staticMode) : std::nullopt;
}

std::optional<float> PlayerPetItem::GetAbilityValue(DefendAbilities ability, bool staticMode) const {
    auto pet = GetPetObject();
    return pet ? pet->GetAbilityValue(ability, Level, staticMode) : std::nullopt;
}

std::optional<float> PlayerPetItem::GetAbilityValue(AttackAbilities ability) const {
    auto pet = GetPetObject();
    if (!pet) return std::nullopt;
    // A non-static 0.25 with no static entry gives 0.25, and with neither the result is a present
    // 0. Callers that must tell absence from zero need HasPetAbility.
    const float dynamic = pet->GetAbilityValue(ability, Level, false).value_or(0.0f);
    const float fixed = pet->GetAbilityValue(ability, Level, true).value_or(0.0f);
    return dynamic + fixed;
}

std::optional<float> PlayerPetItem::GetAbilityValue(DefendAbilities ability) const {
    auto pet = GetPetObject();
    if (!pet) return std::nullopt;
    const float dynamic = pet->GetAbilityValue(ability, Level, false).value_or(0.0f);
    const float fixed = pet->GetAbilityValue(ability, Level, true).value_or(0.0f);
    return dynamic + fixed;
}

std::optional<float> PlayerPetItem::GetBuffValue(AttackAbilities ability) const {
    auto pet = GetPetObject();
    return pet ? pet->GetBuffValue(ability, Level) : std::nullopt;
}

std::optional<float> PlayerPetItem::GetBuffValue(DefendAbilities ability) const {
    auto pet = GetPetObject();
    return pet ? pet->GetBuffValue(ability, Level) : std::nullopt;
}

bool PlayerPetItem::HasPetAbility(AttackAbilities ability, bool staticMode) const {
    auto pet = GetPetObject();
    return pet && pet->HasPetAbility(ability, staticMode);
}

bool PlayerPetItem::HasPetAbility(DefendAbilities ability, bool staticMode) const {
    auto pet = GetPetObject();
    return pet && pet->HasPetAbility(ability, staticMode);
}

bool PlayerPetItem::HasPetAbility(AttackAbilities ability) const {
    auto pet = GetPetObject();
    // Either mode is enough, which matches the one-argument GetAbilityValue that sums both.
    return pet && (pet->HasPetAbility(ability, false) || pet->HasPetAbility(ability, true));
}

bool PlayerPetItem::HasPetAbility(DefendAbilities ability) const {
    auto pet = GetPetObject();
    return pet && (pet->HasPetAbility(ability, false) || pet->HasPetAbility(ability, true));
}

bool PlayerPetItem::HasPetBuff(AttackAbilities ability) const {
    auto pet = GetPetObject();
    return pet && pet->HasBuffAbility(ability);
}

bool PlayerPetItem::HasPetBuff(DefendAbilities ability) const {
    auto pet = GetPetObject();
    return pet && pet->HasBuffAbility(ability);
}

bool PlayerPetItem::HasPetBuffOrAbility(AttackAbilities ability) const {
    // Buffs and abilities are separate queries on the definition, so a pet that has only one of
    // them still counts.
    return HasPetBuff(ability) || HasPetAbility(ability);
}

bool PlayerPetItem::HasPetBuffOrAbility(DefendAbilities ability) const {
    return HasPetBuff(ability) || HasPetAbility(ability);
}

ValueLevelQuality PlayerPetItem::GetAbilityQuality(AttackAbilities ability) const {
    auto pet = GetPetObject();
    // The definition's list is searched directly, so the card's level plays no part in the grade.
    return pet ? QualityOf(pet->AttackAbilities, ability) : ValueLevelQuality::None;
}

ValueLevelQuality PlayerPetItem::GetAbilityQuality(DefendAbilities ability) const {
    auto pet = GetPetObject();
    return pet ? QualityOf(pet->DefendAbilities, ability) : ValueLevelQuality::None;
}

std::vector<AttackAbilities> PlayerPetItem::GetAttackAbilities() const {
    auto pet = GetPetObject();
    return pet ? AbilitiesOf<AttackAbilities>(pet->AttackAbilities) : std::vector<AttackAbilities>();
}

std::vector<DefendAbilities> PlayerPetItem::GetDefendAbilities() const {
    auto pet = GetPetObject();
    return pet ? AbilitiesOf<DefendAbilities>(pet->DefendAbilities) : std::vector<DefendAbilities>();
}

// Shared path of the side getters: at Level 5 an offset of 1 asks the definition for level 6. The
// sum is not clamped here, so levels outside the table are for the PetInfo getter to handle.
int32_t PlayerPetItem::ValueAt(SideValue get, PlayerSides side, int32_t levelOffset) const {
    auto pet = GetPetObject();
    // The pet is dereferenced first because shared_ptr has no ->* operator, and the outer
    // parentheses are needed because a call binds tighter than .*.
    return pet ? ((*pet).*get)(WrapAdd(Level, levelOffset), side) : 0;
}

int32_t PlayerPetItem::ValueAt(LargerValue get, int32_t levelOffset) const {
    auto pet = GetPetObject();
    return pet ? ((*pet).*get)(WrapAdd(Level, levelOffset)) : 0;
}

// Subtracts the value at Level from the one at Level + 1: 120 after 100 gives 20, and 8 after 10
// gives -2. Both reads use the same definition object, so the difference cannot mix two
// definitions.
int32_t PlayerPetItem::Increment(SideValue get, PlayerSides side) const {
    auto pet = GetPetObject();
    if (!pet) return 0;
    return WrapSub(((*pet).*get)(WrapAdd(Level, 1), side), ((*pet).*get)(Level, side));
}

namespace {

// Each cast picks one overload of a PetInfo getter by its signature. The type is spelled out
// because the aliases SideValue and LargerValue are private to PlayerPetItem.
constexpr auto SkillEnergy = static_cast<int32_t (PetInfo::*)(int32_t, PlayerSides) const>(&PetInfo::GetSkillEnergy);
constexpr auto SkillValue = static_cast<int32_t (PetInfo::*)(int32_t, PlayerSides) const>(&PetInfo::GetSkillValue);
constexpr auto SkillPower = static_cast<int32_t (PetInfo::*)(int32_t, PlayerSides) const>(&PetInfo::GetSkillPower);
constexpr auto BuffDuration = static_cast<int32_t (PetInfo::*)(int32_t, PlayerSides) const>(&PetInfo::GetBuffDuration);
constexpr auto Attack = static_cast<int32_t (PetInfo::*)(int32_t, PlayerSides) const>(&PetInfo::GetAttack);
constexpr auto StickLength = static_cast<int32_t (PetInfo::*)(int32_t, PlayerSides) const>(&PetInfo::GetStickLength);
constexpr auto GroupAttack = static_cast<int32_t (PetInfo::*)(int32_t, PlayerSides) const>(&PetInfo::GetGroupAttack);
constexpr auto Multiple = static_cast<int32_t (PetInfo::*)(int32_t, PlayerSides) const>(&PetInfo::GetMultiple);
// The Larger pointers select the overloads without a side, which leave the comparison of both
// sides to PetInfo.
constexpr auto LargerBuffDuration = static_cast<int32_t (PetInfo::*)(int32_t) const>(&PetInfo::GetBuffDuration);
constexpr auto LargerAttack = static_cast<int32_t (PetInfo::*)(int32_t) const>(&PetInfo::GetAttack);
constexpr auto LargerStickLength = static_cast<int32_t (PetInfo::*)(int32_t) const>(&PetInfo::GetStickLength);
constexpr auto LargerGroupAttack = static_cast<int32_t (PetInfo::*)(int32_t) const>(&PetInfo::GetGroupAttack);
constexpr auto LargerMultiple = static_cast<int32_t (PetInfo::*)(int32_t) const>(&PetInfo::GetMultiple);

}  // namespace

int32_t PlayerPetItem::GetSkillEnergy(PlayerSides side, int32_t levelOffset) const {
    return ValueAt(SkillEnergy, side, levelOffset);
}
int32_t PlayerPetItem::GetSkillValue(PlayerSides side, int32_t levelOffset) const {
    return ValueAt(SkillValue, side, levelOffset);
}
int32_t PlayerPetItem::GetSkillPower(PlayerSides side, int32_t levelOffset) const {
    return ValueAt(SkillPower, side, levelOffset);
}
int32_t PlayerPetItem::GetBuffDuration(PlayerSides side, int32_t levelOffset) const {
    return ValueAt(BuffDuration, side, levelOffset);
}
int32_t PlayerPetItem::GetAttack(PlayerSides side, int32_t levelOffset) const {
    return ValueAt(Attack, side, levelOffset);
}
int32_t PlayerPetItem::GetStickLength(PlayerSides side, int32_t levelOffset) const {
    return ValueAt(StickLength, side, levelOffset);
}
int32_t PlayerPetItem::GetGroupAttack(PlayerSides side, int32_t levelOffset) const {
    return ValueAt(GroupAttack, side, levelOffset);
}
int32_t PlayerPetItem::GetMultiple(PlayerSides side, int32_t levelOffset) const {
    return ValueAt(Multiple, side, levelOffset);
}

bool PlayerPetItem::HasSkill(PlayerSides side) const {
    auto pet = GetPetObject();
    if (!pet) return false;
    // Only the skill type is compared, so the answer does not depend on the card's level.
    return side == PlayerSides::MySide ? pet->AttackSkill != AttackSkillTypes::None
                                       : pet->DefendSkill != DefendSkillTypes::None;
}

int32_t PlayerPetItem::GetBuffDuration(int32_t levelOffset) const { return ValueAt(LargerBuffDuration, levelOffset); }
int32_t PlayerPetItem::GetAttack(int32_t levelOffset) const { return ValueAt(LargerAttack, levelOffset); }
int32_t PlayerPetItem::GetStickLength(int32_t levelOffset) const { return ValueAt(LargerStickLength, levelOffset); }
int32_t PlayerPetItem::GetGroupAttack(int32_t levelOffset) const { return ValueAt(LargerGroupAttack, levelOffset); }
int32_t PlayerPetItem::GetMultiple(int32_t levelOffset) const { return ValueAt(LargerMultiple, levelOffset); }

// The increments go through the same member pointers as the side getters, so each equals the
// getter at offset 1 minus the getter at offset 0.
int32_t PlayerPetItem::GetLevelUpIncrement_SkillEnergy(PlayerSides side) const { return Increment(SkillEnergy, side); }
int32_t PlayerPetItem::GetLevelUpIncrement_SkillValue(PlayerSides side) const { return Increment(SkillValue, side); }
int32_t PlayerPetItem::GetLevelUpIncrement_SkillPower(PlayerSides side) const { return Increment(SkillPower, side); }
int32_t PlayerPetItem::GetLevelUpIncrement_BuffDuration(PlayerSides side) const {
    return Increment(BuffDuration, side);
}
int32_t PlayerPetItem::GetLevelUpIncrement_Attack(PlayerSides side) const { return Increment(Attack, side); }
int32_t PlayerPetItem::GetLevelUpIncrement_StickLength(PlayerSides side) const { return Increment(StickLength, side); }

}  // namespace Varnik::Model
