#pragma once
// The home base's windows: the chest reveal, the reward tips of a chest or a
// hotpot, the defence set-up, the player information, the daily work, the
// battle details, the challenge invitation and the cats' windows.
#include <memory>

#include "gui/viewmodels/ViewObject.h"
#include "model/battle/HotpotInfo.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/RewardInfo.h"
#include "model/player/PlayerBriefInfo.h"
#include "platform/engine/Math.h"

namespace Varnik::ClientModel {

// The reward bundle to reveal item by item; CallBack runs once the window has closed.
#define VARNIK_FIELDS_ChestGetVo(F)                                          \
    F(std::shared_ptr<Model::RewardInfo>, Reward)                            \
    F(Model::ChestQuality, Quality, Model::ChestQuality::Quality1)           \
    F(Action, CallBack)
class ChestGetVo : public ViewObject {
    TESSIL_RECORD(ChestGetVo, ViewObject, VARNIK_FIELDS_ChestGetVo)
};
TESSIL_FIELD_NAMES(ChestGetVoFields, VARNIK_FIELDS_ChestGetVo)

// The reward tip of a chest, placed at Pos; only OffSetPos.x is read.
// RankLevel is read by nothing.
#define VARNIK_FIELDS_ChestDetailVo(F)                              \
    F(Platform::Vector3, Pos)                                       \
    F(Platform::Vector3, OffSetPos)                                 \
    F(Model::ChestTypes, ChestType, Model::ChestTypes::None)        \
    F(int32_t, RankLevel, 0)                                        \
    F(int32_t, CharacterLevel, 0)
class ChestDetailVo : public ViewObject {
    TESSIL_RECORD(ChestDetailVo, ViewObject, VARNIK_FIELDS_ChestDetailVo)
};
TESSIL_FIELD_NAMES(ChestDetailVoFields, VARNIK_FIELDS_ChestDetailVo)

// The reward tip of a hotpot: Quality is the rarity as the pressed button's index.
#define VARNIK_FIELDS_HotpotDetailVo(F)                             \
    F(int32_t, RankLV, 0)                                           \
    F(int32_t, Quality, 0)                                          \
    F(Platform::Vector3, Pos)                                       \
    F(Platform::Vector3, OffSetPos)                                 \
    F(Model::HotpotTypes, Type, Model::HotpotTypes::Card)
class HotpotDetailVo : public ViewObject {
    TESSIL_RECORD(HotpotDetailVo, ViewObject, VARNIK_FIELDS_HotpotDetailVo)
};
TESSIL_FIELD_NAMES(HotpotDetailVoFields, VARNIK_FIELDS_HotpotDetailVo)

VARNIK_EMPTY_VO(DefenseSetupVo, ViewObject)

// A record whose Info is null is ignored by the window.
#define VARNIK_FIELDS_PlayerInfoVo(F) F(std::shared_ptr<Model::PlayerPublicInfo>, Info)
class PlayerInfoVo : public ViewObject {
    TESSIL_RECORD(PlayerInfoVo, ViewObject, VARNIK_FIELDS_PlayerInfoVo)
};
TESSIL_FIELD_NAMES(PlayerInfoVoFields, VARNIK_FIELDS_PlayerInfoVo)

VARNIK_EMPTY_VO(MyPlayerInfoVo, ViewObject)
VARNIK_EMPTY_VO(PerfectProtectVo, ViewObject)
VARNIK_EMPTY_VO(AchievementVo, Tessil::Object)
VARNIK_EMPTY_VO(BattleDetalVo, Tessil::Object)
VARNIK_EMPTY_VO(ChallengeTipsVo, Tessil::Object)
VARNIK_EMPTY_VO(ProtectCatVo, Tessil::Object)
VARNIK_EMPTY_VO(ChallengeCatVo, Tessil::Object)

// Registered only: nothing builds it and no window handles it.
#define VARNIK_FIELDS_RewardDailyTaskVo(F) F(Model::CurrencyTypes, Type, Model::CurrencyTypes::None)
class RewardDailyTaskVo : public Tessil::Object {
    TESSIL_RECORD(RewardDailyTaskVo, Tessil::Object, VARNIK_FIELDS_RewardDailyTaskVo)
};
TESSIL_FIELD_NAMES(RewardDailyTaskVoFields, VARNIK_FIELDS_RewardDailyTaskVo)

// This file's records, for the family's catalogue.
#define VARNIK_HOME_VOS(R)                                                                                   \
    R(ChestGetVo) R(ChestDetailVo) R(HotpotDetailVo) R(DefenseSetupVo) R(PlayerInfoVo) R(MyPlayerInfoVo)      \
    R(PerfectProtectVo) R(AchievementVo) R(BattleDetalVo) R(ChallengeTipsVo) R(ProtectCatVo) R(ChallengeCatVo) \
    R(RewardDailyTaskVo)

}  // namespace Varnik::ClientModel
