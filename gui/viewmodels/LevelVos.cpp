/*
 * Function-local statics build the two shared lose records, once even under concurrent first
 * calls; a write through either reference reaches every holder of that record.
 */
#include "gui/viewmodels/LevelVos.h"

namespace Varnik::ClientModel {

const std::shared_ptr<LoseVo>& LoseVo::Lose() {
    static const std::shared_ptr<LoseVo> lose = std::make_shared<LoseVo>();
    return lose;
}

const std::shared_ptr<LoseVo>& LoseVo::Cancel() {
    static const std::shared_ptr<LoseVo> cancel = [] {
        auto vo = std::make_shared<LoseVo>();
        vo->Cancelled = true;
        return vo;
    }();
    return cancel;
}

}  // namespace Varnik::ClientModel
