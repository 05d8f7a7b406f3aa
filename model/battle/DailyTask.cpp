/*
 * Resolves a task slot's key to its definition in the model data.
 */
#include "model/battle/DailyTask.h"

#include "model/registry/ModelData.h"

namespace Varnik::Model {

std::shared_ptr<DailyTaskInfo> DailyTaskSlotItem::GetDailyTaskObject() const {
    return ModelData::Get<DailyTaskInfo>(DailyTask);
}

}  // namespace Varnik::Model
