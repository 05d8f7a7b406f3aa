#pragma once
// The definition of a hotpot, and the process-wide caches of all hotpot
// definitions (all, available for draws, and one per rarity) that CreateCache
// builds after the definitions load.
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/RewardInfo.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

TESSIL_ENUM(HotpotTypes, Card, Gold, Experience, Diamond, Ring, Strengthen, Vitality, All)

class HotpotInfo;

// Definitions by key in the order their keys were first added, with the sum of
// the weights of every Add since the last Clear (a replaced key counts twice).
class HotpotCache {
public:
    void Clear();
    void Add(const Tessil::String& key, const std::shared_ptr<HotpotInfo>& info);

    const std::vector<std::pair<Tessil::String, std::shared_ptr<HotpotInfo>>>& Cache() const noexcept {
        return _entries;
    }
    float AllWeight() const noexcept { return _allWeight; }

private:
    std::vector<std::pair<Tessil::String, std::shared_ptr<HotpotInfo>>> _entries;
    std::unordered_map<Tessil::String, std::size_t> _index;
    float _allWeight = 0.0f;
};

#define VARNIK_FIELDS_HotpotInfo(F)                          \
    F(Tessil::String, Name)                                  \
    F(HotpotTypes, Type, HotpotTypes::Card)                  \
    F(RareValue, Rare, RareValue::Normal)                    \
    F(std::shared_ptr<RewardInfo>, FixedReward)              \
    F(std::vector<Tessil::String>, PooledRewardsA)           \
    F(std::vector<Tessil::String>, PooledRewardsB)           \
    F(std::vector<Tessil::String>, PooledRewardsC)           \
    F(std::vector<Tessil::String>, PooledRewardsD)           \
    F(int32_t, CookingDuration, 0)                           \
    F(float, RandomWeight, 0.0f)                             \
    F(int32_t, OpenedCharacterLevel, 0)                      \
    F(Tessil::String, ImageKey)
class HotpotInfo : public Tessil::Object {
    TESSIL_RECORD(HotpotInfo, Tessil::Object, VARNIK_FIELDS_HotpotInfo)

    // Rebuilds the six caches from the definitions in the data storage.
    static void CreateCache();

    static const HotpotCache& HotpotAll();
    // Definitions with a weight above 0.
    static const HotpotCache& HotpotAvailable();
    // The cache of one rarity, whatever the weights; null for a value outside the four.
    static const HotpotCache* HotpotOfRare(RareValue rare);
};
TESSIL_FIELD_NAMES(HotpotInfoFields, VARNIK_FIELDS_HotpotInfo)

}  // namespace Varnik::Model
