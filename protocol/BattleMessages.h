#pragma once
// The battles between players: matching and revenge, the assessment's start
// and cancel, prolonging a running battle, its finish, the defender's poll of
// an attack in progress, the defence set-up, and the battle pushes.
#include <memory>

#include "model/battle/BattleMatchInfo.h"
#include "model/battle/PlayerDefenseInfo.h"
#include "model/definitions/RewardInfo.h"
#include "model/registry/LevelResults.h"
#include "model/registry/Levels.h"
#include "model/registry/ModelEnums.h"
#include "protocol/ProtocolBase.h"

namespace Varnik::Protocol {

// ConsumeDiamond: the refresh is paid with diamonds rather than gold. The new
// opponent arrives as a RefreshBattleNotify ahead of the (empty) reply.
#define VARNIK_FIELDS_RefreshBattle(F) F(bool, ConsumeDiamond, false)
class RefreshBattle : public Tessil::Object {
    TESSIL_RECORD_DECLARED(RefreshBattle, Tessil::Object, VARNIK_FIELDS_RefreshBattle)
};

#define VARNIK_FIELDS_RefreshBattleResult(F)
class RefreshBattleResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(RefreshBattleResult, Tessil::Object, VARNIK_FIELDS_RefreshBattleResult)
};

// NotifyItemIndex: the notice's place in the client's list, 0 for the oldest;
// PlayerId: the attacker of that notice; Level: the notice's level key.
#define VARNIK_FIELDS_RefreshRevenge(F) \
    F(int32_t, NotifyItemIndex, 0)      \
    F(int64_t, PlayerId, 0)             \
    F(Tessil::String, Level)
class RefreshRevenge : public Tessil::Object {
    TESSIL_RECORD_DECLARED(RefreshRevenge, Tessil::Object, VARNIK_FIELDS_RefreshRevenge)

    // The LevelBasicInfo definition named by Level, or null.
    std::shared_ptr<Model::LevelBasicInfo> GetLevelObject() const { return LookUp<Model::LevelBasicInfo>(Level); }
};

#define VARNIK_FIELDS_RefreshRevengeResult(F)
class RefreshRevengeResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(RefreshRevengeResult, Tessil::Object, VARNIK_FIELDS_RefreshRevengeResult)
};

// CardDeck: the attack deck to fight with; Brief: the board's battle brief
// when the player attacks.
#define VARNIK_FIELDS_StartBattle(F)                                 \
    F(Model::CardDeckTypes, CardDeck, Model::CardDeckTypes::AttackA) \
    F(bool, ConsumeDiamond, false)                                   \
    F(std::shared_ptr<Model::BattleBriefInfo>, Brief)
class StartBattle : public Tessil::Object {
    TESSIL_RECORD_DECLARED(StartBattle, Tessil::Object, VARNIK_FIELDS_StartBattle)
};

// The client does not read ConsumeVitality.
#define VARNIK_FIELDS_StartBattleResult(F) F(int32_t, ConsumeVitality, 0)
class StartBattleResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(StartBattleResult, Tessil::Object, VARNIK_FIELDS_StartBattleResult)
};

// The client never fills GameResVersion.
#define VARNIK_FIELDS_CancelBattle(F) F(Tessil::String, GameResVersion)
class CancelBattle : public Tessil::Object {
    TESSIL_RECORD_DECLARED(CancelBattle, Tessil::Object, VARNIK_FIELDS_CancelBattle)
};

#define VARNIK_FIELDS_CancelBattleResult(F) F(int32_t, ConsumeVitality, 0)
class CancelBattleResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(CancelBattleResult, Tessil::Object, VARNIK_FIELDS_CancelBattleResult)
};

#define VARNIK_FIELDS_ProlongBattleTime(F) F(std::shared_ptr<Model::BattleBriefInfo>, Brief)
class ProlongBattleTime : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ProlongBattleTime, Tessil::Object, VARNIK_FIELDS_ProlongBattleTime)
};

#define VARNIK_FIELDS_ProlongBattleTimeResult(F)
class ProlongBattleTimeResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ProlongBattleTimeResult, Tessil::Object, VARNIK_FIELDS_ProlongBattleTimeResult)
};

// PlayerId: the player who waits to log in while being attacked.
#define VARNIK_FIELDS_GetBattleBrief(F) F(int64_t, PlayerId, 0)
class GetBattleBrief : public Tessil::Object {
    TESSIL_RECORD_DECLARED(GetBattleBrief, Tessil::Object, VARNIK_FIELDS_GetBattleBrief)
};

