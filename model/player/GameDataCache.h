#pragma once
// The player data cache: the one holder of the player's record on the client,
// and the queries over it that the model's rules ask. The protocol binding
// completes it (pet index, reactive tree, updaters, slot and battle queries).
#include <memory>
#include <vector>

#include "model/definitions/DefinitionEnums.h"
#include "model/player/GameData.h"

namespace Varnik::Model {

class GameDataCache : public Tessil::Object {
    TESSIL_CLASS(GameDataCache, Tessil::Object)

    // The player's record; null until the game server has sent it.
    const std::shared_ptr<GameData>& Data() const noexcept { return _data; }
    void SetData(std::shared_ptr<GameData> data) { _data = std::move(data); }

    // The owned pet of that key; null for an empty key or a pet not owned.
    std::shared_ptr<PlayerPetItem> GetPetItem(const Tessil::String& key) const;
    // The owned pets whose definition has that rarity (a pet without definition does not count).
    std::vector<std::shared_ptr<PlayerPetItem>> GetPetsByRare(RareValue rare) const;
    // Whether the selected attack deck holds the pet; false for an empty key or a missing deck.
    bool IsPetEquiped(const Tessil::String& petKey) const;
    // The number, from 1, of the rank band that holds the player's battle rank.
    // Fails with a null-reference error without player data or battle configuration.
    int32_t GetRankLevel() const;
    bool IsGameSystemOpened(GameSystemEnum system) const;
    // Whether the game server granted the account that authority; false
    // without player data. Every developer convenience asks this afresh.
    bool HasAuthority(DevAuthority auth) const;

    // Rules of ability lists, pure functions of their arguments, in single
    // precision and list order. Sum: the pet cards' nonzero static values of
    // the ability, then the buff cards' buff values and active ability values.
    // Rate: 1 plus the sum. Has: a pet card has it, or a buff card as a buff
    // or an active ability. Null buffs: only the pets count. Cards without a
    // definition add nothing.
    using PetCards = std::vector<std::shared_ptr<PlayerPetItem>>;
    static float GetAbilitySumValue(AttackAbilities ability, const PetCards& pets, const PetCards* buffs = nullptr);
    static float GetAbilitySumValue(DefendAbilities ability, const PetCards& pets, const PetCards* buffs = nullptr);
    static float GetAbilityRateValue(AttackAbilities ability, const PetCards& pets, const PetCards* buffs = nullptr);
    static float GetAbilityRateValue(DefendAbilities ability, const PetCards& pets, const PetCards* buffs = nullptr);
    static bool HasAbility(AttackAbilities ability, const PetCards& pets, const PetCards* buffs = nullptr);
    static bool HasAbility(DefendAbilities ability, const PetCards& pets, const PetCards* buffs = nullptr);
    // 1 plus the pet cards' score rates.
    static float GetScoreRate(const PetCards& pets);

private:
    std::shared_ptr<GameData> _data;
};

}  // namespace Varnik::Model
