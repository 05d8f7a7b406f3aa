/*
 * Works out the ranges that reward pools can give. RewardPool scans all its items through MinOf
 * and MaxOf, with member pointers choosing the currency, while a RewardPoolExItem compares only
 * its own two fields. RewardPoolEx instead picks a single item by rank level. Nothing is cached,
 * so each call reflects the items as they stand.
 */
#include "model/definitions/RewardPools.h"

#include <algorithm>

#include "framework/core/base/Exceptions.h"
#include "model/definitions/DefinitionMath.h"

namespace Varnik::Model {

namespace {
// Reached when a pool has no usable item, since returning 0 would look like a real bound.
[[noreturn]] void NoItems() { throw Tessil::InvalidOperationException("Sequence contains no elements"); }
}  // namespace

int32_t RewardPool::MinOf(int32_t RewardPoolItem::*min) const {
    bool any = false;
    int32_t result = 0;
    for (const auto& item : PoolItems) {
        if (!item) continue;
        const int32_t v = (*item).*min;
        // The first value replaces the starting 0; otherwise minimums of 50 and 30 would give 0
        // instead of 30.
        result = any ? std::min(result, v) : v;
        any = true;
    }
    // A list holding only null items counts as empty too.
    if (!any) NoItems();
    return result;
}

int32_t RewardPool::MaxOf(int32_t RewardPoolItem::*min, int32_t RewardPoolItem::*max) const {
    bool any = false;
    int32_t result = 0;
    for (const auto& item : PoolItems) {
        if (!item) continue;
        // Taking the larger field per item covers a maximum left below its minimum. Items of 10 to
        // 5 and 3 to 8 give 10 and 8, so the pool's maximum is 10.
        const int32_t v = std::max((*item).*min, (*item).*max);
        result = any ? std::max(result, v) : v;
        any = true;
    }
    if (!any) NoItems();
    return result;
}

int32_t RewardPool::GetGoldMin() const { return MinOf(&RewardPoolItem::GoldMin); }
int32_t RewardPool::GetGoldMax() const { return MaxOf(&RewardPoolItem::GoldMin, &RewardPoolItem::GoldMax); }
int32_t RewardPool::GetDiamondMin() const { return MinOf(&RewardPoolItem::DiamondMin); }
int32_t RewardPool::GetDiamondMax() const { return MaxOf(&RewardPoolItem::DiamondMin, &RewardPoolItem::DiamondMax); }
int32_t RewardPool::GetRingMin() const { return MinOf(&RewardPoolItem::RingMin); }
int32_t RewardPool::GetRingMax() const { return MaxOf(&RewardPoolItem::RingMin, &RewardPoolItem::RingMax); }
int32_t RewardPool::GetVitalityMin() const { return MinOf(&RewardPoolItem::VitalityMin); }
int32_t RewardPool::GetVitalityMax() const {
    return MaxOf(&RewardPoolItem::VitalityMin, &RewardPoolItem::VitalityMax);
}
int32_t RewardPool::GetHotpotMin() const { return MinOf(&RewardPoolItem::HotpotMin); }
int32_t RewardPool::GetHotpotMax() const { return MaxOf(&RewardPoolItem::HotpotMin, &RewardPoolItem::HotpotMax); }

// These follow the same rule as MaxOf for a single item: a minimum of 20 with a maximum of 0 gives
// 20.
int32_t RewardPoolExItem::GetGoldMax() const noexcept { return std::max(GoldMin, GoldMax); }
int32_t RewardPoolExItem::GetRingMax() const noexcept { return std::max(RingMin, RingMax); }
int32_t RewardPoolExItem::GetDiamondMax() const noexcept { return std::max(DiamondMin, DiamondMax); }
int32_t RewardPoolExItem::GetVitalityMax() const noexcept { return std::max(VitalityMin, VitalityMax); }
int32_t RewardPoolExItem::GetExperienceMax() const noexcept { return std::max(ExperienceMin, ExperienceMax); }
int32_t RewardPoolExItem::GetHotpotMax() const noexcept { return std::max(HotpotMin, HotpotMax); }

std::shared_ptr<RewardPoolExItem> RewardPoolEx::GetItem(int32_t rankLevel) const {
    // With three items, rank level 7 gives the third and rank level 0 the first.
    return AtLevel(PoolItems, rankLevel, std::shared_ptr<RewardPoolExItem>());
}

}  // namespace Varnik::Model
