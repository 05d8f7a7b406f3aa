/*
 * Keeps a player's running totals: AddFrom merges another set of counters into this one, and
 * AddHotpot books a single hotpot under its rarity. Both change counters only through Add, so a
 * sum past the 64-bit range wraps.
 */
#include "model/player/PlayerStatsInfo.h"

#include "model/battle/HotpotInfo.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

namespace {

// Two's-complement sum: counters wrap instead of overflowing.
int64_t Wrap(int64_t a, int64_t b) noexcept {
    // The detour through uint64_t is needed because signed overflow is undefined; INT64_MAX plus 1
    // becomes INT64_MIN.
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

void Add(int64_t& counter, int64_t by) noexcept { counter = Wrap(counter, by); }

}  // namespace

// Walks a list of member pointers and adds each counter of o to the same counter here, so 5 and 3
// become 8. A counter added to the record is merged only once it is also listed here; forgetting
// it gives no compile error. Passing the object itself doubles the listed counters, since each is
// read before it is written.
void PlayerStatsInfo::AddFrom(const PlayerStatsInfo& o) {
    // Every counter but BattleDebugTimes, ChallengeNpcSuccessTimes,
    // ChallengeNpcFailTimes and ShopOpenChestTimes.
    for (int64_t PlayerStatsInfo::*counter : {
             &PlayerStatsInfo::OnlineTimeSpan,      &PlayerStatsInfo::LoginTimes,
             &PlayerStatsInfo::ReLoginTimes,        &PlayerStatsInfo::BattleRefreshTimes,
             &PlayerStatsInfo::BattleTimes,         &PlayerStatsInfo::RevengeTimes,
             &PlayerStatsInfo::BattleCancelTimes,   &PlayerStatsInfo::WinTimes,
             &PlayerStatsInfo::WinStar3Times,       &PlayerStatsInfo::LoseTimes,
             &PlayerStatsInfo::ProtectedTimes,      &PlayerStatsInfo::PerfectProtectedTimes,
             &PlayerStatsInfo::HighestRank,         &PlayerStatsInfo::AttackGoldObtains,
             &PlayerStatsInfo::AttackRingObtains,   &PlayerStatsInfo::DefendGoldLosts,
             &PlayerStatsInfo::DefendRingLosts,     &PlayerStatsInfo::HotpotObtains,
             &PlayerStatsInfo::HotpotRareObtains,   &PlayerStatsInfo::HotpotEpicObtains,
             &PlayerStatsInfo::HotpotLegendObtains, &PlayerStatsInfo::HotpotGrabs,
             &PlayerStatsInfo::HotpotRareGrabs,     &PlayerStatsInfo::HotpotEpicGrabs,
             &PlayerStatsInfo::HotpotLegendGrabs,   &PlayerStatsInfo::HotpotOpenTimes,
             &PlayerStatsInfo::HotpotLostTimes,     &PlayerStatsInfo::HotpotProtectTimes,
             &PlayerStatsInfo::ExperienceIncrement, &PlayerStatsInfo::StarIncrement,
             &PlayerStatsInfo::RankUp,              &PlayerStatsInfo::RankDown,
             &PlayerStatsInfo::DiamondIncome,       &PlayerStatsInfo::DiamondConsume,
             &PlayerStatsInfo::GoldIncome,          &PlayerStatsInfo::GoldConsume,
             &PlayerStatsInfo::RingIncome,          &PlayerStatsInfo::RingConsume,
             &PlayerStatsInfo::PetEquipTimes,       &PlayerStatsInfo::PetLevelUpTimes,
             &PlayerStatsInfo::PetStrengthenTimes,  &PlayerStatsInfo::ShopBuyCardTimes,
             &PlayerStatsInfo::ShopBuyStrengthenTimes, &PlayerStatsInfo::StrengthenForAttack,
             &PlayerStatsInfo::StrengthenForDefend,
         })
        Add(this->*counter, o.*counter);
}

void PlayerStatsInfo::AddHotpot(const Tessil::String& hotpotKey, bool grab) {
    // The lookup comes before any counter changes. An unknown key is booked as Normal, so it still
    // counts in the totals but under no single rarity.
    auto hotpot = ModelData::Get<HotpotInfo>(hotpotKey);
    const RareValue rare = hotpot ? hotpot->Rare : RareValue::Normal;
    Add(HotpotObtains, 1);
    switch (rare) {
        case RareValue::Rare: Add(HotpotRareObtains, 1); break;
        case RareValue::Epic: Add(HotpotEpicObtains, 1); break;
        case RareValue::Legend: Add(HotpotLegendObtains, 1); break;
        default: break;
    }
    // A grabbed hotpot counts as obtained too, so the grab counters come on top. One grabbed Epic
    // raises HotpotObtains, HotpotEpicObtains, HotpotGrabs and HotpotEpicGrabs by 1 each; a
    // grabbed Normal raises just the two totals.
    if (!grab) return;
    Add(HotpotGrabs, 1);
    switch (rare) {
        case RareValue::Rare: Add(HotpotRareGrabs, 1); break;
        case RareValue::Epic: Add(HotpotEpicGrabs, 1); break;
        case RareValue::Legend: Add(HotpotLegendGrabs, 1); break;
        default: break;
    }
}

}  // namespace Varnik::Model
