/*
 * Works out what a battle is worth: stars for a score, gold, ring, protection time and rank for a
 * star, and which hotpot can be won. The star rules fetch the configuration in use on each call
 * through Config and StarOf, which throw when a needed record is absent. The hotpot rules filter
 * the match's list first by time and then by tier, with the tier passed as a function so that the
 * three tiers share one path. A notice finally marks the slot of a grabbed hotpot as lost.
 */
#include "model/battle/BattleMatchInfo.h"

#include "framework/core/base/Clock.h"
#include "framework/core/helpers/RandomHelper.h"
#include "model/battle/BattleConfig.h"
#include "model/battle/BattleTime.h"
#include "model/registry/Levels.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {

std::shared_ptr<BattleConfig> Config() {
    // Returned as a shared pointer by value, so the caller keeps this configuration alive even if
    // Default is replaced meanwhile.
    auto config = BattleConfig::Default();
    if (!config) throw Tessil::NullReferenceException("BattleConfig.Default is null");
    return config;
}

// The record of star 1, 2 or 3.
const BattleStarConfig& StarOf(const BattleConfig& config, int32_t star) {
    // The returned reference points into config and lives no longer than it does. Callers read it
    // within the expression that holds Config()'s result, or keep a local pointer as StarLadder
    // does.
    const BattleStarConfig* record = nullptr;
    switch (star) {
        case 1: record = config.Star1Config.get(); break;
        case 2: record = config.Star2Config.get(); break;
        case 3: record = config.Star3Config.get(); break;
        // Leaves record null, so a star outside 1 to 3 throws just like an absent record.
        default: break;
    }
    if (!record) throw Tessil::NullReferenceException("BattleConfig.Star" + std::to_string(star) + "Config is null");
    return *record;
}

bool IsStar(int32_t star) noexcept { return star >= 1 && star <= 3; }

// The first star, from 3 down, whose threshold over `reference` the score passes strictly.
int32_t StarLadder(int32_t score, int32_t reference) {
    const auto config = Config();
    const float s = static_cast<float>(score);
    const float r = static_cast<float>(reference);
    // Going down returns the highest star passed. With reference 1000 and rates 0.5, 0.75 and 1, a
    // score of 900 gives 2 stars, and exactly 750 gives 1. With reference 0, any positive score
    // gives 3.
    for (int32_t star = 3; star >= 1; --star)
        if (s > StarOf(*config, star).ScoreRate * r) return star;
    return 0;
}

using List = HotpotBattleItem::List;
using TierFilter = List (*)(const List&);

std::shared_ptr<HotpotBattleItem> PickFrom(const List& pool, Tessil::Helpers::PlatformRandom& rnd) {
    // Returns before drawing, so an empty pool leaves the generator where it was and a failed tier
    // does not shift later draws.
    if (pool.empty()) return nullptr;
    return pool[static_cast<std::size_t>(rnd.Next(0, CountOf(pool.size())))];
}

// A tier's stored hotpots, else its cooking ones, at the clock's current time.
std::shared_ptr<HotpotBattleItem> PickTier(const List& hotpots, TierFilter tier, Tessil::Helpers::PlatformRandom& rnd) {
    // One instant serves both filters, so a hotpot cannot change from cooking to stored between
    // them.
    const Tessil::DateTime now = Tessil::Clock::UtcNow();
    List pool = tier(HotpotBattleItem::PreparingHotpots(hotpots, now));
    // The two groups are never mixed: one stored hotpot of the tier is enough to rule out the
    // cooking ones.
    if (pool.empty()) pool = tier(HotpotBattleItem::CookingHotpots(hotpots, now));
    return PickFrom(pool, rnd);
}

bool AnyOfTier(const List& hotpots, TierFilter tier, Tessil::DateTime now) {
    return !tier(HotpotBattleItem::AllHotpots(hotpots, now)).empty();
}

}  // namespace

std::string BattleMatchInfo::GetPlayerDisplayName() const { return PlayerReplayItem::DisplayName(PlayerName, PlayerId); }

int32_t BattleMatchInfo::GetScoreByScoreStar(int32_t star) const {
    // Tested before Config() is called, so a battle without stars gives 0 even when no
    // configuration is loaded.
    if (!IsStar(star)) return 0;
    // Score 1001 at rate 0.75 gives 750, but GetScoreStar compares with the uncut 750.75, so 751
    // is the first score that earns the star.
    return TruncateToInt32(StarOf(*Config(), star).ScoreRate * static_cast<float>(Score));
}

int32_t BattleMatchInfo::GetScoreStar(int32_t score) const { return StarLadder(score, Score); }

int32_t BattleMatchInfo::GetGoldByScoreStar(int32_t star, float exRate) const {
    if (!IsStar(star)) return 0;
    const float gold = static_cast<float>(Gold) * StarOf(*Config(), star).GoldRate;
    // Cut only once, at the end: 101 gold at rate 0.5 and exRate 2 gives 101, while cutting the
    // 50.5 in between would give 100.
    return TruncateToInt32(gold * exRate);
}

int32_t BattleMatchInfo::GetRingByScoreStar(int32_t star, float exRate) const {
    if (!IsStar(star)) return 0;
    const float ring = static_cast<float>(Ring) * StarOf(*Config(), star).RingRate;
    return TruncateToInt32(ring * exRate);
}

