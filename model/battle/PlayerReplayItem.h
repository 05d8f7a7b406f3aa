#pragma once
// Replayable plays with the data of both sides, the replays kept for one
// level, and the summary statistics of a play.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "model/battle/PlayerDefenseTowerItem.h"
#include "model/battle/ReplayInfo.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class LevelBasicInfo;

#define VARNIK_FIELDS_LevelPreStat(F)   \
    F(Tessil::DateTime, PlayTime)       \
    F(bool, FirstCleared, false)        \
    F(int32_t, StepUsed, 0)             \
    F(int32_t, DragCount, 0)            \
    F(int32_t, MagicItemUsedCount, 0)   \
    F(int32_t, OverflowCount, 0)        \
    F(int32_t, MaxCombo, 0)             \
    F(int32_t, TargetsRest, 0)
class LevelPreStat : public Tessil::Object {
    TESSIL_RECORD(LevelPreStat, Tessil::Object, VARNIK_FIELDS_LevelPreStat)
};
TESSIL_FIELD_NAMES(LevelPreStatFields, VARNIK_FIELDS_LevelPreStat)

// Player... fields describe the attacker, Defender... the defender; an id of 0
// stands for the system. An NPC defender's name is the number of its NPC name.
// ScoreMax is the reference score of the star thresholds. TowerIncrement is the
// game server's and read by no client rule.
#define VARNIK_FIELDS_PlayerReplayItem(F)                                  \
    F(int64_t, PlayerId, 0)                                                \
    F(Tessil::String, PlayerName)                                          \
    F(int32_t, PlayerCharLevel, 0)                                         \
    F(int32_t, PlayerRank, 0)                                              \
    F(std::vector<std::shared_ptr<PlayerPetItem>>, PlayerPets)             \
    F(CardProfession, PlayerProfession, CardProfession::Neutral)           \
    F(int64_t, DefenderId, 0)                                              \
    F(Tessil::String, DefenderName)                                        \
    F(int32_t, DefenderCharLevel, 0)                                       \
    F(int32_t, DefenderRank, 0)                                            \
    F(std::vector<std::shared_ptr<PlayerPetItem>>, DefenderPets)           \
    F(CardProfession, DefenderProfession, CardProfession::Neutral)         \
    F(std::vector<std::shared_ptr<PlayerDefenseTowerItem>>, Towers)        \
    F(int32_t, TowerCount, 0)                                              \
    F(int32_t, TowerIncrement, 0)                                          \
    F(int32_t, ScoreMax, 0)                                                \
    F(int32_t, Score, 0)                                                   \
    F(int32_t, ScoreBase, 0)                                               \
    F(float, ScoreRate, 0.0f)                                              \
    F(bool, Cleared, false)                                                \
    F(int32_t, Star, 0)                                                    \
    F(std::shared_ptr<LevelPreStat>, PreStat)                              \
    F(std::shared_ptr<ReplayInfo>, Record)
class PlayerReplayItem : public Tessil::Object {
    TESSIL_RECORD(PlayerReplayItem, Tessil::Object, VARNIK_FIELDS_PlayerReplayItem)

    // The name when there is one, else "System" for id 0, else "ID:" and the id.
    std::string GetPlayerDisplayName() const;
    std::string GetDefenderDisplayName() const;

    // The side's pet at a slot; null for a negative index or one past the list.
    std::shared_ptr<PlayerPetItem> GetPlayerPet(int32_t index) const;
    std::shared_ptr<PlayerPetItem> GetDefenderPet(int32_t index) const;

    // The display rule shared by the battle records.
    static std::string DisplayName(const Tessil::String& name, int64_t id);
};
TESSIL_FIELD_NAMES(PlayerReplayItemFields, VARNIK_FIELDS_PlayerReplayItem)

// Id: the key of the level whose replays the record holds. CharacterLevel is
// the game server's and read by no client rule.
#define VARNIK_FIELDS_PlayerReplayData(F) \
    F(Tessil::String, Id)                 \
    F(Tessil::String, Level)              \
    F(int32_t, CharacterLevel, 0)         \
    F(std::vector<std::shared_ptr<PlayerReplayItem>>, Replays)
class PlayerReplayData : public Tessil::Object {
    TESSIL_RECORD(PlayerReplayData, Tessil::Object, VARNIK_FIELDS_PlayerReplayData)

    // The level definition stored under Level, or null.
    std::shared_ptr<LevelBasicInfo> GetLevelObject() const;
};
TESSIL_FIELD_NAMES(PlayerReplayDataFields, VARNIK_FIELDS_PlayerReplayData)

}  // namespace Varnik::Model
