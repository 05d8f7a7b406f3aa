#pragma once
// The definition of one pet, and the static catalogue of all pet definitions
// (by unlock level, by rarity, by favourite food, unlockable in chests) that
// CreateCache builds after the definitions load.
#include <memory>
#include <string>
#include <vector>

#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

#define VARNIK_FIELDS_PetInfo(F)                           \
    F(int32_t, Version, 0)                                 \
    F(bool, Enabled, false)                                \
    F(bool, Abandoned, false)                              \
    F(bool, UnlockInChest, false)                          \
    F(int32_t, UnlockCharacterLevel, 0)                    \
    F(int32_t, UnlockRankLevel, 0)                         \
    F(RareValue, Rare, RareValue::Normal)                  \
    F(PetFoodType, FavorateFood, PetFoodType::EnergyBall)
class PetInfo : public Tessil::Object {
    TESSIL_RECORD(PetInfo, Tessil::Object, VARNIK_FIELDS_PetInfo)

    // Unlock levels above this join no level list: the lists are one entry per level.
    static constexpr int32_t MaxUnlockLevel = 65535;

    bool GetIsEnabled() const noexcept { return Enabled && !Abandoned; }

    // Rebuilds the catalogue: character-level lists, rank-level lists, the
    // favourite-food index and the chest set, in this order.
    static void CreateCache();

    // Keys of the pets that unlock at exactly that level; empty out of range.
    static const std::vector<Tessil::String>& GetPetsInCharacterLevel(int32_t charLevel);
    static const std::vector<Tessil::String>& GetPetsInRankLevel(int32_t rankLevel);
    // Keys of every pet unlocked at or below that level (clamped to the lists).
    static const std::vector<Tessil::String>& GetPetsByCharacterLevel(int32_t level);
    static const std::vector<Tessil::String>& GetPetsByCharacterLevel(int32_t level, RareValue rare);
    static std::vector<Tessil::String> GetPetsByFavFood(PetFoodType foodType);
    static bool ContainsFoodPet(PetFoodType foodType, const Tessil::String& pet);
    static bool IsUnlockableInChest(const Tessil::String& pet);

    // The display name: the text stored under the pet's asset key, or under the
    // key itself when no pet has it; "miss-text:" and the key without a text.
    static std::string GetPetName(const Tessil::String& key);
    static std::string GetPetName(const std::shared_ptr<PetInfo>& info);
};
TESSIL_FIELD_NAMES(PetInfoFields, VARNIK_FIELDS_PetInfo)

}  // namespace Varnik::Model