// Brief may be null; CanLogin lets the waiting player complete the login.
#define VARNIK_FIELDS_GetBattleBriefResult(F)         \
    F(int64_t, ChallengingPlayerId, 0)                \
    F(Tessil::String, ChallengingPlayerName)          \
    F(std::shared_ptr<Model::BattleBriefInfo>, Brief) \
    F(bool, CanLogin, false)
class GetBattleBriefResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(GetBattleBriefResult, Tessil::Object, VARNIK_FIELDS_GetBattleBriefResult)
};

#define VARNIK_FIELDS_FinishBattle(F) F(std::shared_ptr<Model::FinishLevelInfo>, Info)
class FinishBattle : public Tessil::Object {
    TESSIL_RECORD_DECLARED(FinishBattle, Tessil::Object, VARNIK_FIELDS_FinishBattle)
};

// The three reward bundles may each be null or empty, and the two differ.
#define VARNIK_FIELDS_FinishBattleResult(F)             \
    F(int32_t, Duration, 0)                             \
    F(int32_t, Star, 0)                                 \
    F(std::shared_ptr<Model::RewardInfo>, FirstReward)  \
    F(std::shared_ptr<Model::RewardInfo>, BattleReward) \
    F(std::shared_ptr<Model::RewardInfo>, Star3Reward)  \
    F(int32_t, OldDefendScore, 0)                       \
    F(int32_t, NewDefendScore, 0)                       \
    F(int32_t, OldDefendTower, 0)                       \
    F(int32_t, NewDefendTower, 0)                       \
    F(int32_t, RankMod, 0)                              \
    F(Tessil::String, GameResVersion)                   \
    F(bool, ServerStopping, false)
class FinishBattleResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(FinishBattleResult, Tessil::Object, VARNIK_FIELDS_FinishBattleResult)
};

#define VARNIK_FIELDS_SetupDefenseTower(F) F(std::shared_ptr<Model::PlayerDefenseInfo>, Defense)
class SetupDefenseTower : public Tessil::Object {
    TESSIL_RECORD_DECLARED(SetupDefenseTower, Tessil::Object, VARNIK_FIELDS_SetupDefenseTower)
};

#define VARNIK_FIELDS_SetupDefenseTowerResult(F)
class SetupDefenseTowerResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(SetupDefenseTowerResult, Tessil::Object, VARNIK_FIELDS_SetupDefenseTowerResult)
};

// Match: the new current opponent; null clears the current match.
#define VARNIK_FIELDS_RefreshBattleNotify(F) F(std::shared_ptr<Model::BattleMatchInfo>, Match)
class RefreshBattleNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(RefreshBattleNotify, Tessil::Object, VARNIK_FIELDS_RefreshBattleNotify)
};

// Times: refreshes in the price window that began at ResetTime.
#define VARNIK_FIELDS_RefreshBattlePriceNotify(F) \
    F(int32_t, Times, 0)                          \
    F(Tessil::DateTime, ResetTime)                \
    F(int32_t, RefreshGold, 0)
class RefreshBattlePriceNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(RefreshBattlePriceNotify, Tessil::Object, VARNIK_FIELDS_RefreshBattlePriceNotify)
};

#define VARNIK_FIELDS_BattleNotify(F) F(std::shared_ptr<Model::BattleNotifyItem>, Notify)
class BattleNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(BattleNotify, Tessil::Object, VARNIK_FIELDS_BattleNotify)
};

// The client applies nothing of it.
#define VARNIK_FIELDS_PreloginBattleStateNotify(F) \
    F(int32_t, Score, 0)                           \
    F(int32_t, ScoreMax, 0)                        \
    F(int32_t, StepRest, 0)                        \
    F(int32_t, TargetRest, 0)                      \
    F(bool, Cleared, false)
class PreloginBattleStateNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(PreloginBattleStateNotify, Tessil::Object, VARNIK_FIELDS_PreloginBattleStateNotify)
};

// The notices of attacker PlayerId on Level.
#define VARNIK_FIELDS_RevengeStateNotify(F) \
    F(int64_t, PlayerId, 0)                 \
    F(Tessil::String, Level)                \
    F(bool, RevengeStarted, false)          \
    F(Tessil::DateTime, RevengeEndTime)
class RevengeStateNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(RevengeStateNotify, Tessil::Object, VARNIK_FIELDS_RevengeStateNotify)

    // The LevelBasicInfo definition named by Level, or null.
    std::shared_ptr<Model::LevelBasicInfo> GetLevelObject() const { return LookUp<Model::LevelBasicInfo>(Level); }
};

#define VARNIK_FIELDS_BattleProtectEndTimeNotify(F) F(Tessil::DateTime, EndTime)
class BattleProtectEndTimeNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(BattleProtectEndTimeNotify, Tessil::Object, VARNIK_FIELDS_BattleProtectEndTimeNotify)
};

}  // namespace Varnik::Protocol
