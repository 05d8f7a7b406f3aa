/*
 * Advances the counters that make a rarity come up after enough hotpot steps or card points.
 * InitializeRandomValue gives the counters staggered starts; afterwards each Increase call moves
 * them on and returns the rarity that has come due, or Normal. A hotpot counter that fires
 * restarts within the same call, while a card counter stays above its threshold until
 * ResetCardPeriodic is called for it. A rarity whose threshold is 0 or less is skipped and its
 * counter does not move.
 */
#include "model/player/PlayerPeriodicInfo.h"

#include "model/definitions/TazenGameConfig.h"
#include "model/registry/Cards.h"

namespace Varnik::Model {

namespace {

// Thresholds and points are read afresh on every use. A rarity without a
// level-up table counts as switched off (threshold 0, no points); no game
// configuration at all is a null-reference error naming it.
std::shared_ptr<CardLevelUpInfo> TableOf(RareValue rare) { return RequireTazenGameConfig().GetCardLevelUpInfo(rare); }

int32_t HotpotThreshold(RareValue rare) {
    auto table = TableOf(rare);
    return table ? table->HotpotPeriodic : 0;
}

int32_t CardThreshold(RareValue rare) {
    auto table = TableOf(rare);
    return table ? table->CardPeriodic : 0;
}

int32_t CardPoints(RareValue rare) {
    auto table = TableOf(rare);
    return table ? table->CardHotpotPoints : 0;
}

// Counters wrap as 32-bit values rather than overflow.
void Grow(int32_t& counter, int32_t by) noexcept {
    counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + static_cast<uint32_t>(by));
}

int32_t Draw(Tessil::Helpers::PlatformRandom& random, int32_t bound) {
    // A negative bound becomes 0, so the range handed to the generator never ends below its start.
    return random.Next(0, bound > 0 ? bound : 0);
}

// One hotpot step of one rarity; true when it fired (and restarted).
bool StepHotpot(int32_t& counter, int32_t threshold) noexcept {
    if (threshold <= 0) return false;
    Grow(counter, 1);
    // The threshold itself does not fire: with a threshold of 10, a counter that starts at 0
    // stands at 10 after ten steps and fires on the eleventh.
    if (counter <= threshold) return false;
    counter = 0;
    return true;
}

}  // namespace

void PlayerPeriodicInfo::InitializeRandomValue(Tessil::Helpers::PlatformRandom& random) {
    HotpotPeriodicRare = Draw(random, HotpotThreshold(RareValue::Rare));
    HotpotPeriodicEpic = Draw(random, HotpotThreshold(RareValue::Epic));
    HotpotPeriodicLegend = Draw(random, HotpotThreshold(RareValue::Legend));
    CardPeriodicRare = Draw(random, CardThreshold(RareValue::Rare));
    CardPeriodicEpic = Draw(random, CardThreshold(RareValue::Epic));
    CardPeriodicLegend = Draw(random, CardThreshold(RareValue::Legend));
}

RareValue PlayerPeriodicInfo::IncreaseHotpotPeriodic() {
    // The early return leaves the lower counters unmoved for this step, so an Epic counter that
    // was about to fire does so on a later call.
    if (StepHotpot(HotpotPeriodicLegend, HotpotThreshold(RareValue::Legend))) return RareValue::Legend;
    if (StepHotpot(HotpotPeriodicEpic, HotpotThreshold(RareValue::Epic))) return RareValue::Epic;
    if (StepHotpot(HotpotPeriodicRare, HotpotThreshold(RareValue::Rare))) return RareValue::Rare;
    return RareValue::Normal;
}

void PlayerPeriodicInfo::ResetHotpotPeriodic(RareValue rare) {
    switch (rare) {
        case RareValue::Rare: HotpotPeriodicRare = 0; break;
        case RareValue::Epic: HotpotPeriodicEpic = 0; break;
        case RareValue::Legend: HotpotPeriodicLegend = 0; break;
        default: break;
    }
}

RareValue PlayerPeriodicInfo::IncreaseCardPeriodic(RareValue hotpotRare) {
    return IncreaseCardPeriodic(CardPoints(hotpotRare), hotpotRare);
}

RareValue PlayerPeriodicInfo::IncreaseCardPeriodic(int32_t points, RareValue hotpotRare) {
    // A hotpot rarity without a table gives 0 points; the floor of 1 keeps the counters moving
    // even then.
    if (points < 1) points = 1;
    const int32_t legend = CardThreshold(RareValue::Legend);
    if (legend > 0) {
        Grow(CardPeriodicLegend, points);
        // The counter has already grown here, so a Normal hotpot still brings Legend nearer. With
        // a threshold of 50 and a counter of 48, 5 points give 53: a Normal hotpot falls through
        // to Epic, and the next Rare one returns Legend.
        if (static_cast<int32_t>(hotpotRare) >= static_cast<int32_t>(RareValue::Rare) && CardPeriodicLegend > legend)
            return RareValue::Legend;
    }
    const int32_t epic = CardThreshold(RareValue::Epic);
    if (epic > 0) {
        Grow(CardPeriodicEpic, points);
        if (CardPeriodicEpic > epic) return RareValue::Epic;
    }
    const int32_t rare = CardThreshold(RareValue::Rare);
    if (rare <= 0) return RareValue::Normal;
    Grow(CardPeriodicRare, points);
    return CardPeriodicRare > rare ? RareValue::Rare : RareValue::Normal;
}

void PlayerPeriodicInfo::ResetCardPeriodic(RareValue rare) {
    switch (rare) {
        case RareValue::Rare: CardPeriodicRare = 0; break;
        case RareValue::Epic: CardPeriodicEpic = 0; break;
        case RareValue::Legend: CardPeriodicLegend = 0; break;
        default: break;
    }
}

}  // namespace Varnik::Model
