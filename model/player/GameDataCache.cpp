#include "model/player/GameDataCache.h"

#include <algorithm>

#include "model/battle/BattleConfig.h"
#include "model/definitions/PetInfo.h"

namespace Varnik::Model {

std::shared_ptr<PlayerPetItem> GameDataCache::GetPetItem(const Tessil::String& key) const {
    if (key.IsNullOrEmpty() || !_data) return nullptr;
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
    return config->GetRankIndex(_data->BattleRank) + 1;
}

bool GameDataCache::IsGameSystemOpened(GameSystemEnum system) const {
    if (!_data) return false;
    const auto& opened = _data->OpenedGameSystem;
    return std::find(opened.begin(), opened.end(), system) != opened.end();
}

bool GameDataCache::HasAuthority(DevAuthority auth) const { return _data && _data->Authority.Contains(auth); }

}  // namespace Varnik::Model
