/*
 * Applies the rules for NPC rewards, NPC tower counts and the tutorial lists to one player's
 * record, reading the limits and lists from the default configurations on each call. Each tutorial
 * list has a stored cursor; read and peek share one helper that advances whichever cursor it is
 * given.
 */
#include "model/player/PlayerInternalData.h"

#include "model/battle/MatchConfig.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/RankConfig.h"

namespace Varnik::Model {

namespace {

int32_t Wrapping(int32_t a, int32_t b) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t Start(int32_t cursor) noexcept { return cursor < 0 ? 0 : cursor; }

}  // namespace

bool PlayerInternalData::HasNpcReward() const {
    auto config = MatchConfig::Default();
    // The comparison is strict: with a maximum of 3, the counts 0 to 2 still earn a reward and 3
    // does not.
    return config && ChallengNpcRewardTimes < config->NpcRewardMaxTime;
}

void PlayerInternalData::VerifyNpcTowerCountByRankConfig(const RankConfig& rankConfig) {
    // With a minimum of 3 and an increment of 4, a count of 1 rises to 3 and a count of 9 drops to
    // 7.
    if (NpcTowerCount < rankConfig.NpcTowerMin) NpcTowerCount = rankConfig.NpcTowerMin;
    auto config = MatchConfig::Default();
    if (!config) return;
    // 32-bit arithmetic as the rest of the game's integer rules.
    const int32_t max = Wrapping(rankConfig.NpcTowerMin, config->NpcTowerIncrementMax);
    if (NpcTowerCount > max) NpcTowerCount = max;
}

std::shared_ptr<HotpotSlotItem> PlayerInternalData::TutorialHotpotAt(int32_t& cursor) const {
    auto config = PlayerConfig::Default();
    const int32_t at = Start(cursor);
    // Past the end the cursor stays where it is, so repeated reads cannot push it further.
    if (!config || at >= CountOf(config->TutorialHotpots.size())) return nullptr;
    // A copy: the caller may change it without touching the configuration.
    auto copy = Tessil::ObjectType::Clone(config->TutorialHotpots[static_cast<std::size_t>(at)]);
    // The step is taken before the Empty check; otherwise an Empty entry would hold the cursor
    // forever. A stored -2 reads entry 0 and leaves 1.
    cursor = at + 1;
    if (!copy || copy->State == HotpotSlotStates::Empty) return nullptr;
    return copy;
}

std::shared_ptr<HotpotSlotItem> PlayerInternalData::ReadTutorialHotpot() { return TutorialHotpotAt(TutorialHotpotIndex); }

std::shared_ptr<HotpotSlotItem> PlayerInternalData::PeekTutorialHotpot() const {
    // The helper advances this local copy, so the stored index keeps its value.
    int32_t cursor = TutorialHotpotIndex;
    return TutorialHotpotAt(cursor);
}

Tessil::String PlayerInternalData::TutorialChallengeLevelAt(int32_t& cursor) const {
    auto config = PlayerConfig::Default();
    const int32_t at = Start(cursor);
    if (!config || at >= CountOf(config->TutorialChallangeLevels.size())) return Tessil::String();
    cursor = at + 1;
    return config->TutorialChallangeLevels[static_cast<std::size_t>(at)];
}

Tessil::String PlayerInternalData::ReadTutorialChallengeLevel() {
    return TutorialChallengeLevelAt(TutorialChallangeLevelIndex);
}

Tessil::String PlayerInternalData::PeekTutorialChallengeLevel() const {
    int32_t cursor = TutorialChallangeLevelIndex;
    return TutorialChallengeLevelAt(cursor);
}

bool PlayerInternalData::IsTutorialChallengeLevelFinished() const {
    auto config = PlayerConfig::Default();
    // Without a configuration the count is 0, so an index of 0 already counts as finished. With
    // three levels, the third read moves the index to 3 and finishes the list.
    const int32_t count = config ? CountOf(config->TutorialChallangeLevels.size()) : 0;
    return TutorialChallangeLevelIndex >= count;
}

}  // namespace Varnik::Model
