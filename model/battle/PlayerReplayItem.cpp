/*
 * Supplies display names and pets for both sides of a replay through one shared rule each, so
 * attacker and defender behave alike, and looks up the level of a replay collection.
 */
#include "model/battle/PlayerReplayItem.h"

#include "model/registry/Levels.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {
std::shared_ptr<PlayerPetItem> PetAt(const std::vector<std::shared_ptr<PlayerPetItem>>& pets, int32_t index) {
    // An index equal to the list size is already out of range, so an empty list gives null for any
    // index.
    if (index < 0 || static_cast<std::size_t>(index) >= pets.size()) return nullptr;
    return pets[static_cast<std::size_t>(index)];
}
}  // namespace

std::string PlayerReplayItem::DisplayName(const Tessil::String& name, int64_t id) {
    // A name wins even when the id is 0. Without one, id 42 gives "ID:42".
    if (!name.IsNullOrEmpty()) return name.str();
    if (id == 0) return "System";
    return "ID:" + std::to_string(id);
}

std::string PlayerReplayItem::GetPlayerDisplayName() const { return DisplayName(PlayerName, PlayerId); }
std::string PlayerReplayItem::GetDefenderDisplayName() const { return DisplayName(DefenderName, DefenderId); }

std::shared_ptr<PlayerPetItem> PlayerReplayItem::GetPlayerPet(int32_t index) const { return PetAt(PlayerPets, index); }
std::shared_ptr<PlayerPetItem> PlayerReplayItem::GetDefenderPet(int32_t index) const {
    return PetAt(DefenderPets, index);
}

std::shared_ptr<LevelBasicInfo> PlayerReplayData::GetLevelObject() const {
    return ModelData::Get<LevelBasicInfo>(Level);
}

}  // namespace Varnik::Model
