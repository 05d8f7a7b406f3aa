#pragma once
// What the model's own rules (the level conditions and the quest conditions)
// read of the player's data. The player data cache, which stands above the
// protocol, implements it; the model never names the cache itself.
#include <memory>
#include <vector>

#include "framework/core/base/String.h"
#include "model/definitions/DefinitionEnums.h"

namespace Varnik::Model {

class GameData;
class PlayerPetItem;

class IGameDataCache {
public:
    virtual ~IGameDataCache() = default;

    // The player's record itself; null until the game server has sent it.
    virtual const std::shared_ptr<GameData>& Data() const noexcept = 0;
    // The owned pet of that key; null for an empty key or a pet not owned.
    virtual std::shared_ptr<PlayerPetItem> GetPetItem(const Tessil::String& key) const = 0;
    // The owned pets whose definition has that rarity.
    virtual std::vector<std::shared_ptr<PlayerPetItem>> GetPetsByRare(RareValue rare) const = 0;
    // Whether the selected attack deck holds the pet.
    virtual bool IsPetEquiped(const Tessil::String& petKey) const = 0;
    virtual bool IsGameSystemOpened(GameSystemEnum system) const = 0;
    // The number, from 1, of the rank band that holds the player's battle rank.
    virtual int32_t GetRankLevel() const = 0;

protected:
    IGameDataCache() = default;
    IGameDataCache(const IGameDataCache&) = default;
    IGameDataCache& operator=(const IGameDataCache&) = default;
};

}  // namespace Varnik::Model
