#include "model/battle/HotpotInfo.h"

#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {

struct HotpotCaches {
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
    auto [it, added] = _index.emplace(key, _entries.size());
    if (added)
        _entries.emplace_back(key, info);
    else
        _entries[it->second].second = info;
    if (info) _allWeight += info->RandomWeight;
}

void HotpotInfo::CreateCache() {
    HotpotCaches& c = Caches();
    for (HotpotCache* cache : {&c.all, &c.available, &c.n, &c.r, &c.sr, &c.ssr}) cache->Clear();
    for (const auto& info : ModelData::All<HotpotInfo>()) {
        if (!info) continue;
        const Tessil::String key = ModelData::DataIdOf(info);
        c.all.Add(key, info);
        if (info->RandomWeight > 0.0f) c.available.Add(key, info);
        if (HotpotCache* rare = c.ByRare(info->Rare)) rare->Add(key, info);
    }
}

const HotpotCache& HotpotInfo::HotpotAll() { return Caches().all; }
const HotpotCache& HotpotInfo::HotpotAvailable() { return Caches().available; }
const HotpotCache* HotpotInfo::HotpotOfRare(RareValue rare) { return Caches().ByRare(rare); }

}  // namespace Varnik::Model
