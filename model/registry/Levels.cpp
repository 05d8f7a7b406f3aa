/*
 * Resolves the key fields of level definitions through the data storage and gathers level ids into
 * lists on their series and chapters. The two CreateCache functions fill those lists from the
 * stored levels, so the definitions have to be loaded before they run. Until then GetIndexInSeries
 * gives -1, and GetRandomLevel has nothing to draw but keys added by hand. Such keys belong after
 * the chapter rebuild, which empties the lists. Random results depend on the state of the caller's
 * generator.
 */
#include "model/registry/Levels.h"

#include <algorithm>

#include "model/registry/LevelConditions.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

std::shared_ptr<LevelSeries> LevelBasicInfo::GetSeriesObject() const { return ModelData::Get<LevelSeries>(Series); }

std::shared_ptr<ChallengeChapterInfo> LevelBasicInfo::GetChapterObject() const {
    return ModelData::Get<ChallengeChapterInfo>(Chapter);
}

std::shared_ptr<RewardPool> LevelBasicInfo::GetFirstTimeExtraRewardObject() const {
    return ModelData::Get<RewardPool>(FirstTimeExtraReward);
}

std::shared_ptr<RewardPool> LevelBasicInfo::GetRewardsObject() const { return ModelData::Get<RewardPool>(Rewards); }

int32_t LevelBasicInfo::GetIndexInSeries() const {
    auto series = GetSeriesObject();
    if (!series) return -1;
    // The cache holds data ids, so the search needs this record's own id. The storage knows a
    // record by its address; a copy of a stored level therefore gets null here and ends at -1.
    const Tessil::String id = ModelData::DataIdOf(this);
    if (id.IsNull()) return -1;
    const auto& caches = series->LevelCaches;
    auto it = std::find(caches.begin(), caches.end(), id);
    return it == caches.end() ? -1 : static_cast<int32_t>(it - caches.begin());
}

std::shared_ptr<ChallengeChapterInfo> LevelChallengeInfo::GetChapterObject() const {
    return ModelData::Get<ChallengeChapterInfo>(Chapter);
}

bool LevelChallengeInfo::ContainsLevelChallengeInfo(const Tessil::String& level) {
    return ModelData::Get<LevelChallengeInfo>(level) != nullptr;
}

int32_t LevelChallengeInfo::GetInitialScore(Tessil::Helpers::PlatformRandom& rnd) const {
    float score = 10000.0f;
    if (auto chapter = GetChapterObject()) score = static_cast<float>(chapter->InitialScore);
    // With an initial score of 1001 the bounds 500.5 and 1501.5 truncate to 500 and 1501, so the
    // draw gives 500 to 1500.
    const float lowScore = score * 0.5f;
    const float highScore = score * 1.5f;
    return rnd.Next(TruncateToInt32(lowScore), TruncateToInt32(highScore));
}

bool LevelConditionInfo::HasCondition() const {
    // An LvCondition_Empty object counts the same as a null pointer, so callers need not tell them
    // apart.
    return Condition && !std::dynamic_pointer_cast<LvCondition_Empty>(Condition);
}

std::shared_ptr<RewardPool> LevelSeries::GetExtraRewardObject() const { return ModelData::Get<RewardPool>(ExtraReward); }

void LevelSeries::CreateCache() {
    // Clearing needs its own pass: the levels of one series may lie anywhere in the storage, and
    // the loop below only appends.
    for (const auto& series : ModelData::All<LevelSeries>())
        if (series) series->LevelCaches.clear();
    for (const auto& id : ModelData::DataIds<LevelBasicInfo>()) {
        auto level = ModelData::Get<LevelBasicInfo>(id);
        if (!level) continue;
        if (auto series = level->GetSeriesObject()) series->LevelCaches.push_back(id);
    }
}

std::shared_ptr<RewardPoolEx> ChallengeChapterInfo::GetFirstRewardObject() const {
    return ModelData::Get<RewardPoolEx>(FirstReward);
}

void ChallengeChapterInfo::AddMatchableLevel(const Tessil::String& key) {
    if (key.IsNullOrEmpty()) return;
    // The set decides whether a key is new. Adding A, B, A to an empty chapter leaves A, B in the
    // list, so the repeat does not make A likelier to be drawn.
    if (MatchableLevelCachesHash.insert(key).second) MatchableLevelCaches.push_back(key);
}

void ChallengeChapterInfo::AddMatchableLevels(std::span<const Tessil::String> keys) {
    for (const auto& key : keys) AddMatchableLevel(key);
}

Tessil::String ChallengeChapterInfo::GetRandomLevel(Tessil::Helpers::PlatformRandom& rnd) const {
    // An empty list returns before the generator is used, so its sequence does not advance. Three
    // entries give an index of 0, 1 or 2.
    if (MatchableLevelCaches.empty()) return Tessil::String();
    const int32_t index = rnd.Next(0, CountOf(MatchableLevelCaches.size()));
    return MatchableLevelCaches[static_cast<std::size_t>(index)];
}

bool ChallengeChapterInfo::ContainsMatchableLevel(const Tessil::String& key) const {
    if (key.IsNullOrEmpty()) return false;
    return MatchableLevelCachesHash.count(key) != 0;
}

void ChallengeChapterInfo::CreateCache() {
    for (const auto& chapter : ModelData::All<ChallengeChapterInfo>()) {
        if (!chapter) continue;
        chapter->LevelCaches.clear();
        chapter->MatchableLevelCaches.clear();
        chapter->MatchableLevelCachesHash.clear();
    }
    for (const auto& level : ModelData::All<LevelChallengeInfo>()) {
        if (!level) continue;
        auto chapter = level->GetChapterObject();
        if (!chapter) continue;
        const Tessil::String id = ModelData::DataIdOf(level);
        chapter->LevelCaches.push_back(id);
        // Each challenge level of the chapter starts out matchable. The list and the set must
        // receive the same id, since drawing reads one and the membership test the other.
        chapter->MatchableLevelCaches.push_back(id);
        chapter->MatchableLevelCachesHash.insert(id);
    }
}

}  // namespace Varnik::Model
