/*
 * Answers questions about the player's record by scanning its lists afresh on each call, with
 * nothing indexed or remembered between calls. The member queries read _data, and all but
 * GetRankLevel treat a missing record as one that holds nothing. The static ability functions
 * touch no member: their attack and defend overloads forward to the shared templates SumOf and
 * HasOf, and the rate functions build on the same sum.
 */
#include "model/player/GameDataCache.h"

#include <algorithm>

#include "model/battle/BattleConfig.h"
#include "model/definitions/PetInfo.h"

namespace Varnik::Model {

std::shared_ptr<PlayerPetItem> GameDataCache::GetPetItem(const Tessil::String& key) const {
    if (key.IsNullOrEmpty() || !_data) return nullptr;
    // The scan returns the first match, so if two entries shared a key, the earlier one in the
    // list would win.
    for (const auto& pet : _data->Pets)
        if (pet && pet->Pet == key) return pet;
    return nullptr;
}

std::vector<std::shared_ptr<PlayerPetItem>> GameDataCache::GetPetsByRare(RareValue rare) const {
    std::vector<std::shared_ptr<PlayerPetItem>> pets;
    if (!_data) return pets;
    for (const auto& pet : _data->Pets) {
        if (!pet) continue;
        auto info = pet->GetPetObject();
        if (info && info->Rare == rare) pets.push_back(pet);
    }
    return pets;
}

bool GameDataCache::IsPetEquiped(const Tessil::String& petKey) const {
    if (petKey.IsNullOrEmpty() || !_data) return false;
    // The index is checked as a signed 64-bit number, so a negative selection is caught before the
    // cast to size_t would turn it into a huge one. With three decks, 0 to 2 pass and 3 gives
    // false.
    const auto index = static_cast<int64_t>(_data->SelectedAttackCardDeck);
    if (index < 0 || index >= static_cast<int64_t>(_data->CardDecks.size())) return false;
    const auto& deck = _data->CardDecks[static_cast<std::size_t>(index)];
    if (!deck) return false;
    return std::find(deck->Cards.begin(), deck->Cards.end(), petKey) != deck->Cards.end();
}

int32_t GameDataCache::GetRankLevel() const {
    if (!_data) throw Tessil::NullReferenceException("data is null");
    auto config = BattleConfig::Default();
    if (!config) throw Tessil::NullReferenceException("BattleConfig.Default is null");
    // The added 1 turns an index into a level: index 0 becomes level 1.
    return config->GetRankIndex(_data->BattleRank) + 1;
}

bool GameDataCache::IsGameSystemOpened(GameSystemEnum system) const {
    if (!_data) return false;
    const auto& opened = _data->OpenedGameSystem;
    return std::find(opened.begin(), opened.end(), system) != opened.end();
}

bool GameDataCache::HasAuthority(DevAuthority auth) const { return _data && _data->Authority.Contains(auth); }

}  // namespace Varnik::Model

namespace Varnik::Model {

namespace {

template <class Ability>
float SumOf(Ability ability, const GameDataCache::PetCards& pets, const GameDataCache::PetCards* buffs) {
    // The sum builds up in single precision, pets first and then buffs; another order could change
    // the last bits of the result.
    float sum = 0.0f;
    for (const auto& pet : pets) {
        auto info = pet ? pet->GetPetObject() : nullptr;
        if (!info) continue;
        // The last argument selects the kind of value: true asks for the static one, false, as for
        // the buff cards below, for the active one.
        auto value = info->GetAbilityValue(ability, pet->Level, true);
        if (value && *value != 0.0f) sum += *value;
    }
    if (!buffs) return sum;
    for (const auto& buff : *buffs) {
        auto info = buff ? buff->GetPetObject() : nullptr;
        if (!info) continue;
        // One buff card can add twice: a buff value of 0.1 and an active value of 0.2 raise the
        // sum by 0.3.
        if (auto value = info->GetBuffValue(ability, buff->Level)) sum += *value;
        if (auto value = info->GetAbilityValue(ability, buff->Level, false)) sum += *value;
    }
    return sum;
}

template <class Ability>
bool HasOf(Ability ability, const GameDataCache::PetCards& pets, const GameDataCache::PetCards* buffs) {
    for (const auto& pet : pets) {
        auto info = pet ? pet->GetPetObject() : nullptr;
        if (info && info->HasPetAbility(ability, true)) return true;
    }
    if (!buffs) return false;
    for (const auto& buff : *buffs) {
        auto info = buff ? buff->GetPetObject() : nullptr;
        if (info && (info->HasBuffAbility(ability) || info->HasPetAbility(ability, false))) return true;
    }
    return false;
}

}  // namespace

float GameDataCache::GetAbilitySumValue(AttackAbilities ability, const PetCards& pets, const PetCards* buffs) {
    return SumOf(ability, pets, buffs);
}
float GameDataCache::GetAbilitySumValue(DefendAbilities ability, const PetCards& pets, const PetCards* buffs) {
    return SumOf(ability, pets, buffs);
}
float GameDataCache::GetAbilityRateValue(AttackAbilities ability, const PetCards& pets, const PetCards* buffs) {
    // Values of 0.1 and 0.25 give a rate of 1.35; without cards the rate is 1, which leaves a
    // multiplied amount unchanged.
    return 1.0f + SumOf(ability, pets, buffs);
}
float GameDataCache::GetAbilityRateValue(DefendAbilities ability, const PetCards& pets, const PetCards* buffs) {
    return 1.0f + SumOf(ability, pets, buffs);
}
bool GameDataCache::HasAbility(AttackAbilities ability, const PetCards& pets, const PetCards* buffs) {
    return HasOf(ability, pets, buffs);
}
bool GameDataCache::HasAbility(DefendAbilities ability, const PetCards& pets, const PetCards* buffs) {
    return HasOf(ability, pets, buffs);
}

float GameDataCache::GetScoreRate(const PetCards& pets) {
    // The rates add up and do not compound: 0.1 and 0.2 give 1.3, not 1.32.
    float rate = 1.0f;
    for (const auto& pet : pets)
        if (pet) rate += pet->GetScoreRate();
    return rate;
}

}  // namespace Varnik::Model
