/*
 * Builds battle items from a player's slots or from random draws, and filters lists of them by
 * presence, origin and rarity. A random draw takes a key from HotpotInfo, looks up the definition,
 * may shorten its cooking time, and leaves the scaling and the finish time to RandomItem. The
 * draws read the caches of HotpotInfo, so HotpotInfo::CreateCache has to run before them. Items
 * carry the definition's key rather than the definition, so each rarity check looks it up again.
 * The filters return new lists that share the item objects with their input.
 */
#include "model/battle/HotpotBattleItem.h"

#include <cmath>

#include "framework/core/base/Clock.h"
#include "framework/core/helpers/RandomHelper.h"
#include "model/battle/BattleTime.h"
#include "model/battle/HotpotInfo.h"
#include "model/battle/HotpotRareConfig.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {

enum class Tier { Low, Mid, High };

bool InTier(const HotpotBattleItem& item, Tier tier) {
    auto info = item.GetHotpotObject();
    if (!info) return false;
    switch (tier) {
        case Tier::Low: return info->Rare == RareValue::Normal;
        case Tier::Mid: return info->Rare == RareValue::Rare;
        // Two rarities share the top tier, so the three tiers cover all four rarities without
        // overlap.
        case Tier::High: return info->Rare == RareValue::Epic || info->Rare == RareValue::Legend;
    }
    return false;
}

template <class Keep>
HotpotBattleItem::List Filter(const HotpotBattleItem::List& items, Keep keep) {
    // Null entries are dropped before the predicate runs, which is why predicates can take a plain
    // reference.
    HotpotBattleItem::List kept;
    for (const auto& item : items)
        if (item && keep(*item)) kept.push_back(item);
    return kept;
}

HotpotBattleItem::List OfTier(const HotpotBattleItem::List& items, Tier tier) {
    return Filter(items, [tier](const HotpotBattleItem& item) { return InTier(item, tier); });
}

// A battle item finishing `seconds` (before scaling) after now.
std::shared_ptr<HotpotBattleItem> RandomItem(const Tessil::String& key, int32_t seconds, Tessil::DateTime now) {
    auto item = std::make_shared<HotpotBattleItem>();
    item->Hotpot = key;
    // IsCookingHotpot, Index and Duration keep their defaults, so a random item counts as a stored
    // one, yet IsCurrent drops it once its finish time comes.
    item->HasFinishTime = true;
    // Scaling works on whole seconds: with a scale of 4, 90 seconds become 22, not 22.5.
    const int32_t scaled = BattleTime::ScaledSeconds(seconds);
    item->FinishTime = now + Tessil::TimeSpan(int64_t{scaled} * Tessil::TimeSpan::TicksPerSecond);
    return item;
}

}  // namespace

// Without a finish time, IsCurrent ignores the clock and the item stays present as long as it has
// a key.
HotpotBattleItem::HotpotBattleItem(const HotpotSlotItem& item, int32_t index)
    : IsCookingHotpot(false), Index(index), Hotpot(item.Hotpot), HasFinishTime(false), Duration(item.Duration) {}

HotpotBattleItem::HotpotBattleItem(const CookingSlotItem& item, int32_t index)
    : IsCookingHotpot(true), Index(index), Hotpot(item.Hotpot), HasFinishTime(true), FinishTime(item.FinishTime) {
    // The device's clock, not a time passed in: the server builds these for its own use.
    const int32_t rest = BattleTime::WholeSecondsBetween(Tessil::Clock::UtcNow(), FinishTime);
    Duration = rest < 0 ? 0 : rest;
}

std::shared_ptr<HotpotBattleItem> HotpotBattleItem::CreateRandomHotpot(Tessil::Helpers::PlatformRandom& rnd,
                                                                       Tessil::DateTime now, bool randomDuration) {
    // The null configuration skips the rarity roll, so the key comes from one weighted draw over
    // the available definitions.
    const Tessil::String key = HotpotInfo::GetRandomHotpotKey(rnd, std::shared_ptr<HotpotRareConfig>());
    if (key.IsNullOrEmpty()) return nullptr;
    auto info = ModelData::Get<HotpotInfo>(key);
    if (!info) return nullptr;
    int32_t d = info->CookingDuration;
    if (randomDuration) {
        // Drawn after the key and only on request, so the flag changes how far the caller's
        // generator advances.
        const double r = rnd.NextDouble();
        // The integer half drops an odd second: a duration of 101 gives h = 50, and r = 0.5 then
        // yields 50 + 25 = 75.
        const int32_t h = d / 2;
        d = h + static_cast<int32_t>(std::trunc(static_cast<double>(h) * r));
    }
    return RandomItem(key, d, now);
}

