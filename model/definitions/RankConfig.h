#pragma once
// One band of the battle rank: the ranks from its Rank up to one below the
// next band's, with the three-star reward pool, the challenge chapter, tuning
// of the NPC opponents (server) and run-time caches of the band's levels.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/registry/ModelBase.h"

namespace Tessil::Helpers {
class PlatformRandom;
}

namespace Varnik::Model {

class RewardPoolEx;
class ChallengeChapterInfo;

#define VARNIK_FIELDS_RankConfig(F)                    \
    F(int32_t, Rank, 0)                                \
    F(Tessil::String, Star3Reward)                     \
    F(Tessil::String, Chapter)                         \
    F(int32_t, NpcGoldMax, 0)              /* server */ \
    F(int32_t, NpcTowerMin, 0)                         \
    F(int32_t, NpcBattleTimes, 0)          /* server */ \
    F(int32_t, NpcBattleWinTimes, 0)       /* server */ \
    F(int32_t, NpcBattleWin3StarTimes, 0)  /* server */ \
    F(int32_t, NpcBattleProtectedTimes, 0) /* server */
class RankConfig : public Tessil::Object {
    TESSIL_RECORD(RankConfig, Tessil::Object, VARNIK_FIELDS_RankConfig)

    // Run-time caches of the band's level keys (a set for membership, a list
    // for order and draws); not part of the record's data, so a clone into a
    // new record starts with them empty.
    std::unordered_set<Tessil::String> LevelHashes;
    std::vector<Tessil::String> LevelCaches;

    // Empties both caches; the battle configuration calls it on every rebuild.
    void ClearCache();
    // Adds a level key to both caches; an empty key or one already held is
    // not added again.
    void AddLevel(const Tessil::String& level);
    // Adds the levels of the band's challenge chapter, in the chapter's order
    // (its caches are built first); nothing without a chapter. The battle
    // configuration calls it on every rebuild, after ClearCache.
    void AddChapterLevels();
    // A level drawn uniformly from LevelCaches with the caller's generator;
    // null (without a draw) while the list is empty.
    Tessil::String GetRandomLevel(Tessil::Helpers::PlatformRandom& rnd) const;
    bool ContainsLevel(const Tessil::String& level) const;
    // A view of LevelCaches as it stands when enumerated.
    const std::vector<Tessil::String>& GetLevels() const noexcept { return LevelCaches; }
    std::string ToString() const override;

    std::shared_ptr<RewardPoolEx> GetStar3RewardObject() const;
    std::shared_ptr<ChallengeChapterInfo> GetChapterObject() const;
};
TESSIL_FIELD_NAMES(RankConfigFields, VARNIK_FIELDS_RankConfig)

}  // namespace Varnik::Model
