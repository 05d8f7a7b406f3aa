#pragma once
// Statistics and high scores that the game server collects about plays, pets
// and diamonds. The client reads and carries them; it sets none of their fields.
#include <memory>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "model/battle/PlayerReplayItem.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class LevelBasicInfo;
class PetInfo;

// The kinds of diamond income and expense, for the rules that fill the diamond log.
TESSIL_ENUM(DiamondActionTypes, None, IncomeReward, IncomeHotpot, ConsumeVitality, GoldBuyingChest, StickLevelUp,
            PetLevelUp, PetStrengthen, GetCookingReward, OpenHotpotSlot, OpenCookingSlot, RefreshBattleMatch,
            EquipPetOpenSlot, ShopCardLevelUp, ShopCardStrengthen, ShopClearStrengthenCD, ShopOpenChest)

#define VARNIK_FIELDS_LevelStatItem(F)            \
    F(int64_t, PlayerId, 0)                       \
    F(int32_t, Version, 0)                        \
    F(bool, Cleared, false)                       \
    F(int32_t, TargetRests, 0)                    \
    F(bool, IsValid, false)                       \
    F(std::shared_ptr<LevelPreStat>, PreStat)
class LevelStatItem : public Tessil::Object {
    TESSIL_RECORD(LevelStatItem, Tessil::Object, VARNIK_FIELDS_LevelStatItem)
};
TESSIL_FIELD_NAMES(LevelStatItemFields, VARNIK_FIELDS_LevelStatItem)

// The won and the lost plays of one level.
#define VARNIK_FIELDS_LevelStatData(F)                         \
    F(Tessil::String, Id)                                      \
    F(std::vector<std::shared_ptr<LevelStatItem>>, WinList)    \
    F(std::vector<std::shared_ptr<LevelStatItem>>, LoseList)
class LevelStatData : public Tessil::Object {
    TESSIL_RECORD(LevelStatData, Tessil::Object, VARNIK_FIELDS_LevelStatData)
};
TESSIL_FIELD_NAMES(LevelStatDataFields, VARNIK_FIELDS_LevelStatData)

// Win and loss counters of one pet at one of its levels, by side.
#define VARNIK_FIELDS_PetStatData(F)     \
    F(Tessil::String, Id)                \
    F(Tessil::String, Pet)               \
    F(int32_t, Level, 0)                 \
    F(int64_t, PlayerWinCount, 0)        \
    F(int64_t, PlayerLoseCount, 0)       \
    F(int64_t, DefenderWinCount, 0)      \
    F(int64_t, DefenderLoseCount, 0)
class PetStatData : public Tessil::Object {
    TESSIL_RECORD(PetStatData, Tessil::Object, VARNIK_FIELDS_PetStatData)

    // The pet definition stored under Pet, or null.
    std::shared_ptr<PetInfo> GetPetObject() const;
};
TESSIL_FIELD_NAMES(PetStatDataFields, VARNIK_FIELDS_PetStatData)

// One entry of the diamond log; Type is the kind of movement as text.
#define VARNIK_FIELDS_DiamondStatItem(F) \
    F(Tessil::DateTime, Time)            \
    F(Tessil::String, Type)              \
    F(int32_t, Value, 0)
class DiamondStatItem : public Tessil::Object {
    TESSIL_RECORD(DiamondStatItem, Tessil::Object, VARNIK_FIELDS_DiamondStatItem)
};
TESSIL_FIELD_NAMES(DiamondStatItemFields, VARNIK_FIELDS_DiamondStatItem)

#define VARNIK_FIELDS_HighScoreBriefItem(F) \
    F(Tessil::String, Level)                \
    F(int32_t, HighScore, 0)
class HighScoreBriefItem : public Tessil::Object {
    TESSIL_RECORD(HighScoreBriefItem, Tessil::Object, VARNIK_FIELDS_HighScoreBriefItem)

    // The level definition stored under Level, or null.
    std::shared_ptr<LevelBasicInfo> GetLevelObject() const;
};
TESSIL_FIELD_NAMES(HighScoreBriefItemFields, VARNIK_FIELDS_HighScoreBriefItem)

// Score is 0 when it is to be derived from ScoreBase; Replay is the play that set it.
#define VARNIK_FIELDS_PlayerHighScoreData(F)             \
    F(Tessil::String, Id)                                \
    F(int64_t, PlayerId, 0)                              \
    F(Tessil::String, Level)                             \
    F(int32_t, ScoreBase, 0)                             \
    F(int32_t, Score, 0)                                 \
    F(Tessil::DateTime, ScoreUpdateTime)                 \
    F(int32_t, ProtectedTimesInARow, 0)                  \
    F(std::shared_ptr<PlayerReplayItem>, Replay)
class PlayerHighScoreData : public Tessil::Object {
    TESSIL_RECORD(PlayerHighScoreData, Tessil::Object, VARNIK_FIELDS_PlayerHighScoreData)

    // The level definition stored under Level, or null.
    std::shared_ptr<LevelBasicInfo> GetLevelObject() const;
};
TESSIL_FIELD_NAMES(PlayerHighScoreDataFields, VARNIK_FIELDS_PlayerHighScoreData)

}  // namespace Varnik::Model
