/*
 * Answers rank questions from the battle configuration: which band holds a rank, which follows it,
 * and how much rank a win brings. The band look-ups read the _ranks table and not RankConfigs, so
 * CreateCache must run after RankConfigs is filled or changed. Value curves are fetched from
 * ModelData by key on each call.
 */
#include "model/battle/BattleConfig.h"

#include <algorithm>
#include <limits>

#include "framework/core/helpers/RandomHelper.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {

// Returns a reference so that both Default overloads work on the same slot. As a local static it
// is built on first use, whatever the start-up order of other globals.
std::shared_ptr<BattleConfig>& DefaultSlot() {
    static std::shared_ptr<BattleConfig> config;
    return config;
}

// A level gap as a curve index; the curve clamps it to its ends anyway.
int32_t GapIndex(int64_t gap) noexcept {
    // Narrowing without the clamp would wrap: a gap of 4294967295 would turn into -1 instead of
    // 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(gap, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::shared_ptr<BattleConfig> BattleConfig::Default() {
    auto& slot = DefaultSlot();
    if (!slot) {
        auto all = ModelData::All<BattleConfig>();
        // Nothing is stored while the storage is empty, so a later call searches again.
        if (!all.empty()) slot = all.front();
    }
    return slot;
}

// Passing null empties the slot, and the next Default() takes the first stored configuration
// again.
void BattleConfig::Default(std::shared_ptr<BattleConfig> config) { DefaultSlot() = std::move(config); }

void BattleConfig::CreateCache() {
    // Without this, a second run would meet its own bands again and fail on the repeated Rank.
    _ranks.Clear();
    for (const auto& band : RankConfigs) {
        if (!band) continue;
        band->ClearCache();
        // A band's levels are its challenge chapter's: those the set-up of a
        // defence draws from and offers for the player's band.
        band->AddChapterLevels();
        _ranks.AddByLowValue(band->Rank, band);
    }
}

std::shared_ptr<RankConfig> BattleConfig::GetRankConfig(int32_t rank) const {
    const int32_t count = _ranks.Count();
    if (count == 0) return nullptr;
    // With bands starting at 100 and 200, rank 150 gives index 0, rank 250 gives 1, and rank 50
    // gives -1 and so the band at 200.
    const int32_t index = _ranks.FindIndex(rank);
    // Below the lowest band: the highest one.
    return _ranks[index >= 0 ? index : count - 1]->Value;
}

int32_t BattleConfig::GetRankIndex(int32_t rank) const {
    // Neither special result is a usable position: 0 is also returned for an empty table, and -1
    // is not turned into the highest band as GetRankConfig does.
    if (_ranks.Count() == 0) return 0;
    return _ranks.FindIndex(rank);
}

bool BattleConfig::FindRankConfigAndNext(int32_t rank, std::shared_ptr<RankConfig>& rankConfig,
                                         std::shared_ptr<RankConfig>& rankConfigNext) const {
    rankConfig = nullptr;
    rankConfigNext = nullptr;
    rankConfig = GetRankConfig(rank);
    if (!rankConfig) return false;
    const int32_t next = _ranks.FindIndex(rank) + 1;
    rankConfigNext = next < _ranks.Count() ? _ranks[next]->Value : rankConfig;
    return true;
}

Tessil::String BattleConfig::GetRandomLevel(int32_t rank, Tessil::Helpers::PlatformRandom& rnd) const {
    auto band = GetRankConfig(rank);
    if (!band) return Tessil::String();
    return band->GetRandomLevel(rnd);
}

int32_t BattleConfig::GetRankWin(int32_t opponentLevel, int32_t myLevel, int32_t star) const {
    // Subtracted in 64 bits, so neither the difference nor its negation below can overflow.
    const int64_t gap = int64_t{opponentLevel} - int64_t{myLevel};
    // Equal levels use the up curve at 0. Opponent 20 against 25 reads the down curve at 5; a
    // value of 12 with a RankRate of 0.5 then wins 6.
    std::shared_ptr<ValueLevelUpInfo> curve = gap >= 0 ? GetRankAddLevelUpObject() : GetRankAddLevelDownObject();
    const float value = curve ? curve->GetValue(GapIndex(gap >= 0 ? gap : -gap)) : 0.0f;
    const BattleStarConfig* starConfig = nullptr;
    switch (star) {
        case 1: starConfig = Star1Config.get(); break;
        case 2: starConfig = Star2Config.get(); break;
        case 3: starConfig = Star3Config.get(); break;
        // A star outside 1 to 3 gets the curve value without any rate, not 0.
        default: return TruncateToInt32(value);
    }
    const float rate = starConfig ? starConfig->RankRate : 0.0f;
    return TruncateToInt32(value * rate);
}

// The argument names both the getter and the key field: RankAddLevelUp defines
// GetRankAddLevelUpObject, which looks up the curve under the key held in RankAddLevelUp.
#define VARNIK_CURVE_LOOKUP(Field)                                                    \
    std::shared_ptr<ValueLevelUpInfo> BattleConfig::Get##Field##Object() const {      \
        return ModelData::Get<ValueLevelUpInfo>(Field);                               \
    }
VARNIK_CURVE_LOOKUP(CoreRateConfig)
VARNIK_CURVE_LOOKUP(GoldLevelOffsetDown)
VARNIK_CURVE_LOOKUP(GoldLevelOffsetUp)
VARNIK_CURVE_LOOKUP(RingLevelOffsetDown)
VARNIK_CURVE_LOOKUP(RingLevelOffsetUp)
VARNIK_CURVE_LOOKUP(RankAddLevelDown)
VARNIK_CURVE_LOOKUP(RankAddLevelUp)
#undef VARNIK_CURVE_LOOKUP

}  // namespace Varnik::Model
