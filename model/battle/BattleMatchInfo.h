#pragma once
// One asynchronous battle, from the offer of an opponent to the notice both
// players keep: the offered match with its star thresholds and stakes, the
// short state of a running battle, the notice of a finished one, and the
// server's list entry of an opponent already challenged.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "model/battle/CookingSlotItem.h"
#include "model/battle/HotpotBattleItem.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/battle/PlayerDefenseTowerItem.h"
#include "model/battle/PlayerReplayItem.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/ModelBase.h"

namespace Tessil::Helpers {
class PlatformRandom;
}

namespace Varnik::Model {

class LevelBasicInfo;
class PlayerBattleData;

TESSIL_ENUM(BattleTypes, Challenge, Revenge)
TESSIL_ENUM(BattleNotifyTypes, None, Attack, Defend, RevengeDefend)
// Extra is a phase the board never enters.
TESSIL_ENUM(ChallengePhase, None, Assessment, Challenge, Extra, Bonus)

// PlayerId 0 is a system (NPC) opponent, whose PlayerName is the number of an
// NPC name. Score: the opponent's defence score, base of the star thresholds.
// Gold and Ring: the stakes, base of the rewards. MyDefendScore: the
// attacker's own defence score on the level.
#define VARNIK_FIELDS_BattleMatchInfo(F)                                \
    F(BattleTypes, BattleType, BattleTypes::Challenge)                  \
    F(int64_t, PlayerId, 0)                                             \
    F(Tessil::String, PlayerName)                                       \
    F(int32_t, PlayerCharLevel, 0)                                      \
    F(std::vector<std::shared_ptr<PlayerPetItem>>, PlayerPets)          \
    F(CardProfession, Profession, CardProfession::Neutral)              \
    F(int32_t, Rank, 0)                                                 \
    F(Tessil::String, Level)                                            \
    F(int32_t, Seed, 0)                                                 \
    F(int32_t, Score, 0)                                                \
    F(std::vector<std::shared_ptr<PlayerDefenseTowerItem>>, Towers)     \
    F(int32_t, Gold, 0)                                                 \
    F(int32_t, Ring, 0)                                                 \
    F(std::vector<std::shared_ptr<HotpotBattleItem>>, Hotpots)          \
    F(int32_t, MyDefendScore, 0)                                        \
    F(int32_t, RankMod, 0)                                              \
    F(int32_t, TowerIncrement, 0)                                       \
    F(int32_t, TowerCount, 0)
class BattleMatchInfo : public Tessil::Object {
    TESSIL_RECORD(BattleMatchInfo, Tessil::Object, VARNIK_FIELDS_BattleMatchInfo)

    // The name when there is one, else "System" for id 0, else "ID:" and the id.
    std::string GetPlayerDisplayName() const;

    // The star rules of the battle configuration in use, in single precision.
    // They fail with a null-reference error without that configuration or a
    // star record they need. The score a star needs (cut toward zero); 0 for
    // a star outside 1 to 3.
    int32_t GetScoreByScoreStar(int32_t star) const;
    // The stars (0 to 3) a score earns: strictly above the untruncated threshold.
    int32_t GetScoreStar(int32_t score) const;
    int32_t GetGoldByScoreStar(int32_t star, float exRate) const;
    int32_t GetRingByScoreStar(int32_t star, float exRate) const;
    // The star's protection seconds as the game configuration scales them.
    Tessil::TimeSpan GetProtectingTimeSpan(int32_t star) const;

    // Random picks of a present hotpot at the clock's current UTC time, one
    // draw below the pool size per successful pick. A tier's pool is its
    // stored hotpots, else its cooking ones.
    std::shared_ptr<HotpotBattleItem> GetRandomHotpots(Tessil::Helpers::PlatformRandom& rnd) const;
    // 3 stars try the high, mid and low tiers in turn, 2 the mid and low, 1 the low.
    std::shared_ptr<HotpotBattleItem> GetRandomHotpots(Tessil::Helpers::PlatformRandom& rnd, int32_t star) const;
    std::shared_ptr<HotpotBattleItem> GetRandomHotpots_HighLovel(Tessil::Helpers::PlatformRandom& rnd) const;
    std::shared_ptr<HotpotBattleItem> GetRandomHotpots_MidLovel(Tessil::Helpers::PlatformRandom& rnd) const;
    std::shared_ptr<HotpotBattleItem> GetRandomHotpots_LowLovel(Tessil::Helpers::PlatformRandom& rnd) const;

    // Whether a hotpot is present at now (of the star's own tier only).
    bool HasHotpot(Tessil::DateTime now) const;
    bool HasHotpot(Tessil::DateTime now, int32_t star) const;
    bool HasHotpot_HighLevel(Tessil::DateTime now) const;
    bool HasHotpot_MidLevel(Tessil::DateTime now) const;
    bool HasHotpot_LowLevel(Tessil::DateTime now) const;

