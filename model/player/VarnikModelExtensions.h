#pragma once
// Small rules over model records that the cache, the battle match and the
// GUI share: the rarity band, the stars of a level score, the filters over
// the hotpots at stake in a battle and the clamp of a fill rate.
#include <cstdint>
#include <memory>

#include "framework/core/base/DateTime.h"
#include "model/battle/HotpotBattleItem.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/registry/Levels.h"

namespace Varnik::Model {

class VarnikModelExtensions {
public:
    using HotpotList = HotpotBattleItem::List;

    static bool IsEpicOrLegend(RareValue value) noexcept { return value == RareValue::Epic || value == RareValue::Legend; }
    // The level definition is required.
    static int32_t GetStar(const LevelBasicInfo& levelInfo, int32_t score) noexcept;
    // Kept in input order, read at the time of the call.
    static HotpotList AllHotpots(const HotpotList& items, Tessil::DateTime now) {
        return HotpotBattleItem::AllHotpots(items, now);
    }
    static HotpotList PreparingHotpots(const HotpotList& items, Tessil::DateTime now) {
        return HotpotBattleItem::PreparingHotpots(items, now);
    }
    static HotpotList CookingHotpots(const HotpotList& items, Tessil::DateTime now) {
        return HotpotBattleItem::CookingHotpots(items, now);
    }
    static HotpotList LowLevel(const HotpotList& items) { return HotpotBattleItem::LowLevel(items); }
    static HotpotList MidLevel(const HotpotList& items) { return HotpotBattleItem::MidLevel(items); }
    static HotpotList HighLevel(const HotpotList& items) { return HotpotBattleItem::HighLevel(items); }
    // The rate held to 0 .. 1; a rate that is not a number (0 of 0) is 0.
    static float GetRateValueSafe(float rate) noexcept {
        if (!(rate > 0.0f)) return 0.0f;
        return rate > 1.0f ? 1.0f : rate;
    }
};

}  // namespace Varnik::Model
