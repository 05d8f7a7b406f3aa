#pragma once
// How a played level or battle ended: the result the client sends to the game
// server, and the counters of one game that the board keeps. The field order is
// the order in which the game server reads the binary form.
#include <memory>
#include <vector>

#include "model/battle/PlayerDefenseTowerItem.h"
#include "model/battle/ReplayInfo.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class LevelBasicInfo;
class LevelChallengeInfo;

#define VARNIK_FIELDS_LevelStats(F)           \
    F(int32_t, StickPopTimes, 0)              \
    F(int32_t, TargetCollected, 0)            \
    F(int32_t, BoardPopTimes, 0)              \
    F(int32_t, BoardMatchPopTimes, 0)         \
    F(int32_t, Combo, 0)                      \
    F(int32_t, LineDishMade, 0)               \
    F(int32_t, CrossDishMade, 0)              \
    F(int32_t, LineDishBlast, 0)              \
    F(int32_t, CrossDishBlast, 0)             \
    F(int32_t, RainbowMade, 0)                \
    F(int32_t, RainbowBlast, 0)               \
    F(int32_t, DonutMade, 0)                  \
    F(int32_t, SkillUseTimes, 0)              \
    F(int32_t, PieceDragged, 0)               \
    F(int32_t, StepDamaged, 0)                \
    F(int32_t, RoundLimitedPieceCreated, 0)   \
    F(int32_t, MyPetDefeated, 0)              \
    F(int32_t, MySkillCasted, 0)              \
    F(int32_t, OpponentSkillCasted, 0)        \
    F(int32_t, OpponentPetDefeated, 0)        \
    F(int32_t, TowerPopTimes, 0)              \
    F(int32_t, ObstaclePopTimes, 0)           \
    F(int32_t, BossPopTimes, 0)               \
    F(int32_t, FoodEnergyAdded, 0)
class LevelStats : public Tessil::Object {
    TESSIL_RECORD(LevelStats, Tessil::Object, VARNIK_FIELDS_LevelStats)
    // All 24 counters back to 0.
    void Clear();
};
TESSIL_FIELD_NAMES(LevelStatsFields, VARNIK_FIELDS_LevelStats)

#define VARNIK_FIELDS_FinishLevelInfo(F)                              \
    F(Tessil::String, LevelKey)                                       \
    F(int32_t, StepUsed, 0)                                           \
    F(bool, TargetCleared, false)                                     \
    F(bool, TowerCleared, false)                                      \
    F(bool, Cancelled, false)                                         \
    F(int32_t, Score, 0)                                              \
    F(int32_t, MaxCombo, 0)                                           \
    F(int32_t, TargetRests, 0)                                        \
    F(int32_t, StepRest, 0)                                           \
    F(int32_t, TowerCount, 0)                                         \
    F(std::vector<Tessil::String>, OnStageAttackPets)                 \
    F(std::vector<Tessil::String>, OnStageDefendPets)                 \
    F(std::vector<Tessil::String>, DefeatedAttackPets)                \
    F(std::vector<Tessil::String>, DefeatedDefendPets)                \
    F(std::vector<std::shared_ptr<PlayerDefenseTowerItem>>, Towers)   \
    F(std::shared_ptr<ReplayInfo>, Record)                            \
    F(std::shared_ptr<LevelStats>, Stats)                             \
    F(bool, IsDebugging, false)
class FinishLevelInfo : public Tessil::Object {
    TESSIL_RECORD(FinishLevelInfo, Tessil::Object, VARNIK_FIELDS_FinishLevelInfo)
    std::shared_ptr<LevelBasicInfo> GetLevelKeyObject() const;
    std::shared_ptr<LevelChallengeInfo> GetLevelChallengeObject() const;
    // The score the attacker takes from a defender of that score: a share per
    // step left and a share per defeated defending pet, each truncated.
    int32_t GetScoreFromDefender(int32_t defenderScore) const;
};
TESSIL_FIELD_NAMES(FinishLevelInfoFields, VARNIK_FIELDS_FinishLevelInfo)

}  // namespace Varnik::Model
