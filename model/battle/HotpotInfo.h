#pragma once
// The definition of a hotpot, and the process-wide caches of all hotpot
// definitions (all, available for draws, and one per rarity) that CreateCache
// builds after the definitions load. Draws walk only these caches, never the
// data storage.
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/RewardInfo.h"
#include "model/registry/ModelBase.h"

namespace Tessil::Helpers {
class PlatformRandom;
}

namespace Varnik::Model {

TESSIL_ENUM(HotpotTypes, Card, Gold, Experience, Diamond, Ring, Strengthen, Vitality, All)

class HotpotInfo;
class HotpotRareConfig;
class RewardPoolEx;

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

    // The key that a roll in [0, AllWeight) lands on, walking the entries in
    // order and taking each weight off the roll; a roll equal to a weight
    // passes on, so an entry of weight 0 is never picked. Null past the end.
    Tessil::String KeyAt(float roll) const;

private:
    std::vector<std::pair<Tessil::String, std::shared_ptr<HotpotInfo>>> _entries;
    std::unordered_map<Tessil::String, std::size_t> _index;
    float _allWeight = 0.0f;
};

// PooledRewardsA..D: keys of reward pools, one per rank level (the last serves
// every higher level). RandomWeight: a definition above 0 is available to draws.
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

    // With rates that exist, a rarity is rolled first and the key drawn within
    // it (one real each); otherwise one weighted draw over the available
    // definitions. Null when the draw finds nothing.
    static Tessil::String GetRandomHotpotKey(Tessil::Helpers::PlatformRandom& rnd,
                                             const std::shared_ptr<HotpotRareConfig>& hotpotConfig);
    // The weighted draw within one rarity, with no fallback to another; a
    // value outside the four draws over all definitions.
    static Tessil::String GetRandomHotpotKey(Tessil::Helpers::PlatformRandom& rnd, RareValue rare);
    // The weighted walk over one cache; null for a missing generator or cache.
    static Tessil::String GetRandomHotpotKey(Tessil::Helpers::PlatformRandom* rnd, const HotpotCache* cache);
    // A uniform pick among the available definitions, weights aside; null
    // when none is available.
    static Tessil::String GetRandomHotpotKeyNoWeight(Tessil::Helpers::PlatformRandom& rnd);
    // The first definition of that kind within the rarity (weight 0 included);
    // null for a value outside the four rarities.
    static std::shared_ptr<HotpotInfo> GetHotpotInfo(HotpotTypes type, RareValue rare);

    // The reward pool named by the list's item at index clamped into the list;
    // null for an empty list or a key the storage lacks.
    static std::shared_ptr<RewardPoolEx> GetRewardPool(const std::vector<Tessil::String>& list, int32_t index);
    std::shared_ptr<RewardPoolEx> GetRewardPoolA(int32_t index) const { return GetRewardPool(PooledRewardsA, index); }
    std::shared_ptr<RewardPoolEx> GetRewardPoolB(int32_t index) const { return GetRewardPool(PooledRewardsB, index); }
    std::shared_ptr<RewardPoolEx> GetRewardPoolC(int32_t index) const { return GetRewardPool(PooledRewardsC, index); }
    std::shared_ptr<RewardPoolEx> GetRewardPoolD(int32_t index) const { return GetRewardPool(PooledRewardsD, index); }
};
TESSIL_FIELD_NAMES(HotpotInfoFields, VARNIK_FIELDS_HotpotInfo)

}  // namespace Varnik::Model
