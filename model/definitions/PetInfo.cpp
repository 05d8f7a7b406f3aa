#include "model/definitions/PetInfo.h"

#include <algorithm>
#include <unordered_set>

#include "framework/core/helpers/UniqueMultiDictionary.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {

using KeyLists = std::vector<std::vector<Tessil::String>>;

// The lists of one kind of unlock level: exact, cumulative, and cumulative per rarity.
struct LevelLists {
    KeyLists exact, all, n, r, sr, ssr;

    void Clear() {
        for (KeyLists* l : {&exact, &all, &n, &r, &sr, &ssr}) l->clear();
    }
    KeyLists* ByRare(RareValue rare) {
        switch (rare) {
            case RareValue::Normal: return &n;
            case RareValue::Rare: return &r;
            case RareValue::Epic: return &sr;
            case RareValue::Legend: return &ssr;
        }
        return nullptr;
    }
};

struct PetCatalog {
    LevelLists charLevels;
    LevelLists rankLevels;
    Tessil::Collections::UniqueMultiDictionary<PetFoodType, Tessil::String> petsByFood;
    std::unordered_set<Tessil::String> petsUnlockableInChest;
};

PetCatalog& Catalog() {
    static PetCatalog catalog;
    return catalog;
}

const std::vector<Tessil::String>& NoKeys() {
    static const std::vector<Tessil::String> none;
    return none;
}

void CacheLevels(LevelLists& lists, const std::vector<std::shared_ptr<PetInfo>>& pets,
                 int32_t PetInfo::*unlockLevel) {
    lists.Clear();
    int32_t count = 0;
    for (const auto& pet : pets) {
        if (!pet || !pet->GetIsEnabled()) continue;
        const int32_t u = (*pet).*unlockLevel;
        if (u >= 1 && u <= PetInfo::MaxUnlockLevel) count = std::max(count, u);
    }
    for (KeyLists* l : {&lists.exact, &lists.all, &lists.n, &lists.r, &lists.sr, &lists.ssr})
        l->resize(static_cast<std::size_t>(count));
    for (const auto& pet : pets) {
        if (!pet || !pet->GetIsEnabled()) continue;
        const int32_t u = (*pet).*unlockLevel;
        if (u < 1 || u > PetInfo::MaxUnlockLevel) continue;
        const Tessil::String key = ModelData::DataIdOf(pet);
        const auto first = static_cast<std::size_t>(u - 1);
        lists.exact[first].push_back(key);
        KeyLists* rare = lists.ByRare(pet->Rare);
        for (std::size_t i = first; i < static_cast<std::size_t>(count); ++i) {
            lists.all[i].push_back(key);
            if (rare) (*rare)[i].push_back(key);
        }
    }
}

const std::vector<Tessil::String>& Exact(const KeyLists& lists, int32_t level) {
    if (level < 1 || static_cast<std::size_t>(level) > lists.size()) return NoKeys();
    return lists[static_cast<std::size_t>(level - 1)];
}

const std::vector<Tessil::String>& Cumulative(const KeyLists* lists, int32_t level) {
    if (!lists || lists->empty()) return NoKeys();
    if (level <= 1) return lists->front();
    if (static_cast<std::size_t>(level) >= lists->size()) return lists->back();
    return (*lists)[static_cast<std::size_t>(level - 1)];
}

std::string GetText(const Tessil::String& key) {
    if (auto text = ModelData::Get<ClientTextInfo>(key)) return text->Text.str();
    return "miss-text:" + key.str();
}

}  // namespace

void PetInfo::CreateCache() {
    PetCatalog& c = Catalog();
    const auto pets = ModelData::All<PetInfo>();
    CacheLevels(c.charLevels, pets, &PetInfo::UnlockCharacterLevel);
    CacheLevels(c.rankLevels, pets, &PetInfo::UnlockRankLevel);
    c.petsByFood.Clear();
    for (const auto& pet : pets)
        if (pet && pet->GetIsEnabled()) c.petsByFood.Add(pet->FavorateFood, ModelData::DataIdOf(pet));
    c.petsUnlockableInChest.clear();
    for (const auto& pet : pets)
        if (pet && pet->GetIsEnabled() && pet->UnlockInChest) c.petsUnlockableInChest.insert(ModelData::DataIdOf(pet));
}

const std::vector<Tessil::String>& PetInfo::GetPetsInCharacterLevel(int32_t charLevel) {
    return Exact(Catalog().charLevels.exact, charLevel);
}

const std::vector<Tessil::String>& PetInfo::GetPetsInRankLevel(int32_t rankLevel) {
    return Exact(Catalog().rankLevels.exact, rankLevel);
}

const std::vector<Tessil::String>& PetInfo::GetPetsByCharacterLevel(int32_t level) {
    return Cumulative(&Catalog().charLevels.all, level);
}

const std::vector<Tessil::String>& PetInfo::GetPetsByCharacterLevel(int32_t level, RareValue rare) {
    return Cumulative(Catalog().charLevels.ByRare(rare), level);
}

std::vector<Tessil::String> PetInfo::GetPetsByFavFood(PetFoodType foodType) {
    std::vector<Tessil::String> keys;
    for (const auto& k : Catalog().petsByFood[foodType]) keys.push_back(k);
    return keys;
}

bool PetInfo::ContainsFoodPet(PetFoodType foodType, const Tessil::String& pet) {
    if (pet.IsNull()) return false;
    return Catalog().petsByFood.Contains(foodType, pet);
}

bool PetInfo::IsUnlockableInChest(const Tessil::String& pet) {
    return Catalog().petsUnlockableInChest.count(pet) != 0;
}

std::string PetInfo::GetPetName(const Tessil::String& key) {
    if (auto pet = ModelData::Get<PetInfo>(key)) return GetText(ModelData::AssetKeyOf(pet));
    return GetText(key);
}

std::string PetInfo::GetPetName(const std::shared_ptr<PetInfo>& info) {
    if (!info) return GetText(Tessil::String("???"));
    return GetText(ModelData::AssetKeyOf(info));
}

}  // namespace Varnik::Model
