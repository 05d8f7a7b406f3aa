#pragma once
// Daily task rewards and the daily task pushes.
#include <memory>

#include "model/battle/DailyTask.h"
#include "model/definitions/RewardInfo.h"
#include "protocol/ProtocolBase.h"

namespace Varnik::Protocol {

#define VARNIK_FIELDS_ClaimDailyTaskReward(F) F(int32_t, Index, 0)
class ClaimDailyTaskReward : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ClaimDailyTaskReward, Tessil::Object, VARNIK_FIELDS_ClaimDailyTaskReward)
};

#define VARNIK_FIELDS_ClaimDailyTaskRewardResult(F) F(std::shared_ptr<Model::RewardInfo>, Rewards)
class ClaimDailyTaskRewardResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ClaimDailyTaskRewardResult, Tessil::Object, VARNIK_FIELDS_ClaimDailyTaskRewardResult)
};

#define VARNIK_FIELDS_DailyTaskNotify(F) \
    F(int32_t, Index, 0)                 \
    F(std::shared_ptr<Model::DailyTaskSlotItem>, Item)
class DailyTaskNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(DailyTaskNotify, Tessil::Object, VARNIK_FIELDS_DailyTaskNotify)
};

#define VARNIK_FIELDS_DailyTaskClearNotify(F)
class DailyTaskClearNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(DailyTaskClearNotify, Tessil::Object, VARNIK_FIELDS_DailyTaskClearNotify)

    // One shared instance; not part of any message. The class has no fields,
    // so every instance carries the same content. Reading and cloning never
    // hand it out: they make new instances.
    static const std::shared_ptr<DailyTaskClearNotify>& Empty() {
        static const std::shared_ptr<DailyTaskClearNotify> empty = std::make_shared<DailyTaskClearNotify>();
        return empty;
    }
};

}  // namespace Varnik::Protocol