std::shared_ptr<HotpotBattleItem> HotpotBattleItem::CreateRandomHotpot(
    Tessil::Helpers::PlatformRandom& rnd, const std::shared_ptr<HotpotRareConfig>& npcHotpotConfig, Tessil::DateTime now,
    bool randomDuration) {
    const Tessil::String key = HotpotInfo::GetRandomHotpotKey(rnd, npcHotpotConfig);
    // With rates in use, a rolled rarity that has no weighted definition also ends here, since the
    // draw does not move on to another rarity.
    if (key.IsNullOrEmpty()) return nullptr;
    auto info = ModelData::Get<HotpotInfo>(key);
    if (!info) return nullptr;
    int32_t d = info->CookingDuration;
    if (randomDuration) {
        const double r = rnd.NextDouble();
        const double full = static_cast<double>(d);
        // Computed in double and cut once at the end: 600 seconds with r = 0.5 give 480 + 60 =
        // 540.
        d = static_cast<int32_t>(std::trunc(0.8 * full + 0.2 * full * r));
    }
    return RandomItem(key, d, now);
}

HotpotBattleItem::List HotpotBattleItem::ConvertFromSlots(const std::vector<std::shared_ptr<HotpotSlotItem>>& hotpotSlots,
                                                          const std::vector<std::shared_ptr<CookingSlotItem>>& cookingSlots,
                                                          Tessil::DateTime now) {
    List items;
    for (std::size_t i = 0; i < hotpotSlots.size(); ++i) {
        const auto& slot = hotpotSlots[i];
        if (!slot || slot->State != HotpotSlotStates::HasHotpot || slot->Protection) continue;
        // The index is the position in the slot list, not in the result, so skipped slots leave
        // gaps: with only slots 0 and 2 eligible, the items carry 0 and 2.
        items.push_back(std::make_shared<HotpotBattleItem>(*slot, CountOf(i)));
    }
    // A cooking hotpot is at stake strictly between its two times. With protection until 10:00 and
    // a finish at 11:00, it is left out at exactly 10:00 and at exactly 11:00.
    for (std::size_t i = 0; i < cookingSlots.size(); ++i) {
        const auto& slot = cookingSlots[i];
        if (!slot || slot->State != CookingSlotStates::HasHotPot) continue;
        // Still protected, or already cooked: not at stake.
        if (!(now > slot->ProtectionFinishTime) || !(now < slot->FinishTime)) continue;
        // Filled field by field, because the cooking constructor would read the device clock
        // instead of using now. Duration therefore stays 0 here.
        auto item = std::make_shared<HotpotBattleItem>();
        item->IsCookingHotpot = true;
        item->Index = CountOf(i);
        item->HasFinishTime = true;
        item->FinishTime = slot->FinishTime;
        item->Hotpot = slot->Hotpot;
        items.push_back(std::move(item));
    }
    return items;
}

RareValue HotpotBattleItem::GetRare() const {
    auto info = GetHotpotObject();
    // Normal is only a default for a missing definition. LowLevel leaves such an item out, so this
    // value cannot stand in for the tier filters.
    return info ? info->Rare : RareValue::Normal;
}

std::shared_ptr<HotpotInfo> HotpotBattleItem::GetHotpotObject() const { return ModelData::Get<HotpotInfo>(Hotpot); }

bool HotpotBattleItem::IsCurrent(Tessil::DateTime now) const noexcept {
    // The comparison is strict, as in ConvertFromSlots: an item finishing exactly at now is no
    // longer present.
    return !Hotpot.IsNullOrEmpty() && (!HasFinishTime || FinishTime > now);
}

HotpotBattleItem::List HotpotBattleItem::AllHotpots(const List& items, Tessil::DateTime now) {
    return Filter(items, [now](const HotpotBattleItem& item) { return item.IsCurrent(now); });
}

// For the same now, this and CookingHotpots split the result of AllHotpots into two parts with no
// item in both.
HotpotBattleItem::List HotpotBattleItem::PreparingHotpots(const List& items, Tessil::DateTime now) {
    return Filter(items, [now](const HotpotBattleItem& item) { return item.IsCurrent(now) && !item.IsCookingHotpot; });
}

HotpotBattleItem::List HotpotBattleItem::CookingHotpots(const List& items, Tessil::DateTime now) {
    return Filter(items, [now](const HotpotBattleItem& item) { return item.IsCurrent(now) && item.IsCookingHotpot; });
}

// The tier filters take no time, so finished items pass through them unless the caller has already
// narrowed the list with AllHotpots or a similar filter.
HotpotBattleItem::List HotpotBattleItem::LowLevel(const List& items) { return OfTier(items, Tier::Low); }
HotpotBattleItem::List HotpotBattleItem::MidLevel(const List& items) { return OfTier(items, Tier::Mid); }
HotpotBattleItem::List HotpotBattleItem::HighLevel(const List& items) { return OfTier(items, Tier::High); }

}  // namespace Varnik::Model
