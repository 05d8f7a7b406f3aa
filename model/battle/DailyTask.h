#pragma once
// Daily tasks: the definitions the game server hands out each day, the
// player's task slots, and the condition kinds that name the server event
// counting for a task.
#include <memory>

#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

TESSIL_ENUM(DailyTaskTextType, None, OpenHotpot, LevelUpCard, ClearLevel, Challenge)

// What advances a daily task. A field of this type carries its kind's type key.
class DailyTaskCondition : public Tessil::Object {
    TESSIL_CLASS(DailyTaskCondition, Tessil::Object)
    ~DailyTaskCondition() override = 0;

    // The key of the server event that counts for the task; null in the base.
    virtual Tessil::String EventKey() const { return Tessil::String(); }
};
inline DailyTaskCondition::~DailyTaskCondition() = default;

#define VARNIK_FIELDS_DTCondition(F)
// A kind without fields that answers with a constant event key.
#define VARNIK_DAILY_TASK_CONDITION(Kind, Key)                             \
    class Kind : public DailyTaskCondition {                               \
        TESSIL_RECORD(Kind, DailyTaskCondition, VARNIK_FIELDS_DTCondition) \
        static constexpr const char* EventKeyText = Key;                   \
        Tessil::String EventKey() const override { return Tessil::String(EventKeyText); } \
    };

// Opening a hotpot answers to the cooking event.
VARNIK_DAILY_TASK_CONDITION(DTCondition_OpenHotpot, "ServerTriggers/GameServerFunction.ktype|HotpotCook")
VARNIK_DAILY_TASK_CONDITION(DTCondition_LevelUpCard, "ServerTriggers/GameServerFunction.ktype|CardLevelUp")
VARNIK_DAILY_TASK_CONDITION(DTCondition_ClearLevel, "ServerTriggers/GameServerFunction.ktype|LevelCleared")
VARNIK_DAILY_TASK_CONDITION(DTCondition_Challenge, "ServerTriggers/GameServerFunction.ktype|ChallengeWin")
#undef VARNIK_DAILY_TASK_CONDITION

// RankLevel: read by no client rule. Type: what advances the task (may be null).
// MaxValue: the progress that completes it.
#define VARNIK_FIELDS_DailyTaskInfo(F)                      \
    F(int32_t, RankLevel, 0)                                \
    F(Tessil::Polymorphic<std::shared_ptr<DailyTaskCondition>>, Type)            \
    F(DailyTaskTextType, TextType, DailyTaskTextType::None) \
    F(int32_t, MaxValue, 0)                                 \
    F(CurrencyTypes, RewardType, CurrencyTypes::None)       \
    F(int32_t, RewardValue, 0)
class DailyTaskInfo : public Tessil::Object {
    TESSIL_RECORD(DailyTaskInfo, Tessil::Object, VARNIK_FIELDS_DailyTaskInfo)
};
TESSIL_FIELD_NAMES(DailyTaskInfoFields, VARNIK_FIELDS_DailyTaskInfo)

// Value: the progress, raised by one per matching event while below the
// definition's MaxValue. The task is complete at MaxValue and claimable until
// IsClaimed.
#define VARNIK_FIELDS_DailyTaskSlotItem(F) \
    F(Tessil::String, DailyTask)           \
    F(int32_t, Value, 0)                   \
    F(bool, IsClaimed, false)
class DailyTaskSlotItem : public Tessil::Object {
    TESSIL_RECORD(DailyTaskSlotItem, Tessil::Object, VARNIK_FIELDS_DailyTaskSlotItem)

    // The definition stored under DailyTask, or null.
    std::shared_ptr<DailyTaskInfo> GetDailyTaskObject() const;
};
TESSIL_FIELD_NAMES(DailyTaskSlotItemFields, VARNIK_FIELDS_DailyTaskSlotItem)

}  // namespace Varnik::Model
