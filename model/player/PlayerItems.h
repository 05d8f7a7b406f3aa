#pragma once
// Small records of what the player owns or has reached: the chests, the magic
// items, the mails, custom data, main-level progress, story rewards and
// charges. The game server sends them inside the player's record, replies and
// pushes; the player data cache changes them through its rules.
#include <memory>

#include "framework/core/base/DateTime.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/player/MailInfo.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class LevelBasicInfo;
class LevelConditionInfo;

// One of the four chests; each chest kind uses only some of the fields.
// Value: challenge chest stars gathered, ring chest rings stored.
// StartTime: timer chest, when its current wait began (UTC).
// Price: gold-buying chest price. Times: challenge steps done, or purchases.
#define VARNIK_FIELDS_ChestState(F)   \
    F(int32_t, Value, 0)              \
    F(Tessil::DateTime, StartTime)    \
    F(int32_t, Price, 0)              \
    F(int32_t, Times, 0)
class ChestState : public Tessil::Object {
    TESSIL_RECORD(ChestState, Tessil::Object, VARNIK_FIELDS_ChestState)
};
TESSIL_FIELD_NAMES(ChestStateFields, VARNIK_FIELDS_ChestState)

// The cards the player holds of one magic item; at most one entry per kind.
#define VARNIK_FIELDS_MagicItemState(F)                            \
    F(MagicItemTypes, MagicItemType, MagicItemTypes::ClearStick)   \
    F(int32_t, CardNum, 0)
class MagicItemState : public Tessil::Object {
    TESSIL_RECORD(MagicItemState, Tessil::Object, VARNIK_FIELDS_MagicItemState)
};
TESSIL_FIELD_NAMES(MagicItemStateFields, VARNIK_FIELDS_MagicItemState)

// A delivered mail: the fields of its MailInfo with the player's two flags,
// which change together from the mail-state push.
#define VARNIK_FIELDS_MailState(F)                           \
    F(MailTypes, Type, MailTypes::SystemAnnouncement)        \
    F(Tessil::String, Title)                                 \
    F(Tessil::String, Content)                               \
    F(Tessil::DateTime, Time)                                \
    F(bool, MailChecked, false)                              \
    F(int32_t, RewardGolds, 0)                               \
    F(int32_t, RewardDiamonds, 0)                            \
    F(bool, RewardClaimed, false)
class MailState : public Tessil::Object {
    TESSIL_RECORD(MailState, Tessil::Object, VARNIK_FIELDS_MailState)
};
TESSIL_FIELD_NAMES(MailStateFields, VARNIK_FIELDS_MailState)

// One entry of the custom data that scripts store and read by key.
#define VARNIK_FIELDS_KeyValueItem(F) \
    F(Tessil::String, Key)            \
    F(Tessil::String, Value)
class KeyValueItem : public Tessil::Object {
    TESSIL_RECORD(KeyValueItem, Tessil::Object, VARNIK_FIELDS_KeyValueItem)
};
TESSIL_FIELD_NAMES(KeyValueItemFields, VARNIK_FIELDS_KeyValueItem)

// How far the player has got on a level; it only moves forward.
TESSIL_ENUM(LevelPlayState, New, Played, Cleared)

#define VARNIK_FIELDS_PlayerLevelItem(F)              \
    F(Tessil::String, Level)                          \
    F(LevelPlayState, State, LevelPlayState::New)     \
    F(int32_t, Star, 0)                               \
    F(int32_t, HighScore, 0)
class PlayerLevelItem : public Tessil::Object {
    TESSIL_RECORD(PlayerLevelItem, Tessil::Object, VARNIK_FIELDS_PlayerLevelItem)

    std::shared_ptr<LevelBasicInfo> GetLevelObject() const;
    // Whether the main level under Level has a tutorial (a non-empty Tutorial).
    bool IsInTutorial() const;
};
TESSIL_FIELD_NAMES(PlayerLevelItemFields, VARNIK_FIELDS_PlayerLevelItem)

// A story reward the player has earned, claimed or not.
#define VARNIK_FIELDS_PlayerStoryRewardItem(F) \
    F(Tessil::String, Reward)                  \
    F(bool, IsClaimed, false)
class PlayerStoryRewardItem : public Tessil::Object {
    TESSIL_RECORD(PlayerStoryRewardItem, Tessil::Object, VARNIK_FIELDS_PlayerStoryRewardItem)

    std::shared_ptr<LevelConditionInfo> GetRewardObject() const;
};
TESSIL_FIELD_NAMES(PlayerStoryRewardItemFields, VARNIK_FIELDS_PlayerStoryRewardItem)

// One charge. Nothing but its formatter members fills it.
#define VARNIK_FIELDS_ChargeState(F) \
    F(Tessil::String, ChargeId)      \
    F(int32_t, Money, 0)             \
    F(Tessil::DateTime, Date)
class ChargeState : public Tessil::Object {
    TESSIL_RECORD(ChargeState, Tessil::Object, VARNIK_FIELDS_ChargeState)
};
TESSIL_FIELD_NAMES(ChargeStateFields, VARNIK_FIELDS_ChargeState)

}  // namespace Varnik::Model
