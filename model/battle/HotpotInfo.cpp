/*
 * Keeps process-wide caches of the hotpot definitions and draws random keys from them by weight.
 * CreateCache fills them from the data storage and has to run before the first draw and again
 * after the definitions change; until it has run, draws find nothing. A draw narrows in steps: the
 * rates choose a rarity, the rarity chooses a cache, and a roll over that cache's total weight
 * chooses the key. Reward pools bypass the caches and are looked up in the storage directly.
 */
#include "model/battle/HotpotInfo.h"

#include <algorithm>

#include "framework/core/helpers/RandomHelper.h"
#include "model/battle/HotpotRareConfig.h"
#include "model/definitions/RewardPools.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {

struct HotpotCaches {
    // The caches overlap: one definition sits in all, in available if its weight is above 0, and
    // in the cache of its rarity.
    HotpotCache all, available, n, r, sr, ssr;

    HotpotCache* ByRare(RareValue rare) {
        switch (rare) {
            case RareValue::Normal: return &n;
            case RareValue::Rare: return &r;
            case RareValue::Epic: return &sr;
            case RareValue::Legend: return &ssr;
        }
        return nullptr;
    }
};

HotpotCaches& Caches() {
    // Built on first use, so callers do not depend on the order in which static objects are
    // initialized.
    static HotpotCaches caches;
    return caches;
}

}  // namespace

void HotpotCache::Clear() {
    _entries.clear();
    _index.clear();
    _allWeight = 0.0f;
}

void HotpotCache::Add(const Tessil::String& key, const std::shared_ptr<HotpotInfo>& info) {
    // For a known key, emplace inserts nothing and returns the existing entry, so the key keeps
    // its place in the draw order and only its definition is replaced.
    auto [it, added] = _index.emplace(key, _entries.size());
    if (added)
        _entries.emplace_back(key, info);
    else
        _entries[it->second].second = info;
    if (info) _allWeight += info->RandomWeight;
}

Tessil::String HotpotCache::KeyAt(float roll) const {
    // With weights 2, 0 and 3, a roll of 2.5 passes the first entry, leaving 0.5, passes the
    // second because 0.5 is not below 0, and lands on the third.
    for (const auto& [key, info] : _entries) {
        const float weight = info ? info->RandomWeight : 0.0f;
        if (roll < weight) return key;
        roll -= weight;
    }
    return Tessil::String();
}

void HotpotInfo::CreateCache() {
    HotpotCaches& c = Caches();
    // Emptied in place, so references handed out by HotpotAll and the other accessors stay valid
    // across a rebuild, while references to their entries do not.
    for (HotpotCache* cache : {&c.all, &c.available, &c.n, &c.r, &c.sr, &c.ssr}) cache->Clear();
    for (const auto& info : ModelData::All<HotpotInfo>()) {
        if (!info) continue;
        const Tessil::String key = ModelData::DataIdOf(info);
        c.all.Add(key, info);
        // A definition of weight 0 misses only this cache, so GetHotpotInfo can still find it
        // through its rarity.
        if (info->RandomWeight > 0.0f) c.available.Add(key, info);
        if (HotpotCache* rare = c.ByRare(info->Rare)) rare->Add(key, info);
    }
}

const HotpotCache& HotpotInfo::HotpotAll() { return Caches().all; }
const HotpotCache& HotpotInfo::HotpotAvailable() { return Caches().available; }
const HotpotCache* HotpotInfo::HotpotOfRare(RareValue rare) { return Caches().ByRare(rare); }

Tessil::String HotpotInfo::GetRandomHotpotKey(Tessil::Helpers::PlatformRandom* rnd, const HotpotCache* cache) {
    if (!rnd || !cache) return Tessil::String();
    // An empty cache has a total weight of 0. The roll is still made, and KeyAt then returns a
    // null key.
    const float roll = Tessil::Helpers::RandomHelper::Range(*rnd, 0.0f, cache->AllWeight());
    return cache->KeyAt(roll);
}

Tessil::String HotpotInfo::GetRandomHotpotKey(Tessil::Helpers::PlatformRandom& rnd, RareValue rare) {
    const HotpotCache* cache = HotpotOfRare(rare);
    // The fallback covers only a rarity without a cache. An empty cache of a valid rarity is used
    // as it is.
    return GetRandomHotpotKey(&rnd, cache ? cache : &HotpotAll());
}

Tessil::String HotpotInfo::GetRandomHotpotKey(Tessil::Helpers::PlatformRandom& rnd,
                                              const std::shared_ptr<HotpotRareConfig>& hotpotConfig) {
    if (hotpotConfig && hotpotConfig->Exist()) {
        const RareValue rare = hotpotConfig->GetRandomRareValue(rnd);
        return GetRandomHotpotKey(rnd, rare);
    }
    return GetRandomHotpotKey(&rnd, &HotpotAvailable());
}

Tessil::String HotpotInfo::GetRandomHotpotKeyNoWeight(Tessil::Helpers::PlatformRandom& rnd) {
    const auto& entries = HotpotAvailable().Cache();
    // Nothing available: no pick rather than an index into an empty list.
    if (entries.empty()) return Tessil::String();
    const int32_t index = rnd.Next(0, CountOf(entries.size()));
    return entries[static_cast<std::size_t>(index)].first;
}

std::shared_ptr<HotpotInfo> HotpotInfo::GetHotpotInfo(HotpotTypes type, RareValue rare) {
    const HotpotCache* cache = HotpotOfRare(rare);
    if (!cache) return nullptr;
    for (const auto& [key, info] : cache->Cache())
        if (info && info->Type == type) return info;
    return nullptr;
}

std::shared_ptr<RewardPoolEx> HotpotInfo::GetRewardPool(const std::vector<Tessil::String>& list, int32_t index) {
    if (list.empty()) return nullptr;
    std::size_t at = 0;
    // Checking the sign first matters: cast to size_t, -1 would become huge and select the last
    // pool instead of the first. With three keys, -1 gives 0, 1 gives 1 and 7 gives 2.
    if (index > 0) at = std::min(static_cast<std::size_t>(index), list.size() - 1);
    return ModelData::Get<RewardPoolEx>(list[at]);
}

}  // namespace Varnik::Model
