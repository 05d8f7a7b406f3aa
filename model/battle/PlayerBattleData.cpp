/*
 * Works out totals, pet counts and random defences from one player's battle record. Losses and pet
 * appearances are recounted from the notices on each call, while the defence draws rank a sorted
 * copy of the set-ups. Most of it only reads, but correcting the pets writes into the shared pet
 * records, and removing a notice's hotpot shortens the list of the record passed in.
 */
#include "model/battle/PlayerBattleData.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "framework/core/helpers/RandomHelper.h"
#include "model/battle/MatchConfig.h"
#include "model/definitions/PlayerConfig.h"

namespace Varnik::Model {

namespace {

using SetupList = std::vector<std::shared_ptr<PlayerDefenseInfo>>;

// The set-ups with the most towers first; equal counts keep their list order.
// A null entry is no set-up and takes no place.
SetupList ByTowersDescending(const SetupList& setups) {
    // Nulls are dropped before sorting because the comparison reads TowerCount through the
    // pointer. Sorting this copy leaves the order of DefenseInfos alone.
    SetupList sorted;
    sorted.reserve(setups.size());
    for (const auto& setup : setups)
        if (setup) sorted.push_back(setup);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->TowerCount > b->TowerCount; });
    return sorted;
}

// The pool must not be empty; both callers rule that out before drawing.
std::shared_ptr<PlayerDefenseInfo> PickFrom(const SetupList& pool, Tessil::Helpers::PlatformRandom& rnd) {
    return pool[static_cast<std::size_t>(rnd.Next(0, CountOf(pool.size())))];
}

}  // namespace

std::vector<PlayerBattleData::PetCount> PlayerBattleData::PetCounts::Count() const {
    std::vector<PetCount> counts;
    // Maps each key to its position in counts, which keeps the order of first meeting. On stage A,
    // B and defeated A give (A, 2), (B, 1).
    std::unordered_map<Tessil::String, std::size_t> index;
    auto add = [&](const std::vector<Tessil::String>& keys) {
        for (const auto& key : keys) {
            if (key.IsNull()) throw Tessil::ArgumentNullException("key");
            auto [it, added] = index.emplace(key, counts.size());
            if (added) counts.emplace_back(key, 0);
            // Taken only after the possible emplace_back, since growth of the vector would leave
            // an earlier reference dangling.
            auto& count = counts[it->second].second;
            // Added as unsigned because signed overflow would be undefined behaviour.
            count = static_cast<int32_t>(static_cast<uint32_t>(count) + 1u);
        }
    };
    for (const auto& notice : _data->NotifyItems) {
        if (!notice) continue;
        if (_side == BattleSides::Defend) {
            add(notice->OnStageDefendPets);
            add(notice->DefeatedDefendPets);
        } else if (_side == BattleSides::Attack) {
            add(notice->OnStageAttackPets);
            add(notice->DefeatedAttackPets);
        }
    }
    return counts;
}

// Gains are skipped, not offset against losses: GoldMod values of -50, 30 and -20 give 70.
int32_t PlayerBattleData::CountTotalGoldLost() const {
    // Summed wide: a loss of int32 min, or many large losses, must not wrap negative.
    int64_t lost = 0;
    for (const auto& notice : NotifyItems)
        if (notice && notice->GoldMod < 0) lost += -int64_t{notice->GoldMod};
    return static_cast<int32_t>(std::min<int64_t>(lost, std::numeric_limits<int32_t>::max()));
}

int32_t PlayerBattleData::CountTotalHotpotLost() const {
    int32_t count = 0;
    for (const auto& notice : NotifyItems)
        if (notice && notice->Hotpot) ++count;
    return count;
}

bool PlayerBattleData::IsHotpotLostMaxReached() const {
    auto config = PlayerConfig::Default();
    if (!config) return false;
    auto level = config->GetCharLevelConfig(CharacterLevel);
    if (!level) return false;
    // Reaching the limit is enough: with a limit of 3, the third loss already gives true.
    return HotpotLost >= level->MaxGrabbedHotpotCount;
}

std::shared_ptr<PlayerDefenseInfo> PlayerBattleData::GetRandomDefenseInfo(Tessil::Helpers::PlatformRandom& rnd) const {
    auto config = MatchConfig::Default();
    if (!config) return nullptr;
    const int32_t elected = config->PlayerDefenseLevelCountElected;
    // An elected count of 0 or less leaves nothing to draw from.
    if (elected <= 0) return nullptr;
    SetupList pool = ByTowersDescending(DefenseInfos);
    // Null entries are gone by now, so only real set-ups count. With 3 elected, five set-ups leave
    // the top three, while two give null.
    if (pool.size() < static_cast<std::size_t>(elected)) return nullptr;
    pool.resize(static_cast<std::size_t>(elected));
    return PickFrom(pool, rnd);
}

std::shared_ptr<PlayerDefenseInfo> PlayerBattleData::GetRandomDefenseInfoHigher(Tessil::Helpers::PlatformRandom& rnd) const {
    SetupList pool = ByTowersDescending(DefenseInfos);
    // The half rounds down: five set-ups leave two, three leave one. A single set-up is kept, as
    // halving would empty the pool.
    if (pool.size() > 1) pool.resize(pool.size() / 2);
    if (pool.empty()) return nullptr;
    if (pool.size() == 1) return pool.front();
    return PickFrom(pool, rnd);
}

std::shared_ptr<PlayerDefenseInfo> PlayerBattleData::GetDefenseInfo(const Tessil::String& levelKey) const {
    if (levelKey.IsNullOrEmpty()) return nullptr;
    std::shared_ptr<PlayerDefenseInfo> best;
    for (const auto& setup : DefenseInfos)
        if (setup && setup->Level == levelKey && (!best || setup->TowerCount > best->TowerCount)) best = setup;
    return best;
}

std::vector<std::shared_ptr<PlayerPetItem>> PlayerBattleData::FixStrengthenPets() const {
    // Copies the pointers, not the pets, so the writes below show in Pets as well.
    std::vector<std::shared_ptr<PlayerPetItem>> pets = Pets;
    std::unordered_map<Tessil::String, int32_t> counts;
    // Count returns its own vector, which the loop keeps alive after the temporary PetCounts is
    // gone.
    for (const auto& [key, count] : PetCounts(*this, BattleSides::Defend).Count()) counts.emplace(key, count);
    for (const auto& pet : pets) {
        if (!pet) continue;
        auto it = counts.find(pet->Pet);
        if (it == counts.end() || it->second < 1) continue;
        // Level 10 with 3 appearances gives 7, with 12 gives 0. Starting from Level and not from
        // the old Strengthen makes a repeated call give the same result while the notices stay the
        // same.
        pet->Strengthen = static_cast<int32_t>(std::max<int64_t>(0, int64_t{pet->Level} - it->second));
    }
    return pets;
}

void BattleNotifyItem::RemoveHotpot(PlayerBattleData& battleData) const {
    if (!Hotpot) return;
    const HotpotBattleItem& lost = *Hotpot;
    // Entries are matched by these three values, not by pointer, and every match is erased. The
    // notice's own Hotpot stays set, so lost remains valid throughout.
    std::erase_if(battleData.Hotpots, [&lost](const std::shared_ptr<HotpotBattleItem>& item) {
        return item && item->IsCookingHotpot == lost.IsCookingHotpot && item->Index == lost.Index &&
               item->Hotpot == lost.Hotpot;
    });
}

}  // namespace Varnik::Model
