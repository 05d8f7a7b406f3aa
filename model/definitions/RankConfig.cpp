/*
 * Holds the level keys of one rank band twice: a set for membership and a list for order and
 * random draws. AddLevel fills both together and ClearCache empties both. A key left behind in the
 * set would be refused by AddLevel and so be missing from the list.
 */
#include "model/definitions/RankConfig.h"

#include "framework/core/helpers/RandomHelper.h"
#include "model/definitions/RewardPools.h"
#include "model/registry/Levels.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

void RankConfig::ClearCache() {
    LevelHashes.clear();
    LevelCaches.clear();
}

void RankConfig::AddLevel(const Tessil::String& level) {
    // The insertion reports false for a key already held, so the list has no repeats that would
    // weight the random draw.
    if (level.IsNullOrEmpty() || !LevelHashes.insert(level).second) return;
    LevelCaches.push_back(level);
}

void RankConfig::AddChapterLevels() {
    if (const auto chapter = GetChapterObject())
        for (const auto& level : chapter->LevelCaches) AddLevel(level);
}

Tessil::String RankConfig::GetRandomLevel(Tessil::Helpers::PlatformRandom& rnd) const {
    if (LevelCaches.empty()) return Tessil::String();
    const int32_t index = rnd.Next(0, CountOf(LevelCaches.size()));
    return LevelCaches[static_cast<std::size_t>(index)];
}

bool RankConfig::ContainsLevel(const Tessil::String& level) const {
    // An empty key passes this test but is not found, since AddLevel does not store one.
    if (level.IsNull()) return false;
    return LevelHashes.count(level) != 0;
}

std::string RankConfig::ToString() const {
    return "RankConfig LevelCount : " + std::to_string(LevelCaches.size());
}

std::shared_ptr<RewardPoolEx> RankConfig::GetStar3RewardObject() const {
    return ModelData::Get<RewardPoolEx>(Star3Reward);
}

std::shared_ptr<ChallengeChapterInfo> RankConfig::GetChapterObject() const {
    return ModelData::Get<ChallengeChapterInfo>(Chapter);
}

}  // namespace Varnik::Model
