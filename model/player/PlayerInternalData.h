#pragma once
// The game server's own record of one player. No message carries it; the
// client registers its formatter members with the rest of the model, and the
// rules below are the ones the game server applies.
//
// LastLoginIP is the address of the player's last login: it is carried and
// stored, but never written to a log or a text form of the record.
#include <memory>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/battle/Statistics.h"
#include "model/player/PlayerClaimedQuest.h"
#include "model/player/PlayerItems.h"
#include "model/player/PlayerPeriodicInfo.h"
#include "model/player/PlayerStatsInfo.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class RankConfig;

#define VARNIK_FIELDS_PlayerInternalData(F)                                             \
    F(int64_t, Id, 0)                                                                   \
    F(Tessil::DateTime, CreateTime)                                                     \
    F(Tessil::DateTime, LastLoginTime)                                                  \
    F(Tessil::String, LastLoginIP)                                                      \
    F(Tessil::DateTime, LastLogoutTime)                                                 \
    F(std::vector<std::shared_ptr<HighScoreBriefItem>>, HighScores)                     \
    F(std::vector<int64_t>, CandidatePlayerIds)                                         \
    F(std::vector<int64_t>, ChallengedPlayerIds)                                        \
    F(std::vector<std::shared_ptr<BattleMatchChallengeInfo>>, MatchChallengedPlayerIds) \
    F(std::vector<std::shared_ptr<DiamondStatItem>>, DiamondStats)                      \
    F(std::vector<std::shared_ptr<BattleNotifyItem>>, RecentChallengeRecord)            \
    F(std::vector<std::shared_ptr<BattleNotifyItem>>, RecentDefenseRecord)              \
    F(std::vector<Tessil::String>, CompletedQuests)                                     \
    F(std::vector<std::shared_ptr<PlayerClaimedQuest>>, ClaimedQuests)                  \
    F(int32_t, NpcDifficulty, 0)                                                        \
    F(int32_t, NpcTowerCount, 0)                                                        \
    F(std::shared_ptr<PlayerPeriodicInfo>, Periodics)                                   \
    F(std::vector<std::shared_ptr<BattleNotifyItem>>, TVReplays)                        \
    F(Tessil::DateTime, NextTVReplayRefreshTime)                                        \
    F(std::shared_ptr<PlayerStatsInfo>, Stats)                                          \
    F(std::vector<std::shared_ptr<BattleNotifyItem>>, BattleNotifyItems)                \
    F(std::vector<std::shared_ptr<PlayerLevelItem>>, MainLevel)                         \
    F(int32_t, ChallengNpcRewardTimes, 0)                                               \
    F(bool, FinishTutorial, false)                                                      \
    F(int32_t, TutorialChallangeLevelIndex, 0)                                          \
    F(int32_t, TutorialHotpotIndex, 0)
class PlayerInternalData : public Tessil::Object {
    TESSIL_RECORD(PlayerInternalData, Tessil::Object, VARNIK_FIELDS_PlayerInternalData)

    // An NPC challenge still pays its reward (fewer paid than the match
    // configuration's NpcRewardMaxTime); false without a match configuration.
    bool HasNpcReward() const;

    // Brings NpcTowerCount up to the band's NpcTowerMin, then down to
    // NpcTowerMin + NpcTowerIncrementMax (the upper bound wins). Without a
    // match configuration only the lower bound applies.
    void VerifyNpcTowerCountByRankConfig(const RankConfig& rankConfig);

    // The next configured tutorial hotpot as a copy of its own, or null for
    // an Empty entry or once the list is used up; a read moves the cursor on
    // (an Empty entry uses up its step too), a peek does not.
    std::shared_ptr<HotpotSlotItem> ReadTutorialHotpot();
    std::shared_ptr<HotpotSlotItem> PeekTutorialHotpot() const;
    // The next configured tutorial challenge level, or null once they are used up.
    Tessil::String ReadTutorialChallengeLevel();
    Tessil::String PeekTutorialChallengeLevel() const;
    bool IsTutorialChallengeLevelFinished() const;

private:
    // The entry at the cursor and the cursor that follows it; a stored
    // negative cursor counts as the start.
    std::shared_ptr<HotpotSlotItem> TutorialHotpotAt(int32_t& cursor) const;
    Tessil::String TutorialChallengeLevelAt(int32_t& cursor) const;
};
TESSIL_FIELD_NAMES(PlayerInternalDataFields, VARNIK_FIELDS_PlayerInternalData)

}  // namespace Varnik::Model