    // The configuration's rank won against this opponent's character level.
    int32_t GetRankWin(int32_t myLevel, int32_t star) const;
    // Each pet's own check in list order; the first failure propagates.
    void AssertPetsValid() const;
    // The level definition stored under Level, or null.
    std::shared_ptr<LevelBasicInfo> GetLevelObject() const;
};
TESSIL_FIELD_NAMES(BattleMatchInfoFields, VARNIK_FIELDS_BattleMatchInfo)

// Score: the attacker's current score; ScoreMax: the battle's 3-star score.
#define VARNIK_FIELDS_BattleBriefInfo(F)          \
    F(ChallengePhase, Phase, ChallengePhase::None) \
    F(int32_t, Score, 0)                          \
    F(int32_t, ScoreMax, 0)                       \
    F(int32_t, StepRest, 0)                       \
    F(int32_t, TargetRest, 0)                     \
    F(bool, Cleared, false)
class BattleBriefInfo : public Tessil::Object {
    TESSIL_RECORD(BattleBriefInfo, Tessil::Object, VARNIK_FIELDS_BattleBriefInfo)

    // The stars (0 to 3) of the running battle against ScoreMax.
    int32_t GetStar() const;
};
TESSIL_FIELD_NAMES(BattleBriefInfoFields, VARNIK_FIELDS_BattleBriefInfo)

// The ...Mod fields are the owner's changes (negative for a loss). Hotpot: the
// hotpot grabbed (or, for an owner who was attacked, lost); null when none.
#define VARNIK_FIELDS_BattleNotifyItem(F)                       \
    F(Tessil::DateTime, Time)                                   \
    F(BattleNotifyTypes, BattleType, BattleNotifyTypes::None)   \
    F(Tessil::String, Level)                                    \
    F(bool, AttackerWin, false)                                 \
    F(int32_t, GoldMod, 0)                                      \
    F(int32_t, RingMod, 0)                                      \
    F(int32_t, DiamondMod, 0)                                   \
    F(int32_t, RankMod, 0)                                      \
    F(int32_t, ProtectedTimesInARow, 0)                         \
    F(std::shared_ptr<HotpotBattleItem>, Hotpot)                \
    F(std::shared_ptr<PlayerReplayItem>, Replay)                \
    F(bool, RevengeStarted, false)                              \
    F(Tessil::DateTime, RevengeEndTime)                         \
    F(std::vector<Tessil::String>, OnStageAttackPets)           \
    F(std::vector<Tessil::String>, OnStageDefendPets)           \
    F(std::vector<Tessil::String>, DefeatedAttackPets)          \
    F(std::vector<Tessil::String>, DefeatedDefendPets)
class BattleNotifyItem : public Tessil::Object {
    TESSIL_RECORD(BattleNotifyItem, Tessil::Object, VARNIK_FIELDS_BattleNotifyItem)

    // A defence the attacker won, with no revenge started or one that ended
    // before now (strictly).
    bool CanRevenge(Tessil::DateTime now) const noexcept;

    // Takes every item matching the notice's hotpot (slot kind, index and key)
    // out of the player's battle hotpots.
    void RemoveHotpot(PlayerBattleData& battleData) const;

    // Marks the owner's slot of the notice's hotpot as lost, when it still
    // holds that hotpot. cache: the player data cache (its GetHotpotSlotAt and
    // GetCookingSlotAt give the slot at an index, or null).
    template <class Cache>
    void GrabHotpot(Cache& cache) const {
        if (!Hotpot) return;
        if (Hotpot->IsCookingHotpot)
            GrabHotpotIn(cache.GetCookingSlotAt(Hotpot->Index).get());
        else
            GrabHotpotIn(cache.GetHotpotSlotAt(Hotpot->Index).get());
    }
    // The slot becomes HotpotLost when it holds an equal key in state HasHotpot.
    void GrabHotpotIn(HotpotSlotItem* slot) const;
    // The same for a cooking slot in state HasHotPot.
    void GrabHotpotIn(CookingSlotItem* slot) const;

    // The level definition stored under Level, or null.
    std::shared_ptr<LevelBasicInfo> GetLevelObject() const;
};
TESSIL_FIELD_NAMES(BattleNotifyItemFields, VARNIK_FIELDS_BattleNotifyItem)

// An opponent already challenged, cleared from the list at ClearTime.
#define VARNIK_FIELDS_BattleMatchChallengeInfo(F) \
    F(int64_t, PlayerId, 0)                       \
    F(Tessil::DateTime, ClearTime)
class BattleMatchChallengeInfo : public Tessil::Object {
    TESSIL_RECORD(BattleMatchChallengeInfo, Tessil::Object, VARNIK_FIELDS_BattleMatchChallengeInfo)
};
TESSIL_FIELD_NAMES(BattleMatchChallengeInfoFields, VARNIK_FIELDS_BattleMatchChallengeInfo)

}  // namespace Varnik::Model