Tessil::TimeSpan BattleMatchInfo::GetProtectingTimeSpan(int32_t star) const {
    Tessil::TimeSpan span = Tessil::TimeSpan::Zero();
    // The seconds are widened to 64 bits before they become ticks, since the product can exceed 32
    // bits. For other stars the zero span still goes through ScaledSpan.
    if (IsStar(star))
        span = Tessil::TimeSpan(int64_t{StarOf(*Config(), star).ProtectingTime} * Tessil::TimeSpan::TicksPerSecond);
    return BattleTime::ScaledSpan(span);
}

std::shared_ptr<HotpotBattleItem> BattleMatchInfo::GetRandomHotpots(Tessil::Helpers::PlatformRandom& rnd) const {
    return PickFrom(HotpotBattleItem::AllHotpots(Hotpots, Tessil::Clock::UtcNow()), rnd);
}

std::shared_ptr<HotpotBattleItem> BattleMatchInfo::GetRandomHotpots(Tessil::Helpers::PlatformRandom& rnd,
                                                                    int32_t star) const {
    std::shared_ptr<HotpotBattleItem> pick;
    // The search only moves down: a lower tier is tried while nothing has been picked, and 2 stars
    // never reach the high tier.
    if (star >= 3) pick = GetRandomHotpots_HighLovel(rnd);
    if (!pick && star >= 2) pick = GetRandomHotpots_MidLovel(rnd);
    if (!pick && star >= 1) pick = GetRandomHotpots_LowLovel(rnd);
    return pick;
}

std::shared_ptr<HotpotBattleItem> BattleMatchInfo::GetRandomHotpots_HighLovel(Tessil::Helpers::PlatformRandom& rnd) const {
    return PickTier(Hotpots, &HotpotBattleItem::HighLevel, rnd);
}

std::shared_ptr<HotpotBattleItem> BattleMatchInfo::GetRandomHotpots_MidLovel(Tessil::Helpers::PlatformRandom& rnd) const {
    return PickTier(Hotpots, &HotpotBattleItem::MidLevel, rnd);
}

std::shared_ptr<HotpotBattleItem> BattleMatchInfo::GetRandomHotpots_LowLovel(Tessil::Helpers::PlatformRandom& rnd) const {
    return PickTier(Hotpots, &HotpotBattleItem::LowLevel, rnd);
}

bool BattleMatchInfo::HasHotpot(Tessil::DateTime now) const { return !HotpotBattleItem::AllHotpots(Hotpots, now).empty(); }

bool BattleMatchInfo::HasHotpot(Tessil::DateTime now, int32_t star) const {
    // Unlike GetRandomHotpots there is no fall to a lower tier, so this can be false for 3 stars
    // while a pick for 3 stars still finds a mid or low hotpot.
    if (star >= 3) return HasHotpot_HighLevel(now);
    if (star == 2) return HasHotpot_MidLevel(now);
    if (star == 1) return HasHotpot_LowLevel(now);
    return false;
}

bool BattleMatchInfo::HasHotpot_HighLevel(Tessil::DateTime now) const {
    return AnyOfTier(Hotpots, &HotpotBattleItem::HighLevel, now);
}

bool BattleMatchInfo::HasHotpot_MidLevel(Tessil::DateTime now) const {
    return AnyOfTier(Hotpots, &HotpotBattleItem::MidLevel, now);
}

bool BattleMatchInfo::HasHotpot_LowLevel(Tessil::DateTime now) const {
    return AnyOfTier(Hotpots, &HotpotBattleItem::LowLevel, now);
}

int32_t BattleMatchInfo::GetRankWin(int32_t myLevel, int32_t star) const {
    // The opponent's level goes first; swapping the two would reverse the gap and choose the other
    // curve.
    return Config()->GetRankWin(PlayerCharLevel, myLevel, star);
}

void BattleMatchInfo::AssertPetsValid() const {
    // Null entries in the list are skipped, not reported.
    for (const auto& pet : PlayerPets)
        if (pet) pet->AssertIsValid();
}

std::shared_ptr<LevelBasicInfo> BattleMatchInfo::GetLevelObject() const { return ModelData::Get<LevelBasicInfo>(Level); }

int32_t BattleBriefInfo::GetStar() const { return StarLadder(Score, ScoreMax); }

bool BattleNotifyItem::CanRevenge(Tessil::DateTime now) const noexcept {
    // Only Defend qualifies, not RevengeDefend. At exactly RevengeEndTime a started revenge still
    // blocks a new one.
    return BattleType == BattleNotifyTypes::Defend && AttackerWin && (!RevengeStarted || now > RevengeEndTime);
}

void BattleNotifyItem::GrabHotpotIn(HotpotSlotItem* slot) const {
    if (!Hotpot || !slot) return;
    // Both tests matter: the slot may have been emptied or filled with another hotpot since the
    // battle, and then it stays as it is. A repeated call does nothing, because the state is no
    // longer HasHotpot.
    if (slot->State == HotpotSlotStates::HasHotpot && slot->Hotpot == Hotpot->Hotpot)
        slot->State = HotpotSlotStates::HotpotLost;
}

void BattleNotifyItem::GrabHotpotIn(CookingSlotItem* slot) const {
    if (!Hotpot || !slot) return;
    // Cooking slots have their own state type, so the check is written out again; a slot in any
    // other state keeps it, even when the key matches.
    if (slot->State == CookingSlotStates::HasHotPot && slot->Hotpot == Hotpot->Hotpot)
        slot->State = CookingSlotStates::HotpotLost;
}

std::shared_ptr<LevelBasicInfo> BattleNotifyItem::GetLevelObject() const { return ModelData::Get<LevelBasicInfo>(Level); }

}  // namespace Varnik::Model
